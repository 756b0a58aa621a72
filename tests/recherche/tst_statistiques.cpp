/*
 * Tests the chart counts made by `CompterStatistiques`: one bar per distinct value with its count,
 * a total, and percentages through `Pourcentage` and `TextePourcentage`. `comptes` fills the
 * catalogue, adds three films that have only a star rating, then checks the statement that was
 * run, every bar and that the total equals the sum of the counts. `catalogueVide` checks that
 * counting again on an emptied catalogue clears the earlier chart.
 */
#include "catalogue_essai.h"
#include "outils_test.h"
#include "search/statistiques.h"
#include "tests.h"

#include <QTest>

namespace {

// "valeur=nombre=pourcentage" per bar, to compare a whole chart at once.
QStringList Barres(const Statistiques& s)
{
    QStringList barres;
    // Bar `i` is formatted with `Pourcentage(i)`, so the expected strings check the counts and
    // their share together.
    for (size_t i = 0; i < s.barres.size(); ++i)
        barres << QStringLiteral("%1=%2=%3")
                      .arg(s.barres[i].valeur)
                      .arg(s.barres[i].nombre)
                      .arg(TextePourcentage(s.Pourcentage(i)));
    return barres;
}

} // namespace

void TestStatistiques::comptes_data()
{
    QTest::addColumn<QString>("categorie");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QStringList>("attendu");

    // Films without a genre count in no bar and in no percentage.
    QTest::newRow("Genre") << "Genre"
                           << "SELECT COUNT(*) AS NBITEM, Genre FROM Donnees GROUP BY Genre"
                           << QStringList{"Péplum=1=25 %", "Science-fiction=3=75 %"};
    // One value for every film that has one: a single bar at 100 %.
    QTest::newRow("Support") << "Support"
                             << "SELECT COUNT(*) AS NBITEM, Support FROM Donnees GROUP BY Support"
                             << QStringList{"DVD=6=100 %"};
    // No film has a video format, so no bar appears at all, not even one for films without a
    // value.
    QTest::newRow("aucune valeur")
        << "Format vidéo"
        << "SELECT COUNT(*) AS NBITEM, FormatVideo FROM Donnees GROUP BY FormatVideo" << QStringList();
    // The caption is compared exactly; anything else counts by genre.
    QTest::newRow("légende inconnue") << "format vidéo"
                                      << "SELECT COUNT(*) AS NBITEM, Genre FROM Donnees GROUP BY Genre"
                                      << QStringList{"Péplum=1=25 %", "Science-fiction=3=75 %"};
    // Each of E1 to E3 has its own rating, so each bar is 1 of 3, shown as 33.33 %.
    QTest::newRow("une valeur par film")
        << "Etoiles"
        << "SELECT COUNT(*) AS NBITEM, Etoiles FROM Donnees GROUP BY Etoiles"
        << QStringList{"1 étoile=1=33.33 %", "2 étoiles=1=33.33 %", "3 étoiles=1=33.33 %"};
}

void TestStatistiques::comptes()
{
    QFETCH(QString, categorie);
    QFETCH(QString, instruction);
    QFETCH(QStringList, attendu);
    CatalogueEssai c;
    QVERIFY(c.Valide());
    QVERIFY(c.RemplirCollection());
    // These films have only a title and a rating, so they add to no Genre or Support bar.
    QVERIFY(c.Ajouter({{"Titre", "E1"}, {"Etoiles", "1 étoile"}}));
    QVERIFY(c.Ajouter({{"Titre", "E2"}, {"Etoiles", "2 étoiles"}}));
    QVERIFY(c.Ajouter({{"Titre", "E3"}, {"Etoiles", "3 étoiles"}}));
    Statistiques s;
    const Resultat r = CompterStatistiques(c.query(), categorie, s);
    QVERIFY2(r.estSucces(), qPrintable(r.message()));
    QCOMPARE(c.query().SQL().Texte(), instruction);
    QCOMPARE(Barres(s), attendu);
    qint64 somme = 0;
    for (const BarreStatistique& b : s.barres)
        somme += b.nombre;
    // The total is the sum of the bars, so films without a value are left out of it.
    QCOMPARE(s.total, somme);
}

void TestStatistiques::catalogueVide()
{
    CatalogueEssai c;
    QVERIFY(c.Valide());
    QVERIFY(c.Ajouter({{"Titre", "Seul"}, {"Genre", "Drame"}}));
    Statistiques s;
    QVERIFY(CompterStatistiques(c.query(), QStringLiteral("Genre"), s).estSucces());
    QCOMPARE(Barres(s), QStringList{"Drame=1=100 %"});
    // Emptied afterwards, the catalogue gives an empty chart, not the previous one.
    Table& films = c.dm().tbFilms();
    QVERIFY(films.Locate(QStringLiteral("Titre"), QStringLiteral("Seul")));
    QVERIFY(films.Delete().estSucces());
    // `s` is reused, so an empty result proves the earlier bars were cleared rather than kept.
    QVERIFY(CompterStatistiques(c.query(), QStringLiteral("Genre"), s).estSucces());
    QVERIFY(s.barres.empty());
    QCOMPARE(s.total, qint64(0));
    // With a zero total and no bars, `Pourcentage(0)` gives 0.0.
    QCOMPARE(s.Pourcentage(0), 0.0);
}

// The expected texts use at most two decimals, rounded, drop trailing zeros, use a point and put a
// space before "%"; for example, 200/3 = 66.666… shows as "66.67 %".
void TestStatistiques::textePourcentage_data()
{
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    QTest::newRow("entier") << 100.0 << "100 %";
    QTest::newRow("tiers") << 100.0 / 3 << "33.33 %";
    QTest::newRow("deux tiers arrondis") << 200.0 / 3 << "66.67 %";
    QTest::newRow("une décimale") << 12.5 << "12.5 %";
    QTest::newRow("zéro") << 0.0 << "0 %";
}

void TestStatistiques::textePourcentage()
{
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QCOMPARE(TextePourcentage(valeur), texte);
}

KINOBRAL_TEST_CLASSE(TestStatistiques)
