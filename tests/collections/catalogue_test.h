#pragma once
// A real catalogue in a temporary program folder, and the collection fixtures.

#include "catalogue/table.h"
#include "catalogue/tdm.h"
#include "collections/importation.h"
#include "outils_test.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <memory>

inline QString FixtureCollection(const QString& nom)
{
    return QStringLiteral(KINOBRAL_FIXTURES "collections/") + nom;
}

class CatalogueTest
{
public:
    CatalogueTest() : m_dm(std::make_unique<Tdm>(m_dossier.path() + u'/'))
    {
        m_ouvert = m_dm->OuvrirBase().estSucces();
    }
    bool ouvert() const { return m_ouvert && m_dossier.isValid(); }
    Tdm& dm() { return *m_dm; }
    Table& films() { return m_dm->tbFilms(); }
    QString dossier() const { return m_dossier.path() + u'/'; }

    Resultat Importer(const QString& chemin, RapportImport& rapport, Doublons doublons = Doublons::Ignorer)
    {
        const Resultat r = ImporterCollection(films(), chemin, doublons, rapport);
        m_dm->OuvrirBase().estSucces(); // the row list is stale after a rolled-back import
        return r;
    }

    // Every field of the film of that title, as text forms; empty when there is no such film.
    QHash<QString, QString> Fiche(const QString& titre)
    {
        QHash<QString, QString> fiche;
        if (!films().Locate(QStringLiteral("Titre"), titre))
            return fiche;
        for (const DescriptionChamp& c : SchemaFilms().champs) {
            if (c.type != TypeChamp::Binaire && !c.autoIncrement)
                fiche.insert(c.nom, films().Texte(c.nom));
        }
        return fiche;
    }

private:
    QTemporaryDir m_dossier;
    std::unique_ptr<Tdm> m_dm;
    bool m_ouvert = false;
};

// A program's standard output, its exit code in `code`.
inline QByteArray SortieDe(const QString& programme, const QStringList& arguments, int* code = nullptr)
{
    const Execution e = Executer(programme, arguments);
    if (code)
        *code = e.code;
    return e.octets;
}
