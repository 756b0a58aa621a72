/*
 * Builds a throwaway program folder with an export/ subfolder, opens its catalogue there and adds
 * four films: a large cover, a small cover, a 120-line summary, and cover bytes that are not a
 * picture. Pret() is true only when every step succeeded.
 */
#include "banc.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

Banc::Banc()
{
    // Each failure returns early and leaves m_pret false.
    if (!m_dossier.isValid() || !QDir(m_dossier.path()).mkpath(QStringLiteral("export")))
        return;
    m_dm = std::make_unique<Tdm>(DossierProgramme());
    if (!m_dm->OuvrirBase())
        return;
    grandeJaquette = Jpeg({1200, 1800}, qRgb(30, 90, 160), 90);
    petiteJaquette = Jpeg({160, 120}, qRgb(0, 128, 0), 90);
    QString resume;
    for (int i = 1; i <= 120; ++i)
        resume += QStringLiteral("Ligne %1 du résumé\n").arg(i);
    // The && chain stops at the first film that fails to post.
    m_pret = Ajouter({{"Titre", "Grande jaquette"}, {"Genre", "Drame"}, {"Realisateur", "Anne Roy"}},
                     grandeJaquette) &&
             Ajouter({{"Titre", "Petite jaquette"}, {"Genre", "Comédie"}}, petiteJaquette) &&
             Ajouter({{"Titre", "Long résumé"}, {"Resume", resume}}) &&
             Ajouter({{"Titre", "Jaquette abîmée"}}, QByteArray("\xFF\xD8\xFF pas une image", 17));
}

bool Banc::Ajouter(const QList<QPair<QString, QString>>& champs, const QByteArray& couverture)
{
    Table& films = Films();
    if (!films.Append())
        return false;
    for (const auto& [champ, texte] : champs)
        if (!films.EcrireTexte(champ, texte)) {
            // Cancel drops the half-filled record before reporting the failure.
            films.Cancel();
            return false;
        }
    // An empty cover leaves BlobPicture unwritten.
    if (!couverture.isEmpty() && !films.EcrireBlob(QStringLiteral("BlobPicture"), couverture)) {
        films.Cancel();
        return false;
    }
    return films.Post().estSucces();
}
