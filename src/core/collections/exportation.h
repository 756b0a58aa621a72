#pragma once

#include "lecteurs.h"
#include "resultat.h"

#include <QString>
#include <QStringList>

class Table;

// The whole collection leaving the program: as CSV for spreadsheets and other catalogues, and as a
// static web site.

struct RapportExport
{
    int films = 0;
    int couvertures = 0;
    int caracteresRemplaces = 0; // characters Windows-1252 has no byte for, written "?"
    QStringList sansPage;        // titles whose sheet could not be built (a damaged cover)
};

// The fields the CSV holds, in its column order: every field of the film record but its number and
// its cover.
const QStringList& ChampsCsv();

// Every film as one CSV record under a header of field names, values in their text forms (dates
// dd/mm/yyyy, durations hh:mm:ss, "Vrai"/"Faux", amounts with a full stop), memo line breaks inside
// quotes. UTF-8 with its byte-order mark and "," by default; `tableur`: ";" and Windows-1252, as older
// spreadsheets read without asking. Written through a temporary file: an old file stays whole on failure.
// The table's current record is left where it was.
Resultat ExporterCsv(Table& films, const QString& chemin, bool tableur, RapportExport& rapport);

// A folder with index.html (every title in the list's alphabetical order, each a link) and one page per
// film (films/<number>.html, the web page export's layout, UTF-8), its cover beside it once
// (couvertures/<number>.jpg, the stored bytes). Links are relative. The site is built in a temporary
// folder beside `dossier` and put in place whole; a folder holding an earlier export is replaced, any
// other non-empty folder is refused.
Resultat ExporterSite(Table& films, const QString& dossier, RapportExport& rapport,
                      const SuiviLecture& suivi = {});
