// The real program and the real command-line tool on one catalogue: the program holds the catalogue
// from start to end, and when another program holds it, it says so and writes nothing.
#include "outils_test.h"
#include "system/verroucatalogue.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString MessageVerrouCli =
    QStringLiteral("Le catalogue est ouvert dans Kinobral 2005 ; fermez le programme avant de le modifier.");
const QString AvertissementDemarrage =
    QStringLiteral("Le catalogue est déjà utilisé par un autre programme (une autre copie de Kinobral 2005, "
                   "ou kinobral-cli).\\nLe catalogue est ouvert en lecture seule : aucune modification ne "
                   "pourra y être enregistrée.");

QByteArray Empreinte(const QString& fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestVerrouProgramme : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dossier;
    std::unique_ptr<QProcess> m_programme;

    QString Chemin(const QString& relatif) const { return m_dossier->filePath(relatif); }

    Execution Cli(const QStringList& arguments) { return ExecuterCli(m_dossier->path(), arguments); }

    // Starts the program copied into the folder, and waits until its start-up is over (its state file
    // is written once the main window runs).
    void Demarrer()
    {
        const QProcessEnvironment env =
            EnvironnementProgramme(m_dossier->path(), Chemin(QStringLiteral("etat.txt")));
        QVERIFY(!env.isEmpty());
        m_programme = std::make_unique<QProcess>();
        m_programme->setProcessEnvironment(env);
        m_programme->setProcessChannelMode(QProcess::ForwardedChannels);
        m_programme->start(Chemin(QStringLiteral("kinobral")), QStringList{});
        QVERIFY(m_programme->waitForStarted());
        // The splash is up for a few seconds before the main loop starts.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Chemin(QStringLiteral("etat.txt"))) ||
                                     m_programme->state() != QProcess::Running,
                                 120000);
        QCOMPARE(m_programme->state(), QProcess::Running);
    }

    void Arreter()
    {
        m_programme->kill();
        QVERIFY(m_programme->waitForFinished(60000));
    }

private slots:
    // A program folder of its own: the program and its fixed files, and a catalogue of one film made
    // by the tool.
    void init()
    {
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        QVERIFY(QFile::copy(DossierConstruit() + QStringLiteral("kinobral"), Chemin("kinobral")));
        for (const char* fixe : {"images", "aide_html", "export"})
            QVERIFY(QFile::link(DossierConstruit() + QLatin1String(fixe), Chemin(QLatin1String(fixe))));
        QVERIFY(QDir().mkpath(Chemin("data")));
        QVERIFY(QFile::copy(DossierConstruit() + QStringLiteral("data/glossaire.dat"),
                            Chemin("data/glossaire.dat")));
        const Execution e = Cli({"ajouter", "Titre=Zorro"});
        QVERIFY2(e.code == 0, qPrintable(e.erreur));
    }

    void cleanup()
    {
        if (m_programme && m_programme->state() != QProcess::NotRunning) {
            m_programme->kill();
            m_programme->waitForFinished(60000);
        }
        m_programme.reset();
    }

    // While the program runs, the tool reads the catalogue but may not change it; once the program has
    // ended, it may.
    void outilRefusePendantLeProgramme()
    {
        Demarrer();
        if (QTest::currentTestFailed())
            return;
        const QMap<QString, QString> etat = LireEtat(Chemin("etat.txt"));
        QCOMPARE(etat.value("titres"), QStringLiteral("1"));
        QVERIFY2(!etat.contains("message"), qPrintable(etat.value("message")));

        for (const QStringList& commande :
             {QStringList{"ajouter", "Titre=Nouveau"}, QStringList{"supprimer", "Zorro"}}) {
            const Execution refus = Cli(commande);
            QCOMPARE(refus.code, 1);
            QCOMPARE(refus.erreur, MessageVerrouCli + u'\n');
        }
        QCOMPARE(Cli({"titres"}).sortie, QStringLiteral("Zorro\n"));
        QCOMPARE(m_programme->state(), QProcess::Running);

        Arreter();
        const Execution ajout = Cli({"ajouter", "Titre=Nouveau"});
        QVERIFY2(ajout.code == 0, qPrintable(ajout.erreur));
        QCOMPARE(Cli({"titres"}).sortie, QStringLiteral("Nouveau\nZorro\n"));
    }

    // Started while another program holds the catalogue, the program shows why at once, still shows the
    // catalogue, and leaves its files as they were.
    void programmeDemarreSansLeVerrou()
    {
        VerrouCatalogue autre;
        QVERIFY(autre.Prendre(Chemin("data")));
        const QByteArray films = Empreinte(Chemin("data/donnees.db"));
        const QByteArray acteurs = Empreinte(Chemin("data/acteurs.db"));
        QVERIFY(!films.isEmpty());
        const QStringList fichiers = QDir(Chemin("data")).entryList(QDir::Files | QDir::Hidden);

        Demarrer();
        if (QTest::currentTestFailed())
            return;
        const QMap<QString, QString> etat = LireEtat(Chemin("etat.txt"));
        QCOMPARE(etat.value("message"), AvertissementDemarrage);
        QCOMPARE(etat.value("titres"), QStringLiteral("1"));
        Arreter();

        QCOMPARE(Empreinte(Chemin("data/donnees.db")), films);
        QCOMPARE(Empreinte(Chemin("data/acteurs.db")), acteurs);
        QCOMPARE(QDir(Chemin("data")).entryList(QDir::Files | QDir::Hidden), fichiers);
    }
};

KINOBRAL_TEST_CLASSE(TestVerrouProgramme)

#include "tst_verrouprogramme.moc"
