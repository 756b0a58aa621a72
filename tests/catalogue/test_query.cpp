/*
 * Tests the catalogue's Query with the statements the program runs, numbered 1 to 9 in the test
 * comments, against a data module that initTestCase fills once with eight films, three of them
 * with covers, and that cleanupTestCase deletes. Every test takes the module's one shared query,
 * replaces its SQL text, sets parameters with ParamByName or Parametrer, then calls Open and reads
 * rows through Eof, Next and the typed getters. Edits posted through the query stay in the shared
 * file for the tests that run afterwards. Two tests build a catalogue of their own: one for
 * ordering and exactness, one that counts page-cache misses while stepping over large covers.
 */
#include "outils_test.h"
#include "tests_catalogue.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

namespace {

// Fields the list can be grouped by; each gives one statement 1 row and one statement 2 row in the
// plan test.
const QStringList ChampsGroupes = {"Titre",   "Sortie",  "Realisateur", "Scenario",
                                   "Musique", "Editeur", "Public",      "Etoiles"};
// Fields the statistics count by; each gives one statement 4 row in the plan test.
const QStringList ChampsStatistiques = {"Genre",   "Realisateur", "Support",      "Langue",   "Public",
                                        "Etoiles", "FormatVideo", "Son",          "Standard", "ZoneDvd",
                                        "Editeur", "Sortie",      "FormatCinema", "DejaVu",   "Prete"};

// The SQL lines are emptied before the new ones are added, so no line of the previous test's
// statement is left in the text.
void Remplacer(Query& q, const QStringList& lignes)
{
    q.SQL().Clear();
    for (const QString& ligne : lignes) {
        q.SQL().Add(ligne);
    }
}

// "nom=valeur" sets a text, "date:nom=valeur" a date written dd/mm/yyyy.
void Parametrer(Query& q, const QStringList& parametres)
{
    // Each entry is split at its first '=': for "date:DateDebut=01/01/1990" the name is DateDebut
    // and the value 01/01/1990, set with DefinirDate, while an entry without the prefix is set
    // with DefinirTexte. Nothing is checked here, so a bad name or a bad date only shows when Open
    // runs.
    for (const QString& p : parametres) {
        const bool date = p.startsWith(QLatin1String("date:"));
        const QString nom = p.section(QLatin1Char('='), 0, 0).remove(QStringLiteral("date:"));
        const QString valeur = p.section(QLatin1Char('='), 1);
        if (date) {
            q.ParamByName(nom).DefinirDate(valeur);
        } else {
            q.ParamByName(nom).DefinirTexte(valeur);
        }
    }
}

} // namespace

// The directory and the module live on the heap for the whole class, because every test reads the
// same catalogue through the shared query.
void TestQuery::initTestCase()
{
    m_dossier = new QTemporaryDir;
    m_dm = new Tdm(m_dossier->path() + QLatin1Char('/'));
    QVERIFY(m_dm->OuvrirBase());
    // Titre is the first pair of every film, which the loop below relies on. Léon and Nikita
    // credit the composer with and without an accent, Sans date has neither a release date nor a
    // seen flag, and two films are lent with a borrower and a loan date.
    const QList<Champs> films = {{{"Titre", "Léon"},
                                  {"Genre", "Policier"},
                                  {"Realisateur", "Luc Besson"},
                                  {"Sortie", "14/09/1994"},
                                  {"DejaVu", "Vrai"},
                                  {"Prete", "Faux"},
                                  {"Musique", "Éric Serra"},
                                  {"Etoiles", "4 étoiles"}},
                                 {{"Titre", "Le Grand Bleu"},
                                  {"Genre", "Drame"},
                                  {"Realisateur", "Luc Besson"},
                                  {"Sortie", "11/05/1988"},
                                  {"DejaVu", "Faux"},
                                  {"Prete", "Vrai"},
                                  {"Emprunteur", "Marie"},
                                  {"DateEmprunt", "02/03/2005"},
                                  {"Musique", "Éric Serra"}},
                                 {{"Titre", "Nikita"},
                                  {"Genre", "Policier"},
                                  {"Realisateur", "Luc Besson"},
                                  {"Sortie", "21/02/1990"},
                                  {"DejaVu", "Vrai"},
                                  {"Prete", "Faux"},
                                  {"Musique", "Eric Serra"}},
                                 {{"Titre", "Amélie"},
                                  {"Genre", "Comédie"},
                                  {"Realisateur", "Jean-Pierre Jeunet"},
                                  {"Sortie", "25/04/2001"},
                                  {"DejaVu", "Vrai"},
                                  {"Prete", "Faux"}},
                                 {{"Titre", "Delicatessen"},
                                  {"Genre", "Comédie"},
                                  {"Realisateur", "Jean-Pierre Jeunet"},
                                  {"Sortie", "17/04/1991"},
                                  {"DejaVu", "Faux"},
                                  {"Prete", "Faux"}},
                                 {{"Titre", "Être et avoir"},
                                  {"Genre", "Documentaire"},
                                  {"Realisateur", "Nicolas Philibert"},
                                  {"Sortie", "28/08/2002"},
                                  {"DejaVu", "Faux"},
                                  {"Prete", "Faux"}},
                                 {{"Titre", "Alien"},
                                  {"Genre", "Science-fiction"},
                                  {"Realisateur", "Ridley Scott"},
                                  {"Sortie", "25/05/1979"},
                                  {"DejaVu", "Vrai"},
                                  {"Prete", "Vrai"},
                                  {"Emprunteur", "Paul"},
                                  {"DateEmprunt", "01/04/2005"}},
                                 {{"Titre", "Sans date"}, {"Genre", "Drame"}}};
    // Covers go only to Léon, Nikita and Delicatessen, at indexes 0, 2 and 4, so Nikita's cover is
    // Octets(50002, 2) in the checks further down.
    const QStringList couverts = {"Léon", "Nikita", "Delicatessen"};
    for (int i = 0; i < films.size(); ++i) {
        // first().second is the title, because Titre is the first pair of every film above.
        const bool couvert = couverts.contains(films[i].first().second);
        QVERIFY(AjouterFiche(m_dm->tbFilms(), films[i], couvert ? Octets(50000 + i, i) : QByteArray()));
    }
}

void TestQuery::cleanupTestCase()
{
    delete m_dm;
    delete m_dossier;
}

void TestQuery::valeursDistinctes_data()
{
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QStringList>("attendu");
    // Titles are unique, so the list holds all eight, in dictionary order where Être sorts among
    // the E's rather than after Z.
    QTest::newRow("Titre") << "Titre"
                           << QStringList{"Alien",         "Amélie", "Delicatessen", "Être et avoir",
                                          "Le Grand Bleu", "Léon",   "Nikita",       "Sans date"};
    // Release dates are stored as dd/mm/yyyy but come back in date order: 1979 comes before 1988,
    // although "25/05" would sort after "11/05" as text. The film without a date comes first, as
    // an empty value.
    QTest::newRow("Sortie") << "Sortie"
                            << QStringList{"",           "25/05/1979", "11/05/1988", "21/02/1990",
                                           "17/04/1991", "14/09/1994", "25/04/2001", "28/08/2002"};
    // The field is named in lower case: both the SQL and Texte accept it.
    QTest::newRow("Realisateur") << "realisateur"
                                 << QStringList{"", "Jean-Pierre Jeunet", "Luc Besson", "Nicolas Philibert",
                                                "Ridley Scott"};
    // Éric Serra and Eric Serra stay two values: DISTINCT keeps values that differ only by an
    // accent.
    QTest::newRow("Musique, exacte") << "Musique" << QStringList{"", "Eric Serra", "Éric Serra"};
}

// Statements 1 and 5: the list's and the search's values of a field.
void TestQuery::valeursDistinctes()
{
    QFETCH(QString, champ);
    QFETCH(QStringList, attendu);
    QStringList liste;
    // The program's own loader must give the same list as the statement written out below.
    QVERIFY(ChargerValeursDistinctes(m_dm->query(), champ, liste));
    QCOMPARE(liste, attendu);

    Query& q = m_dm->query();
    // The hand-written statement 1 also checks RecordCount, the column, and that First goes back
    // to the first row.
    Remplacer(q, {"SELECT DISTINCT " + champ + " FROM Donnees ORDER BY " + champ});
    QVERIFY(q.Open());
    QCOMPARE(q.RecordCount(), attendu.size());
    QCOMPARE(Colonne(q, champ), attendu);
    q.First();
    QCOMPARE(q.Texte(champ), attendu.first());
    q.Close();
}

void TestQuery::titresDUnGroupe_data()
{
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("parametre");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("commeDate");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("réalisateur") << "Realisateur"
                                 << "Param"
                                 << "Luc Besson" << false << QStringList{"Le Grand Bleu", "Léon", "Nikita"};
    // The parameter is named PARAM while the SQL says :Param: parameter names are matched without
    // regard to case.
    QTest::newRow("casse du paramètre") << "Genre"
                                        << "PARAM"
                                        << "Comédie" << false << QStringList{"Amélie", "Delicatessen"};
    // A value that differs only in case finds no film: the comparison is exact.
    QTest::newRow("valeur exacte") << "Realisateur"
                                   << "param"
                                   << "luc besson" << false << QStringList{};
    // A date parameter given as dd/mm/yyyy text finds the film released on that day.
    QTest::newRow("date") << "Sortie"
                          << "Param"
                          << "25/04/2001" << true << QStringList{"Amélie"};
}

// Statement 2: the titles of one group of the list.
void TestQuery::titresDUnGroupe()
{
    QFETCH(QString, champ);
    QFETCH(QString, parametre);
    QFETCH(QString, valeur);
    QFETCH(bool, commeDate);
    QFETCH(QStringList, attendu);
    Query& q = m_dm->query();
    Remplacer(q, {"SELECT DISTINCT Titre FROM Donnees", "WHERE " + champ + "=:Param"});
    if (commeDate) {
        q.ParamByName(parametre).DefinirDate(valeur);
    } else {
        q.ParamByName(parametre).DefinirTexte(valeur);
    }
    QVERIFY(q.Open());
    QStringList titres = Colonne(q, "Titre");
    titres.sort();
    attendu.sort();
    QCOMPARE(titres, attendu);
    if (commeDate) {
        // The same group, the parameter given as a date value.
        Remplacer(q, {"SELECT DISTINCT Titre FROM Donnees", "WHERE " + champ + "=:Param"});
        // Given as a QDate through DefinirValeur, the same day must select the same film. The list
        // is left unsorted because it holds one title.
        q.ParamByName(parametre).DefinirValeur(QDate(2001, 4, 25));
        QVERIFY(q.Open());
        QCOMPARE(Colonne(q, "Titre"), attendu);
    }
}

// Statement 3: the home page steps from the latest film to the first three covers.
void TestQuery::accueilParDateDecroissante()
{
    Query& q = m_dm->query();
    Remplacer(q, {"SELECT Sortie, Titre,BlobPicture FROM Donnees", "ORDER BY Sortie DESC"});
    QVERIFY(q.Open());
    // All eight films come back, with three columns, and the blob's name is the one written in the
    // statement.
    QCOMPARE(q.RecordCount(), 8);
    QCOMPARE(q.FieldCount(), 3);
    QCOMPARE(q.NomChamp(2), QStringLiteral("BlobPicture"));
    QStringList ordre;
    QStringList couvertures;
    while (!q.Eof()) {
        ordre << q.Texte("Titre") + " " + q.Texte("Sortie");
        // Only films with a cover are read as blobs. Each of these is at least 50000 bytes, the
        // smallest size initTestCase wrote.
        if (!q.EstNul("BlobPicture")) {
            const QByteArray octets = q.Blob("BlobPicture");
            QVERIFY(octets.size() >= 50000);
            couvertures << q.Texte("Titre");
        }
        q.Next();
    }
    // Newest first, and the film without a date last: its empty Sortie leaves a trailing space
    // after the title.
    QCOMPARE(ordre, QStringList({"Être et avoir 28/08/2002", "Amélie 25/04/2001", "Léon 14/09/1994",
                                 "Delicatessen 17/04/1991", "Nikita 21/02/1990", "Le Grand Bleu 11/05/1988",
                                 "Alien 25/05/1979", "Sans date "}));
    // Covers come in step order, by descending date: 1994, 1991, 1990.
    QCOMPARE(couvertures, QStringList({"Léon", "Delicatessen", "Nikita"}));
    // The bytes are the film's, unchanged.
    q.First();
    // The query goes back with First and steps forward to Nikita, which shows the result can be
    // walked again after reaching Eof.
    while (q.Texte("Titre") != QLatin1String("Nikita")) {
        q.Next();
    }
    // Nikita is film index 2, so its bytes are Octets(50002, 2).
    QCOMPARE(q.Blob("BlobPicture"), Octets(50002, 2));
    q.Close();
}

// Statement 4: the statistics' count per value.
void TestQuery::compteParGroupe()
{
    Query& q = m_dm->query();
    Remplacer(q, {"SELECT COUNT(*) AS NBITEM, Genre FROM Donnees GROUP BY Genre"});
    QVERIFY(q.Open());
    QStringList barres;
    while (!q.Eof()) {
        // The count's alias is written NBITEM and read as nbitem: column names are matched without
        // regard to case.
        barres << QStringLiteral("%1=%2").arg(q.Texte("Genre")).arg(q.Entier("nbitem"));
        // Texte of the count gives the same number as Entier, written as decimal text.
        QCOMPARE(q.Texte("NBITEM"), QString::number(q.Entier("NBITEM")));
        q.Next();
    }
    // Eight films: two each for Comédie, Drame (Le Grand Bleu and Sans date) and Policier, and one
    // each for Documentaire and Science-fiction.
    QCOMPARE(barres,
             QStringList({"Comédie=2", "Documentaire=1", "Drame=2", "Policier=2", "Science-fiction=1"}));
    Remplacer(q, {"SELECT COUNT(*) AS NBITEM, DejaVu FROM Donnees GROUP BY DejaVu"});
    QVERIFY(q.Open());
    // After the empty group of Sans date come 3 Faux and 4 Vrai, eight films in all.
    QCOMPARE(q.Texte("DejaVu") + "=" + q.Texte("NBITEM"), QStringLiteral("=1")); // never said: empty
    q.Next();
    QCOMPARE(q.Texte("DejaVu") + "=" + q.Texte("NBITEM"), QStringLiteral("Faux=3"));
    q.Next();
    QCOMPARE(q.Texte("DejaVu") + "=" + q.Texte("NBITEM"), QStringLiteral("Vrai=4"));
    q.Close();
}

void TestQuery::recherche_data()
{
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QString>("operateur");
    QTest::addColumn<QStringList>("parametres");
    QTest::addColumn<QStringList>("attendu");
    // Comédie gives Amélie and Delicatessen and Ridley Scott gives Alien; ORDER BY Titre puts
    // Alien first.
    QTest::newRow("ou") << QStringList{"Genre=:Genre", "Realisateur=:Realisateur"} << "Or"
                        << QStringList{"Genre=Comédie", "Realisateur=Ridley Scott"}
                        << QStringList{"Alien", "Amélie", "Delicatessen"};
    // DejaVu holds Vrai or Faux but is compared with TRUE, and both Policier films have been seen.
    QTest::newRow("et, vu") << QStringList{"Genre=:Genre", "DejaVu=TRUE"} << "And"
                            << QStringList{"Genre=Policier"} << QStringList{"Léon", "Nikita"};
    // The bounds are given as dates and compared as days: 21/02/1990, 17/04/1991 and 14/09/1994
    // fall inside, and the films are listed by title.
    QTest::newRow("période") << QStringList{"Sortie BETWEEN :DateDebut and :DateFin"} << "And"
                             << QStringList{"date:DateDebut=01/01/1990", "date:DateFin=31/12/1994"}
                             << QStringList{"Delicatessen", "Léon", "Nikita"};
    // With no parameter at all, the result is the two lent films.
    QTest::newRow("prêtés") << QStringList{"Prete=TRUE"} << "Or" << QStringList{}
                            << QStringList{"Alien", "Le Grand Bleu"};
    // Neither comedy is lent, so the result is empty.
    QTest::newRow("rien") << QStringList{"Genre=:Genre", "Prete=TRUE"} << "And"
                          << QStringList{"Genre=Comédie"} << QStringList{};
}

// Statement 6: the search, its conditions joined by And or Or, the last operator removed.
void TestQuery::recherche()
{
    QFETCH(QStringList, conditions);
    QFETCH(QString, operateur);
    QFETCH(QStringList, parametres);
    QFETCH(QStringList, attendu);
    Query& q = m_dm->query();
    q.SQL().Clear();
    q.SQL().Add("SELECT DISTINCT Titre FROM Donnees");
    q.SQL().Add("WHERE");
    for (const QString& condition : conditions) {
        q.SQL().Add(condition);
        q.SQL().Add(operateur);
    }
    // Each condition is followed by the operator, so the list ends with one operator too many.
    // With two conditions the lines are SELECT, WHERE, c1, Or, c2, Or, and index Count()-1 = 5 is
    // the trailing Or.
    q.SQL().Delete(q.SQL().Count() - 1);
    q.SQL().Add("ORDER BY Titre");
    Parametrer(q, parametres);
    QVERIFY(q.Open());
    QCOMPARE(q.RecordCount(), attendu.size());
    QCOMPARE(Colonne(q, "Titre"), attendu);
}

// Statement 7: the cover of the chosen result.
void TestQuery::couvertureDUnTitre()
{
    Query& q = m_dm->query();
    const auto ouvrir = [&](const QString& titre) {
        Remplacer(q, {"SELECT Titre,BlobPicture FROM Donnees", "WHERE Titre=:Titre"});
        q.ParamByName("Titre").DefinirTexte(titre);
        return q.Open();
    };
    QVERIFY(ouvrir("Nikita"));
    QVERIFY(!q.EstNul("BlobPicture"));
    // The field is read as blobpicture: blob names also ignore case.
    QCOMPARE(q.Blob("blobpicture"), Octets(50002, 2));
    // Amélie has a row but no cover, so EstNul is true while Eof is false.
    QVERIFY(ouvrir("Amélie"));
    QVERIFY(!q.Eof());
    QVERIFY(q.EstNul("BlobPicture"));
    // An unknown title still opens, because an empty result is no error. With no row, EstNul
    // answers true.
    QVERIFY(ouvrir("Inconnu"));
    QVERIFY(q.Eof());
    QVERIFY(q.EstNul("BlobPicture"));
    QCOMPARE(q.RecordCount(), 0);
    q.Close();
}

// Statements 8 and 9: the loan grid and saving one loan through the query's result.
void TestQuery::grilleEtPretModifie()
{
    Query& q = m_dm->query();
    // Runs statement 8 and maps each title to "Emprunteur|DateEmprunt|Prete". If Open fails, the
    // map is empty and the comparisons below reject it.
    const auto grille = [&] {
        Remplacer(q, {"SELECT Titre, Emprunteur, DateEmprunt, Prete FROM Donnees"});
        QMap<QString, QString> lignes;
        if (!q.Open()) {
            return lignes;
        }
        for (; !q.Eof(); q.Next()) {
            lignes[q.Texte("Titre")] =
                QStringList{q.Texte("Emprunteur"), q.Texte("DateEmprunt"), q.Texte("Prete")}.join(
                    QLatin1Char('|'));
        }
        return lignes;
    };
    QMap<QString, QString> avant = grille();
    QCOMPARE(avant.size(), 8);
    QCOMPARE(avant["Le Grand Bleu"], QStringLiteral("Marie|02/03/2005|Vrai"));
    // Léon has neither a borrower nor a date, so the empty fields read as empty text, giving
    // "||Faux".
    QCOMPARE(avant["Léon"], QStringLiteral("||Faux"));

    const auto ouvrir = [&](const QString& titre) {
        Remplacer(q, {"SELECT Titre, Emprunteur, DateEmprunt, Prete FROM Donnees", "WHERE Titre=:Titre"});
        // The parameter is named titre while the SQL says :Titre.
        q.ParamByName("titre").DefinirTexte(titre);
        return q.Open();
    };
    // The film table is on the film being lent: it must see the change.
    Table& films = m_dm->tbFilms();
    // The table is placed on the record the query is about to change, so the last checks can show
    // that the table's reading follows the query's post.
    QVERIFY(films.Locate("Titre", "Le Grand Bleu"));
    QCOMPARE(films.Texte("Prete"), QStringLiteral("Vrai"));

    QVERIFY(ouvrir("Le Grand Bleu"));
    QVERIFY(q.EstModifiable());
    QVERIFY(q.Edit());
    QVERIFY(q.EcrireTexte("Prete", "Faux"));
    // An empty text and an invalid QDate clear the fields. After Post, the borrower reads as null.
    QVERIFY(q.EcrireTexte("Emprunteur", ""));
    QVERIFY(q.EcrireDate("DateEmprunt", QDate()));
    QVERIFY(!q.EcrireTexte("DateEmprunt", "demain")); // refused, nothing written
    QVERIFY(q.Post());
    QCOMPARE(q.Texte("Prete"), QStringLiteral("Faux"));
    QVERIFY(q.EstNul("Emprunteur"));

    QVERIFY(ouvrir("Léon"));
    QVERIFY(q.Edit());
    QVERIFY(q.EcrireTexte("Emprunteur", "Jules"));
    QVERIFY(q.EcrireTexte("DateEmprunt", "15/06/2005"));
    // EcrireLogique is accepted on the logical field Prete and refused on the text field
    // Emprunteur.
    QVERIFY(q.EcrireLogique("Prete", true));
    QVERIFY(!q.EcrireLogique("Emprunteur", true));
    QVERIFY(q.Post());

    // Cancel leaves the row as it was.
    QVERIFY(ouvrir("Alien"));
    QVERIFY(q.Edit());
    QVERIFY(q.EcrireTexte("Emprunteur", "Personne"));
    q.Cancel();
    // Cancel drops the unposted borrower, and Texte reads the stored one again.
    QCOMPARE(q.Texte("Emprunteur"), QStringLiteral("Paul"));

    // Both posts are in the file and the cancelled edit is not: Alien still shows Paul.
    QMap<QString, QString> apres = grille();
    QCOMPARE(apres["Le Grand Bleu"], QStringLiteral("||Faux"));
    QCOMPARE(apres["Léon"], QStringLiteral("Jules|15/06/2005|Vrai"));
    QCOMPARE(apres["Alien"], QStringLiteral("Paul|01/04/2005|Vrai"));
    // The table, still on Le Grand Bleu and never moved, reads the values posted through the
    // query.
    QCOMPARE(films.Texte("Prete"), QStringLiteral("Faux"));
    QVERIFY(films.EstNul("Emprunteur"));

    // A result that is not a plain selection cannot be edited.
    Remplacer(q, {"SELECT DISTINCT Titre FROM Donnees ORDER BY Titre"});
    // DISTINCT makes the result read-only: EstModifiable is false and Edit is refused.
    QVERIFY(q.Open());
    QVERIFY(!q.EstModifiable());
    QVERIFY(!q.Edit());
    q.Close();
}

void TestQuery::pretTitreEnDouble()
{
    Query& q = m_dm->query();
    Remplacer(q, {"SELECT Titre, Emprunteur, DateEmprunt, Prete FROM Donnees", "WHERE Titre=:Titre"});
    q.ParamByName("Titre").DefinirTexte("Nikita");
    QVERIFY(q.Open());
    QVERIFY(q.Edit());
    // Renaming Nikita to Alien clashes with the existing title.
    QVERIFY(q.EcrireTexte("Titre", "Alien"));
    const Resultat r = q.Post();
    // Post fails with the duplicate-key code and leaves the query in Edition, so the value can be
    // corrected.
    QVERIFY(!r);
    QCOMPARE(r.code(), CodeCleDupliquee);
    QCOMPARE(q.EtatRequete(), Query::Etat::Edition);
    // An empty title is refused with the required-field message.
    QVERIFY(q.EcrireTexte("Titre", ""));
    QCOMPARE(q.Post().message(), QStringLiteral("Le champ 'Titre' doit avoir une valeur"));
    // Cancel leaves Nikita stored under its own name, which the Locate below confirms.
    q.Cancel();
    QVERIFY(m_dm->tbFilms().Locate("Titre", "Nikita"));
    q.Close();
}

void TestQuery::parametresEtErreurs_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("parametres");
    QTest::addColumn<QString>("message");
    // With no parameter set at all, Open reports the one left without a value.
    QTest::newRow("sans valeur") << QStringList{"SELECT Titre FROM Donnees", "WHERE Titre=:Titre"}
                                 << QStringList{} << "Pas de valeur pour le paramètre 'Titre'";
    // The name datedebut matches :DateDebut, so only DateFin is missing.
    QTest::newRow("un des deux") << QStringList{"SELECT Titre FROM Donnees",
                                                "WHERE Sortie BETWEEN :DateDebut", "and :DateFin"}
                                 << QStringList{"date:datedebut=01/01/2000"}
                                 << "Pas de valeur pour le paramètre 'DateFin'";
    // A date written as yyyy-mm-dd is not accepted, and the error shows when Open runs.
    QTest::newRow("date fausse") << QStringList{"SELECT Titre FROM Donnees", "WHERE Sortie=:Param"}
                                 << QStringList{"date:Param=2001-04-25"} << "n'est pas une date correcte";
    // Setting a parameter that the SQL does not contain is reported when Open runs.
    QTest::newRow("paramètre absent") << QStringList{"SELECT Titre FROM Donnees"}
                                      << QStringList{"Genre=Drame"} << "Paramètre 'Genre' non trouvé";
    // SQLite's own messages, for a misspelt keyword and for an unknown column, reach the caller.
    QTest::newRow("syntaxe") << QStringList{"SELEC Titre FROM Donnees"} << QStringList{} << "syntax error";
    QTest::newRow("champ inconnu") << QStringList{"SELECT Nom FROM Donnees"} << QStringList{}
                                   << "no such column: Nom";
}

// A statement SQLite rejects, or a parameter left without value, gives its error to the caller.
void TestQuery::parametresEtErreurs()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, parametres);
    QFETCH(QString, message);
    Query& q = m_dm->query();
    Remplacer(q, lignes);
    Parametrer(q, parametres);
    const Resultat r = q.Open();
    QVERIFY(!r);
    QVERIFY2(r.message().contains(message), qPrintable(r.message()));
    // After a failed Open the query is inactive and at Eof, and it reads empty text rather than
    // earlier values.
    QVERIFY(!q.Active());
    QVERIFY(q.Eof());
    QVERIFY(q.Texte("Titre").isEmpty());
}

// French dictionary order for the list, exact values for the key and for DISTINCT.
void TestQuery::ordreFrancaisEtUnicite()
{
    // The test uses a catalogue of its own, so these titles do not disturb the shared films.
    QTemporaryDir dossier;
    Tdm dm(dossier.path() + QLatin1Char('/'));
    QVERIFY(dm.OuvrirBase());
    // Nine titles that differ only by case or accent, each one also written as the film's Genre.
    for (const char* titre : {"zèbre", "Zoé", "été", "Été", "Eté", "abricot", "Ábc", "abc", "Abc"}) {
        QVERIFY(AjouterFiche(dm.tbFilms(),
                             {{"Titre", QString::fromUtf8(titre)}, {"Genre", QString::fromUtf8(titre)}}));
    }
    // Adding Été a second time returns a silent failure.
    QVERIFY(AjouterFiche(dm.tbFilms(), {{"Titre", "Été"}}).estSilencieux()); // an exact duplicate
    // Words equal but for case and accent sort together by their letters, so Ábc comes before
    // abricot and zèbre before Zoé. Within such a group, unaccented forms come first, and a
    // capital comes before a small letter when the accents are equal.
    const QStringList attendu = {"Abc", "abc", "Ábc", "abricot", "Eté", "Été", "été", "zèbre", "Zoé"};
    QStringList titres;
    QVERIFY(ChargerValeursDistinctes(dm.query(), "Titre", titres));
    QCOMPARE(titres, attendu);
    // Genre holds the same nine strings and sorts them the same way.
    QVERIFY(ChargerValeursDistinctes(dm.query(), "Genre", titres));
    QCOMPARE(titres, attendu);
    Query& q = dm.query();
    // GROUP BY keeps all nine groups: grouping is exact.
    Remplacer(q, {"SELECT COUNT(*) AS NBITEM, Genre FROM Donnees GROUP BY Genre"});
    QVERIFY(q.Open());
    QCOMPARE(q.RecordCount(), 9);
    Remplacer(q, {"SELECT DISTINCT Titre FROM Donnees", "WHERE Genre=:Param"});
    // A lower-case, unaccented value matches none of the nine.
    q.ParamByName("Param").DefinirTexte("ete");
    QVERIFY(q.Open());
    QVERIFY(q.Eof());
    q.Close();
}

void TestQuery::aucuneInstructionNeParcourtLesLignes_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("parametres");
    QTest::addColumn<bool>("triPermis"); // a group or a search sorts only the few titles it found
    for (const QString& champ : ChampsGroupes) {
        QTest::addRow("1 %s", qPrintable(champ))
            << QStringList{"SELECT DISTINCT " + champ + " FROM donnees ORDER BY " + champ} << QStringList{}
            << false;
        QTest::addRow("2 %s", qPrintable(champ))
            << QStringList{"SELECT DISTINCT Titre FROM Donnees", "WHERE " + champ + "=:Param"}
            << QStringList{"Param=x"} << true;
    }
    // Statement 3 must take its order from an index on Sortie instead of sorting the rows.
    QTest::newRow("3") << QStringList{"SELECT Sortie, Titre,BlobPicture FROM Donnees", "ORDER BY Sortie DESC"}
                       << QStringList{} << false;
    for (const QString& champ : ChampsStatistiques) {
        QTest::addRow("4 %s", qPrintable(champ))
            << QStringList{"SELECT COUNT(*) AS NBITEM, " + champ + " FROM Donnees GROUP BY " + champ}
            << QStringList{} << false;
    }
    // Statement 6 may sort the titles it found, but must find them through indexes even when four
    // conditions are joined by Or.
    QTest::newRow("6") << QStringList{"SELECT DISTINCT Titre FROM Donnees",
                                      "WHERE",
                                      "Genre=:Genre",
                                      "Or",
                                      "Support=:Support",
                                      "Or",
                                      "DejaVu=TRUE",
                                      "Or",
                                      "Sortie BETWEEN :DateDebut and :DateFin",
                                      "ORDER BY Titre"}
                       << QStringList{"Genre=x", "Support=y", "date:DateDebut=01/01/2000",
                                      "date:DateFin=01/01/2001"}
                       << true;
    QTest::newRow("6 et") << QStringList{"SELECT DISTINCT Titre FROM Donnees",
                                         "WHERE",
                                         "Genre=:Genre",
                                         "And",
                                         "Prete=TRUE",
                                         "ORDER BY Titre"}
                          << QStringList{"Genre=x"} << true;
    // Statements 7, 8 and 9 may neither scan nor sort. Statement 8 has no WHERE clause, so it must
    // still read an index rather than the rows.
    QTest::newRow("7") << QStringList{"SELECT Titre,BlobPicture FROM Donnees", "WHERE Titre=:Titre"}
                       << QStringList{"Titre=x"} << false;
    QTest::newRow("8") << QStringList{"SELECT Titre, Emprunteur, DateEmprunt, Prete FROM Donnees"}
                       << QStringList{} << false;
    QTest::newRow("9") << QStringList{"SELECT Titre, Emprunteur, DateEmprunt, Prete FROM Donnees",
                                      "WHERE Titre=:Titre"}
                       << QStringList{"Titre=x"} << false;
}

// Every statement walks an index: none reads the table's rows (which hold the covers) to find, sort or group.
void TestQuery::aucuneInstructionNeParcourtLesLignes()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, parametres);
    QFETCH(bool, triPermis);
    Query& q = m_dm->query();
    Remplacer(q, lignes);
    Parametrer(q, parametres);
    QVERIFY(q.Open());
    // The plan is asked for the text the query actually ran, on the module's own connection.
    const QString plan =
        Executer(m_dm->tbFilms().connexion()->db(), QStringLiteral("EXPLAIN QUERY PLAN ") + q.TexteExecute());
    // The query is closed before the checks, because a failing QVERIFY returns at once and would
    // leave the shared query open for the next test.
    q.Close();
    QVERIFY2(!plan.startsWith(QLatin1String("ERREUR")), qPrintable(plan));
    // A plan line ending in SCAN Donnees is a walk over the table's rows. A scan of an index adds
    // USING … after the table name, so it does not match.
    static const QRegularExpression parcours(QStringLiteral("SCAN Donnees$"),
                                             QRegularExpression::MultilineOption);
    QVERIFY2(!parcours.match(plan).hasMatch(), qPrintable(plan));
    // TEMP B-TREE in the plan means a sort or grouping built at run time, allowed only where the
    // data row says so.
    if (!triPermis) {
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }
}

// Stepping over films with covers reads none of them: only the one asked for is read.
void TestQuery::couverturesNonDemandeesNonLues()
{
    QTemporaryDir dossier;
    const QString programme = dossier.path() + QLatin1Char('/');
    // Each of the five covers is 4 * 1024 * 1024 bytes, large enough that reading one shows
    // plainly in the miss count.
    const int taille = 4 * 1024 * 1024;
    {
        // The films are written by a first module that is destroyed at the end of the block, so
        // the second module starts on a new connection with an empty page cache. Release dates run
        // from 01/01/2000 to 05/01/2000.
        Tdm dm(programme);
        QVERIFY(dm.OuvrirBase());
        for (int i = 0; i < 5; ++i) {
            QVERIFY(AjouterFiche(dm.tbFilms(),
                                 {{"Titre", QStringLiteral("Film %1").arg(i)},
                                  {"Sortie", QStringLiteral("0%1/01/2000").arg(i + 1)}},
                                 Octets(taille, i)));
        }
    }
    Tdm dm(programme);
    QVERIFY(dm.OuvrirBase());
    sqlite3* db = dm.tbFilms().connexion()->db();
    // Returns the page-cache misses since the last call: the final argument, 1, resets the counter
    // each time it is read.
    const auto pagesLues = [db] {
        int courant = 0;
        int maximum = 0;
        sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &courant, &maximum, 1);
        return courant;
    };
    // The first call only zeroes the counter, discarding the misses caused by opening.
    pagesLues();
    Query& q = dm.query();
    Remplacer(q, {"SELECT Sortie, Titre,BlobPicture FROM Donnees", "ORDER BY Sortie DESC"});
    QVERIFY(q.Open());
    QCOMPARE(q.RecordCount(), 5);
    int couvertes = 0;
    // Each step tests whether the cover is null and reads the title, without asking for the bytes.
    for (; !q.Eof(); q.Next()) {
        couvertes += q.EstNul("BlobPicture") ? 0 : 1;
        QVERIFY(!q.Texte("Titre").isEmpty());
    }
    QCOMPARE(couvertes, 5);
    // The table is placed on its first record, and its cover is tested for null as well.
    dm.tbFilms().First();
    QVERIFY(!dm.tbFilms().EstNul("BlobPicture"));
    // All of this must cost fewer than 100 misses, far below what reading one cover costs, as the
    // check below measures.
    QVERIFY2(pagesLues() < 100, "des couvertures ont été lues sans être demandées");
    q.First();
    QCOMPARE(q.Blob("BlobPicture").size(), taille);
    // Reading one 4194304-byte cover must cost more than 4194304 / 4096 / 2 = 512 misses, which
    // shows the counter would have caught covers read during the steps.
    QVERIFY(pagesLues() > taille / 4096 / 2); // the measure does see a cover being read
    q.Close();
}

KINOBRAL_TEST_CLASSE(TestQuery)
