/*
 * Runs the command-line tool as a separate process, through ExecuterCli with a catalogue folder
 * and arguments, to check exporter-fiche and importer-fiche end to end. One test carries a full
 * film with a cover out of one catalogue and into another. Another imports several files in one
 * run, where bad files are reported and skipped. A third covers refused exports and their exit
 * codes. Lignes and ChampsPortes cut the tool's output into lines and drop what a sheet does not
 * carry, so two fiche outputs can be compared.
 */
#include "outils_echange.h"
#include "outils_test.h"
#include "tests_echange.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QtEndian>

namespace {

QStringList Lignes(const QString& texte)
{
    // SkipEmptyParts drops the empty piece a final newline leaves. A line such as "Notes=" is not
    // empty and is kept.
    return texte.split(u'\n', Qt::SkipEmptyParts);
}

// The fields `fiche` prints, less those the sheet does not carry.
QStringList ChampsPortes(const QString& sortie)
{
    QStringList lignes;
    for (const QString& ligne : Lignes(sortie)) {
        // The field name is the text before the first '='.
        const QString champ = ligne.section(u'=', 0, 0);
        // Num differs between two catalogues; the other five are fields the sheet leaves out.
        if (!QStringList{"Num", "Notes", "DejaVu", "Prete", "Emprunteur", "DateEmprunt"}.contains(champ))
            lignes << ligne;
    }
    return lignes;
}

} // namespace

// Out of one catalogue and into another through the tool, as the program would store it.
void TestCommandesEchange::exporterPuisImporter()
{
    QTemporaryDir depart;
    QTemporaryDir arrivee;
    QVERIFY(depart.isValid() && arrivee.isValid());
    QStringList ajout;
    for (const auto& [champ, valeur] : FilmComplet("Le Dîner")) {
        // Real CR LF in a value is passed as the four characters \r\n on the command line, the
        // same form fiche prints.
        ajout << champ + u'=' + QString(valeur).replace("\r\n", "\\r\\n");
    }
    // The cover is given as '@' followed by a file path; the file's bytes are checked at the end
    // of the exported sheet.
    ajout << "BlobPicture=@" + Fixture("couverture.jpg");
    Execution e = ExecuterCli(depart.path(), QStringList{"ajouter"} + ajout);
    QVERIFY2(e.code == 0, qPrintable(e.erreur));

    const QString fichier = depart.filePath("diner.kbx");
    e = ExecuterCli(depart.path(), {"exporter-fiche", "Le Dîner", fichier});
    QVERIFY2(e.code == 0, qPrintable(e.erreur));
    const QByteArray octets = LireFichier(fichier);
    // The first 4 bytes hold the text length N, little-endian.
    const qint32 n = qFromLittleEndian<qint32>(octets.constData());
    // 4 + N bytes of text, then 14 for the 4-byte type length and the 10 characters of
    // "TJPEGImage", then the cover.
    QCOMPARE(octets.size(), 4 + n + 14 + Couverture().size());
    QVERIFY(octets.endsWith(Couverture()));

    e = ExecuterCli(arrivee.path(), {"importer-fiche", fichier});
    QVERIFY2(e.code == 0, qPrintable(e.erreur));
    // A successful import writes nothing to the error stream.
    QCOMPARE(e.erreur, QString());
    const Execution avant = ExecuterCli(depart.path(), {"fiche", "Le Dîner"});
    const Execution apres = ExecuterCli(arrivee.path(), {"fiche", "Le Dîner"});
    QCOMPARE(apres.code, 0);
    QCOMPARE(ChampsPortes(apres.sortie), ChampsPortes(avant.sortie));
    // Fields the sheet does not carry take their empty or default value in the receiving
    // catalogue.
    QVERIFY(Lignes(apres.sortie).contains("DejaVu=Faux"));
    QVERIFY(Lignes(apres.sortie).contains("Notes="));
}

// A refused file is reported with its name and the others go on; the run ends with 1.
void TestCommandesEchange::importerPlusieursFichiers()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString abimee = dossier.filePath("abimee.kbx");
    // A negative text length followed by one byte makes a damaged sheet.
    QVERIFY(EcrireFichier(abimee, Entier32(-5) + "x"));
    const QString absente = dossier.filePath("absente.kbx");
    const QString leonie = Fixture("leonie.kbx");

    // Léonie is given twice, so the second copy is a duplicate. The damaged, duplicate and missing
    // files give the three errors, in argument order, and the run ends with 1.
    const Execution e = ExecuterCli(
        dossier.path(), {"importer-fiche", leonie, abimee, Fixture("brume.kbx"), leonie, absente});
    QCOMPARE(e.code, 1);
    const QStringList erreurs = Lignes(e.erreur);
    QCOMPARE(erreurs.size(), 3);
    // Each error line starts with the file's path and " : ".
    QVERIFY2(erreurs.at(0).startsWith(abimee + " : La fiche « " + abimee + " » est endommagée"),
             qPrintable(erreurs.at(0)));
    QCOMPARE(erreurs.at(1), leonie + " : Attention, ce titre est incorrect ou existe déjà dans la base !");
    QVERIFY2(erreurs.at(2).startsWith(absente + " : Impossible d'ouvrir le fichier \"" + absente + "\"."),
             qPrintable(erreurs.at(2)));

    const Execution titres = ExecuterCli(dossier.path(), {"titres"});
    // Exactly two films: the damaged, duplicate and missing files added nothing.
    QCOMPARE(Lignes(titres.sortie), (QStringList{"Brume", "Le Destin fabuleux de Léonie"}));
    const QStringList fiche =
        Lignes(ExecuterCli(dossier.path(), {"fiche", "Le Destin fabuleux de Léonie"}).sortie);
    QVERIFY(fiche.contains("Public=Tous publics"));
    QVERIFY(fiche.contains("Support=DVD"));
    QVERIFY(fiche.contains("Acteur=Léa Tardieu, Marc Kessler\\r\\nRufin, Odile Marceau"));
    // fiche prints the picture as its byte count, here the cover's size.
    QVERIFY(fiche.contains(QString("BlobPicture=%1").arg(Couverture().size())));
}

void TestCommandesEchange::exporterRefuse()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QVERIFY(ExecuterCli(dossier.path(), {"ajouter", "Titre=Seul"}).code == 0);

    // An unknown title gives code 1 and this exact message.
    Execution e = ExecuterCli(dossier.path(), {"exporter-fiche", "Absent", dossier.filePath("a.kbx")});
    QCOMPARE(e.code, 1);
    QCOMPARE(e.erreur, QString("Le film « Absent » n'existe pas dans le catalogue.\n"));

    const QString chemin = dossier.filePath("absent/a.kbx");
    // The parent folder does not exist, and the export must not create it.
    e = ExecuterCli(dossier.path(), {"exporter-fiche", "Seul", chemin});
    QCOMPARE(e.code, 1);
    QVERIFY2(e.erreur.startsWith("Impossible de créer le fichier \"" + chemin + "\". "),
             qPrintable(e.erreur));
    QVERIFY(!QFileInfo::exists(dossier.filePath("absent")));

    // With no destination argument the code is 2, not the 1 of a failed export.
    e = ExecuterCli(dossier.path(), {"exporter-fiche", "Seul"});
    QCOMPARE(e.code, 2);
}

KINOBRAL_TEST_CLASSE(TestCommandesEchange)
