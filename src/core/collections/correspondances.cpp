/*
 * Translates the fields of an imported collection entry into the program's film fields. Each
 * source has a table of Correspondance rows giving the source field name, the film field or none,
 * a Conversion and a caption for the notes. TrouverCorrespondance finds a row, and
 * AppliquerValeurs converts the field's value lines into FilmImporte::champs, or into enNotes
 * entries when they do not fit; NotesCompletes later joins those notes after the comments. Poser
 * keeps a field's first value and sends a different later one to the notes, so the order in which
 * fields are applied matters. Helpers bring countries, media, standards, zones, dates, durations,
 * prices and ratings to the spellings the catalogue's lists use, and map CSV headers to source or
 * film field names.
 */
#include "correspondances.h"

#include "exchange/saisiefilm.h"
#include "reference/pays.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using C = Conversion;

// Tellico's default video collection, by field name.
const Correspondance LignesTellico[] = {
    {"title", "Titre", C::Texte, "Titre"},
    {"medium", "Support", C::Support, "Support"},
    {"year", "Sortie", C::Annee, "Année"},
    {"certification", nullptr, C::EnNotes, "Classification"},
    {"genre", "Genre", C::Liste, "Genre"},
    {"region", "ZoneDvd", C::Zone, "Zone"},
    {"nationality", "Langue", C::Pays, "Pays"},
    {"format", "Standard", C::Standard, "Standard"},
    {"cast", "Acteur", C::Acteurs, "Rôles"},
    {"director", "Realisateur", C::Liste, "Réalisateur"},
    {"producer", nullptr, C::EnNotes, "Producteurs"},
    {"writer", "Scenario", C::Liste, "Scénario"},
    {"composer", "Musique", C::Liste, "Musique"},
    {"studio", "Editeur", C::Liste, "Studios"},
    {"language", "Audio", C::Lignes, "Langues audio"},
    {"subtitle", "SousTitres", C::Lignes, "Sous-titres"},
    {"audio-track", "Son", C::Son, "Son"},
    {"running-time", "Duree", C::Duree, "Durée"},
    {"aspect-ratio", "FormatCinema", C::Cinema, "Format cinéma"},
    {"widescreen", nullptr, C::Vrai, "Écran large"},
    {"color", nullptr, C::EnNotes, "Couleur"},
    {"directors-cut", nullptr, C::Vrai, "Version du réalisateur"},
    {"plot", "Resume", C::Paragraphe, "Résumé"},
    {"rating", "Etoiles", C::Etoiles, "Note"},
    {"pur_date", nullptr, C::EnNotes, "Date d'achat"},
    {"gift", nullptr, C::Vrai, "Cadeau"},
    {"pur_price", "Prix", C::Prix, "Prix d'achat"},
    {"loaned", "Prete", C::Prete, "Prêté"},
    {"keyword", nullptr, C::EnNotes, "Mots-clés"},
    {"comments", "Notes", C::Notes, "Commentaires"},
    // The picture is looked up by the reader; the others are Tellico's own bookkeeping.
    {"cover", nullptr, C::Ignoree, ""},
    {"id", nullptr, C::Ignoree, ""},
    {"cdate", nullptr, C::Ignoree, ""},
    {"mdate", nullptr, C::Ignoree, ""},
};

// GCstar's GCfilms items: attributes and list elements.
const Correspondance LignesGCstar[] = {
    {"title", "Titre", C::Texte, "Titre"},
    {"original", nullptr, C::EnNotes, "Titre original"},
    {"date", "Sortie", C::Annee, "Date de sortie"},
    {"release", "Sortie", C::Annee, "Sortie"},
    {"director", "Realisateur", C::Liste, "Réalisateur"},
    {"writer", "Scenario", C::Liste, "Scénario"},
    {"composer", "Musique", C::Liste, "Musique"},
    {"producer", nullptr, C::EnNotes, "Producteurs"},
    {"country", "Langue", C::Pays, "Pays"},
    {"language", "Audio", C::Lignes, "Langues audio"},
    {"time", "Duree", C::Duree, "Durée"},
    {"video", "Standard", C::Standard, "Vidéo"},
    {"format", "Support", C::Support, "Support"},
    {"seen", "DejaVu", C::DejaVu, "Déjà vu"},
    {"favourite", nullptr, C::Vrai, "Favori"},
    {"gift", nullptr, C::Vrai, "Cadeau"},
    {"signing", nullptr, C::Vrai, "Dédicacé"},
    {"purchaseprice", "Prix", C::Prix, "Prix d'achat"},
    {"acquisition", nullptr, C::EnNotes, "Date d'achat"},
    {"rating", "Etoiles", C::EtoilesSur10, "Note"},
    {"age", "Public", C::Public, "Âge minimum"},
    {"webPage", "Site", C::Texte, "Site"},
    {"genre", "Genre", C::Liste, "Genre"},
    {"tags", nullptr, C::EnNotes, "Mots-clés"},
    {"synopsis", "Resume", C::Paragraphe, "Résumé"},
    {"actors", "Acteur", C::Acteurs, "Rôles"},
    {"subt", "SousTitres", C::Lignes, "Sous-titres"},
    {"audio", "Son", C::Son, "Son"},
    {"comment", "Notes", C::Notes, "Commentaires"},
    {"image", nullptr, C::Ignoree, ""},
    {"id", nullptr, C::Ignoree, ""},
    {"added", nullptr, C::Ignoree, ""},
    {"borrower", nullptr, C::Ignoree, ""},
    {"lendDate", nullptr, C::Ignoree, ""},
    {"borrowings", nullptr, C::Ignoree, ""},
};

// Tellico's CSV captions for its default video fields.
const char* const EntetesTellico[][2] = {
    {"Title", "title"},
    {"Medium", "medium"},
    {"Production Year", "year"},
    {"Certification", "certification"},
    {"Genre", "genre"},
    {"Region", "region"},
    {"Nationality", "nationality"},
    {"Format", "format"},
    {"Cast", "cast"},
    {"Director", "director"},
    {"Producer", "producer"},
    {"Writer", "writer"},
    {"Composer", "composer"},
    {"Studio", "studio"},
    {"Language Tracks", "language"},
    {"Subtitle Languages", "subtitle"},
    {"Audio Tracks", "audio-track"},
    {"Running Time", "running-time"},
    {"Aspect Ratio", "aspect-ratio"},
    {"Widescreen", "widescreen"},
    {"Color Mode", "color"},
    {"Director's Cut", "directors-cut"},
    {"Plot Summary", "plot"},
    {"Personal Rating", "rating"},
    {"Purchase Date", "pur_date"},
    {"Gift", "gift"},
    {"Purchase Price", "pur_price"},
    {"Loaned", "loaned"},
    {"Keywords", "keyword"},
    {"Cover", "cover"},
    {"Comments", "comments"},
    {"ID", "id"},
    {"Date Created", "cdate"},
    {"Date Modified", "mdate"},
};

// The film fields and the captions the program shows for them (the editor's and the printed sheet's).
const char* const LibellesChamps[][3] = {
    {"Titre", "Titre", nullptr},
    {"Editeur", "Éditeur", nullptr},
    {"Genre", "Genre", nullptr},
    {"Realisateur", "Réalisateur", nullptr},
    {"Acteur", "Acteurs", nullptr},
    {"Resume", "Résumé", nullptr},
    {"Etoiles", "Préférence", "Étoiles"},
    {"Site", "Site Internet", "Site"},
    {"Sortie", "Date de sortie", nullptr},
    {"Scenario", "Scénario", nullptr},
    {"Musique", "Musique", nullptr},
    {"Langue", "Pays", nullptr},
    {"Duree", "Durée", nullptr},
    {"Support", "Support", nullptr},
    {"DateSortieDvd", "Date de sortie DVD", "Date de sortie en DVD"},
    {"DejaVu", "Déjà vu", nullptr},
    {"Prete", "Prêté", nullptr},
    {"Multimedia", "Multimédia", nullptr},
    {"FormatVideo", "Format vidéo", nullptr},
    {"Notes", "Notes personnelles", "Notes"},
    {"Emprunteur", "Emprunteur", nullptr},
    {"DateEmprunt", "Date d'emprunt", nullptr},
    {"Standard", "Standard", nullptr},
    {"ZoneDvd", "Zone DVD", "Zone"},
    {"Public", "Public", nullptr},
    {"Son", "Son", nullptr},
    {"Prix", "Prix", nullptr},
    {"Audio", "Langues audio", "Langue"},
    {"SousTitres", "Sous-titres", nullptr},
    {"FormatCinema", "Format cinéma", nullptr},
};

// Other spellings of the list's countries, folded.
const char* const AutresPays[][2] = {
    {"etats unis", "Etats-Unis"},
    {"etats-unis d'amerique", "Etats-Unis"},
    {"usa", "Etats-Unis"},
    {"us", "Etats-Unis"},
    {"united states", "Etats-Unis"},
    {"united states of america", "Etats-Unis"},
    {"royaume-uni", "Angleterre"},
    {"royaume uni", "Angleterre"},
    {"grande-bretagne", "Angleterre"},
    {"uk", "Angleterre"},
    {"united kingdom", "Angleterre"},
    {"england", "Angleterre"},
    {"pays-bas", "Hollande"},
    {"germany", "Allemagne"},
    {"france", "France"},
    {"italy", "Italie"},
    {"spain", "Espagne"},
    {"japan", "Japon"},
    {"belgium", "Belgique"},
    {"switzerland", "Suisse"},
    {"hong kong", "Hong-Kong"},
    {"nouvelle-zelande", "Nouvelle-Zelande"},
    {"slovaquie", "Slovakie"},
    {"luxembourg", "Luxembourd"},
    {"liechtenstein", "Liechtentein"},
    {"lituanie", "Lithuanie"},
    {"sri lanka", "Srilanka"},
    {"philippines", "Philippine"},
};

// Only ASCII '0' to '9' count. An empty text passes, so callers test its size first.
bool ChiffresAscii(const QString& texte)
{
    return std::all_of(texte.cbegin(), texte.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Keeps the trimmed first column of each line and drops lines that are empty or whose first column
// is blank. For example, [[" Drame "], [], ["", "x"]] gives ["Drame"].
QStringList Valeurs(const QList<QStringList>& lignes)
{
    QStringList valeurs;
    for (const QStringList& ligne : lignes) {
        const QString v = ligne.isEmpty() ? QString() : ligne.first().trimmed();
        if (!v.isEmpty())
            valeurs << v;
    }
    return valeurs;
}

// Each line becomes its non-blank columns, trimmed and joined by " : ". Lines with nothing left
// are dropped, and the rest are joined one per line, so [["Paul", "Juge"], [" "]] gives "Paul :
// Juge".
QString TexteLignes(const QList<QStringList>& lignes)
{
    QStringList textes;
    for (const QStringList& ligne : lignes) {
        QStringList colonnes;
        for (const QString& c : ligne) {
            if (!c.trimmed().isEmpty())
                colonnes << c.trimmed();
        }
        if (!colonnes.isEmpty())
            textes << colonnes.join(QStringLiteral(" : "));
    }
    return textes.join(u'\n');
}

void EnNotes(FilmImporte& film, const QString& rubrique, const QString& valeur)
{
    // A blank value adds no note; any other value is kept untrimmed.
    if (!valeur.trimmed().isEmpty())
        film.enNotes.append({rubrique, valeur});
}

// A field written once; a second, different value (GCstar's date and release) goes into the notes.
void Poser(FilmImporte& film, const char* champ, const QString& valeur, const char* rubrique)
{
    if (valeur.isEmpty())
        return;
    QString& ici = film.champs[QString::fromLatin1(champ)];
    // The field is created on first access, and valeur is not empty here, so it is filled. The
    // same value seen twice is dropped silently. A different one is noted under rubrique: a date
    // of 1999 followed by a release of 2001 keeps 01/01/1999 and notes 01/01/2001.
    if (ici.isEmpty())
        ici = valeur;
    else if (ici != valeur)
        EnNotes(film, QString::fromUtf8(rubrique), valeur);
}

// Merges valeurs into a newline-separated field, skipping exact duplicates and the field's empty
// lines. "Français" followed by ["Anglais", "Français"] gives "Français\nAnglais". Nothing is
// written when both sides are empty.
void AjouterLignes(FilmImporte& film, const QString& champ, const QStringList& valeurs)
{
    QStringList lignes = film.champs.value(champ).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& v : valeurs) {
        if (!lignes.contains(v))
            lignes << v;
    }
    if (!lignes.isEmpty())
        film.champs.insert(champ, lignes.join(u'\n'));
}

bool EstVrai(const QString& texte)
{
    // Case and surrounding blanks are ignored. Any other text, including "0" and empty text, is
    // false.
    const QString t = texte.trimmed().toLower();
    return t == u"true" || t == u"1" || t == u"vrai" || t == u"oui" || t == u"yes";
}

QString Entree(const QStringList& entrees, const QString& valeur)
{
    // Returns the list's own spelling of the entry that EntreeEgale matches, or the value
    // unchanged when nothing matches.
    const int i = EntreeEgale(entrees, valeur);
    return i < 0 ? valeur : entrees.at(i);
}

QString SupportDepuis(const QString& valeur)
{
    // Folded spellings the media list lacks are mapped first: "DivX" folds to "divx" and gives
    // "MPEG4-DIVX". Any other value goes to the media list's matching entry.
    static const char* const autres[][2] = {
        {"divx", "MPEG4-DIVX"}, {"vcd", "Vidéo CD"}, {"laserdisc", "LASER DISC"}, {"svhs", "S-VHS"}};
    const QString r = Replier(valeur);
    for (const auto& a : autres) {
        if (r == QLatin1String(a[0]))
            return QString::fromUtf8(a[1]);
    }
    return Entree(EntreesSupport(), valeur);
}

QString StandardDepuis(const QString& valeur)
{
    // An empty result means the value is not a video standard; the Support conversion relies on
    // this to tell a standard from a medium.
    const QString t = valeur.trimmed().toUpper();
    if (t == u"PAL")
        return QStringLiteral("Pal");
    if (t == u"NTSC")
        return QStringLiteral("Ntsc");
    if (t == u"SECAM")
        return QStringLiteral("Secam");
    return QString();
}

QString ZoneDepuis(const QString& valeur)
{
    // Accepts one digit with an optional "region" or "zone" prefix, so "Region 2", "zone2" and "2"
    // all give "Zone 2". "Region 12" or "All" is returned untouched.
    static const QRegularExpression motif(QStringLiteral("^(?:region|zone)?\\s*(\\d)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = motif.match(valeur.trimmed());
    return m.hasMatch() ? QStringLiteral("Zone ") + m.captured(1) : valeur;
}

QString CinemaDepuis(const QString& valeur)
{
    // A ":1" suffix is stripped, so "1.85:1" is looked up as "1.85". 1.33 and 1.78 are renamed to
    // the list's spellings. A value the list lacks is returned trimmed, keeping any ":1" it had.
    QString v = valeur.trimmed();
    if (v.endsWith(QLatin1String(":1")))
        v.chop(2);
    if (v == u"1.33")
        return QStringLiteral("1.33 (4/3)");
    if (v == u"1.78")
        return QStringLiteral("1.77");
    const int i = EntreeEgale(EntreesCinema(), v);
    return i < 0 ? valeur.trimmed() : EntreesCinema().at(i);
}

QString AnneeDepuis(const QString& valeur)
{
    // The result is day/month/year: a year alone becomes the first of January, and both "2004-3-7"
    // and "7/3/2004" give "07/03/2004". Any other form, including a month written out, gives empty
    // text, which callers send to the notes.
    const QString v = valeur.trimmed();
    // Most sources write the year alone: no pattern is run for it.
    if (v.size() == 4 && ChiffresAscii(v))
        return QStringLiteral("01/01/") + v;
    static const QRegularExpression annee(QStringLiteral("^\\d{4}$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression francaise(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    if (annee.match(v).hasMatch())
        return QStringLiteral("01/01/") + v;
    QRegularExpressionMatch m = iso.match(v);
    if (m.hasMatch()) {
        return QStringLiteral("%1/%2/%3")
            .arg(m.captured(3).rightJustified(2, u'0'), m.captured(2).rightJustified(2, u'0'), m.captured(1));
    }
    m = francaise.match(v);
    if (m.hasMatch()) {
        return QStringLiteral("%1/%2/%3")
            .arg(m.captured(1).rightJustified(2, u'0'), m.captured(2).rightJustified(2, u'0'), m.captured(3));
    }
    return QString();
}

// "22,50 €", "$14.99", "99 F": the amount with a full stop; `seul` when nothing else than an amount in
// euros was written, so that the notes need not repeat it.
QString PrixDepuis(const QString& valeur, bool& seul)
{
    static const QRegularExpression montant(QStringLiteral("[-+]?\\d+(?:[.,]\\d+)?"));
    QString compact = valeur;
    // Spaces, no-break spaces and narrow no-break spaces are removed first. "1 299,00 €" therefore
    // reads as the single amount 1299,00 with "€" left over, giving "1299.00" with seul true.
    compact.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    QRegularExpressionMatchIterator it = montant.globalMatch(compact);
    if (!it.hasNext())
        return QString();
    const QRegularExpressionMatch m = it.next();
    if (it.hasNext())
        return QString(); // two numbers: which one was paid is not for us to guess
    QString reste = compact;
    reste.remove(m.capturedStart(), m.capturedLength());
    // seul holds only when nothing but a euro sign or EUR (any case) is left. "$14.99" leaves "$",
    // so seul is false and the caller also keeps the written text in the notes.
    seul = reste.isEmpty() || reste == u"€" || reste.compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0;
    QString prix = m.captured(0);
    prix.replace(u',', u'.');
    // A leading plus is dropped; a minus is kept.
    if (prix.startsWith(u'+'))
        prix.remove(0, 1);
    return prix;
}

void AppliquerActeurs(FilmImporte& film, const QList<QStringList>& lignes)
{
    QStringList noms;
    QStringList roles;
    for (const QStringList& ligne : lignes) {
        // Column 0 is the actor and column 1 the role. Names are joined with ", " into Acteur, and
        // insert replaces any earlier value. Roles go to a "Rôles" note as "name : role" lines, or
        // as the role alone when the name is blank.
        const QString nom = ligne.value(0).trimmed();
        const QString role = ligne.value(1).trimmed();
        if (!nom.isEmpty())
            noms << nom;
        if (!role.isEmpty())
            roles << (nom.isEmpty() ? role : nom + QStringLiteral(" : ") + role);
    }
    if (!noms.isEmpty())
        film.champs.insert(QStringLiteral("Acteur"), noms.join(QStringLiteral(", ")));
    EnNotes(film, QStringLiteral("Rôles"), roles.join(u'\n'));
}

} // namespace

QString Replier(const QString& texte)
{
    // ASCII has nothing to decompose: most names and media are folded without it.
    const bool ascii = std::all_of(texte.cbegin(), texte.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return texte.toCaseFolded().simplified();
    const QString decompose = texte.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decompose.size());
    for (const QChar c : decompose) {
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    }
    return r.toCaseFolded().simplified();
}

const Correspondance* TrouverCorrespondance(SourceCollection source, const QString& nom)
{
    // The match on the source field name is exact and case-sensitive, and the result is null when
    // the table lacks the field. Any source other than SourceCollection::Tellico is looked up in
    // LignesGCstar.
    const auto chercher = [&nom](const auto& lignes) -> const Correspondance* {
        for (const Correspondance& c : lignes) {
            if (nom == QLatin1String(c.source))
                return &c;
        }
        return nullptr;
    };
    return source == SourceCollection::Tellico ? chercher(LignesTellico) : chercher(LignesGCstar);
}

QString PaysDuCatalogue(const QString& nom)
{
    // Folded once: an import asks for every film.
    static const QHash<QString, QString> pays = [] {
        QHash<QString, QString> h;
        for (const auto& autre : AutresPays)
            h.insert(QString::fromUtf8(autre[0]), QString::fromUtf8(autre[1]));
        const QStringList& liste = ListePays();
        for (int i = 1; i < liste.size(); ++i)
            h.insert(Replier(liste.at(i)), liste.at(i));
        return h;
    }();
    const QString replie = Replier(nom);
    if (replie.isEmpty())
        return QString();
    // An unknown name is returned trimmed; a blank one gives empty text.
    return pays.value(replie, nom.trimmed());
}

QString DureeDepuisMinutes(const QString& texte)
{
    // Minutes become "hh:mm:00": "122" or "122 min" gives "02:02:00". At most five digits are
    // read, and a count of 1440 or more gives empty text.
    static const QRegularExpression motif(QStringLiteral("^(\\d{1,5})\\s*(?:min\\.?|mn|minutes)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString t = texte.trimmed();
    int minutes = 0;
    if (!t.isEmpty() && t.size() <= 5 && ChiffresAscii(t)) {
        minutes = t.toInt(); // the common "122", without the pattern
    } else {
        const QRegularExpressionMatch m = motif.match(t);
        if (!m.hasMatch())
            return QString();
        minutes = m.captured(1).toInt();
    }
    if (minutes >= 24 * 60)
        return QString(); // the duration field holds a time of day
    return QStringLiteral("%1:%2:00")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString TexteDepuisBalisesBr(const QString& texte)
{
    // Text with neither '<' nor CR is returned as it is, without running the pattern. Otherwise
    // <br>, <br/> and <br /> in any case become line breaks, CR LF and lone CR become LF, and
    // other tags stay.
    if (!texte.contains(u'<') && !texte.contains(u'\r'))
        return texte;
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString t = texte;
    t.replace(br, QStringLiteral("\n"));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

void AppliquerValeurs(FilmImporte& film, const Correspondance& c, const QList<QStringList>& lignes)
{
    const QStringList valeurs = Valeurs(lignes);
    // Every conversion except Acteurs needs at least one first-column value; a role-only actor
    // line still has something to note. Most cases below read only valeurs.first().
    if (valeurs.isEmpty() && c.conversion != C::Acteurs)
        return;
    const QString rubrique = QString::fromUtf8(c.rubrique);
    // Rows without a film field give an empty champ. In both tables those rows use C::EnNotes,
    // C::Vrai or C::Ignoree, none of which writes a field.
    const QString champ = QString::fromLatin1(c.champ ? c.champ : "");
    switch (c.conversion) {
    case C::Texte:
        // Several lines are joined with ", ", so two director lines give "A, B".
        Poser(film, c.champ, valeurs.join(QStringLiteral(", ")), c.rubrique);
        break;
    case C::Liste:
        Poser(film, c.champ, valeurs.join(QStringLiteral(", ")), c.rubrique);
        break;
    case C::Lignes:
        AjouterLignes(film, champ, valeurs);
        break;
    case C::Acteurs:
        AppliquerActeurs(film, lignes);
        break;
    // The first country goes into Langue through Poser. Each further one, from another line or
    // after " / ", is normalised and listed in a Pays note: "France / Italy" gives Langue "France"
    // and the note "Italie".
    case C::Pays: {
        // GCstar joins countries with " / ".
        QStringList pays;
        for (const QString& v : valeurs)
            pays << v.split(QStringLiteral(" / "), Qt::SkipEmptyParts);
        Poser(film, c.champ, PaysDuCatalogue(pays.takeFirst()), c.rubrique);
        for (QString& p : pays)
            p = PaysDuCatalogue(p);
        EnNotes(film, rubrique, pays.join(QStringLiteral(", ")));
        break;
    }
    case C::Support: {
        // Tellico's GCstar export puts the video standard there when the medium is a DVD.
        const QString standard = StandardDepuis(valeurs.first());
        if (!standard.isEmpty())
            Poser(film, "Standard", standard, "Standard");
        else
            Poser(film, c.champ, SupportDepuis(valeurs.first()), c.rubrique);
        EnNotes(film, rubrique, valeurs.mid(1).join(QStringLiteral(", ")));
        break;
    }
    case C::Zone:
        Poser(film, c.champ, ZoneDepuis(valeurs.first()), c.rubrique);
        break;
    case C::Standard: {
        const QString standard = StandardDepuis(valeurs.first());
        // An unrecognised standard is kept as written rather than dropped.
        Poser(film, c.champ, standard.isEmpty() ? valeurs.first() : standard, c.rubrique);
        break;
    }
    case C::Cinema: {
        QStringList formats;
        for (const QString& v : valeurs)
            formats << CinemaDepuis(v);
        Poser(film, c.champ, formats.join(QStringLiteral(", ")), c.rubrique);
        break;
    }
    case C::Son: {
        // GCstar's audio lines are language / format; Tellico's audio tracks are formats alone.
        QStringList formats;
        QStringList langues;
        for (const QStringList& ligne : lignes) {
            if (ligne.size() >= 2) {
                if (!ligne.at(0).trimmed().isEmpty())
                    langues << ligne.at(0).trimmed();
                if (!ligne.at(1).trimmed().isEmpty())
                    formats << Entree(EntreesSon(), ligne.at(1).trimmed());
            } else if (!ligne.value(0).trimmed().isEmpty()) {
                formats << Entree(EntreesSon(), ligne.value(0).trimmed());
            }
        }
        formats.removeDuplicates();
        AjouterLignes(film, QStringLiteral("Audio"), langues);
        Poser(film, c.champ, formats.join(QStringLiteral(", ")), c.rubrique);
        break;
    }
    case C::Duree: {
        // A duration that does not convert goes to the notes instead of being lost; the same holds
        // for the date below.
        const QString duree = DureeDepuisMinutes(valeurs.first());
        if (duree.isEmpty())
            EnNotes(film, rubrique, valeurs.first());
        else
            Poser(film, c.champ, duree, c.rubrique);
        break;
    }
    case C::Annee: {
        const QString date = AnneeDepuis(valeurs.first());
        if (date.isEmpty())
            EnNotes(film, rubrique, valeurs.first());
        else
            Poser(film, c.champ, date, c.rubrique);
        break;
    }
    case C::Etoiles:
    case C::EtoilesSur10: {
        bool nombre = false;
        // A ten-point rating is halved rounding up, so 7 gives 4 and 10 gives 5. The result
        // indexes EntreesEtoiles directly. A non-number or a result outside 0 to 5 goes to the
        // notes.
        int note = valeurs.first().toInt(&nombre);
        if (nombre && c.conversion == C::EtoilesSur10)
            note = (note + 1) / 2;
        if (nombre && note >= 0 && note <= 5)
            Poser(film, c.champ, EntreesEtoiles().at(note), c.rubrique);
        else
            EnNotes(film, rubrique, valeurs.first());
        break;
    }
    case C::Public: {
        bool nombre = false;
        const int age = valeurs.first().toInt(&nombre);
        if (nombre && age <= 1)
            break; // GCstar's "unknown"
        // Age 2 maps to the list's first entry, and any other age n is tried as "Interdit - n
        // ans". The entry is written only if EntreesPublic holds it exactly; otherwise the written
        // value goes to the notes.
        QString entree;
        if (nombre && age == 2)
            entree = EntreesPublic().first();
        else if (nombre)
            entree = QStringLiteral("Interdit - %1 ans").arg(age);
        if (EntreesPublic().contains(entree))
            Poser(film, c.champ, entree, c.rubrique);
        else
            EnNotes(film, rubrique, valeurs.first());
        break;
    }
    case C::Paragraphe:
        Poser(film, c.champ, TexteDepuisBalisesBr(valeurs.join(u'\n')), c.rubrique);
        break;
    case C::Notes: {
        // Comments are appended rather than set through Poser, so every comments field is kept,
        // each on new lines after the previous ones.
        const QString avant = film.champs.value(champ);
        const QString texte = TexteDepuisBalisesBr(valeurs.join(u'\n'));
        film.champs.insert(champ, avant.isEmpty() ? texte : avant + u'\n' + texte);
        break;
    }
    case C::Prix: {
        bool seul = false;
        // The amount goes to Prix. The written text also goes to the notes when no amount was read
        // or when it held more than an amount in euros: "$14.99" gives Prix 14.99 and the note
        // "$14.99".
        const QString prix = PrixDepuis(valeurs.first(), seul);
        if (!prix.isEmpty())
            Poser(film, c.champ, prix, c.rubrique);
        if (prix.isEmpty() || !seul)
            EnNotes(film, rubrique, valeurs.first());
        break;
    }
    case C::Prete:
    case C::DejaVu:
        // Only a true value writes "Vrai", replacing any earlier value; a false one leaves the
        // field as it was.
        if (EstVrai(valeurs.first()))
            film.champs.insert(champ, QStringLiteral("Vrai"));
        break;
    case C::Vrai:
        // Yes/no attributes with no film field become a "Oui" note under their caption; false ones
        // leave nothing.
        if (EstVrai(valeurs.first()))
            EnNotes(film, rubrique, QStringLiteral("Oui"));
        break;
    case C::EnNotes:
        EnNotes(film, rubrique, TexteDepuisBalisesBr(TexteLignes(lignes)));
        break;
    case C::Ignoree:
        break;
    }
}

void AppliquerInconnu(FilmImporte& film, const QString& rubrique, const QList<QStringList>& lignes)
{
    // A field that no table knows is kept in the notes under the caller's caption, with its lines
    // flattened as in TexteLignes.
    EnNotes(film, rubrique, TexteDepuisBalisesBr(TexteLignes(lignes)));
}

void AppliquerPret(FilmImporte& film, const PretImporte& pret)
{
    // A loan always marks the film as lent. The borrower is set when not blank, and the loan date
    // is converted like a release date or else noted. The expected return and the loan note are
    // noted when not blank. These inserts replace earlier values.
    film.champs.insert(QStringLiteral("Prete"), QStringLiteral("Vrai"));
    if (!pret.emprunteur.trimmed().isEmpty())
        film.champs.insert(QStringLiteral("Emprunteur"), pret.emprunteur.trimmed());
    const QString date = AnneeDepuis(pret.dateEmprunt);
    if (!date.isEmpty())
        film.champs.insert(QStringLiteral("DateEmprunt"), date);
    else
        EnNotes(film, QStringLiteral("Date du prêt"), pret.dateEmprunt);
    EnNotes(film, QStringLiteral("Retour prévu"), pret.dateRetour);
    EnNotes(film, QStringLiteral("Note du prêt"), pret.note);
}

QString NotesCompletes(const FilmImporte& film)
{
    // The comments field comes first. Each note follows as "caption : value", or as "caption :"
    // with the value on the following lines when it spans several. Comments "Vu" with the Rôles
    // note "A : B\nC : D" give "Vu\nRôles :\nA : B\nC : D".
    QStringList parties;
    const QString commentaires = film.champs.value(QStringLiteral("Notes"));
    if (!commentaires.isEmpty())
        parties << commentaires;
    for (const ValeurEnNotes& v : film.enNotes) {
        parties << (v.valeur.contains(u'\n') ? v.rubrique + QStringLiteral(" :\n") + v.valeur
                                             : v.rubrique + QStringLiteral(" : ") + v.valeur);
    }
    return parties.join(u'\n');
}

QString NomTellicoDepuisEntete(const QString& entete)
{
    // Exact, case-sensitive match on EntetesTellico's captions; an unknown caption gives empty
    // text.
    for (const auto& e : EntetesTellico) {
        if (entete == QLatin1String(e[0]))
            return QString::fromLatin1(e[1]);
    }
    return QString();
}

QString ChampDepuisEntete(const QString& entete)
{
    // A field's own name first: "Langue" is the country field, though the editor captions the audio
    // languages so.
    for (const auto& l : LibellesChamps) {
        if (entete.trimmed().compare(QLatin1String(l[0]), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(l[0]);
    }
    // The second pass compares folded captions, both of them for each field. "date de sortie en
    // dvd" matches DateSortieDvd's second caption. A header matching nothing gives empty text.
    const QString replie = Replier(entete);
    for (const auto& l : LibellesChamps) {
        for (const char* nom : {l[1], l[2]}) {
            if (nom && Replier(QString::fromUtf8(nom)) == replie)
                return QString::fromLatin1(l[0]);
        }
    }
    return QString();
}
