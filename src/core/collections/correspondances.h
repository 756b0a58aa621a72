#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

// The one place where another program's fields become the film record's. Every reader turns what it
// finds into a FilmImporte through these functions, so that Tellico, GCstar and CSV values of the same
// kind are converted alike.

// A value the film record has no field for: it goes into the notes under its heading.
struct ValeurEnNotes
{
    QString rubrique;
    QString valeur; // lines separated by LF
};

// A film read from a collection file, in the catalogue's terms.
struct FilmImporte
{
    QHash<QString, QString> champs; // film field -> text form the store reads (memo lines separated by LF)
    QList<ValeurEnNotes> enNotes;
    QByteArray couverture; // the picture's bytes as found (JPEG kept, other formats converted on storing)
    QString nomCouverture; // where the picture came from, for messages
    // Whether the picture was already checked (and converted) before reaching the store.
    enum class Couverture
    {
        Brute,  // as found
        Prete,  // `couverture` holds the JPEG to store
        Refusee // no reader could decode it; `couverture` is empty
    };
    Couverture etatCouverture = Couverture::Brute;
    // Set by PreparerValeurs (importation.h): every value but the title in its stored form, by the field's
    // place in the record, in that order; the refused ones moved into enNotes; the notes as stored.
    bool valeursPretes = false;
    std::vector<std::pair<int, QVariant>> stockees;
    QString notesStockees;
};

// A loan found in a collection (Tellico's borrowers).
struct PretImporte
{
    QString emprunteur;
    QString dateEmprunt; // yyyy-mm-dd as written
    QString dateRetour;
    QString note;
};

// How a source value becomes a field value.
enum class Conversion
{
    Texte,        // as written
    Liste,        // several values joined with ", "
    Lignes,       // several values, one a line
    Acteurs,      // table rows: actor names joined with ", "; the roles go into the notes
    Pays,         // first country into the country field, matched to the list; the others into the notes
    Support,      // medium, matched to the editor's entries when one fits
    Zone,         // "Region N" / "N" -> "Zone N"
    Standard,     // PAL / NTSC / SECAM -> "Pal" / "Ntsc" / "Secam"
    Cinema,       // aspect ratio
    Son,          // audio formats
    Duree,        // minutes -> hh:mm:ss
    Annee,        // year alone -> 01/01/year; a full date is kept
    Etoiles,      // rating 1-5
    EtoilesSur10, // rating 0-10 (GCstar)
    Public,       // minimum age (GCstar)
    Paragraphe,   // text whose "<br/>" are line breaks
    Notes,        // comments, at the head of the notes
    Prix,         // purchase price; a text with more than the amount is also kept in the notes
    Prete,        // loaned flag
    DejaVu,       // seen flag
    Vrai,         // a flag kept in the notes only when set
    EnNotes,      // no field: into the notes under the heading
    Ignoree       // the source's own bookkeeping (its record number, its creation date)
};

struct Correspondance
{
    const char* source; // the source's field name
    const char* champ;  // the film field, or nullptr
    Conversion conversion;
    const char* rubrique; // heading in the notes
};

enum class SourceCollection
{
    Tellico,
    GCstar
};

// The row for a field of the source (names compared exactly, as the formats write them); nullptr when the
// field is none of the known ones: its values then go into the notes under the source's own caption.
const Correspondance* TrouverCorrespondance(SourceCollection source, const QString& nom);

// Applies the values of one field: a single value is one row of one column, a multi-valued field one row
// per value, a table one row per line with its columns.
void AppliquerValeurs(FilmImporte& film, const Correspondance& correspondance,
                      const QList<QStringList>& lignes);
// A field no row knows, kept in the notes under `rubrique`.
void AppliquerInconnu(FilmImporte& film, const QString& rubrique, const QList<QStringList>& lignes);
// A loan: the loaned flag, the borrower, the date; the due date and the note go into the notes.
void AppliquerPret(FilmImporte& film, const PretImporte& pret);

// The notes field as stored: the source's comments first, then each kept value under its heading.
QString NotesCompletes(const FilmImporte& film);

// Conversions shared by the readers.
QString PaysDuCatalogue(const QString& nom);        // the list's spelling, or the name as written
QString DureeDepuisMinutes(const QString& texte);   // "122" or "122 min" -> "02:02:00"; empty otherwise
QString TexteDepuisBalisesBr(const QString& texte); // "<br/>" and CR LF -> LF

// Tellico's CSV header captions (its default video collection) -> its field names; empty when unknown.
QString NomTellicoDepuisEntete(const QString& entete);
// A header naming a film field, by its name or by the caption the program shows for it (case and
// accents ignored); empty when it names none.
QString ChampDepuisEntete(const QString& entete);
// Text compared without case and accents.
QString Replier(const QString& texte);
