#pragma once

#include "resultat.h"

#include <QString>
#include <QStringList>

// The switch from the catalogue files in place to those of a restore, made so that a stop at any instant
// (power cut, kill) leaves either the whole old catalogue or the whole new one to the next start.
//
// PreparerRemplacement moves or copies the new files into the hidden folder `.restauration/nouveau/`
// of the data folder (same file system, so each later move is one rename), flushes them, then writes the
// list of their names, `.restauration/journal`: from that instant the switch is decided. TerminerRemplacement
// then renames each old file into `.restauration/ancien/` and each new one into its place, puts the old
// ones in the desktop trash and removes the folder. Every step can run again after a stop, so whoever
// opens the catalogue next finishes an interrupted switch first; one stopped before its journal was
// written is dropped, and the old files were never touched.

// Moves the files `noms` of the folder `source` into the staging folder of `dossierCatalogue` and
// writes the journal. On a failure nothing of the data folder has changed.
Resultat PreparerRemplacement(const QString& dossierCatalogue, const QString& source,
                              const QStringList& noms);

// Finishes or drops a switch left in `dossierCatalogue` (nothing to do when there is none). A switch
// in progress in another process is waited for by no one: it is refused with a French message. Old
// files that cannot go to the trash stay in `.restauration/ancien/` and are named in the failure.
Resultat TerminerRemplacement(const QString& dossierCatalogue);

// Whether a decided switch is still to be finished in `dossierCatalogue`: its files must not be opened.
bool RemplacementInacheve(const QString& dossierCatalogue);
