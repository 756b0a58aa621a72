// The collection commands of the management menu, under the program's own application object.
#include "app/applicationkinobral.h"

#include <QTest>

QObject* CreerTestCommandesCollections();

int main(int argc, char* argv[])
{
    ApplicationKinobral application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    std::unique_ptr<QObject> test(CreerTestCommandesCollections());
    return QTest::qExec(test.get(), argc, argv) == 0 ? 0 : 1;
}
