// Collections in CSV: ours (film field names or the program's captions) and Tellico's.

#include "csv.h"
#include "lecteurs.h"
#include "system/fichiers.h"

#include <QSet>

namespace {

// Tellico's fields holding several values ("; " between them in its CSV).
bool MultiTellico(const QString& nom)
{
    // These names are compared with the Tellico names taken from the header. LignesTellico splits
    // the values of these fields on "; ".
    static const QSet<QString> noms = {"genre",    "nationality", "director",     "producer",
                                       "writer",   "composer",    "studio",       "language",
                                       "subtitle", "audio-track", "aspect-ratio", "keyword"};
    return noms.contains(nom);
}

bool EstMemo(const QString& champ)
{
    // These are memo fields of the program's own export; their line ends are brought to LF when
    // read.
    return champ == u"Acteur" || champ == u"Resume" || champ == u"Notes" || champ == u"Audio" ||
           champ == u"SousTitres";
}

// What a column of the header row names.
struct Colonne
{
    QString champ;   // our field
    QString tellico; // Tellico's field
    QString entete;  // the header as written, for values with no field
};

// Turns one Tellico CSV cell into the rows AppliquerValeurs takes. Cast is split on '|' and then
// on its first ':' ("A:B|C" gives [A, B] and [C]). Multi-valued fields give one row per value, and
// any other field gives a single row.
QList<QStringList> LignesTellico(const QString& nom, const QString& valeur)
{
    QList<QStringList> lignes;
    if (nom == u"cast") {
        for (const QString& rang : valeur.split(u'|', Qt::SkipEmptyParts)) {
            const qsizetype deuxPoints = rang.indexOf(u':');
            lignes << (deuxPoints < 0 ? QStringList{rang}
                                      : QStringList{rang.left(deuxPoints), rang.mid(deuxPoints + 1)});
        }
    } else if (MultiTellico(nom)) {
        for (const QString& v : valeur.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            lignes << QStringList{v};
    } else {
        lignes << QStringList{valeur};
    }
    return lignes;
}

} // namespace

Resultat LireCsvOctets(const QByteArray& octets, const PuitsFilm& puits, const SuiviLecture& suivi,
                       RapportLecture& rapport)
{
    const QString texte = DecoderTexteCsv(octets);
    const QChar separateur = DetecterSeparateur(texte);
    QList<Colonne> colonnes;
    bool tellico = false;
    Resultat resultat;
    int films = 0;
    const auto ligne = [&](const QStringList& champs, qsizetype position) -> bool {
        // The first record is the header. Tellico's CSV is recognised by a "Title" column, and
        // each header is then mapped either to a Tellico name or to a film field, never to both.
        if (colonnes.isEmpty()) {
            tellico = champs.contains(QStringLiteral("Title"));
            bool titre = false;
            for (const QString& entete : champs) {
                Colonne c;
                c.entete = entete.trimmed();
                if (tellico)
                    c.tellico = NomTellicoDepuisEntete(c.entete);
                else
                    c.champ = ChampDepuisEntete(c.entete);
                titre = titre || c.champ == u"Titre" || c.tellico == u"title";
                colonnes << c;
            }
            // A header with no title column stops the reading with FormatNonReconnu; returning
            // false ends the record loop.
            if (!titre) {
                resultat =
                    Resultat::Echec(Erreur::FormatNonReconnu,
                                    QStringLiteral("La première ligne de ce fichier CSV ne nomme pas de "
                                                   "colonne « Titre » : ce n'est pas une liste de films."));
                return false;
            }
            return true;
        }
        FilmImporte film;
        for (qsizetype i = 0; i < champs.size(); ++i) {
            const QString& valeur = champs.at(i);
            // Empty cells are skipped, so a blank value adds nothing to the film.
            if (valeur.isEmpty())
                continue;
            // Cells past the header's columns are kept as unknown values named "Colonne n", with n
            // counting from 1.
            if (i >= colonnes.size()) {
                AppliquerInconnu(film, QStringLiteral("Colonne %1").arg(i + 1), {QStringList{valeur}});
                continue;
            }
            const Colonne& c = colonnes.at(i);
            if (!c.champ.isEmpty()) {
                // Our own export: text forms as the store reads them, memo lines as lines.
                if (EstMemo(c.champ)) {
                    QString lignes = valeur;
                    // CR LF is replaced first and lone CR second, so "a\r\nb\rc" becomes "a\nb\nc"
                    // without doubled line breaks.
                    lignes.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
                    film.champs.insert(c.champ, lignes);
                } else {
                    film.champs.insert(c.champ, valeur);
                }
            } else if (c.tellico == u"cover") {
                ++rapport.couverturesIntrouvables; // a CSV names the picture but cannot hold it
            } else if (const Correspondance* corr =
                           c.tellico.isEmpty()
                               ? nullptr
                               : TrouverCorrespondance(SourceCollection::Tellico, c.tellico)) {
                AppliquerValeurs(film, *corr, LignesTellico(c.tellico, valeur));
            } else {
                AppliquerInconnu(film, c.entete, {QStringList{valeur}});
            }
        }
        resultat = puits(film);
        if (!resultat)
            return false;
        // Progress is offered every 256 films, measured against the length of the decoded text.
        if (++films % 256 == 0 && suivi && !suivi(position, texte.size())) {
            resultat = Resultat::Echec(Erreur::Annulation, QStringLiteral("Importation annulée."));
            return false;
        }
        return true;
    };
    int erreurLigne = 0;
    // A false return is taken to mean an unclosed quote, and erreurLigne says where it opened.
    if (!LireEnregistrementsCsv(texte, separateur, ligne, erreurLigne)) {
        return Resultat::Echec(
            Erreur::FichierEndommage,
            QStringLiteral("Le fichier CSV est endommagé : les guillemets ouverts à la ligne %1 "
                           "ne sont jamais fermés.")
                .arg(erreurLigne));
    }
    // A text with no header row at all is reported only when nothing else failed first.
    if (resultat && colonnes.isEmpty()) {
        return Resultat::Echec(Erreur::FormatNonReconnu,
                               QStringLiteral("Ce fichier CSV est vide : il n'a pas de ligne d'en-tête."));
    }
    return resultat;
}

Resultat LireCsv(const QString& chemin, const PuitsFilm& puits, const SuiviLecture& suivi,
                 RapportLecture& rapport)
{
    QByteArray octets;
    // The whole file is read, up to LimiteFichierTexte, before it is decoded.
    const Resultat r = LireFichierBorne(chemin, LimiteFichierTexte, octets);
    if (!r)
        return r;
    return LireCsvOctets(octets, puits, suivi, rapport);
}
