#pragma once

#include "resultat.h"

#include <QByteArray>
#include <QString>

// The one rule for a cover entering the catalogue, whoever brings it (the editor, the command-line tool,
// an import): JPEG bytes are kept byte for byte once they are known to decode; any other picture Qt
// reads (BMP, PNG, GIF...) is converted to JPEG once, since every reader of the stored cover decodes
// JPEG; anything else is refused with a French message naming `nom`.
Resultat CouvertureEnJpeg(const QByteArray& octets, const QString& nom, QByteArray& jpeg);

// The same rule for a picture file. A file that cannot be opened gives "Impossible d'ouvrir le fichier
// "%s". %s".
Resultat LireCouverture(const QString& chemin, QByteArray& jpeg);
