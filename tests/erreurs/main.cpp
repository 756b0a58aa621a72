// The kinds of failure callers act on, and the catalogue lock of the running program.
#include "app/applicationkinobral.h"

#include <QTest>

int ExecuterTestsGenresErreurs(int argc, char** argv);
int ExecuterTestsLectureSeule(int argc, char** argv);
int ExecuterTestsVerrouProgramme(int argc, char** argv);

int main(int argc, char** argv)
{
    // The program's own application object, so that commands stop on their errors as in the program.
    ApplicationKinobral application(argc, argv);
    int echecs = 0;
    echecs += ExecuterTestsGenresErreurs(argc, argv);
    echecs += ExecuterTestsLectureSeule(argc, argv);
    echecs += ExecuterTestsVerrouProgramme(argc, argv);
    return echecs == 0 ? 0 : 1;
}
