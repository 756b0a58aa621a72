/*
 * Builds and opens SELECT statements on a Query over the Donnees table. Field names are spliced
 * into the SQL text, and only the group value is bound as :Param.
 */
#include "lectures.h"

Resultat ChargerTitresGroupe(Query& query, const QString& champTitre, const QString& champGroupe,
                             const QVariant& valeur, QStringList& liste)
{
    liste.clear();
    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("SELECT DISTINCT ") + champTitre + QStringLiteral(" FROM Donnees"));
    query.SQL().Add(QStringLiteral("WHERE ") + champGroupe + QStringLiteral("=:Param"));
    // A QDate is bound through DefinirDate; every other value is bound as its text.
    if (valeur.typeId() == QMetaType::QDate) {
        query.ParamByName(QStringLiteral("Param")).DefinirDate(valeur.toDate());
    } else {
        query.ParamByName(QStringLiteral("Param")).DefinirTexte(valeur.toString());
    }
    const Resultat r = query.Open();
    if (!r) {
        return r;
    }
    return query.AjouterPremiereColonne(liste);
}

Resultat OuvrirDernieresSorties(Query& query)
{
    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("SELECT Sortie, Titre,BlobPicture FROM Donnees"));
    query.SQL().Add(QStringLiteral("ORDER BY Sortie DESC"));
    return query.Open();
}
