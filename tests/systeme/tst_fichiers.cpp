/*
 * Exercises the bounded reader LireFichierBorne and the replacing writer EcrireFichierSur inside a
 * QTemporaryDir. The data-driven test builds one kind of unreadable path per row and checks the
 * error kind, that the message quotes the path, and that the output buffer ends up empty although
 * it started with bytes in it. The other two tests check that a read exactly at the bound and a
 * read of an empty file both succeed, and that a refused write leaves the earlier content whole.
 */
#include "outils_test.h"
#include "system/fichiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

class TestFichiers : public QObject
{
    Q_OBJECT

private slots:
    void lectureRefuseCeQuiNestPasUnFichierBorne_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<int>("erreur");
        QTest::newRow("absent") << "absent" << int(Erreur::Introuvable);
        QTest::newRow("dossier") << "dossier" << int(Erreur::FormatNonReconnu);
        // A FIFO with no writer would make a plain read wait forever; the row expects it to be
        // refused as an unrecognised format instead.
        QTest::newRow("fifo sans écrivain") << "fifo" << int(Erreur::FormatNonReconnu);
        // This device never reaches end of file; because the path starts with '/', it is used as
        // it is and not placed in the temporary folder.
        QTest::newRow("périphérique sans fin") << "/dev/zero" << int(Erreur::FormatNonReconnu);
        // The file built below holds 1025 bytes against a bound of 1024, so it is one byte over.
        QTest::newRow("au-delà de la borne") << "gros" << int(Erreur::TropVolumineux);
    }
    void lectureRefuseCeQuiNestPasUnFichierBorne()
    {
        QFETCH(QString, cas);
        QFETCH(int, erreur);
        QTemporaryDir dossier;
        QString chemin = cas.startsWith('/') ? cas : dossier.filePath(cas);
        if (cas == "dossier")
            QVERIFY(QDir(dossier.path()).mkdir(cas));
        if (cas == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        if (cas == "gros") {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1025, 'x'));
        }
        // The buffer starts non-empty so the final check proves that a failed read clears it.
        QByteArray octets = "reste";
        const Resultat r = LireFichierBorne(chemin, 1024, octets);
        QVERIFY(!r);
        QCOMPARE(int(r.erreur()), erreur);
        QVERIFY2(r.message().contains(chemin), qPrintable(r.message()));
        QVERIFY(octets.isEmpty());
    }

    void lectureRendLeFichierEntierJusquALaBorne()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("fiche.kbx");
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1024, 'a'));
        f.close();
        QByteArray octets;
        // Exactly 1024 bytes with a bound of 1024 passes, so the bound is inclusive.
        QVERIFY(LireFichierBorne(chemin, 1024, octets));
        QCOMPARE(octets, QByteArray(1024, 'a'));
        QFile vide(dossier.filePath("vide"));
        QVERIFY(vide.open(QIODevice::WriteOnly));
        vide.close();
        // The same buffer still holds the 1024 bytes from the read above; reading an empty file
        // must leave it empty.
        QVERIFY(LireFichierBorne(vide.fileName(), 1024, octets));
        QVERIFY(octets.isEmpty());
    }

    void ecritureRefuseeLaisseLAncienFichier()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("page.html");
        QVERIFY(EcrireFichierSur(chemin, "ancien"));
        // A read-only folder refuses the temporary file: the old page stays whole (root ignores the mode).
        if (::geteuid() == 0)
            QSKIP("root writes in a read-only folder");
        QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::ExeOwner);
        const Resultat r = EcrireFichierSur(chemin, "nouveau");
        // Write permission comes back before any check, so QTemporaryDir can still remove the
        // folder when a check fails.
        QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!r);
        QVERIFY(r.est(Erreur::EcritureImpossible));
        QVERIFY2(r.message().startsWith("Impossible d'écrire le fichier " + chemin), qPrintable(r.message()));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ancien"));
    }
};

KINOBRAL_TEST_CLASSE(TestFichiers)

#include "tst_fichiers.moc"
