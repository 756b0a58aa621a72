/*
 * Reads and writes whole files with bounds and atomic replacement. LireFichierBorne opens with
 * POSIX calls and uses fstat to refuse non-regular or oversized files before allocating. It then
 * reads into a buffer capped at the bound plus one byte. EcrireFichierSur writes through QSaveFile
 * unbuffered, checks the flush and an explicit fsync, and only then commits the rename. Both
 * functions turn errno into a French reason through MessageSysteme and name the file in the
 * message.
 */
#include "fichiers.h"

#include "messagesysteme.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString TailleLisible(qint64 octets)
{
    // Sizes are shown in 1024-based units with no decimals.
    return QLocale(QLocale::French).formattedDataSize(octets, 0, QLocale::DataSizeTraditionalFormat);
}

Resultat ErreurLecture(Erreur erreur, const QString& chemin, const QString& raison)
{
    return Resultat::Echec(erreur,
                           QStringLiteral("Impossible de lire le fichier %1 : %2").arg(chemin, raison));
}

} // namespace

Resultat LireFichierBorne(const QString& chemin, qint64 limite, QByteArray& octets)
{
    octets.clear();
    // O_NONBLOCK: opening a FIFO with no writer must not wait; fstat then refuses it.
    const QByteArray nom = QFile::encodeName(chemin);
    const int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        // Only ENOENT becomes Introuvable, and every other open failure is LectureImpossible.
        return ErreurLecture(e == ENOENT ? Erreur::Introuvable : Erreur::LectureImpossible, chemin,
                             MessageSysteme(e));
    }
    struct stat etat = {};
    if (::fstat(fd, &etat) != 0) {
        const int e = errno;
        ::close(fd);
        return ErreurLecture(Erreur::LectureImpossible, chemin, MessageSysteme(e));
    }
    // Folders, devices, FIFOs and sockets are refused before any read, and a folder gets the
    // EISDIR text.
    if (!S_ISREG(etat.st_mode)) {
        ::close(fd);
        return ErreurLecture(Erreur::FormatNonReconnu, chemin,
                             S_ISDIR(etat.st_mode) ? MessageSysteme(EISDIR)
                                                   : QStringLiteral("ce n'est pas un fichier ordinaire"));
    }
    // The declared size is checked before any allocation, so an oversized file never reserves
    // memory.
    if (etat.st_size > limite) {
        ::close(fd);
        return ErreurLecture(Erreur::TropVolumineux, chemin,
                             QStringLiteral("il dépasse la taille admise (%1)").arg(TailleLisible(limite)));
    }
    // Read up to the bound plus one byte: a file that grows while it is read is refused as well.
    QByteArray lu;
    // The spare byte lets an unchanged file end with n == 0 while total equals st_size, below the
    // buffer size, so no regrowth is needed.
    lu.resize(static_cast<qsizetype>(etat.st_size) + 1);
    qint64 total = 0;
    for (;;) {
        // When the buffer is full, going past limite is refused; otherwise it grows to
        // min(limite+1, 2*total+4096). For example, st_size 0 gives a 1-byte buffer, and if the
        // file has grown, the second pass grows it to 4098 bytes.
        if (total == lu.size()) {
            if (total > limite) {
                ::close(fd);
                return ErreurLecture(
                    Erreur::TropVolumineux, chemin,
                    QStringLiteral("il dépasse la taille admise (%1)").arg(TailleLisible(limite)));
            }
            lu.resize(static_cast<qsizetype>(qMin(limite + 1, total * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, lu.data() + total, static_cast<size_t>(lu.size() - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            ::close(fd);
            return ErreurLecture(Erreur::LectureImpossible, chemin, MessageSysteme(e));
        }
        if (n == 0)
            break;
        total += n;
    }
    ::close(fd);
    // The last reads can bring total to limite+1, which is refused here.
    if (total > limite) {
        return ErreurLecture(Erreur::TropVolumineux, chemin,
                             QStringLiteral("il dépasse la taille admise (%1)").arg(TailleLisible(limite)));
    }
    // Trims the unused tail of the buffer, including the spare byte.
    lu.truncate(static_cast<qsizetype>(total));
    octets = lu;
    return Resultat::Succes();
}

Resultat EcrireFichierSur(const QString& chemin, const QByteArray& octets)
{
    QSaveFile fichier(chemin);
    // errno is cleared so that a failure which sets no errno passes 0, and MessageSysteme then
    // uses the errorString fallback.
    errno = 0;
    const auto echec = [&chemin](int e, const QString& repli) {
        return Resultat::Echec(
            Erreur::EcritureImpossible,
            QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(chemin, MessageSysteme(e, repli)),
            e);
    };
    // Unbuffered: a full disk fails the write itself. QSaveFile::commit neither reports a failed final
    // flush nor a failed sync, so both are done and checked here before the rename.
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return echec(errno, fichier.errorString());
    }
    errno = 0;
    // A short write or failed flush calls cancelWriting, which discards the temporary file and
    // leaves any old file intact.
    if (fichier.write(octets) != octets.size() || !fichier.flush()) {
        const int e = errno;
        fichier.cancelWriting();
        return echec(e, fichier.errorString());
    }
    // The sync comes before commit so the rename only replaces the old file once the new data is
    // on disk.
    if (::fsync(fichier.handle()) != 0) {
        const int e = errno;
        fichier.cancelWriting();
        return echec(e, QString());
    }
    errno = 0;
    if (!fichier.commit()) {
        return echec(errno, fichier.errorString());
    }
    return Resultat::Succes();
}
