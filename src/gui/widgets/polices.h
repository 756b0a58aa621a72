#pragma once

#include <QFont>

// The program's fonts, in one place. Windows and panels are laid out for Tahoma: fontconfig finds its
// clone by family name (Wine's, registered by scripts/dependances.sh), or else the nearest sans serif.
namespace Polices {

// Call before the application object exists. Wine's "Tahoma Bold" has the bold face's widths but the
// regular face's strokes, so bold text would look regular: the process leaves that face out, and the
// font engine emboldens the regular face instead. Other fonts and other programs are untouched.
void PreparerPolices();

// Tahoma 8 points: the application's font, that of the lists, grids and charts.
QFont Programme();
// The same in bold: headers and the selected or marked rows.
QFont ProgrammeGras();
// Tahoma at a size in pixels, for the film sheet drawn to the pixel.
QFont Fiche(int pixels, bool gras = false);
// The loans panel's title along its left edge.
QFont TitrePrets();
// The help pages: Arial 11 points or the nearest sans serif.
QFont Aide();
// The title printed under a cover: Verdana 10 points bold, or DejaVu Sans.
QFont TitreCouverture();

} // namespace Polices
