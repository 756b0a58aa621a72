// The windows' tests run under the program's own application object.
// KINOBRAL_TEST_CLASSE=TestDates runs one class only.
#include "app/applicationkinobral.h"
#include "app/demarrage.h"
#include "tests.h"

#include <QTest>
#include <memory>

int main(int argc, char* argv[])
{
    ApplicationKinobral application(argc, argv);
    PreparerApplication(application); // the program's fonts and skin, as the user sees the windows
    QTEST_SET_MAIN_SOURCE_PATH
    const QByteArray seule = qgetenv("KINOBRAL_TEST_CLASSE");
    int echecs = 0;
    for (auto creer :
         {&CreerTestDates, &CreerTestFiche, &CreerTestListe, &CreerTestMessages, &CreerTestApercu,
          &CreerTestHabillage, &CreerTestExport, &CreerTestCourriel, &CreerTestExemples}) {
        std::unique_ptr<QObject> test(creer());
        if (!seule.isEmpty() && seule != test->metaObject()->className())
            continue;
        echecs += QTest::qExec(test.get(), argc, argv);
    }
    return echecs == 0 ? 0 : 1;
}
