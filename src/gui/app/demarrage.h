#pragma once

#include "resultat.h"

class QApplication;
class TFicheFilm;
class TFormAgrandissement;
class TFormMain;
class TFormNotes;
class Tdm;

// The start of the program once the single-instance lock is held: application title, fonts and
// skin, then the windows and the data module in their fixed order, the splash, and the event loop.
// Returns the process's exit status.
int LancerKinobral(QApplication& application);

// Title, Tahoma 8 points as the default font, the skin and the menus' opening animation.
void PreparerApplication(QApplication& application);

// The data module's creation: binds its warnings to the skinned message box and opens the
// catalogue; the failure comes back unshown.
Resultat AttacherCatalogue(TFormMain& formMain, Tdm& dm);
// The same, with a catalogue that cannot be opened reported with the store's own text in the
// application's error box; the program then runs with an empty film list.
void OuvrirCatalogue(TFormMain& formMain, Tdm& dm);

// What the sheet view opens: its cover in the enlargement window, its notes in the notes window,
// which hangs under the sheet's notes indicator. Either window may be missing (its creation failed).
void RelierFenetresFiche(TFicheFilm& fiche, TFormAgrandissement* agrandissement, TFormNotes* notes);
