/*
 * Turns picture bytes into the JPEG kept as a cover. Bytes already in JPEG are test-decoded and
 * then kept unchanged. Any other format Qt can read is decoded and re-encoded as JPEG, and
 * anything unreadable is refused with a message naming the file. LireCouverture opens the file
 * first only to report why it cannot be opened, then reads it within LimiteImage and hands the
 * bytes to CouvertureEnJpeg.
 */
#include "couverturejpeg.h"

#include "jpeg.h"
#include "system/fichiers.h"
#include "system/messagesysteme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cerrno>

Resultat CouvertureEnJpeg(const QByteArray& octets, const QString& nom, QByteArray& jpeg)
{
    const QString refus =
        QStringLiteral("Le fichier \"%1\" n'est pas une image lisible (JPEG, bitmap, PNG...) : "
                       "choisissez une autre photo.")
            .arg(QDir::toNativeSeparators(nom));
    // The JPEG path never re-encodes, so the stored bytes are exactly the file's; the small-size
    // decode below serves only as a check.
    if (EstJpeg(octets)) {
        // Checked once here, so that the sheet never meets a cover it cannot show.
        if (DecoderJpeg(octets, QSize(16, 16)).isNull())
            return Resultat::Echec(Erreur::FormatNonReconnu, refus);
        jpeg = octets;
        return Resultat::Succes();
    }
    QBuffer source;
    source.setData(octets);
    source.open(QIODevice::ReadOnly);
    QImageReader lecteur(&source);
    // The format is chosen from the bytes themselves, since `nom` may carry any extension or none.
    lecteur.setDecideFormatFromContent(true);
    const QImage image = lecteur.read();
    if (image.isNull())
        return Resultat::Echec(Erreur::FormatNonReconnu, refus);
    QByteArray converti;
    QBuffer tampon(&converti);
    tampon.open(QIODevice::WriteOnly);
    // Converting to RGB32 drops any alpha channel, which JPEG cannot hold, before saving at
    // quality 92; on failure `jpeg` is left untouched.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&tampon, "JPG", 92)) {
        return Resultat::Echec(QStringLiteral("La photo \"%1\" n'a pas pu être convertie en JPEG.")
                                   .arg(QDir::toNativeSeparators(nom)));
    }
    jpeg = converti;
    return Resultat::Succes();
}

Resultat LireCouverture(const QString& chemin, QByteArray& jpeg)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        // errno is read at once, before later calls can change it; only ENOENT is reported as
        // Introuvable.
        const int erreur = errno;
        return Resultat::Echec(
            erreur == ENOENT ? Erreur::Introuvable : Erreur::LectureImpossible,
            QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2")
                .arg(QDir::toNativeSeparators(chemin), MessageSysteme(erreur, fichier.errorString())));
    }
    fichier.close();
    QByteArray octets;
    const Resultat lu = LireFichierBorne(chemin, LimiteImage, octets);
    if (!lu)
        return lu;
    return CouvertureEnJpeg(octets, chemin, jpeg);
}
