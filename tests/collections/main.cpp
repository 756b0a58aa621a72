/*
 * Runs the import, CSV and site test groups under one QCoreApplication; the exit code is the sum
 * of their returned counts.
 */
#include <QCoreApplication>

int ExecuterTestsImportation(int argc, char** argv);
int ExecuterTestsCsv(int argc, char** argv);
int ExecuterTestsSite(int argc, char** argv);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int echecs = 0;
    echecs += ExecuterTestsImportation(argc, argv);
    echecs += ExecuterTestsCsv(argc, argv);
    echecs += ExecuterTestsSite(argc, argv);
    return echecs;
}
