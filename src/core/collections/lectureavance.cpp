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
    std::unique_lock<std::mutex> verrou(m_verrou);
    m_changement.wait(verrou, [this] { return m_arrete || m_films.size() < Avance; });
    if (m_arrete)
        return false;
    m_films.push_back(std::move(film));
    m_changement.notify_all();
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
    m_changement.notify_all();
    return true;
}

void LectureAvance::Arreter()
{
    std::lock_guard<std::mutex> garde(m_verrou);
    m_arrete = true;
    m_films.clear();
    m_changement.notify_all();
}
