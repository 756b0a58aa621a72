/*
 * Imports fixture collections in several formats into temporary catalogues, then checks the stored
 * fields, notes, covers and report counts through CatalogueTest's Importer and Fiche. Covers are
 * compared against MD5 digests printed by an external Python script. Duplicates are checked under
 * both Doublons modes. A refused file must leave the catalogue's existing film alone. The
 * command-line tool is driven end to end through its exit codes and printed report. QTest runs
 * each _data function first to build the rows its slot fetches.
 */
#include "catalogue_test.h"
#include "system/fichiers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The twelve titles in the order the fixtures list them; collectionFrancaise compares the whole
// list, so the order matters.
const QStringList TitresFrancais = {
    "Le Fabuleux Destin d'Amélie Poulain",
    "À bout de souffle",
    "Les Quatre Cents Coups",
    "Astérix & Obélix : Mission Cléopâtre",
    "La Haine",
    "Les Tontons flingueurs <édition \"50e anniversaire\">",
    "Jules et Jim",
    "Le Dîner de cons",
    "Delicatessen",
    "Persepolis",
    "Intouchables",
    "Cléo de 5 à 7",
};

// Walks the cursor from First to Eof and leaves it there, so callers must Locate again before
// reading fields.
QStringList TousLesTitres(Table& films)
{
    QStringList titres;
    for (films.First(); !films.Eof(); films.Next())
        titres << films.Texte(QStringLiteral("Titre"));
    return titres;
}

} // namespace

class TestImportation : public QObject
{
    Q_OBJECT

private slots:
    void collectionFrancaise_data();
    void collectionFrancaise();
    void couverturesIdentiques_data();
    void couverturesIdentiques();
    void doublonsEcartesOuRenommes();
    void fichierRefuseNAjouteRien_data();
    void fichierRefuseNAjouteRien();
    void valeurTropLongueGardeeDansLesNotes();
    void commandeImporterCollection();
};

void TestImportation::collectionFrancaise_data()
{
    QTest::addColumn<QString>("fichier");
    // prets marks the formats expected to carry loan data; for gcstar and the Tellico CSV the loan
    // checks are skipped.
    QTest::addColumn<bool>("prets");
    QTest::newRow("tc") << "films-fr.tc" << true;
    QTest::newRow("xml avec images") << "films-fr-images.xml" << true;
    QTest::newRow("gcstar") << "films-fr.gcs" << false;
    QTest::newRow("csv de Tellico") << "films-fr.csv" << false;
}

// The values the collection's README points at, wherever each format holds them.
void TestImportation::collectionFrancaise()
{
    QFETCH(QString, fichier);
    QFETCH(bool, prets);
    CatalogueTest c;
    QVERIFY(c.ouvert());
    RapportImport rapport;
    const Resultat r = c.Importer(FixtureCollection(fichier), rapport);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(rapport.ajoutes, 12);
    QVERIFY(rapport.ecartes.isEmpty());
    QVERIFY(rapport.valeursEnNotes > 12); // roles, producers... have no field
    // Compares the whole list, so file order must be kept, not only the count.
    QCOMPARE(TousLesTitres(c.films()), TitresFrancais);

    auto amelie = c.Fiche(TitresFrancais.at(0));
    // Only the start of the actor list is fixed, so further names may follow.
    QVERIFY(amelie.value("Acteur").startsWith("Audrey Tautou, Mathieu Kassovitz, Rufus, Lorella Cravotta"));
    QVERIFY(!amelie.value("Acteur").contains("Amélie Poulain")); // roles stay out of the actor list...
    QVERIFY(amelie.value("Notes").contains("Audrey Tautou : Amélie Poulain")); // ...but are kept
    QVERIFY(amelie.value("Notes").contains("Édition collector 2 DVD"));
    QCOMPARE(amelie.value("Realisateur"), "Jean-Pierre Jeunet");
    QCOMPARE(amelie.value("Scenario"), "Guillaume Laurant, Jean-Pierre Jeunet");
    QCOMPARE(amelie.value("Langue"), "France");
    // Langue keeps a single country; the other one is kept as text in the notes.
    QVERIFY(amelie.value("Notes").contains("Allemagne")); // the second country
    QCOMPARE(amelie.value("Duree"), "02:02:00");
    QCOMPARE(amelie.value("Sortie"), "01/01/2001");
    QCOMPARE(amelie.value("Etoiles"), "5 étoiles");
    QCOMPARE(amelie.value("Standard"), "Pal");
    QCOMPARE(amelie.value("Prix"), "22.5");
    QCOMPARE(amelie.value("Musique"), "Yann Tiersen");

    const auto souffle = c.Fiche(TitresFrancais.at(1));
    QVERIFY(souffle.value("Notes").contains("Jean-Paul Belmondo : Michel Poiccard, alias László Kovács"));
    QCOMPARE(souffle.value("Etoiles"), "4 étoiles");

    const auto haine = c.Fiche("La Haine");
    QVERIFY(haine.value("Resume").contains(u'…'));
    QVERIFY(haine.value("Resume").contains(u'«'));

    const auto delicatessen = c.Fiche("Delicatessen");
    QCOMPARE(delicatessen.value("Realisateur"), "Jean-Pierre Jeunet, Marc Caro");
    QVERIFY(delicatessen.value("Musique").contains("Carlos d'Alessio"));

    // Line breaks: Tellico's "<br/>" and film 10's real ones both become lines.
    QVERIFY(c.Fiche("Persepolis").value("Resume").contains("\r\n"));
    QVERIFY(amelie.value("Resume").contains("\r\n"));
    QVERIFY(!amelie.value("Resume").contains("<br"));

    const auto cleo = c.Fiche("Cléo de 5 à 7");
    // Prix holds 59.9 while the notes keep the text "59,90 € (coffret)".
    QCOMPARE(cleo.value("Prix"), "59.9");
    QVERIFY(cleo.value("Notes").contains("59,90 € (coffret)"));

    const auto asterix = c.Fiche("Astérix & Obélix : Mission Cléopâtre");
    QVERIFY(asterix.value("Notes").contains(u'&'));

    // Loan fields are checked only for the formats marked prets in the data.
    if (prets) {
        const auto jules = c.Fiche("Jules et Jim");
        QCOMPARE(jules.value("Prete"), "Vrai");
        QCOMPARE(jules.value("Emprunteur"), "Élodie Marchand");
        QCOMPARE(jules.value("DateEmprunt"), "10/02/2024");
        QVERIFY(jules.value("Notes").contains("Pour son ciné-club"));
        // The loan's second date appears only in the notes, in year-month-day form.
        QVERIFY(jules.value("Notes").contains("2024-03-10"));
        const auto diner = c.Fiche("Le Dîner de cons");
        QCOMPARE(diner.value("Emprunteur"), "Thomas Nguyen");
        QCOMPARE(diner.value("DateEmprunt"), "03/05/2024");
        QCOMPARE(diner.value("ZoneDvd"), "Zone 1");
        QCOMPARE(diner.value("Standard"), "Ntsc");
        // La Haine is not on loan, so its Prete must not read Vrai.
        QVERIFY(c.Fiche("La Haine").value("Prete") != "Vrai");
    }
}

void TestImportation::couverturesIdentiques_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::newRow("tc") << "films-fr.tc";
    QTest::newRow("xml avec images") << "films-fr-images.xml";
}

// The covers are the JPEG bytes of the file, as Python's zip and XML readers find them.
void TestImportation::couverturesIdentiques()
{
    QFETCH(QString, fichier);
    const QString source = FixtureCollection(fichier);
    // The script sits beside the fixtures folder and prints one line per cover: the title, a tab,
    // then the hex MD5 of its image bytes.
    const QString script = QStringLiteral(KINOBRAL_FIXTURES "../collections/couvertures_source.py");
    int code = -1;
    const QStringList attendues = QString::fromUtf8(SortieDe("/usr/bin/python3", {script, source}, &code))
                                      .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(code, 0);
    // Six of the twelve films carry a cover in both formats.
    QCOMPARE(attendues.size(), 6);

    CatalogueTest c;
    QVERIFY(c.ouvert());
    RapportImport rapport;
    QVERIFY(c.Importer(source, rapport));
    int avecCouverture = 0;
    for (c.films().First(); !c.films().Eof(); c.films().Next())
        avecCouverture += c.films().EstNul(QStringLiteral("BlobPicture")) ? 0 : 1;
    QCOMPARE(avecCouverture, 6);
    for (const QString& ligne : attendues) {
        const QString titre = ligne.section(u'\t', 0, 0);
        QVERIFY2(c.films().Locate(QStringLiteral("Titre"), titre), qPrintable(titre));
        const QByteArray stockee = c.films().Blob(QStringLiteral("BlobPicture"));
        // Each stored cover must hash to the script's digest for the same title, so its bytes
        // reached the catalogue unchanged.
        QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(stockee, QCryptographicHash::Md5).toHex()),
                 ligne.section(u'\t', 1, 1));
    }
}

// 1000 films, 923 titles: the repeats are left out and listed, or numbered.
void TestImportation::doublonsEcartesOuRenommes()
{
    // The fixture holds 1000 films with 923 distinct titles, packed without its images folder.
    const QString fichier = FixtureCollection("films-1000-sans-images.tc");
    {
        CatalogueTest c;
        QVERIFY(c.ouvert());
        RapportImport rapport;
        QVERIFY(c.Importer(fichier, rapport, Doublons::Ignorer));
        // The 923 added and 77 left out add up to the 1000 films read.
        QCOMPARE(rapport.ajoutes, 923);
        QCOMPARE(rapport.ecartes.size(), 77);
        QCOMPARE(rapport.couverturesIntrouvables, 23); // the repacked file has no images/
        QCOMPARE(c.films().RecordCount(), 923);
        // Each left-out title is already in the catalogue through its first occurrence.
        for (const QString& titre : rapport.ecartes)
            QVERIFY(c.films().Locate(QStringLiteral("Titre"), titre));
    }
    CatalogueTest c;
    QVERIFY(c.ouvert());
    RapportImport rapport;
    // The catalogue is fresh, so only repeats within the file clash: all 1000 go in and 77 get a
    // new title.
    QVERIFY(c.Importer(fichier, rapport, Doublons::Renommer));
    QCOMPARE(rapport.ajoutes, 1000);
    QCOMPARE(rapport.renommes.size(), 77);
    for (const auto& [avant, apres] : rapport.renommes) {
        // A renamed title is the original followed by " (" and a number.
        QVERIFY(apres.startsWith(avant + QStringLiteral(" (")));
        QVERIFY(c.films().Locate(QStringLiteral("Titre"), apres));
    }
    // A second import against the catalogue: every title is taken, so every film gets the next number.
    RapportImport encore;
    QVERIFY(c.Importer(fichier, encore, Doublons::Renommer));
    // Each of the 1000 titles now clashes with the catalogue, so every film is renamed and the
    // total reaches 2000.
    QCOMPARE(encore.renommes.size(), 1000);
    QCOMPARE(c.films().RecordCount(), 2000);
    const QString premier = rapport.renommes.first().first;
    // premier occurs more than once in the file, so after the first import both it and a numbered
    // copy exist; a copy from the second import takes " (3)".
    QVERIFY(c.films().Locate(QStringLiteral("Titre"), premier + QStringLiteral(" (3)")));
}

void TestImportation::fichierRefuseNAjouteRien_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("erreur");
    // The damaged inputs are derived from the real fixtures' bytes.
    QFile tc(FixtureCollection("films-fr.tc"));
    QVERIFY(tc.open(QIODevice::ReadOnly));
    const QByteArray zip = tc.readAll();
    QFile xml(FixtureCollection("films-fr-images.xml"));
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QByteArray document = xml.readAll();
    // Cut after the sixth entry: five films would be read before the fault.
    const qsizetype coupe = document.indexOf("<entry id=\"6\"");
    // Half of the archive, cut with no regard for entry boundaries.
    QTest::newRow("zip tronqué") << zip.left(zip.size() / 2) << "a.tc" << int(Erreur::FichierEndommage);
    // coupe plus 200 bytes ends inside the sixth entry, after five complete films.
    QTest::newRow("xml tronqué") << document.left(coupe + 200) << "a.xml" << int(Erreur::FichierEndommage);
    // A mismatched closing tag makes the document not well-formed.
    QTest::newRow("xml invalide") << QByteArray(document).replace("<title>Delicatessen</title>",
                                                                  "<title>Delicatessen</titre>")
                                  << "a.xml" << int(Erreur::FichierEndommage);
    // The quote opened before Comédie is never closed, so the rest of the file would fall inside
    // one field.
    QTest::newRow("csv guillemets ouverts") << QByteArray("Titre,Genre\nA,Drame\nB,\"Comédie\nC,Drame\n")
                                            << "a.csv" << int(Erreur::FichierEndommage);
    // Without a Titre column the CSV is not recognised at all, which is a different error from a
    // damaged file.
    QTest::newRow("csv sans titre") << QByteArray("Nom,Genre\nA,Drame\n") << "a.csv"
                                    << int(Erreur::FormatNonReconnu);
    // A well-formed Tellico document whose collection the row names as books is refused as
    // unrecognised, not as damaged.
    QTest::newRow("collection de livres")
        << QByteArray(
               "<?xml version=\"1.0\"?><tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">"
               "<collection type=\"2\" title=\"Livres\"><entry id=\"1\"><title>Un livre</title></entry>"
               "</collection></tellico>")
        << "livres.xml" << int(Erreur::FormatNonReconnu);
    // The .gcs name does not get the file accepted; these bytes are refused as unrecognised.
    QTest::newRow("image") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "a.gcs"
                           << int(Erreur::FormatNonReconnu);
    // As the row name says, an archive without tellico.xml; it is refused as unrecognised.
    QTest::newRow("zip sans tellico.xml")
        << QByteArray::fromBase64(
               "UEsDBBQAAAAAAE0kjV2DFtyMAQAAAAEAAAANAAAAaW1hZ2VzL2EuanBlZ3hQSwECFAMUAAAAAABNJI1dgxbcjA"
               "EAAAABAAAADQAAAAAAAAAAAAAAgAEAAAAAaW1hZ2VzL2EuanBlZ1BLBQYAAAAAAQABADsAAAAsAAAAAAA=")
        << "vide.tc" << int(Erreur::FormatNonReconnu);
}

// A refused file leaves the catalogue as it was, even when films were read before the fault.
void TestImportation::fichierRefuseNAjouteRien()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, nom);
    QFETCH(int, erreur);
    CatalogueTest c;
    QVERIFY(c.ouvert());
    // A film added before the import lets the check tell an untouched catalogue from an emptied
    // one.
    QVERIFY(c.films().Append());
    QVERIFY(c.films().EcrireTexte(QStringLiteral("Titre"), QStringLiteral("Déjà là")));
    QVERIFY(c.films().Post());
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(nom);
    QVERIFY(EcrireFichierSur(chemin, contenu));
    RapportImport rapport;
    const Resultat r = c.Importer(chemin, rapport);
    QVERIFY(!r);
    // erreur is stored as int because the data column is declared int, and is cast back to Erreur
    // for the check.
    QVERIFY2(r.est(static_cast<Erreur>(erreur)), qPrintable(r.message()));
    QVERIFY(!r.message().isEmpty());
    QCOMPARE(rapport.ajoutes, 0);
    // Only the film that was there before remains, even for the truncated XML, where five films
    // were read before the fault.
    QCOMPARE(TousLesTitres(c.films()), QStringList{"Déjà là"});
}

// A value longer than its field is not cut: it is kept whole in the notes.
void TestImportation::valeurTropLongueGardeeDansLesNotes()
{
    const QString longue = QString(300, u'x');
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("long.csv");
    QVERIFY(EcrireFichierSur(
        chemin, QStringLiteral("Titre;Genre;Durée\nLong;%1;pas une durée\n").arg(longue).toUtf8()));
    CatalogueTest c;
    QVERIFY(c.ouvert());
    RapportImport rapport;
    QVERIFY(c.Importer(chemin, rapport));
    // Two values go to the notes: the overlong Genre and the unreadable duration.
    QCOMPARE(rapport.valeursEnNotes, 2);
    const auto fiche = c.Fiche("Long");
    // Genre stays empty and is not filled with a shortened value.
    QCOMPARE(fiche.value("Genre"), QString());
    QVERIFY(fiche.value("Notes").contains("Genre : " + longue));
    QVERIFY(fiche.value("Notes").contains("Durée : pas une durée"));
}

// The tool prints the report, and exits 1 when nothing could be added.
void TestImportation::commandeImporterCollection()
{
    QTemporaryDir programme;
    QVERIFY(programme.isValid());
    // Every run points --dossier at the same temporary folder, so the runs share one catalogue.
    const QStringList base = {"--dossier", programme.path(), "importer-collection",
                              FixtureCollection("films-fr.tc")};
    int code = -1;
    QString sortie = QString::fromUtf8(SortieDe(CheminCli(), base, &code));
    QCOMPARE(code, 0);
    QVERIFY2(sortie.contains("Films ajoutés : 12\n"), qPrintable(sortie));
    QVERIFY(sortie.contains("Valeurs conservées dans les notes : "));

    // The same file again: all 12 titles are already present and none is added, so the tool exits
    // 1.
    sortie = QString::fromUtf8(SortieDe(CheminCli(), base, &code));
    QCOMPARE(code, 1);
    QVERIFY(sortie.contains("Films ajoutés : 0\n"));
    QVERIFY(
        sortie.contains("Films écartés (titre déjà présent) : 12\n  Le Fabuleux Destin d'Amélie Poulain\n"));

    // With renommer, the 12 clashing films go in as " (2)" copies and the run exits 0.
    sortie = QString::fromUtf8(SortieDe(CheminCli(), base + QStringList{"--doublons", "renommer"}, &code));
    QCOMPARE(code, 0);
    QVERIFY(
        sortie.contains("Films renommés : 12\n  Le Fabuleux Destin d'Amélie Poulain -> Le Fabuleux Destin "
                        "d'Amélie Poulain (2)\n"));

    // fusionner ends with exit code 2, distinct from the 1 of a run that added nothing.
    SortieDe(CheminCli(), base + QStringList{"--doublons", "fusionner"}, &code);
    QCOMPARE(code, 2);

    // The same catalogue out again: 24 films.
    const QString csv = programme.filePath("sortie.csv");
    // 24 films: 12 from the first run and 12 renamed copies, while the refused runs added none.
    sortie = QString::fromUtf8(
        SortieDe(CheminCli(), {"--dossier", programme.path(), "exporter-csv", csv, "--tableur"}, &code));
    QCOMPARE(code, 0);
    QCOMPARE(sortie, QStringLiteral("Films exportés : 24\n"));
    QVERIFY(QFile::exists(csv));
    sortie = QString::fromUtf8(SortieDe(
        CheminCli(), {"--dossier", programme.path(), "exporter-site", programme.filePath("site")}, &code));
    QCOMPARE(code, 0);
    // Twelve covers: each successful import of films-fr.tc stores 6, as couverturesIdentiques
    // checks, and two imports succeeded.
    QCOMPARE(sortie, QStringLiteral("Films exportés : 24\nJaquettes : 12\n"));
    QVERIFY(QFile::exists(programme.filePath("site/index.html")));
    // A path that does not exist ends with exit code 1, like a run that adds nothing.
    SortieDe(CheminCli(),
             {"--dossier", programme.path(), "importer-collection", programme.filePath("absent.tc")}, &code);
    QCOMPARE(code, 1);
}

KINOBRAL_TEST_CLASSE(TestImportation)

#include "tst_importation.moc"
