#pragma once

#include <QChar>
#include <QString>

// Small text helpers shared by the sheet file, the glossary and the editor.

// Line breaks of memo texts. The catalogue and the sheet file separate lines with CR LF; a text box
// holds them as LF. Either function accepts CR LF, a lone CR or a lone LF as a line break.
QString LignesCrLf(const QString& texte);
QString LignesLf(const QString& texte);

// The index-th piece (counted from 1) of the text split on the separator; empty for index 0, an index past
// the last piece, and any index on an empty text. The pieces may be empty ("a||b" has three).
QString ExtraireChamp(const QString& texte, QChar separateur, int index);

// Imported text without control characters (C0, DEL, C1, which could hide a title behind a NUL or print
// escape sequences on a terminal): the tabs and line breaks stay only when `memo` is true.
QString SansCaracteresDeControle(const QString& texte, bool memo);
