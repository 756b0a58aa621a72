/*
 * Keeps two registries filled at static initialisation: test classes, each with a name and a
 * factory, and child-mode functions. ExecuterModesEnfant offers the arguments to each mode in
 * registration order and returns the first code that is not negative, or -1. ExecuterClassesTest
 * runs each registered class through QTest, or only the class chosen by --classe or
 * KINOBRAL_TEST_CLASSE, and returns 1 if any test failed.
 */
#include "enregistrement_test.h"

#include <QByteArray>
#include <QList>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct ClasseTest
{
    QByteArray nom;
    FabriqueTest fabrique;
};

// Function-local so that registrations made during static initialisation find them built.
std::vector<ClasseTest>& Classes()
{
    static std::vector<ClasseTest> classes;
    return classes;
}

std::vector<ModeEnfant>& ModesEnfant()
{
    static std::vector<ModeEnfant> modes;
    return modes;
}

} // namespace

bool EnregistrerClasseTest(const char* nom, FabriqueTest fabrique)
{
    Classes().push_back({QByteArray(nom), fabrique});
    return true;
}

bool EnregistrerModeEnfant(ModeEnfant mode)
{
    ModesEnfant().push_back(mode);
    return true;
}

int ExecuterModesEnfant(int argc, char** argv)
{
    for (ModeEnfant mode : ModesEnfant()) {
        const int code = mode(argc, argv);
        if (code >= 0)
            return code;
    }
    return -1;
}

int ExecuterClassesTest(int argc, char** argv)
{
    // The environment variable gives the default, and --classe overrides it. The option and its
    // value are removed from the arguments QTest receives, while a trailing --classe with no value
    // is passed on unchanged.
    QByteArray seule = qgetenv("KINOBRAL_TEST_CLASSE");
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--classe") == 0 && i + 1 < argc) {
            seule = argv[++i];
            continue;
        }
        arguments.push_back(argv[i]);
    }
    // A misspelt class must fail, not pass by running nothing.
    if (!seule.isEmpty()) {
        bool connue = false;
        for (const ClasseTest& classe : Classes())
            connue = connue || classe.nom == seule;
        if (!connue) {
            std::fprintf(stderr, "Unknown test class: %s\n", seule.constData());
            return 1;
        }
    }
    int echecs = 0;
    for (const ClasseTest& classe : Classes()) {
        if (!seule.isEmpty() && classe.nom != seule)
            continue;
        std::unique_ptr<QObject> test(classe.fabrique());
        // qExec returns the failure count of one class, and the counts are summed over all classes
        // run.
        echecs += QTest::qExec(test.get(), static_cast<int>(arguments.size()), arguments.data());
    }
    return echecs == 0 ? 0 : 1;
}
