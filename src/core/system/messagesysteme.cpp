/*
 * Turns an errno value into the French reason the program shows. A fixed set of values, with some
 * grouped (EACCES with EPERM, ENOSPC with EDQUOT, EMFILE with ENFILE), map to fixed texts. Any
 * other value gives `repli`, else the C library's strerror text, else "Erreur inconnue." for 0.
 */
#include "messagesysteme.h"

#include <cerrno>
#include <cstring>

QString MessageSysteme(int erreur, const QString& repli)
{
    switch (erreur) {
    case ENOENT:
        return QStringLiteral("Le fichier ou le dossier spécifié est introuvable.");
    case ENOTDIR:
        return QStringLiteral("Le chemin d'accès spécifié est introuvable.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Accès refusé.");
    case EISDIR:
        return QStringLiteral("Ce nom est celui d'un dossier.");
    case EROFS:
        return QStringLiteral("Le support est protégé en écriture.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Il n'y a pas assez d'espace sur le disque.");
    case ENAMETOOLONG:
        return QStringLiteral("Le nom du fichier est trop long.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Le système ne peut pas ouvrir davantage de fichiers.");
    case EIO:
        return QStringLiteral("Erreur d'entrée/sortie sur le périphérique.");
    default:
        break;
    }
    // For example, EINVAL with an empty `repli` gives strerror's text in the local encoding, and 0
    // with an empty `repli` gives the fixed unknown-error text.
    if (!repli.isEmpty()) {
        return repli;
    }
    return erreur != 0 ? QString::fromLocal8Bit(std::strerror(erreur)) : QStringLiteral("Erreur inconnue.");
}
