/*
 * Tests the catalogue tables that Tdm opens: creating and reopening the files, writing a film's
 * fields and reading them back, navigation, exact Locate, the states that Edit, Append, Post and
 * Cancel move through, deletion, refused values, the duplicate-title and required-field rules, the
 * actors' data source signal, and the refusal of foreign files. Most tests build their own Tdm in
 * a temporary directory, so each one starts from empty files. processusTue starts this same
 * executable with --enfant-ecrire. ModeEcrire recognises those arguments and runs EnfantEcrire,
 * which writes films until it is killed and prints a line after each post returns. The parent then
 * checks that every printed change is in the file and whole.
 */
#include "outils_test.h"
#include "tests_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sqlite3.h>

namespace {

// The program directory with a trailing slash; Tdm keeps its files in the data/ folder below it.
QString Programme(const QTemporaryDir& dossier)
{
    return dossier.path() + QLatin1Char('/');
}

// Thirty fields of one film, with accents, punctuation and line breaks in the texts, compared one
// by one after reopening.
Champs FilmComplet()
{
    return {{"Titre", "Le Fabuleux Destin d'Amélie Poulain"},
            {"Editeur", "UGC Vidéo"},
            {"Genre", "Comédie"},
            {"Realisateur", "Jean-Pierre Jeunet"},
            {"Acteur", "Audrey Tautou, Mathieu Kassovitz; Rufus."},
            {"Resume", "Amélie, une jeune serveuse…\nSecond paragraphe."},
            {"Etoiles", "5 étoiles"},
            {"Site", "http://www.amelie.example/"},
            {"Sortie", "25/04/2001"},
            {"Scenario", "Guillaume Laurant"},
            {"Musique", "Yann Tiersen"},
            {"Langue", "France"},
            {"Duree", "02:02:00"},
            {"Support", "DVD"},
            {"DateSortieDvd", "03/10/2001"},
            {"DejaVu", "Vrai"},
            {"Prete", "Faux"},
            {"Multimedia", "Bonus"},
            {"FormatVideo", "16/9"},
            {"Notes", "À revoir"},
            {"Emprunteur", "Paul"},
            {"DateEmprunt", "01/01/2005"},
            {"Standard", "PAL"},
            {"ZoneDvd", "Zone 2"},
            {"Public", "Tous publics"},
            {"Son", "Dolby Digital 5.1"},
            {"Prix", "22.99"},
            {"Audio", "Français\nAnglais"},
            {"SousTitres", "Anglais"},
            {"FormatCinema", "1.85"}};
}

// Walks the table from First to Eof, listing its titles, and leaves the table at its end.
QStringList Titres(Table& films)
{
    QStringList titres;
    films.First();
    while (!films.Eof()) {
        titres << films.Texte(QStringLiteral("Titre"));
        films.Next();
    }
    return titres;
}

} // namespace

void TestTable::ouvertureCreeLesFichiers()
{
    QTemporaryDir dossier;
    // Counts the calls to apresOuverture, one for each successful OuvrirBase.
    int ouvertures = 0;
    {
        Tdm dm(Programme(dossier));
        dm.apresOuverture = [&] { ++ouvertures; };
        QVERIFY(dm.OuvrirBase());
        // The catalogue folder is data/ under the program directory, and opening creates both
        // files there.
        QCOMPARE(dm.dossierCatalogue(), Programme(dossier) + QStringLiteral("data/"));
        QVERIFY(QFile::exists(dm.dossierCatalogue() + QStringLiteral("donnees.db")));
        QVERIFY(QFile::exists(dm.dossierCatalogue() + QStringLiteral("acteurs.db")));
        QCOMPARE(ouvertures, 1);
        QCOMPARE(dm.tbFilms().RecordCount(), 0);
        // On an empty table Eof and Bof are both true, Locate fails and Texte gives empty text.
        QVERIFY(dm.tbFilms().Eof() && dm.tbFilms().Bof());
        QVERIFY(!dm.tbFilms().Locate(QStringLiteral("Titre"), QStringLiteral("Alien")));
        QVERIFY(dm.tbFilms().Texte(QStringLiteral("Titre")).isEmpty());
        // The list starts with a value, so the check shows the loader clears it before filling it.
        QStringList titres{QStringLiteral("reste d'avant")};
        QVERIFY(ChargerValeursDistinctes(dm.query(), QStringLiteral("Titre"), titres));
        QVERIFY(titres.isEmpty());
        QVERIFY(AjouterFiche(dm.tbFilms(), {{"Titre", "Alien"}}));
        // Reopening keeps what is there.
        QVERIFY(dm.OuvrirBase());
        QCOMPARE(ouvertures, 2);
        QCOMPARE(dm.tbFilms().RecordCount(), 1);
        QCOMPARE(dm.tbFilms().Texte(QStringLiteral("Titre")), QStringLiteral("Alien"));
        dm.FermerBase();
        QVERIFY(!dm.tbFilms().EstOuverte() && !dm.tbActeurs().EstOuverte() && !dm.query().Active());
    }
}

// Every field of a film goes into the file and comes back, as text and as values, in a new data module.
void TestTable::ficheComplete()
{
    QTemporaryDir dossier;
    // A cover of 300 * 1024 bytes, so the round trip includes a large blob.
    const QByteArray couverture = Octets(300 * 1024, 1);
    {
        Tdm dm(Programme(dossier));
        QVERIFY(dm.OuvrirBase());
        QVERIFY(AjouterFiche(dm.tbFilms(), FilmComplet(), couverture));
        QVERIFY(AjouterFiche(dm.tbFilms(), {{"Titre", "Sans couverture"}}));
    }
    // A second module reads the files that the first module wrote before it went out of scope.
    Tdm dm(Programme(dossier));
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    QCOMPARE(films.RecordCount(), 2);
    for (const auto& [champ, texte] : FilmComplet()) {
        QCOMPARE(films.Texte(champ), texte);
        QCOMPARE(films.Texte(champ.toUpper()), texte); // field names without regard to case
    }
    // Num is given by the store, counting from 1: the second film gets 2.
    QCOMPARE(films.Entier(QStringLiteral("Num")), 1);
    QCOMPARE(films.Logique(QStringLiteral("DejaVu")), true);
    QCOMPARE(films.Logique(QStringLiteral("Prete")), false);
    // Money reads in ten-thousandths: "22.99" gives 229900.
    QCOMPARE(films.Monnaie(QStringLiteral("Prix")), 229900);
    QCOMPARE(films.Date(QStringLiteral("Sortie")), QDate(2001, 4, 25));
    QVERIFY(!films.EstNul(QStringLiteral("BlobPicture")));
    QCOMPARE(films.Blob(QStringLiteral("BlobPicture")), couverture);
    films.Next();
    QCOMPARE(films.Texte(QStringLiteral("Titre")), QStringLiteral("Sans couverture"));
    QCOMPARE(films.Entier(QStringLiteral("Num")), 2);
    QVERIFY(films.EstNul(QStringLiteral("BlobPicture")));
    QVERIFY(films.Blob(QStringLiteral("BlobPicture")).isEmpty());
    // An unset date is null, and an unset logical reads false.
    QVERIFY(films.EstNul(QStringLiteral("Sortie")));
    QCOMPARE(films.Logique(QStringLiteral("DejaVu")), false);
    // The record number is the store's.
    QVERIFY(films.Edit());
    // Neither Num nor a field the table lacks can be written. Cancel then leaves the edit.
    QVERIFY(!films.EcrireTexte(QStringLiteral("Num"), QStringLiteral("7")));
    QVERIFY(!films.EcrireTexte(QStringLiteral("Inconnu"), QStringLiteral("7")));
    films.Cancel();
}

void TestTable::navigationEtRecherche()
{
    QTemporaryDir dossier;
    Tdm dm(Programme(dossier));
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    // Three titles that are equal but for case or accent, to show that Locate tells them apart.
    for (const char* titre : {"Abc", "abc", "Ábc", "Brazil"}) {
        QVERIFY(AjouterFiche(films, {{"Titre", QString::fromUtf8(titre)}}));
    }
    // The table's own order is the order of entry.
    QCOMPARE(Titres(films), QStringList({"Abc", "abc", "Ábc", "Brazil"}));

    // Bof is true on the first record, not only before it, and Prior there stays in place.
    films.First();
    QVERIFY(films.Bof() && !films.Eof());
    films.Prior();
    QVERIFY(films.Bof());
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Abc"));
    // Last makes Eof true on the last record itself, and Next there keeps that record current.
    films.Last();
    QVERIFY(films.Eof());
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Brazil"));
    films.Next();
    QVERIFY(films.Eof());
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Brazil"));
    // Prior from the last record clears both flags.
    films.Prior();
    QVERIFY(!films.Eof() && !films.Bof());
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Ábc"));

    // Locate is exact: case and accents count, no partial match.
    QVERIFY(films.Locate(QStringLiteral("Titre"), QStringLiteral("abc")));
    QCOMPARE(films.Texte("Titre"), QStringLiteral("abc"));
    QVERIFY(films.Locate(QStringLiteral("titre"), QStringLiteral("Ábc")));
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Ábc"));
    QVERIFY(!films.Locate(QStringLiteral("Titre"), QStringLiteral("ABC")));
    QVERIFY(!films.Locate(QStringLiteral("Titre"), QStringLiteral("Bra")));
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Ábc")); // not found: the current record stays
    films.Next();
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Brazil"));

    // The actor table locates on its key the same way.
    QVERIFY(AjouterFiche(dm.tbActeurs(), {{"NomPrenom", "Tautou Audrey"}, {"DateDeNaissance", "09/08/1976"}},
                         Octets(1000, 2), QStringLiteral("Photo")));
    QVERIFY(AjouterFiche(dm.tbActeurs(), {{"NomPrenom", "Kassovitz Mathieu"}}));
    QVERIFY(dm.tbActeurs().Locate(QStringLiteral("NomPrenom"), QStringLiteral("Tautou Audrey")));
    QCOMPARE(dm.tbActeurs().Texte("DateDeNaissance"), QStringLiteral("09/08/1976"));
    QCOMPARE(dm.tbActeurs().Blob("Photo"), Octets(1000, 2));
    QCOMPARE(dm.tbActeurs().RecordCount(), 2);
}

void TestTable::editionTableVideAjoute()
{
    QTemporaryDir dossier;
    Tdm dm(Programme(dossier));
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    // Edit on an empty table starts an insertion, and its Post adds the first record.
    QVERIFY(films.Edit());
    QCOMPARE(films.EtatTable(), Table::Etat::Insertion);
    QVERIFY(films.EcrireTexte("Titre", "Premier"));
    QVERIFY(films.Post());
    QCOMPARE(films.RecordCount(), 1);
    QCOMPARE(films.EtatTable(), Table::Etat::Navigation);
    // On a table with records, Edit edits the current one.
    QVERIFY(films.Edit());
    QCOMPARE(films.EtatTable(), Table::Etat::Edition);
    QVERIFY(films.EcrireTexte("Genre", "Drame"));
    QVERIFY(films.Post());
    QCOMPARE(films.RecordCount(), 1);
    QCOMPARE(films.Texte("Genre"), QStringLiteral("Drame"));
    QVERIFY(!films.EcrireTexte("Genre", "Western")); // only while editing
}

void TestTable::suppressionRendCourantLeVoisin()
{
    QTemporaryDir dossier;
    Tdm dm(Programme(dossier));
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    for (const char* titre : {"Un", "Deux", "Trois", "Quatre"}) {
        // Each film gets a cover, so deletion removes rows that hold blobs.
        QVERIFY(AjouterFiche(films, {{"Titre", QString::fromUtf8(titre)}}, Octets(5000, 3)));
    }
    QVERIFY(films.Locate("Titre", "Deux"));
    QVERIFY(films.Delete());
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Trois")); // the next one
    QVERIFY(films.Locate("Titre", "Quatre"));
    QVERIFY(films.Delete());
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Trois")); // the new last one
    QCOMPARE(films.RecordCount(), 2);
    // The last two films go, leaving Eof and Bof both true, and Delete on the empty table fails.
    QVERIFY(films.Delete());
    QVERIFY(films.Delete());
    QCOMPARE(films.RecordCount(), 0);
    QVERIFY(films.Eof() && films.Bof());
    QVERIFY(!films.Delete());
    // Gone from the file too.
    dm.FermerBase();
    // Closing and reopening reads the file again.
    QVERIFY(dm.OuvrirBase());
    QCOMPARE(dm.tbFilms().RecordCount(), 0);
}

void TestTable::titreEnDouble()
{
    QTemporaryDir dossier;
    Tdm dm(Programme(dossier));
    QStringList avertissements;
    // The handler collects the warnings instead of showing them.
    dm.avertir = [&](const QString& message) { avertissements << message; };
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    QVERIFY(AjouterFiche(films, {{"Titre", "Alien"}, {"Genre", "Horreur"}}));
    QVERIFY(AjouterFiche(films, {{"Titre", "Brazil"}}));

    // A new film with an existing title: the warning, a silent failure, the record kept as it was written.
    QVERIFY(films.Append());
    QVERIFY(films.EcrireTexte("Titre", "Alien"));
    QVERIFY(films.EcrireTexte("Genre", "Science-fiction"));
    const Resultat r = films.Post();
    QVERIFY(!r);
    QVERIFY(r.estSilencieux());
    QCOMPARE(r.code(), CodeCleDupliquee);
    QCOMPARE(avertissements, QStringList{"Attention, ce titre est incorrect ou existe déjà dans la base !"});
    // The refused record stays in Insertion with both written values, so the title can be fixed.
    // No row was added.
    QCOMPARE(films.EtatTable(), Table::Etat::Insertion);
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Alien"));
    QCOMPARE(films.Texte("Genre"), QStringLiteral("Science-fiction"));
    QCOMPARE(films.RecordCount(), 2);
    // The user corrects the title and posts again.
    QVERIFY(films.EcrireTexte("Titre", "Aliens"));
    QVERIFY(films.Post());
    QCOMPARE(films.RecordCount(), 3);

    // Renaming a film to another's title is refused the same way; the stored film is untouched.
    QVERIFY(films.Locate("Titre", "Brazil"));
    QVERIFY(films.Edit());
    QVERIFY(films.EcrireTexte("Titre", "Alien"));
    // Renaming Brazil to Alien is refused silently, and the table stays in Edition until Cancel.
    QVERIFY(films.Post().estSilencieux());
    QCOMPARE(films.EtatTable(), Table::Etat::Edition);
    films.Cancel();
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Brazil"));
    QVERIFY(films.Locate("Titre", "Alien"));
    QCOMPARE(films.Texte("Genre"), QStringLiteral("Horreur"));
    // One warning per refused post: two in all.
    QCOMPARE(avertissements.size(), 2);

    // Without the data module's handler, the store's own key-violation failure comes out.
    films.surErreurPoster = nullptr;
    QVERIFY(films.Append());
    QVERIFY(films.EcrireTexte("Titre", "Brazil"));
    const Resultat brut = films.Post();
    QVERIFY(!brut && !brut.estSilencieux());
    QCOMPARE(brut.code(), CodeCleDupliquee);
    QVERIFY2(brut.message().contains(QLatin1String("Titre")), qPrintable(brut.message()));
    films.Cancel();
}

void TestTable::champRequis_data()
{
    QTest::addColumn<bool>("acteurs");
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("autre");
    // Each table has its own required field, paired with another field to fill.
    QTest::newRow("film") << false << "Titre"
                          << "Genre";
    QTest::newRow("acteur") << true << "NomPrenom"
                            << "LieuDeNaissance";
}

void TestTable::champRequis()
{
    QFETCH(bool, acteurs);
    QFETCH(QString, champ);
    QFETCH(QString, autre);
    QTemporaryDir dossier;
    Tdm dm(Programme(dossier));
    QStringList avertissements;
    dm.avertir = [&](const QString& message) { avertissements << message; };
    QVERIFY(dm.OuvrirBase());
    Table& table = acteurs ? dm.tbActeurs() : dm.tbFilms();
    QVERIFY(table.Append());
    QVERIFY(table.EcrireTexte(autre, QStringLiteral("Paris")));
    // A null QString and an empty one are both refused, not silently, with a message naming the
    // field and without any warning. The other field keeps Paris, and the record stays in
    // Insertion.
    for (const QString& vide : {QString(), QStringLiteral("")}) {
        QVERIFY(table.EcrireTexte(champ, vide));
        const Resultat r = table.Post();
        QVERIFY(!r);
        QVERIFY(!r.estSilencieux());
        QCOMPARE(r.message(), QStringLiteral("Le champ '%1' doit avoir une valeur").arg(champ));
        QCOMPARE(table.EtatTable(), Table::Etat::Insertion);
        QCOMPARE(table.Texte(autre), QStringLiteral("Paris"));
    }
    // Nothing was stored.
    QCOMPARE(table.RecordCount(), 0);
    QVERIFY(avertissements.isEmpty());
}

void TestTable::valeursRefusees()
{
    QTemporaryDir dossier;
    Tdm dm(Programme(dossier));
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    QVERIFY(AjouterFiche(films, {{"Titre", "Alien"}, {"Sortie", "25/05/1979"}, {"Prix", "9.9"}}));
    QVERIFY(films.Edit());
    // 31/02 is not a date: it is refused with a message naming the field, and the old value is
    // kept.
    const Resultat date = films.EcrireTexte("Sortie", "31/02/1979");
    QVERIFY(!date);
    QVERIFY2(date.message().contains(QLatin1String("'Sortie'")), qPrintable(date.message()));
    QCOMPARE(films.Texte("Sortie"), QStringLiteral("25/05/1979"));
    // A money text with two separators, a logical into money and money into a text field are all
    // refused, and Prix still reads 9.9.
    QVERIFY(!films.EcrireTexte("Prix", "9,90,1"));
    QVERIFY(!films.EcrireLogique("Prix", true));
    QVERIFY(!films.EcrireMonnaie("Titre", 10));
    QCOMPARE(films.Texte("Prix"), QStringLiteral("9.9"));
    // Post succeeds, with the refused writes left out.
    QVERIFY(films.Post());
    QCOMPARE(films.Texte("Sortie"), QStringLiteral("25/05/1979"));
}

void TestTable::annulationEtNavigationEnEdition()
{
    QTemporaryDir dossier;
    Tdm dm(Programme(dossier));
    QVERIFY(dm.OuvrirBase());
    Table& films = dm.tbFilms();
    QVERIFY(AjouterFiche(films, {{"Titre", "Un"}, {"Genre", "Drame"}}, Octets(2000, 4)));
    QVERIFY(AjouterFiche(films, {{"Titre", "Deux"}}));
    films.First();
    QVERIFY(films.Edit());
    QVERIFY(films.EcrireTexte("Genre", "Comédie"));
    // Writing an empty blob makes the cover null until the edit is posted or cancelled.
    QVERIFY(films.EcrireBlob("BlobPicture", QByteArray()));
    QCOMPARE(films.Texte("Genre"), QStringLiteral("Comédie"));
    QVERIFY(films.EstNul("BlobPicture"));
    // Cancel puts back both the text and the cover.
    films.Cancel();
    QCOMPARE(films.Texte("Genre"), QStringLiteral("Drame"));
    QCOMPARE(films.Blob("BlobPicture"), Octets(2000, 4));

    // Moving while editing posts first, as the bound controls expect...
    QVERIFY(films.Edit());
    QVERIFY(films.EcrireTexte("Genre", "Policier"));
    // Next posts the edit, then moves.
    films.Next();
    QCOMPARE(films.EtatTable(), Table::Etat::Navigation);
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Deux"));
    films.First();
    QCOMPARE(films.Texte("Genre"), QStringLiteral("Policier"));
    QCOMPARE(films.Blob("BlobPicture"), Octets(2000, 4)); // an edit leaves an unwritten cover alone
    // ...and a refused post keeps the table where it is.
    QVERIFY(films.Edit());
    QVERIFY(films.EcrireTexte("Titre", "Deux"));
    // Deux is already taken, so the post that Next attempts fails, and the table stays in Edition
    // on Un.
    films.Next();
    QCOMPARE(films.EtatTable(), Table::Etat::Edition);
    // Locate also posts first, so it fails even though Deux exists.
    QVERIFY(!films.Locate("Titre", "Deux"));
    films.Cancel();
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Un"));
    // Cancelling an append goes back to the record that was current.
    QVERIFY(films.Append());
    films.Cancel();
    QCOMPARE(films.Texte("Titre"), QStringLiteral("Un"));
    QCOMPARE(films.RecordCount(), 2);
}

void TestTable::sourceActeurs()
{
    QTemporaryDir dossier;
    Tdm dm(Programme(dossier));
    QVERIFY(dm.OuvrirBase());
    QVERIFY(AjouterFiche(dm.tbActeurs(), {{"NomPrenom", "Reno Jean"}}));
    QVERIFY(AjouterFiche(dm.tbActeurs(), {{"NomPrenom", "Bouquet Carole"}}));
    // Records each donneesChangees signal of the actors' source.
    QSignalSpy changements(&dm.dsActeurs(), &SourceDonnees::donneesChangees);
    dm.tbActeurs().First();
    // First and Next each emit one signal.
    QCOMPARE(changements.size(), 1);
    dm.tbActeurs().Next();
    QCOMPARE(changements.size(), 2);
    QVERIFY(dm.tbActeurs().Edit());
    QVERIFY(dm.tbActeurs().EcrireTexte("LieuDeNaissance", "Neuilly-sur-Seine"));
    QVERIFY(dm.tbActeurs().Post());
    // Edit, the write and Post together bring the count from 2 to 5.
    QCOMPARE(changements.size(), 5);
    // The source wraps the actor table itself.
    QCOMPARE(&dm.dsActeurs().table(), &dm.tbActeurs());
}

void TestTable::fichierEtranger_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("sql");
    // The four foreign files are plain text, an SQLite file with another table, a Donnees table
    // with other columns, and 8192 bytes that are not a database, used as the actor file.
    QTest::newRow("texte") << "donnees.db" << QByteArray("Ceci n'est pas une base.\n") << QString();
    QTest::newRow("autre base") << "donnees.db" << QByteArray() << "CREATE TABLE Clients(Nom TEXT)";
    QTest::newRow("autres champs") << "donnees.db" << QByteArray()
                                   << "CREATE TABLE Donnees(Num INTEGER, Nom TEXT)";
    QTest::newRow("acteurs") << "acteurs.db" << QByteArray(8192, 'x') << QString();
}

// A file that is not one of our tables is refused with a message, and left exactly as it was.
void TestTable::fichierEtranger()
{
    QFETCH(QString, fichier);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, sql);
    QTemporaryDir dossier;
    QVERIFY(QDir(dossier.path()).mkpath(QStringLiteral("data")));
    // The film file is a real one when the actor file is the stranger: an actor file alone is the rest
    // of a catalogue that lost its films, refused before either file is read.
    if (fichier != QLatin1String("donnees.db")) {
        Tdm premier(Programme(dossier));
        QVERIFY(premier.OuvrirBase().estSucces());
    }
    const QString chemin = dossier.path() + QStringLiteral("/data/") + fichier;
    // Without SQL the raw bytes are written; otherwise SQLite creates the file and runs the
    // statement.
    if (sql.isEmpty()) {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    } else {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(chemin).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    QFile lu(chemin);
    QVERIFY(lu.open(QIODevice::ReadOnly));
    // The file's bytes are kept, to show that opening changes nothing.
    const QByteArray avant = lu.readAll();
    lu.close();

    Tdm dm(Programme(dossier));
    bool suite = false;
    // apresOuverture must not run when opening is refused.
    dm.apresOuverture = [&] { suite = true; };
    const Resultat r = dm.OuvrirBase();
    QVERIFY(!r);
    // The message names the refused file.
    QVERIFY2(r.message().contains(QLatin1String("n'est pas un catalogue de Kinobral 2005")) &&
                 r.message().contains(fichier),
             qPrintable(r.message()));
    QVERIFY(!suite);
    QVERIFY(lu.open(QIODevice::ReadOnly));
    QCOMPARE(lu.readAll(), avant);
}

void TestTable::processusTue_data()
{
    // How many confirmation lines to wait for before the kill: the first post, or later ones once
    // edits have begun.
    QTest::addColumn<int>("confirmations");
    QTest::newRow("au premier") << 1;
    QTest::newRow("après 12") << 12;
    QTest::newRow("après 40") << 40;
}

// A child process appends and edits films and says when each post has returned; it is killed at some
// moment. Every confirmed change is in the file, and no record is half-written.
void TestTable::processusTue()
{
    QFETCH(int, confirmations);
    QTemporaryDir dossier;
    QProcess enfant;
    // Standard output is kept apart from errors, so only the child's confirmation lines are read.
    enfant.setProcessChannelMode(QProcess::SeparateChannels);
    // The test executable runs itself as the child, with the program directory as the second
    // argument.
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--enfant-ecrire"), Programme(dossier)});
    QVERIFY(enfant.waitForStarted());
    QStringList confirmes;
    QByteArray tampon;
    while (confirmes.size() < confirmations) {
        // Each wait allows up to a minute; a child that stops confirming fails the test.
        QVERIFY2(enfant.waitForReadyRead(60000), "le processus enfant ne confirme rien");
        tampon += enfant.readAllStandardOutput();
        // Complete lines become confirmations, and a partial line stays in the buffer until its
        // newline arrives.
        while (tampon.contains('\n')) {
            const int fin = static_cast<int>(tampon.indexOf('\n'));
            confirmes << QString::fromUtf8(tampon.left(fin));
            tampon.remove(0, fin + 1);
        }
    }
    // The kill comes without warning, possibly in the middle of a post.
    enfant.kill();
    QVERIFY(enfant.waitForFinished());
    // Lines the child flushed before the kill, but that were not yet read, count as confirmations
    // too.
    tampon += enfant.readAllStandardOutput();
    for (const QByteArray& ligne : tampon.split('\n')) {
        if (!ligne.isEmpty()) {
            confirmes << QString::fromUtf8(ligne);
        }
    }

    Tdm dm(Programme(dossier));
    QVERIFY(dm.OuvrirBase());
    // SQLite's integrity check must report ok on the file the killed process left.
    QCOMPARE(Executer(dm.tbFilms().connexion()->db(), QStringLiteral("PRAGMA integrity_check")),
             QStringLiteral("ok"));
    Table& films = dm.tbFilms();
    // Every record there is whole: its fields all tell the same number.
    QSet<int> presents;
    QSet<int> modifies;
    for (films.First(); !films.Eof(); films.Next()) {
        const QString titre = films.Texte("Titre");
        QVERIFY(titre.startsWith(QLatin1String("Film ")));
        // The number after "Film " is n, and every other field of the record is derived from it.
        const int n = titre.mid(5).toInt();
        QCOMPARE(films.Texte("Resume"), QStringLiteral("résumé %1 ").arg(n).repeated(200));
        // "n.0001" reads back as n * 10000 + 1 ten-thousandths, so film 3 gives 30001.
        QCOMPARE(films.Monnaie("Prix"), qint64(n) * 10000 + 1);
        QCOMPARE(films.Blob("BlobPicture"), Octets(20000, n));
        const QString notes = films.Texte("Notes");
        // Notes are either empty or the whole edit text, never part of it.
        QVERIFY(notes.isEmpty() || notes == QStringLiteral("modifié %1").arg(n).repeated(50));
        presents << n;
        if (!notes.isEmpty()) {
            modifies << n;
        }
    }
    // Each line is "ajout n" or "modification n", and the number is the text after the first
    // space.
    for (const QString& confirme : confirmes) {
        const int n = confirme.section(QLatin1Char(' '), 1).toInt();
        if (confirme.startsWith(QLatin1String("ajout "))) {
            QVERIFY2(presents.contains(n), qPrintable(confirme));
        } else {
            QVERIFY2(modifies.contains(n), qPrintable(confirme));
        }
    }
}

int EnfantEcrire(const QString& dossierProgramme)
{
    // Return codes 2, 3 and 4 tell a failed open, append or edit apart. Otherwise the loop never
    // ends on its own; it stops only when the process is killed.
    Tdm dm(dossierProgramme);
    if (!dm.OuvrirBase()) {
        return 2;
    }
    Table& films = dm.tbFilms();
    QTextStream sortie(stdout);
    for (int n = 0;; ++n) {
        const Champs champs = {{"Titre", QStringLiteral("Film %1").arg(n)},
                               {"Resume", QStringLiteral("résumé %1 ").arg(n).repeated(200)},
                               {"Prix", QStringLiteral("%1.0001").arg(n)}};
        if (!AjouterFiche(films, champs, Octets(20000, n))) {
            return 3;
        }
        // The line is flushed at once, so it reaches the parent only after Post has returned.
        sortie << "ajout " << n << '\n';
        sortie.flush();
        // After films 2, 5, 8 and so on, the film before is edited: at n = 2, Film 1 gets its
        // notes.
        if (n % 3 == 2) {
            if (!films.Locate("Titre", QStringLiteral("Film %1").arg(n - 1)) || !films.Edit() ||
                !films.EcrireTexte("Notes", QStringLiteral("modifié %1").arg(n - 1).repeated(50)) ||
                !films.Post()) {
                return 4;
            }
            sortie << "modification " << n - 1 << '\n';
            sortie.flush();
        }
    }
}

KINOBRAL_TEST_CLASSE(TestTable)

namespace {

int ModeEcrire(int argc, char** argv)
{
    // Anything other than exactly the child flag followed by a directory returns -1, and no
    // application is built.
    if (argc != 3 || std::strcmp(argv[1], "--enfant-ecrire") != 0)
        return -1;
    // The child builds its own QCoreApplication before opening the catalogue.
    QCoreApplication application(argc, argv);
    return EnfantEcrire(QString::fromLocal8Bit(argv[2]));
}

} // namespace

KINOBRAL_TEST_ENFANT(ModeEcrire)
