/*
 * Builds a program folder in a temporary directory, writes the given films into its base through a
 * first data module, then opens the main window on a second one with the preview and mail windows
 * attached. The constructor stops at the first failure, leaving estPrete() false.
 */
#include "banc.h"

#include "app/demarrage.h"
#include "exchange/formmail.h"
#include "print/formapercu.h"
#include "system/programme.h"

#include <QTest>

FenetrePrincipale::FenetrePrincipale(const QList<Champs>& films, const QList<QByteArray>& couvertures)
{
    if (!m_programme.isValid() || !PreparerDossierProgramme(m_programme.path()))
        return;
    DefinirDossierProgramme(programme());
    {
        // The films are written through their own data module, closed before the window opens the
        // base.
        Tdm ecriture(programme());
        if (!ecriture.OuvrirBase())
            return;
        for (qsizetype i = 0; i < films.size(); ++i) {
            // couvertures.value(i) gives an empty array when there are fewer covers than films.
            if (!AjouterFilm(ecriture.tbFilms(), films[i], couvertures.value(i)))
                return;
        }
        ecriture.FermerBase();
    }
    m_f = std::make_unique<TFormMain>(QStringList{QStringLiteral("kinobral")}, programme());
    m_dm = std::make_unique<Tdm>(programme());
    OuvrirCatalogue(*m_f, *m_dm);
    m_apercu = std::make_unique<TFormApercu>();
    m_mail = std::make_unique<TFormMail>(programme(), m_f.get());
    m_f->FormApercu = m_apercu.get();
    m_f->FormMail = m_mail.get();
    m_f->show();
    m_prete = QTest::qWaitForWindowExposed(m_f.get());
}

// The windows that hang on the main window go first, then the main window, then its data module.
FenetrePrincipale::~FenetrePrincipale()
{
    m_mail.reset();
    m_apercu.reset();
    m_f.reset();
    m_dm.reset();
}
