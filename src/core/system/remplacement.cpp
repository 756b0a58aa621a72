/*
 * Swaps catalogue files in a way that survives a crash, in two phases around a journal kept in the
 * hidden .restauration folder of the catalogue folder. PreparerRemplacement stages the new files
 * in nouveau/, syncs them, then writes the journal that lists their names. TerminerRemplacement
 * replays that list: it moves each current file into ancien/ and each staged file into its place,
 * then trashes the old files and deletes the folder. Both phases first take a lock file inside
 * that folder, so two processes never switch the same catalogue at once. RemplacementInacheve only
 * tests whether the journal exists.
 */
#include "remplacement.h"

#include "corbeille.h"
#include "fichiers.h"
#include "messagesysteme.h"
#include "verroufichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// First line of every journal, a format tag with its version number; a journal that does not start
// with these exact bytes is reported as damaged rather than replayed.
const QByteArray EnteteJournal = "kinobral-restauration 1\n";
// Upper bound in bytes (1 MiB) passed to LireFichierBorne when the journal is read back.
constexpr qint64 LimiteJournal = 1024 * 1024;

QString Natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

QString Dossier(const QString& dossierCatalogue)
{
    // Ends with a slash so callers build paths by plain concatenation: for "/data" it gives
    // "/data/.restauration/", then "/data/.restauration/journal".
    return QDir(dossierCatalogue).filePath(QStringLiteral(".restauration")) + u'/';
}

bool Existe(const QString& chemin)
{
    struct stat etat;
    // lstat does not follow symbolic links, so a dangling link still counts as present.
    return ::lstat(QFile::encodeName(chemin).constData(), &etat) == 0;
}

int Renommer(const QString& de, const QString& vers)
{
    // Returns 0 or the errno of the failed rename(2); PreparerRemplacement tests for EXDEV to fall
    // back on a copy, and on one file system rename replaces an existing target in one step.
    return ::rename(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) == 0 ? 0 : errno;
}

void SynchroniserDossier(const QString& dossier)
{
    // Makes the entry changes in the folder (renames, creations, removals) durable; without this a
    // power cut could lose a rename whose file data was already synced. If the folder cannot be
    // opened, the sync is skipped without a report.
    const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name the journal may carry: a bare, visible file name.
bool NomAdmis(const QString& nom)
{
    // Rejects empty names, any name with a slash (which could point outside the folder) and names
    // starting with a dot, which covers ".", ".." and hidden entries.
    return !nom.isEmpty() && !nom.contains(u'/') && !nom.startsWith(u'.');
}

Resultat Echec(const QString& message, int code = 0)
{
    return Resultat::Echec(Erreur::EcritureImpossible, message, code);
}

// Copies a file across file systems, flushed to disk before it counts.
int Copier(const QString& source, const QString& cible)
{
    QFile entree(source);
    QFile sortie(cible);
    if (!entree.open(QIODevice::ReadOnly))
        return errno ? errno : EIO;
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return errno ? errno : EIO;
    // Reads in 1 MiB chunks; the buffer is left uninitialised because only the first lus bytes of
    // each read are written.
    QByteArray tampon(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        // Cleared so that a failed read reports its own code, or EIO when none was set.
        errno = 0;
        const qint64 lus = entree.read(tampon.data(), tampon.size());
        if (lus < 0)
            return errno ? errno : EIO;
        if (lus == 0)
            break;
        if (sortie.write(tampon.constData(), lus) != lus)
            return errno ? errno : EIO;
    }
    // The copy must be on disk before the journal names it: flush empties QFile's buffer into the
    // descriptor, and fsync forces the data out.
    if (!sortie.flush() || ::fsync(sortie.handle()) != 0)
        return errno ? errno : EIO;
    // A new file gets default permission bits, so the source's bits are copied over; a failure
    // here is not reported.
    sortie.setPermissions(entree.permissions());
    return 0;
}

// Only one process switches a catalogue folder at a time.
class VerrouRemplacement
{
public:
    Resultat Prendre(const QString& dossierCatalogue)
    {
        // Inside the switch's folder, which goes with it: a waiting process then finds no folder.
        const QString dossier = Dossier(dossierCatalogue);
        // The lock file lives in the staging folder, so the folder must exist before the lock is
        // taken.
        if (!QDir().mkpath(dossier))
            return Echec(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(Natif(dossier)));
        // A busy lock maps to CatalogueVerrouille, so callers can tell a concurrent restore apart
        // from a system error; any other state gives EcritureImpossible with the lock's own
        // message.
        switch (m_verrou.Prendre(dossier + QStringLiteral("verrou"))) {
        case VerrouFichier::Etat::Acquis:
            return Resultat::Succes();
        case VerrouFichier::Etat::Occupe:
            return Resultat::Echec(Erreur::CatalogueVerrouille,
                                   QStringLiteral("Une restauration du catalogue est en cours dans un autre "
                                                  "programme ; réessayez quand elle sera terminée."));
        default:
            return Echec(QStringLiteral("Impossible de verrouiller le catalogue dans « %1 » : %2")
                             .arg(Natif(dossierCatalogue), m_verrou.erreur()));
        }
    }

private:
    // Both functions below keep this object on the stack, so the lock is held for their whole run.
    VerrouFichier m_verrou;
};

} // namespace

Resultat PreparerRemplacement(const QString& dossierCatalogue, const QString& source, const QStringList& noms)
{
    VerrouRemplacement verrou;
    Resultat r = verrou.Prendre(dossierCatalogue);
    if (!r)
        return r;
    const QString dossier = Dossier(dossierCatalogue);
    const QString nouveau = dossier + QStringLiteral("nouveau/");
    const QString ancien = dossier + QStringLiteral("ancien/");
    // The old files of the previous restore would be taken for this one's.
    if (!QDir(ancien).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return Echec(QStringLiteral("Les fichiers remplacés par la restauration précédente sont encore dans "
                                    "« %1 » : mettez-les de côté avant de restaurer.")
                         .arg(Natif(ancien)));
    // What an earlier, unfinished preparation left is dropped; its journal was never written.
    QFile::remove(dossier + QStringLiteral("journal"));
    // Cleared and recreated so that the journal names only files staged by this call.
    QDir(nouveau).removeRecursively();
    if (!QDir().mkpath(nouveau))
        return Echec(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(Natif(nouveau)));

    QByteArray journal = EnteteJournal;
    for (const QString& nom : noms) {
        // Names that NomAdmis rejects are skipped without a report and never reach the journal.
        if (!NomAdmis(nom))
            continue;
        const QString de = QDir(source).filePath(nom);
        const QString vers = nouveau + nom;
        int e = Renommer(de, vers);
        // Across file systems, rename fails with EXDEV; the file is then copied and synced
        // instead, and the source stays where it was.
        if (e == EXDEV)
            e = Copier(de, vers);
        if (e != 0) {
            QDir(nouveau).removeRecursively();
            return Echec(QStringLiteral("Impossible de préparer le fichier « %1 » : %2")
                             .arg(Natif(vers), MessageSysteme(e)),
                         e);
        }
        // A name is appended only after its file is staged. With noms {"a", "b"} the journal holds
        // the header, then "a\n", then "b\n".
        journal += nom.toUtf8() + '\n';
    }
    // Syncing nouveau/ and its parent before the commit ensures the journal never names a file the
    // disk does not yet hold.
    SynchroniserDossier(nouveau);
    SynchroniserDossier(dossier);
    // The commit point: once the journal is on disk, the switch will be finished.
    r = EcrireFichierSur(dossier + QStringLiteral("journal"), journal);
    // If the journal could not be written, no switch was decided, so the staged files are dropped.
    if (!r) {
        QDir(nouveau).removeRecursively();
        return r;
    }
    // Makes the journal's entry durable before success is reported to the caller.
    SynchroniserDossier(dossier);
    return Resultat::Succes();
}

Resultat TerminerRemplacement(const QString& dossierCatalogue)
{
    const QString dossier = Dossier(dossierCatalogue);
    // Checked before locking, because taking the lock creates the folder; with no .restauration
    // folder there is nothing to finish.
    if (!Existe(dossier))
        return Resultat::Succes();
    VerrouRemplacement verrou;
    Resultat r = verrou.Prendre(dossierCatalogue);
    if (!r)
        return r;
    const QString nouveau = dossier + QStringLiteral("nouveau/");
    const QString ancien = dossier + QStringLiteral("ancien/");
    const QString cheminJournal = dossier + QStringLiteral("journal");

    if (Existe(cheminJournal)) {
        QByteArray journal;
        r = LireFichierBorne(cheminJournal, LimiteJournal, journal);
        if (!r)
            return r;
        if (!journal.startsWith(EnteteJournal))
            return Resultat::Echec(
                Erreur::FichierEndommage,
                QStringLiteral("Le journal de restauration « %1 » est illisible ; le catalogue n'a pas été "
                               "ouvert. Déplacez le dossier « %2 » pour ouvrir le catalogue tel qu'il est.")
                    .arg(Natif(cheminJournal), Natif(dossier)));
        if (!QDir().mkpath(ancien))
            return Echec(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(Natif(ancien)));
        // The names follow the header one per line; the final newline yields an empty last piece,
        // which NomAdmis skips.
        const QStringList noms = QString::fromUtf8(journal.mid(EnteteJournal.size())).split(u'\n');
        for (const QString& nom : noms) {
            if (!NomAdmis(nom))
                continue;
            const QString neuf = nouveau + nom;
            if (!Existe(neuf))
                continue; // already in place
            const QString cible = QDir(dossierCatalogue).filePath(nom);
            const QString vieux = ancien + nom;
            // The old file goes aside first; a second run finds it there and does not move the new one.
            if (Existe(cible) && !Existe(vieux)) {
                const int e = Renommer(cible, vieux);
                if (e != 0)
                    return Echec(QStringLiteral("Impossible de remplacer le fichier « %1 » : %2")
                                     .arg(Natif(cible), MessageSysteme(e)),
                                 e);
            }
            // rename replaces any target. If the old file was already moved aside on an earlier
            // run, this simply puts the new file where the old one stood.
            const int e = Renommer(neuf, cible);
            if (e != 0)
                return Echec(QStringLiteral("Impossible de remplacer le fichier « %1 » : %2")
                                 .arg(Natif(cible), MessageSysteme(e)),
                             e);
        }
        // The renames in the catalogue folder are made durable before the journal, their only
        // record, is removed.
        SynchroniserDossier(dossierCatalogue);
        // Every new file is in place: the switch is done, what is left is tidying.
        QFile::remove(cheminJournal);
        SynchroniserDossier(dossier);
    }
    // Without a journal, what is staged was never decided on.
    QDir(nouveau).removeRecursively();

    QStringList restes;
    const QFileInfoList vieux =
        QDir(ancien).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Each old file goes to the trash separately. Failures are collected so that the message names
    // every one, and ancien/ then stays non-empty, which makes the next PreparerRemplacement
    // refuse to start.
    for (const QFileInfo& f : vieux) {
        const Resultat corbeille = MettreALaCorbeille(f.absoluteFilePath());
        if (!corbeille)
            restes << corbeille.message();
    }
    if (!restes.isEmpty())
        return Echec(QStringLiteral("Les fichiers remplacés restent dans « %1 » :\n%2")
                         .arg(Natif(ancien), restes.join(u'\n')));
    // Reached only once ancien/ is emptied; removing the whole folder also removes the lock file
    // inside it.
    QDir(dossier).removeRecursively();
    return Resultat::Succes();
}

bool RemplacementInacheve(const QString& dossierCatalogue)
{
    // True from the moment the journal is written until TerminerRemplacement removes it; takes no
    // lock.
    return Existe(Dossier(dossierCatalogue) + QStringLiteral("journal"));
}
