#include "banc.h"

#include "app/demarrage.h"
#include "system/programme.h"

#include <QTest>

FenetrePrincipale::FenetrePrincipale(const QList<Champs>& films, const QList<QByteArray>& couvertures)
{
    if (!m_programme.isValid() || !PreparerDossierProgramme(m_programme.path()))
        return;
    DefinirDossierProgramme(programme());
    {
        Tdm ecriture(programme());
        if (!ecriture.OuvrirBase())
            return;
        for (qsizetype i = 0; i < films.size(); ++i) {
            if (!AjouterFilm(ecriture.tbFilms(), films[i], couvertures.value(i)))
                return;
        }
        ecriture.FermerBase();
    }
    m_f = std::make_unique<TFormMain>(QStringList{QStringLiteral("kinobral")}, programme());
    m_dm = std::make_unique<Tdm>(programme());
    OuvrirCatalogue(*m_f, *m_dm);
    m_f->show();
    m_prete = QTest::qWaitForWindowExposed(m_f.get());
}

FenetrePrincipale::~FenetrePrincipale()
{
    m_f.reset();
    m_dm.reset();
}
