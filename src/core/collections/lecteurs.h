#pragma once

#include "correspondances.h"
#include "resultat.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Readers of other programs' collection files. Each hands the films to `puits` one at a time, in file
// order, so that a collection of any size is never held whole in memory; a failure returned by `puits`
// stops the reading and comes back as it is. A damaged file gives Erreur::FichierEndommage with a French
// message saying where; a file of another kind Erreur::FormatNonReconnu.

using PuitsFilm = std::function<Resultat(FilmImporte& film)>;
// Told how far the reading is (bytes of the main document); returning false stops it with
// Erreur::Annulation.
using SuiviLecture = std::function<bool(qint64 fait, qint64 total)>;

// What a reader noticed beside the films.
struct RapportLecture
{
    int couverturesIntrouvables = 0; // a film names a picture the file does not hold
};

// Bounds on what a collection file may make us read.
constexpr qint64 LimiteCollection = 1024LL * 1024 * 1024;

// Tellico: its XML document (the bare export, or with the pictures inline as base64). `images` gives
// the bytes of a picture by its id when the pictures live beside the document (the .tc zip); it returns
// false when it has none.
using SourceImages = std::function<Resultat(const QString& id, QByteArray& octets, bool& trouvee)>;
Resultat LireTellicoXml(const QByteArray& xml, const SourceImages& images, const PuitsFilm& puits,
                        const SuiviLecture& suivi, RapportLecture& rapport);
// A Tellico file: the zip (.tc) with tellico.xml and images/, or its XML export.
Resultat LireTellico(const QString& chemin, const PuitsFilm& puits, const SuiviLecture& suivi,
                     RapportLecture& rapport);
// The same from the file's bytes; `nom` names it in messages.
Resultat LireTellicoOctets(const QByteArray& octets, const QString& nom, const PuitsFilm& puits,
                           const SuiviLecture& suivi, RapportLecture& rapport);

// GCstar's GCfilms XML. Pictures are read from the paths it names (relative ones from the file's folder)
// when they are there. `dossier` is the folder relative picture paths start from.
Resultat LireGCstarXml(const QByteArray& xml, const QString& dossier, const PuitsFilm& puits,
                       const SuiviLecture& suivi, RapportLecture& rapport);
Resultat LireGCstar(const QString& chemin, const PuitsFilm& puits, const SuiviLecture& suivi,
                    RapportLecture& rapport);

// CSV: RFC 4180, UTF-8 (with or without its byte-order mark) or Windows-1252, "," ";" or tab separators
// found from the header row. The header names the columns with the film fields' names, the captions the
// program shows, or Tellico's CSV captions.
Resultat LireCsvOctets(const QByteArray& octets, const PuitsFilm& puits, const SuiviLecture& suivi,
                       RapportLecture& rapport);
Resultat LireCsv(const QString& chemin, const PuitsFilm& puits, const SuiviLecture& suivi,
                 RapportLecture& rapport);

// The kind of collection file, told from its first bytes (and its name for CSV).
enum class FormatCollection
{
    Inconnu,
    TellicoZip,
    TellicoXml,
    GCstar,
    Csv
};
FormatCollection ReconnaitreFormat(const QString& chemin, const QByteArray& debut);
