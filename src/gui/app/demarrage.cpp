#include "demarrage.h"

#include "app/etatdemarrage.h"
#include "browse/fichefilm.h"
#include "catalogue/tdm.h"
#include "exchange/formmail.h"
#include "formmain.h"
#include "print/formagrandissement.h"
#include "print/formapercu.h"
#include "print/formpreview.h"
#include "print/impression.h"
#include "system/programme.h"
#include "system/verroucatalogue.h"
#include "widgets/boitemessage.h"
#include "widgets/erreurs.h"
#include "widgets/habillage.h"
#include "widgets/polices.h"
#include "windows/formacteurs.h"
#include "windows/formglossaire.h"
#include "windows/formnotes.h"
#include "windows/formsplash.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <exception>
#include <functional>
#include <memory>

namespace {

// An error raised while one window is created is shown with its own text; start-up goes on with
// the next one.
void Creer(const std::function<void()>& creation)
{
    try {
        creation();
    } catch (const std::exception& erreur) {
        AfficherErreurApplication(QString::fromUtf8(erreur.what()));
    }
}

} // namespace

void PreparerApplication(QApplication& application)
{
    // The toolkit's own dialogs (printer setup, file dialogs, calendars) speak French too.
    static QTranslator traductionQt;
    if (traductionQt.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traductionQt);
    // No application display name: the desktop would append it to every window's own caption.
    QApplication::setFont(Polices::Programme());
    Habillage::AppliquerHabillage(application);
    // Menus unroll from their top-left corner, rightwards and downwards.
    QApplication::setEffectEnabled(Qt::UI_General);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

void RelierFenetresFiche(TFicheFilm& fiche, TFormAgrandissement* agrandissement, TFormNotes* notes)
{
    // The windows may go before the sheet (tests free them in any order).
    if (agrandissement != nullptr)
        fiche.agrandirCouverture = [fenetre = QPointer<TFormAgrandissement>(agrandissement)](
                                       const QString& titre, const QImage& couverture) {
            if (fenetre)
                fenetre->AfficherCouverture(titre, couverture);
        };
    if (notes != nullptr) {
        notes->definirIndicateur(fiche.imgNotes);
        fiche.afficherNotes = [fenetre = QPointer<TFormNotes>(notes)](const QString& texte) {
            if (fenetre)
                fenetre->AfficherNotes(texte);
        };
    }
}

Resultat AttacherCatalogue(TFormMain& formMain, Tdm& dm)
{
    dm.avertir = [&formMain](const QString& texte) { BoiteMessage::Avertir(&formMain, texte); };
    formMain.AttacherDataModule(dm);
    return dm.OuvrirBase();
}

void OuvrirCatalogue(TFormMain& formMain, Tdm& dm)
{
    SignalerEchec(AttacherCatalogue(formMain, dm));
}

int LancerKinobral(QApplication& application)
{
    PreparerApplication(application);

    // 1. The main window first: its creation sets the program folder and the title list that the
    //    data module fills.
    TFormMain formMain(QCoreApplication::arguments());
    QObject::connect(&formMain, &TFormMain::FinDemandee, &application, &QCoreApplication::quit);

    // 2. The data module, which opens the catalogue. The program holds the catalogue's lock until it
    //    ends, so that the command-line tool does not write under it. Without the lock (another copy
    //    or the tool holds it, or the folder cannot be written) it still runs, but only reads the
    //    catalogue: each change is refused with the reason, so nothing typed is dropped unsaid.
    Tdm dm(DossierProgramme(), DossierDonnees());
    VerrouCatalogue verrouCatalogue;
    const Resultat verrou = verrouCatalogue.PrendrePourLeProgramme(dm.dossierCatalogue());
    if (!verrou)
        dm.InterdireEcriture(RefusLectureSeule(verrou));
    Resultat ouverture;
    Creer([&] { ouverture = AttacherCatalogue(formMain, dm); });

    // 3. The secondary windows, created hidden in this order and kept until the end:
    //    glossary, actors, printed sheet holder, print preview, mail, picture enlargement, then the
    //    splash and the notes window.
    // The glossary reads its file now; a file that cannot be read is reported and start-up goes on.
    // Like the actors window below, it is a child of the main window, which keeps it above itself
    // and finds it for its button.
    std::unique_ptr<TFormGlossaire> formGlossaire;
    Creer([&] { formGlossaire = TFormGlossaire::Creer(&formMain); });
    // The actors window is a child of the main window, which keeps it above itself and finds it for
    // its actors button.
    std::unique_ptr<TFormActeurs> formActeurs;
    Creer([&] { formActeurs = std::make_unique<TFormActeurs>(dm, &formMain); });
    std::unique_ptr<TFormApercu> formApercu;
    Creer([&] { formApercu = std::make_unique<TFormApercu>(); });
    std::unique_ptr<TfrmPreview> frmPreview;
    if (formApercu)
        Creer([&] { frmPreview = std::make_unique<TfrmPreview>(*formApercu); });
    std::unique_ptr<TFormMail> formMail;
    Creer([&] {
        formMail =
            std::make_unique<TFormMail>(DossierDonnees(), &formMain, QString(), DossierConfiguration());
    });
    formMain.FormApercu = formApercu.get();
    formMain.frmPreview = frmPreview.get();
    formMain.FormMail = formMail.get();
    std::unique_ptr<TFormAgrandissement> formAgrandissement;
    Creer([&] { formAgrandissement = std::make_unique<TFormAgrandissement>(); });
    if (formAgrandissement && formApercu && frmPreview)
        formAgrandissement->imprimer = [&dm, &formApercu, &frmPreview] {
            ImprimerCouvertureCourante(dm.tbFilms(), *formApercu, *frmPreview);
        };
    std::unique_ptr<TFormSplash> formSplash;
    Creer([&] { formSplash = std::make_unique<TFormSplash>(); });
    std::unique_ptr<TFormNotes> formNotes;
    Creer([&] { formNotes = std::make_unique<TFormNotes>(); });
    // The sheet view's cover and notes indicator open these two.
    RelierFenetresFiche(*formMain.FicheFilm, formAgrandissement.get(), formNotes.get());

    // 4. The splash, modal, before the main window shows.
    if (formSplash)
        formSplash->exec();

    // 5. The event loop, with the main window on screen.
    formMain.show();
    if (!verrou)
        QTimer::singleShot(0, &formMain, [&formMain, &verrou] {
            BoiteMessage::Avertir(&formMain, AvertissementLectureSeule(verrou));
        });
    // A catalogue that did not open is reported over the main window and its empty list, where the
    // user can restore a backup.
    if (!ouverture)
        QTimer::singleShot(0, &formMain, [&ouverture] { SignalerEchec(ouverture); });
    QTimer::singleShot(0, &formMain, [&formMain] { EcrireEtatDemarrage(formMain); });
    const int statut = application.exec();
    dm.FermerBase();
    return statut;
}
