/*
 * Reads and writes the loan columns of the Donnees table through a Query. ChargerPrets loads every
 * row. LigneValidee builds a row with its date checked and its flag stored as text.
 * EnregistrerPret finds a film by its exact title and rewrites its three loan fields in one edit.
 */
#include "prets.h"

#include "catalogue/formes.h"

namespace {

// The column order here is the order ChargerPrets copies into LignePret, and EnregistrerPret
// appends its WHERE clause to this text.
const QString LigneSelection = QStringLiteral("SELECT Titre, Emprunteur, DateEmprunt, Prete FROM Donnees");

} // namespace

bool EstDate(const QString& texte)
{
    QDate date;
    return Formes::LireDate(texte, date);
}

Resultat ChargerPrets(Query& query, std::vector<LignePret>& lignes)
{
    query.SQL().Clear();
    query.SQL().Add(LigneSelection);
    Resultat r = query.Open();
    if (!r)
        return r;
    std::vector<LignePret> lues;
    lues.reserve(static_cast<size_t>(query.RecordCount()));
    for (; !query.Eof(); query.Next())
        lues.push_back({query.Texte(0), query.Texte(1), query.Texte(2), query.Texte(3)});
    // A read error met during the loop wins over the rows already read, and `lignes` is replaced
    // only after this check.
    if (!query.ErreurLecture())
        return query.ErreurLecture();
    lignes = std::move(lues);
    return Resultat::Succes();
}

LignePret LigneValidee(const QString& titre, const QString& emprunteur, const QString& date, bool prete)
{
    // A date that Formes::LireDate rejects is kept empty rather than as typed.
    return {titre, emprunteur, EstDate(date) ? date : QString(),
            QString::fromLatin1(prete ? Formes::Vrai : Formes::Faux)};
}

Resultat EnregistrerPret(Query& query, const LignePret& ligne)
{
    query.SQL().Clear();
    query.SQL().Add(LigneSelection);
    query.SQL().Add(QStringLiteral("WHERE Titre=:Titre"));
    // The title as stored: a title kept with its blanks finds its own film and no other.
    query.ParamByName(QStringLiteral("Titre")).DefinirTexte(ligne.titre);
    Resultat r = query.Open();
    if (r && query.Eof())
        r = Resultat::Echec(
            Erreur::Introuvable,
            QStringLiteral("Le film « %1 » n'existe pas dans le catalogue.").arg(ligne.titre));
    // Each step runs only if every step before it succeeded; the first failure is returned with
    // its edit cancelled, and the query is closed in every case.
    if (r)
        r = query.Edit();
    if (r)
        r = query.EcrireTexte(QStringLiteral("Emprunteur"), ligne.emprunteur);
    if (r)
        r = EstDate(ligne.date) ? query.EcrireTexte(QStringLiteral("DateEmprunt"), ligne.date)
                                : query.Effacer(QStringLiteral("DateEmprunt"));
    if (r)
        r = query.EcrireTexte(QStringLiteral("Prete"), ligne.EstPrete() ? QString::fromLatin1(Formes::Vrai)
                                                                        : QString::fromLatin1(Formes::Faux));
    if (r)
        r = query.Post();
    if (!r)
        query.Cancel();
    query.Close();
    return r;
}
