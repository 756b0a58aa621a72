/*
 * Tests the path from a film sheet to the editor's values and from those values to a stored film.
 * A sheet comes either from a fixture file read by LireFichierFiche or from a film written into a
 * temporary catalogue and read back by LireFicheFilm. SaisieDepuisFiche then turns that
 * ContenuFiche into a ValeursSaisie, and AjouterNouveauFilm writes the values into a catalogue's
 * film table. Each test opens its own CatalogueTemporaire, so no records carry over from one test
 * to the next. The checks cover list matching, values shifted by a "|", round trips between
 * catalogues, refused titles and writes, price rounding and batches.
 */
#include "catalogue/connexion.h"
#include "exchange/fichefichier.h"
#include "exchange/saisiefilm.h"
#include "outils_echange.h"
#include "outils_test.h"
#include "reference/pays.h"
#include "tests_echange.h"

#include <QTest>

namespace {

// The sheet of a film written, read back and turned into the editor's values, as the import does.
ValeursSaisie Importer(const QString& chemin)
{
    ContenuFiche contenu;
    // A file that cannot be read yields default-constructed values instead of a failure, so the
    // test then fails on its comparisons rather than here.
    if (!LireFichierFiche(chemin, contenu)) {
        return ValeursSaisie();
    }
    return SaisieDepuisFiche(contenu);
}

// Builds a sheet the way the program does: the fields and the optional cover go into a throw-away
// catalogue, and the sheet is read back from that record.
ContenuFiche FicheDuFilm(const Champs& champs, const QByteArray& couverture = QByteArray())
{
    CatalogueTemporaire catalogue;
    ContenuFiche contenu;
    // If the catalogue does not open or the record is refused, the sheet is returned empty; the
    // result of the read is ignored on purpose.
    if (catalogue.Ouvrir() && AjouterFiche(catalogue.films(), champs, couverture)) {
        (void)LireFicheFilm(catalogue.films(), contenu);
    }
    return contenu;
}

} // namespace

// Every control gets its value; lists match without regard to case; memo lines become LF lines.
void TestSaisie::saisieDepuisFiche()
{
    // The fixture goes through the same reading and conversion as a real import.
    const ValeursSaisie s = Importer(Fixture("leonie.kbx"));
    ValeursSaisie attendu;
    attendu.edTitre = "Le Destin fabuleux de Léonie";
    attendu.edGenre = "Comédie";
    attendu.edRealisateur = "Jean-Baptiste Morel";
    attendu.edScenario = "Claire Vasseur";
    attendu.edMusique = "Yves Tanguy";
    attendu.edDuree = "02:02:00";
    attendu.edSite = "http://www.leonie-lefilm.fr";
    attendu.edEditeur = "Studio Canal Vidéo";
    attendu.edDateSortie = "25/04/2001";
    attendu.edPublic = 0; // "tous publics"
    attendu.edPrix = "22.5";
    attendu.edActeurs = "Léa Tardieu, Marc Kessler\nRufin, Odile Marceau";
    attendu.edResume =
        "Léonie, serveuse à Montmartre… a bon cœur.\nElle décide de changer la vie des autres (9 €).";
    // List controls hold indexes, so each one is looked up in the list's own entries; a reordered
    // list then changes both sides alike.
    attendu.edCinema = EntreesCinema().indexOf("1.85");
    attendu.edFormat = EntreesFormat().indexOf("16/9");
    attendu.edSupport = EntreesSupport().indexOf("DVD"); // "dvd"
    // Zone and standard are compared as plain indexes into their lists.
    attendu.edZone = 1;
    attendu.edStandard = 1;
    attendu.edDateSortieDVD = "16/10/2001";
    attendu.edSon = 0;
    // Memo values arrive with "\n" between their lines.
    attendu.edLangueG = "Français\nAnglais";
    attendu.edSousTitreG = "Anglais";
    attendu.edEtoiles = 5;
    attendu.edPays = ListePays().indexOf("France");
    attendu.edImg = Couverture();
    // indexOf gives -1 for a missing entry, which is also what the import gives when nothing
    // matches; this guard makes sure the comparison is not satisfied by two failures.
    QVERIFY(attendu.edPays > 0 && attendu.edSupport >= 0);
    QCOMPARE(s, attendu);
}

// A value that no entry matches, an empty one included, leaves its list without selection.
void TestSaisie::valeursHorsDesListes()
{
    // Every list value in this fixture is outside its list, or empty.
    const ValeursSaisie s = Importer(Fixture("brume.kbx"));
    QCOMPARE(s.edTitre, QString("Brume"));
    // All nine list controls must be left without a selection (-1).
    for (const int liste : {s.edEtoiles, s.edPublic, s.edPays, s.edCinema, s.edFormat, s.edSupport, s.edZone,
                            s.edStandard, s.edSon}) {
        QCOMPARE(liste, -1);
    }
    QVERIFY(s.edDuree.isEmpty() && s.edDateSortie.isEmpty() && s.edDateSortieDVD.isEmpty());
    QVERIFY(s.edImg.isEmpty());

    // The first video format carries a carriage return: without it the value is another one.
    QCOMPARE(EntreeEgale(EntreesFormat(), "\r1.33 (4/3)"), 0);
    QCOMPARE(EntreeEgale(EntreesFormat(), "1.33 (4/3)"), -1);
    // Matching ignores letter case, accented capitals included: "HIFI STÉRÉO" finds "Hifi Stéréo"
    // at index 4 of the sound list.
    QCOMPARE(EntreeEgale(EntreesSon(), "HIFI STÉRÉO"), 4);
    // The same holds for country names with an accented capital.
    QCOMPARE(EntreeEgale(ListePays(), "CÔTE D'IVOIRE"), ListePays().indexOf("Côte d'Ivoire"));
}

// A "|" inside a value is not protected: later values move one control along, the 25th piece is dropped.
void TestSaisie::barreDansUneValeur()
{
    Champs champs = FilmComplet("Barre");
    champs.append(qMakePair(QStringLiteral("Genre"), QStringLiteral("Drame|Policier")));
    // The sheet is written and read back through a catalogue, so the "|" reaches the import
    // exactly as it would in a file.
    const ValeursSaisie s = SaisieDepuisFiche(FicheDuFilm(champs));
    QCOMPARE(s.edTitre, QString("Barre"));
    // "Drame|Policier" is cut in two: the genre keeps "Drame" and "Policier" takes the director's
    // control.
    QCOMPARE(s.edGenre, QString("Drame"));
    QCOMPARE(s.edRealisateur, QString("Policier"));
    QCOMPARE(s.edScenario, QString("Hélène Vautrin"));
    QCOMPARE(s.edMusique, QString("Raphaël Mercier"));
    QCOMPARE(s.edDuree, QString("Zoé Lambert"));
    QCOMPARE(s.edSite, QString("01:45:30"));
    // Fields are not checked on import: the release-date control receives the publisher's text.
    QCOMPARE(s.edDateSortie, QString("Éditions Sépia"));
    QCOMPARE(s.edPublic, -1); // "31/05/2005"
    QCOMPARE(s.edPrix, QString("Interdit - 12 ans"));
    QCOMPARE(s.edResume, QString("Anne Dupré, Léo Marin\nJosé Ferrand; Inès Roy"));
    QCOMPARE(s.edFormat, EntreesFormat().indexOf("2.35")); // the cinema format, now in the video list
    QCOMPARE(s.edSupport, -1);                             // "16/9 compatible 4/3"
    QCOMPARE(s.edDateSortieDVD, QString("Secam"));
    QCOMPARE(s.edLangueG, QString("Hifi Stéréo"));
    QCOMPARE(s.edSousTitreG, QString("Français\nAnglais"));
    QCOMPARE(s.edEtoiles, -1); // the subtitles
    QCOMPARE(s.edPays, -1);    // "3 étoiles"; the country itself is dropped
}

// One row with accented letters and a cover, one without a cover, and one whose title holds
// characters that Latin-1 cannot encode.
void TestSaisie::allerRetour_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<bool>("avecCouverture");
    QTest::newRow("accents et couverture") << "L'Été à Noël" << true;
    QTest::newRow("sans couverture") << "Sans image" << false;
    QTest::newRow("hors code page") << "Ōkami – 日本の狼" << true;
}

// From a film of one catalogue to the same film in another, through a file: the 24 values and the cover
// arrive as they left; notes, seen and loan stay behind.
void TestSaisie::allerRetour()
{
    QFETCH(QString, titre);
    QFETCH(bool, avecCouverture);
    CatalogueTemporaire depart;
    QVERIFY(depart.Ouvrir());
    // The cover is stored only for rows that ask for it; otherwise an empty array is passed.
    QVERIFY(AjouterFiche(depart.films(), FilmComplet(titre), avecCouverture ? Couverture() : QByteArray()));
    ContenuFiche contenu;
    // The sheet is taken from the departure catalogue's current record.
    QVERIFY(LireFicheFilm(depart.films(), contenu).estSucces());
    // The file is placed in the departure catalogue's own folder, so it goes away with that
    // catalogue.
    const QString chemin = depart.Chemin("film.kbx");
    QVERIFY(EcrireFichierFiche(chemin, contenu).estSucces());

    CatalogueTemporaire arrivee;
    QVERIFY(arrivee.Ouvrir());
    // The file is imported into a second, empty catalogue, as a new film typed from the imported
    // values.
    const Resultat r = AjouterNouveauFilm(arrivee.films(), Importer(chemin));
    QVERIFY2(r.estSucces(), qPrintable(r.message()));
    Table& films = arrivee.films();
    QCOMPARE(films.RecordCount(), 1);
    QCOMPARE(films.Texte("Titre"), titre);
    // Each sheet field must read back as the same text in both catalogues.
    for (const QString& champ : ChampsFiche()) {
        QCOMPARE(films.Texte(champ), depart.films().Texte(champ));
    }
    QCOMPARE(films.Blob("BlobPicture"), depart.films().Blob("BlobPicture"));
    // The cover field is null exactly when no cover was sent.
    QCOMPARE(films.EstNul("BlobPicture"), !avecCouverture);
    // Fields that are not part of the sheet stay null in the new record.
    for (const char* champ : {"Notes", "Emprunteur", "DateEmprunt"}) {
        QVERIFY2(films.EstNul(champ), champ);
    }
    // The seen flag is not taken from the sheet: the new film gets "Faux".
    QCOMPARE(films.Texte("DejaVu"), QString("Faux"));
    QCOMPARE(films.Texte("Prete"), QString());
}

// Emptied editors store nothing: no date, duration, price, rating, audience, country, format or picture.
void TestSaisie::nouveauFilmSansValeurs()
{
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    Table& films = catalogue.films();
    // The fixture's values fall outside the lists or are empty, so every one of these fields must
    // stay null.
    const Resultat r = AjouterNouveauFilm(films, Importer(Fixture("brume.kbx")));
    QVERIFY2(r.estSucces(), qPrintable(r.message()));
    QCOMPARE(films.Texte("Titre"), QString("Brume"));
    for (const char* champ :
         {"Genre", "Duree", "Sortie", "Prix", "Etoiles", "Public", "Langue", "FormatCinema", "FormatVideo",
          "Support", "ZoneDvd", "Standard", "DateSortieDvd", "Son", "Acteur", "Notes", "BlobPicture"}) {
        QVERIFY2(films.EstNul(champ), champ);
    }
    QCOMPARE(films.Texte("DejaVu"), QString("Faux"));

    // The editor's reset for a new film, before anything is imported.
    const ValeursSaisie vide = SaisieVide(QDate(2005, 5, 31));
    QCOMPARE(vide.edDuree, QString("00:00:00"));
    QCOMPARE(vide.edDateSortie, QString("31/05/2005"));
    // The reset's list indexes must select these exact entries, so a reordered list would break
    // this check.
    QCOMPARE(EntreesEtoiles().at(vide.edEtoiles), QString("Pas d'étoile"));
    QCOMPARE(EntreesPublic().at(vide.edPublic), QString("Tous publics"));
    QCOMPARE(ListePays().at(vide.edPays), QString("Inconnu"));
    // The sound list alone starts without a selection.
    QCOMPARE(vide.edSon, -1);
}

void TestSaisie::titreRefuse_data()
{
    QTest::addColumn<QString>("titre");
    QTest::newRow("vide") << "";
    QTest::newRow("déjà là") << "Zorro";
    QTest::newRow("déjà là, avec accents") << "Été meurtrier";
}

// The editor's own check, before anything is written; the catalogue is left as it was.
void TestSaisie::titreRefuse()
{
    QFETCH(QString, titre);
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    Table& films = catalogue.films();
    // Two films are already present: a refused attempt must leave both untouched.
    QVERIFY(AjouterFiche(films, {{"Titre", "Zorro"}, {"Genre", "Cape"}}));
    QVERIFY(AjouterFiche(films, {{"Titre", "Été meurtrier"}}));
    ValeursSaisie s = Importer(Fixture("leonie.kbx"));
    // Only the title changes; every other value comes from a valid sheet, so the title is the only
    // reason for the refusal.
    s.edTitre = titre;

    const Resultat r = AjouterNouveauFilm(films, s);
    // A Resultat converts to false when it failed.
    QVERIFY(!r);
    QCOMPARE(r.message(), MessageTitreIncorrect);
    QCOMPARE(films.RecordCount(), 2);
    // The table is back in browsing state, with no append left open.
    QCOMPARE(films.EtatTable(), Table::Etat::Navigation);
    // The earlier record is found again with its genre unchanged.
    QVERIFY(films.Locate("Titre", "Zorro"));
    QCOMPARE(films.Texte("Genre"), QString("Cape"));
}

// Only the exact title is a duplicate: other letter case, a leading space, another accent pass as typed.
void TestSaisie::titresAcceptes()
{
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    Table& films = catalogue.films();
    QVERIFY(AjouterFiche(films, {{"Titre", "Zorro"}}));
    ValeursSaisie s = Importer(Fixture("brume.kbx"));
    // The three titles differ from "Zorro" only by case, a leading space or an accent; each is
    // stored exactly as typed.
    for (const QString& titre : {QString("zorro"), QString(" Zorro"), QString("Zorró")}) {
        s.edTitre = titre;
        const Resultat r = AjouterNouveauFilm(films, s);
        QVERIFY2(r.estSucces(), qPrintable(r.message()));
        QCOMPARE(films.Texte("Titre"), titre);
    }
    // 1 existing film + 3 accepted = 4 records.
    QCOMPARE(films.RecordCount(), 4);
}

void TestSaisie::ecritureRefusee_data()
{
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("message");
    // Each row gives the value to set, the field it goes into, and a part of the store's message
    // that must appear in the reply.
    QTest::newRow("date impossible") << "edDateSortie"
                                     << "31/02/2005"
                                     << "'31/02/2005' n'est pas une date correcte pour le champ 'Sortie'";
    QTest::newRow("date DVD incomplète") << "edDateSortieDVD"
                                         << "12/  /2005"
                                         << "n'est pas une date correcte pour le champ 'DateSortieDvd'";
    QTest::newRow("durée impossible") << "edDuree"
                                      << "25:00:00"
                                      << "'25:00:00' n'est pas une heure correcte pour le champ 'Duree'";
    QTest::newRow("prix en lettres") << "edPrix"
                                     << "douze"
                                     << "'douze' n'est pas un montant correct";
    QTest::newRow("prix à deux virgules") << "edPrix"
                                          << "12,5,0"
                                          << "'12,5,0' n'est pas un montant correct";
    // 251 characters, one more than the 250 that the title field keeps.
    QTest::newRow("titre trop long") << "edTitre" << QString(251, u'x')
                                     << "Le texte du champ 'Titre' dépasse 250 caractères";
}

// The store's message, and no half-written record left behind for a later post.
void TestSaisie::ecritureRefusee()
{
    QFETCH(QString, champ);
    QFETCH(QString, valeur);
    QFETCH(QString, message);
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    Table& films = catalogue.films();
    ValeursSaisie s = Importer(Fixture("leonie.kbx"));
    // The row's field name picks which single value to replace; any other name means the title.
    if (champ == "edDateSortie")
        s.edDateSortie = valeur;
    else if (champ == "edDateSortieDVD")
        s.edDateSortieDVD = valeur;
    else if (champ == "edDuree")
        s.edDuree = valeur;
    else if (champ == "edPrix")
        s.edPrix = valeur;
    else
        s.edTitre = valeur;

    const Resultat r = AjouterNouveauFilm(films, s);
    QVERIFY(!r);
    // The expected text only has to be contained in the message, so wording around it may vary.
    QVERIFY2(r.message().contains(message), qPrintable(r.message()));
    QCOMPARE(films.EtatTable(), Table::Etat::Navigation);
    // The refused film left no record behind.
    QCOMPARE(films.RecordCount(), 0);

    // A second, valid film must then post on its own and be the only record.
    s = Importer(Fixture("brume.kbx"));
    QVERIFY(AjouterNouveauFilm(films, s).estSucces());
    QCOMPARE(films.RecordCount(), 1);
    // The refused sheet carried a cover; a null picture here shows that none of its values leaked
    // into the next record.
    QVERIFY(films.EstNul("BlobPicture"));
}

// Prices are stored rounded to four decimals: 12.34567 becomes 12.3457, 12.34564 becomes 12.3456,
// and 9.99995 carries up to 10.
void TestSaisie::prixArrondi_data()
{
    QTest::addColumn<QString>("prix");
    QTest::addColumn<QString>("stocke");
    QTest::newRow("entier") << "7"
                            << "7";
    QTest::newRow("quatre décimales") << "0.0001"
                                      << "0.0001";
    QTest::newRow("arrondi au-dessus") << "12.34567"
                                       << "12.3457";
    QTest::newRow("arrondi au-dessous") << "12.34564"
                                        << "12.3456";
    // The negative half-unit rounds away from zero: -0.00005 becomes -0.0001.
    QTest::newRow("négatif") << "-0.00005"
                             << "-0.0001";
    QTest::newRow("retenue") << "9.99995"
                             << "10";
    // An empty price is accepted and stored as empty text.
    QTest::newRow("vide") << ""
                          << "";
}

void TestSaisie::prixArrondi()
{
    QFETCH(QString, prix);
    QFETCH(QString, stocke);
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    ValeursSaisie s = Importer(Fixture("brume.kbx"));
    s.edPrix = prix;
    const Resultat r = AjouterNouveauFilm(catalogue.films(), s);
    QVERIFY2(r.estSucces(), qPrintable(r.message()));
    // The stored value is compared as text, so trailing zeros and the form of the number are
    // checked too.
    QCOMPARE(catalogue.films().Texte("Prix"), stocke);
}

// A batch keeps what it validated, refuses one film alone, and drops everything when left unvalidated.
void TestSaisie::lotDeFilms()
{
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    ValeursSaisie s = Importer(Fixture("brume.kbx"));
    {
        // The batch works on the catalogue's connection, so every add made through the film table
        // belongs to it.
        Lot lot(catalogue.films().connexion());
        QVERIFY(lot.Commencer().estSucces());
        QVERIFY(AjouterNouveauFilm(catalogue.films(), s).estSucces());
        s.edTitre = "Brume 2";
        QVERIFY(AjouterNouveauFilm(catalogue.films(), s).estSucces());
        // A duplicate title inside the batch is refused on its own, and the batch goes on.
        QCOMPARE(AjouterNouveauFilm(catalogue.films(), s).message(), MessageTitreIncorrect);
        // Validating keeps "Brume" and "Brume 2".
        QVERIFY(lot.Valider().estSucces());
    }
    {
        // This batch is started but never validated before it goes out of scope.
        Lot lot(catalogue.films().connexion());
        QVERIFY(lot.Commencer().estSucces());
        s.edTitre = "Abandonné";
        QVERIFY(AjouterNouveauFilm(catalogue.films(), s).estSucces());
    }
    // The catalogue is opened again so the counts come from what was actually kept: 2 records,
    // with "Abandonné" absent.
    QVERIFY(catalogue.Ouvrir());
    QCOMPARE(catalogue.films().RecordCount(), 2);
    QVERIFY(!catalogue.films().Locate("Titre", "Abandonné"));
    QVERIFY(catalogue.films().Locate("Titre", "Brume 2"));
}

KINOBRAL_TEST_CLASSE(TestSaisie)
