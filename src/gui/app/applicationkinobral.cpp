#include "applicationkinobral.h"

#include "widgets/erreurs.h"

#include <exception>

ApplicationKinobral::ApplicationKinobral(int& argc, char** argv) : QApplication(argc, argv)
{
    // Lets the desktop match the windows to the installed entry and its icon.
    setDesktopFileName(QStringLiteral("kinobral"));
}

bool ApplicationKinobral::notify(QObject* destinataire, QEvent* evenement)
{
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& erreur) {
        AfficherErreurApplication(QString::fromUtf8(erreur.what()));
    } catch (...) {
        AfficherErreurApplication(QStringLiteral("Erreur inattendue."));
    }
    return false;
}
