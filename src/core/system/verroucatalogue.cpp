/*
 * Wraps a lock file named .verrou in the catalogue folder and turns its states into Resultat
 * failures with French text. Prendre makes a single attempt. PrendrePourLeProgramme creates the
 * folder first, then retries Prendre while the lock is busy and gives up after a bounded wait. The
 * two free functions build the read-only warning and the refusal from the failure the program
 * received.
 */
#include "verroucatalogue.h"

#include <QDir>
#include <QThread>

namespace {

// Shared opening, so the start-up warning and each refusal begin with the same words.
const QString LectureSeule = QStringLiteral("Le catalogue est ouvert en lecture seule");

// Long enough for the tool to finish an ordinary change, short enough not to hold up the start.
constexpr int EssaisProgramme = 30;
// With 30 tries and a 100 ms pause before each try after the first, the program waits about 2.9 s
// before giving up.
constexpr int PauseEssaiMs = 100;

} // namespace

Resultat VerrouCatalogue::Prendre(const QString& dossierCatalogue)
{
    // Readable by all: a catalogue folder shared by several users is locked by each of them.
    switch (m_verrou.Prendre(QDir(dossierCatalogue).filePath(NomFichier()), 0644)) {
    case VerrouFichier::Etat::Acquis:
        return Resultat::Succes();
    case VerrouFichier::Etat::Occupe:
        return Resultat::Echec(Erreur::CatalogueVerrouille,
                               QStringLiteral("Le catalogue est ouvert dans Kinobral 2005 ; fermez le "
                                              "programme avant de le modifier."));
    // A lock still free after the attempt is treated like an error: only Acquis counts as taken.
    case VerrouFichier::Etat::Libre:
    case VerrouFichier::Etat::Erreur:
        break;
    }
    return Resultat::Echec(Erreur::EcritureImpossible,
                           QStringLiteral("Impossible de verrouiller le catalogue dans %1 : %2")
                               .arg(QDir::toNativeSeparators(dossierCatalogue), m_verrou.erreur()));
}

Resultat VerrouCatalogue::PrendrePourLeProgramme(const QString& dossierCatalogue)
{
    if (!QDir().mkpath(dossierCatalogue)) {
        return Resultat::Echec(Erreur::EcritureImpossible,
                               QStringLiteral("Impossible de créer le dossier « %1 ».")
                                   .arg(QDir::toNativeSeparators(dossierCatalogue)));
    }
    Resultat r;
    for (int essai = 0; essai < EssaisProgramme; ++essai) {
        if (essai > 0)
            QThread::msleep(PauseEssaiMs);
        r = Prendre(dossierCatalogue);
        // Only a busy lock is retried; success or any other failure ends the loop at once.
        if (!r.est(Erreur::CatalogueVerrouille))
            break;
    }
    // Once every try has failed, the tool-oriented message is replaced by one worded for the
    // program; other failures keep the text Prendre gave.
    if (r.est(Erreur::CatalogueVerrouille)) {
        return Resultat::Echec(
            Erreur::CatalogueVerrouille,
            QStringLiteral("Le catalogue est déjà utilisé par un autre programme (une autre "
                           "copie de Kinobral 2005, ou kinobral-cli)."));
    }
    return r;
}

QString AvertissementLectureSeule(const Resultat& echecVerrou)
{
    return echecVerrou.message() + u'\n' + LectureSeule +
           QStringLiteral(" : aucune modification ne pourra y être enregistrée.");
}

Resultat RefusLectureSeule(const Resultat& echecVerrou)
{
    return Resultat::Echec(Erreur::CatalogueVerrouille,
                           LectureSeule + QStringLiteral(" : cette modification n'a pas été enregistrée.\n") +
                               echecVerrou.message());
}
