#include "lectureavance.h"

LectureAvance::LectureAvance(const QString& chemin) : m_fil([this, chemin] { Lire(chemin); }) {}

LectureAvance::~LectureAvance()
{
    Arreter();
    m_fil.join();
}

void LectureAvance::Lire(const QString& chemin)
{
    RapportLecture rapport;
    const Resultat r = LireCollection(
        chemin,
        [this](FilmImporte& film) {
            return Deposer(film) ? Resultat::Succes() : Resultat::Echec(Erreur::Annulation, QString());
        },
        [this](qint64 fait, qint64 total) {
            m_fait = fait;
            m_total = total;
            m_avancee = true;
            std::lock_guard<std::mutex> garde(m_verrou);
            return !m_arrete;
        },
        rapport);
    std::lock_guard<std::mutex> garde(m_verrou);
    m_resultat = r;
    m_rapport = rapport;
    m_fini = true;
    m_changement.notify_all();
}

bool LectureAvance::Deposer(FilmImporte& film)
{
    m_couvertures.Verifier(film);
    PreparerValeurs(film);
    std::unique_lock<std::mutex> verrou(m_verrou);
    // Once ahead by the whole queue, the reader waits for half of it to be taken: the two threads then
    // wake each other once every many films, not at every film.
    if (m_films.size() >= Avance)
        m_changement.wait(verrou, [this] { return m_arrete || m_films.size() <= Avance / 2; });
    if (m_arrete)
        return false;
    m_films.push_back(std::move(film));
    if (m_films.size() == 1)
        m_changement.notify_all(); // the caller may be waiting for it
    return true;
}

bool LectureAvance::Suivant(FilmImporte& film)
{
    std::unique_lock<std::mutex> verrou(m_verrou);
    m_changement.wait(verrou, [this] { return m_fini || !m_films.empty(); });
    if (m_films.empty())
        return false;
    film = std::move(m_films.front());
    m_films.pop_front();
    if (m_films.size() == Avance / 2)
        m_changement.notify_all(); // the reader may be waiting for room
    return true;
}

void LectureAvance::Arreter()
{
    std::lock_guard<std::mutex> garde(m_verrou);
    m_arrete = true;
    m_films.clear();
    m_changement.notify_all();
}
