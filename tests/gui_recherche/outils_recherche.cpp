/*
 * Provides the fixtures for the search tests. FenetreEssai prepares a temporary program folder and
 * writes the given films through a first Tdm, which it closes. It then opens the main window and a
 * second Tdm over the same folder. ErreursEnregistrees replaces the error display with a recorder
 * and puts an empty one back when destroyed.
 */
#include "outils_recherche.h"

#include "app/demarrage.h"
#include "widgets/erreurs.h"

#include <QDir>
#include <QTest>

FenetreEssai::FenetreEssai(const QList<Champs>& films, const QList<QByteArray>& couvertures)
{
    // Any early return leaves m_prete false, so Prete() tells the test that setup failed.
    if (!m_programme.isValid() || !PreparerDossierProgramme(m_programme.path()))
        return;
    const QString dossier = AvecSeparateur(m_programme.path());
    {
        Tdm ecriture(dossier);
        if (!ecriture.OuvrirBase())
            return;
        for (int i = 0; i < films.size(); ++i) {
            // value(i) gives an empty array past the end of couvertures, so those films get no
            // cover.
            if (!AjouterFilm(ecriture.tbFilms(), films[i], couvertures.value(i)))
                return;
        }
        ecriture.FermerBase();
    }
    m_f = std::make_unique<TFormMain>(QStringList{QStringLiteral("kinobral")}, dossier);
    m_dm = std::make_unique<Tdm>(dossier);
    OuvrirCatalogue(*m_f, *m_dm);
    m_f->show();
    m_prete = QTest::qWaitForWindowExposed(m_f.get());
}

FenetreEssai::~FenetreEssai()
{
    // The window goes before the Tdm it was opened over.
    m_f.reset();
    m_dm.reset();
}

ErreursEnregistrees::ErreursEnregistrees()
{
    DefinirAfficheurErreur([this](const QString& texte) { textes << texte; });
}

ErreursEnregistrees::~ErreursEnregistrees()
{
    DefinirAfficheurErreur({});
}
