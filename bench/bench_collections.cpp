// bench_collections [COLLECTION_10K.tc COLLECTION_100K.tc]
// Whole-collection import and export, each against its floor measured in the same run:
//   - import of a Tellico .tc (10,000 and 100,000 films, ~3 % with covers) against reading its tellico.xml
//     out of the zip and through QXmlStreamReader doing nothing (the reader and the mapping alone are
//     reported beside it); and the cost per film, 100,000 against 10,000;
//   - importer-fiche's loop over 10,000 and 100,000 sheet files, per film;
//   - the static site of the 100,000-film catalogue against copying its covers' bytes to files, and
//     against writing as many files of the same sizes.
// Without arguments the two Tellico files are written first (in the temporary folder), in Tellico's
// layout with its field names.
#include "catalogue/connexion.h"
#include "catalogue/tdm.h"
#include "collections/exportation.h"
#include "collections/importation.h"
#include "collections/lecteurs.h"
#include "exchange/fichefichier.h"
#include "exchange/saisiefilm.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <zip.h>

namespace {

// Runs the operation once and converts the elapsed nanoseconds to milliseconds, so 2,500,000 ns
// gives 2.5 ms. Unlike Mediane in the other benchmarks, there is no repetition, so every figure
// this file prints comes from a single run.
double Chrono(const std::function<void()>& operation)
{
    QElapsedTimer chrono;
    chrono.start();
    operation();
    return static_cast<double>(chrono.nsecsElapsed()) / 1e6;
}

// Escapes the characters that are special in XML text, such as &, < and >, before the text is
// placed between Tellico's tags.
QString Echapper(const QString& texte)
{
    return texte.toHtmlEscaped();
}

// A Tellico 3.4 video collection of n films in the zip layout: tellico.xml, then images/<id>.
bool EcrireCollectionTellico(const QString& chemin, int n)
{
    // The fixed seed makes every run generate the same titles, names, years and covers, so timings
    // from separate runs measure identical collections.
    QRandomGenerator alea(7);
    const QStringList mots = {"nuit",    "été",    "retour", "voyage",  "secret", "rivière",
                              "mémoire", "jardin", "cœur",   "tempête", "soleil", "hiver",
                              "Paris",   "trésor", "orage",  "lumière"};
    const QStringList noms = {"Renoir", "Truffaut", "Godard", "Varda", "Rohmer", "Chabrol", "Besson", "Demy"};
    const QStringList prenoms = {"Jean", "Agnès", "Éric", "Céline", "Louis", "Hélène", "Luc", "Jeanne"};
    const QStringList genres = {"Comédie", "Drame", "Policier", "Aventure", "Western", "Thriller"};
    const QStringList pays = {"France", "Belgique", "USA", "Italie", "Royaume-Uni", "Japon"};
    // Each call draws a first name and then a last name from alea. Adding or reordering calls
    // changes every value drawn after it.
    const auto nom = [&] {
        return prenoms.at(alea.bounded(prenoms.size())) + u' ' + noms.at(alea.bounded(noms.size()));
    };

    QList<QByteArray> images;
    // Twenty distinct JPEG covers grow with i, from 300×450 for i = 0 to 680×1020 for i = 19.
    // Their blue channel is drawn from alea.
    for (int i = 0; i < 20; ++i) {
        QImage image(300 + 20 * i, 450 + 30 * i, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7 + i * 13) & 255, (y * 3) & 255, alea.bounded(256)));
        }
        QByteArray jpeg;
        QBuffer tampon(&jpeg);
        tampon.open(QIODevice::WriteOnly);
        image.save(&tampon, "JPG", 85);
        images << jpeg;
    }

    QString xml;
    // The buffer is reserved up front at 1,600 characters per film. For 100,000 films that is 160
    // million characters, so the string does not regrow while entries are appended.
    xml.reserve(n * 1600);
    xml += QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tellico PUBLIC '-//Robby "
        "Stephenson/DTD Tellico V11.0//EN' 'http://periapsis.org/tellico/dtd/v11/tellico.dtd'>\n"
        "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
        " <collection type=\"3\" title=\"Banc d'essai\">\n  <fields>\n"
        "   <field name=\"_default\"/>\n  </fields>\n");
    // Entry ids run from 1 to n. The title's third word is the id itself, which makes every title
    // distinct.
    for (int i = 1; i <= n; ++i) {
        QString e = QStringLiteral("  <entry id=\"%1\">\n   <title>%2 %3 %4</title>\n")
                        .arg(i)
                        .arg(Echapper(mots.at(alea.bounded(mots.size()))),
                             Echapper(mots.at(alea.bounded(mots.size()))), QString::number(i));
        // bounded(105) yields 0 to 104, so years range from 1920 to 2024.
        e += QStringLiteral("   <medium>DVD</medium>\n   <year>%1</year>\n").arg(1920 + alea.bounded(105));
        // The two genres are drawn independently, so a film may list the same genre twice.
        e += QStringLiteral("   <genres>\n    <genre>%1</genre>\n    <genre>%2</genre>\n   </genres>\n")
                 .arg(genres.at(alea.bounded(genres.size())), genres.at(alea.bounded(genres.size())));
        e += QStringLiteral("   <nationalitys>\n    <nationality>%1</nationality>\n   </nationalitys>\n")
                 .arg(pays.at(alea.bounded(pays.size())));
        e += QStringLiteral("   <casts>\n");
        // Each film gets exactly six cast rows of two columns: a full name, then a first name.
        for (int a = 0; a < 6; ++a) {
            e += QStringLiteral(
                     "    <cast>\n     <column>%1</column>\n     <column>%2</column>\n    </cast>\n")
                     .arg(Echapper(nom()), Echapper(prenoms.at(alea.bounded(prenoms.size()))));
        }
        e += QStringLiteral("   </casts>\n   <directors>\n    <director>%1</director>\n   </directors>\n")
                 .arg(nom());
        // Running times range from 70 to 199 minutes.
        e += QStringLiteral("   <running-time>%1</running-time>\n").arg(70 + alea.bounded(130));
        QString resume;
        // The plot is 60 random words, each followed by a space, and is closed with an ellipsis.
        for (int m = 0; m < 60; ++m)
            resume += mots.at(alea.bounded(mots.size())) + u' ';
        // The rating ranges from 1 to 5.
        e += QStringLiteral("   <plot>%1…</plot>\n   <rating>%2</rating>\n")
                 .arg(resume)
                 .arg(1 + alea.bounded(5));
        // Values 0, 1 and 2 out of 100 pass, so about 3 % of films reference a cover. They all
        // pick among the same twenty files, so many films share one image.
        if (alea.bounded(100) < 3)
            e += QStringLiteral("   <cover>couverture%1.jpeg</cover>\n").arg(alea.bounded(images.size()));
        e +=
            QStringLiteral("   <cdate calendar=\"gregorian\">\n    <year>2019</year>\n    <month>01</month>\n"
                           "    <day>12</day>\n   </cdate>\n  </entry>\n");
        xml += e;
    }
    // Each of the twenty images is declared once, whether or not any entry references it.
    xml += QStringLiteral("  <images>\n");
    for (int i = 0; i < images.size(); ++i)
        xml += QStringLiteral("   <image format=\"JPEG\" id=\"couverture%1.jpeg\"/>\n").arg(i);
    xml += QStringLiteral("  </images>\n </collection>\n</tellico>\n");

    int erreur = 0;
    // ZIP_TRUNCATE replaces any archive already at this path.
    zip_t* za = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
    if (!za)
        return false;
    QList<QByteArray> gardes; // libzip reads the buffers at zip_close
    gardes << xml.toUtf8();
    // The final 0 tells libzip not to free the buffer. That buffer belongs to the QByteArray held
    // in gardes.
    zip_file_add(za, "tellico.xml", zip_source_buffer(za, gardes.last().constData(), gardes.last().size(), 0),
                 ZIP_FL_ENC_UTF_8);
    for (int i = 0; i < images.size(); ++i) {
        gardes << images.at(i);
        zip_file_add(za, QStringLiteral("images/couverture%1.jpeg").arg(i).toUtf8().constData(),
                     zip_source_buffer(za, gardes.last().constData(), gardes.last().size(), 0),
                     ZIP_FL_ENC_UTF_8);
    }
    // The XML and image buffers are compressed and written only here, so the function reports
    // success only if closing the archive succeeds.
    return zip_close(za) == 0;
}

// The floor: tellico.xml out of the zip, then through the same XML parser, doing nothing with it.
qint64 LirePlancher(const QString& chemin)
{
    // The whole archive is read into memory and opened from that buffer. The floor therefore
    // includes reading the file but not any mapping.
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    const QByteArray octets = f.readAll();
    zip_error_t erreur;
    zip_error_init(&erreur);
    zip_source_t* source = zip_source_buffer_create(octets.constData(), octets.size(), 0, &erreur);
    zip_t* za = zip_open_from_source(source, ZIP_RDONLY, &erreur);
    zip_stat_t etat;
    zip_stat(za, "tellico.xml", 0, &etat);
    // The buffer is sized from the entry's uncompressed size as recorded in the zip, then filled
    // by one zip_fread.
    QByteArray xml(static_cast<qsizetype>(etat.size), Qt::Uninitialized);
    zip_file_t* zf = zip_fopen(za, "tellico.xml", 0);
    zip_fread(zf, xml.data(), etat.size);
    zip_fclose(zf);
    zip_close(za);
    QBuffer tampon(&xml);
    tampon.open(QIODevice::ReadOnly);
    QXmlStreamReader x(&tampon);
    qint64 elements = 0;
    // Start elements are counted so that the parse produces a result. The callers ignore this
    // count and keep only the time.
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement)
            ++elements;
    }
    return elements;
}

// Single-run times, in milliseconds, for one Tellico file, plus the counts its import reported.
struct Import
{
    // The time LirePlancher takes on the same file.
    double plancher = 0;
    double lecture = 0; // the reader and the mapping, the films handed to nothing
    // The time of the complete ImporterCollection into a fresh catalogue.
    double import = 0;
    // Films added plus films set aside, which is the divisor for the per-film cost in main.
    int films = 0;
    int ajoutes = 0;
};

// Times the same file three ways: the floor, reading with mapping, and the full import. If the
// catalogue does not open, import, films and ajoutes stay 0.
Import MesurerImport(const QString& collection, const QString& dossierProgramme)
{
    Import m;
    m.plancher = Chrono([&] { LirePlancher(collection); });
    m.lecture = Chrono([&] {
        // The callback accepts each film and does nothing with it, so storage plays no part in
        // this time.
        RapportLecture lecture;
        (void)LireCollection(
            collection, [](FilmImporte&) { return Resultat::Succes(); }, {}, lecture);
    });
    Tdm dm(dossierProgramme);
    if (!dm.OuvrirBase())
        return m;
    RapportImport rapport;
    // Only the import call is timed. Opening the catalogue happens before it. Duplicates are
    // handled with Doublons::Renommer.
    m.import =
        Chrono([&] { (void)ImporterCollection(dm.tbFilms(), collection, Doublons::Renommer, rapport); });
    m.ajoutes = rapport.ajoutes;
    m.films = rapport.ajoutes + static_cast<int>(rapport.ecartes.size());
    return m;
}

// What the store alone costs for the same films: the imported rows copied by one statement into an empty
// catalogue with its indexes, in one transaction (the WHERE keeps SQLite from copying the files' pages
// whole). Nothing is read, mapped or bound.
double CopierLignes(const QString& dossierSource, const QString& dossier)
{
    // Opens a second, separate catalogue. Its Donnees table receives the copied rows.
    Tdm dm(dossier);
    if (!dm.OuvrirBase())
        return 0;
    sqlite3* db = dm.tbFilms().connexion()->db();
    // The source catalogue written by the large import is attached under the name source. The
    // function returns 0 if either the open or the attach fails.
    const QByteArray attacher = "ATTACH DATABASE '" +
                                QFile::encodeName(dossierSource + QStringLiteral("data/donnees.db")) +
                                "' AS source";
    if (sqlite3_exec(db, attacher.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return 0;
    // Only the transaction with its INSERT is timed. Opening and attaching happen outside the
    // timed part.
    return Chrono([&] {
        sqlite3_exec(db,
                     "BEGIN IMMEDIATE; INSERT INTO main.Donnees SELECT * FROM source.Donnees WHERE Num > 0; "
                     "COMMIT",
                     nullptr, nullptr, nullptr);
    });
}

// importer-fiche's loop: each sheet read and added as the editor would, one transaction.
double MesurerFiches(int n, const QString& dossier)
{
    // All n sheet files are written before the timer starts, so only reading them and adding them
    // is measured.
    QDir().mkpath(dossier + QStringLiteral("fiches"));
    QStringList chemins;
    for (int i = 0; i < n; ++i) {
        ContenuFiche contenu;
        // Only slots 0, 1, 2, 5, 8, 11, 12 and 23 are filled. All other slots stay empty, and the
        // slots are then joined with SeparateurFiche.
        QStringList valeurs(NombreValeursFiche);
        valeurs[0] = QStringLiteral("Film numéro %1").arg(i);
        valeurs[1] = QStringLiteral("Drame");
        valeurs[2] = QStringLiteral("Anne Roy");
        valeurs[5] = QStringLiteral("01:45:00");
        valeurs[8] = QStringLiteral("31/05/2005");
        valeurs[11] = QStringLiteral("Luc Bon\r\nEva Clair");
        valeurs[12] = QStringLiteral("Un long voyage à travers le pays, raconté en quelques lignes.");
        valeurs[23] = QStringLiteral("France");
        contenu.texte = valeurs.join(SeparateurFiche);
        chemins << dossier + QStringLiteral("fiches/%1.kbx").arg(i);
        // Written plainly: the program's own writer syncs each file, which is not what is measured here.
        const QByteArray texte = contenu.texte.toLatin1();
        // Each file is a 32-bit little-endian length followed by that many Latin-1 bytes of text.
        const qint32 longueur = qToLittleEndian(static_cast<qint32>(texte.size()));
        QFile f(chemins.last());
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(&longueur), sizeof longueur);
        f.write(texte);
    }
    Tdm dm(dossier);
    if (!dm.OuvrirBase())
        return 0;
    Table& films = dm.tbFilms();
    return Chrono([&] {
        // One batch wraps every add: it is begun before the loop and validated after it. A file
        // that fails to read is skipped without stopping the loop.
        Lot lot(films.connexion());
        (void)lot.Commencer();
        for (const QString& chemin : chemins) {
            ContenuFiche contenu;
            if (LireFichierFiche(chemin, contenu))
                (void)AjouterNouveauFilm(films, SaisieDepuisFiche(contenu));
        }
        (void)lot.Valider();
    });
}

// The floor of the site: every stored cover's bytes copied to a file of its own.
double CopierCouvertures(const QString& dossierProgramme, const QString& cible, int& nombre)
{
    QDir().mkpath(cible);
    // Opening the database and preparing the query are inside the timed lambda, so the floor
    // includes them.
    return Chrono([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(dossierProgramme + QStringLiteral("data/donnees.db")).constData(),
                        &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT Num, BlobPicture FROM Donnees WHERE BlobPicture IS NOT NULL", -1, &st,
                           nullptr);
        // The counter is reset inside the lambda and counts only rows whose BlobPicture is not
        // null. main prints it as the number of covers.
        nombre = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Each cover is written to a file named after its Num, with a .jpg extension.
            QFile f(cible + QStringLiteral("/%1.jpg").arg(sqlite3_column_int64(st, 0)));
            f.open(QIODevice::WriteOnly);
            f.write(static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
            ++nombre;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    });
}

// A second floor of the site: as many files as it writes, of the same sizes, made with plain writes of
// bytes already in memory. Creating a hundred thousand small files costs more than copying a few thousand
// covers, whatever writes them.
double EcrireFichiersPareils(const QString& site, const QString& cible, int& nombre)
{
    // Every file under the generated site is listed before timing, with its path relative to site
    // and its size. The site must therefore already exist when this runs.
    QList<QPair<QString, qint64>> fichiers;
    QDirIterator it(site, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        fichiers.append({QDir(site).relativeFilePath(chemin), it.fileInfo().size()});
    }
    qint64 plusGrand = 0;
    for (const auto& f : fichiers)
        plusGrand = qMax(plusGrand, f.second);
    // A single buffer as large as the biggest file serves every write. For sizes 2,000 and 30,000,
    // the buffer is 30,000 bytes and the first file receives its first 2,000.
    const QByteArray octets(plusGrand, 'x');
    nombre = static_cast<int>(fichiers.size());
    // Folders are created before the timed loop, so the loop itself only creates and writes files.
    QDir().mkpath(cible + QStringLiteral("/films"));
    QDir().mkpath(cible + QStringLiteral("/couvertures"));
    return Chrono([&] {
        for (const auto& f : fichiers) {
            QFile sortie(cible + u'/' + f.first);
            sortie.open(QIODevice::WriteOnly);
            sortie.write(octets.constData(), f.second);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Line buffering makes each result line appear as soon as it is printed, even when stdout is a
    // pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    QTemporaryDir travail;
    // Both paths come from the command line only when two arguments are given. With zero or one
    // argument, both collections are generated in the temporary folder.
    QString petite = argc > 2 ? QString::fromLocal8Bit(argv[1]) : travail.filePath("films-10000.tc");
    QString grande = argc > 2 ? QString::fromLocal8Bit(argv[2]) : travail.filePath("films-100000.tc");
    if (argc <= 2) {
        std::printf("Écriture des collections Tellico de 10 000 et 100 000 films...\n");
        if (!EcrireCollectionTellico(petite, 10000) || !EcrireCollectionTellico(grande, 100000)) {
            std::fprintf(stderr, "Impossible d'écrire les collections.\n");
            return 1;
        }
    }

    // Each size gets its own program folder, so each import starts from an empty catalogue.
    const QString dossierPetit = travail.filePath("petit") + u'/';
    const QString dossierGrand = travail.filePath("grand") + u'/';
    const Import p = MesurerImport(petite, dossierPetit);
    const Import g = MesurerImport(grande, dossierGrand);
    for (const Import& m : {p, g}) {
        std::printf("Importation Tellico (%d films, %d ajoutés) : %.0f ms, plancher (dézip + XML) %.0f ms, "
                    "rapport %.2f ; lecture et correspondances seules %.0f ms (%.2f)\n",
                    m.films, m.ajoutes, m.import, m.plancher, m.import / m.plancher, m.lecture,
                    m.lecture / m.plancher);
    }
    // The store-only time is measured on the large import's rows and compared with the large
    // file's floor.
    const double magasin = CopierLignes(dossierGrand, travail.filePath("magasin") + u'/');
    std::printf("  dont le magasin seul (les %d lignes copiées par une instruction, index compris) : %.0f ms "
                "(%.2f du plancher)\n",
                g.ajoutes, magasin, magasin / g.plancher);
    // Milliseconds per film, printed in µs. For example, 2,000 ms for 10,000 films gives 0.2 ms,
    // which prints as 200 µs.
    const double parFilmPetit = p.import / p.films;
    const double parFilmGrand = g.import / g.films;
    std::printf("  par film : %.1f µs à 10 000, %.1f µs à 100 000, rapport %.2f (budget 1,3)\n",
                parFilmPetit * 1000, parFilmGrand * 1000, parFilmGrand / parFilmPetit);

    // Total time divided by the file count gives milliseconds per sheet. The two sizes use
    // separate folders and catalogues.
    const double fichesPetit = MesurerFiches(10000, travail.filePath("fiches-petit") + u'/') / 10000;
    const double fichesGrand = MesurerFiches(100000, travail.filePath("fiches-grand") + u'/') / 100000;
    std::printf("importer-fiche par film : %.1f µs à 10 000, %.1f µs à 100 000, rapport %.2f (budget 1,3)\n",
                fichesPetit * 1000, fichesGrand * 1000, fichesGrand / fichesPetit);

    int couvertures = 0;
    const double plancherSite = CopierCouvertures(dossierGrand, travail.filePath("copie"), couvertures);
    // The large catalogue is reopened for the export. Its covers were already copied by
    // CopierCouvertures.
    Tdm dm(dossierGrand);
    if (!dm.OuvrirBase())
        return 1;
    RapportExport rapport;
    const double site = Chrono([&] { (void)ExporterSite(dm.tbFilms(), travail.filePath("site"), rapport); });
    std::printf(
        "Site (%d films, %d jaquettes) : %.0f ms, plancher (copie des jaquettes) %.0f ms, rapport %.2f\n",
        rapport.films, couvertures, site, plancherSite, site / plancherSite);
    int fichiers = 0;
    // This must follow ExporterSite, because it lists the files that the export wrote under
    // "site".
    const double plancherFichiers =
        EcrireFichiersPareils(travail.filePath("site"), travail.filePath("pareils"), fichiers);
    std::printf("  second plancher (%d fichiers de mêmes tailles écrits tels quels) %.0f ms, rapport %.2f\n",
                fichiers, plancherFichiers, site / plancherFichiers);
    return 0;
}
