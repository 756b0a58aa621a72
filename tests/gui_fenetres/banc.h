#pragma once

#include "app/formmain.h"
#include "catalogue/tdm.h"
#include "outils_test.h"

#include <QTemporaryDir>
#include <memory>

class TFormApercu;
class TFormMail;

// A program folder in a temporary folder holding these films, and the main window on it with its
// data module, shown, as the program starts, with the printed-sheet holder and the mail window.
class FenetrePrincipale
{
public:
    explicit FenetrePrincipale(const QList<Champs>& films, const QList<QByteArray>& couvertures = {});
    ~FenetrePrincipale();
    bool estPrete() const { return m_prete; }

    QString programme() const { return AvecSeparateur(m_programme.path()); }
    TFormMain& f() { return *m_f; }
    Tdm& dm() { return *m_dm; }

private:
    QTemporaryDir m_programme;
    std::unique_ptr<TFormMain> m_f;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<TFormApercu> m_apercu;
    std::unique_ptr<TFormMail> m_mail;
    bool m_prete = false;
};
