#pragma once

#include "lecteurs.h"
#include "resultat.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Table;

// Titles already in the catalogue, or met twice in the file.
enum class Doublons
{
    Ignorer, // the film is left out and listed
    Renommer // the film is stored as "Titre (2)", "Titre (3)"...
};

// What an import did.
struct RapportImport
{
    int ajoutes = 0;
    QStringList ecartes;                     // titles left out as already there
    QList<QPair<QString, QString>> renommes; // title in the file -> title stored
    QStringList refuses;                     // "Titre : why" for films the store cannot take (no title...)
    int valeursEnNotes = 0;                  // values kept in the notes for want of a field
    int couverturesIntrouvables = 0;
    int couverturesRefusees = 0; // pictures no reader can decode
};

// The report as the command-line tool and the program show it, one line each.
QStringList LignesRapport(const RapportImport& rapport);

// Reads any collection file the program knows (Tellico .tc/.xml, GCstar .gcs, CSV), telling the kind
// from its first bytes.
Resultat LireCollection(const QString& chemin, const PuitsFilm& puits, const SuiviLecture& suivi,
                        RapportLecture& rapport);

// Checks a film's picture as the store takes it (a JPEG that decodes, another format converted to JPEG),
// each picture shared by several films once. Films come to the store checked (the read-ahead does it on
// its own thread) or not.
class CouverturesVerifiees
{
public:
    void Verifier(FilmImporte& film);

private:
    QHash<QString, QByteArray> m_vues; // by the picture's name
};

// Converts the film's values to their stored forms (PreparerValeurs fills FilmImporte::stockees): a value a
// field cannot hold (too long, not a date) goes into the notes under its caption. Done by the read-ahead on
// its own thread, or by the store for a film that comes without it.
void PreparerValeurs(FilmImporte& film);

// Stores the films read from a collection, one after the other, into the film table (within a
// transaction the caller holds). Values a field cannot hold (too long, not a date) go into the notes under
// their caption, as values with no field do. A film the store refuses stops the import with its message.
class Importateur
{
public:
    Importateur(Table& films, Doublons doublons, RapportImport& rapport);
    Resultat Stocker(FilmImporte& film);

private:
    Table& m_films;
    Doublons m_doublons;
    RapportImport& m_rapport;
    QHash<QString, int> m_suivants; // next free number of each renamed title
    CouverturesVerifiees m_couvertures;
};

// Imports the whole file into the film table in one transaction: a damaged file, a refused write or a
// cancel through `suivi` adds nothing (Erreur::Annulation for a cancel). After a failure the table's
// row list is stale: the caller reopens the catalogue (Tdm::OuvrirBase).
Resultat ImporterCollection(Table& films, const QString& chemin, Doublons doublons, RapportImport& rapport,
                            const SuiviLecture& suivi = {});
