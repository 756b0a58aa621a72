// The print preview (zoom, pages, printing confirmed or cancelled), the cover print, and the web page
// command. Printing goes to PDF files read back with poppler's tools.
#include "app/exportweb.h"
#include "banc.h"
#include "exchange/formmail.h"
#include "outils_test.h"
#include "print/formapercu.h"
#include "print/formpreview.h"
#include "print/impression.h"
#include "print/impressioncouverture.h"
#include "widgets/boitemessage.h"
#include "widgets/dialogueimpression.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/erreurs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

using Message = QPair<BoiteMessage::Type, QString>;

// pdfinfo's "Pages:" and "Title:".
int Pages(const QString& pdf)
{
    const QString info = Executer(QStringLiteral("pdfinfo"), {pdf}).sortie;
    // Takes the number after "Pages:" in pdfinfo's output; a line "Pages:   3" gives 3.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // -1 when the output holds no page count, for example when pdfinfo fails, so any comparison
    // with a real page count fails.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TexteDe(const QString& pdf)
{
    // The output file "-" sends the text to standard output, and UTF-8 keeps accented labels
    // comparable with the QString literals.
    return Executer(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
        .sortie;
}

// The pictures of the PDF as pdfimages lists them: width, height, x-ppi, y-ppi.
QList<QList<int>> Images(const QString& pdf)
{
    QList<QList<int>> images;
    // Empty lines are dropped so that only header and data rows remain.
    const QStringList lignes = Executer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .sortie.split(u'\n', Qt::SkipEmptyParts);
    // The first two lines of pdfimages -list are its column header and a dashed rule, so they are
    // skipped.
    for (const QString& ligne : lignes.mid(2)) {
        // simplified() collapses the column padding to single spaces, so each field can be taken
        // by index.
        const QStringList c = ligne.simplified().split(u' ');
        // Index 3 and 4 are width and height, 12 and 13 the x and y ppi. More than 13 fields
        // guarantees that those indexes exist, and rows of another type, such as a mask, are
        // skipped.
        if (c.size() > 13 && c[2] == QStringLiteral("image"))
            images << QList<int>{c[3].toInt(), c[4].toInt(), c[12].toInt(), c[13].toInt()};
    }
    return images;
}

} // namespace

// Members live for the whole run, so the bench's films and the apercu form are shared by every
// test function, while init() rebuilds the preview for each one.
class TestApercu : public QObject
{
    Q_OBJECT

private:
    // Built before any test runs; initTestCase checks Pret() before anything else.
    Banc banc;
    // Holds every PDF and web page the tests write, apart from the bench's program folder.
    QTemporaryDir sorties;
    TFormApercu apercu;
    // Recreated in init() and destroyed in cleanup(), so each test starts with a hidden window at
    // 100%.
    std::unique_ptr<TfrmPreview> preview;
    // Filled by the error displayer installed in initTestCase; tests expect it to be empty unless
    // they check a failure.
    QStringList erreurs;
    // Each message box the code raises, answered Ok without showing a dialog.
    QList<Message> messages;

    // Prints through the preview's "Imprimer" to a PDF; `confirme` answers the printer dialog.
    void ImprimerVers(const QString& pdf, bool confirme)
    {
        // Instead of showing a printer dialog, the responder sends the printer to a PDF file and
        // returns confirme as the dialog's answer. It stays installed until cleanup() clears it.
        DialogueImpression::DefinirRepondeur([pdf, confirme](QPrinter& imprimante) {
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(pdf);
            return confirme;
        });
    }

    void OuvrirFiche(const QString& titre)
    {
        // Aller makes the film with that title the current record, and the sheet is printed from
        // the current record.
        QVERIFY(banc.Aller(titre));
        ImprimerFicheCourante(banc.Films(), apercu, *preview);
        // Any error shown while the sheet is built fails the test with that error's text.
        QVERIFY2(erreurs.isEmpty(), qPrintable(erreurs.join(u'\n')));
        QVERIFY(preview->isVisible());
        // Waits until the window is actually exposed, so later clicks and key events reach a drawn
        // widget.
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(banc.Pret());
        QVERIFY(sorties.isValid());
        // Errors and message boxes go into the lists instead of blocking dialogs, so the tests run
        // unattended.
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
        BoiteMessage::definirRepondeur([this](BoiteMessage::Type type, const QString& texte) {
            messages << Message(type, texte);
            return BoiteMessage::Reponse::Ok;
        });
    }

    void cleanupTestCase()
    {
        // Empty handlers restore normal behaviour after the last test.
        DefinirAfficheurErreur({});
        BoiteMessage::definirRepondeur({});
    }

    void init()
    {
        preview = std::make_unique<TfrmPreview>(apercu);
        erreurs.clear();
        messages.clear();
    }

    void cleanup()
    {
        // Responders are cleared after each test so that one test's answers never carry over into
        // the next.
        preview.reset();
        DialogueImpression::DefinirRepondeur({});
        DialoguesFichier::DefinirRepondeur({});
    }

    void fenetre()
    {
        QCOMPARE(preview->windowTitle(), QStringLiteral(" - Aperçu & Impression - "));
        // The preview must stay above other windows.
        QVERIFY(preview->windowFlags() & Qt::WindowStaysOnTopHint);
        QStringList entrees;
        for (int i = 0; i < preview->cmb->count(); ++i)
            entrees << preview->cmb->itemText(i);
        // The combo's items must match the static list entry for entry and in order.
        QCOMPARE(entrees, TfrmPreview::EntreesZoom);
        QCOMPARE(entrees.size(), 12);
        QCOMPARE(preview->cmb->currentText(), QStringLiteral("100%"));
        // A new preview starts at 100%, both in the box and in the widget's factor.
        QCOMPARE(preview->rvpp->zoomFactor(), 1.0);
        QStringList boutons;
        for (QPushButton* b : {preview->bnPremiere, preview->bnPrior, preview->bnNext, preview->bnDerniere,
                               preview->bnPrint, preview->bnClose})
            boutons << b->text();
        QCOMPARE(boutons, (QStringList{"Première page", "Précédente", "Suivante", "Dernière page", "Imprimer",
                                       "Fermer"}));
        OuvrirFiche(QStringLiteral("Petite jaquette"));
        // The window is maximized and non-modal only for the sheet print; the cover print shows it
        // modal.
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QVERIFY(!preview->isModal());
    }

    void zoom_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("pourcentage"); // 0: a fitted zoom, -1: refused
        QTest::addColumn<int>("mode");
        // Each row gives the typed text, the expected percentage and the mode after Enter. 10 and
        // 500 are the accepted bounds; 9 and 501 lie just outside them.
        QTest::newRow("25%") << "25%" << 25 << int(QPrintPreviewWidget::CustomZoom);
        QTest::newRow("500%, la borne haute") << "500%" << 500 << int(QPrintPreviewWidget::CustomZoom);
        QTest::newRow("10%, la borne basse") << "10%" << 10 << int(QPrintPreviewWidget::CustomZoom);
        QTest::newRow("nombre sans % entre blancs") << " 75 " << 75 << int(QPrintPreviewWidget::CustomZoom);
        // Fitted entries change the mode, and their factor depends on the window size, hence the
        // 0.
        QTest::newRow("largeur de page") << "Largeur page" << 0 << int(QPrintPreviewWidget::FitToWidth);
        QTest::newRow("page entière") << "Page entière" << 0 << int(QPrintPreviewWidget::FitInView);
        // Refused text leaves the mode custom and the factor at 1.0, as it was before.
        QTest::newRow("9%, trop petit") << "9%" << -1 << int(QPrintPreviewWidget::CustomZoom);
        QTest::newRow("501%, trop grand") << "501%" << -1 << int(QPrintPreviewWidget::CustomZoom);
        QTest::newRow("texte") << "douze" << -1 << int(QPrintPreviewWidget::CustomZoom);
        QTest::newRow("vide") << "" << -1 << int(QPrintPreviewWidget::CustomZoom);
    }

    // Enter in the zoom box applies its text.
    void zoom()
    {
        QFETCH(QString, texte);
        QFETCH(int, pourcentage);
        QFETCH(int, mode);
        OuvrirFiche(QStringLiteral("Petite jaquette"));
        // setEditText only changes the editable text; the zoom is applied by the Return key that
        // follows.
        preview->cmb->setEditText(texte);
        QTest::keyClick(preview->cmb, Qt::Key_Return);
        QCOMPARE(int(preview->rvpp->zoomMode()), mode);
        // A refused value raises exactly one error box with this wording and leaves the factor at
        // 100%.
        if (pourcentage < 0) {
            QCOMPARE(messages, (QList<Message>{{BoiteMessage::Type::Erreur,
                                                QStringLiteral("Veuillez entrer un nombre de 10 à 500")}}));
            QCOMPARE(preview->rvpp->zoomFactor(), 1.0);
            return;
        }
        QVERIFY(messages.isEmpty());
        // For example, " 75 " gives 0.75.
        if (pourcentage > 0)
            QCOMPARE(preview->rvpp->zoomFactor(), pourcentage / 100.0);
        // The box shows the zoom the preview has, fitted ones included.
        QCOMPARE(preview->cmb->currentText(),
                 QStringLiteral("%1%").arg(qRound(preview->rvpp->zoomFactor() * 100)));
    }

    // Choosing an entry, or leaving the box, applies it too; a click on the page switches between
    // 100 % and the whole page, and the box follows.
    void zoomParLaSourisEtLeFocus()
    {
        OuvrirFiche(QStringLiteral("Petite jaquette"));
        // Looks up the 50% entry by its text rather than by a fixed index.
        const int index = TfrmPreview::EntreesZoom.indexOf(QStringLiteral("50%"));
        preview->cmb->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, the signal a user's choice sends, so the
        // test emits it by hand.
        emit preview->cmb->activated(index);
        QCOMPARE(preview->rvpp->zoomFactor(), 0.5);

        preview->cmb->setEditText(QStringLiteral("200%"));
        QFocusEvent sortie(QEvent::FocusOut);
        // A synthetic focus-out applies the typed 200% without pressing Enter.
        QApplication::sendEvent(preview->cmb, &sortie);
        QCOMPARE(preview->rvpp->zoomFactor(), 2.0);

        // Clicks go to the graphics view's viewport inside the preview widget, which is where
        // mouse events are received.
        QWidget* page = preview->rvpp->findChild<QGraphicsView*>()->viewport();
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        // Starting from 200%, the first click gives 100% and the second the whole page.
        QCOMPARE(preview->rvpp->zoomFactor(), 1.0);
        QCOMPARE(preview->cmb->currentText(), QStringLiteral("100%"));
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        QCOMPARE(preview->rvpp->zoomMode(), QPrintPreviewWidget::FitInView);
        // A fitted factor depends on the window size, so the box is compared with the rounded
        // factor.
        QCOMPARE(preview->cmb->currentText(),
                 QStringLiteral("%1%").arg(qRound(preview->rvpp->zoomFactor() * 100)));
        QVERIFY(messages.isEmpty());
    }

    void navigation()
    {
        OuvrirFiche(QStringLiteral("Long résumé"));
        // The 120-line summary must spill onto at least two pages; the exact count depends on the
        // page size and the font.
        const int n = preview->rvpp->pageCount();
        QVERIFY2(n >= 2, qPrintable(QString::number(n)));
        // The status bar's message reads "p sur n".
        auto statut = [this] { return preview->LabelInfo->currentMessage(); };
        auto page = [n](int p) { return QStringLiteral("%1 sur %2").arg(p).arg(n); };
        QCOMPARE(statut(), page(1));
        // Previous on the first page, and next on the last page, leave the page unchanged.
        preview->bnPrior->click();
        QCOMPARE(statut(), page(1));
        preview->bnNext->click();
        QCOMPARE(statut(), page(2));
        preview->bnDerniere->click();
        QCOMPARE(statut(), page(n));
        preview->bnNext->click();
        QCOMPARE(statut(), page(n));
        preview->bnPrior->click();
        QCOMPARE(statut(), page(n - 1));
        preview->bnPremiere->click();
        QCOMPARE(statut(), page(1));

        // A one-page sheet: the page buttons change nothing.
        preview->close();
        // Because the window was closed first, OuvrirFiche can check that it is shown again for
        // the one-page film.
        OuvrirFiche(QStringLiteral("Petite jaquette"));
        QCOMPARE(statut(), QStringLiteral("1 sur 1"));
        preview->bnNext->click();
        QCOMPARE(statut(), QStringLiteral("1 sur 1"));
        preview->bnPrior->click();
        QCOMPARE(statut(), QStringLiteral("1 sur 1"));
    }

    void imprimer_data()
    {
        QTest::addColumn<bool>("confirme");
        QTest::newRow("confirmé") << true;
        QTest::newRow("annulé") << false;
    }

    // Confirming prints the whole sheet, without header, footer or page numbers, and closes the
    // preview; cancelling prints nothing and leaves it open.
    void imprimer()
    {
        QFETCH(bool, confirme);
        OuvrirFiche(QStringLiteral("Long résumé"));
        // The page count is read from the preview before printing; the PDF must hold exactly as
        // many pages.
        const int pages = preview->rvpp->pageCount();
        // confirme becomes 1 or 0 in the name, so the two rows write different files.
        const QString pdf = sorties.filePath(QStringLiteral("fiche-%1.pdf").arg(confirme));
        ImprimerVers(pdf, confirme);
        preview->bnPrint->click();
        QVERIFY(erreurs.isEmpty());
        // Confirming hides the window and cancelling keeps it shown; the file exists only when
        // printing was confirmed.
        QCOMPARE(preview->isVisible(), !confirme);
        QCOMPARE(QFile::exists(pdf), confirme);
        if (!confirme)
            return;
        QCOMPARE(Pages(pdf), pages);
        // The PDF's metadata must carry the program's document name.
        QVERIFY(Executer(QStringLiteral("pdfinfo"), {pdf}).sortie.contains(QStringLiteral("Kinobral 2005")));
        const QString texte = TexteDe(pdf);
        // Labels from the top, the body and the end of the sheet, plus the first and last summary
        // lines, show that every page was printed.
        for (const char* libelle : {"Long résumé", "Genre", "Réalisateur", "Public", "RÉSUMÉ DU FILM",
                                    "Ligne 1 du résumé", "Ligne 120 du résumé", "Sous-titres"})
            QVERIFY2(texte.contains(QString::fromUtf8(libelle)), libelle);
        // No line holds a page number alone, nor "n sur m".
        for (const QString& ligne : texte.split(u'\n')) {
            // A line holding only digits would be a page number.
            QVERIFY2(!QRegularExpression(QStringLiteral("^\\s*\\d+\\s*$")).match(ligne).hasMatch(),
                     qPrintable(ligne));
            QVERIFY2(!ligne.contains(QStringLiteral(" sur ")), qPrintable(ligne));
        }
    }

    void tailleCouverturePage_data()
    {
        QTest::addColumn<QSizeF>("image");
        QTest::addColumn<QSizeF>("place");
        QTest::addColumn<QSizeF>("attendue");
        // At 2 device pixels per screen pixel, 160×120 becomes 320×240, which fits in 2000×3000
        // and keeps that size.
        QTest::newRow("petite, à sa taille") << QSizeF(160, 120) << QSizeF(2000, 3000) << QSizeF(320, 240);
        // Doubled, 2000×500 would be 4000×1000, too wide; scaling it by 0.5 to fit the width of
        // 2000 gives 2000×500.
        QTest::newRow("trop large") << QSizeF(2000, 500) << QSizeF(2000, 3000) << QSizeF(2000, 500);
        // Doubled, 600×3000 would be 1200×6000, too high; halving it to fit the height of 3000
        // gives 600×3000.
        QTest::newRow("trop haute") << QSizeF(600, 3000) << QSizeF(2000, 3000) << QSizeF(600, 3000);
        // Doubled, 1000×1500 is exactly 2000×3000, so no reduction is needed.
        QTest::newRow("juste à la place") << QSizeF(1000, 1500) << QSizeF(2000, 3000) << QSizeF(2000, 3000);
    }

    // At 2 device pixels per screen pixel.
    void tailleCouverturePage()
    {
        QFETCH(QSizeF, image);
        QFETCH(QSizeF, place);
        QFETCH(QSizeF, attendue);
        QCOMPARE(TailleCouverturePage(image, 2, place), attendue);
    }

    void couverture_data()
    {
        QTest::addColumn<QString>("titre");
        QTest::addColumn<double>("largeurPouces"); // 0: fitted to the page
        // 160 / 96 ≈ 1.667 inches, the small cover's width at 96 pixels per inch.
        QTest::newRow("petite jaquette, à sa taille") << "Petite jaquette" << 160 / 96.0;
        // The large cover is only checked to fill the page's height.
        QTest::newRow("grande jaquette, réduite à la page") << "Grande jaquette" << 0.0;
    }

    // The enlargement window's print: the title and the cover in the preview, modal, printed on one page.
    // Printing the sheet afterwards gives the whole sheet again.
    void couverture()
    {
        QFETCH(QString, titre);
        QFETCH(double, largeurPouces);
        QVERIFY(banc.Aller(titre));
        const QString pdf = sorties.filePath(titre + QStringLiteral(".pdf"));
        ImprimerVers(pdf, true);
        // The checks right after the call run without processing events, so the zero-delay timer
        // must fire inside ImprimerCouvertureCourante. There it records the window's state and
        // presses Imprimer, which closes the window.
        bool modale = false;
        QString statut;
        QTimer::singleShot(0, preview.get(), [&] {
            modale = preview->isVisible() && preview->isModal();
            statut = preview->LabelInfo->currentMessage();
            preview->bnPrint->click();
        });
        ImprimerCouvertureCourante(banc.Films(), apercu, *preview);
        QVERIFY2(erreurs.isEmpty(), qPrintable(erreurs.join(u'\n')));
        QVERIFY(modale);
        // The cover print has a single page.
        QCOMPARE(statut, QStringLiteral("1 sur 1"));
        QVERIFY(!preview->isVisible());

        QCOMPARE(Pages(pdf), 1);
        // The title is the only text on the cover page.
        QCOMPARE(TexteDe(pdf).trimmed(), titre);
        const QList<QList<int>> images = Images(pdf);
        QCOMPARE(images.size(), 1);
        // The printed size in inches is pixels divided by ppi; 160 pixels at 96 ppi gives 1.667
        // inches.
        const double largeur = double(images[0][0]) / images[0][2];
        const double hauteur = double(images[0][1]) / images[0][3];
        // Proportions kept; A4 less the margins is 190 × 267 mm.
        const QImage origine = QImage::fromData(
            titre == QStringLiteral("Grande jaquette") ? banc.grandeJaquette : banc.petiteJaquette);
        // Width over height must match the stored picture within 0.01, for example 1200/1800 ≈
        // 0.667 for the large cover.
        QVERIFY(qAbs(largeur / hauteur - double(origine.width()) / origine.height()) < 0.01);
        // 190 mm / 25.4 ≈ 7.48 in and 267 mm / 25.4 ≈ 10.51 in, each with 0.01 of slack.
        QVERIFY(largeur <= 190 / 25.4 + 0.01 && hauteur <= 267 / 25.4 + 0.01);
        // The large cover's 2:3 shape is limited by height: 7.48 in wide would need 11.2 in. It
        // must therefore exceed 9.5 of the 10.51 inches.
        if (largeurPouces > 0)
            QVERIFY2(qAbs(largeur - largeurPouces) < 0.02, qPrintable(QString::number(largeur)));
        else
            QVERIFY2(hauteur > 9.5, qPrintable(QString::number(hauteur))); // fills the page's height

        // "Réalisateur" is a label of the full sheet, not of the cover page.
        ImprimerFicheCourante(banc.Films(), apercu, *preview);
        const QString fiche = sorties.filePath(titre + QStringLiteral("-fiche.pdf"));
        // The responder is set after the sheet is opened; it only has to be in place before the
        // click.
        ImprimerVers(fiche, true);
        preview->bnPrint->click();
        QVERIFY(TexteDe(fiche).contains(QStringLiteral("Réalisateur")));
    }

    // A film without cover has nothing to enlarge: nothing is shown.
    void couvertureAbsente()
    {
        // This film was added without a cover.
        QVERIFY(banc.Aller(QStringLiteral("Long résumé")));
        ImprimerCouvertureCourante(banc.Films(), apercu, *preview);
        QVERIFY(!preview->isVisible());
        QVERIFY(erreurs.isEmpty());
    }

    void couvertureIllisible_data()
    {
        QTest::addColumn<QString>("commande");
        QTest::newRow("fiche imprimée") << "fiche";
        QTest::newRow("jaquette imprimée") << "jaquette";
        QTest::newRow("page web") << "web";
        QTest::newRow("courriel") << "courriel";
    }

    // A stored cover that does not decode stops each command with a French message: nothing is
    // shown, printed, saved or mailed.
    void couvertureIllisible()
    {
        QFETCH(QString, commande);
        QVERIFY(banc.Aller(QStringLiteral("Jaquette abîmée")));
        // The path the save dialog will return; it is checked afterwards to be absent.
        const QString page = sorties.filePath(QStringLiteral("illisible.htm"));
        DialoguesFichier::DefinirRepondeur([page](const DialoguesFichier::Demande&) { return page; });
        // The mail window gets the bench's program folder and a mail-profile path that does not
        // exist.
        TFormMail formMail(banc.DossierProgramme(), nullptr, sorties.filePath(QStringLiteral("sans")));
        // A page left behind by an earlier row would make the absence check below meaningless.
        QFile::remove(formMail.CheminPage());
        if (commande == QStringLiteral("fiche"))
            ImprimerFicheCourante(banc.Films(), apercu, *preview);
        else if (commande == QStringLiteral("jaquette"))
            ImprimerCouvertureCourante(banc.Films(), apercu, *preview);
        else if (commande == QStringLiteral("web"))
            ExporterPageWeb(nullptr, banc.Films(), apercu);
        else
            PreparerCourriel(banc.Films(), apercu, formMail);
        // Exactly one error, starting with the JPEG message.
        QCOMPARE(erreurs.size(), 1);
        QVERIFY2(erreurs[0].startsWith(
                     QStringLiteral("L'image de la jaquette de ce film n'est pas une image JPEG")),
                 qPrintable(erreurs[0]));
        QVERIFY(!preview->isVisible());
        QVERIFY(!formMail.isVisible());
        QVERIFY(!QFile::exists(page));
        QVERIFY(!QFile::exists(formMail.CheminPage()));
    }

    // "Exporter au format Web (.htm)": the save dialog with its filter and the name "Kinobral 2005"
    // each time, .htm added, the cover's stored bytes beside the page as img1.jpg.
    void pageWeb()
    {
        const QString dossier = sorties.filePath(QStringLiteral("web"));
        QVERIFY(QDir().mkpath(dossier));
        QList<DialoguesFichier::Demande> demandes;
        QString reponse;
        // Records every save-dialog request and answers with whatever reponse holds at that
        // moment, so each export below picks its own path.
        DialoguesFichier::DefinirRepondeur([&](const DialoguesFichier::Demande& d) {
            demandes << d;
            return reponse;
        });
        const QString image = QDir(dossier).filePath(QStringLiteral("img1.jpg"));

        QVERIFY(banc.Aller(QStringLiteral("Grande jaquette")));
        // A name without an extension: the export must add .htm.
        reponse = QDir(dossier).filePath(QStringLiteral("Ma fiche"));
        ExporterPageWeb(nullptr, banc.Films(), apercu);
        QVERIFY2(erreurs.isEmpty(), qPrintable(erreurs.join(u'\n')));
        const QByteArray html = LireFichier(reponse + QStringLiteral(".htm"));
        QVERIFY(html.contains("src=\"img1.jpg\""));
        QVERIFY(html.contains("Grande jaquette"));
        // img1.jpg must hold the stored bytes unchanged.
        QCOMPARE(LireFichier(image), banc.grandeJaquette);

        QVERIFY(banc.Aller(QStringLiteral("Petite jaquette")));
        // A name that already ends in .htm is kept as it is, with no second extension.
        reponse = QDir(dossier).filePath(QStringLiteral("autre.htm"));
        ExporterPageWeb(nullptr, banc.Films(), apercu);
        QVERIFY(LireFichier(reponse).contains("Petite jaquette"));
        QVERIFY(!QFile::exists(reponse + QStringLiteral(".htm")));
        // The first page keeps its picture; the second one's cover takes the next number.
        QCOMPARE(LireFichier(image), banc.grandeJaquette);
        QCOMPARE(LireFichier(QDir(dossier).filePath(QStringLiteral("img2.jpg"))), banc.petiteJaquette);
        QVERIFY(LireFichier(reponse).contains("src=\"img2.jpg\""));

        // Each of the two exports asked once, with the same title, filter and proposed name.
        QCOMPARE(demandes.size(), 2);
        for (const DialoguesFichier::Demande& d : demandes) {
            QCOMPARE(d.sens, DialoguesFichier::Sens::Enregistrer);
            QCOMPARE(d.titre, QStringLiteral("Enregistrer sous..."));
            QCOMPARE(d.filtre, QStringLiteral("Fichier Web(*.htm)|*.htm"));
            QCOMPARE(d.nomPropose, QStringLiteral("Kinobral 2005"));
        }

        // Cancelled: nothing written. A folder that is gone: a French message.
        const QStringList avant = QDir(dossier).entryList(QDir::Files);
        // An empty answer stands for a cancelled dialog; the folder's file list must stay the
        // same.
        reponse.clear();
        ExporterPageWeb(nullptr, banc.Films(), apercu);
        QCOMPARE(QDir(dossier).entryList(QDir::Files), avant);
        QVERIFY(erreurs.isEmpty());
        // A path inside a folder that does not exist makes the write fail with one error.
        reponse = sorties.filePath(QStringLiteral("absent/page.htm"));
        ExporterPageWeb(nullptr, banc.Films(), apercu);
        QCOMPARE(erreurs.size(), 1);
        QVERIFY2(erreurs[0].startsWith(QStringLiteral("Impossible d'enregistrer la page")),
                 qPrintable(erreurs[0]));
    }
};

KINOBRAL_TEST_CLASSE(TestApercu)

#include "tst_apercu.moc"
