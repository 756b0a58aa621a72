#include "tdm.h"

#include "system/remplacement.h"

#include <QDir>
#include <QFileInfo>

// The actor file (the other file every first opening creates) or a leftover of the film file's own
// journal shows a catalogue was there: an empty one made in its place would hide the loss.
Resultat VerifierFichierFilms(const QString& dossier)
{
    const QDir data(dossier);
    const QString films = SchemaFilms().fichier;
    if (QFileInfo::exists(data.filePath(films)))
        return Resultat::Succes();
    QStringList restes;
    for (const QString& nom :
         {SchemaActeurs().fichier, films + QStringLiteral("-journal"), films + QStringLiteral("-wal")}) {
        if (QFileInfo::exists(data.filePath(nom)))
            restes << nom;
    }
    if (restes.isEmpty())
        return Resultat::Succes();
    return Resultat::Echec(
        Erreur::Introuvable,
        QStringLiteral("Le fichier des films « %1 » est introuvable, alors que le dossier « %2 » contient "
                       "encore le reste du catalogue (%3). Aucun catalogue vide n'a été créé à sa place : "
                       "remettez ce fichier dans le dossier ou restaurez une sauvegarde (Gestion › "
                       "Restaurer la base, ou kinobral-cli restaurer).")
            .arg(QDir::toNativeSeparators(data.filePath(films)), QDir::toNativeSeparators(data.path()),
                 restes.join(QStringLiteral(", "))));
}

Tdm::Tdm(const QString& dossierProgramme, const QString& dossierDonnees)
    : m_dossierProgramme(dossierProgramme),
      m_dossierDonnees(dossierDonnees.isEmpty() ? dossierProgramme : dossierDonnees),
      m_dsActeurs(std::make_unique<SourceDonnees>(m_tbActeurs))
{
    m_tbFilms.surErreurPoster = [this](const Resultat& erreur) { return tbFilmsPostError(erreur); };
}

Tdm::~Tdm()
{
    FermerBase();
}

QString Tdm::dossierCatalogue() const
{
    return m_dossierDonnees + QStringLiteral("data/");
}

Resultat Tdm::OuvrirBase()
{
    // 1. The catalogue password has nothing to be registered with: the files are not encrypted
    //    (MotDePasseCatalogue protects the backup archive).
    // 2. The film table.
    m_query.Close();
    m_tbFilms.Fermer();
    // A restore stopped half-way is finished before any file is opened (an empty catalogue would
    // otherwise be created in the place of a file not yet moved back). Old files left out of the
    // trash do not keep the catalogue closed. A read-only program leaves that to the lock's holder.
    if (m_refusEcriture) {
        const Resultat remplacement = TerminerRemplacement(dossierCatalogue());
        if (!remplacement && RemplacementInacheve(dossierCatalogue())) {
            return remplacement;
        }
    } else if (RemplacementInacheve(dossierCatalogue())) {
        return m_refusEcriture;
    }
    Resultat r = VerifierFichierFilms(dossierCatalogue());
    if (!r) {
        return r;
    }
    r = m_tbFilms.Ouvrir(dossierCatalogue(), SchemaFilms(), m_refusEcriture);
    if (!r) {
        return r;
    }
    // 3. The actor table.
    m_tbActeurs.Fermer();
    r = m_tbActeurs.Ouvrir(dossierCatalogue(), SchemaActeurs(), m_refusEcriture);
    if (!r) {
        return r;
    }
    // 4. The query runs on the film table's file, through the same connection, so that a result left
    //    open never blocks a post.
    m_query.Attacher(m_tbFilms.connexion());
    // 5. The first film in the table's own order.
    m_tbFilms.First();
    // 6 to 9. The list, the sheet and the home page.
    if (apresOuverture) {
        apresOuverture();
    }
    return Resultat::Succes();
}

void Tdm::FermerBase()
{
    m_query.Attacher(nullptr);
    m_tbFilms.Fermer();
    m_tbActeurs.Fermer();
}

Resultat Tdm::tbFilmsPostError(const Resultat& erreur)
{
    if (!erreur && erreur.code() == CodeCleDupliquee) {
        if (avertir) {
            avertir(MessageTitreIncorrect);
        }
        return Resultat::Silencieux(Erreur::TitreEnDouble, MessageTitreIncorrect, CodeCleDupliquee);
    }
    return erreur;
}

Resultat VerifierTitreNouveau(Table& films, const QString& titre)
{
    if (titre.isEmpty()) {
        return Resultat::Echec(Erreur::ChampObligatoire, MessageTitreIncorrect);
    }
    if (films.Locate(QStringLiteral("Titre"), titre)) {
        return Resultat::Echec(Erreur::TitreEnDouble, MessageTitreIncorrect);
    }
    return Resultat::Succes();
}

Resultat ChargerValeursDistinctes(Query& query, const QString& champ, QStringList& liste,
                                  const std::function<void(const QString&)>& premiereValeur)
{
    liste.clear();
    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("SELECT DISTINCT ") + champ + QStringLiteral(" FROM donnees ORDER BY ") +
                    champ);
    const Resultat r = query.Open();
    if (!r) {
        return r;
    }
    if (premiereValeur) {
        premiereValeur(query.Eof() ? QString() : query.Texte(0));
    }
    return query.AjouterPremiereColonne(liste);
}
