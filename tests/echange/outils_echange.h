#pragma once

#include "catalogue/tdm.h"
#include "outils_test.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Helpers shared by the sheet file's tests.

// A real catalogue in a temporary program folder.
class CatalogueTemporaire
{
public:
    CatalogueTemporaire();
    bool Ouvrir();
    Table& films() { return m_dm->tbFilms(); }
    QString dossier() const { return m_dossier.path(); }
    QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }

private:
    QTemporaryDir m_dossier;
    std::unique_ptr<Tdm> m_dm;
};

// A film with every field of the sheet filled, accents and multi-line memos included.
Champs FilmComplet(const QString& titre);

QByteArray Couverture(); // a small real JPEG
