#pragma once

#include "resultat.h"

#include <QString>

// Where the program finds its files. Two ways to run, told apart from the executable's place alone:
// - the portable program folder: the executable with a writable data/ beside it keeps everything
//   in that one folder, as the build's program folder does;
// - the installed program: the executable in <prefix>/bin reads its fixed files from
//   <prefix>/share/kinobral/ and keeps the user's own files under the XDG base folders.
struct DossiersProgramme
{
    // Fixed files: images/, aide_html/, exemples/ and the delivered data/glossaire.dat.
    QString programme;
    // The user's files: data/ (catalogue and glossary) and export/ (the mail page).
    QString donnees;
    // The user's settings: Config.ini (the mail recipients).
    QString configuration;
    bool installe = false;
};

// The user's XDG data and configuration base folders ($XDG_DATA_HOME, $XDG_CONFIG_HOME, or their
// defaults below the home folder; relative values are ignored), with their trailing separator.
QString DossierDonneesUtilisateur();
QString DossierConfigurationUtilisateur();

// One folder for everything: the portable program folder, or a folder named by the user.
DossiersProgramme EmplacementsPortables(const QString& dossier);

// The places for an executable in `dossierExecutable`: portable when its data/ is a writable folder;
// installed when it lies in a bin/ folder beside share/kinobral/; portable otherwise (a fresh program
// folder whose data/ the first start creates). Every folder ends with '/'.
DossiersProgramme EmplacementsPour(const QString& dossierExecutable);

// Makes the user's folders of an installed program (data/, export/ and the configuration folder),
// and copies the delivered glossary in when the user has none yet. Nothing to do for a portable
// folder. A folder or file that cannot be made is refused with its path.
Resultat PreparerEmplacements(const DossiersProgramme& emplacements);
