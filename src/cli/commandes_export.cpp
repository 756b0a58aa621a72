// The sheet leaving the program: exporter-web, envoyer, imprimer.

#include "commandes.h"
#include "exchange/courriel.h"
#include "exchange/courrielcompte.h"
#include "exchange/pageweb.h"
#include "printing/documentfiche.h"
#include "printing/impressionfiche.h"

#include <QDir>

namespace {

// Walks the command table and compares C strings; returns nullptr when the name is absent. The
// result lets a usage error print this command's usage line.
const Commande* CommandeNommee(const char* nom)
{
    for (const Commande& c : Commandes()) {
        if (qstrcmp(c.nom, nom) == 0)
            return &c;
    }
    return nullptr;
}

// Opens the catalogue, makes the film current and builds its sheet; Fait or the refusal's status.
int ConstruireFiche(Contexte& contexte, const QString& titre, DocumentFiche& document)
{
    if (!contexte.OuvrirCatalogue(false))
        return Refuse;
    Table& films = contexte.dm().tbFilms();
    if (!films.Locate(QStringLiteral("Titre"), titre))
        return contexte.Refuser(QStringLiteral("Le film « %1 » n'existe pas dans le catalogue.").arg(titre));
    const Resultat r = ConstruireImpression(films, document);
    return r ? Fait : contexte.Refuser(r);
}

} // namespace

// Both arguments exist because main requires exactly two. The page is saved with
// ImagePage::Conservee, while envoyer uses the default image mode.
int CommandeExporterWeb(Contexte& contexte, const QStringList& arguments)
{
    DocumentFiche document;
    const int code = ConstruireFiche(contexte, arguments.at(0), document);
    if (code != Fait)
        return code;
    const Resultat r = EnregistrerPageWeb(document, arguments.at(1), ImagePage::Conservee);
    return r ? Fait : contexte.Refuser(r);
}

int CommandeEnvoyer(Contexte& contexte, const QStringList& arguments)
{
    // Kept so that every usage error below prints the envoyer usage line rather than the whole
    // help.
    const Commande* commande = CommandeNommee("envoyer");
    ParametresCourriel parametres;
    // The default port is used unless --port replaces it.
    parametres.port = QStringLiteral("25");
    QStringList positionnels;
    QString delai;
    // Maps each option to the string its value fills. When an option is given twice, the later
    // value wins.
    const QList<QPair<QLatin1String, QString*>> options = {
        {QLatin1String("--serveur"), &parametres.serveur},
        {QLatin1String("--port"), &parametres.port},
        {QLatin1String("--de"), &parametres.expediteur},
        {QLatin1String("--utilisateur"), &parametres.utilisateur},
        {QLatin1String("--delai"), &delai}};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            positionnels << a;
            continue;
        }
        QString* cible = nullptr;
        for (const auto& [nom, valeur] : options) {
            if (a == nom)
                cible = valeur;
        }
        if (!cible)
            return MauvaisArguments(QStringLiteral("Option inconnue : %1").arg(a), commande);
        // An option with nothing after it is refused instead of reading past the end of the list.
        if (i + 1 >= arguments.size())
            return MauvaisArguments(QStringLiteral("L'option %1 attend une valeur.").arg(a), commande);
        *cible = arguments.at(++i);
    }
    if (!delai.isEmpty()) {
        // --delai SECONDES: the limit for connecting and for each server reply (60 s without it).
        bool ok = false;
        const int secondes = delai.toInt(&ok);
        // Only 1 to 3600 seconds are accepted. For example "90" sets both limits to 90000 ms, and
        // "0" or "abc" is refused.
        if (!ok || secondes < 1 || secondes > 3600)
            return MauvaisArguments(QStringLiteral("Délai incorrect : %1").arg(delai), commande);
        parametres.delaiConnexionMs = parametres.delaiReponseMs = secondes * 1000;
    }
    // Exactly two positionals are needed, the title and the addresses, and --serveur is mandatory.
    // Main's minimum of 4 counts the option words as well.
    if (positionnels.size() != 2 || parametres.serveur.isEmpty())
        return MauvaisArguments(QString(), commande);
    // The second positional is passed on as given, without any splitting.
    parametres.destinataires = positionnels.at(1);

    DocumentFiche document;
    const int code = ConstruireFiche(contexte, positionnels.at(0), document);
    if (code != Fait)
        return code;
    const QString dossier = contexte.dossierDonnees();
    // The path is built by plain concatenation, so it relies on dossierDonnees() ending with a
    // separator. The export folder is created first because it may not exist yet.
    const QString page = dossier + QStringLiteral("export/courriel.htm");
    QDir().mkpath(dossier + QStringLiteral("export"));
    const Resultat enregistrement = EnregistrerPageWeb(document, page);
    if (!enregistrement)
        return contexte.Refuser(enregistrement);

    // The status is printed before the send, which can take up to the reply limit.
    Contexte::Sortie(StatutEnvoiEnCours);
    const Resultat envoi = EnvoyerCourriel(page, parametres);
    if (!envoi)
        return contexte.Refuser(envoi);
    Contexte::Sortie(StatutEnvoiTermine);

    // The address is stored in the Config.ini history only after a successful send. A failure to
    // store it returns Refuse even though the mail has already gone.
    const QString config = contexte.dossierConfiguration() + QStringLiteral("Config.ini");
    QStringList historique = LireHistoriqueAdresses(config);
    const Resultat memoire = MemoriserAdresse(config, historique, parametres.destinataires);
    return memoire ? Fait : contexte.Refuser(memoire);
}

// For this command main starts a QGuiApplication, which the PDF layout needs.
int CommandeImprimer(Contexte& contexte, const QStringList& arguments)
{
    DocumentFiche document;
    const int code = ConstruireFiche(contexte, arguments.at(0), document);
    if (code != Fait)
        return code;
    const Resultat r = ImprimerFichePdf(document, arguments.at(1));
    return r ? Fait : contexte.Refuser(r);
}
