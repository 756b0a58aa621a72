#pragma once

#include "resultat.h"
#include "verroufichier.h"

#include <QString>

// Keeps the command-line tool from writing to a catalogue that the running program has open.
// The program holds it on its data folder for its whole run; each writing command of the tool
// takes it for the time of the change. A catalogue in another folder is not affected.
class VerrouCatalogue
{
public:
    // The hidden file in the data folder; hidden files are left out of backups.
    static QString NomFichier() { return QStringLiteral(".verrou"); }

    // Takes the lock of the catalogue folder `dossierCatalogue` (the data folder). Fails with the
    // French message to show when someone else holds it (Erreur::CatalogueVerrouille) or the lock
    // file cannot be made (Erreur::EcritureImpossible).
    Resultat Prendre(const QString& dossierCatalogue);
    // The program's side, for its whole run: makes the data folder if needed and takes the lock. The
    // tool holds it only for the time of one change, so a lock found taken is tried again for a moment
    // before giving up. Fails with the same kinds, the French text saying why in the program's terms.
    Resultat PrendrePourLeProgramme(const QString& dossierCatalogue);
    void Relacher() { m_verrou.Relacher(); }
    bool estAcquis() const { return m_verrou.etat() == VerrouFichier::Etat::Acquis; }

private:
    VerrouFichier m_verrou;
};

// When the program runs without the lock: the warning it shows at start, and the failure every change
// of the catalogue then gets (Erreur::CatalogueVerrouille), both built on the reason PrendrePourLeProgramme
// gave.
QString AvertissementLectureSeule(const Resultat& echecVerrou);
Resultat RefusLectureSeule(const Resultat& echecVerrou);
