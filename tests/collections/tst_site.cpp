/*
 * Tests ExporterSite, which writes the film table as a static HTML site into a folder. The first
 * test imports a collection, adds a film whose values carry markup, and exports it. It then
 * follows each relative href and src from index.html through every film page to a real file,
 * checks escaping, the shared stylesheet and the covers, and exports again into the same folder to
 * see the old site replaced. The second test checks that a folder holding something else is
 * refused and left untouched. Lire reads a page as UTF-8 and Liens pulls the quoted link targets
 * out of it.
 */
#include "catalogue_test.h"
#include "collections/exportation.h"
#include "system/fichiers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// Reads through LireFichierBorne with the text limit. When that read fails it returns an empty
// QString, so the contains() assertions that follow fail on it.
QString Lire(const QString& chemin)
{
    QByteArray octets;
    if (!LireFichierBorne(chemin, LimiteFichierTexte, octets))
        return QString();
    return QString::fromUtf8(octets);
}

// The relative links (href and src) of a page.
QStringList Liens(const QString& html)
{
    // Captures what lies between the quotes after href= or src=, for example "films/3.html" from
    // <a href="films/3.html">. The pattern is static, so it is built once for all calls.
    static const QRegularExpression lien(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    QStringList liens;
    for (const QRegularExpressionMatch& m : lien.globalMatch(html))
        liens << m.captured(1);
    return liens;
}

} // namespace

class TestSite : public QObject
{
    Q_OBJECT

private slots:
    void siteComplet();
    void dossierEtrangerRefuse();
};

// Every link resolves from the file system, every cover is the stored bytes, every value is escaped.
void TestSite::siteComplet()
{
    CatalogueTest c;
    QVERIFY(c.ouvert());
    RapportImport rapport;
    // The imported collection holds 12 films, which is why the export below counts 13 once a film
    // is added here.
    QVERIFY(c.Importer(FixtureCollection("films-fr.tc"), rapport));
    QVERIFY(c.films().Append());
    // The title "<&>" holds three of the characters HTML must escape; Append opens a new record
    // that the field writes fill until Post.
    QVERIFY(c.films().EcrireTexte(QStringLiteral("Titre"), QStringLiteral("<&>")));
    // Markup in a field must come out as visible text, which is checked on that film's page.
    QVERIFY(c.films().EcrireTexte(QStringLiteral("Genre"), QStringLiteral("<b>gras</b>")));
    // A value that reads like the page's own head is a value like any other.
    QVERIFY(
        c.films().EcrireTexte(QStringLiteral("Notes"), QStringLiteral("Encodage : charset=windows-1252")));
    QVERIFY(c.films().Post());

    // The site goes into a "site" subfolder that does not exist yet. This lets the last check of
    // the test see that the root holds only that one entry.
    QTemporaryDir racine;
    const QString dossier = racine.filePath("site");
    RapportExport export_;
    Resultat r = ExporterSite(c.films(), dossier, export_);
    QVERIFY2(r, qPrintable(r.message()));
    // 13 films, 6 of them with a cover.
    QCOMPARE(export_.films, 13);
    QCOMPARE(export_.couvertures, 6);

    const QString index = Lire(dossier + "/index.html");
    QVERIFY(index.contains("charset=utf-8"));
    QVERIFY(index.contains("&lt;&amp;&gt;"));
    QVERIFY(!index.contains("<&>"));
    // A title from the imported collection: double quotes are escaped as &quot; as well as the
    // angle brackets.
    QVERIFY(index.contains("Les Tontons flingueurs &lt;édition &quot;50e anniversaire&quot;&gt;"));
    const QStringList pages = Liens(index);
    // Exactly 13 href/src values in the index, one per film, so the index carries no other link.
    QCOMPARE(pages.size(), 13);
    // The list's order: "À bout de souffle" among the A, before "Astérix".
    QVERIFY(index.indexOf("À bout de souffle") < index.indexOf("Astérix"));
    // Together with the previous check this pins the three titles in sorted order: À, then
    // Astérix, then Cléo.
    QVERIFY(index.indexOf("Astérix") < index.indexOf("Cléo"));

    // Canonical paths, so a cover reached through different link spellings counts once.
    QSet<QString> images;
    for (const QString& page : pages) {
        // Each link must be relative: no leading slash, and no colon, which rules out schemes such
        // as http: and drive letters.
        QVERIFY2(!page.startsWith('/') && !page.contains(':'), qPrintable(page));
        const QString chemin = QDir(dossier).filePath(page);
        QVERIFY2(QFileInfo(chemin).isFile(), qPrintable(page));
        const QString html = Lire(chemin);
        QVERIFY(html.contains("charset=utf-8"));
        // Film pages sit one folder below the index, hence the ../ prefixes. With no <style>
        // block, all styling comes from the shared style.css.
        QVERIFY(html.contains("<a href=\"../index.html\">"));
        QVERIFY(html.contains("href=\"../style.css\""));
        QVERIFY(!html.contains("<style"));
        for (const QString& lien : Liens(html)) {
            // A page's links resolve from the page's own folder, not from the site root.
            const QString cible = QFileInfo(chemin).dir().filePath(lien);
            QVERIFY2(QFileInfo(cible).isFile(), qPrintable(page + " -> " + lien));
            if (lien.endsWith(".jpg"))
                images << QFileInfo(cible).canonicalFilePath();
        }
        // Only the page of the film added above shows the escaped title, so its other fields are
        // checked there.
        if (html.contains("&lt;&amp;&gt;")) {
            QVERIFY(html.contains("&lt;b&gt;gras&lt;/b&gt;"));
            // The note appears verbatim, while the page still declares utf-8 for itself as checked
            // above.
            QVERIFY(html.contains("Encodage : charset=windows-1252"));
        }
    }
    // Six distinct cover files are linked, matching export_.couvertures.
    QCOMPARE(images.size(), 6);
    QVERIFY(Lire(dossier + "/style.css").contains("font-family"));
    // Each cover once, byte for byte what the catalogue holds.
    QCOMPARE(QDir(dossier + "/couvertures").entryList(QDir::Files).size(), 6);
    // Walks every record, skipping those without a picture. Each cover file is named after the
    // film's Num.
    for (c.films().First(); !c.films().Eof(); c.films().Next()) {
        if (c.films().EstNul(QStringLiteral("BlobPicture")))
            continue;
        QByteArray octets;
        QVERIFY(LireFichierBorne(QStringLiteral("%1/couvertures/%2.jpg").arg(dossier, c.films().Texte("Num")),
                                 LimiteImage, octets));
        QCOMPARE(octets, c.films().Blob(QStringLiteral("BlobPicture")));
    }

    // A second export replaces the first one whole.
    QVERIFY(c.films().Locate(QStringLiteral("Titre"), QStringLiteral("<&>")));
    QVERIFY(c.films().Delete());
    // Exports into the same folder, which now holds the first site, reusing the same report.
    r = ExporterSite(c.films(), dossier, export_);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(Liens(Lire(dossier + "/index.html")).size(), 12);
    // 12 pages remain, so the deleted film's page was not left behind.
    QCOMPARE(QDir(dossier + "/films").entryList(QDir::Files).size(), 12);
    // Hidden entries are listed too: nothing but "site" may remain beside it, so no temporary or
    // previous copy is left over.
    QCOMPARE(QDir(racine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"site"});
}

// A folder holding something else than an exported site is left alone.
void TestSite::dossierEtrangerRefuse()
{
    CatalogueTest c;
    QVERIFY(c.ouvert());
    QTemporaryDir dossier;
    // A foreign file placed directly in the target folder.
    QVERIFY(EcrireFichierSur(dossier.filePath("lettre.txt"), "à garder"));
    RapportExport rapport;
    const Resultat r = ExporterSite(c.films(), dossier.path(), rapport);
    QVERIFY(!r);
    // The refusal says the folder is not empty.
    QVERIFY(r.message().contains("n'est pas vide"));
    // The folder still holds only the letter: nothing was written, moved or removed.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"lettre.txt"});
}

KINOBRAL_TEST_CLASSE(TestSite)

#include "tst_site.moc"
