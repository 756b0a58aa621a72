// Kinobral 2005: a catalogue of a private film collection.
#include "app/applicationkinobral.h"
#include "app/demarrage.h"
#include "system/verrouinstance.h"
#include "widgets/polices.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace {

const char TexteAide[] = "Usage : kinobral [OPTIONS] [FICHIER.kbx]\n"
                         "Kinobral 2005, le catalogue d'une collection privée de films.\n"
                         "FICHIER.kbx : une fiche de film à ajouter, ouverte dans l'éditeur au démarrage.\n"
                         "Options :\n"
                         "  -h, --help     affiche cette aide\n"
                         "  -v, --version  affiche la version\n"
                         "Les options de Qt (-platform, -style...) sont acceptées.\n";

// The toolkit's own options, which the application object takes out of the arguments.
const char* const OptionsQtAvecValeur[] = {"platform",        "platformpluginpath",
                                           "platformtheme",   "plugin",
                                           "qwindowgeometry", "qwindowicon",
                                           "qwindowtitle",    "style",
                                           "stylesheet",      "session",
                                           "display",         "geometry"};
const char* const OptionsQtSeules[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// --help and --version are answered before anything else, without a display; any other option is
// left to the toolkit, and the first remaining argument is the sheet file. Returns the exit status,
// or -1 to go on.
int TraiterOptions(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser analyse;
    analyse.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption aide(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    analyse.addOptions({aide, version});
    for (const char* nom : OptionsQtAvecValeur)
        analyse.addOption(QCommandLineOption(QString::fromLatin1(nom), QString(), QStringLiteral("valeur")));
    for (const char* nom : OptionsQtSeules)
        analyse.addOption(QCommandLineOption(QString::fromLatin1(nom)));
    analyse.addPositionalArgument(QStringLiteral("fichier"), QString());
    if (!analyse.parse(arguments)) {
        const QStringList inconnues = analyse.unknownOptionNames();
        const QString message =
            inconnues.isEmpty()
                ? QStringLiteral("Option incomplète : une valeur est attendue.")
                : QStringLiteral("Option inconnue : %1%2")
                      .arg(inconnues.constFirst().size() == 1 ? "-" : "--", inconnues.constFirst());
        std::fprintf(stderr, "kinobral : %s\nVoir « kinobral --help ».\n", message.toLocal8Bit().constData());
        return 2;
    }
    if (analyse.isSet(aide)) {
        std::fputs(TexteAide, stdout);
        return 0;
    }
    if (analyse.isSet(version)) {
        std::printf("Kinobral 2005 %s\n", KINOBRAL_VERSION);
        return 0;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    const int statut = TraiterOptions(argc, argv);
    if (statut >= 0)
        return statut;

    // One copy per desktop: a second one ends at once, silently, before any window exists. The
    // kernel frees the lock if the first copy dies.
    VerrouInstance verrou(QStringLiteral("Kinobral 2005"));
    if (!verrou.estAcquis())
        return 0;

    Polices::PreparerPolices();
    ApplicationKinobral application(argc, argv);
    return LancerKinobral(application);
}
