/*
 * Helpers for the sheet tests. CatalogueTemporaire owns a temporary folder and, once Ouvrir
 * succeeds, a Tdm rooted in it. FilmComplet returns field and value pairs filling the 24 fields of
 * a sheet, in sheet order, followed by five fields the sheet does not carry. Couverture reads the
 * JPEG used as a cover.
 */
#include "outils_echange.h"

#include <QFile>
#include <QtEndian>

CatalogueTemporaire::CatalogueTemporaire() = default;

// Must succeed before films() is called, since films() dereferences m_dm. If the temporary folder
// could not be made, it returns false and m_dm stays null.
bool CatalogueTemporaire::Ouvrir()
{
    if (!m_dossier.isValid()) {
        return false;
    }
    m_dm = std::make_unique<Tdm>(m_dossier.path() + u'/');
    return m_dm->OuvrirBase().estSucces();
}

// The values mix accents, €, CR LF inside memos, dates and a decimal price, so every conversion of
// the sheet gets exercised.
Champs FilmComplet(const QString& titre)
{
    return {
        {"Titre", titre},
        {"Genre", "Comédie dramatique"},
        {"Realisateur", "Hélène Vautrin"},
        {"Scenario", "Raphaël Mercier"},
        {"Musique", "Zoé Lambert"},
        {"Duree", "01:45:30"},
        {"Site", "http://www.exemple.fr/film"},
        {"Editeur", "Éditions Sépia"},
        {"Sortie", "31/05/2005"},
        {"Public", "Interdit - 12 ans"},
        {"Prix", "12.5"},
        {"Acteur", "Anne Dupré, Léo Marin\r\nJosé Ferrand; Inès Roy"},
        {"Resume", "Première ligne : « un cœur… »\r\n\r\nTroisième ligne, 9 €."},
        {"FormatCinema", "2.35"},
        {"FormatVideo", "16/9 compatible 4/3"},
        {"Support", "Vidéo CD"},
        {"ZoneDvd", "Zone 2"},
        {"Standard", "Secam"},
        {"DateSortieDvd", "01/12/2005"},
        {"Son", "Hifi Stéréo"},
        {"Audio", "Français\r\nAnglais"},
        {"SousTitres", "Français\r\nNéerlandais\r\nGrec"},
        {"Etoiles", "3 étoiles"},
        {"Langue", "Côte d'Ivoire"},
        // Never carried by the sheet.
        {"Notes", "prêté à Paul"},
        {"DejaVu", "Vrai"},
        {"Prete", "Vrai"},
        {"Emprunteur", "Paul"},
        {"DateEmprunt", "02/01/2006"},
    };
}

// Reads the file again on each call and returns a fresh copy.
QByteArray Couverture()
{
    return LireFichier(Fixture(QStringLiteral("couverture.jpg")));
}
