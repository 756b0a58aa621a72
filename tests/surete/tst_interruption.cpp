#include "outils_maintenance.h"

#include <QDir>
#include <QTest>

namespace {

const QString Cli = QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME "kinobral-cli");

// The catalogue as the next start sees it: the titles, the actors' file and the glossary.
struct Etat
{
    QByteArray titres, acteurs, glossaire;
    bool operator==(const Etat& autre) const
    {
        return titres == autre.titres && acteurs == autre.acteurs && glossaire == autre.glossaire;
    }
};

Etat Lire(Bac& bac)
{
    const Execution e = Executer(Cli, {"--dossier", bac.programme(), "titres"});
    return {e.code == 0 ? e.octets : "échec : " + e.erreur.toUtf8(),
            LireFichier(bac.data() + QStringLiteral("acteurs.db")),
            LireFichier(bac.data() + QStringLiteral("glossaire.dat"))};
}

// Runs the tool under strace, which kills it with SIGKILL at the `fois`-th call of `appel`. The
// sanitizer's leak check cannot run under ptrace. True when the tool was killed.
bool TuerAu(const QString& appel, int fois, const QStringList& arguments, int& code)
{
    const QByteArray asan = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", "detect_leaks=0");
    const Execution e =
        Executer(QStringLiteral("strace"),
                 QStringList{"-f", "-o", "/dev/null", "-e", "trace=" + appel, "-e",
                             QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(appel).arg(fois), Cli} +
                     arguments);
    qputenv("ASAN_OPTIONS", asan);
    code = e.code;
    return e.code == -1 || e.code == 128 + 9;
}

} // namespace

class TestInterruption : public QObject
{
    Q_OBJECT

private slots:
    void restaurationTuee_data();
    void restaurationTuee();
    void sauvegardeTuee();
};

void TestInterruption::restaurationTuee_data()
{
    QTest::addColumn<QString>("appel");
    // Files are moved by rename; the journal is linked into place by the atomic write.
    QTest::newRow("rename") << QStringLiteral("rename");
    QTest::newRow("linkat") << QStringLiteral("linkat");
}

// A restore killed at each of its file moves in turn: the next command sees the whole old catalogue or
// the whole new one, never a mix, and never an empty catalogue made in place of a missing file.
void TestInterruption::restaurationTuee()
{
    QFETCH(QString, appel);
    Bac autre;
    QVERIFY(autre.dm().OuvrirBase());
    QVERIFY(autre.dm().tbFilms().Append());
    QVERIFY(autre.dm().tbFilms().EcrireTexte(QStringLiteral("Titre"), QStringLiteral("Zazie dans le métro")));
    QVERIFY(autre.dm().tbFilms().Post());
    QVERIFY(autre.dm().tbActeurs().Append());
    QVERIFY(autre.dm().tbActeurs().EcrireTexte(QStringLiteral("NomPrenom"),
                                               QStringLiteral("Demongeot Catherine")));
    QVERIFY(autre.dm().tbActeurs().Post());
    autre.dm().FermerBase();
    QVERIFY(EcrireFichier(autre.data() + QStringLiteral("glossaire.dat"), "Plan|Nouveau glossaire.\r\n"));
    const QString archive = autre.racine() + QStringLiteral("nouvelle.zip");
    QCOMPARE(Executer(QStringLiteral("zip"),
                      {"-q", "-P", "quibex", archive, "donnees.db", "acteurs.db", "glossaire.dat"},
                      autre.data())
                 .code,
             0);

    int tuees = 0;
    for (int fois = 1; fois < 40; ++fois) {
        Bac bac;
        bac.Remplir();
        bac.dm().FermerBase();
        const Etat ancien = Lire(bac);
        QCOMPARE(ancien.titres, QByteArray("Amélie\nBrazil\n"));

        int code = 0;
        if (!TuerAu(appel, fois, {"--dossier", bac.programme(), "restaurer", archive}, code)) {
            QCOMPARE(code, 0); // past the last call: the restore ran to its end
            const Etat fin = Lire(bac);
            QCOMPARE(fin.titres, QByteArray("Zazie dans le métro\n"));
            break;
        }
        ++tuees;
        const Etat apres = Lire(bac);
        if (apres.titres == ancien.titres) {
            QVERIFY2(apres == ancien, qPrintable(QStringLiteral("mélange après l'arrêt n° %1").arg(fois)));
        } else {
            QCOMPARE(apres.titres, QByteArray("Zazie dans le métro\n"));
            QCOMPARE(apres.glossaire, QByteArray("Plan|Nouveau glossaire.\r\n"));
            QCOMPARE(apres.acteurs, LireFichier(autre.data() + QStringLiteral("acteurs.db")));
        }
        // Nothing of the switch is left for the following start.
        QVERIFY(!QFileInfo::exists(bac.data() + QStringLiteral(".restauration")));
    }
    QVERIFY(tuees >= 1);
}

// A backup killed before its archive was renamed into place leaves a hidden copy beside it; the next
// backup to the same archive removes it, and leaves other hidden files alone.
void TestInterruption::sauvegardeTuee()
{
    Bac bac;
    bac.Remplir();
    bac.dm().FermerBase();
    const QString dossier = bac.racine() + QStringLiteral("sauvegardes/");
    QDir().mkpath(dossier);
    QVERIFY(EcrireFichier(dossier + QStringLiteral(".autre"), "à garder"));
    const QString archive = dossier + QStringLiteral("base.zip");
    int code = 0;
    QVERIFY(
        TuerAu(QStringLiteral("rename"), 1, {"--dossier", bac.programme(), "sauvegarder", archive}, code));
    const auto copies = [&dossier] {
        return QDir(dossier).entryList({QStringLiteral(".base.zip.*")}, QDir::Files | QDir::Hidden);
    };
    QVERIFY(!copies().isEmpty());
    QVERIFY(!QFileInfo::exists(archive));

    const Execution e = Executer(Cli, {"--dossier", bac.programme(), "sauvegarder", archive});
    QVERIFY2(e.code == 0, qPrintable(e.erreur));
    QCOMPARE(copies(), QStringList());
    QCOMPARE(LireFichier(dossier + QStringLiteral(".autre")), QByteArray("à garder"));
    QCOMPARE(Executer(QStringLiteral("unzip"), {"-tq", "-P", "quibex", archive}).code, 0);
}

KINOBRAL_TEST_CLASSE(TestInterruption)

#include "tst_interruption.moc"
