#include "catalogue/connexion.h"
#include "outils_maintenance.h"

#include <QTest>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

const QString Cli = QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME "kinobral-cli");

} // namespace

// Inputs are read with a bound: a device, a FIFO or a file larger than its kind can be is refused in
// French, at once, and nothing is stored.
class TestBornes : public QObject
{
    Q_OBJECT

private slots:
    void entreesRefusees_data();
    void entreesRefusees();
    void couvertureTropGrande();
    void caracteresDeControle();
};

void TestBornes::entreesRefusees_data()
{
    QTest::addColumn<QStringList>("arguments"); // @FIFO@ stands for a FIFO made for the test
    QTest::addColumn<QString>("attendu");
    QTest::newRow("fiche /dev/zero") << QStringList{"importer-fiche", "/dev/zero"}
                                     << QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("fiche FIFO") << QStringList{"importer-fiche", "@FIFO@"}
                                << QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("couverture /dev/zero") << QStringList{"ajouter", "Titre=Zéro", "BlobPicture=@/dev/zero"}
                                          << QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("couverture FIFO") << QStringList{"ajouter", "Titre=Zéro", "BlobPicture=@@FIFO@"}
                                     << QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("glossaire FIFO") << QStringList{"glossaire", "Zone"}
                                    << QStringLiteral("ce n'est pas un fichier ordinaire");
}

void TestBornes::entreesRefusees()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, attendu);
    Bac bac;
    bac.Remplir();
    bac.dm().FermerBase();
    const QString fifo = bac.racine() + QStringLiteral("tube");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    if (arguments.first() == QLatin1String("glossaire")) {
        QVERIFY(QFile::remove(bac.data() + QStringLiteral("glossaire.dat")));
        QCOMPARE(::mkfifo(QFile::encodeName(bac.data() + QStringLiteral("glossaire.dat")).constData(), 0600),
                 0);
    }
    arguments.replaceInStrings(QStringLiteral("@FIFO@"), fifo);

    const Execution e = Executer(Cli, QStringList{"--dossier", bac.programme()} + arguments);
    QCOMPARE(e.code, 1);
    QVERIFY2(e.erreur.contains(attendu), qPrintable(e.erreur));
    const Execution titres = Executer(Cli, {"--dossier", bac.programme(), "titres"});
    QCOMPARE(titres.octets, QByteArray("Amélie\nBrazil\n"));
}

// A cover over the store's length limit refuses the film; it was stored without its cover before. The
// limit is lowered here so that the test need not hold a gigabyte.
void TestBornes::couvertureTropGrande()
{
    Bac bac;
    bac.Remplir();
    Table& films = bac.dm().tbFilms();
    sqlite3_limit(films.connexion()->db(), SQLITE_LIMIT_LENGTH, 1000000);
    QVERIFY(films.Append());
    QVERIFY(films.EcrireTexte(QStringLiteral("Titre"), QStringLiteral("Couverture géante")));
    QVERIFY(films.EcrireBlob(QStringLiteral("BlobPicture"), QByteArray(1000001, 'j')));
    const Resultat r = films.Post();
    QVERIFY(!r);
    QVERIFY2(r.est(Erreur::TropVolumineux), qPrintable(r.message()));
    QVERIFY2(r.message().contains(QStringLiteral("BlobPicture")), qPrintable(r.message()));
    films.Cancel();
    QCOMPARE(bac.Titres(), (QStringList{QStringLiteral("Amélie"), QStringLiteral("Brazil")}));
}

// A sheet file whose title hides an escape sequence and a NUL byte: the title is stored without them (it
// was printed raw by `titres` and could no longer be found); the summary keeps its line break.
void TestBornes::caracteresDeControle()
{
    Bac bac;
    bac.Remplir();
    bac.dm().FermerBase();
    const QString fiche = bac.racine() + QStringLiteral("piege.kbx");
    const Execution py = Python(QStringLiteral(R"(
import sys, struct
champs = [''] * 24
champs[0] = 'Pi\x1b[2J\x1b[31mège\x00 rouge'
champs[5] = '01:30:00'
champs[8] = '01/02/2003'
champs[12] = 'Ligne une\r\nLigne\x07 deux\tfin'
texte = '|'.join(champs).encode('cp1252')
open(sys.argv[1], 'wb').write(struct.pack('<i', len(texte)) + texte)
)"),
                                {fiche});
    QVERIFY2(py.code == 0, qPrintable(py.erreur));
    const Execution e = Executer(Cli, {"--dossier", bac.programme(), "importer-fiche", fiche});
    QVERIFY2(e.code == 0, qPrintable(e.erreur));
    QCOMPARE(Executer(Cli, {"--dossier", bac.programme(), "titres"}).octets,
             QByteArray("Amélie\nBrazil\nPi[2J[31mège rouge\n"));
    const Execution f = Executer(Cli, {"--dossier", bac.programme(), "fiche", "Pi[2J[31mège rouge"});
    QVERIFY2(f.code == 0, qPrintable(f.erreur));
    QVERIFY2(f.octets.contains("Resume=Ligne une\\r\\nLigne deux\\tfin\n"), qPrintable(f.sortie));
}

KINOBRAL_TEST_CLASSE(TestBornes)

#include "tst_bornes.moc"
