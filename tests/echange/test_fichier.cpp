/*
 * Tests the sheet file and its helpers. ExtraireChamp picks '|'-separated values counted from 1,
 * and EncoderCp1252 and DecoderCp1252 convert code page 1252. LireFicheFilm fills a ContenuFiche
 * from the film table, and EcrireFichierFiche and LireFichierFiche move it to and from a file. The
 * layout checked is a 4-byte little-endian length N, N bytes of 24 joined values, then optionally
 * a 4-byte type length, "TJPEGImage" and the JPEG bytes. Text outside the code page goes as UTF-8
 * behind a three-byte mark. Damaged or unusable files give messages naming the file, leave the
 * ContenuFiche empty and leave files already there unchanged.
 */
#include "exchange/fichefichier.h"
#include "outils_echange.h"
#include "outils_test.h"
#include "system/cp1252.h"
#include "tests_echange.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

// Rules checked: the index starts at 1; index 0, a negative index or one past the last value gives
// an empty string; an empty value between separators is empty; CR LF inside a value does not split
// it.
void TestFichier::extraireChamp_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("attendu");

    // "a|b|" and "a|b" both give an empty third value, so a trailing separator changes nothing.
    QTest::newRow("deux valeurs, séparateur final, 3e") << "a|b|" << 3 << "";
    QTest::newRow("deux valeurs, séparateur final, 2e") << "a|b|" << 2 << "b";
    QTest::newRow("deux valeurs, 2e") << "a|b" << 2 << "b";
    QTest::newRow("deux valeurs, 3e") << "a|b" << 3 << "";
    QTest::newRow("sans séparateur, 1er") << "abc" << 1 << "abc";
    QTest::newRow("sans séparateur, index 0") << "abc" << 0 << "";
    QTest::newRow("sans séparateur, 2e") << "abc" << 2 << "";
    QTest::newRow("texte vide, 1er") << "" << 1 << "";
    QTest::newRow("texte vide, 5e") << "" << 5 << "";
    QTest::newRow("valeur vide au milieu") << "a||c" << 2 << "";
    QTest::newRow("après une valeur vide") << "a||c" << 3 << "c";
    QTest::newRow("première valeur vide") << "|x" << 1 << "";
    QTest::newRow("index négatif") << "a|b" << -1 << "";
    QTest::newRow("index 255 au-delà") << "a|b" << 255 << "";
    // Index 24 of 25 values, the range a sheet's 24 fields use.
    QTest::newRow("24e de 25") << QString(
                                      "v1|v2|v3|v4|v5|v6|v7|v8|v9|v10|v11|v12|v13|v14|v15|v16|v17|v18|v19|"
                                      "v20|v21|v22|v23|v24|v25")
                               << 24 << "v24";
    QTest::newRow("lignes CR LF") << "a\r\nb|c" << 1 << "a\r\nb";
}

void TestFichier::extraireChamp()
{
    QFETCH(QString, texte);
    QFETCH(int, index);
    QFETCH(QString, attendu);
    QCOMPARE(ExtraireChamp(texte, u'|', index), attendu);
}

void TestFichier::cp1252_data()
{
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<int>("octet"); // -1: no byte in the code page

    QTest::newRow("ASCII") << "A" << 0x41;
    QTest::newRow("e accent aigu") << "é" << 0xE9;
    // Bytes 0x80 to 0x9F hold typographic characters in code page 1252, so € is 0x80 here rather
    // than a control code.
    QTest::newRow("euro") << "€" << 0x80;
    QTest::newRow("points de suspension") << "…" << 0x85;
    QTest::newRow("oe lié") << "œ" << 0x9C;
    QTest::newRow("apostrophe courbe") << "’" << 0x92;
    QTest::newRow("Y tréma") << "Ÿ" << 0x9F;
    // 0x81 has no character in the code page, yet U+0081 is expected to map to it both ways, so
    // every byte decodes and encodes back.
    QTest::newRow("octet non attribué 81") << QString(QChar(0x81)) << 0x81;
    QTest::newRow("espace insécable") << QString(QChar(0xA0)) << 0xA0;
    QTest::newRow("o double aigu") << "ő" << -1;
    QTest::newRow("idéogramme") << "日" << -1;
    QTest::newRow("hors du plan de base") << "🎬" << -1;
    // U+0080 is refused, since byte 0x80 already stands for € and cannot also mean this character.
    QTest::newRow("contrôle C1 qui est un caractère") << QString(QChar(0x80)) << -1;
}

void TestFichier::cp1252()
{
    QFETCH(QString, caractere);
    QFETCH(int, octet);
    QByteArray octets;
    // The leading "x" shows that the characters before the tested one are kept in a success and
    // dropped in a failure.
    const bool encode = EncoderCp1252(QStringLiteral("x") + caractere, octets);
    QCOMPARE(encode, octet >= 0);
    if (encode) {
        QCOMPARE(octets, QByteArray("x") + char(octet));
        QCOMPARE(DecoderCp1252(octets), QStringLiteral("x") + caractere);
    } else {
        // After a failure the output is empty, not holding the "x" already converted.
        QVERIFY(octets.isEmpty());
    }
}

// Every byte has a character, and that character encodes back to the same byte.
void TestFichier::cp1252ToutOctet()
{
    QByteArray tous;
    for (int i = 0; i < 256; ++i) {
        tous += char(i);
    }
    const QString texte = DecoderCp1252(tous);
    // One character per byte: 256 bytes decode to 256 characters, with no pair or loss.
    QCOMPARE(texte.size(), 256);
    QByteArray retour;
    QVERIFY(EncoderCp1252(texte, retour));
    QCOMPARE(retour, tous);
}

// A film whose only field is a one-letter title: the length 24, the letter and 23 separators.
void TestFichier::ficheTitreSeul()
{
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    QVERIFY(AjouterFiche(catalogue.films(), {{"Titre", "A"}}).estSucces());
    ContenuFiche contenu;
    QVERIFY(LireFicheFilm(catalogue.films(), contenu).estSucces());
    const QString chemin = catalogue.Chemin("a.kbx");
    QVERIFY(EcrireFichierFiche(chemin, contenu).estSucces());

    const QByteArray octets = LireFichier(chemin);
    // 4 bytes of length plus 24 of text: "A" and the 23 separators that join 24 values.
    QCOMPARE(octets.size(), 4 + 24);
    // 18000000 is 24 in little-endian.
    QCOMPARE(octets, QByteArray::fromHex("18000000") + "A" + QByteArray(23, '|'));
}

// With a cover: 4 + N + 4 + 10 + M bytes, the last M being the stored picture.
void TestFichier::ficheAvecCouverture()
{
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    const QByteArray couverture = Couverture();
    // Makes sure the cover is a real picture and not an empty read, so comparing the file's tail
    // proves something.
    QVERIFY(couverture.size() > 100);
    QVERIFY(AjouterFiche(catalogue.films(), FilmComplet("Été"), couverture).estSucces());
    ContenuFiche contenu;
    QVERIFY(LireFicheFilm(catalogue.films(), contenu).estSucces());
    const QString chemin = catalogue.Chemin("ete.kbx");
    QVERIFY(EcrireFichierFiche(chemin, contenu).estSucces());

    const QByteArray octets = LireFichier(chemin);
    const qint32 n = qFromLittleEndian<qint32>(octets.constData());
    const qint64 m = couverture.size();
    // 4 for N, the text, 4 for the type length, 10 for "TJPEGImage", then M picture bytes.
    QCOMPARE(octets.size(), 4 + n + 4 + 10 + m);
    QCOMPARE(octets.mid(4 + n, 14), QByteArray::fromHex("0a000000") + "TJPEGImage");
    // The tail equals both the stored blob and the source picture, so neither storing nor writing
    // altered it.
    QCOMPARE(octets.right(m), catalogue.films().Blob("BlobPicture"));
    QCOMPARE(octets.right(m), couverture);
}

// The 24 values in order, in their text forms, code page 1252, memo lines in CR LF whatever the store holds.
void TestFichier::texteDeLaFiche()
{
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    Champs champs = FilmComplet("Ça tourne");
    // This summary holds a bare LF and a bare CR.
    champs.append(
        qMakePair(QStringLiteral("Resume"),
                  QStringLiteral("une\nseule\rfin"))); // written last: replaces the complete film's summary
    QVERIFY(AjouterFiche(catalogue.films(), champs).estSucces());
    ContenuFiche contenu;
    QVERIFY(LireFicheFilm(catalogue.films(), contenu).estSucces());
    // No cover was given, so the image part is empty and the file ends with the text.
    QVERIFY(contenu.image.isEmpty());
    // The 24 values in sheet order, without the five last fields of FilmComplet. The summary
    // "une\nseule\rfin" comes out as "une\r\nseule\r\nfin": both bare endings become CR LF.
    const QString attendu = QStringList{"Ça tourne",
                                        "Comédie dramatique",
                                        "Hélène Vautrin",
                                        "Raphaël Mercier",
                                        "Zoé Lambert",
                                        "01:45:30",
                                        "http://www.exemple.fr/film",
                                        "Éditions Sépia",
                                        "31/05/2005",
                                        "Interdit - 12 ans",
                                        "12.5",
                                        "Anne Dupré, Léo Marin\r\nJosé Ferrand; Inès Roy",
                                        "une\r\nseule\r\nfin",
                                        "2.35",
                                        "16/9 compatible 4/3",
                                        "Vidéo CD",
                                        "Zone 2",
                                        "Secam",
                                        "01/12/2005",
                                        "Hifi Stéréo",
                                        "Français\r\nAnglais",
                                        "Français\r\nNéerlandais\r\nGrec",
                                        "3 étoiles",
                                        "Côte d'Ivoire"}
                                .join(u'|');
    QCOMPARE(contenu.texte, attendu);

    const QString chemin = catalogue.Chemin("ca.kbx");
    QVERIFY(EcrireFichierFiche(chemin, contenu).estSucces());
    const QByteArray octets = LireFichier(chemin);
    QByteArray texte;
    QVERIFY(EncoderCp1252(attendu, texte));
    // Text fitting the code page is written as plain 1252 bytes with no mark, and nothing follows
    // since there is no image.
    QCOMPARE(octets, Entier32(qint32(texte.size())) + texte);
    QVERIFY(octets.contains("\xC7\x61 tourne")); // "Ça" as one byte per letter
}

// A sheet as another copy of the program writes it: code page 1252, CR LF, a cover.
void TestFichier::ficheDUneAutreCopie()
{
    ContenuFiche contenu;
    // A file written by another copy of the program, read as it comes.
    QVERIFY(LireFichierFiche(Fixture("leonie.kbx"), contenu).estSucces());
    QCOMPARE(ExtraireChamp(contenu.texte, u'|', 1), QString("Le Destin fabuleux de Léonie"));
    QCOMPARE(
        ExtraireChamp(contenu.texte, u'|', 13),
        QString(
            "Léonie, serveuse à Montmartre… a bon cœur.\r\nElle décide de changer la vie des autres (9 €)."));
    QCOMPARE(ExtraireChamp(contenu.texte, u'|', 24), QString("France"));
    // A 25th value is empty: the text has exactly 24.
    QCOMPARE(ExtraireChamp(contenu.texte, u'|', 25), QString());
    QCOMPARE(contenu.image, Couverture());

    // Written again, the file is the same to the byte.
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QVERIFY(EcrireFichierFiche(dossier.filePath("copie.kbx"), contenu).estSucces());
    // Reading then writing again gives the same bytes, so no conversion is lost on the way.
    QCOMPARE(LireFichier(dossier.filePath("copie.kbx")), LireFichier(Fixture("leonie.kbx")));
}

void TestFichier::texteHorsCodePage_data()
{
    QTest::addColumn<QString>("titre");
    QTest::newRow("japonais") << "Ōkami – 日本の狼";
    QTest::newRow("hors du plan de base") << "Clap 🎬";
    // Code page text, but it begins as the mark reads in the code page.
    QTest::newRow("commence comme la marque") << "ï»¿Titre";
}

// Kept whole in UTF-8 behind the mark; other copies see the mark as three characters before the title.
void TestFichier::texteHorsCodePage()
{
    QFETCH(QString, titre);
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    QVERIFY(AjouterFiche(catalogue.films(), FilmComplet(titre), Couverture()).estSucces());
    ContenuFiche ecrit;
    QVERIFY(LireFicheFilm(catalogue.films(), ecrit).estSucces());
    const QString chemin = catalogue.Chemin("utf8.kbx");
    QVERIFY(EcrireFichierFiche(chemin, ecrit).estSucces());

    const QByteArray octets = LireFichier(chemin);
    const qint32 n = qFromLittleEndian<qint32>(octets.constData());
    // The text part is the three mark bytes followed by the UTF-8 text, and N counts the mark.
    QCOMPARE(octets.mid(4, n), "\xEF\xBB\xBF" + ecrit.texte.toUtf8());
    // Read as code page 1252, the mark shows as three characters before the title.
    QCOMPARE(DecoderCp1252(octets.mid(4, n)).left(3), QString("ï»¿"));

    ContenuFiche lu;
    QVERIFY(LireFichierFiche(chemin, lu).estSucces());
    // The round trip returns the same ContenuFiche, cover included.
    QCOMPARE(lu, ecrit);
    // The title comes back whole, even the one that itself starts with the mark's three
    // characters: only the written mark is removed.
    QCOMPARE(ExtraireChamp(lu.texte, u'|', 1), titre);
}

// The mark's three bytes followed by what is not UTF-8: a code page text that happens to begin so.
void TestFichier::marqueSuivieDeCodePage()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // E9 alone is not valid UTF-8, so these bytes cannot be taken as UTF-8 despite the mark.
    const QByteArray texte = QByteArray("\xEF\xBB\xBF") + "Caf\xE9";
    QVERIFY(EcrireFichier(dossier.filePath("f.kbx"), Entier32(qint32(texte.size())) + texte));
    ContenuFiche lu;
    QVERIFY(LireFichierFiche(dossier.filePath("f.kbx"), lu).estSucces());
    // The reader falls back to the code page and keeps the three mark characters as text.
    QCOMPARE(lu.texte, QString("ï»¿Café"));
}

void TestFichier::fichierEndommage_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("raison");

    // 24 values: "T" and 23 separators.
    const QByteArray texte = "T|||||||||||||||||||||||";
    const QByteArray debut = Entier32(qint32(texte.size())) + texte;
    const QByteArray type = Entier32(10) + "TJPEGImage";

    QTest::newRow("vide") << QByteArray() << "moins de 4 octets";
    QTest::newRow("3 octets") << QByteArray("\x01\x00\x00", 3) << "moins de 4 octets";
    QTest::newRow("longueur négative") << Entier32(-1) + texte << "longueur du texte est négative (-1)";
    QTest::newRow("longueur au-delà de la fin") << Entier32(qint32(texte.size()) + 1) + texte
                                                << "le texte annonce 25 octets, le fichier n'en a que 24";
    // The largest qint32; the message quotes the announced figure.
    QTest::newRow("longueur immense") << Entier32(0x7FFFFFFF) + texte << "le texte annonce 2147483647 octets";
    QTest::newRow("partie image de 3 octets")
        << debut + QByteArray("\x0a\x00\x00", 3) << "la partie image est tronquée";
    QTest::newRow("type de longueur négative") << debut + Entier32(-10) + "TJPEGImage" + Couverture()
                                               << "longueur du type de l'image est négative (-10)";
    QTest::newRow("type au-delà de la fin") << debut + Entier32(10) + "TJPEG"
                                            << "le type de l'image dépasse";
    // The type is complete but no picture bytes follow.
    QTest::newRow("image vide") << debut + type << "son image n'est pas une image JPEG";
    // Bitmap bytes after a JPEG type name are refused for not being JPEG.
    QTest::newRow("image BMP") << debut + type + "BM\x36\x00\x00\x00"
                               << "son image n'est pas une image JPEG";
}

// A clear message naming the file and what is wrong, and nothing read.
void TestFichier::fichierEndommage()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, raison);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath("abimee.kbx");
    QVERIFY(EcrireFichier(chemin, octets));

    // Starts with stale text and JPEG start bytes, so the final comparison proves a failed read
    // clears both.
    ContenuFiche contenu{"reste d'avant", "\xFF\xD8\xFF"};
    const Resultat r = LireFichierFiche(chemin, contenu);
    QVERIFY(!r);
    QVERIFY2(r.message().startsWith(
                 QString("La fiche « %1 » est endommagée : ").arg(QDir::toNativeSeparators(chemin))),
             qPrintable(r.message()));
    QVERIFY2(r.message().contains(raison), qPrintable(r.message()));
    QCOMPARE(contenu, ContenuFiche());
}

void TestFichier::fichierImpossibleAOuvrir()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    ContenuFiche contenu{"reste", {}};
    const QString absent = dossier.filePath("absente.kbx");
    Resultat r = LireFichierFiche(absent, contenu);
    QCOMPARE(r.message(),
             QString("Impossible d'ouvrir le fichier \"%1\". Le fichier ou le dossier spécifié est "
                     "introuvable.")
                 .arg(absent));
    QCOMPARE(contenu, ContenuFiche());

    // A folder's path gives its own message rather than the not-found one.
    r = LireFichierFiche(dossier.path(), contenu);
    QCOMPARE(
        r.message(),
        QString("Impossible d'ouvrir le fichier \"%1\". Ce nom est celui d'un dossier.").arg(dossier.path()));
}

// Nothing is written, and a file already there stays as it was.
void TestFichier::fichierImpossibleACreer()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // Valid content, so each failure comes only from the path.
    const ContenuFiche contenu{"T|||||||||||||||||||||||", Couverture()};

    const QString dansDossierAbsent = dossier.filePath("absent/f.kbx");
    Resultat r = EcrireFichierFiche(dansDossierAbsent, contenu);
    QVERIFY(!r);
    QVERIFY2(
        r.message().startsWith(QString("Impossible de créer le fichier \"%1\". ").arg(dansDossierAbsent)),
        qPrintable(r.message()));
    // The missing parent folder is not created.
    QVERIFY(!QFileInfo::exists(dossier.filePath("absent")));

    // "simple" is a file, used below as if it were a folder; it keeps its content.
    QVERIFY(EcrireFichier(dossier.filePath("simple"), "contenu"));
    const QString sousUnFichier = dossier.filePath("simple/f.kbx");
    r = EcrireFichierFiche(sousUnFichier, contenu);
    QVERIFY2(r.message().startsWith(QString("Impossible de créer le fichier \"%1\". ").arg(sousUnFichier)),
             qPrintable(r.message()));
    QCOMPARE(LireFichier(dossier.filePath("simple")), QByteArray("contenu"));

    QVERIFY(QDir(dossier.path()).mkdir("d.kbx"));
    r = EcrireFichierFiche(dossier.filePath("d.kbx"), contenu);
    QCOMPARE(r.message(), QString("Impossible de créer le fichier \"%1\". Ce nom est celui d'un dossier.")
                              .arg(dossier.filePath("d.kbx")));
    // Only the two entries made here remain, so no partial or temporary file is left.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             (QStringList{"d.kbx", "simple"}));
}

// A cover that is not JPEG data stops the export before any file is made.
void TestFichier::couvertureQuiNEstPasJpeg()
{
    CatalogueTemporaire catalogue;
    QVERIFY(catalogue.Ouvrir());
    // The cover is bitmap bytes, not JPEG.
    QVERIFY(AjouterFiche(catalogue.films(), {{"Titre", "Bitmap"}}, "BM\x36\x00\x00\x00").estSucces());
    ContenuFiche contenu;
    const Resultat r = LireFicheFilm(catalogue.films(), contenu);
    QVERIFY(!r);
    // The error comes from LireFicheFilm, before EcrireFichierFiche is ever called, and its text
    // is compared exactly.
    QCOMPARE(r.message(), QString("Erreur JPEG #53"));
}

KINOBRAL_TEST_CLASSE(TestFichier)
