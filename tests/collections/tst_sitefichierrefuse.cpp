// A page the system refuses to write in full fails the export, even when the refusal only comes as the
// file is closed: no site is put in place with a cut page.
#include "catalogue_test.h"
#include "collections/exportation.h"

#include <QDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Files of this process may not grow past `octets` while it lives (the kernel's file size limit, which
// refuses the write that would go beyond it); pipes and what is only read are not concerned.
class TailleLimitee
{
public:
    explicit TailleLimitee(rlim_t octets)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_avant);
        rlimit limite = m_avant;
        limite.rlim_cur = octets;
        m_posee = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~TailleLimitee()
    {
        setrlimit(RLIMIT_FSIZE, &m_avant);
        std::signal(SIGXFSZ, m_signal);
    }
    TailleLimitee(const TailleLimitee&) = delete;
    TailleLimitee& operator=(const TailleLimitee&) = delete;
    bool posee() const { return m_posee; }

private:
    rlimit m_avant{};
    void (*m_signal)(int) = nullptr;
    bool m_posee = false;
};

} // namespace

class TestSiteFichierRefuse : public QObject
{
    Q_OBJECT

private slots:
    void pageCoupeeRefusee();
};

void TestSiteFichierRefuse::pageCoupeeRefusee()
{
    CatalogueTest c;
    QVERIFY(c.ouvert());
    // A page of a few kilobytes, smaller than the file's write buffer: it only reaches the file on close.
    QVERIFY(AjouterFiche(c.films(), {{"Titre", "Long résumé"}, {"Resume", QString(3000, u'r')}}));
    QTemporaryDir racine;
    const QString dossier = racine.filePath("site");
    RapportExport rapport;
    Resultat r;
    {
        TailleLimitee limite(2048);
        QVERIFY(limite.posee());
        r = ExporterSite(c.films(), dossier, rapport);
    }
    QVERIFY(!r);
    QVERIFY(r.est(Erreur::EcritureImpossible));
    QVERIFY2(r.message().contains("Impossible de créer le fichier"), qPrintable(r.message()));
    QVERIFY(!QFileInfo::exists(dossier));
    QCOMPARE(QDir(racine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());

    // Without the limit the same export goes through.
    r = ExporterSite(c.films(), dossier, rapport);
    QVERIFY2(r, qPrintable(r.message()));
    QVERIFY(QFileInfo(dossier + "/index.html").isFile());
}

KINOBRAL_TEST_CLASSE(TestSiteFichierRefuse)

#include "tst_sitefichierrefuse.moc"
