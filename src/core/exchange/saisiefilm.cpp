/*
 * Turns editor values into record fields, and sheet-file text into editor values. The Entrees
 * functions hold the fixed list contents, and a list's int in ValeursSaisie is an index into them;
 * EntreeEgale maps a text back to that index. SaisieDepuisFiche builds values from an imported
 * sheet on top of SaisieVide. EcrireSaisie writes the fields into the current edit buffer in a
 * fixed order, and its helpers turn empty controls into cleared fields. AjouterNouveauFilm wraps
 * EcrireSaisie with the title check, Append, Post and Cancel.
 */
#include "saisiefilm.h"

#include "catalogue/formes.h"
#include "catalogue/table.h"
#include "catalogue/tdm.h"
#include "exchange/fichefichier.h"
#include "reference/pays.h"
#include "system/texte.h"

#include <functional>

namespace {

// An index outside the list gives an empty string instead of failing.
QString Entree(const QStringList& entrees, int index)
{
    return index >= 0 && index < entrees.size() ? entrees.at(index) : QString();
}

// A masked editor showing only its blanks and literals is empty.
bool MasqueVide(const QString& texte)
{
    for (const QChar c : texte) {
        if (c != u' ' && c != u':' && c != u'/') {
            return false;
        }
    }
    return true;
}

// A price with more than four decimals, rounded half away from zero to ten-thousandths; false when the
// text is not such a number (the store then refuses it with its own message).
bool ArrondirPrix(const QString& texte, qint64& dixMilliemes)
{
    const QString t = texte.trimmed();
    // The first full stop is taken as the decimal mark; a comma is used only when there is no full
    // stop.
    qsizetype point = t.indexOf(u'.');
    if (point < 0) {
        point = t.indexOf(u',');
    }
    // Four decimals or fewer, or no mark at all, is left to EcrirePrix's plain-text path, where
    // the store reads the price itself.
    if (point < 0 || t.size() - point - 1 <= 4) {
        return false;
    }
    // Only the fifth decimal decides the rounding; the digits after it are checked to be digits
    // and then ignored.
    const QString cinquieme = t.mid(point + 5, 1);
    for (const QChar c : t.mid(point + 5)) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    qint64 tronque = 0;
    // The text cut after the fourth decimal is read as the truncated amount. Example: "2,123456"
    // gives "2,1234", read as 21234; the fifth decimal "5" then makes it 21235.
    if (!Formes::LireMonnaie(t.left(point + 5), tronque)) {
        return false;
    }
    if (cinquieme.at(0) >= u'5') {
        // Rounding goes away from zero: "-2.12345" reads as -21234 and becomes -21235.
        tronque += t.startsWith(u'-') ? -1 : 1;
    }
    dixMilliemes = tronque;
    return true;
}

Resultat EcrireListe(Table& films, const QString& champ, const QStringList& entrees, int index)
{
    // No selection clears the field; otherwise the selected entry's text is stored, not its index.
    return index < 0 ? films.Effacer(champ) : films.EcrireTexte(champ, Entree(entrees, index));
}

Resultat EcrireMasque(Table& films, const QString& champ, const QString& texte)
{
    // An untouched mask clears the field rather than storing its blanks and separators.
    return MasqueVide(texte) ? films.Effacer(champ) : films.EcrireTexte(champ, texte);
}

Resultat EcrirePrix(Table& films, const QString& texte)
{
    // A blank price, spaces included, clears the field.
    if (texte.trimmed().isEmpty()) {
        return films.Effacer(QStringLiteral("Prix"));
    }
    qint64 arrondi = 0;
    // Only prices with more than four decimals are rounded here and stored as a number.
    if (ArrondirPrix(texte, arrondi)) {
        return films.EcrireMonnaie(QStringLiteral("Prix"), arrondi);
    }
    // Anything else goes to the store as trimmed text, so a malformed price is refused there with
    // the store's own message.
    return films.EcrireTexte(QStringLiteral("Prix"), texte.trimmed());
}

} // namespace

// Each list is built once, on the first call, and returned by reference. ValeursSaisie holds an
// index into it, so reordering entries changes which text a given index stores.
const QStringList& EntreesEtoiles()
{
    static const QStringList entrees = {"Pas d'étoile", "1 étoile",  "2 étoiles",
                                        "3 étoiles",    "4 étoiles", "5 étoiles"};
    return entrees;
}

const QStringList& EntreesPublic()
{
    static const QStringList entrees = {"Tous publics", "Interdit - 10 ans", "Interdit - 12 ans",
                                        "Interdit - 16 ans", "Interdit - 18 ans"};
    return entrees;
}

const QStringList& EntreesCinema()
{
    static const QStringList entrees = {"1.33 (4/3)", "16/9", "16/9 compatible 4/3", "1.77",
                                        "1.85",       "2.35", "Full Screen"};
    return entrees;
}

const QStringList& EntreesFormat()
{
    static const QStringList entrees = {"\r1.33 (4/3)", "16/9", "16/9 compatible 4/3",
                                        "1.77",         "1.85", "2.35"};
    return entrees;
}

const QStringList& EntreesSupport()
{
    static const QStringList entrees = {"35 mm", "Betamax", "DVD",   "LASER DISC", "MPEG4-DIVX", "Super-8",
                                        "SVCD",  "S-VHS",   "V2000", "VHS",        "Vidéo CD"};
    return entrees;
}

const QStringList& EntreesZone()
{
    static const QStringList entrees = {"Zone 1", "Zone 2", "Zone 3", "Zone 4", "Zone 5", "Zone 6"};
    return entrees;
}

const QStringList& EntreesStandard()
{
    static const QStringList entrees = {"Secam", "Pal", "Ntsc"};
    return entrees;
}

const QStringList& EntreesSon()
{
    static const QStringList entrees = {
        "Dolby Digital 5.1", "Dolby numérique", "Dolby Surround", "DTS", "Hifi Stéréo", "Mono", "THX"};
    return entrees;
}

// An empty value never matches, not even an empty entry. The first case-insensitive match wins, so
// of two equal entries only the first can be selected this way.
int EntreeEgale(const QStringList& entrees, const QString& valeur)
{
    if (valeur.isEmpty()) {
        return -1;
    }
    for (int i = 0; i < entrees.size(); ++i) {
        if (entrees.at(i).compare(valeur, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

bool ValeursSaisie::operator==(const ValeursSaisie& a) const
{
    // Every member is compared, the picture's bytes included; a member added to ValeursSaisie is
    // left out of the comparison unless it is also added here.
    return edTitre == a.edTitre && edGenre == a.edGenre && edRealisateur == a.edRealisateur &&
           edScenario == a.edScenario && edMusique == a.edMusique && edDuree == a.edDuree &&
           edSite == a.edSite && edEditeur == a.edEditeur && edEtoiles == a.edEtoiles &&
           edDateSortie == a.edDateSortie && edPublic == a.edPublic && edPrix == a.edPrix &&
           edActeurs == a.edActeurs && edResume == a.edResume && edNotes == a.edNotes && edPays == a.edPays &&
           edCinema == a.edCinema && edFormat == a.edFormat && edSupport == a.edSupport &&
           edZone == a.edZone && edStandard == a.edStandard && edDateSortieDVD == a.edDateSortieDVD &&
           edSon == a.edSon && edLangueG == a.edLangueG && edSousTitreG == a.edSousTitreG &&
           edDejaVu == a.edDejaVu && edImg == a.edImg;
}

ValeursSaisie SaisieVide(const QDate& aujourdhui)
{
    ValeursSaisie s;
    // Unlike an untouched mask, "00:00:00" contains digits, so on save it is written to Duree
    // rather than cleared.
    s.edDuree = QStringLiteral("00:00:00");
    s.edDateSortie = Formes::TexteDate(aujourdhui);
    // Index 0 selects each of these lists' first entry; the other lists stay at -1, no selection.
    s.edEtoiles = 0;
    s.edPublic = 0;
    s.edPays = 0;
    return s;
}

ValeursSaisie SaisieDepuisFiche(const ContenuFiche& contenu)
{
    // The date of the reset is replaced by the file's own.
    ValeursSaisie s = SaisieVide(QDate());
    const auto brut = [&contenu](int position) {
        // Position k is the k-th piece of the text cut at SeparateurFiche, counted as in the
        // header's table, with 1 for the title.
        return ExtraireChamp(contenu.texte, QChar(SeparateurFiche), position);
    };
    // Free text loses the file's control characters; the memo fields (12, 13, 21, 22) keep their lines.
    // A value chosen from a list is only compared with the list's entries, so it is taken as it is.
    const auto valeur = [&brut](int position) {
        // Memo fields keep their line breaks so that LignesLf can turn them into editor lines;
        // every other text loses all its control characters.
        const bool memo = position == 12 || position == 13 || position == 21 || position == 22;
        return SansCaracteresDeControle(brut(position), memo);
    };
    s.edTitre = valeur(1);
    s.edGenre = valeur(2);
    s.edRealisateur = valeur(3);
    s.edScenario = valeur(4);
    s.edMusique = valeur(5);
    s.edDuree = valeur(6);
    s.edSite = valeur(7);
    s.edEditeur = valeur(8);
    s.edDateSortie = valeur(9);
    // Lists compare the raw piece, control characters included; stripping them would keep a piece
    // with a leading CR from ever matching the first EntreesFormat entry.
    s.edPublic = EntreeEgale(EntreesPublic(), brut(10));
    s.edPrix = valeur(11);
    s.edActeurs = LignesLf(valeur(12));
    s.edResume = LignesLf(valeur(13));
    s.edCinema = EntreeEgale(EntreesCinema(), brut(14));
    s.edFormat = EntreeEgale(EntreesFormat(), brut(15));
    s.edSupport = EntreeEgale(EntreesSupport(), brut(16));
    s.edZone = EntreeEgale(EntreesZone(), brut(17));
    s.edStandard = EntreeEgale(EntreesStandard(), brut(18));
    s.edDateSortieDVD = valeur(19);
    s.edSon = EntreeEgale(EntreesSon(), brut(20));
    s.edLangueG = LignesLf(valeur(21));
    s.edSousTitreG = LignesLf(valeur(22));
    s.edEtoiles = EntreeEgale(EntreesEtoiles(), brut(23));
    s.edPays = EntreeEgale(ListePays(), brut(24));
    // The sheet's picture bytes, if any; an empty array means no picture.
    s.edImg = contenu.image;
    return s;
}

Resultat EcrireSaisie(Table& films, const ValeursSaisie& s)
{
    // Steps run in this order and the first refusal returns at once, so that field's message is
    // the one reported. Fields written before it stay in the buffer, which is why callers cancel
    // on failure.
    const std::function<Resultat()> etapes[] = {
        [&] { return films.EcrireTexte(QStringLiteral("Titre"), s.edTitre); },
        [&] { return films.EcrireTexte(QStringLiteral("Genre"), s.edGenre); },
        [&] { return films.EcrireTexte(QStringLiteral("Realisateur"), s.edRealisateur); },
        [&] { return films.EcrireTexte(QStringLiteral("Scenario"), s.edScenario); },
        [&] { return films.EcrireTexte(QStringLiteral("Musique"), s.edMusique); },
        [&] { return EcrireMasque(films, QStringLiteral("Duree"), s.edDuree); },
        [&] { return films.EcrireTexte(QStringLiteral("Site"), s.edSite); },
        [&] { return films.EcrireTexte(QStringLiteral("Editeur"), s.edEditeur); },
        [&] { return EcrireListe(films, QStringLiteral("Etoiles"), EntreesEtoiles(), s.edEtoiles); },
        [&] { return EcrireMasque(films, QStringLiteral("Sortie"), s.edDateSortie); },
        [&] { return EcrireListe(films, QStringLiteral("Public"), EntreesPublic(), s.edPublic); },
        [&] { return EcrirePrix(films, s.edPrix); },
        [&] { return films.EcrireTexte(QStringLiteral("Acteur"), LignesCrLf(s.edActeurs)); },
        [&] { return films.EcrireTexte(QStringLiteral("Resume"), LignesCrLf(s.edResume)); },
        [&] { return films.EcrireTexte(QStringLiteral("Notes"), LignesCrLf(s.edNotes)); },
        [&] { return EcrireListe(films, QStringLiteral("Langue"), ListePays(), s.edPays); },
        [&] { return EcrireListe(films, QStringLiteral("FormatCinema"), EntreesCinema(), s.edCinema); },
        [&] { return EcrireListe(films, QStringLiteral("FormatVideo"), EntreesFormat(), s.edFormat); },
        [&] { return EcrireListe(films, QStringLiteral("Support"), EntreesSupport(), s.edSupport); },
        [&] { return EcrireListe(films, QStringLiteral("ZoneDvd"), EntreesZone(), s.edZone); },
        [&] { return EcrireListe(films, QStringLiteral("Standard"), EntreesStandard(), s.edStandard); },
        [&] { return EcrireListe(films, QStringLiteral("Son"), EntreesSon(), s.edSon); },
        [&] { return EcrireMasque(films, QStringLiteral("DateSortieDvd"), s.edDateSortieDVD); },
        [&] { return films.EcrireTexte(QStringLiteral("Audio"), LignesCrLf(s.edLangueG)); },
        [&] { return films.EcrireTexte(QStringLiteral("SousTitres"), LignesCrLf(s.edSousTitreG)); },
        [&] {
            // An empty picture clears BlobPicture instead of storing an empty blob.
            return s.edImg.isEmpty() ? films.Effacer(QStringLiteral("BlobPicture"))
                                     : films.EcrireBlob(QStringLiteral("BlobPicture"), s.edImg);
        },
        [&] { return films.EcrireLogique(QStringLiteral("DejaVu"), s.edDejaVu); },
    };
    for (const auto& etape : etapes) {
        const Resultat r = etape();
        if (!r) {
            return r;
        }
    }
    return Resultat::Succes();
}

Resultat AjouterNouveauFilm(Table& films, const ValeursSaisie& saisie)
{
    // Checked before Append, so a refused title leaves the table untouched.
    Resultat r = VerifierTitreNouveau(films, saisie.edTitre);
    if (!r) {
        return r;
    }
    // If Append fails, no record was added, so there is nothing to cancel.
    r = films.Append();
    if (!r) {
        return r;
    }
    r = EcrireSaisie(films, saisie);
    if (r) {
        r = films.Post();
    }
    if (!r) {
        // Cancel drops the appended record together with whatever fields were already written into
        // it.
        films.Cancel();
    }
    return r;
}
