#include "catalogue/collation.h"
#include "catalogue/schema.h"
#include "maintenance/sauvegarde.h"
#include "outils_maintenance.h"

#include <QDir>
#include <QTest>
#include <sqlite3.h>

namespace {

const QString Cli = QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME "kinobral-cli");

// Runs statements on a catalogue file as another program would (with the collation, so that it can).
bool ExecuterSql(const QString& fichier, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(fichier).constData(), &db) == SQLITE_OK &&
              Collation::EnregistrerCollationFrancaise(db) &&
              sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        qWarning("%s", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

QString Integrite(const QString& fichier)
{
    sqlite3* db = nullptr;
    QString resultat;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(QFile::encodeName(fichier).constData(), &db) == SQLITE_OK &&
        Collation::EnregistrerCollationFrancaise(db) &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            resultat += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return resultat;
}

// A catalogue of another folder with many films (so that the table spans many pages), saved with the
// catalogue password after `alterer` ran on its film file.
QString ArchiveAlteree(Bac& autre, const std::function<bool(const QString&)>& alterer)
{
    if (!autre.dm().OuvrirBase())
        return QString();
    autre.dm().FermerBase();
    if (!ExecuterSql(autre.data() + QStringLiteral("donnees.db"),
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
                     "INSERT INTO Donnees(Titre, Resume) SELECT 'Film étranger ' || i, printf('%.300c', 'a') "
                     "FROM n") ||
        !alterer(autre.data() + QStringLiteral("donnees.db")))
        return QString();
    const QString archive = autre.racine() + QStringLiteral("alteree.zip");
    if (Executer(QStringLiteral("zip"), {"-q", "-P", "quibex", archive, "donnees.db", "acteurs.db"},
                 autre.data())
            .code != 0)
        return QString();
    return archive;
}

} // namespace

class TestArchiveHostile : public QObject
{
    Q_OBJECT

private slots:
    void schemaEtranger_data();
    void schemaEtranger();
    void tableEndommagee();
    void bornes_data();
    void bornes();
    void verifier();
};

void TestArchiveHostile::schemaEtranger_data()
{
    QTest::addColumn<QByteArray>("sql");
    // The trigger is the harmful one: the next film added would delete all the others.
    QTest::newRow("déclencheur") << QByteArray(
        "CREATE TRIGGER purge AFTER INSERT ON Donnees BEGIN DELETE FROM Donnees WHERE Num <> new.Num; END");
    QTest::newRow("vue") << QByteArray("CREATE VIEW Tout AS SELECT * FROM Donnees");
    QTest::newRow("autre table") << QByteArray("CREATE TABLE Espion (x)");
    QTest::newRow("index sur d'autres colonnes")
        << QByteArray("CREATE INDEX Ajout ON Donnees(Resume, Notes)");
    QTest::newRow("index de notre nom redéfini")
        << QByteArray("DROP INDEX Donnees_Genre; CREATE INDEX Donnees_Genre ON Donnees(Resume)");
    QTest::newRow("colonne avec contrainte")
        << QByteArray("PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql=replace(sql, 'Notes TEXT', "
                      "'Notes TEXT CHECK (length(Notes) < 0)') WHERE name='Donnees'");
}

// A table that holds more than this program creates is left out with a warning naming it; the catalogue
// in place stays and takes new films without losing any.
void TestArchiveHostile::schemaEtranger()
{
    QFETCH(QByteArray, sql);
    Bac bac;
    bac.Remplir();
    const QByteArray avant = LireFichier(bac.data() + QStringLiteral("donnees.db"));
    Bac autre;
    const QString archive = ArchiveAlteree(autre, [&sql](const QString& f) { return ExecuterSql(f, sql); });
    QVERIFY(!archive.isEmpty());

    QStringList laissesDeCote;
    const Resultat r = RestaurerBase(bac.dm(), archive, {}, &laissesDeCote);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(laissesDeCote, QStringList{QStringLiteral("donnees.db")});
    QVERIFY(AvertissementRestauration(laissesDeCote).contains(QStringLiteral("donnees.db")));
    QCOMPARE(LireFichier(bac.data() + QStringLiteral("donnees.db")), avant);

    QVERIFY(bac.dm().tbFilms().Append());
    QVERIFY(bac.dm().tbFilms().EcrireTexte(QStringLiteral("Titre"), QStringLiteral("Casablanca")));
    QVERIFY(bac.dm().tbFilms().Post());
    QCOMPARE(bac.Titres(),
             (QStringList{QStringLiteral("Amélie"), QStringLiteral("Brazil"), QStringLiteral("Casablanca")}));
}

// Overwritten pages in the middle of the film table: the file still opens and its columns are right,
// but SQLite's integrity check fails. It is left out.
void TestArchiveHostile::tableEndommagee()
{
    Bac bac;
    bac.Remplir();
    const QByteArray avant = LireFichier(bac.data() + QStringLiteral("donnees.db"));
    Bac autre;
    const QString archive = ArchiveAlteree(autre, [](const QString& f) {
        QByteArray octets = LireFichier(f);
        const int page = 4096;
        if (octets.size() < 40 * page)
            return false;
        for (int i = 20 * page + 8; i < 22 * page; ++i)
            octets[i] = static_cast<char>(i * 31);
        return EcrireFichier(f, octets);
    });
    QVERIFY(!archive.isEmpty());
    // The fixture is what it claims: damaged for SQLite, yet with the right columns.
    const QString copie = autre.racine() + QStringLiteral("copie/");
    QDir().mkpath(copie);
    QVERIFY(QFile::copy(autre.data() + QStringLiteral("donnees.db"), copie + QStringLiteral("donnees.db")));
    QVERIFY(Integrite(copie + QStringLiteral("donnees.db")) != QLatin1String("ok"));

    QStringList laissesDeCote;
    const Resultat r = RestaurerBase(bac.dm(), archive, {}, &laissesDeCote);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(laissesDeCote, QStringList{QStringLiteral("donnees.db")});
    QCOMPARE(LireFichier(bac.data() + QStringLiteral("donnees.db")), avant);
    QCOMPARE(bac.Titres(), (QStringList{QStringLiteral("Amélie"), QStringLiteral("Brazil")}));
}

void TestArchiveHostile::bornes_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("attendu");
    // Zeros compress about a thousand to one: a small archive holds a huge glossary.
    QTest::newRow("glossaire démesuré") << QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('glossaire.dat', b'\0' * (6 * 1024 * 1024))
)") << QStringLiteral("glossaire.dat");
    QTest::newRow("milliers d'entrées") << QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for i in range(3000):
        z.writestr('rebut%d.txt' % i, 'x')
)") << QStringLiteral("256");
    // A decoy: the entry declares ten bytes and holds a thousand.
    QTest::newRow("taille mentie") << QStringLiteral(R"(
import sys, zipfile, struct
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('petit.txt', b'x' * 1000)
data = bytearray(open(sys.argv[1], 'rb').read())
# Uncompressed size in the local header (offset 22) and the central directory (offset 24).
struct.pack_into('<I', data, 22, 10)
c = data.rfind(b'PK\x01\x02')
struct.pack_into('<I', data, c + 24, 10)
open(sys.argv[1], 'wb').write(data)
)") << QStringLiteral("plus grand qu'il ne le déclare");
}

// Archives over the bounds of a catalogue are refused whole, with a French message naming the file or
// the bound, before anything is written: the data folder is as it was.
void TestArchiveHostile::bornes()
{
    QFETCH(QString, script);
    QFETCH(QString, attendu);
    Bac bac;
    bac.Remplir();
    const auto avant = bac.Contenu();
    const QString archive = bac.racine() + QStringLiteral("hostile.zip");
    const Execution py = Python(script, {archive});
    QVERIFY2(py.code == 0, qPrintable(py.erreur));

    const Resultat r = RestaurerBase(bac.dm(), archive);
    QVERIFY(!r);
    QVERIFY2(r.est(Erreur::TropVolumineux), qPrintable(r.message()));
    QVERIFY2(r.message().contains(attendu), qPrintable(r.message()));
    QVERIFY(r.message().contains(QStringLiteral("n'a pas été restaurée")));
    QCOMPARE(bac.Contenu(), avant);
    QVERIFY(
        QDir(bac.attente()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    QCOMPARE(bac.Titres().size(), 2);
}

// The command-line check runs the integrity check with the program's collation, which SQLite's own shell
// cannot, and reports foreign objects and damage in French.
void TestArchiveHostile::verifier()
{
    Bac bac;
    bac.Remplir();
    bac.dm().FermerBase();
    const QString donnees = bac.data() + QStringLiteral("donnees.db");
    Execution e = Executer(Cli, {"--dossier", bac.programme(), "verifier"});
    QCOMPARE(e.code, 0);
    QVERIFY2(e.sortie.contains(QStringLiteral("Le catalogue est en bon état.")), qPrintable(e.sortie));

    QVERIFY(ExecuterSql(donnees, "CREATE TRIGGER t AFTER DELETE ON Donnees BEGIN SELECT 1; END"));
    e = Executer(Cli, {"--dossier", bac.programme(), "verifier"});
    QCOMPARE(e.code, 1);
    QVERIFY2(e.erreur.contains(QStringLiteral("le déclencheur « t »")), qPrintable(e.erreur));

    QVERIFY(ExecuterSql(donnees, "DROP TRIGGER t"));
    // The title index's page overwritten: the file opens, its schema is ours, its pages are not sound.
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(donnees).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name='Donnees_Titre'", -1, &st,
                                nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    const int page = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    QByteArray octets = LireFichier(donnees);
    QVERIFY(page > 1 && octets.size() >= page * 4096);
    for (int i = (page - 1) * 4096 + 12; i < page * 4096; ++i)
        octets[i] = static_cast<char>(i * 131);
    QVERIFY(EcrireFichier(donnees, octets));
    e = Executer(Cli, {"--dossier", bac.programme(), "verifier"});
    QCOMPARE(e.code, 1);
    QVERIFY2(e.erreur.contains(QStringLiteral("Le catalogue n'est pas en bon état.")), qPrintable(e.erreur));
}

KINOBRAL_TEST_CLASSE(TestArchiveHostile)

#include "tst_archivehostile.moc"
