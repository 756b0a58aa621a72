/*
 * Runs exports and a restore against a full disk by mounting a small tmpfs inside the test folder.
 * PetitDisque mounts it, fills it with one file and lazily unmounts it when it goes out of scope;
 * without root or mount rights the test is skipped with the reason. fichierGarde writes a good
 * export, fills the disk, and checks that a second export fails with the French message while the
 * first file's bytes are kept. restauration checks that an archive too large once extracted is
 * refused and the catalogue left as it was.
 */
#include "maintenance/sauvegarde.h"
#include "outils_maintenance.h"

#include <QDir>
#include <QTest>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString Cli = QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME "kinobral-cli");

// A small file system of its own, mounted for the test and unmounted after it.
class PetitDisque
{
public:
    // Empty text when it is mounted; otherwise why it cannot be.
    QString Monter(const QString& dossier, int kilooctets)
    {
        // mount() needs root; checking the effective uid first gives a readable reason instead of
        // a failed call.
        if (::geteuid() != 0)
            return QStringLiteral("monter un petit tmpfs demande les droits root (la CI les a)");
        QDir().mkpath(dossier);
        // The size is in kibibytes: 2048 gives "size=2048k", a 2 MiB file system.
        const QByteArray options = "size=" + QByteArray::number(kilooctets) + "k";
        if (::mount("tmpfs", QFile::encodeName(dossier).constData(), "tmpfs", 0, options.constData()) != 0)
            return QStringLiteral("le système refuse de monter un tmpfs ici (conteneur sans CAP_SYS_ADMIN)");
        // m_dossier is set only once mounted, so the destructor unmounts only what this object
        // mounted.
        m_dossier = dossier;
        return QString();
    }
    // Fills what is left with one file.
    bool Remplir()
    {
        QFile f(m_dossier + QStringLiteral("/remplissage"));
        // Unbuffered makes each write reach the file system, so the loop below stops at the first
        // short or failed write.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray bloc(4096, 'z');
        while (f.write(bloc) == bloc.size()) {
        }
        f.write(bloc.left(1));
        return true;
    }
    ~PetitDisque()
    {
        // MNT_DETACH unmounts lazily, so the unmount goes through even if something still uses the
        // mount.
        if (!m_dossier.isEmpty())
            ::umount2(QFile::encodeName(m_dossier).constData(), MNT_DETACH);
    }

private:
    QString m_dossier;
};

} // namespace

class TestDisquePlein : public QObject
{
    Q_OBJECT

private slots:
    void fichierGarde_data();
    void fichierGarde();
    void restauration();
};

void TestDisquePlein::fichierGarde_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("nom");
    QTest::newRow("fiche") << QStringLiteral("exporter-fiche") << QStringLiteral("film.kbx");
    QTest::newRow("page web") << QStringLiteral("exporter-web") << QStringLiteral("film.htm");
    QTest::newRow("PDF") << QStringLiteral("imprimer") << QStringLiteral("film.pdf");
}

// On a full disk, writing over a good file fails with a French message and leaves the good file whole.
void TestDisquePlein::fichierGarde()
{
    QFETCH(QString, commande);
    QFETCH(QString, nom);
    Bac bac;
    QVERIFY(bac.estValide());
    const QStringList dossier{QStringLiteral("--dossier"), bac.programme()};
    Execution e = Executer(
        Cli, dossier + QStringList{QStringLiteral("ajouter"), QStringLiteral("Titre=Brume"),
                                   QStringLiteral("Resume=Un long résumé de la brume."),
                                   QStringLiteral("BlobPicture=@" KINOBRAL_FIXTURES "couverture.jpg")});
    QVERIFY2(e.code == 0, qPrintable(e.erreur));

    PetitDisque disque;
    const QString monte = bac.racine() + QStringLiteral("disque");
    const QString raison = disque.Monter(monte, 2048);
    // Without root or mount rights the test is skipped, not failed.
    if (!raison.isEmpty())
        QSKIP(qPrintable(raison));
    const QString cible = monte + u'/' + nom;
    e = Executer(Cli, dossier + QStringList{commande, QStringLiteral("Brume"), cible});
    QVERIFY2(e.code == 0, qPrintable(e.erreur));
    const QByteArray bon = LireFichier(cible);
    // The first export must land on the empty tmpfs so that there are bytes to compare after the
    // failed one.
    QVERIFY(!bon.isEmpty());
    QVERIFY(disque.Remplir());

    e = Executer(Cli, dossier + QStringList{commande, QStringLiteral("Brume"), cible});
    QCOMPARE(e.code, 1);
    QVERIFY2(e.erreur.contains(QStringLiteral("Il n'y a pas assez d'espace sur le disque.")),
             qPrintable(e.erreur));
    QCOMPARE(LireFichier(cible), bon);
}

// An archive whose files do not fit in the staging folder's disk is refused before extraction.
void TestDisquePlein::restauration()
{
    Bac bac;
    bac.Remplir();
    const auto avant = bac.Contenu();
    const QString archive = bac.racine() + QStringLiteral("grosse.zip");
    // Twenty MiB of zeros deflate to a small archive, so the archive itself fits while its
    // extracted size is larger than the 4096 KiB tmpfs.
    const Execution py = Python(QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('notes.bin', b'\0' * (20 * 1024 * 1024))
)"),
                                {archive});
    QVERIFY2(py.code == 0, qPrintable(py.erreur));

    PetitDisque disque;
    const QString raison = disque.Monter(bac.racine() + QStringLiteral("tmp"), 4096);
    if (!raison.isEmpty())
        QSKIP(qPrintable(raison));
    const Resultat r = RestaurerBase(bac.dm(), archive);
    QVERIFY(!r);
    QVERIFY2(r.est(Erreur::TropVolumineux), qPrintable(r.message()));
    QVERIFY2(r.message().contains(QStringLiteral("de libre sur le disque")), qPrintable(r.message()));
    // Both the files and the two titles must be unchanged after the refusal.
    QCOMPARE(bac.Contenu(), avant);
    QCOMPARE(bac.Titres().size(), 2);
}

KINOBRAL_TEST_CLASSE(TestDisquePlein)

#include "tst_disqueplein.moc"
