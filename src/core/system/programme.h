#pragma once

#include "emplacements.h"

#include <QString>
#include <QStringList>

// Process-wide values that the main window's creation sets up once and that many parts read.

// The program's folder, always ending with '/'. Every fixed file (images/, aide_html/, exemples/,
// the delivered glossary) is addressed relative to it. Empty until the places are set.
const QString& DossierProgramme();
// The folder of the user's files (data/ with the catalogue and the glossary, export/): every part
// that writes uses it. The program folder itself when portable.
const QString& DossierDonnees();
// The folder of Config.ini. The program folder itself when portable.
const QString& DossierConfiguration();
// Whether the program runs installed under a prefix rather than from its portable folder.
bool ProgrammeInstalle();

// Stores the places, adding the trailing separators when missing.
void DefinirEmplacements(const DossiersProgramme& emplacements);
// One folder for everything (the portable program folder).
void DefinirDossierProgramme(const QString& dossier);

// The titles behind the alphabetical film list; lives as long as the process.
QStringList& ListeTitres();

// Short date form and decimal separator used for every conversion between a value and its text,
// whatever the user's regional settings.
inline constexpr char FormatDateCourt[] = "dd/MM/yyyy";
inline constexpr QChar SeparateurDate = u'/';
inline constexpr QChar SeparateurDecimal = u'.';

// Makes the process independent of the user's regional settings: the default QLocale and the C
// library's numeric conversions both use '.' for decimals. The core writes its text forms
// explicitly; this keeps a stray QLocale()/strtod from bringing in a comma.
void FixerFormatsProcessus();
