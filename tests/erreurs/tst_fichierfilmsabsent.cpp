// A catalogue folder that lost its film file is refused, by the core, the tool and the program, instead
// of being given a new empty catalogue; a folder that never held one still gets it.
#include "catalogue/tdm.h"
#include "outils_test.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TestFichierFilmsAbsent : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dossier;
    std::unique_ptr<QTemporaryDir> m_ailleurs; // the backup archive's folder
    std::unique_ptr<QProcess> m_programme;

    QString Chemin(const QString& relatif) const { return m_dossier->filePath(relatif); }
    Execution Cli(const QStringList& arguments) { return ExecuterCli(m_dossier->path(), arguments); }
    QByteArray Empreinte(const QString& relatif) const
    {
        return QCryptographicHash::hash(LireFichier(Chemin(relatif)), QCryptographicHash::Sha256);
    }

    QString Archive() const { return m_ailleurs->filePath(QStringLiteral("sauvegarde.zip")); }

    // A catalogue of one film made by the tool, then saved in an archive outside the folder.
    void CatalogueUtilise()
    {
        const Execution ajout = Cli({"ajouter", "Titre=Zorro", "Acteur=Guy Williams"});
        QVERIFY2(ajout.code == 0, qPrintable(ajout.erreur));
        const Execution sauvegarde = Cli({"sauvegarder", Archive()});
        QVERIFY2(sauvegarde.code == 0, qPrintable(sauvegarde.erreur));
    }

    void VerifierRefus(const QString& message)
    {
        QVERIFY2(message.contains(QStringLiteral("introuvable")), qPrintable(message));
        QVERIFY2(message.contains(QDir(Chemin("data")).filePath("donnees.db")), qPrintable(message));
    }

private slots:
    void init()
    {
        m_dossier = std::make_unique<QTemporaryDir>();
        m_ailleurs = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid() && m_ailleurs->isValid());
    }

    void cleanup()
    {
        if (m_programme && m_programme->state() != QProcess::NotRunning) {
            m_programme->kill();
            m_programme->waitForFinished(60000);
        }
        m_programme.reset();
        m_dossier.reset();
        m_ailleurs.reset();
    }

    // A first start, with or without the glossary the program folder ships in data/.
    void premiereOuvertureCree_data()
    {
        QTest::addColumn<bool>("glossaire");
        QTest::newRow("sans dossier data") << false;
        QTest::newRow("glossaire seul") << true;
    }

    void premiereOuvertureCree()
    {
        QFETCH(bool, glossaire);
        if (glossaire) {
            QVERIFY(QDir().mkpath(Chemin("data")));
            QVERIFY(QFile::copy(DossierConstruit() + QStringLiteral("data/glossaire.dat"),
                                Chemin("data/glossaire.dat")));
        }
        const Execution titres = Cli({"titres"});
        QVERIFY2(titres.code == 0, qPrintable(titres.erreur));
        QCOMPARE(titres.sortie, QString());
        QVERIFY(QFile::exists(Chemin("data/donnees.db")));
        QVERIFY(QFile::exists(Chemin("data/acteurs.db")));
    }

    // What is left of the catalogue once its film file is gone.
    void fichierFilmsPerdu_data()
    {
        QTest::addColumn<bool>("acteurs");
        QTest::addColumn<bool>("journal");
        QTest::newRow("fichier des acteurs") << true << false;
        QTest::newRow("journal du fichier des films") << false << true;
    }

    void fichierFilmsPerdu()
    {
        QFETCH(bool, acteurs);
        QFETCH(bool, journal);
        CatalogueUtilise();
        if (QTest::currentTestFailed())
            return;
        if (journal)
            QVERIFY(QFile::rename(Chemin("data/donnees.db"), Chemin("data/donnees.db-journal")));
        else
            QVERIFY(QFile::remove(Chemin("data/donnees.db")));
        if (!acteurs)
            QVERIFY(QFile::remove(Chemin("data/acteurs.db")));
        const QByteArray avant = Empreinte("data/acteurs.db");
        const QByteArray sauvegarde = LireFichier(Archive());
        const QStringList fichiers = QDir(Chemin("data")).entryList(QDir::Files, QDir::Name);

        // The backup would replace the last good copy by one without the films.
        for (const QStringList& commande : {QStringList{"titres"}, QStringList{"ajouter", "Titre=Nouveau"},
                                            QStringList{"sauvegarder", Archive()}}) {
            const Execution refus = Cli(commande);
            QCOMPARE(refus.code, 1);
            VerifierRefus(refus.erreur);
        }
        // The core, writing or only reading.
        for (bool lectureSeule : {false, true}) {
            Tdm dm(AvecSeparateur(m_dossier->path()));
            if (lectureSeule)
                dm.InterdireEcriture(Resultat::Echec(QStringLiteral("lecture seule")));
            const Resultat r = dm.OuvrirBase();
            QVERIFY(r.est(Erreur::Introuvable));
            VerifierRefus(r.message());
            // A change asked afterwards says why, in the user's words rather than the table's.
            const Resultat ajout = dm.tbFilms().Append();
            QVERIFY(ajout.est(Erreur::Introuvable));
            QVERIFY2(ajout.message().startsWith("Le catalogue n'est pas ouvert"),
                     qPrintable(ajout.message()));
        }
        QCOMPARE(QDir(Chemin("data")).entryList(QDir::Files, QDir::Name), fichiers);
        QCOMPARE(Empreinte("data/acteurs.db"), avant);
        QCOMPARE(LireFichier(Archive()), sauvegarde);
    }

    // The backup is the way out: restored, the catalogue opens again with its film.
    void restaurationRemetLeCatalogue()
    {
        CatalogueUtilise();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::remove(Chemin("data/donnees.db")));
        const Execution restauration = Cli({"restaurer", Archive()});
        QVERIFY2(restauration.code == 0, qPrintable(restauration.erreur));
        const Execution titres = Cli({"titres"});
        QVERIFY2(titres.code == 0, qPrintable(titres.erreur));
        QCOMPARE(titres.sortie, QStringLiteral("Zorro\n"));
    }

    // The program says so at start-up, shows no film and creates nothing.
    void programmePrevient()
    {
        CatalogueUtilise();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::remove(Chemin("data/donnees.db")));
        QVERIFY(QFile::copy(DossierConstruit() + QStringLiteral("kinobral"), Chemin("kinobral")));
        QVERIFY(QFile::copy(DossierConstruit() + QStringLiteral("data/glossaire.dat"),
                            Chemin("data/glossaire.dat")));
        for (const char* fixe : {"images", "aide_html", "export"})
            QVERIFY(QFile::link(DossierConstruit() + QLatin1String(fixe), Chemin(QLatin1String(fixe))));

        const QProcessEnvironment env = EnvironnementProgramme(m_dossier->path(), Chemin("etat.txt"));
        QVERIFY(!env.isEmpty());
        m_programme = std::make_unique<QProcess>();
        m_programme->setProcessEnvironment(env);
        m_programme->setProcessChannelMode(QProcess::ForwardedChannels);
        m_programme->start(Chemin("kinobral"), QStringList{});
        QVERIFY(m_programme->waitForStarted());
        // The state file is written once the main window runs, the error box on screen.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(Chemin("etat.txt")) || m_programme->state() != QProcess::Running, 120000);
        QCOMPARE(m_programme->state(), QProcess::Running);

        const QMap<QString, QString> etat = LireEtat(Chemin("etat.txt"));
        QCOMPARE(etat.value("titres"), QStringLiteral("0"));
        VerifierRefus(etat.value("message"));
        QVERIFY(!QFile::exists(Chemin("data/donnees.db")));
    }
};

KINOBRAL_TEST_CLASSE(TestFichierFilmsAbsent)
#include "tst_fichierfilmsabsent.moc"
