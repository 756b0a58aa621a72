/*
 * Checks that RestaurerBase brings a catalogue back from a zip archive. The cases cover a round
 * trip after SauvegarderBase, archives written by the zip tool with the right or a wrong password,
 * a damaged encrypted entry, entry names that point outside the data folder, refused tables,
 * unreadable archives, and the command-line tool. Each test fills a Bac with the sample catalogue
 * and builds an archive, either with the backup code or with zip or Python. It then restores and
 * compares Contenu snapshots of the data folder, taken before and after, and checks the trash and
 * the staging folder. A Resultat converts to true on success and carries a message, and the
 * optional list passed by pointer receives the names that were left aside.
 */
#include "maintenance/archivezip.h"
#include "maintenance/sauvegarde.h"
#include "outils_maintenance.h"
#include "outils_test.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>
#include <sqlite3.h>

namespace {

// A plain zip archive (no password) holding entries whose names try to leave the extraction folder.
const QString ScriptHostile = QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for nom in sys.argv[2:]:
        i = zipfile.ZipInfo('x')
        i.filename = nom
        z.writestr(i, 'contenu de ' + nom)
)");

// Path of the command-line executable, computed once when the test program starts and run by
// outilEnLigneDeCommande.
const QString Cli = CheminCli();

} // namespace

// QTest runs each private slot as one test, and echecs_data supplies the rows for echecs.
class TestRestauration : public QObject
{
    Q_OBJECT

private slots:
    void allerRetour();
    void archiveDeZip();
    void entreeAbimee();
    void autreMotDePasse();
    void nomsHostiles();
    void tablesRefusees();
    void echecs_data();
    void echecs();
    void outilEnLigneDeCommande();
};

// Backup, changes, restore: the saved files come back (the subfolder's file directly in the data folder),
// the replaced ones are in the trash, the lock file is left alone and the staging folder is empty.
void TestRestauration::allerRetour()
{
    Bac bac;
    bac.Remplir();
    // The backup is taken from the filled catalogue, so sauve is the reference the restore must
    // reproduce; its keys are paths relative to the data folder, such as "sous/extra.txt".
    const QString archive = bac.racine() + QStringLiteral("sauvegarde.zip");
    QVERIFY(SauvegarderBase(bac.dm(), archive));
    const auto sauve = bac.Contenu();

    // Every change below happens after the backup: a third film, a rewritten glossary, a file the
    // archive does not hold and a rewritten lock file.
    QVERIFY(bac.dm().tbFilms().Append());
    QVERIFY(bac.dm().tbFilms().EcrireTexte(QStringLiteral("Titre"), QStringLiteral("Casablanca")));
    QVERIFY(bac.dm().tbFilms().Post());
    EcrireFichier(bac.data() + QStringLiteral("glossaire.dat"), "changé");
    EcrireFichier(bac.data() + QStringLiteral("seulement-ici.txt"), "reste");
    EcrireFichier(bac.data() + QStringLiteral(".verrou"), "verrou du programme");

    int fichiersTotal = 0;
    Progression progression;
    progression.rapporter = [&](const Avancement& a) { fichiersTotal = a.fichiersTotal; };
    // The list starts non-empty, so the later isEmpty check shows that RestaurerBase clears it
    // instead of only appending to it.
    QStringList laissesDeCote{QStringLiteral("ancien")};
    const Resultat r = RestaurerBase(bac.dm(), archive, progression, &laissesDeCote);
    QVERIFY2(r, qPrintable(r.message()));
    QVERIFY(laissesDeCote.isEmpty());
    // Four is the number of entries in the backup: donnees.db, acteurs.db, glossaire.dat and
    // extra.txt; the hidden files were not saved.
    QCOMPARE(fichiersTotal, 4);

    QCOMPARE(bac.Titres(), (QStringList{QStringLiteral("Amélie"), QStringLiteral("Brazil")}));
    QCOMPARE(bac.dm().tbFilms().Texte(QStringLiteral("Titre")), QStringLiteral("Amélie"));
    QCOMPARE(bac.dm().tbActeurs().RecordCount(), 1);
    const auto apres = bac.Contenu();
    QCOMPARE(apres["donnees.db"], sauve["donnees.db"]);
    QCOMPARE(apres["acteurs.db"], sauve["acteurs.db"]);
    QCOMPARE(apres["glossaire.dat"], sauve["glossaire.dat"]);
    // The backup stores bare names, so the subfolder's extra.txt is restored at the top of the
    // data folder, and the original under sous/ stays where it was.
    QCOMPARE(apres["extra.txt"], sauve["sous/extra.txt"]);
    QCOMPARE(apres["sous/extra.txt"], sauve["sous/extra.txt"]);
    QCOMPARE(apres["seulement-ici.txt"], QByteArray("reste"));
    QCOMPARE(apres[".verrou"], QByteArray("verrou du programme"));
    QCOMPARE(apres[".cache"], QByteArray("cache"));
    // The two extra files are seulement-ici.txt, which the restore does not delete, and the new
    // top-level extra.txt.
    QCOMPARE(apres.size(), sauve.size() + 2);

    // What was replaced can be taken back from the trash.
    QCOMPARE(LireFichier(bac.corbeille() + QStringLiteral("glossaire.dat")), QByteArray("changé"));
    // A replaced table is moved to the trash as well, not only the plain files.
    QVERIFY(QFileInfo::exists(bac.corbeille() + QStringLiteral("donnees.db")));

    // The staging folder must remain as a folder but hold nothing once the files have been moved
    // in.
    QVERIFY(QFileInfo(bac.attente()).isDir());
    QVERIFY(
        QDir(bac.attente()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// An archive made by Info-ZIP with the catalogue password restores.
void TestRestauration::archiveDeZip()
{
    Bac bac;
    bac.Remplir();
    // A second catalogue with one title supplies the archive's tables. It is closed before zip
    // reads its files.
    Bac autre;
    QVERIFY(autre.dm().OuvrirBase());
    QVERIFY(autre.dm().tbFilms().Append());
    QVERIFY(autre.dm().tbFilms().EcrireTexte(QStringLiteral("Titre"), QStringLiteral("Zazie dans le métro")));
    QVERIFY(autre.dm().tbFilms().Post());
    autre.dm().FermerBase();
    const QString archive = autre.racine() + QStringLiteral("zip.zip");
    // Only the two tables go into this archive. The glossary is absent, so the restored catalogue
    // keeps the glossary that Remplir wrote, as the last comparison shows.
    QCOMPARE(Executer(QStringLiteral("zip"), {"-q", "-P", "quibex", archive, "donnees.db", "acteurs.db"},
                      autre.data())
                 .code,
             0);

    QStringList laissesDeCote;
    const Resultat r = RestaurerBase(bac.dm(), archive, {}, &laissesDeCote);
    QVERIFY2(r, qPrintable(r.message()));
    QVERIFY(laissesDeCote.isEmpty());
    QCOMPARE(bac.Titres(), QStringList{QStringLiteral("Zazie dans le métro")});
    // The other catalogue had no actors, so the replaced actors table is empty.
    QCOMPARE(bac.dm().tbActeurs().RecordCount(), 0);
    QCOMPARE(LireFichier(bac.data() + QStringLiteral("glossaire.dat")),
             QByteArray("Zone|Code r\xe9gional du disque.\r\n"));
}

// An encrypted entry whose data was damaged fails its CRC check: it is skipped without a word and the
// archive's other entries are still restored.
void TestRestauration::entreeAbimee()
{
    Bac bac;
    bac.Remplir();
    const QByteArray avantAbime = LireFichier(bac.data() + QStringLiteral("glossaire.dat"));
    const QString source = bac.racine() + QStringLiteral("source/");
    QDir().mkpath(source);
    QByteArray texte;
    // The long text gives the compressed data enough bytes for the damage at offset 200 to fall
    // inside the entry.
    for (int i = 0; i < 2000; ++i)
        texte += "Format|Ligne " + QByteArray::number(i) + " du glossaire\r\n";
    EcrireFichier(source + QStringLiteral("notes.txt"), texte);
    EcrireFichier(source + QStringLiteral("glossaire.dat"), texte);
    const QString archive = bac.racine() + QStringLiteral("abimee.zip");
    QCOMPARE(
        Executer(QStringLiteral("zip"), {"-q", "-P", "quibex", archive, "notes.txt", "glossaire.dat"}, source)
            .code,
        0);

    // The second entry's data start after its local header: 30 bytes, its name, its extra field.
    QByteArray octets = LireFichier(archive);
    // The first match is the name in the second entry's local header, because local headers come
    // before the central directory and the first entry is notes.txt.
    const int nom = octets.indexOf("glossaire.dat");
    QVERIFY(nom > 30);
    // The extra field length is the little-endian 16-bit value in the two bytes just before the
    // name, at offset 28 of the local header.
    const int extra =
        static_cast<unsigned char>(octets[nom - 2]) | static_cast<unsigned char>(octets[nom - 1]) << 8;
    // 13 is the length of "glossaire.dat" and 12 the size of the traditional zip encryption
    // header, so donnees points at the first byte of compressed data.
    const int donnees = nom + 13 + extra + 12; // after the encryption header
    // Flipping the byte's bits leaves the archive readable, but the entry's decrypted data no
    // longer match its CRC.
    octets[donnees + 200] = static_cast<char>(octets[donnees + 200] ^ 0x5A);
    EcrireFichier(archive, octets);

    const Resultat r = RestaurerBase(bac.dm(), archive);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(LireFichier(bac.data() + QStringLiteral("notes.txt")), texte);
    // The damaged entry was not extracted, so the glossary keeps its earlier bytes while the
    // restore still reports success.
    QCOMPARE(LireFichier(bac.data() + QStringLiteral("glossaire.dat")), avantAbime);
}

// Entries encrypted with another password cannot be extracted: nothing changes and the restore ends as
// a success, as the user sees it.
void TestRestauration::autreMotDePasse()
{
    Bac bac;
    bac.Remplir();
    const auto avant = bac.Contenu();
    Bac autre;
    autre.Remplir();
    autre.dm().FermerBase();
    const QString archive = autre.racine() + QStringLiteral("autre.zip");
    // The archive uses a password other than the catalogue's, so decryption fails for every entry.
    QCOMPARE(Executer(QStringLiteral("zip"),
                      {"-q", "-P", "secret", archive, "donnees.db", "acteurs.db", "glossaire.dat"},
                      autre.data())
                 .code,
             0);

    const Resultat r = RestaurerBase(bac.dm(), archive);
    QVERIFY2(r, qPrintable(r.message()));
    // The whole data folder is byte for byte what it was, and the staging folder is emptied again.
    QCOMPARE(bac.Contenu(), avant);
    QCOMPARE(bac.Titres().size(), 2);
    QVERIFY(
        QDir(bac.attente()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// Whatever an entry's stored name, it is written under its bare name in the staging folder and
// nowhere else; folders, "..", hidden names and the lock file are not extracted.
void TestRestauration::nomsHostiles()
{
    Bac bac;
    bac.Remplir();
    const auto avant = bac.Contenu();
    const QString archive = bac.racine() + QStringLiteral("hostile.zip");
    // The names cover relative escapes, an absolute Unix path, Windows drive paths, "..", a folder
    // entry, the lock file's name and a hidden name inside a subfolder.
    const QStringList noms = {"../../evasion1.txt",
                              "/tmp/evasion2.txt",
                              "C:\\Windows\\evasion3.txt",
                              "sous/../../../evasion4.txt",
                              "D:evasion5.txt",
                              "..",
                              "dossier/",
                              ".verrou",
                              "a/.cache"};
    // The script assigns each filename after building its ZipInfo, so the names are stored exactly
    // as listed and unencrypted, as the unzip listing below confirms.
    const Execution py = Python(ScriptHostile, QStringList{archive} + noms);
    QVERIFY2(py.code == 0, qPrintable(py.erreur));
    // The names are stored as given.
    QCOMPARE(QString::fromUtf8(Executer(QStringLiteral("unzip"), {"-Z1", archive}).octets)
                 .split(u'\n', Qt::SkipEmptyParts),
             noms);

    // Records whether the absolute target already existed, so the check after the restore measures
    // only this run.
    const bool absolueAvant = QFileInfo::exists(QStringLiteral("/tmp/evasion2.txt"));
    const Resultat r = RestaurerBase(bac.dm(), archive);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(QFileInfo::exists(QStringLiteral("/tmp/evasion2.txt")), absolueAvant);
    // Each of the five evasion names ends up in the data folder under its bare name, for example
    // "sous/../../../evasion4.txt" as evasion4.txt.
    for (int i = 1; i <= 5; ++i) {
        const QString nom = QStringLiteral("evasion%1.txt").arg(i);
        QVERIFY2(QFileInfo::exists(bac.data() + nom), qPrintable(nom));
    }
    // The content proves that this file came from the backslash-separated Windows name, cut to
    // what follows the last separator.
    QCOMPARE(LireFichier(bac.data() + QStringLiteral("evasion3.txt")),
             QByteArray("contenu de C:\\Windows\\evasion3.txt"));
    // Only five files are added: "..", "dossier/", ".verrou" and "a/.cache" produce nothing.
    QCOMPARE(bac.Contenu().size(), avant.size() + 5);
    QCOMPARE(LireFichier(bac.data() + QStringLiteral(".verrou")), avant[".verrou"]);
    QCOMPARE(LireFichier(bac.data() + QStringLiteral(".cache")), avant[".cache"]);
    // Nothing landed outside the data folder.
    QDirIterator it(bac.racine(), {"evasion*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        QVERIFY2(chemin.startsWith(bac.data()), qPrintable(chemin));
    }
}

// A damaged table and a table of another program are not moved in; the other files still are.
void TestRestauration::tablesRefusees()
{
    Bac bac;
    bac.Remplir();
    const auto avant = bac.Contenu();
    const QString faux = bac.racine() + QStringLiteral("faux/");
    QDir().mkpath(faux);
    QByteArray abime = avant["donnees.db"];
    // Overwriting the first 16 bytes leaves a file that is no longer a valid SQLite database.
    abime.replace(0, 16, QByteArray(16, 'x')); // the SQLite header
    EcrireFichier(faux + QStringLiteral("donnees.db"), abime);
    sqlite3* db = nullptr;
    // acteurs.db is a valid SQLite database, but it holds an unrelated clients table, which makes
    // it another program's table.
    QCOMPARE(sqlite3_open(QFile::encodeName(faux + QStringLiteral("acteurs.db")).constData(), &db),
             SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE TABLE clients(nom TEXT); INSERT INTO clients VALUES('x')", nullptr,
                          nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);
    // A journal named after the table is listed with the refused tables and is not moved in
    // either.
    EcrireFichier(faux + QStringLiteral("donnees.db-journal"), "journal");
    EcrireFichier(faux + QStringLiteral("glossaire.dat"), "Nouveau|glossaire");
    const QString archive = bac.racine() + QStringLiteral("faux.zip");
    QCOMPARE(Executer(QStringLiteral("zip"),
                      {"-q", "-P", "quibex", archive, "donnees.db", "acteurs.db", "donnees.db-journal",
                       "glossaire.dat"},
                      faux)
                 .code,
             0);

    QStringList laissesDeCote;
    const Resultat r = RestaurerBase(bac.dm(), archive, {}, &laissesDeCote);
    QVERIFY2(r, qPrintable(r.message()));
    // The expected order puts donnees.db-journal before acteurs.db, which differs from the order
    // the entries were added to the archive.
    QCOMPARE(laissesDeCote, (QStringList{"donnees.db", "donnees.db-journal", "acteurs.db"}));
    const QString avertissement = AvertissementRestauration(laissesDeCote);
    // The warning joins the refused names with a comma and a space.
    QVERIFY(avertissement.contains(QStringLiteral("donnees.db, donnees.db-journal, acteurs.db")));
    const auto apres = bac.Contenu();
    QCOMPARE(apres["donnees.db"], avant["donnees.db"]);
    QCOMPARE(apres["acteurs.db"], avant["acteurs.db"]);
    QVERIFY(!apres.contains("donnees.db-journal"));
    // The accepted glossary replaces the old one even though the tables were refused.
    QCOMPARE(apres["glossaire.dat"], QByteArray("Nouveau|glossaire"));
    QCOMPARE(bac.Titres().size(), 2);
    QVERIFY(
        QDir(bac.attente()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// An archive that cannot be read stops the restore before anything changed; the catalogue stays open.
void TestRestauration::echecs_data()
{
    // A null contenu means no file is written. The "vide" row uses QByteArray(""), which is empty
    // but not null, so it writes a zero-byte file.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("message");
    QTest::newRow("absente") << "absente.zip" << QByteArray() << "n'existe pas";
    QTest::newRow("pas une archive") << "texte.zip" << QByteArray("du texte") << "n'est pas une archive zip";
    QTest::newRow("vide") << "vide.zip" << QByteArray("") << "n'est pas une archive zip";
}

void TestRestauration::echecs()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, message);
    Bac bac;
    bac.Remplir();
    const auto avant = bac.Contenu();
    const QString archive = bac.racine() + nom;
    if (!contenu.isNull())
        QVERIFY(EcrireFichier(archive, contenu));
    // A leftover from an interrupted restore must be cleared even when the restore then fails.
    EcrireFichier(bac.attente() + QStringLiteral("reste.txt"), "d'une restauration interrompue");
    const Resultat r = RestaurerBase(bac.dm(), archive);
    QVERIFY(!r);
    QVERIFY2(r.message().contains(message), qPrintable(r.message()));
    // The message names the archive as well as the reason.
    QVERIFY(r.message().contains(nom));
    QCOMPARE(bac.Contenu(), avant);
    QCOMPARE(bac.Titres().size(), 2);
    QVERIFY(QFileInfo(bac.attente()).isDir());
    QVERIFY(
        QDir(bac.attente()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// sauvegarder, restaurer and their refusals through the command-line tool.
void TestRestauration::outilEnLigneDeCommande()
{
    Bac bac;
    bac.Remplir();
    // The catalogue is closed before a separate process works on the same folder.
    bac.dm().FermerBase();
    const QString archive = bac.racine() + QStringLiteral("cli.zip");
    const QStringList dossier = {"--dossier", bac.programme()};

    const Execution sauvegarde = Executer(Cli, dossier + QStringList{"sauvegarder", archive});
    QCOMPARE(sauvegarde.code, 0);
    // Standard output must be exactly the success message followed by one newline.
    QCOMPARE(sauvegarde.octets, MessageSauvegardeFaite.toUtf8() + '\n');
    // unzip tests the tool's archive with the catalogue password, which checks that the tool
    // encrypts it too.
    QCOMPARE(Executer(QStringLiteral("unzip"), {"-P", "quibex", "-tq", archive}).code, 0);

    // Deleting the glossary lets the restore show that it brought the file back.
    QFile::remove(bac.data() + QStringLiteral("glossaire.dat"));
    const Execution restauration = Executer(Cli, dossier + QStringList{"restaurer", archive});
    QCOMPARE(restauration.code, 0);
    QCOMPARE(restauration.octets, MessageRestaurationFaite.toUtf8() + '\n');
    QVERIFY(QFileInfo::exists(bac.data() + QStringLiteral("glossaire.dat")));

    // A missing archive gives exit status 1 and an explanation on standard error.
    const Execution absente = Executer(Cli, dossier + QStringList{"restaurer", bac.racine() + "absente.zip"});
    QCOMPARE(absente.code, 1);
    QVERIFY(absente.erreur.contains(QStringLiteral("n'existe pas")));
}

KINOBRAL_TEST_CLASSE(TestRestauration)

#include "tst_restauration.moc"
