/*
 * Imports a collection file into the film table. ImporterCollection opens a transaction (Lot),
 * pulls films one at a time from a read-ahead (LectureAvance) and hands each one to
 * Importateur::Stocker. Stocker screens the title, skips or renames duplicates, writes the
 * prepared values, the notes and the checked cover, then posts the record. PreparerValeurs turns a
 * film's text values into their stored forms and sends any value a field cannot take into the
 * notes. CouverturesVerifiees converts each named picture to JPEG once. LireCollection picks a
 * reader from the file's first bytes, and LignesRapport formats the RapportImport that Stocker
 * fills and that ImporterCollection empties again when the transaction is not committed.
 */
#include "importation.h"

#include "catalogue/connexion.h"
#include "catalogue/formes.h"
#include "catalogue/table.h"
#include "imaging/couverturejpeg.h"
#include "lectureavance.h"
#include "system/fichiers.h"
#include "system/texte.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A caption for a field's value moved into the notes.
QString Libelle(const QString& champ)
{
    // Keys are record field names and values are the captions the notes show. A name missing from
    // this table is its own caption, so Libelle("Titre") gives "Titre".
    static const QHash<QString, QString> libelles = {{"Editeur", "Éditeur"},
                                                     {"Genre", "Genre"},
                                                     {"Realisateur", "Réalisateur"},
                                                     {"Etoiles", "Préférence"},
                                                     {"Site", "Site Internet"},
                                                     {"Sortie", "Date de sortie"},
                                                     {"Scenario", "Scénario"},
                                                     {"Musique", "Musique"},
                                                     {"Langue", "Pays"},
                                                     {"Duree", "Durée"},
                                                     {"Support", "Support"},
                                                     {"DateSortieDvd", "Date de sortie DVD"},
                                                     {"Multimedia", "Multimédia"},
                                                     {"FormatVideo", "Format vidéo"},
                                                     {"Emprunteur", "Emprunteur"},
                                                     {"DateEmprunt", "Date d'emprunt"},
                                                     {"Standard", "Standard"},
                                                     {"ZoneDvd", "Zone DVD"},
                                                     {"Public", "Public"},
                                                     {"Son", "Son"},
                                                     {"Prix", "Prix"},
                                                     {"FormatCinema", "Format cinéma"},
                                                     {"DejaVu", "Déjà vu"},
                                                     {"Prete", "Prêté"}};
    return libelles.value(champ, champ);
}

// The first "Titre (n)" free in the catalogue, n from 2; `suivants` remembers where each title got to,
// so that a title repeated a thousand times is not looked up a thousand times over.
QString TitreLibre(Table& films, const QString& titre, QHash<QString, int>& suivants)
{
    // Starts at the number remembered for this title, or 2 the first time. For example, with
    // "Alien (2)" already stored, n starts at 2, "Alien (2)" is found, "Alien (3)" is not, so the
    // call returns "Alien (3)" and remembers 4.
    int n = suivants.value(titre, 2);
    QString candidat;
    do {
        candidat = QStringLiteral("%1 (%2)").arg(titre).arg(n++);
    } while (films.Locate(QStringLiteral("Titre"), candidat));
    // The next call for the same title starts after the candidate just handed out, because Stocker
    // is about to store that one.
    suivants.insert(titre, n);
    return candidat;
}

} // namespace

// The left-out and renamed titles follow their counts, indented by two spaces. The refused films
// and the two cover counts appear only when there are any.
QStringList LignesRapport(const RapportImport& rapport)
{
    QStringList lignes;
    lignes << QStringLiteral("Films ajoutés : %1").arg(rapport.ajoutes);
    lignes << QStringLiteral("Films écartés (titre déjà présent) : %1").arg(rapport.ecartes.size());
    for (const QString& titre : rapport.ecartes)
        lignes << QStringLiteral("  %1").arg(titre);
    lignes << QStringLiteral("Films renommés : %1").arg(rapport.renommes.size());
    for (const auto& r : rapport.renommes)
        lignes << QStringLiteral("  %1 -> %2").arg(r.first, r.second);
    if (!rapport.refuses.isEmpty()) {
        lignes << QStringLiteral("Films refusés : %1").arg(rapport.refuses.size());
        for (const QString& r : rapport.refuses)
            lignes << QStringLiteral("  %1").arg(r);
    }
    lignes << QStringLiteral("Valeurs conservées dans les notes : %1").arg(rapport.valeursEnNotes);
    if (rapport.couverturesIntrouvables > 0)
        lignes << QStringLiteral("Jaquettes absentes du fichier : %1").arg(rapport.couverturesIntrouvables);
    if (rapport.couverturesRefusees > 0)
        lignes << QStringLiteral("Jaquettes illisibles : %1").arg(rapport.couverturesRefusees);
    return lignes;
}

FormatCollection ReconnaitreFormat(const QString& chemin, const QByteArray& debut)
{
    // A file starting with the zip signature is taken as Tellico's zip. The other markers are only
    // looked for in the first 4096 bytes.
    if (debut.startsWith("PK\x03\x04"))
        return FormatCollection::TellicoZip;
    const QByteArray tete = debut.left(4096);
    if (tete.contains("<tellico"))
        return FormatCollection::TellicoXml;
    if (tete.contains("GCfilms"))
        return FormatCollection::GCstar;
    // Without a known marker, the name decides: a .csv, .txt or .tsv suffix, in any letter case,
    // is read as CSV whatever the file holds.
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    if (suffixe == u"csv" || suffixe == u"txt" || suffixe == u"tsv")
        return FormatCollection::Csv;
    // Other XML, whose first non-blank byte is '<', is not guessed at. Any other non-empty start
    // is tried as CSV, and an empty start (including a file that could not be opened) is unknown.
    if (tete.trimmed().startsWith('<'))
        return FormatCollection::Inconnu;
    return tete.isEmpty() ? FormatCollection::Inconnu : FormatCollection::Csv;
}

Resultat LireCollection(const QString& chemin, const PuitsFilm& puits, const SuiviLecture& suivi,
                        RapportLecture& rapport)
{
    // Only a regular file is opened, so a folder or a device leaves the start empty and falls to
    // the unknown case below.
    QByteArray debut;
    {
        QFile f(chemin);
        if (QFileInfo(chemin).isFile() && f.open(QIODevice::ReadOnly))
            debut = f.read(4096);
    }
    switch (ReconnaitreFormat(chemin, debut)) {
    case FormatCollection::TellicoZip:
    case FormatCollection::TellicoXml:
        return LireTellico(chemin, puits, suivi, rapport);
    case FormatCollection::GCstar:
        return LireGCstar(chemin, puits, suivi, rapport);
    case FormatCollection::Csv:
        return LireCsv(chemin, puits, suivi, rapport);
    case FormatCollection::Inconnu:
        break;
    }
    // The bounded read says what is wrong with a missing file, a folder or a device.
    if (!QFileInfo(chemin).isFile()) {
        QByteArray rien;
        const Resultat r = LireFichierBorne(chemin, 0, rien);
        if (!r)
            return r;
    }
    return Resultat::Echec(
        Erreur::FormatNonReconnu,
        QStringLiteral("Le fichier « %1 » n'est pas une collection que le programme sait lire "
                       "(Tellico, GCstar ou CSV).")
            .arg(QFileInfo(chemin).fileName()));
}

Importateur::Importateur(Table& films, Doublons doublons, RapportImport& rapport)
    : m_films(films), m_doublons(doublons), m_rapport(rapport)
{}

void CouverturesVerifiees::Verifier(FilmImporte& film)
{
    // Only a raw picture that has bytes is checked. A picture already checked by the read-ahead,
    // one already refused, or a film with no picture passes unchanged.
    if (film.etatCouverture != FilmImporte::Couverture::Brute || film.couverture.isEmpty())
        return;
    if (!film.nomCouverture.isEmpty()) {
        // A picture name already converted reuses its JPEG bytes instead of decoding them again. A
        // cache entry with no bytes is not reused.
        const auto connue = m_vues.constFind(film.nomCouverture);
        if (connue != m_vues.constEnd() && connue->size() > 0) {
            film.couverture = *connue;
            film.etatCouverture = FilmImporte::Couverture::Prete;
            return;
        }
    }
    QByteArray jpeg;
    // A picture that cannot be turned into a JPEG is dropped from the film, and Stocker counts it
    // as refused.
    if (!CouvertureEnJpeg(film.couverture, film.nomCouverture, jpeg)) {
        film.couverture.clear();
        film.etatCouverture = FilmImporte::Couverture::Refusee;
        return;
    }
    // Unnamed pictures are not cached, since there is no key to find them by later.
    if (!film.nomCouverture.isEmpty()) {
        // The cache is emptied whole once it holds 256 pictures, which bounds its memory. Films
        // that later share an evicted name are simply converted again.
        if (m_vues.size() >= 256)
            m_vues.clear();
        m_vues.insert(film.nomCouverture, jpeg);
    }
    film.couverture = jpeg;
    film.etatCouverture = FilmImporte::Couverture::Prete;
}

void PreparerValeurs(FilmImporte& film)
{
    // The record's field order, which is the order of the notes for those refused; a film has a dozen
    // values, the record three times as many fields.
    const DescriptionTable& schema = SchemaFilms();
    std::vector<std::pair<int, QString>> valeurs;
    valeurs.reserve(static_cast<size_t>(film.champs.size()));
    // Values for unknown fields and empty values are dropped. Auto-increment fields, binary
    // fields, Notes and Titre are also left out, because Stocker writes the title and the notes
    // itself.
    for (auto it = film.champs.cbegin(); it != film.champs.cend(); ++it) {
        const int i = schema.IndiceChamp(it.key());
        if (i < 0 || it.value().isEmpty())
            continue;
        const DescriptionChamp& c = schema.champs[static_cast<size_t>(i)];
        if (!c.autoIncrement && c.type != TypeChamp::Binaire && c.nom != u"Notes" && c.nom != u"Titre")
            valeurs.emplace_back(i, it.value());
    }
    // Values are sorted by field index so that refused values reach the notes in record order,
    // whatever order film.champs iterates in.
    std::sort(valeurs.begin(), valeurs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    film.stockees.clear();
    film.stockees.reserve(valeurs.size());
    for (auto& [i, valeur] : valeurs) {
        const DescriptionChamp& c = schema.champs[static_cast<size_t>(i)];
        // Memo values are converted with CR LF line ends. A memo that fails conversion goes to the
        // notes with LF line ends instead.
        if (c.type == TypeChamp::Memo)
            valeur = LignesCrLf(valeur);
        QVariant stockee;
        if (Formes::ConvertirTexte(c, valeur, stockee))
            film.stockees.emplace_back(i, stockee);
        else // too long for the field, or not a value of its kind: kept whole in the notes
            film.enNotes.append({Libelle(c.nom), LignesLf(valeur)});
    }
    // This is built only after the loop, once film.enNotes holds every refused value.
    // valeursPretes then tells Stocker not to prepare the film again.
    film.notesStockees = LignesCrLf(NotesCompletes(film));
    film.valeursPretes = true;
}

Resultat Importateur::Stocker(FilmImporte& film)
{
    QString titre = film.champs.value(QStringLiteral("Titre"));
    // A blank or over-long title is listed in refuses and the film is skipped. The function still
    // returns success, so the import goes on.
    if (titre.trimmed().isEmpty()) {
        m_rapport.refuses << QStringLiteral("(sans titre) : un film sans titre ne peut pas être ajouté.");
        return Resultat::Succes();
    }
    // The limit is the Titre field's size as the schema gives it.
    if (titre.size() > SchemaFilms().Champ(QStringLiteral("Titre"))->taille) {
        m_rapport.refuses << QStringLiteral("%1 : le titre dépasse 250 caractères.").arg(titre.left(60));
        return Resultat::Succes();
    }
    // With Ignorer the title is listed and the film skipped. With Renommer the film gets the first
    // free numbered title, the pair is recorded, and the new title is written back into
    // film.champs.
    if (m_films.Locate(QStringLiteral("Titre"), titre)) {
        if (m_doublons == Doublons::Ignorer) {
            m_rapport.ecartes << titre;
            return Resultat::Succes();
        }
        const QString nouveau = TitreLibre(m_films, titre, m_suivants);
        m_rapport.renommes.append({titre, nouveau});
        titre = nouveau;
        film.champs.insert(QStringLiteral("Titre"), titre);
    }

    // From this point a failure cancels the new record before returning.
    Resultat r = m_films.Append();
    if (!r)
        return r;
    // The title as it is stored, renamed or not; the other values as they were prepared.
    if (!film.valeursPretes)
        PreparerValeurs(film);
    r = m_films.EcrireTexte(QStringLiteral("Titre"), titre);
    // Each write runs only while every earlier write succeeded, so r keeps the first failure.
    for (const auto& [indice, valeur] : film.stockees) {
        if (r)
            r = m_films.EcrireStockee(indice, valeur);
    }
    if (r && !film.notesStockees.isEmpty())
        r = m_films.EcrireTexte(QStringLiteral("Notes"), film.notesStockees);
    if (r) {
        // Only films the read-ahead left unchecked are converted here. A refused picture is
        // counted but does not stop the film from being stored.
        m_couvertures.Verifier(film);
        if (film.etatCouverture == FilmImporte::Couverture::Prete)
            r = m_films.EcrireBlob(QStringLiteral("BlobPicture"), film.couverture);
        else if (film.etatCouverture == FilmImporte::Couverture::Refusee)
            ++m_rapport.couverturesRefusees;
    }
    if (r)
        r = m_films.Post();
    // Cancel drops the half-written record. The message names the film and carries the table's
    // error.
    if (!r) {
        m_films.Cancel();
        return Resultat::Echec(
            r.erreur(), QStringLiteral("Le film « %1 » n'a pas pu être ajouté : %2").arg(titre, r.message()));
    }
    // The added count and the notes count change only after Post succeeded.
    ++m_rapport.ajoutes;
    m_rapport.valeursEnNotes += static_cast<int>(film.enNotes.size());
    return Resultat::Succes();
}

Resultat ImporterCollection(Table& films, const QString& chemin, Doublons doublons, RapportImport& rapport,
                            const SuiviLecture& suivi)
{
    // The report starts empty on every import, whatever the caller passed in.
    rapport = RapportImport();
    // All writes go through one transaction, and nothing is kept until Valider.
    Lot lot(films.connexion());
    Resultat r = lot.Commencer();
    if (!r)
        return r;
    Importateur importateur(films, doublons, rapport);
    {
        LectureAvance lecture(chemin);
        FilmImporte film;
        // The loop stops at the first failure or when the reader has no more films. Progress is
        // reported only when the read-ahead says it advanced, and a false answer from suivi
        // becomes Annulation.
        while (r && lecture.Suivant(film)) {
            r = importateur.Stocker(film);
            if (r && lecture.NouvelleAvancee() && suivi && !suivi(lecture.Fait(), lecture.Total()))
                r = Resultat::Echec(Erreur::Annulation, QStringLiteral("Importation annulée."));
        }
        // On failure the reader is stopped so that it reads no further. On success the reader's
        // own result replaces r, so a file found damaged after its last film still fails the
        // import.
        if (!r) {
            lecture.Arreter();
        } else {
            // The reading is over: its result and report are the reader's last word.
            r = lecture.resultat();
            rapport.couverturesIntrouvables = lecture.rapport().couverturesIntrouvables;
        }
    }
    if (r)
        r = lot.Valider();
    // Any failure, a failed commit included, leaves the report empty.
    if (!r) {
        rapport = RapportImport(); // rolled back: nothing was added
        return r;
    }
    return Resultat::Succes();
}
