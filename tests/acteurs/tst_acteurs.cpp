// The actors window on a real catalogue in a temporary folder: the bound fields, the moves that write
// first, new, delete, cancel and validate, the photo, and the errors the user meets.
#include "app/applicationkinobral.h"
#include "app/demarrage.h"
#include "app/formmain.h"
#include "catalogue/table.h"
#include "catalogue/tdm.h"
#include "outils_test.h"
#include "saisie_gui.h"
#include "system/programme.h"
#include "widgets/boitemessage.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/editeurdate.h"
#include "widgets/erreurs.h"
#include "widgets/imagemouseoutstate.h"
#include "widgets/panneauimage.h"
#include "windows/formacteurs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// One actor's four text fields as Remplir writes them, with empty strings for values left blank.
struct Acteur
{
    QString nom;
    QString date;
    QString lieu;
    QString bio;
};

// A real mouse click through QTest, so the button's clicked signal fires as it does for the user.
void Cliquer(QWidget* bouton)
{
    QTest::mouseClick(bouton, Qt::LeftButton);
}

// Replaces the whole text of a one-line field the way a user does: select all, type.
void Retaper(QLineEdit* editeur, const QString& texte)
{
    // Focus first, so the key events reach this editor. Ctrl+A selects all, so what follows
    // replaces the whole text.
    editeur->setFocus();
    QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
    // Delete on the selection erases it as a user edit would, so textEdited still fires for an
    // emptied field.
    if (texte.isEmpty())
        QTest::keyClick(editeur, Qt::Key_Delete);
    else
        Taper(editeur, texte);
}

} // namespace

// Each test gets a fresh catalogue in a temporary folder (init) that is torn down in cleanup.
// Error messages and file dialog requests are captured in the fields below instead of being shown.
class TestActeurs : public QObject
{
    Q_OBJECT

private:
    // Isolated once for the whole run in initTestCase. The catalogue folder is made again for each
    // test.
    QTemporaryDir environnement;
    std::unique_ptr<QTemporaryDir> dossier;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFormActeurs> f;
    // The texts the error display would have shown, in order.
    QStringList erreurs;
    QStringList dialogues; // title and filter of each file dialog asked for
    // The path the stubbed file dialog answers with. An empty path stands for a cancelled dialog.
    QString fichierChoisi;

    Table& acteurs() { return dm->tbActeurs(); }

    // Appends and posts each actor in the order given, then goes back to the first, which is
    // current when the window opens. A failed QVERIFY here leaves only this helper, and the test
    // then fails on its own checks.
    void Remplir(const QList<Acteur>& liste)
    {
        for (const Acteur& a : liste) {
            QVERIFY(acteurs().Append());
            QVERIFY(acteurs().EcrireTexte("NomPrenom", a.nom));
            QVERIFY(acteurs().EcrireTexte("DateDeNaissance", a.date));
            QVERIFY(acteurs().EcrireTexte("LieuDeNaissance", a.lieu));
            QVERIFY(acteurs().EcrireTexte("Bibliographie", a.bio));
            QVERIFY(acteurs().Post());
        }
        acteurs().First();
    }

    // The actor table as stored, read through a second data module on the same files.
    QStringList Stockes(const QString& champ)
    {
        Tdm lecture(dossier->path() + QLatin1Char('/'));
        if (!lecture.OuvrirBase())
            return {QStringLiteral("<illisible>")};
        QStringList textes;
        if (!lecture.tbActeurs().ListerTextes(champ, textes))
            return {QStringLiteral("<illisible>")};
        return textes;
    }

    QByteArray PhotoStockee(const QString& nom)
    {
        Tdm lecture(dossier->path() + QLatin1Char('/'));
        // '<absent>' marks an actor not found. An actor found without a photo gives Blob's result,
        // which the photo test expects to be empty.
        if (!lecture.OuvrirBase() || !lecture.tbActeurs().Locate("NomPrenom", nom))
            return "<absent>";
        return lecture.tbActeurs().Blob("Photo");
    }

    QString EcrireJpeg(const QString& nom, int largeur, int hauteur)
    {
        // A solid colour, so the red value at the centre can be checked after conversion to PNG.
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        image.fill(QColor(180, 120, 60));
        const QString chemin = dossier->filePath(nom);
        // An empty string when saving fails, which the callers check.
        return image.save(chemin, "JPG", 90) ? chemin : QString();
    }

    void Ouvrir()
    {
        // A window without a parent. The wait for exposure makes sure the later clicks land on a
        // mapped window.
        f = std::make_unique<TFormActeurs>(*dm);
        f->Afficher();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(IsolerEnvironnement(environnement));
        DefinirDossierProgramme(QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME));
    }

    void init()
    {
        erreurs.clear();
        dialogues.clear();
        fichierChoisi.clear();
        // Errors are collected instead of shown. The dialog answerer records each request and
        // returns fichierChoisi.
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
        DialoguesFichier::DefinirRepondeur([this](const DialoguesFichier::Demande& demande) {
            // The title, and the filter as the open dialog shows it.
            dialogues << demande.titre << DialoguesFichier::FiltreBoiteDialogue(demande.filtre);
            // Marks a save dialog, so that the comparison of the dialogues list fails for it.
            if (demande.sens != DialoguesFichier::Sens::Ouvrir)
                dialogues << QStringLiteral("(pas une ouverture)");
            return fichierChoisi;
        });
        // A new folder and a new data module for each test, so no record carries over from one
        // test to the next.
        dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier->isValid());
        dm = std::make_unique<Tdm>(dossier->path() + QLatin1Char('/'));
        QVERIFY(dm->OuvrirBase());
    }

    void cleanup()
    {
        // The window goes first because it holds a reference to dm, and dm goes before the folder
        // its files are in.
        f.reset();
        dm.reset();
        dossier.reset();
        // The handlers capture this and are reset so that none outlives the test object's state.
        DefinirAfficheurErreur({});
        DialoguesFichier::DefinirRepondeur({});
    }

    void fenetre()
    {
        Ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral(" - Acteurs - "));
        QVERIFY(f->windowFlags() & Qt::Tool);
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        // The window is taller than the content by the caption band drawn above it.
        QCOMPARE(f->size(), QSize(455, 404 + TFormActeurs::HauteurBandeau));
        auto* fond = f->findChild<PanneauImage*>(QStringLiteral("pnFondActeurs"));
        QVERIFY(fond);
        QCOMPARE(fond->geometry(), QRect(0, TFormActeurs::HauteurBandeau, 455, 404));
        QVERIFY2(!fond->image().isNull(), "images/interface/acteurs.png is missing");
        QCOMPARE(fond->image().size(), QSize(455, 404));
        // Placed on the content as the register lays them out.
        QCOMPARE(f->bsSkinDBLookupComboBox1->geometry(), QRect(3, 17, 338, 21));
        QCOMPARE(f->bsSkinDBEdit1->geometry(), QRect(104, 55, 238, 21));
        QCOMPARE(f->bsSkinDBEdit2->pos(), QPoint(104, 82));
        QCOMPARE(f->bsSkinDBEdit3->pos(), QPoint(104, 109));
        QCOMPARE(f->dbImg->geometry(), QRect(350, 44, 96, 98));
        QVERIFY(f->dbImg->hasScaledContents());
        QCOMPARE(f->bsSkinDBRichEdit1->geometry(), QRect(18, 148, 414, 213));
        QStringList boutons;
        int x = -1;
        // All six buttons share y 367, each starts right of the previous one's right edge, and all
        // stay within the 455-wide content.
        for (QPushButton* b : {f->bnPrior, f->bnNext, f->bnNew, f->bnDelete, f->bnCancel, f->bnValider}) {
            QCOMPARE(b->y(), 367);
            QVERIFY(b->x() > x); // left to right
            QVERIFY(b->geometry().right() < 455);
            x = b->geometry().right();
            boutons << b->text();
        }
        QCOMPARE(boutons,
                 (QStringList{"< Précédent", "Suivant >", "Nouveau", "Supprimer", "Annuler", "Valider"}));
        QCOMPARE(f->bnFermer->text(), QStringLiteral("Fermer"));
        QCOMPARE(f->Label1->text(), QStringLiteral("Rechercher un acteur"));
        QCOMPARE(f->Ajouterunephoto1->text(), QStringLiteral("Ajouter/Modifier une photo"));
        QCOMPARE(f->Supprimerlaphoto1->text(), QStringLiteral("Supprimer la photo"));
        QCOMPARE(f->pmPhoto->actions().size(), 2);
    }

    // Each field shows its value of the current record; the first keystroke puts the table into
    // editing without writing anything; "Valider" writes the typed text in the store's form.
    void saisie_data()
    {
        // Columns: the editor's object name, its field, the text shown at first, the text typed,
        // and the text the store then holds.
        QTest::addColumn<QString>("editeur");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("affiche");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("stocke");
        QTest::newRow("nom") << "bsSkinDBEdit1"
                             << "NomPrenom"
                             << "Reno Jean"
                             << "Bouquet Carole"
                             << "Bouquet Carole";
        // A date typed without leading zeros is stored in the two-digit form, 6/8/1957 becoming
        // 06/08/1957.
        QTest::newRow("date") << "bsSkinDBEdit2"
                              << "DateDeNaissance"
                              << "30/07/1948"
                              << "6/8/1957"
                              << "06/08/1957";
        // An emptied date is stored empty, not as the mask's slashes.
        QTest::newRow("date effacée") << "bsSkinDBEdit2"
                                      << "DateDeNaissance"
                                      << "30/07/1948"
                                      << ""
                                      << "";
        QTest::newRow("lieu") << "bsSkinDBEdit3"
                              << "LieuDeNaissance"
                              << "Casablanca"
                              << "Neuilly-sur-Seine"
                              << "Neuilly-sur-Seine";
        QTest::newRow("biographie") << "bsSkinDBRichEdit1"
                                    << "Bibliographie"
                                    << "Né au Maroc.\nLéon."
                                    << "Actrice.\nPrix d'interprétation."
                                    << "Actrice.\nPrix d'interprétation.";
    }
    void saisie()
    {
        QFETCH(QString, editeur);
        QFETCH(QString, champ);
        QFETCH(QString, affiche);
        QFETCH(QString, tape);
        QFETCH(QString, stocke);
        // A second actor, so the count check below shows that the post changed the first record
        // instead of adding one.
        Remplir({{"Reno Jean", "30/07/1948", "Casablanca", "Né au Maroc.\nLéon."},
                 {"Tautou Audrey", "", "", ""}});
        Ouvrir();
        QCOMPARE(f->bsSkinDBLookupComboBox1->currentText(), QStringLiteral("Reno Jean"));

        QWidget* w = f->findChild<QWidget*>(editeur);
        QVERIFY(w);
        auto* ligne = qobject_cast<QLineEdit*>(w);
        auto* memo = qobject_cast<QPlainTextEdit*>(w);
        // For these editors exactly one of the two casts succeeds.
        QCOMPARE(ligne ? ligne->text() : memo->toPlainText(), affiche);
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Navigation);
        if (ligne) {
            Retaper(ligne, tape);
        } else {
            memo->setFocus();
            // The memo has no Retaper: Ctrl+A selects all and typing replaces the whole text.
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            Taper(memo, tape);
        }
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Edition);
        QCOMPARE(acteurs().Texte(champ), affiche); // nothing written before the post
        QCOMPARE(Stockes(champ).first(), affiche);

        Cliquer(f->bnValider);
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(Stockes(champ).first(), stocke);
        // Still two records: editing the first did not insert a new one.
        QCOMPARE(Stockes("NomPrenom").size(), 2);
        // An emptied date box shows its mask alone.
        const auto* date = qobject_cast<EditeurDate*>(w);
        // An emptied date box's text is its mask, so it compares as empty only through estVide.
        QCOMPARE(date && date->estVide() ? QString() : ligne ? ligne->text() : memo->toPlainText(), stocke);
        // The lookup list follows a renamed actor.
        QCOMPARE(Elements(f->bsSkinDBLookupComboBox1), Stockes("NomPrenom"));
    }

    // A change, then a move: written before the table moves, whichever way the user moves.
    void deplacementEcritAvant_data()
    {
        // depart is the index where the place is typed, arrivee the index expected afterwards.
        // 'liste' moves with Down-arrow presses in the lookup list instead of a button.
        QTest::addColumn<int>("depart");
        QTest::addColumn<QString>("moyen");
        QTest::addColumn<int>("arrivee");
        QTest::newRow("précédent") << 1 << "bnPrior" << 0;
        QTest::newRow("suivant") << 1 << "bnNext" << 2;
        QTest::newRow("liste") << 0 << "liste" << 2;
        // On the last record, Next does not move, but the typed place is still posted, and the
        // editor keeps showing it.
        QTest::newRow("suivant au dernier") << 2 << "bnNext" << 2;
    }
    void deplacementEcritAvant()
    {
        QFETCH(int, depart);
        QFETCH(QString, moyen);
        QFETCH(int, arrivee);
        const QStringList noms{"Adjani Isabelle", "Baye Nathalie", "Cassel Vincent"};
        Remplir({{noms[0], "", "", ""}, {noms[1], "", "", ""}, {noms[2], "", "", ""}});
        Ouvrir();
        for (int i = 0; i < depart; ++i)
            Cliquer(f->bnNext);
        QCOMPARE(f->bsSkinDBEdit1->text(), noms[depart]);
        Retaper(f->bsSkinDBEdit3, QStringLiteral("Paris"));
        if (moyen == QLatin1String("liste")) {
            f->bsSkinDBLookupComboBox1->setFocus();
            // One Down press per step, which changes the list's index and so selects the next
            // record.
            for (int i = depart; i < arrivee; ++i)
                QTest::keyClick(f->bsSkinDBLookupComboBox1, Qt::Key_Down);
        } else {
            Cliquer(f->findChild<QPushButton*>(moyen));
        }
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(Stockes("LieuDeNaissance").at(depart), QStringLiteral("Paris"));
        QCOMPARE(f->bsSkinDBEdit1->text(), noms[arrivee]);
        QCOMPARE(f->bsSkinDBLookupComboBox1->currentText(), noms[arrivee]);
        // A record moved to shows its own, empty place. Staying on the same record keeps 'Paris',
        // now stored.
        QCOMPARE(f->bsSkinDBEdit3->text(), arrivee == depart ? QStringLiteral("Paris") : QString());
    }

    // Two actors of the same name stay apart in the lookup list.
    void listeHomonymes()
    {
        // Two records named alike. The list holds one item per record, so it picks by position,
        // told apart here by Lyon and Brest.
        Remplir(
            {{"Martin Jean", "", "Lyon", ""}, {"Durand Anne", "", "", ""}, {"Martin Jean", "", "Brest", ""}});
        Ouvrir();
        QCOMPARE(Elements(f->bsSkinDBLookupComboBox1),
                 (QStringList{"Martin Jean", "Durand Anne", "Martin Jean"}));
        f->bsSkinDBLookupComboBox1->setFocus();
        // End and Home go to the last and first items, each of which makes its record current.
        QTest::keyClick(f->bsSkinDBLookupComboBox1, Qt::Key_End);
        QCOMPARE(f->bsSkinDBEdit3->text(), QStringLiteral("Brest"));
        QTest::keyClick(f->bsSkinDBLookupComboBox1, Qt::Key_Home);
        QCOMPARE(f->bsSkinDBEdit3->text(), QStringLiteral("Lyon"));
    }

    // "Nouveau" then what follows: only a record with something typed in it is kept.
    void nouveau_data()
    {
        // Columns: the name typed in the new record (empty for none), the button clicked next, the
        // names then stored, and the name shown afterwards.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("ensuite");
        QTest::addColumn<QStringList>("stockes");
        QTest::addColumn<QString>("courant");
        const QStringList deux{"Reno Jean", "Tautou Audrey"};
        QTest::newRow("annuler") << ""
                                 << "bnCancel" << deux << "Reno Jean";
        QTest::newRow("annuler après saisie") << "Lanvin Gérard"
                                              << "bnCancel" << deux << "Reno Jean";
        // The dropped record gives way to the one that was current, and the move goes on from there.
        QTest::newRow("suivant sans rien taper") << ""
                                                 << "bnNext" << deux << "Tautou Audrey";
        QTest::newRow("précédent sans rien taper") << ""
                                                   << "bnPrior" << deux << "Reno Jean";
        // New on an untouched new record drops it and starts another, so nothing is stored and the
        // name box stays empty.
        QTest::newRow("nouveau sans rien taper") << ""
                                                 << "bnNew" << deux << "";
        QTest::newRow("valider") << "Lanvin Gérard"
                                 << "bnValider" << (deux + QStringList{"Lanvin Gérard"}) << "Lanvin Gérard";
        // The typed record is posted and stored third, and it is still the one shown after Next.
        QTest::newRow("suivant après saisie")
            << "Lanvin Gérard"
            << "bnNext" << (deux + QStringList{"Lanvin Gérard"}) << "Lanvin Gérard";
    }
    void nouveau()
    {
        QFETCH(QString, nom);
        QFETCH(QString, ensuite);
        QFETCH(QStringList, stockes);
        QFETCH(QString, courant);
        Remplir({{"Reno Jean", "30/07/1948", "", ""}, {"Tautou Audrey", "", "", ""}});
        Ouvrir();
        Cliquer(f->bnNew);
        // New empties every editor, the date to its bare mask, clears the photo and leaves the
        // list with no selection (-1).
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Insertion);
        for (QLineEdit* e : {f->bsSkinDBEdit1, f->bsSkinDBEdit3})
            QCOMPARE(e->text(), QString());
        QVERIFY(f->bsSkinDBEdit2->estVide());
        QVERIFY(f->bsSkinDBRichEdit1->toPlainText().isEmpty());
        QVERIFY(f->dbImg->pixmap().isNull());
        QCOMPARE(f->bsSkinDBLookupComboBox1->currentIndex(), -1);
        if (!nom.isEmpty())
            Taper(f->bsSkinDBEdit1, nom);
        Cliquer(f->findChild<QPushButton*>(ensuite));
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(Stockes("NomPrenom"), stockes);
        // The table's own count agrees with the stored names, so no dropped record lingers in dm.
        QCOMPARE(acteurs().RecordCount(), stockes.size());
        QCOMPARE(f->bsSkinDBEdit1->text(), courant);
        QCOMPARE(Elements(f->bsSkinDBLookupComboBox1), stockes);
    }

    // A post that the store refuses keeps the record in its edit state with what was typed, so that
    // the user can correct it; moving is refused the same way.
    void erreursDeSaisie_data()
    {
        QTest::addColumn<bool>("nouveau");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("message");
        // The store's message for a record posted without a name.
        const QString sansNom = QStringLiteral("Le champ 'NomPrenom' doit avoir une valeur");
        QTest::newRow("nouveau sans nom") << true << ""
                                          << "01/01/1960"
                                          << "bnValider" << sansNom;
        // A move is refused with the same message as Valider.
        QTest::newRow("nouveau sans nom, suivant") << true << ""
                                                   << "01/01/1960"
                                                   << "bnNext" << sansNom;
        // The name is emptied and the date not retyped, so the date box keeps the stored
        // 30/07/1948.
        QTest::newRow("nom effacé") << false << ""
                                    << ""
                                    << "bnValider" << sansNom;
        // The message quotes the typed text and the date field's label.
        QTest::newRow("date impossible")
            << false << "Reno Jean"
            << "31/02/1990"
            << "bnValider"
            << "'31/02/1990' n'est pas une date correcte pour le champ « Date de naissance » (jj/mm/aaaa).";
        // Month 13 is refused on Previous as well, and the table does not move.
        QTest::newRow("mois impossible, précédent")
            << false << "Reno Jean"
            << "12/13/1990"
            << "bnPrior"
            << "'12/13/1990' n'est pas une date correcte pour le champ « Date de naissance » (jj/mm/aaaa).";
    }
    void erreursDeSaisie()
    {
        QFETCH(bool, nouveau);
        QFETCH(QString, nom);
        QFETCH(QString, date);
        QFETCH(QString, bouton);
        QFETCH(QString, message);
        Remplir({{"Adjani Isabelle", "27/06/1955", "", ""}, {"Reno Jean", "30/07/1948", "", ""}});
        Ouvrir();
        // The second actor becomes current, so Previous would have somewhere to go.
        Cliquer(f->bnNext);
        // A refusal leaves the table in Insertion for a new record and in Edition otherwise.
        const Table::Etat etat = nouveau ? Table::Etat::Insertion : Table::Etat::Edition;
        if (nouveau)
            Cliquer(f->bnNew);
        else
            Retaper(f->bsSkinDBEdit1, nom);
        if (!date.isEmpty())
            Retaper(f->bsSkinDBEdit2, date);
        Cliquer(f->findChild<QPushButton*>(bouton));
        QCOMPARE(erreurs, QStringList{message});
        QCOMPARE(acteurs().EtatTable(), etat);
        // The editors keep what was typed: an empty name, and the date as typed.
        QCOMPARE(f->bsSkinDBEdit1->text(), nom);
        QCOMPARE(f->bsSkinDBEdit2->text(), date.isEmpty() && !nouveau ? QStringLiteral("30/07/1948") : date);
        // Nothing reached the store.
        QCOMPARE(Stockes("NomPrenom"), (QStringList{"Adjani Isabelle", "Reno Jean"}));
        QCOMPARE(Stockes("DateDeNaissance"), (QStringList{"27/06/1955", "30/07/1948"}));

        // Corrected, it goes through.
        erreurs.clear();
        // The check uses contains so that it passes both when a new record is inserted and when
        // Reno Jean is renamed.
        Retaper(f->bsSkinDBEdit1, QStringLiteral("Lanvin Gérard"));
        Retaper(f->bsSkinDBEdit2, QStringLiteral("21/06/1950"));
        Cliquer(f->bnValider);
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Navigation);
        QVERIFY(Stockes("NomPrenom").contains(QStringLiteral("Lanvin Gérard")));
        QVERIFY(Stockes("DateDeNaissance").contains(QStringLiteral("21/06/1950")));
    }

    // "Annuler" brings back the stored values; "Valider" while browsing does nothing.
    void annulerEtValider()
    {
        Remplir({{"Reno Jean", "30/07/1948", "Casablanca", "Bio"}});
        Ouvrir();
        // Both kinds of editor are typed in, a line and the memo, and Cancel must restore both.
        Retaper(f->bsSkinDBEdit3, QStringLiteral("Rabat"));
        f->bsSkinDBRichEdit1->setFocus();
        Taper(f->bsSkinDBRichEdit1, QStringLiteral(" longue"));
        Cliquer(f->bnCancel);
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(f->bsSkinDBEdit3->text(), QStringLiteral("Casablanca"));
        QCOMPARE(f->bsSkinDBRichEdit1->toPlainText(), QStringLiteral("Bio"));
        QCOMPARE(Stockes("LieuDeNaissance"), QStringList{"Casablanca"});

        // While browsing, Poster returns success without posting, so no error appears and the
        // store is unchanged.
        Cliquer(f->bnValider);
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(Stockes("NomPrenom"), QStringList{"Reno Jean"});
    }

    void supprimer_data()
    {
        // nombre actors named A, B, C…; depart is the index deleted, restent the names stored
        // after, courant the name shown after.
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("depart");
        QTest::addColumn<QStringList>("restent");
        QTest::addColumn<QString>("courant");
        // Delete on an empty table neither fails nor reports anything.
        QTest::newRow("table vide") << 0 << 0 << QStringList() << "";
        QTest::newRow("un seul acteur") << 1 << 0 << QStringList() << "";
        // Deleting a middle record makes the following one current. Deleting the last makes the
        // one before it current.
        QTest::newRow("au milieu") << 3 << 1 << QStringList{"A", "C"} << "C";
        QTest::newRow("le dernier") << 3 << 2 << QStringList{"A", "B"} << "B";
    }
    void supprimer()
    {
        QFETCH(int, nombre);
        QFETCH(int, depart);
        QFETCH(QStringList, restent);
        QFETCH(QString, courant);
        QList<Acteur> liste;
        // Every actor has the place 'Lieu', so a non-empty place box shows that a record is
        // current.
        for (int i = 0; i < nombre; ++i)
            liste.append({QString(QChar(u'A' + i)), "", "Lieu", ""});
        Remplir(liste);
        Ouvrir();
        for (int i = 0; i < depart; ++i)
            Cliquer(f->bnNext);
        Cliquer(f->bnDelete);
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(Stockes("NomPrenom"), restent);
        QCOMPARE(f->bsSkinDBEdit1->text(), courant);
        QCOMPARE(f->bsSkinDBEdit3->text(), courant.isEmpty() ? QString() : QStringLiteral("Lieu"));
        QCOMPARE(Elements(f->bsSkinDBLookupComboBox1), restent);
    }

    // Typing on an empty register starts a new record, which "Valider" keeps.
    void saisieSurTableVide()
    {
        Ouvrir();
        // An empty table gives an empty list. The first keystroke in the name box starts an
        // Insertion.
        QCOMPARE(f->bsSkinDBLookupComboBox1->count(), 0);
        Taper(f->bsSkinDBEdit1, QStringLiteral("Reno Jean"));
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Insertion);
        Cliquer(f->bnValider);
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(Stockes("NomPrenom"), QStringList{"Reno Jean"});
        QCOMPARE(Elements(f->bsSkinDBLookupComboBox1), QStringList{"Reno Jean"});
    }

    // A photo of any size is kept as a PNG no larger than 1024 pixels on its longer side, with its
    // proportions, and posted at once with what else was typed.
    void photo_data()
    {
        // Worked: 4000 × 3000 scaled to a longer side of 1024 gives 1024 × 3000·1024/4000 = 1024 ×
        // 768. 1500 × 3000 gives 512 × 1024. 1024 × 700 is already within the limit and stays as
        // it is.
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QSize>("gardee");
        QTest::newRow("petite") << QSize(120, 160) << QSize(120, 160);
        QTest::newRow("téléphone paysage") << QSize(4000, 3000) << QSize(1024, 768);
        QTest::newRow("portrait") << QSize(1500, 3000) << QSize(512, 1024);
        QTest::newRow("juste 1024") << QSize(1024, 700) << QSize(1024, 700);
    }
    void photo()
    {
        QFETCH(QSize, taille);
        QFETCH(QSize, gardee);
        Remplir({{"Reno Jean", "", "", ""}, {"Tautou Audrey", "", "", ""}});
        Ouvrir();
        // A place typed before the photo, which the photo command must post along with the
        // picture.
        Retaper(f->bsSkinDBEdit3, QStringLiteral("Casablanca"));
        fichierChoisi = EcrireJpeg(QStringLiteral("photo.jpg"), taille.width(), taille.height());
        QVERIFY(!fichierChoisi.isEmpty());
        f->Ajouterunephoto1->trigger();
        QCOMPARE(erreurs, QStringList());
        // The dialog's title and filter, with no save marker, so it was an open dialog.
        QCOMPARE(dialogues, (QStringList{"Insérer une photo", "Photos Jpeg (*.jpg)"}));
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(Stockes("LieuDeNaissance").first(), QStringLiteral("Casablanca"));
        const QByteArray stockee = PhotoStockee(QStringLiteral("Reno Jean"));
        // Stored as PNG, whatever the source format was.
        QVERIFY(stockee.startsWith("\x89PNG\r\n"));
        const QImage image = QImage::fromData(stockee, "PNG");
        QCOMPARE(image.size(), gardee);
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).red(), 180); // lossless from here on
        QVERIFY(!f->dbImg->pixmap().isNull());
        // The label keeps its 96 × 98 frame while its pixmap keeps the picture's full size, as the
        // check after Previous shows.
        QCOMPARE(f->dbImg->size(), QSize(96, 98));

        // The photo follows its record.
        Cliquer(f->bnNext);
        // The second actor has no photo, so the label is cleared.
        QVERIFY(f->dbImg->pixmap().isNull());
        Cliquer(f->bnPrior);
        QCOMPARE(f->dbImg->pixmap().size(), gardee);

        // Removed, posted at once.
        f->Supprimerlaphoto1->trigger();
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Navigation);
        QVERIFY(PhotoStockee(QStringLiteral("Reno Jean")).isEmpty());
        QVERIFY(f->dbImg->pixmap().isNull());
    }

    // Cancelling the dialog does nothing; a file that is no picture is refused and changes nothing.
    void photoRefusee_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("message");
        // An empty content means a cancelled dialog: an empty path and no message.
        QTest::newRow("annulé") << QByteArray() << "";
        QTest::newRow("pas une image")
            << QByteArray("ceci n'est pas une photo")
            << "Impossible de charger la photo « photo.jpg » : ce fichier n'est pas une image reconnue.";
        QTest::newRow("jpeg tronqué") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10)
                                      << "Impossible de charger la photo « photo.jpg » : l'image est "
                                         "endommagée ou trop grande.";
    }
    void photoRefusee()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, message);
        Remplir({{"Reno Jean", "", "", ""}});
        Ouvrir();
        // A valid 50 × 60 photo is stored first, so a refusal can be seen to leave it in place.
        fichierChoisi = EcrireJpeg(QStringLiteral("ancienne.jpg"), 50, 60);
        f->Ajouterunephoto1->trigger();
        const QByteArray avant = PhotoStockee(QStringLiteral("Reno Jean"));
        QVERIFY(!avant.isEmpty());

        if (contenu.isEmpty()) {
            fichierChoisi.clear();
        } else {
            fichierChoisi = dossier->filePath(QStringLiteral("photo.jpg"));
            QFile fichier(fichierChoisi);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            fichier.write(contenu);
        }
        f->Ajouterunephoto1->trigger();
        QCOMPARE(erreurs, message.isEmpty() ? QStringList() : QStringList{message});
        // A refused file leaves the record in Edition. A cancelled dialog leaves the table
        // browsing.
        QCOMPARE(acteurs().EtatTable(), message.isEmpty() ? Table::Etat::Navigation : Table::Etat::Edition);
        QCOMPARE(PhotoStockee(QStringLiteral("Reno Jean")), avant);
        // The label still shows the earlier 50 × 60 photo.
        QCOMPARE(f->dbImg->pixmap().size(), QSize(50, 60));
    }

    // The main window's actors button shows the window as it stands; "Fermer" only hides it, and
    // what was typed stays pending.
    void ouvrirEtFermer()
    {
        Remplir({{"Adjani Isabelle", "", "", ""}, {"Reno Jean", "", "", ""}});
        // Any message box the main window raises is answered No without being shown.
        BoiteMessage::definirRepondeur(
            [](BoiteMessage::Type, const QString&) { return BoiteMessage::Reponse::Non; });
        TFormMain formMain({QStringLiteral("kinobral")}, QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME));
        // A child of the main window, deleted with it, and hidden until the button shows it.
        auto* fenetre = new TFormActeurs(*dm, &formMain);
        QVERIFY(!fenetre->isVisible());
        acteurs().Next(); // as the sheet view does for a clicked actor
        Cliquer(formMain.bnActeurs);
        QVERIFY(QTest::qWaitForWindowExposed(fenetre));
        QCOMPARE(fenetre->bsSkinDBEdit1->text(), QStringLiteral("Reno Jean"));
        // Showing the window did not move the table.
        QCOMPARE(acteurs().Texte("NomPrenom"), QStringLiteral("Reno Jean"));

        Retaper(fenetre->bsSkinDBEdit3, QStringLiteral("Casablanca"));
        Cliquer(fenetre->bnFermer);
        QVERIFY(!fenetre->isVisible());
        // Fermer hides the window without posting. The change stays pending in Edition and appears
        // again on the next show.
        QCOMPARE(acteurs().EtatTable(), Table::Etat::Edition);
        Cliquer(formMain.bnActeurs);
        QVERIFY(fenetre->isVisible());
        QCOMPARE(fenetre->bsSkinDBEdit3->text(), QStringLiteral("Casablanca"));
        BoiteMessage::definirRepondeur({});
    }

    // A move made elsewhere (the sheet view locating an actor) writes what was typed too.
    void deplacementAilleurs()
    {
        Remplir({{"Adjani Isabelle", "", "", ""}, {"Reno Jean", "", "", ""}});
        Ouvrir();
        Retaper(f->bsSkinDBEdit3, QStringLiteral("Paris"));
        // A Locate on the table itself. The source writes the typed place first, so Paris is
        // stored for the first actor, and the window follows to the new record.
        QVERIFY(acteurs().Locate("NomPrenom", "Reno Jean"));
        QCOMPARE(Stockes("LieuDeNaissance"), (QStringList{"Paris", ""}));
        QCOMPARE(f->bsSkinDBEdit1->text(), QStringLiteral("Reno Jean"));
        QCOMPARE(f->bsSkinDBEdit3->text(), QString());
        QCOMPARE(f->bsSkinDBLookupComboBox1->currentText(), QStringLiteral("Reno Jean"));
    }

    // The catalogue reopened on other files (a restore): the window shows the first actor of the new
    // table and its names.
    void reouverture()
    {
        Remplir({{"Adjani Isabelle", "", "", ""}, {"Reno Jean", "", "", ""}});
        Ouvrir();
        // The window is on the second actor before the files change.
        Cliquer(f->bnNext);
        QTemporaryDir autre;
        {
            Tdm source(autre.path() + QLatin1Char('/'));
            QVERIFY(source.OuvrirBase());
            for (const char* nom : {"Cassel Vincent", "Tautou Audrey", "Bouquet Carole"}) {
                QVERIFY(source.tbActeurs().Append());
                QVERIFY(source.tbActeurs().EcrireTexte("NomPrenom", nom));
                QVERIFY(source.tbActeurs().Post());
            }
        }
        // The actors file is closed, replaced by another catalogue's file and reopened. The
        // window, never recreated, must follow to the first actor of the new table.
        dm->FermerBase();
        const QString fichier = dossier->filePath(QStringLiteral("data/acteurs.db"));
        QVERIFY(QFile::remove(fichier));
        QVERIFY(QFile::copy(autre.filePath(QStringLiteral("data/acteurs.db")), fichier));
        QVERIFY(dm->OuvrirBase());
        QCOMPARE(f->bsSkinDBEdit1->text(), QStringLiteral("Cassel Vincent"));
        QCOMPARE(Elements(f->bsSkinDBLookupComboBox1),
                 (QStringList{"Cassel Vincent", "Tautou Audrey", "Bouquet Carole"}));
        QCOMPARE(f->bsSkinDBLookupComboBox1->currentIndex(), 0);
    }
};

KINOBRAL_TEST_CLASSE(TestActeurs)

#include "tst_acteurs.moc"
