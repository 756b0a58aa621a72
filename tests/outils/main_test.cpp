// The one main of every test executable. The area's CMakeLists.txt chooses the application object:
// ApplicationKinobral for GUI areas (its event handling is part of what is tested), with the program's
// font and skin when HABILLAGE is given; a plain Qt application otherwise.
#include "enregistrement_test.h"

#include <QCoreApplication>
#include <QGuiApplication>
#if defined(KINOBRAL_TEST_GUI)
#include <QApplication>
#endif
#if defined(KINOBRAL_TEST_PROGRAMME)
#include "app/applicationkinobral.h"
#include "app/demarrage.h"
#endif
#if defined(KINOBRAL_TEST_HABILLAGE)
#include "widgets/polices.h"
#endif

int main(int argc, char** argv)
{
    const int enfant = ExecuterModesEnfant(argc, argv);
    if (enfant >= 0)
        return enfant;
#if defined(KINOBRAL_TEST_HABILLAGE)
    Polices::PreparerPolices();
#endif
    KINOBRAL_TEST_APPLICATION application(argc, argv);
#if defined(KINOBRAL_TEST_HABILLAGE)
    PreparerApplication(application);
#endif
#if !defined(KINOBRAL_TEST_PROGRAMME)
    // As QTEST_MAIN does: pictures and fonts measured the same on every screen.
    application.setAttribute(Qt::AA_Use96Dpi, true);
#endif
    return ExecuterClassesTest(argc, argv);
}
