/*
 * Turns libzip errors into the French messages the user reads. EchecOuverture wraps the integer
 * code that zip_open gives into a zip_error. EchecZip then reads the libzip and system codes from
 * it and returns either a silent cancellation or a failure whose text TexteErreurZip builds.
 */
#include "erreurzip.h"

#include "archivezip.h"
#include "poigneeszip.h"

#include <QDir>
#include <cstring>
#include <zip.h>

QString Natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

QString TexteSysteme(int erreur)
{
    return QString::fromLocal8Bit(std::strerror(erreur));
}

namespace {

// libzip's code, with the system's reason when there is one.
QString TexteErreurZip(int code, int systeme, const QString& archive)
{
    const QString nom = Natif(archive);
    QString texte;
    // Cases that return at once never append a system reason, while those that break do:
    // ZIP_ER_WRITE on a full disk gives "Impossible d'écrire l'archive « x » : " followed by
    // strerror's text and a final period.
    switch (code) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("Le fichier « %1 » n'est pas une archive zip.").arg(nom);
    case ZIP_ER_NOENT:
        return QStringLiteral("Le fichier « %1 » n'existe pas.").arg(nom);
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("L'archive « %1 » est endommagée ou d'un format inconnu.").arg(nom);
    case ZIP_ER_MEMORY:
        return QStringLiteral("Mémoire insuffisante pour traiter l'archive « %1 ».").arg(nom);
    case ZIP_ER_OPEN:
        texte = QStringLiteral("Impossible d'ouvrir le fichier « %1 »").arg(nom);
        break;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        texte = QStringLiteral("Impossible de lire le fichier « %1 »").arg(nom);
        break;
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_WRITE:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_REMOVE:
    case ZIP_ER_RDONLY:
        texte = QStringLiteral("Impossible d'écrire l'archive « %1 »").arg(nom);
        break;
    default: {
        // Codes without a text of their own get libzip's message, decoded from the locale's 8-bit
        // encoding.
        ErreurZipLocale erreur(code);
        return QStringLiteral("Erreur de l'archive « %1 » : %2.")
            .arg(nom, QString::fromLocal8Bit(zip_error_strerror(erreur.get())));
    }
    }
    if (systeme != 0)
        texte += QStringLiteral(" : ") + TexteSysteme(systeme);
    return texte + u'.';
}

} // namespace

Resultat EchecZip(const zip_error_t* erreur, const QString& archive)
{
    const int code = zip_error_code_zip(erreur);
    // Only an error of system type carries an errno worth showing; any other type gives 0, so no
    // reason is appended.
    const int systeme = zip_error_system_type(erreur) == ZIP_ET_SYS ? zip_error_code_system(erreur) : 0;
    if (code == ZIP_ER_CANCELLED)
        return Resultat::Silencieux(Erreur::Annulation, QStringLiteral("Opération annulée."), CodeAnnulation);
    // libzip's code travels with the failure as its numeric code.
    return Resultat::Echec(TexteErreurZip(code, systeme, archive), code);
}

Resultat EchecOuverture(int code, const QString& archive)
{
    ErreurZipLocale erreur(code);
    return EchecZip(erreur.get(), archive);
}
