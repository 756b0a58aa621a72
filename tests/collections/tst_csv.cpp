/*
 * Checks CSV exchange with the catalogue by writing films through the table, exporting them with
 * ExporterCsv, then reading the bytes back or importing them into a fresh CatalogueTest. One test
 * exports and re-imports, then compares each film's Fiche field by field. One checks the
 * spreadsheet variant's separator, code page and replacement count. One imports a file written by
 * an external Python script. Each test builds its own temporary catalogue and folder, so none
 * depends on another.
 */
#include "catalogue_test.h"
#include "collections/exportation.h"
#include "system/cp1252.h"
#include "system/fichiers.h"

#include <QTest>

namespace {

// Films using every field, with what CSV and spreadsheets find awkward: separators, quotes, line
// breaks, leading spaces, characters outside Windows-1252.
const QList<QHash<QString, QString>> FilmsComplets = {
    {{"Titre", "Le « Grand » Voyage; \"version\", longue"},
     {"Editeur", "Films & Cie"},
     {"Genre", "Aventure"},
     {"Realisateur", "Anne Roy, Paul Vidal"},
     {"Acteur", "Luc Bon\nEva Clair"},
     {"Resume", "Première ligne\n\nTroisième ligne, avec \"guillemets\"; et point-virgule"},
     {"Etoiles", "3 étoiles"},
     {"Site", "http://exemple.example/?a=1&b=2"},
     {"Sortie", "31/05/2005"},
     {"Scenario", "Paul Vidal"},
     {"Musique", "Marc Petit"},
     {"Langue", "France"},
     {"Duree", "01:45:00"},
     {"Support", "DVD"},
     {"DateSortieDvd", "01/12/2005"},
     {"DejaVu", "Vrai"},
     {"Prete", "Vrai"},
     {"Multimedia", "Bonus"},
     {"FormatVideo", "16/9"},
     {"Notes", "Note Ω et 🎬\nseconde ligne"},
     {"Emprunteur", "Élodie"},
     {"DateEmprunt", "10/02/2024"},
     {"Standard", "Pal"},
     {"ZoneDvd", "Zone 2"},
     {"Public", "Tous publics"},
     {"Son", "DTS"},
     {"Prix", "19.99"},
     {"Audio", "Français\nAnglais"},
     {"SousTitres", "Anglais"},
     {"FormatCinema", "2.35"}},
    {{"Titre", "  Ω espace devant"}, {"Genre", "Drame"}, {"Prete", "Faux"}, {"Notes", "\"\""}},
    {{"Titre", "Sans rien d'autre"}},
};

// Appends one film and writes each given field as text before posting; a failed QVERIFY returns
// only from this helper, so callers must check QTest::currentTestFailed.
void Remplir(Table& films, const QHash<QString, QString>& film)
{
    QVERIFY(films.Append());
    for (auto it = film.begin(); it != film.end(); ++it) {
        QString valeur = it.value();
        // Memo fields are stored with CRLF line ends, so "\n" in the fixtures becomes "\r\n"
        // before writing; Fiche reads the stored form, which keeps the round-trip comparison
        // consistent.
        if (SchemaFilms().Champ(it.key())->type == TypeChamp::Memo)
            valeur.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const Resultat r = films.EcrireTexte(it.key(), valeur);
        QVERIFY2(r, qPrintable(it.key() + ": " + r.message()));
    }
    QVERIFY(films.Post());
}

} // namespace

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void allerRetour();
    void tableur();
    void tableurFrancaisEcritParPython();
};

// Export, then import into an empty catalogue: every field of every film comes back as it was.
void TestCsv::allerRetour()
{
    CatalogueTest depart;
    QVERIFY(depart.ouvert());
    for (const auto& film : FilmsComplets) {
        Remplir(depart.films(), film);
        // A failed QVERIFY inside Remplir marks the test failed but does not stop it, so it stops
        // here.
        if (QTest::currentTestFailed())
            return;
    }
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("collection.csv");
    RapportExport export_;
    QVERIFY(ExporterCsv(depart.films(), chemin, false, export_));
    // One exported row per film in FilmsComplets, including the one holding only a title.
    QCOMPARE(export_.films, 3);
    QByteArray octets;
    QVERIFY(LireFichierBorne(chemin, LimiteFichierTexte, octets));
    // The comma export begins with a fixed three-byte prefix, followed by a header starting with
    // Titre, Editeur, Genre.
    QVERIFY(octets.startsWith("\xEF\xBB\xBF"
                              "Titre,Editeur,Genre,"));

    CatalogueTest arrivee;
    QVERIFY(arrivee.ouvert());
    RapportImport rapport;
    const Resultat r = arrivee.Importer(chemin, rapport);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(rapport.ajoutes, 3);
    // Nothing exported is too long or malformed for its field, so no value is diverted to the
    // notes.
    QCOMPARE(rapport.valeursEnNotes, 0);
    for (const auto& film : FilmsComplets) {
        const auto avant = depart.Fiche(film.value("Titre"));
        const auto apres = arrivee.Fiche(film.value("Titre"));
        QVERIFY(!avant.isEmpty());
        // Only fields Fiche returns are compared; it leaves out binary and auto-increment fields.
        for (auto it = avant.begin(); it != avant.end(); ++it)
            QCOMPARE(apres.value(it.key()), it.value());
    }
}

// For older spreadsheets: ";" and Windows-1252, what the code page lacks written "?" and counted.
void TestCsv::tableur()
{
    CatalogueTest c;
    QVERIFY(c.ouvert());
    Remplir(c.films(), FilmsComplets.at(1));
    Remplir(c.films(), FilmsComplets.at(2));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("tableur.csv");
    RapportExport rapport;
    QVERIFY(ExporterCsv(c.films(), chemin, true, rapport));
    // Of the two films, only the first has a character outside Windows-1252 (the Ω in its title),
    // so exactly one replacement is counted.
    QCOMPARE(rapport.caracteresRemplaces, 1);
    QByteArray octets;
    QVERIFY(LireFichierBorne(chemin, LimiteFichierTexte, octets));
    // The spreadsheet form has no prefix before its header and separates with ";".
    QVERIFY(octets.startsWith("Titre;Editeur;Genre;"));
    const QString texte = DecoderCp1252(octets);
    // The row follows the header's CRLF: the two leading spaces survive, Ω becomes "?", and the
    // empty Editeur leaves ";;" before Drame.
    QVERIFY(texte.contains("\r\n  ? espace devant;;Drame;"));
    QVERIFY(texte.contains("Sans rien d'autre;"));
}

// A file as a French spreadsheet saves it, written by Python's csv module: ";" and Windows-1252, the
// program's captions in the header, a memo with a line break.
void TestCsv::tableurFrancaisEcritParPython()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("tableur.csv");
    const QString script =
        QStringLiteral("import csv, sys\n"
                       "with open(sys.argv[1], 'w', newline='', encoding='cp1252') as f:\n"
                       "    w = csv.writer(f, delimiter=';')\n"
                       "    w.writerow(['Titre', 'Réalisateur', 'Durée', 'Pays', 'Résumé', 'Prix', 'Date de "
                       "sortie', 'Éditeur',"
                       " 'Préférence', 'Remarque'])\n"
                       "    w.writerow(['Été meurtrier', 'Jean Becker', '02:10:00', 'France', 'Une "
                       "vengeance.\\nEn été.', '12.5',"
                       " '11/05/1983', 'Films; & Cie', '4 étoiles', 'copie d\\'un ami'])\n"
                       "    w.writerow(['Les \"Bronzés\"', '', '', 'Etats-Unis', '', '', '', '', '', ''])\n");
    int code = -1;
    // With -c, the path after the script becomes sys.argv[1], the file the script writes; a
    // non-zero code means the fixture was not produced.
    SortieDe("/usr/bin/python3", {"-c", script, chemin}, &code);
    QCOMPARE(code, 0);
    CatalogueTest c;
    QVERIFY(c.ouvert());
    RapportImport rapport;
    const Resultat r = c.Importer(chemin, rapport);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(rapport.ajoutes, 2);
    // Only the Remarque column matches no field, so its value alone goes to the notes, as
    // "Remarque : copie d'un ami".
    QCOMPARE(rapport.valeursEnNotes, 1);
    const auto ete = c.Fiche("Été meurtrier");
    QCOMPARE(ete.value("Realisateur"), "Jean Becker");
    QCOMPARE(ete.value("Duree"), "02:10:00");
    QCOMPARE(ete.value("Langue"), "France");
    // The "\n" inside the quoted memo stays part of the value and is stored as CRLF.
    QCOMPARE(ete.value("Resume"), "Une vengeance.\r\nEn été.");
    QCOMPARE(ete.value("Prix"), "12.5");
    QCOMPARE(ete.value("Sortie"), "11/05/1983");
    // The ";" inside the quoted publisher stays in the value and does not split the row.
    QCOMPARE(ete.value("Editeur"), "Films; & Cie");
    QCOMPARE(ete.value("Etoiles"), "4 étoiles");
    QCOMPARE(ete.value("Notes"), "Remarque : copie d'un ami");
    // The second row's empty cells do not stop its non-empty country from being stored.
    QCOMPARE(c.Fiche("Les \"Bronzés\"").value("Langue"), "Etats-Unis");
}

KINOBRAL_TEST_CLASSE(TestCsv)

#include "tst_csv.moc"
