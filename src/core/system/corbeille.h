#pragma once

#include "resultat.h"

#include <QString>

// The user's desktop trash, as the freedesktop trash specification lays it out: `$XDG_DATA_HOME/Trash`
// (`~/.local/share/Trash` when the variable is unset or relative), with `files/` and `info/` made when
// missing, private to the user. A file put there can be restored from any file manager.

// The trash folder (with its trailing separator), or an empty text when no home folder is known.
QString DossierCorbeille();

// Moves the file to the trash with its `.trashinfo` record (the original path and the date); a file on
// another file system is copied there, then removed. `dansLaCorbeille` receives its path in the trash.
// Erreur::EcritureImpossible naming the file when it cannot be done; the file then stays where it was.
Resultat MettreALaCorbeille(const QString& chemin, QString* dansLaCorbeille = nullptr);
