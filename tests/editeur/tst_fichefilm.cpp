/*
 * Tests that export the current film to a .kbx sheet file and import such a file into a new-film
 * editor, driving the window's menu handlers through a Banc bench. Each test gets a freshly opened
 * bench from init, and cleanup drops it. The bench's fichierChoisi is the path the file dialogs
 * answer with. Its dialogues, erreurs and avertissements lists record the dialogs shown, the
 * errors and the warnings that the tests then check. Sheet files come from a real export, from
 * EcrireFichierFiche given 24 pipe-joined values, or from raw bytes written to imitate damage.
 */
#include "banc.h"
#include "editor/champssaisie.h"
#include "exchange/fichefichier.h"
#include "outils_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtEndian>

namespace {} // namespace

// The sheet file through the editor: export of the current film, import into a new-film editor.
class TestFicheFilm : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so allerRetour can destroy it and build a second bench as another catalogue.
    std::unique_ptr<Banc> b;

private slots:
    void init()
    {
        b = std::make_unique<Banc>();
        b->Ouvrir();
    }

    // Destroys the bench before the next init creates a new one, so no test sees another's
    // catalogue.
    void cleanup() { b.reset(); }

    // Exported from one catalogue and imported into another, a film comes back field for field
    // (its notes and seen mark stay home) with its cover byte for byte.
    void allerRetour()
    {
        // The cover's bytes are later expected verbatim at the tail of the exported file.
        const QByteArray couverture = LireFichier(QStringLiteral(KINOBRAL_FIXTURES "couverture.jpg"));
        // The actors value uses "\r\n", which must come back from the import editor as "\n".
        QVERIFY(b->Ajouter({{"Titre", "Le Voyage"},
                            {"Genre", "Aventure"},
                            {"Duree", "01:45:00"},
                            {"Sortie", "12/05/2004"},
                            {"Public", "Interdit - 12 ans"},
                            {"Prix", "19.9"},
                            {"Acteur", "Léa Tardieu\r\nMarc Kessler"},
                            {"FormatVideo", "\r1.33 (4/3)"},
                            {"Son", "Hifi Stéréo"},
                            {"DateSortieDvd", "03/11/2004"},
                            {"Etoiles", "4 étoiles"},
                            {"Langue", "Italie"},
                            {"Notes", "à moi"},
                            {"DejaVu", "Vrai"}},
                           couverture));
        // The stored form of the film, not the typed values, is what the round trip is compared
        // against.
        const Fiche original = b->Lire(QStringLiteral("Le Voyage"));
        const QString sansExtension = b->dossier.filePath(QStringLiteral("voyage"));
        // The chosen name has no extension, so the export must add ".kbx" and write nothing under
        // the bare name.
        b->fichierChoisi = sansExtension;
        b->fenetre->Exportercettefiche1Click();
        QCOMPARE(b->dialogues.size(), 1);
        QCOMPARE(b->dialogues.constFirst().sens, DialoguesFichier::Sens::Enregistrer);
        QCOMPARE(b->dialogues.constFirst().titre, QStringLiteral("Enregistrer sous..."));
        // The filter is a description and a pattern separated by '|'.
        QCOMPARE(b->dialogues.constFirst().filtre, QStringLiteral("Fichier Kinobral (*.kbx)|*.kbx"));
        const QString chemin = sansExtension + QStringLiteral(".kbx");
        QVERIFY(QFileInfo::exists(chemin));
        QVERIFY(!QFileInfo::exists(sansExtension));
        const QByteArray fiche = LireFichier(chemin);
        QVERIFY(fiche.endsWith(couverture));

        // The other catalogue: a fresh bench (the old one first lets go of the dialogs' hooks).
        b.reset();
        // A second bench stands in for the other catalogue; reset runs first so the old bench is
        // gone before the new one opens.
        b = std::make_unique<Banc>();
        b->Ouvrir();
        b->fichierChoisi = b->dossier.filePath(QStringLiteral("voyage.kbx"));
        // The exported bytes are copied unchanged into the new bench's folder before importing
        // them.
        QFile copie(b->fichierChoisi);
        QVERIFY(copie.open(QIODevice::WriteOnly));
        copie.write(fiche);
        copie.close();
        b->fenetre->Importerunefiche1Click();
        QCOMPARE(b->dialogues.constFirst().titre, QStringLiteral("Ouvrir..."));
        QCOMPARE(b->dialogues.constFirst().sens, DialoguesFichier::Sens::Ouvrir);
        PanneauGestion& e = b->editeur();
        QVERIFY(b->EditeurOuvert());
        QCOMPARE(e.bnValider->text(), QStringLiteral("Ajouter ce nouveau film"));
        QVERIFY2(b->erreurs.isEmpty(), qPrintable(b->erreurs.join(u'\n')));
        QCOMPARE(e.edActeurs->toPlainText(), QStringLiteral("Léa Tardieu\nMarc Kessler"));
        // Import only fills the editor; the record is written by Valider.
        QCOMPARE(b->films().RecordCount(), 0);
        b->Valider();
        QVERIFY2(b->avertissements.isEmpty(), qPrintable(b->avertissements.join(u'\n')));
        // Notes and the seen mark do not travel, so the expected film has empty notes and "Faux".
        Fiche attendu = original;
        attendu[QStringLiteral("Notes")] = QString();
        attendu[QStringLiteral("DejaVu")] = QStringLiteral("Faux");
        QCOMPARE(b->Lire(QStringLiteral("Le Voyage")), attendu);
    }

    // A name that already ends with the extension, in any letters, keeps it as it is.
    void extensionPresente()
    {
        QVERIFY(b->Ajouter({{"Titre", "A"}}));
        b->fichierChoisi = b->dossier.filePath(QStringLiteral("fiche.KBX"));
        b->fenetre->Exportercettefiche1Click();
        // 24 fields joined by 23 '|' give the 24-byte text "A|||…". The leading 32-bit value here
        // is 24, matching that text's length, and no bytes follow it.
        QCOMPARE(LireFichier(b->fichierChoisi), Entier32(24) + QByteArray("A") + QByteArray(23, '|'));
        // Cancelled, or an empty catalogue: nothing is written.
        b->fichierChoisi.clear();
        // An empty chosen path must produce no file and no error.
        b->fenetre->Exportercettefiche1Click();
        QVERIFY(b->erreurs.isEmpty());
    }

    void exportImpossible()
    {
        QVERIFY(b->Ajouter({{"Titre", "A"}}));
        // The folder "absent" does not exist, so creating the file fails with exactly one error.
        b->fichierChoisi = b->dossier.filePath(QStringLiteral("absent/fiche.kbx"));
        b->fenetre->Exportercettefiche1Click();
        QCOMPARE(b->erreurs.size(), 1);
        QVERIFY2(b->erreurs.constFirst().startsWith(QStringLiteral("Impossible de créer le fichier \"")),
                 qPrintable(b->erreurs.constFirst()));
    }

    // Values that match no entry leave their lists without selection; entries are matched
    // whatever their letters.
    void importListes()
    {
        const QString chemin = b->dossier.filePath(QStringLiteral("listes.kbx"));
        // 24 empty values. Index 0 is the title, 9 the audience, 19 the sound, 23 the country, and
        // the rest stay empty.
        QStringList valeurs(24);
        valeurs[0] = QStringLiteral("Importé");
        // Upper and lower case differ from the list entry, yet the entry is selected and shown in
        // its own spelling.
        valeurs[9] = QStringLiteral("interdit - 16 ANS");
        // No sound entry matches, so that list is left with index -1, as is the empty stars field.
        valeurs[19] = QStringLiteral("Dolby Atmos");
        valeurs[23] = QStringLiteral("ITALIE");
        QVERIFY(EcrireFichierFiche(chemin, {valeurs.join(u'|'), {}}).estSucces());
        // Called with a path directly, without going through the open dialog.
        b->fenetre->ImporterFiche(chemin);
        PanneauGestion& e = b->editeur();
        QCOMPARE(e.edPublic->currentText(), QStringLiteral("Interdit - 16 ans"));
        QCOMPARE(e.edSon->currentIndex(), -1);
        QCOMPARE(e.edEtoiles->currentIndex(), -1);
        QCOMPARE(e.edPays->currentText(), QStringLiteral("Italie"));
        // An empty duration leaves only the field's mask.
        QCOMPARE(e.edDuree->texte(), QStringLiteral("  :  :  "));
        QVERIFY(b->films().RecordCount() == 0);
    }

    // A damaged or missing file: its message, the editor open and empty, nothing written.
    void importEndommage_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("debut");
        // An empty content means no file is written, so the open itself fails.
        QTest::newRow("absent") << QByteArray() << "Impossible d'ouvrir le fichier \"";
        // Three bytes are fewer than the 32-bit length prefix.
        QTest::newRow("trois octets") << QByteArray("abc") << "La fiche « ";
        QTest::newRow("longueur négative") << Entier32(-5) + QByteArray("Titre") << "La fiche « ";
        // The prefix announces 50 bytes but only 6 follow.
        QTest::newRow("texte tronqué") << Entier32(50) + QByteArray("Titre|") << "La fiche « ";
    }

    void importEndommage()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, debut);
        QVERIFY(b->Ajouter({{"Titre", "Alpha"}}));
        // A snapshot of the one-film catalogue, which must be unchanged after the failed import.
        const QList<Fiche> avant = b->Catalogue();
        const QString chemin = b->dossier.filePath(QStringLiteral("abime.kbx"));
        if (!contenu.isEmpty())
            QVERIFY(EcrireFichier(chemin, contenu));
        // Something typed before must not survive into the imported editor.
        b->fenetre->Ajouterunnouveaufilm1Click();
        b->editeur().edGenre->setText(QStringLiteral("reste"));
        b->fenetre->AnnulerGestion();

        b->fenetre->ImporterFiche(chemin);
        QCOMPARE(b->erreurs.size(), 1);
        QVERIFY2(b->erreurs.constFirst().startsWith(debut), qPrintable(b->erreurs.constFirst()));
        QVERIFY(b->EditeurOuvert());
        // What the failed import leaves must equal a freshly opened new-film editor.
        const ValeursSaisie laissee = b->editeur().Saisie();
        QVERIFY(laissee.edTitre.isEmpty());
        QVERIFY(laissee.edGenre.isEmpty());
        b->fenetre->Ajouterunnouveaufilm1Click();
        QVERIFY(b->editeur().Saisie() == laissee);
        QCOMPARE(b->Catalogue(), avant);
    }

    // Values longer than this catalogue's fields are cut to fit, and the user is told which.
    void importTropLong()
    {
        const QString chemin = b->dossier.filePath(QStringLiteral("long.kbx"));
        QStringList valeurs(24);
        valeurs[0] = QStringLiteral("Titre");
        // A 200-character genre must be cut to 120 in the editor, with one warning naming the
        // field.
        valeurs[1] = QString(200, u'g');
        QVERIFY(EcrireFichierFiche(chemin, {valeurs.join(u'|'), {}}).estSucces());
        b->fenetre->ImporterFiche(chemin);
        QCOMPARE(b->editeur().edGenre->text(), QString(120, u'g'));
        QCOMPARE(b->avertissements.size(), 1);
        QVERIFY(b->avertissements.constFirst().endsWith(QStringLiteral(" : Genre.")));
    }
};

KINOBRAL_TEST_CLASSE(TestFicheFilm)

#include "tst_fichefilm.moc"
