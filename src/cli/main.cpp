// kinobral-cli: the catalogue of Kinobral 2005 without windows, for scripts and tests.
// kinobral-cli [--dossier DOSSIER] COMMANDE [ARGUMENTS...]

#include "commandes.h"
#include "contexte.h"
#include "system/dossiers.h"
#include "system/emplacements.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

// Builds the help from the command table, so a new entry in Commandes() shows up in the help
// automatically.
QString TexteUsage()
{
    QString texte =
        QStringLiteral("Usage : kinobral-cli [--dossier DOSSIER] COMMANDE [ARGUMENTS...]\n"
                       "Le catalogue de Kinobral 2005 en ligne de commande.\n"
                       "Options :\n"
                       "  --dossier DOSSIER                    travaille sur le dossier de programme DOSSIER "
                       "(par défaut, le\n"
                       "                                       dossier de kinobral-cli s'il contient data/, "
                       "sinon le catalogue\n"
                       "                                       de l'utilisateur, ~/.local/share/kinobral)\n"
                       "  -h, --help, --aide                   affiche cette aide\n"
                       "  -v, --version                        affiche la version\n"
                       "Commandes :");
    for (const Commande& c : Commandes()) {
        const QString ligne = QString::fromUtf8(c.nom) + u' ' + QString::fromUtf8(c.arguments);
        // A width of -36 left-aligns the name and its arguments in 36 columns. A longer line is
        // not cut, and its description follows right after it.
        texte += QStringLiteral("\n  %1 %2").arg(ligne, -36).arg(QString::fromUtf8(c.description));
    }
    return texte;
}

// Qt's own warnings and those of its image plugins (libjpeg's) are English texts meant for developers
// ("QStandardPaths: XDG_RUNTIME_DIR not set"): the tool's output is its French messages only.
// KINOBRAL_TRACES=1 shows them again.
void MessagesQt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Static, so the environment is read once. The variable only has to be set; any value, even 0,
    // turns the traces on.
    static const bool traces = qEnvironmentVariableIsSet("KINOBRAL_TRACES");
    // Fatal and critical messages are always printed; every other kind is dropped unless traces
    // are on.
    if (traces || type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

// Each entry gives the name, the argument syntax, the description, the minimum and maximum number
// of arguments (-1 for no maximum) and the function to run. The order of entries is the order of
// the help.
const QList<Commande>& Commandes()
{
    static const QList<Commande> commandes = {
        {"titres", "", "les titres dans l'ordre de la liste alphabétique", 0, 0, CommandeTitres},
        {"fiche", "TITRE", "tous les champs du film, Champ=texte", 1, 1, CommandeFiche},
        {"ajouter", "Champ=valeur...", "ajoute un film (BlobPicture=@fichier.jpg lit un fichier)", 1, -1,
         CommandeAjouter},
        {"supprimer", "TITRE", "supprime le film", 1, 1, CommandeSupprimer},
        {"exporter-fiche", "TITRE FICHIER", "exporte la fiche du film (.kbx)", 2, 2, CommandeExporterFiche},
        {"importer-fiche", "FICHIER...", "ajoute les films des fiches (.kbx)", 1, -1, CommandeImporterFiche},
        {"rechercher", "[--et] [Champ=valeur...] [--deja-vu] [--prete] [--periode JJ/MM/AAAA JJ/MM/AAAA]",
         "les titres trouvés par la recherche (OU sauf --et)", 0, -1, CommandeRechercher},
        {"statistiques", "CATEGORIE", "valeur, nombre et pourcentage de chaque barre", 1, 1,
         CommandeStatistiques},
        {"prets", "", "le registre des prêts, en colonnes séparées par des tabulations", 0, 0, CommandePrets},
        {"preter", "TITRE EMPRUNTEUR DATE Vrai|Faux", "valide le prêt d'un film", 4, 4, CommandePreter},
        {"imprimer", "TITRE FICHIER.pdf", "la fiche imprimée, dans un PDF", 2, 2, CommandeImprimer},
        {"exporter-web", "TITRE FICHIER.htm", "la page web de la fiche et son image", 2, 2,
         CommandeExporterWeb},
        {"envoyer", "TITRE ADRESSES --serveur HOTE [--port N] [--de ADRESSE] [--utilisateur NOM] [--delai S]",
         "la fiche par courriel", 4, -1, CommandeEnvoyer},
        {"sauvegarder", "ARCHIVE", "sauvegarde la base dans l'archive zip", 1, 1, CommandeSauvegarder},
        {"restaurer", "ARCHIVE", "remplace la base par celle de l'archive zip", 1, 1, CommandeRestaurer},
        {"glossaire", "TERME", "la définition du terme", 1, 1, CommandeGlossaire},
        {"importer-collection", "FICHIER [--doublons ignorer|renommer]",
         "ajoute les films d'une collection Tellico (.tc, .xml), GCstar (.gcs) ou CSV", 1, 3,
         CommandeImporterCollection},
        {"exporter-csv", "FICHIER [--tableur]",
         "toute la collection en CSV (--tableur : « ; » et Windows-1252)", 1, 2, CommandeExporterCsv},
        {"exporter-site", "DOSSIER", "toute la collection en site web statique", 1, 1, CommandeExporterSite},
        {"verifier", "", "vérifie l'intégrité du catalogue (avec l'ordre alphabétique du programme)", 0, 0,
         CommandeVerifier},
    };
    return commandes;
}

// The message is optional. With a command, only its usage line is printed, trimmed so that a
// command with no arguments leaves no trailing space; without one, the full help is printed.
// Returns 2 in both cases.
int MauvaisArguments(const QString& message, const Commande* commande)
{
    if (!message.isEmpty())
        Contexte::Erreur(message);
    if (commande)
        Contexte::Erreur(QStringLiteral("Usage : kinobral-cli [--dossier DOSSIER] %1 %2")
                             .arg(QString::fromUtf8(commande->nom), QString::fromUtf8(commande->arguments))
                             .trimmed());
    else
        Contexte::Erreur(TexteUsage());
    return MauvaisUsage;
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(MessagesQt);
    // Printing lays text out with fonts, which takes the GUI application; no screen is needed for it.
    bool imprimer = false;
    // Any argument equal to imprimer, in any position, selects the GUI application.
    for (int i = 1; i < argc; ++i)
        imprimer = imprimer || qstrcmp(argv[i], "imprimer") == 0;
    // The offscreen platform is set only when the user has not chosen a platform.
    if (imprimer && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before parsing, because parse() reads app->arguments().
    std::unique_ptr<QCoreApplication> app = imprimer ? std::make_unique<QGuiApplication>(argc, argv)
                                                     : std::make_unique<QCoreApplication>(argc, argv);
    // Options come before the command; everything from the command on is the command's own.
    QCommandLineParser analyse;
    // A single-dash word is read as a long option, so -dossier works like --dossier.
    analyse.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // After the first positional argument everything is positional, so options such as --tableur
    // or --serveur reach the command untouched.
    analyse.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption optionDossier(QStringLiteral("dossier"), QString(), QStringLiteral("DOSSIER"));
    const QCommandLineOption optionAide(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("aide")});
    const QCommandLineOption optionVersion(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    analyse.addOptions({optionDossier, optionAide, optionVersion});
    // Parsing fails on an unknown option or on --dossier given without a value; the second case
    // gets the last message.
    if (!analyse.parse(app->arguments())) {
        const QStringList inconnues = analyse.unknownOptionNames();
        if (!inconnues.isEmpty()) {
            const QString nom = inconnues.constFirst();
            return MauvaisArguments(
                QStringLiteral("Option inconnue : %1")
                    .arg((nom.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nom));
        }
        return MauvaisArguments(QStringLiteral("L'option --dossier attend un dossier."));
    }
    if (analyse.isSet(optionAide)) {
        Contexte::Sortie(TexteUsage());
        return Fait;
    }
    if (analyse.isSet(optionVersion)) {
        Contexte::Sortie(
            QStringLiteral("kinobral-cli (Kinobral 2005) %1").arg(QStringLiteral(KINOBRAL_VERSION)));
        return Fait;
    }
    QString dossier = analyse.value(optionDossier);
    // --dossier with an empty value is refused here instead of falling back to the default
    // folders.
    if (analyse.isSet(optionDossier) && dossier.isEmpty())
        return MauvaisArguments(QStringLiteral("L'option --dossier attend un dossier."));
    QStringList arguments = analyse.positionalArguments();
    if (arguments.isEmpty())
        return MauvaisArguments(QStringLiteral("Aucune commande."));

    const QString nom = arguments.takeFirst();
    const Commande* commande = nullptr;
    for (const Commande& c : Commandes()) {
        if (nom == QLatin1String(c.nom))
            commande = &c;
    }
    if (!commande)
        return MauvaisArguments(QStringLiteral("Commande inconnue : %1").arg(nom));
    // Checks the argument count against the table before any folder is prepared. Example: envoyer
    // needs at least 4 arguments, namely TITRE, ADRESSES, --serveur and HOTE.
    if (arguments.size() < commande->argumentsMin ||
        (commande->argumentsMax >= 0 && arguments.size() > commande->argumentsMax))
        return MauvaisArguments(QString(), commande);

    DossiersProgramme emplacements;
    if (dossier.isEmpty()) {
        // The program's own places: its portable folder, or the user's folders when installed.
        emplacements = EmplacementsPour(DossierExecutable());
        const Resultat preparation = PreparerEmplacements(emplacements);
        if (!preparation)
            return Contexte(emplacements).Refuser(preparation);
    } else {
        // A mistyped folder must not become a new, empty catalogue.
        if (!QFileInfo(dossier).isDir())
            return Contexte(DossiersProgramme())
                .Refuser(
                    QStringLiteral("Le dossier « %1 » n'existe pas.").arg(QDir::toNativeSeparators(dossier)));
        emplacements = EmplacementsPortables(dossier);
    }
    Contexte contexte(emplacements);
    // The command's return value becomes the process exit status.
    return commande->executer(contexte, arguments);
}
