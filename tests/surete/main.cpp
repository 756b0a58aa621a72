/*
 * Runs the six safety test groups one after another under a single `QCoreApplication`, adding up
 * their return values into the exit code, so the run succeeds only when every group returns zero.
 */
#include <QCoreApplication>

int ExecuterTestsArchiveHostile(int argc, char** argv);
int ExecuterTestsInterruption(int argc, char** argv);
int ExecuterTestsCorbeille(int argc, char** argv);
int ExecuterTestsDisquePlein(int argc, char** argv);
int ExecuterTestsCourrielControle(int argc, char** argv);
int ExecuterTestsBornes(int argc, char** argv);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int echecs = 0;
    echecs += ExecuterTestsArchiveHostile(argc, argv);
    echecs += ExecuterTestsInterruption(argc, argv);
    echecs += ExecuterTestsCorbeille(argc, argv);
    echecs += ExecuterTestsDisquePlein(argc, argv);
    echecs += ExecuterTestsCourrielControle(argc, argv);
    echecs += ExecuterTestsBornes(argc, argv);
    return echecs;
}
