#pragma once

// How the test classes of an area reach the shared main (main_test.cpp): each tst_*.cpp ends with
// KINOBRAL_TEST_CLASSE(TestX), which CMake also reads to give every class its own ctest entry.

#include <QObject>

using FabriqueTest = QObject* (*)();
// A second role of the test executable (a child process a test starts): returns its exit code, or -1
// when the command line and the environment do not ask for it. Runs before any application object.
using ModeEnfant = int (*)(int argc, char** argv);

bool EnregistrerClasseTest(const char* nom, FabriqueTest fabrique);
bool EnregistrerModeEnfant(ModeEnfant mode);

// The child mode asked for, if any (its exit code), or -1.
int ExecuterModesEnfant(int argc, char** argv);
// Runs every registered class, or only the one named by "--classe NAME" or KINOBRAL_TEST_CLASSE; the other
// arguments go to QTest. 0 when everything passed.
int ExecuterClassesTest(int argc, char** argv);

#define KINOBRAL_TEST_CLASSE(Classe)                                                                         \
    namespace {                                                                                              \
    [[maybe_unused]] const bool enregistrement##Classe =                                                     \
        EnregistrerClasseTest(#Classe, []() -> QObject* { return new Classe; });                             \
    }

#define KINOBRAL_TEST_ENFANT(fonction)                                                                       \
    namespace {                                                                                              \
    [[maybe_unused]] const bool enregistrementEnfant##fonction = EnregistrerModeEnfant(&fonction);           \
    }
