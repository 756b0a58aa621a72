#include "outils_test.h"
#include "system/emplacements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

class TestEmplacements : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modeChoisi_data();
    void modeChoisi();
    void premierDemarrageInstalle();
    void glossaireDeLUtilisateurGarde();
    void dossierUtilisateurImpossible();

private:
    std::unique_ptr<QTemporaryDir> m_racine;
    QString m_donnees;
    QString m_config;
    QByteArray m_donneesAvant;
    QByteArray m_configAvant;
};

void TestEmplacements::init()
{
    m_racine = std::make_unique<QTemporaryDir>();
    QVERIFY(m_racine->isValid());
    m_donnees = m_racine->filePath(QStringLiteral("home/donnees"));
    m_config = m_racine->filePath(QStringLiteral("home/config"));
    m_donneesAvant = qgetenv("XDG_DATA_HOME");
    m_configAvant = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_donnees));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
}

void TestEmplacements::cleanup()
{
    qputenv("XDG_DATA_HOME", m_donneesAvant);
    qputenv("XDG_CONFIG_HOME", m_configAvant);
    m_racine.reset();
}

void TestEmplacements::modeChoisi_data()
{
    // The folders below the temporary root (a trailing '/' makes a folder, anything else a file),
    // the executable's folder, and whether the program is installed.
    QTest::addColumn<QStringList>("avant");
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("installe");

    QTest::newRow("dossier portable") << QStringList{"kinobral/data/"} << "kinobral" << false;
    QTest::newRow("sous un préfixe") << QStringList{"usr/bin/", "usr/share/kinobral/"} << "usr/bin" << true;
    // A writable data/ beside the executable always wins: a program folder unpacked into a bin/.
    QTest::newRow("portable dans un bin")
        << QStringList{"opt/bin/data/", "opt/share/kinobral/"} << "opt/bin" << false;
    QTest::newRow("bin sans share/kinobral") << QStringList{"usr/bin/", "usr/share/"} << "usr/bin" << false;
    QTest::newRow("share/kinobral hors d'un bin")
        << QStringList{"usr/programme/", "usr/share/kinobral/"} << "usr/programme" << false;
    QTest::newRow("data est un fichier")
        << QStringList{"usr/bin/data", "usr/share/kinobral/"} << "usr/bin" << true;
    // Permission bits do not stop root, so this case only means something for other users.
    if (::geteuid() != 0)
        QTest::newRow("data en lecture seule")
            << QStringList{"usr/bin/data/-", "usr/share/kinobral/"} << "usr/bin" << true;
}

void TestEmplacements::modeChoisi()
{
    QFETCH(QStringList, avant);
    QFETCH(QString, executable);
    QFETCH(bool, installe);

    QString lectureSeule;
    for (QString chemin : avant) {
        if (chemin.endsWith(QLatin1String("/-"))) {
            chemin.chop(1);
            lectureSeule = m_racine->filePath(chemin);
        }
        if (chemin.endsWith(u'/'))
            QVERIFY(QDir().mkpath(m_racine->filePath(chemin)));
        else
            QVERIFY(EcrireFichier(m_racine->filePath(chemin), "x"));
    }
    if (!lectureSeule.isEmpty())
        QVERIFY(QFile::setPermissions(lectureSeule, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const QString dossier = m_racine->filePath(executable);
    const DossiersProgramme d = EmplacementsPour(dossier);
    if (!lectureSeule.isEmpty())
        QFile::setPermissions(lectureSeule,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(d.installe, installe);
    if (installe) {
        QCOMPARE(d.programme, m_racine->filePath(QStringLiteral("usr/share/kinobral/")));
        QCOMPARE(d.donnees, m_donnees + QStringLiteral("/kinobral/"));
        QCOMPARE(d.configuration, m_config + QStringLiteral("/kinobral/"));
    } else {
        const QString attendu = QDir(dossier).absolutePath() + u'/';
        QCOMPARE(d.programme, attendu);
        QCOMPARE(d.donnees, attendu);
        QCOMPARE(d.configuration, attendu);
    }
    // Working out the places writes nothing.
    QVERIFY(!QFileInfo::exists(m_racine->filePath(QStringLiteral("home"))));
}

// The first start of an installed program makes the user's folders and copies the delivered
// glossary; the prefix is only read.
void TestEmplacements::premierDemarrageInstalle()
{
    QVERIFY(EcrireFichier(m_racine->filePath(QStringLiteral("usr/share/kinobral/data/glossaire.dat")),
                          "Plan|Une prise.\n"));
    QVERIFY(QDir().mkpath(m_racine->filePath(QStringLiteral("usr/bin"))));
    const DossiersProgramme d = EmplacementsPour(m_racine->filePath(QStringLiteral("usr/bin")));
    QVERIFY(d.installe);

    const Resultat r = PreparerEmplacements(d);
    QVERIFY2(r, qPrintable(r.message()));
    QVERIFY(QFileInfo(d.donnees + QStringLiteral("data")).isDir());
    QVERIFY(QFileInfo(d.donnees + QStringLiteral("export")).isDir());
    QVERIFY(QFileInfo(d.configuration).isDir());
    QCOMPARE(LireFichier(d.donnees + QStringLiteral("data/glossaire.dat")), QByteArray("Plan|Une prise.\n"));
    QCOMPARE(QDir(m_racine->filePath(QStringLiteral("usr/share/kinobral")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"data"});

    // A portable folder is left to the program as it is.
    const QString portable = m_racine->filePath(QStringLiteral("portable"));
    QVERIFY(PreparerEmplacements(EmplacementsPortables(portable)));
    QVERIFY(!QFileInfo::exists(portable));
}

// The user's glossary is theirs: a later start, or a newer delivered one, never replaces it.
void TestEmplacements::glossaireDeLUtilisateurGarde()
{
    QVERIFY(EcrireFichier(m_racine->filePath(QStringLiteral("usr/share/kinobral/data/glossaire.dat")),
                          "livré\n"));
    QVERIFY(QDir().mkpath(m_racine->filePath(QStringLiteral("usr/bin"))));
    QVERIFY(EcrireFichier(m_donnees + QStringLiteral("/kinobral/data/glossaire.dat"), "le mien\n"));
    const DossiersProgramme d = EmplacementsPour(m_racine->filePath(QStringLiteral("usr/bin")));
    QVERIFY(PreparerEmplacements(d));
    QVERIFY(PreparerEmplacements(d));
    QCOMPARE(LireFichier(d.donnees + QStringLiteral("data/glossaire.dat")), QByteArray("le mien\n"));
}

// A data or configuration folder that cannot be made is refused with its path; nothing else is made.
void TestEmplacements::dossierUtilisateurImpossible()
{
    QVERIFY(QDir().mkpath(m_racine->filePath(QStringLiteral("usr/bin"))));
    QVERIFY(QDir().mkpath(m_racine->filePath(QStringLiteral("usr/share/kinobral"))));
    QVERIFY(EcrireFichier(m_config, "pas un dossier"));
    const DossiersProgramme d = EmplacementsPour(m_racine->filePath(QStringLiteral("usr/bin")));
    const Resultat r = PreparerEmplacements(d);
    QVERIFY(!r);
    QVERIFY(r.est(Erreur::EcritureImpossible));
    QCOMPARE(r.message(), QStringLiteral("Impossible de créer le dossier « %1/kinobral/ ».").arg(m_config));
    QCOMPARE(LireFichier(m_config), QByteArray("pas un dossier"));
}

KINOBRAL_TEST_CLASSE(TestEmplacements)

#include "tst_emplacements.moc"
