/*
 * Moves a file into the user's freedesktop trash. DossierCorbeille derives the trash folder from
 * XDG_DATA_HOME or HOME. MettreALaCorbeille then makes the data home, the trash and its files/ and
 * info/ folders, owner-only when it creates them. It reserves a free name by creating the
 * .trashinfo record exclusively, then moves the file under that same name. A rename is tried
 * first, and CopierPuisSupprimer is used only when the rename fails with EXDEV. On a failure after
 * the record exists, the record is removed and Erreur::EcritureImpossible comes back naming the
 * file.
 */
#include "corbeille.h"

#include "messagesysteme.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

bool CreerDossierPrive(const QString& dossier)
{
    // An existing folder is accepted as it is, and its permissions are left unchanged.
    // setPermissions applies only to the last folder of the path, not to parents that mkpath made.
    if (QFileInfo(dossier).isDir())
        return true;
    return QDir().mkpath(dossier) &&
           QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Copies then removes a file that a rename cannot move (another file system); the copy is flushed
// before the original goes.
bool CopierPuisSupprimer(const QString& source, const QString& cible)
{
    QFile entree(source);
    QFile sortie(cible);
    if (!entree.open(QIODevice::ReadOnly) || !sortie.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // A 1 MiB buffer is left uninitialized, because only the bytes a read fills are ever written
    // out.
    QByteArray tampon(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 lus = entree.read(tampon.data(), tampon.size());
        // A read error or a short write deletes the partial copy and leaves the source untouched.
        if (lus < 0 || (lus > 0 && sortie.write(tampon.constData(), lus) != lus)) {
            sortie.remove();
            return false;
        }
        // A read of 0 means end of file. It is tested after the write check so that the last
        // non-empty chunk has already been written.
        if (lus == 0)
            break;
    }
    // The copy must be flushed and synced before the source is removed, so a crash between the two
    // steps still leaves the copy on disk.
    if (!sortie.flush() || ::fsync(sortie.handle()) != 0) {
        sortie.remove();
        return false;
    }
    return QFile::remove(source);
}

} // namespace

QString DossierCorbeille()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and $HOME/.local/share is used instead, e.g.
    // HOME=/home/u gives /home/u/.local/share/Trash/. The result is empty when HOME is unset or
    // relative.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        const QString maison = qEnvironmentVariable("HOME");
        if (maison.isEmpty() || QDir::isRelativePath(maison))
            return QString();
        base = maison + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(base) + QStringLiteral("/Trash/");
}

Resultat MettreALaCorbeille(const QString& chemin, QString* dansLaCorbeille)
{
    const auto echec = [&chemin](const QString& raison, int code = 0) {
        return Resultat::Echec(Erreur::EcritureImpossible,
                               QStringLiteral("Impossible de mettre le fichier « %1 » à la corbeille : %2")
                                   .arg(Natif(chemin), raison),
                               code);
    };
    const QString corbeille = DossierCorbeille();
    if (corbeille.isEmpty())
        return echec(QStringLiteral("le dossier personnel est inconnu (variable HOME)."));
    const QString fichiers = corbeille + QStringLiteral("files/");
    const QString infos = corbeille + QStringLiteral("info/");
    // The data home itself is made private when it is made here, as the base directory rules say.
    const QString donnees = QFileInfo(corbeille + QStringLiteral("..")).absoluteFilePath();
    if (!CreerDossierPrive(donnees) || !CreerDossierPrive(corbeille) || !CreerDossierPrive(fichiers) ||
        !CreerDossierPrive(infos))
        return echec(QStringLiteral("le dossier « %1 » ne peut pas être créé.").arg(Natif(corbeille)));

    const QFileInfo info(chemin);
    const QString absolu = info.absoluteFilePath();
    const QString base = info.completeBaseName();
    // completeBaseName keeps everything before the last dot, so "notes.tar.gz" gives base
    // "notes.tar" and suffixe ".gz", and the second try is "notes.tar (2).gz".
    const QString suffixe = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // The path is percent-encoded except for '/'. The local ISO date is cut to 19 characters
    // (yyyy-MM-ddThh:mm:ss), which drops any offset.
    const QByteArray contenu =
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(absolu, "/") +
        "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + '\n';
    // The record is made first, exclusively: it reserves the name in files/, as the freedesktop trash asks.
    for (int n = 1; n < 10000; ++n) {
        // The first try uses the file's own name, and later tries number it from 2 up to 9999.
        const QString nom =
            n == 1 ? info.fileName() : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffixe);
        const QString cheminInfo = infos + nom + QStringLiteral(".trashinfo");
        // O_EXCL fails with EEXIST when a record already holds the name, so two trashings never
        // take the same name. EEXIST moves on to the next number, and any other error stops.
        const int fd =
            ::open(QFile::encodeName(cheminInfo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return echec(MessageSysteme(errno), errno);
        }
        const bool ecrit =
            ::write(fd, contenu.constData(), static_cast<size_t>(contenu.size())) == contenu.size() &&
            ::fsync(fd) == 0;
        // errno is saved before close, which could overwrite it.
        const int erreurEcriture = errno;
        ::close(fd);
        const QString cible = fichiers + nom;
        if (!ecrit) {
            QFile::remove(cheminInfo);
            return echec(MessageSysteme(erreurEcriture), erreurEcriture);
        }
        // The name is free in info/ but taken in files/, including by a dangling symlink that
        // exists() reports as absent. The record is dropped and the next number is tried.
        if (QFileInfo::exists(cible) || QFileInfo(cible).isSymLink()) {
            QFile::remove(cheminInfo);
            continue;
        }
        // rename only works within one file system, and EXDEV signals another one. Any other
        // error, or a failed copy, removes the record and leaves the file in place.
        if (::rename(QFile::encodeName(absolu).constData(), QFile::encodeName(cible).constData()) != 0) {
            const int e = errno;
            if (e != EXDEV || !CopierPuisSupprimer(absolu, cible)) {
                QFile::remove(cheminInfo);
                return echec(MessageSysteme(e), e);
            }
        }
        if (dansLaCorbeille)
            *dansLaCorbeille = cible;
        return Resultat::Succes();
    }
    return echec(QStringLiteral("la corbeille contient trop de fichiers de ce nom."));
}
