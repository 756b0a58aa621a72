/*
 * Drives the management menu's collection commands through the main window on a catalogue in a
 * temporary program folder. Every message box and error text lands in one list, so tests can count
 * and read them in order. File dialogs are answered by responders each test sets, and the table is
 * checked through a separate data module opened on the same folder. Import, a repeated import, a
 * site export, a CSV export and a truncated file are each traced down to the record count or the
 * written files.
 */
#include "app/demarrage.h"
#include "app/formmain.h"
#include "catalogue/tdm.h"
#include "collections/commandescollections.h"
#include "outils_test.h"
#include "system/fichiers.h"
#include "system/programme.h"
#include "widgets/boitemessage.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/erreurs.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The collection fixture of twelve films imported by both tests; the second test also cuts it
// short.
const QString FilmsFr = QStringLiteral(KINOBRAL_FIXTURES "collections/films-fr.tc");

} // namespace

class TestCommandesCollections : public QObject
{
    Q_OBJECT

    QTemporaryDir environnement;
    // Program folder that initTestCase fills with the program's files; each window of the class is
    // built on it.
    QTemporaryDir programme;
    std::unique_ptr<TFormMain> f;
    std::unique_ptr<Tdm> dm;
    QStringList messages;
    // What every message box answers, read at each question; it stays Non, so repeated imports
    // leave known titles out.
    BoiteMessage::Reponse reponse = BoiteMessage::Reponse::Non;

private slots:
    void initTestCase()
    {
        // Both temporary folders must exist before the environment is isolated into one and the
        // program files are copied into the other.
        QVERIFY(environnement.isValid() && programme.isValid());
        QVERIFY(IsolerEnvironnement(environnement));
        // Set to 0 once, before any test, and left so for every test of the class.
        CommandesCollections::delaiAffichageMs = 0;
        // The program's pictures, for the sheet that shows the imported films.
        QVERIFY(PreparerDossierProgramme(programme.path()));
    }

    void init()
    {
        messages.clear();
        // The responder captures this, so cleanup must remove it before the object goes.
        BoiteMessage::definirRepondeur([this](BoiteMessage::Type, const QString& texte) {
            messages << texte;
            return reponse;
        });
        // Errors go into the same list as questions and reports, so the message counts below
        // include them.
        DefinirAfficheurErreur([this](const QString& texte) { messages << texte; });
        f = std::make_unique<TFormMain>(QStringList{QStringLiteral("kinobral")}, programme.path());
        dm = std::make_unique<Tdm>(DossierProgramme());
        // The window and the data module are tied here, after both exist and before the window
        // shows.
        OuvrirCatalogue(*f, *dm);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }

    void cleanup()
    {
        // The window goes before the data module it was opened on.
        f.reset();
        dm.reset();
        // The responders are reset so no later test gets lambdas that capture this object or a
        // test's locals.
        DialoguesFichier::DefinirRepondeur({});
        DefinirAfficheurErreur({});
        BoiteMessage::definirRepondeur({});
    }

    // The written entries keep their order; the new commands follow behind a separator.
    void entreesDuMenu()
    {
        // The checks read from the end of the list, so entries added earlier in the menu don't
        // move them.
        const QList<QAction*> actions = f->pmGestion->actions();
        QVERIFY(actions.size() >= 3);
        // The last four entries, in order: "Restaurer la base", a separator, import, export.
        QCOMPARE(actions.at(actions.size() - 4)->text(), QStringLiteral("Restaurer la base"));
        QVERIFY(actions.at(actions.size() - 3)->isSeparator());
        QCOMPARE(actions.at(actions.size() - 2)->text(), QStringLiteral("Importer une collection..."));
        QCOMPARE(actions.last()->text(), QStringLiteral("Exporter la collection..."));
    }

    // The import asks about titles already there, reports, and the list shows the films at once.
    void importerPuisExporter()
    {
        // Each request the file dialog receives is kept, to check that exactly one open dialog was
        // asked for, with the collection filters.
        QList<DialoguesFichier::Demande> demandes;
        DialoguesFichier::DefinirRepondeur([&](const DialoguesFichier::Demande& d) {
            demandes << d;
            return FilmsFr;
        });
        f->Importerunecollection1->trigger();
        QCOMPARE(demandes.size(), 1);
        QCOMPARE(demandes.first().sens, DialoguesFichier::Sens::Ouvrir);
        QVERIFY(demandes.first().filtre.contains("*.tc;*.xml;*.gcs;*.csv"));
        // Two messages: the question about a numbered title, then the import report.
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages.at(0).contains("titre numéroté"));
        QVERIFY2(messages.at(1).contains("Films ajoutés : 12"), qPrintable(messages.at(1)));
        QCOMPARE(dm->tbFilms().RecordCount(), 12);

        // Again, answering Non: every film is left out and the report lists them.
        messages.clear();
        // Same file, same Non answer: the report shows 0 added and 12 left out, and the count
        // stays 12.
        f->Importerunecollection1->trigger();
        QVERIFY(messages.at(1).contains("Films ajoutés : 0"));
        QVERIFY(messages.at(1).contains("Films écartés (titre déjà présent) : 12"));
        QCOMPARE(dm->tbFilms().RecordCount(), 12);

        // The site, chosen by its filter in the save dialog.
        const QString site = environnement.filePath("site");
        DialoguesFichier::DefinirRepondeur([&](const DialoguesFichier::Demande& d) {
            // filtreChoisi is set only when the request carries one; index 2 gives the site, with
            // index.html and one file per film in films.
            if (d.filtreChoisi)
                *d.filtreChoisi = 2;
            return site;
        });
        messages.clear();
        f->Exporterlacollection1->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("12 films"), qPrintable(messages.first()));
        QVERIFY(QFile::exists(site + "/index.html"));
        QCOMPARE(QDir(site + "/films").entryList(QDir::Files).size(), 12);

        // The spreadsheet CSV: ";" and Windows-1252, ".csv" added to a bare name.
        const QString csv = environnement.filePath("tableur");
        DialoguesFichier::DefinirRepondeur([&](const DialoguesFichier::Demande& d) {
            // Index 1 chooses the CSV; the name given has no extension, so the file is read back
            // under csv + ".csv".
            if (d.filtreChoisi)
                *d.filtreChoisi = 1;
            return csv;
        });
        f->Exporterlacollection1->trigger();
        QByteArray octets;
        QVERIFY(LireFichierBorne(csv + ".csv", LimiteFichierTexte, octets));
        QVERIFY(octets.startsWith("Titre;Editeur;"));
        QVERIFY(octets.contains("\xC0 bout de souffle")); // "À" in Windows-1252
    }

    // A damaged file: its message, nothing added, and the catalogue still usable.
    void fichierEndommage()
    {
        const QString chemin = environnement.filePath("abime.tc");
        QByteArray octets;
        QVERIFY(LireFichierBorne(FilmsFr, LimiteFichierTexte, octets));
        // Only the first third of the fixture's bytes is written, for instance 300 bytes out of
        // 900, so the import meets a cut-off collection.
        QVERIFY(EcrireFichierSur(chemin, octets.left(octets.size() / 3)));
        DialoguesFichier::DefinirRepondeur([&](const DialoguesFichier::Demande&) { return chemin; });
        const int avant = dm->tbFilms().RecordCount();
        f->Importerunecollection1->trigger();
        // Still a question and a report, even though nothing could be added.
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages.at(1).contains("Aucun film n'a été ajouté"), qPrintable(messages.at(1)));
        QCOMPARE(dm->tbFilms().RecordCount(), avant);
        // The table must remain open after the failed import, so the catalogue can still be used.
        QVERIFY(dm->tbFilms().EstOuverte());
    }
};

KINOBRAL_TEST_CLASSE(TestCommandesCollections)

#include "tst_commandescollections.moc"
