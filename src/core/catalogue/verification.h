#pragma once

#include "resultat.h"
#include "schema.h"

#include <QString>

struct sqlite3;

// Checks of a catalogue file that did not come from this program's own writes: a table taken from a
// backup archive, or the files the user asks to verify.

// The file holds exactly what this program creates for the table: the table with its columns, SQLite's
// counter table for the film numbers and some of our indexes, nothing else (no trigger, view, other
// table or index of another definition, which would run or fail on our next write). Otherwise
// Erreur::FormatNonReconnu naming the first foreign object.
Resultat VerifierSchemaExact(sqlite3* db, const DescriptionTable& table, const QString& chemin);

// SQLite's own check of the file's pages and indexes (`quick_check` when `complete` is false, which
// skips the comparison of indexes with their rows). Erreur::FichierEndommage with SQLite's first
// finding when it fails. The connection must have the French collation registered.
Resultat VerifierIntegrite(sqlite3* db, const QString& chemin, bool complete);

// Opens the table's file in `dossier` without creating it (Erreur::Introuvable when missing), with
// SQLite's defensive settings, and runs the integrity check, after the schema check when `schema`.
Resultat VerifierFichierCatalogue(const QString& dossier, const DescriptionTable& table, bool complete,
                                  bool schema = true);
