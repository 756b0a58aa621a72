/*
 * Moves one film between the table's current record and the editor's values in three steps meant
 * to run in order: SaisieDepuisFilm loads the record, VerifierSaisie checks and tidies what was
 * typed, and EnregistrerFilm writes and posts it. The Listes table drives every drop-down field in
 * both directions. On load, a non-empty stored text that no entry matches is stashed in the
 * conservees map. On save, that text is written back over the field EcrireSaisie cleared, as long
 * as the list still has no selection.
 */
#include "saisieenregistrement.h"

#include "catalogue/formes.h"
#include "catalogue/table.h"
#include "reference/pays.h"
#include "system/texte.h"

#include <QRegularExpression>

namespace {

// The editor's lists: the field, its entries, the member holding the selection.
struct ListeSaisie
{
    const char* champ;
    const QStringList& (*entrees)();
    // Pointer to the int member of ValeursSaisie that holds this list's selected index, so one
    // loop can read or set any of the lists.
    int ValeursSaisie::*membre;
};

// SaisieDepuisFilm and EnregistrerFilm both walk this table, so a list added here is loaded,
// stashed and restored the same way; Langue takes its entries from ListePays rather than from an
// Entrees function.
const ListeSaisie Listes[] = {
    {"Etoiles", &EntreesEtoiles, &ValeursSaisie::edEtoiles},
    {"Public", &EntreesPublic, &ValeursSaisie::edPublic},
    {"Langue", &ListePays, &ValeursSaisie::edPays},
    {"FormatCinema", &EntreesCinema, &ValeursSaisie::edCinema},
    {"FormatVideo", &EntreesFormat, &ValeursSaisie::edFormat},
    {"Support", &EntreesSupport, &ValeursSaisie::edSupport},
    {"ZoneDvd", &EntreesZone, &ValeursSaisie::edZone},
    {"Standard", &EntreesStandard, &ValeursSaisie::edStandard},
    {"Son", &EntreesSon, &ValeursSaisie::edSon},
};

// True when the text holds only blanks, colons and slashes, which is what an untouched date or
// duration mask shows; an empty string counts as empty too.
bool MasqueVide(const QString& texte)
{
    for (const QChar c : texte) {
        if (c != u' ' && c != u':' && c != u'/') {
            return false;
        }
    }
    return true;
}

// A masked editor's text: wholly empty, or correct once the blanks of optional digits are dropped.
bool VerifierMasque(QString& texte, bool (*lire)(const QString&))
{
    // An empty mask passes with its text unchanged; EcrireMasque later clears its field instead of
    // storing it.
    if (MasqueVide(texte)) {
        return true;
    }
    // Blanks stand for optional digits left unfilled, so they are dropped before parsing: "
    // 1:30:00" is read as "1:30:00".
    QString compact = texte;
    compact.remove(u' ');
    if (!lire(compact)) {
        return false;
    }
    // The compacted text replaces the editor's only on success, so a text that fails keeps exactly
    // what the user typed.
    texte = compact;
    return true;
}

bool EstDate(const QString& texte)
{
    QDate jour;
    return Formes::LireDate(texte, jour);
}

bool EstHeure(const QString& texte)
{
    QTime heure;
    return Formes::LireHeure(texte, heure);
}

bool EstPrix(const QString& texte)
{
    const QString t = texte.trimmed();
    if (t.isEmpty()) {
        return true;
    }
    qint64 montant = 0;
    if (Formes::LireMonnaie(t, montant)) {
        return true;
    }
    // More than four decimals: the store rounds them, as long as the number is one it can hold.
    static const QRegularExpression decimales(QStringLiteral("^-?(\\d{1,14})[.,](\\d{4})\\d+$"));
    // Example: "12,345678" yields the groups "12" and "3456", so "12.3456" is tried; more than 14
    // integer digits never match.
    const QRegularExpressionMatch m = decimales.match(t);
    return m.hasMatch() && Formes::LireMonnaie(m.captured(1) + u'.' + m.captured(2), montant);
}

} // namespace

ValeursSaisie SaisieDepuisFilm(const Table& films, ValeursConservees& conservees)
{
    // Cleared first, so that values kept from the previously loaded film cannot be written back
    // into this one.
    conservees.clear();
    const auto texte = [&films](const char* champ) { return films.Texte(QString::fromLatin1(champ)); };
    ValeursSaisie s;
    s.edTitre = texte("Titre");
    s.edGenre = texte("Genre");
    s.edRealisateur = texte("Realisateur");
    s.edScenario = texte("Scenario");
    s.edMusique = texte("Musique");
    s.edDuree = texte("Duree");
    s.edSite = texte("Site");
    s.edEditeur = texte("Editeur");
    s.edDateSortie = texte("Sortie");
    s.edPrix = texte("Prix");
    // Memo fields go to the editor as LF-separated lines; EcrireSaisie turns them back into CR LF.
    s.edActeurs = LignesLf(texte("Acteur"));
    s.edResume = LignesLf(texte("Resume"));
    s.edNotes = LignesLf(texte("Notes"));
    s.edDateSortieDVD = texte("DateSortieDvd");
    s.edLangueG = LignesLf(texte("Audio"));
    s.edSousTitreG = LignesLf(texte("SousTitres"));
    s.edImg = films.Blob(QStringLiteral("BlobPicture"));
    s.edDejaVu = films.Logique(QStringLiteral("DejaVu"));
    for (const ListeSaisie& l : Listes) {
        const QString valeur = texte(l.champ);
        // An empty stored value gives -1 without being kept, so saving that field leaves it
        // cleared.
        const int index = EntreeEgale(l.entrees(), valeur);
        s.*l.membre = index;
        if (index < 0 && !valeur.isEmpty()) {
            conservees.insert(QString::fromLatin1(l.champ), valeur);
        }
    }
    return s;
}

Resultat VerifierSaisie(ValeursSaisie& s)
{
    // Copied before the check so that the warning quotes the text as typed.
    const QString duree = s.edDuree;
    // Checks run in this order and stop at the first fault. Masks already checked keep their
    // compacted text in s even when a later check fails.
    if (!VerifierMasque(s.edDuree, &EstHeure)) {
        return Resultat::Echec(
            QStringLiteral("La durée « %1 » n'est pas correcte : indiquez les heures (0 à 23), "
                           "les minutes et les secondes (0 à 59) sous la forme hh:mm:ss, "
                           "ou videz la durée.")
                .arg(duree));
    }
    const QString sortie = s.edDateSortie;
    if (!VerifierMasque(s.edDateSortie, &EstDate)) {
        return Resultat::Echec(
            QStringLiteral("La date de sortie « %1 » n'est pas une date correcte : indiquez "
                           "le jour, le mois et l'année sous la forme jj/mm/aaaa, ou videz "
                           "la date.")
                .arg(sortie));
    }
    const QString dvd = s.edDateSortieDVD;
    if (!VerifierMasque(s.edDateSortieDVD, &EstDate)) {
        return Resultat::Echec(
            QStringLiteral("La date de sortie en DVD « %1 » n'est pas une date correcte : "
                           "indiquez le jour, le mois et l'année sous la forme jj/mm/aaaa, "
                           "ou videz la date.")
                .arg(dvd));
    }
    // The price text itself is never changed here; EcrirePrix rounds it when it is stored.
    if (!EstPrix(s.edPrix)) {
        return Resultat::Echec(
            QStringLiteral("Le prix « %1 » n'est pas un montant correct : écrivez un nombre "
                           "avec une virgule ou un point décimal (12,50 par exemple), ou videz le prix.")
                .arg(s.edPrix));
    }
    return Resultat::Succes();
}

Resultat EnregistrerFilm(Table& films, const ValeursSaisie& saisie, const ValeursConservees& conservees)
{
    Resultat r;
    // Only a table that is neither editing nor inserting is put into editing. If Edit fails, the
    // function returns before anything is written.
    if (films.EtatTable() != Table::Etat::Edition && films.EtatTable() != Table::Etat::Insertion) {
        r = films.Edit();
        if (!r) {
            return r;
        }
    }
    r = EcrireSaisie(films, saisie);
    // Runs after EcrireSaisie because EcrireListe clears every list that has no selection; the
    // kept text then overwrites that cleared field. A list the user set to an entry ignores its
    // kept value.
    for (const ListeSaisie& l : Listes) {
        const QString champ = QString::fromLatin1(l.champ);
        // Once a write fails, r stays false and the remaining kept values are skipped.
        if (r && saisie.*l.membre < 0 && conservees.contains(champ)) {
            r = films.EcrireTexte(champ, conservees.value(champ));
        }
    }
    if (r) {
        r = films.Post();
    }
    // Cancel discards the whole edit buffer, including the fields written before the refused one.
    if (!r) {
        films.Cancel();
    }
    return r;
}
