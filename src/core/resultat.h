#pragma once

#include <QString>

// What went wrong, for callers that act on the kind of failure: they test this, never the text.
// New kinds go at the end.
enum class Erreur
{
    Aucune,
    Autre,
    TitreEnDouble,       // a film of that title is already in the catalogue
    ChampObligatoire,    // a required field is empty or invalid
    Introuvable,         // the film, file or entry named does not exist
    FichierEndommage,    // a file is there but cannot be read as what it claims to be
    FormatNonReconnu,    // a file of another kind than the one expected
    TropVolumineux,      // an input over the program's bounds
    LectureImpossible,   // the system refused a read
    EcritureImpossible,  // the system refused a write (rights, full disk)
    CatalogueVerrouille, // another copy of the program holds the catalogue
    Annulation           // the user stopped the operation
};

// Outcome of a core operation. The core never shows anything: a failure carries the French text
// the user is to read, and the GUI (or the command-line tool) decides how to show it.
class [[nodiscard]] Resultat
{
public:
    // A failure already reported to the user (the data module's own post-error warning, for
    // instance): the command stops without a second message.
    enum class Gravite
    {
        Erreur,
        Silencieuse
    };

    Resultat() = default;
    static Resultat Succes() { return Resultat(); }
    static Resultat Echec(const QString& message, int code = 0)
    {
        Resultat r;
        r.m_ok = false;
        r.m_message = message;
        r.m_code = code;
        r.m_erreur = Erreur::Autre;
        return r;
    }
    static Resultat Echec(Erreur erreur, const QString& message, int code = 0)
    {
        Resultat r = Echec(message, code);
        r.m_erreur = erreur;
        return r;
    }
    static Resultat Silencieux(const QString& message, int code = 0)
    {
        Resultat r = Echec(message, code);
        r.m_gravite = Gravite::Silencieuse;
        return r;
    }
    static Resultat Silencieux(Erreur erreur, const QString& message, int code = 0)
    {
        Resultat r = Silencieux(message, code);
        r.m_erreur = erreur;
        return r;
    }

    bool estSucces() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QString& message() const { return m_message; }
    // The detail from the layer that failed (SQLite, libzip, errno), for its own tests and messages.
    int code() const { return m_code; }
    Erreur erreur() const { return m_erreur; }
    bool est(Erreur erreur) const { return m_erreur == erreur; }
    bool estSilencieux() const { return !m_ok && m_gravite == Gravite::Silencieuse; }

private:
    bool m_ok = true;
    QString m_message;
    int m_code = 0;
    Erreur m_erreur = Erreur::Aucune;
    Gravite m_gravite = Gravite::Erreur;
};
