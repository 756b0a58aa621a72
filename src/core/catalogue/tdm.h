#pragma once

#include "catalogue.h"
#include "query.h"
#include "resultat.h"
#include "sourcedonnees.h"
#include "table.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The data module: the film table, the actor table with its data source, and the one shared query, all on
// the catalogue folder DossierDonnees + "data/".
class Tdm
{
public:
    // Both folders with their trailing '/'; the data folder is the program folder when not given.
    explicit Tdm(const QString& dossierProgramme, const QString& dossierDonnees = QString());
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // (Re)opens both tables (their files are created empty when missing) and the query, goes to the first
    // film, then lets the main window rebuild the list, the sheet and the home page (apresOuverture).
    // A table that cannot be opened stops it there with the store's message. A restore interrupted
    // after its switch was decided is finished first (see system/remplacement.h).
    Resultat OuvrirBase();
    // Closes the query and both tables, releasing the files (the backup and the restore need them free).
    void FermerBase();

    // From the next OuvrirBase on, the catalogue is only read: its files are opened read-only, and every
    // change (a record added, changed or deleted, a restore) is refused with `raison`, a failure that
    // says why in French.
    void InterdireEcriture(const Resultat& raison) { m_refusEcriture = raison; }
    // Success, or the failure every change gets.
    const Resultat& refusEcriture() const { return m_refusEcriture; }

    Table& tbFilms() { return m_tbFilms; }
    Table& tbActeurs() { return m_tbActeurs; }
    Query& query() { return m_query; }
    SourceDonnees& dsActeurs() { return *m_dsActeurs; }

    std::function<void()> apresOuverture;        // the list, the sheet and the home page refresh
    std::function<void(const QString&)> avertir; // shows a warning

    // The film table's refused post: a duplicate title (the store's unique key on Titre, the guard behind
    // VerifierTitreNouveau) becomes the program's warning and a silent Erreur::TitreEnDouble; any other
    // failure goes on as it is.
    Resultat tbFilmsPostError(const Resultat& erreur);

    // The fixed files (artwork) and the user's files (the catalogue folder, export/).
    QString dossierProgramme() const { return m_dossierProgramme; }
    QString dossierDonnees() const { return m_dossierDonnees; }
    QString dossierCatalogue() const;

private:
    QString m_dossierProgramme;
    QString m_dossierDonnees;
    Table m_tbFilms;
    Table m_tbActeurs;
    Query m_query;
    std::unique_ptr<SourceDonnees> m_dsActeurs;
    Resultat m_refusEcriture;
};

// The warning shown for a title that is empty or already in the catalogue.
inline const QString MessageTitreIncorrect =
    QStringLiteral("Attention, ce titre est incorrect ou existe déjà dans la base !");

// The one rule for the title of a new film, used by the editor, the sheet import and the command-line
// tool: an empty title (Erreur::ChampObligatoire) and a title a film already has, exactly as typed
// (Erreur::TitreEnDouble), are refused with MessageTitreIncorrect. Looking the title up makes the film
// that has it the current record.
Resultat VerifierTitreNouveau(Table& films, const QString& titre);

// Refuses (Erreur::Introuvable) a catalogue folder whose film file is missing while the rest of a
// catalogue is still there; a folder that never held one passes, its files are created on opening.
Resultat VerifierFichierFilms(const QString& dossierCatalogue);

// The distinct values of a field of the film table, in the list's order, as text forms
// ("SELECT DISTINCT <champ> FROM donnees ORDER BY <champ>"). premiereValeur, when given, is called once the
// result is open, with the first value (empty text when there is none), before the rest is read: the film
// list selects with it while it still holds its previous nodes. It must not use the query.
Resultat ChargerValeursDistinctes(Query& query, const QString& champ, QStringList& liste,
                                  const std::function<void(const QString&)>& premiereValeur = {});
