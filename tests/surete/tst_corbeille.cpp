/*
 * Checks that MettreALaCorbeille puts a file into the freedesktop trash under HOME when
 * XDG_DATA_HOME is unset and the trash folders do not exist yet. It also checks that a second file
 * with the same name gets a numbered name, and that nothing is written into the current folder.
 */
#include "outils_maintenance.h"
#include "system/corbeille.h"

#include <QDir>
#include <QTest>

// The desktop trash is the user's, as the freedesktop specification lays it out, also when the data
// folders do not exist yet: never `files/` and `info/` in the current folder.
class TestCorbeille : public QObject
{
    Q_OBJECT

private slots:
    void sansDossierDeDonnees();
};

void TestCorbeille::sansDossierDeDonnees()
{
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString maison = racine.path() + QStringLiteral("/maison");
    const QString courant = racine.path() + QStringLiteral("/courant");
    QVERIFY(QDir().mkpath(maison) && QDir().mkpath(courant));
    // HOME, XDG_DATA_HOME and the current folder are saved so they can be put back. A null XDG
    // value means the variable was unset, so it is unset again.
    const QByteArray ancienHome = qgetenv("HOME"), ancienXdg = qgetenv("XDG_DATA_HOME");
    const QString ancienCourant = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(maison));
    qunsetenv("XDG_DATA_HOME");
    QDir::setCurrent(courant);

    const QString fichier = courant + QStringLiteral("/donnees.db");
    QVERIFY(EcrireFichier(fichier, "ancien catalogue"));
    QString dans;
    const Resultat r = MettreALaCorbeille(fichier, &dans);
    QVERIFY(EcrireFichier(fichier, "second"));
    QString second;
    const Resultat r2 = MettreALaCorbeille(fichier, &second);

    // The environment is restored before any check, since a failed QVERIFY returns from the
    // function and would leave HOME pointing into a removed temporary folder.
    QDir::setCurrent(ancienCourant);
    qputenv("HOME", ancienHome);
    if (ancienXdg.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", ancienXdg);

    QVERIFY2(r, qPrintable(r.message()));
    QVERIFY2(r2, qPrintable(r2.message()));
    const QString corbeille = maison + QStringLiteral("/.local/share/Trash/");
    QCOMPARE(dans, corbeille + QStringLiteral("files/donnees.db"));
    QCOMPARE(LireFichier(dans), QByteArray("ancien catalogue"));
    // The second file clashes with the first one in files/, so it is stored as "donnees (2).db".
    QCOMPARE(second, corbeille + QStringLiteral("files/donnees (2).db"));
    QCOMPARE(LireFichier(second), QByteArray("second"));
    const QByteArray info = LireFichier(corbeille + QStringLiteral("info/donnees.db.trashinfo"));
    QVERIFY2(info.startsWith("[Trash Info]\nPath=" + QFile::encodeName(fichier) + "\nDeletionDate="), info);
    // The trash folder must be readable by neither group nor others.
    QCOMPARE(QFileInfo(corbeille).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
    QVERIFY(QDir(courant).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

KINOBRAL_TEST_CLASSE(TestCorbeille)

#include "tst_corbeille.moc"
