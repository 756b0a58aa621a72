// The command-line options of both executables: --help and --version in French, wrong options
// refused with exit status 2, all without a display or a catalogue.
#include "outils_test.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs one of the build's executables with no screen available and the user's folders below `dossierCourant`.
Execution LancerSansEcran(const QString& programme, const QStringList& arguments,
                          const QString& dossierCourant)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Neither a screen nor another copy's lock may matter for these options.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal-introuvable"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dossierCourant + QStringLiteral("/donnees"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dossierCourant + QStringLiteral("/config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dossierCourant);
    p.start(QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME) + programme, arguments);
    Execution e;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.code = p.exitCode();
    e.sortie = QString::fromUtf8(p.readAllStandardOutput());
    e.erreur = QString::fromUtf8(p.readAllStandardError());
    return e;
}

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void options_data();
    void options();
};

void TestOptions::options_data()
{
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sortie"); // the first line of stdout
    QTest::addColumn<QString>("erreur"); // the first line of stderr

    const QString version = QStringLiteral(KINOBRAL_VERSION);
    QTest::newRow("kinobral --version")
        << "kinobral" << QStringList{"--version"} << 0 << "Kinobral 2005 " + version << QString();
    QTest::newRow("kinobral -v") << "kinobral" << QStringList{"-v"} << 0 << "Kinobral 2005 " + version
                                 << QString();
    QTest::newRow("kinobral --help") << "kinobral" << QStringList{"--help"} << 0
                                     << "Usage : kinobral [OPTIONS] [FICHIER.kbx]" << QString();
    // The help wins over a sheet file: nothing is opened.
    QTest::newRow("kinobral fiche --help") << "kinobral" << QStringList{"fiche.kbx", "-h"} << 0
                                           << "Usage : kinobral [OPTIONS] [FICHIER.kbx]" << QString();
    QTest::newRow("kinobral option inconnue")
        << "kinobral" << QStringList{"--bof"} << 2 << QString() << "kinobral : Option inconnue : --bof";
    QTest::newRow("kinobral option de Qt sans valeur")
        << "kinobral" << QStringList{"-platform"} << 2 << QString()
        << "kinobral : Option incomplète : une valeur est attendue.";
    QTest::newRow("kinobral-cli --version") << "kinobral-cli" << QStringList{"--version"} << 0
                                            << "kinobral-cli (Kinobral 2005) " + version << QString();
    QTest::newRow("kinobral-cli --help")
        << "kinobral-cli" << QStringList{"--help"} << 0
        << "Usage : kinobral-cli [--dossier DOSSIER] COMMANDE [ARGUMENTS...]" << QString();
    QTest::newRow("kinobral-cli --aide après --dossier")
        << "kinobral-cli" << QStringList{"--dossier", "/nulle/part", "--aide"} << 0
        << "Usage : kinobral-cli [--dossier DOSSIER] COMMANDE [ARGUMENTS...]" << QString();
    QTest::newRow("kinobral-cli --dossier sans valeur")
        << "kinobral-cli" << QStringList{"--dossier"} << 2 << QString()
        << "L'option --dossier attend un dossier.";
    QTest::newRow("kinobral-cli --dossier vide") << "kinobral-cli" << QStringList{"--dossier", "", "titres"}
                                                 << 2 << QString() << "L'option --dossier attend un dossier.";
    QTest::newRow("kinobral-cli option courte inconnue")
        << "kinobral-cli" << QStringList{"-x", "titres"} << 2 << QString() << "Option inconnue : -x";
    // After the command, options are the command's own: --version here is a title.
    QTest::newRow("kinobral-cli option après la commande")
        << "kinobral-cli" << QStringList{"--dossier", "/nulle/part", "fiche", "--version"} << 1 << QString()
        << "Le dossier « /nulle/part » n'existe pas.";
}

void TestOptions::options()
{
    QFETCH(QString, programme);
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, sortie);
    QFETCH(QString, erreur);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const Execution e = LancerSansEcran(programme, arguments, dossier.path());
    QCOMPARE(e.code, code);
    QCOMPARE(e.sortie.section(u'\n', 0, 0), sortie);
    QCOMPARE(e.erreur.section(u'\n', 0, 0), erreur);
    // Answering an option creates nothing: no catalogue, no user folder.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

KINOBRAL_TEST_CLASSE(TestOptions)

#include "tst_options.moc"
