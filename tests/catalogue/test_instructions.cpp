// The table keeps its statements prepared between calls: each must be ready again, and hold nothing,
// once the call is over.
#include "catalogue/tdm.h"
#include "outils_test.h"

#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

class TestInstructions : public QObject
{
    Q_OBJECT

private slots:
    void aucunVerrouGardeEntreLesAppels();
    void ecouteurQuiLocaliseEnRetour();
};

// After reads and writes through the table, another program can take the file's exclusive lock: no
// statement was left stepping (it would hold a read lock until its next use).
void TestInstructions::aucunVerrouGardeEntreLesAppels()
{
    QTemporaryDir dossier;
    Tdm dm(dossier.path() + u'/');
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    const QByteArray couverture = Jpeg(QSize(40, 60), qRgb(200, 10, 10));
    QVERIFY(AjouterFiche(films, {{"Titre", "Alien"}, {"Genre", "Horreur"}}, couverture));
    QVERIFY(AjouterFiche(films, {{"Titre", "Brazil"}}));
    QVERIFY(AjouterFiche(films, {{"Titre", "Casablanca"}}));

    sqlite3* autre = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(dossier.filePath("data/donnees.db")).constData(), &autre,
                             SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    const auto verrouExclusif = [autre] {
        const bool pris = sqlite3_exec(autre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
        return pris;
    };

    // Twice each: the second call runs the kept statement.
    for (int fois = 0; fois < 2; ++fois) {
        QVERIFY(films.Locate("Titre", "Alien"));
        QVERIFY(verrouExclusif());
        QCOMPARE(films.Blob("BlobPicture"), couverture);
        QVERIFY(verrouExclusif());
        QVERIFY(!films.Locate("Titre", "Zardoz"));
        QVERIFY(verrouExclusif());
        QVERIFY(films.Edit());
        QVERIFY(films.EcrireTexte("Genre", fois == 0 ? "Science-fiction" : "Horreur"));
        QVERIFY(films.Post());
        QVERIFY(verrouExclusif());
    }
    sqlite3_close(autre);

    // What the kept statements wrote is in the file.
    Tdm relu(dossier.path() + u'/');
    QVERIFY(relu.OuvrirBase());
    QVERIFY(relu.tbFilms().Locate("Titre", "Alien"));
    QCOMPARE(relu.tbFilms().Texte("Genre"), QStringLiteral("Horreur"));
    QCOMPARE(relu.tbFilms().Blob("BlobPicture"), couverture);
}

// A listener told of a move may locate in turn, with the statement the move itself is using.
void TestInstructions::ecouteurQuiLocaliseEnRetour()
{
    QTemporaryDir dossier;
    Tdm dm(dossier.path() + u'/');
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    QVERIFY(AjouterFiche(films, {{"Titre", "Alien"}}));
    QVERIFY(AjouterFiche(films, {{"Titre", "Brazil"}}));

    bool dedans = false;
    QStringList trouves;
    films.surChangement = [&] {
        if (dedans)
            return;
        dedans = true;
        const bool trouve = films.Locate("Titre", "Alien");
        trouves << (trouve ? films.Texte("Titre") : QStringLiteral("(rien)"));
        dedans = false;
    };
    QVERIFY(films.Locate("Titre", "Brazil"));
    films.surChangement = nullptr;
    QCOMPARE(trouves, QStringList{"Alien"});
    // The kept statement still answers afterwards.
    QVERIFY(films.Locate("Titre", "Brazil"));
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Brazil"));
}

KINOBRAL_TEST_CLASSE(TestInstructions)
#include "test_instructions.moc"
