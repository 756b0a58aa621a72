// The import reads on a second thread, ahead of the store: the films, their order, the reader's
// failures and the caller's cancel must come out as a reading on one thread gives them.
#include "catalogue_test.h"
#include "collections/lectureavance.h"
#include "system/fichiers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

// What a reader hands over, film after film.
struct Lu
{
    QList<FilmImporte> films;
    Resultat resultat;
    RapportLecture rapport;
};

// On the caller's thread, the pictures checked and the values converted as the store does it.
Lu LireSurPlace(const QString& chemin)
{
    Lu lu;
    CouverturesVerifiees couvertures;
    lu.resultat = LireCollection(
        chemin,
        [&](FilmImporte& film) {
            couvertures.Verifier(film);
            PreparerValeurs(film);
            lu.films << film;
            return Resultat::Succes();
        },
        {}, lu.rapport);
    return lu;
}

Lu LireEnAvance(const QString& chemin)
{
    Lu lu;
    LectureAvance lecture(chemin);
    FilmImporte film;
    while (lecture.Suivant(film))
        lu.films << film;
    lu.resultat = lecture.resultat();
    lu.rapport = lecture.rapport();
    return lu;
}

} // namespace

class TestLectureAvance : public QObject
{
    Q_OBJECT

private slots:
    void memesFilmsQueSurPlace_data();
    void memesFilmsQueSurPlace();
    void annulationNAjouteRien();
    void couverturesVerifieesEnAvance();

private:
    QTemporaryDir m_dossier;
};

void TestLectureAvance::memesFilmsQueSurPlace_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<int>("films");
    QFile xml(FixtureCollection("films-fr-images.xml"));
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QByteArray document = xml.readAll();
    const QString tronque = m_dossier.filePath("tronque.xml");
    QVERIFY(EcrireFichierSur(tronque, document.left(document.indexOf("<entry id=\"6\"") + 200)));

    QTest::newRow("tc") << FixtureCollection("films-fr.tc") << 12;
    QTest::newRow("xml et images") << FixtureCollection("films-fr-images.xml") << 12;
    QTest::newRow("gcstar") << FixtureCollection("films-fr.gcs") << 12;
    QTest::newRow("csv") << FixtureCollection("films-fr.csv") << 12;
    QTest::newRow("mille films") << FixtureCollection("films-1000-sans-images.tc") << 1000;
    QTest::newRow("xml tronqué") << tronque << 5;
    QTest::newRow("absent") << m_dossier.filePath("absent.tc") << 0;
}

// Every film, every value, every picture, in file order; the same failure at the same place.
void TestLectureAvance::memesFilmsQueSurPlace()
{
    QFETCH(QString, chemin);
    QFETCH(int, films);
    const Lu attendu = LireSurPlace(chemin);
    const Lu lu = LireEnAvance(chemin);
    QCOMPARE(lu.films.size(), films);
    QCOMPARE(attendu.films.size(), films);
    for (qsizetype i = 0; i < lu.films.size(); ++i) {
        QCOMPARE(lu.films.at(i).champs, attendu.films.at(i).champs);
        QCOMPARE(lu.films.at(i).enNotes.size(), attendu.films.at(i).enNotes.size());
        for (qsizetype n = 0; n < lu.films.at(i).enNotes.size(); ++n) {
            QCOMPARE(lu.films.at(i).enNotes.at(n).rubrique, attendu.films.at(i).enNotes.at(n).rubrique);
            QCOMPARE(lu.films.at(i).enNotes.at(n).valeur, attendu.films.at(i).enNotes.at(n).valeur);
        }
        QCOMPARE(lu.films.at(i).couverture, attendu.films.at(i).couverture);
        QCOMPARE(lu.films.at(i).etatCouverture, attendu.films.at(i).etatCouverture);
        QCOMPARE(lu.films.at(i).stockees, attendu.films.at(i).stockees);
        QCOMPARE(lu.films.at(i).notesStockees, attendu.films.at(i).notesStockees);
    }
    QCOMPARE(lu.resultat.estSucces(), attendu.resultat.estSucces());
    QCOMPARE(lu.resultat.erreur(), attendu.resultat.erreur());
    QCOMPARE(lu.resultat.message(), attendu.resultat.message());
    QCOMPARE(lu.rapport.couverturesIntrouvables, attendu.rapport.couverturesIntrouvables);
}

// A cancel while the reader is ahead (a thousand films, read 256 ahead) stops both sides, and the
// catalogue keeps only what it had.
void TestLectureAvance::annulationNAjouteRien()
{
    CatalogueTest c;
    QVERIFY(c.ouvert());
    QVERIFY(AjouterFiche(c.films(), {{"Titre", "Déjà là"}}));
    QList<QPair<qint64, qint64>> avancees;
    RapportImport rapport;
    const Resultat r = ImporterCollection(c.films(), FixtureCollection("films-1000-sans-images.tc"),
                                          Doublons::Ignorer, rapport, [&](qint64 fait, qint64 total) {
                                              avancees.append({fait, total});
                                              return avancees.size() < 2;
                                          });
    QVERIFY(r.est(Erreur::Annulation));
    QCOMPARE(r.message(), QStringLiteral("Importation annulée."));
    QCOMPARE(rapport.ajoutes, 0);
    QCOMPARE(avancees.size(), 2);
    QVERIFY(avancees.at(0).first > 0);
    QVERIFY(avancees.at(0).first <= avancees.at(1).first);
    QVERIFY(avancees.at(1).first <= avancees.at(1).second);
    QVERIFY(c.dm().OuvrirBase());
    QCOMPARE(c.films().RecordCount(), 1);
}

// The pictures checked on the reading thread: a PNG stored as JPEG (once for the two films sharing it), a
// damaged JPEG counted and left out, the film itself kept.
void TestLectureAvance::couverturesVerifieesEnAvance()
{
    QImage image(30, 50, QImage::Format_RGB32);
    image.fill(qRgb(10, 120, 200));
    QByteArray png;
    QBuffer tampon(&png);
    QVERIFY(tampon.open(QIODevice::WriteOnly));
    QVERIFY(image.save(&tampon, "PNG"));
    const QByteArray abimee = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(200, 'x');
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tellico xmlns=\"http://periapsis.org/tellico/\" "
        "syntaxVersion=\"11\">\n<collection type=\"3\" title=\"Essai\">\n"
        "<entry id=\"1\"><title>Bleu</title><cover>a.png</cover></entry>\n"
        "<entry id=\"2\"><title>Abîmée</title><cover>b.jpeg</cover></entry>\n"
        "<entry id=\"3\"><title>Bleu encore</title><cover>a.png</cover></entry>\n<images>\n"
        "<image format=\"PNG\" id=\"a.png\">" +
        png.toBase64() + "</image>\n<image format=\"JPEG\" id=\"b.jpeg\">" + abimee.toBase64() +
        "</image>\n</images>\n</collection>\n</tellico>\n";
    const QString chemin = m_dossier.filePath("couvertures.xml");
    QVERIFY(EcrireFichierSur(chemin, xml));

    CatalogueTest c;
    QVERIFY(c.ouvert());
    RapportImport rapport;
    QVERIFY(c.Importer(chemin, rapport));
    QCOMPARE(rapport.ajoutes, 3);
    QCOMPARE(rapport.couverturesRefusees, 1);
    for (const char* titre : {"Bleu", "Bleu encore"}) {
        QVERIFY(c.films().Locate(QStringLiteral("Titre"), QString::fromUtf8(titre)));
        const QByteArray jpeg = c.films().Blob(QStringLiteral("BlobPicture"));
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        QCOMPARE(QImage::fromData(jpeg, "JPG").size(), QSize(30, 50));
    }
    QVERIFY(c.films().Locate(QStringLiteral("Titre"), QStringLiteral("Abîmée")));
    QVERIFY(c.films().EstNul(QStringLiteral("BlobPicture")));
}

KINOBRAL_TEST_CLASSE(TestLectureAvance)

#include "tst_lectureavance.moc"
