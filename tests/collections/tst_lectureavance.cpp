// The import reads on a second thread, ahead of the store: the films, their order, the reader's
// failures and the caller's cancel must come out as a reading on one thread gives them.
#include "catalogue_test.h"
#include "collections/lectureavance.h"
#include "system/fichiers.h"

#include <QFile>
#include <QTest>

namespace {

// What a reader hands over, film after film.
struct Lu
{
    QList<FilmImporte> films;
    Resultat resultat;
    RapportLecture rapport;
};

Lu LireSurPlace(const QString& chemin)
{
    Lu lu;
    lu.resultat = LireCollection(
        chemin,
        [&lu](FilmImporte& film) {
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

KINOBRAL_TEST_CLASSE(TestLectureAvance)

#include "tst_lectureavance.moc"
