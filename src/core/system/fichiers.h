#pragma once

#include "resultat.h"

#include <QByteArray>
#include <QString>

// Reading and writing whole files safely. Every input the user names goes through LireFichierBorne: a
// device, a FIFO or a file over the bound is refused before a byte is read, so no input can grow memory
// without end or block the program. Every file written for the user goes through EcrireFichierSur:
// the old file stays whole until the new one is complete on disk.

// Bounds for the inputs of the catalogue (bytes).
constexpr qint64 LimiteFichierFiche = 64LL * 1024 * 1024;
constexpr qint64 LimiteImage = 200LL * 1024 * 1024;
constexpr qint64 LimiteFichierTexte = 256LL * 1024 * 1024;
// The glossary is a few hundred definitions: a few tens of kilobytes.
constexpr qint64 LimiteGlossaire = 4LL * 1024 * 1024;

// Reads the whole regular file at `chemin` into `octets`, refusing anything else with a French message
// that names the file: Erreur::Introuvable, Erreur::FormatNonReconnu (a folder, a device, a FIFO),
// Erreur::TropVolumineux (over `limite` bytes) or Erreur::LectureImpossible.
Resultat LireFichierBorne(const QString& chemin, qint64 limite, QByteArray& octets);

// Writes `octets` to `chemin` through a temporary file renamed over it once complete and flushed:
// on a full disk or a refused write the old file (if any) is left as it was, and the failure comes
// back as Erreur::EcritureImpossible with the system's reason in French.
Resultat EcrireFichierSur(const QString& chemin, const QByteArray& octets);
