/*
 * Checks how field values written as text are validated, stored and read back through the data
 * module, how text size limits apply, that the process locale leaves these text forms unchanged,
 * and the French sort order. The data-driven tests pair each `_data` table with its run method.
 * `localeSansEffet` relaunches this same executable with `--enfant-formes` and a temporary folder.
 * `ModeFormes` routes that call to `EnfantFormes`, whose printed lines the parent compares with
 * the expected ones.
 */
#include "catalogue/collation.h"
#include "outils_test.h"
#include "tests_catalogue.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstring>

// Each row names a field, the text written to it, whether the write must succeed and the text
// expected after reopening. Accepted forms are normalised, so "1/2/2004" comes back as
// "01/02/2004", "2:05" as "02:05:00" and "12,50" as "12.5". Rejected rows expect an empty
// read-back because the field stays null.
void TestFormes::textesEcrits_data()
{
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<QString>("relu");

    QTest::newRow("date") << "Sortie"
                          << "31/05/2005" << true << "31/05/2005";
    QTest::newRow("date sans zéros") << "DateEmprunt"
                                     << "1/2/2004" << true << "01/02/2004";
    QTest::newRow("date impossible") << "Sortie"
                                     << "31/02/2005" << false << "";
    QTest::newRow("date ISO") << "Sortie"
                              << "2005-05-31" << false << "";
    QTest::newRow("année sur deux chiffres") << "Sortie"
                                             << "31/05/05" << false << "";
    QTest::newRow("heure") << "Duree"
                           << "01:45:00" << true << "01:45:00";
    QTest::newRow("heure sans secondes") << "Duree"
                                         << "2:05" << true << "02:05:00";
    QTest::newRow("heure impossible") << "Duree"
                                      << "25:00:00" << false << "";
    QTest::newRow("Vrai") << "DejaVu"
                          << "Vrai" << true << "Vrai";
    QTest::newRow("Faux") << "Prete"
                          << "Faux" << true << "Faux";
    QTest::newRow("vrai en minuscules") << "Prete"
                                        << "vrai" << true << "Vrai";
    QTest::newRow("oui") << "DejaVu"
                         << "oui" << false << "";
    QTest::newRow("True") << "DejaVu"
                          << "1" << false << "";
    QTest::newRow("montant") << "Prix"
                             << "12.50" << true << "12.5";
    QTest::newRow("montant entier") << "Prix"
                                    << "1999" << true << "1999";
    QTest::newRow("montant négatif") << "Prix"
                                     << "-0.0001" << true << "-0.0001";
    QTest::newRow("montant à virgule") << "Prix"
                                       << "12,50" << true << "12.5";
    QTest::newRow("deux séparateurs") << "Prix"
                                      << "1,250.5" << false << "";
    QTest::newRow("cinq décimales") << "Prix"
                                    << "1.23456" << false << "";
    QTest::newRow("montant exact") << "Prix"
                                   << "99999999999.9999" << true << "99999999999.9999";
    QTest::newRow("texte vide") << "Genre"
                                << "" << true << "";
    QTest::newRow("mémo sur plusieurs lignes") << "Audio"
                                               << "Français\nAnglais" << true << "Français\nAnglais";
}

// Every text form goes into the file and comes back from it (a new data module reads it).
void TestFormes::textesEcrits()
{
    QFETCH(QString, champ);
    QFETCH(QString, ecrit);
    QFETCH(bool, accepte);
    QFETCH(QString, relu);

    QTemporaryDir dossier;
    const QString programme = dossier.path() + QLatin1Char('/');
    {
        Tdm dm(programme);
        QVERIFY(dm.OuvrirBase());
        QVERIFY(dm.tbFilms().Append());
        QVERIFY(dm.tbFilms().EcrireTexte(QStringLiteral("Titre"), QStringLiteral("Film")));
        const Resultat r = dm.tbFilms().EcrireTexte(champ, ecrit);
        QCOMPARE(r.estSucces(), accepte);
        if (!accepte) {
            // A refusal message must quote both the field name and the rejected text.
            QVERIFY2(r.message().contains(champ) && r.message().contains(ecrit), qPrintable(r.message()));
            QVERIFY(dm.tbFilms().EstNul(champ)); // nothing written
        }
        // The record is posted even after a refused write, so it is stored with the tested field
        // null.
        QVERIFY(dm.tbFilms().Post());
    }
    Tdm dm(programme);
    QVERIFY(dm.OuvrirBase());
    QCOMPARE(dm.tbFilms().Texte(champ), relu);
    // A field reads as null exactly when the expected text is empty, so the "texte vide" row shows
    // that writing "" stores a null.
    QCOMPARE(dm.tbFilms().EstNul(champ), relu.isEmpty());
}

void TestFormes::tailleDesTextes()
{
    QTemporaryDir dossier;
    Tdm dm(dossier.path() + QLatin1Char('/'));
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    QVERIFY(films.Append());
    // Sizes count characters, not bytes: 250 accented letters fit the title.
    const QString limite(250, QChar(0xE9));
    QVERIFY(films.EcrireTexte(QStringLiteral("Titre"), limite));
    // One character more, 251 in all, must be refused with a message naming 'Titre' and the limit
    // 250.
    const Resultat trop = films.EcrireTexte(QStringLiteral("Titre"), limite + QLatin1Char('x'));
    // `Resultat` tests as false when the write failed.
    QVERIFY(!trop);
    QVERIFY2(trop.message().contains(QLatin1String("'Titre'")) &&
                 trop.message().contains(QLatin1String("250")),
             qPrintable(trop.message()));
    QCOMPARE(films.Texte(QStringLiteral("Titre")), limite); // never cut, the earlier value stays
    // A 19-character text is over the size allowed for Etoiles and must be refused.
    QVERIFY(!films.EcrireTexte(QStringLiteral("Etoiles"), QString(19, QLatin1Char('*'))));
    QVERIFY(films.EcrireTexte(QStringLiteral("Resume"),
                              QString(100000, QLatin1Char('r')))); // a memo has no limit
    QVERIFY(films.Post());
    // After `Post` the title still holds the 250-character value and the memo keeps all 100000
    // characters.
    QCOMPARE(films.Texte(QStringLiteral("Titre")), limite);
    QCOMPARE(films.Texte(QStringLiteral("Resume")).size(), 100000);
}

void TestFormes::localeSansEffet_data()
{
    // Locale name placed in the child's environment, then the `QLocale` system name and decimal
    // point the child must report. The French and German rows give a comma, yet the child must
    // still print "Prix=1234.5".
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("nomSysteme");
    QTest::addColumn<QString>("separateurSysteme");
    QTest::newRow("français") << "fr_FR.UTF-8"
                              << "fr_FR"
                              << ",";
    QTest::newRow("allemand") << "de_DE.UTF-8"
                              << "de_DE"
                              << ",";
    QTest::newRow("C") << "C.UTF-8"
                       << "C"
                       << ".";
}

// A child process runs under the user's locale; it writes and reads the same forms as always.
void TestFormes::localeSansEffet()
{
    QFETCH(QString, locale);
    QFETCH(QString, nomSysteme);
    QFETCH(QString, separateurSysteme);

    QTemporaryDir dossier;
    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), locale);
    // `LC_ALL` is set as well as `LANG` because it takes precedence over `LANG` for every locale
    // category.
    env.insert(QStringLiteral("LC_ALL"), locale);
    enfant.setProcessEnvironment(env);
    // The child is this same test executable; `ModeFormes` recognises the flag and the folder
    // argument.
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--enfant-formes"), dossier.path() + QLatin1Char('/')});
    // The wait is capped at 120 seconds. Exit code 0 means no step of `EnfantFormes` failed, since
    // those steps return 2 to 5.
    QVERIFY(enfant.waitForFinished(120000));
    QCOMPARE(enfant.exitCode(), 0);
    // The output ends with a newline, so the split yields a final empty string, matched by the
    // `QString()` at the end of `attendues`.
    const QStringList lignes = QString::fromUtf8(enfant.readAllStandardOutput()).split(QLatin1Char('\n'));
    const QStringList attendues = {
        QStringLiteral("systeme=%1 %2").arg(nomSysteme, separateurSysteme),
        QStringLiteral("table Sortie=31/05/2005 Duree=01:45:00 Prix=1234.5 DejaVu=Vrai Prete=Faux"),
        QStringLiteral("requete Sortie=31/05/2005 Duree=01:45:00 Prix=1234.5 DejaVu=Vrai Prete=Faux"),
        QStringLiteral("parametre=Le Cinquième Élément"), QString()};
    QCOMPARE(lignes, attendues);
}

// Runs in the child process and returns 0 when every step worked. It returns 2, 3, 4 or 5 at the
// first step that fails: opening the base, adding the record, or either query.
int EnfantFormes(const QString& dossierProgramme)
{
    // The C library adopts the environment's locale and Qt's default locale follows the system, so
    // every locale-dependent formatting in the process sees the child's locale.
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale::system());
    QTextStream sortie(stdout);
    // `QLocale()` now means the system locale, so this line proves the environment took effect,
    // e.g. "fr_FR ,".
    sortie << "systeme=" << QLocale::system().name() << ' ' << QLocale().decimalPoint() << '\n';
    Tdm dm(dossierProgramme);
    if (!dm.OuvrirBase()) {
        return 2;
    }
    const Champs film = {{QStringLiteral("Titre"), QStringLiteral("Le Cinquième Élément")},
                         {QStringLiteral("Sortie"), QStringLiteral("31/05/2005")},
                         {QStringLiteral("Duree"), QStringLiteral("01:45:00")},
                         {QStringLiteral("Prix"), QStringLiteral("1234.5")},
                         {QStringLiteral("DejaVu"), QStringLiteral("Vrai")},
                         {QStringLiteral("Prete"), QStringLiteral("Faux")}};
    // Adds one record built from these field texts; if it fails the child exits with 3.
    if (!AjouterFiche(dm.tbFilms(), film)) {
        return 3;
    }
    const QStringList champs = {QStringLiteral("Sortie"), QStringLiteral("Duree"), QStringLiteral("Prix"),
                                QStringLiteral("DejaVu"), QStringLiteral("Prete")};
    sortie << "table";
    for (const QString& c : champs) {
        sortie << ' ' << c << '=' << dm.tbFilms().Texte(c);
    }
    // The same record is read again through SQL, and the query's text forms must match the
    // table's.
    Query& q = dm.query();
    q.SQL().Clear();
    q.SQL().Add(QStringLiteral("SELECT Sortie, Duree, Prix, DejaVu, Prete FROM Donnees"));
    if (!q.Open()) {
        return 4;
    }
    sortie << "\nrequete";
    for (const QString& c : champs) {
        sortie << ' ' << c << '=' << q.Texte(c);
    }
    q.SQL().Clear();
    q.SQL().Add(QStringLiteral("SELECT DISTINCT Titre FROM Donnees"));
    q.SQL().Add(QStringLiteral("WHERE Sortie=:Param"));
    // The date parameter is given in the same dd/MM/yyyy text form, and the query must find the
    // title through it.
    q.ParamByName(QStringLiteral("Param")).DefinirDate(QStringLiteral("31/05/2005"));
    if (!q.Open()) {
        return 5;
    }
    sortie << "\nparametre=" << q.Texte(QStringLiteral("Titre")) << '\n';
    return 0;
}

void TestFormes::collation_data()
{
    // `signe` is the expected sign of comparing a with b: -1 when a sorts first, 0 when equal.
    // Accents sort with their base letter, so É comes before F. Case and accents only break ties,
    // as in "Abc" before "abc" and "Eté" before "Été". "œuvre" before "ofre" shows œ sorting as
    // "oe".
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("signe");
    QTest::newRow("accent après la base") << "É"
                                          << "F" << -1;
    QTest::newRow("abricot avant Été") << "abricot"
                                       << "Été" << -1;
    QTest::newRow("Été parmi les E") << "Été"
                                     << "Ezra" << -1;
    QTest::newRow("été avant zèbre") << "été"
                                     << "zèbre" << -1;
    QTest::newRow("zèbre avant Zoé") << "zèbre"
                                     << "Zoé" << -1;
    QTest::newRow("ligature") << "œuvre"
                              << "ofre" << -1;
    QTest::newRow("casse départagée") << "Abc"
                                      << "abc" << -1;
    QTest::newRow("accent départagé") << "Eté"
                                      << "Été" << -1;
    // The typographic apostrophe ranks like the straight one, so the order is decided by é against
    // f.
    QTest::newRow("apostrophe typographique") << "L’été"
                                              << "L'étf" << -1;
    QTest::newRow("préfixe") << "Alien"
                             << "Aliens" << -1;
    QTest::newRow("identiques") << "Amélie"
                                << "Amélie" << 0;
}

void TestFormes::collation()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, signe);
    // Reduces any comparison result to -1, 0 or 1, since `ComparerFrancais` may return values of
    // any size.
    const auto sgn = [](int v) { return (v > 0) - (v < 0); };
    QCOMPARE(sgn(Collation::ComparerFrancais(a, b)), signe);
    // Swapping the arguments must flip the sign, and identical strings must still give 0.
    QCOMPARE(sgn(Collation::ComparerFrancais(b, a)), -signe);
}

KINOBRAL_TEST_CLASSE(TestFormes)

namespace {

// Returns -1 unless the process was started as the child, with exactly the flag and a folder.
int ModeFormes(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--enfant-formes") != 0)
        return -1;
    QCoreApplication application(argc, argv);
    // The folder argument is decoded with the local 8-bit encoding, and the `QCoreApplication`
    // lives for the whole child run.
    return EnfantFormes(QString::fromLocal8Bit(argv[2]));
}

} // namespace

KINOBRAL_TEST_ENFANT(ModeFormes)
