#pragma once

#include "importation.h"
#include "lecteurs.h"
#include "resultat.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Reads a collection file on a second thread, a few hundred films ahead of the caller who stores them: the
// parsing, the mapping, the check of the pictures and the conversion of the values of the next films go on
// while the catalogue writes the previous ones. Everything the caller sees (the films, the progress, the end
// of the reading) comes to its own thread, so a progress window or the table's listeners are only ever
// called from there.
class LectureAvance
{
public:
    explicit LectureAvance(const QString& chemin);
    // Stops the reading (Arreter) and waits for its thread.
    ~LectureAvance();
    LectureAvance(const LectureAvance&) = delete;
    LectureAvance& operator=(const LectureAvance&) = delete;

    // The next film in file order; false once the file is read to its end or the reading failed
    // (Resultat then says which).
    bool Suivant(FilmImporte& film);
    // The caller takes no more films: the reading stops at its next film.
    void Arreter();
    // Whether the reader said how far it is since the last call: the caller then passes it on.
    bool NouvelleAvancee() { return m_avancee.exchange(false); }
    // How far the reading is, in bytes of the main document, as the reader last said.
    qint64 Fait() const { return m_fait; }
    qint64 Total() const { return m_total; }
    // Once Suivant returned false: the reader's result and report.
    const Resultat& resultat() const { return m_resultat; }
    const RapportLecture& rapport() const { return m_rapport; }

private:
    bool Deposer(FilmImporte& film);
    void Lire(const QString& chemin);

    static constexpr size_t Avance = 256; // films read ahead at most

    std::mutex m_verrou;
    std::condition_variable m_changement;
    std::deque<FilmImporte> m_films;
    bool m_fini = false;   // the reader returned
    bool m_arrete = false; // the caller takes no more
    std::atomic<qint64> m_fait{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_avancee{false};
    Resultat m_resultat;
    RapportLecture m_rapport;
    CouverturesVerifiees m_couvertures; // the reading thread's own
    std::thread m_fil;
};
