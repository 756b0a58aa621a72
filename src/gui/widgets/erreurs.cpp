/*
 * Central error reporting. `AfficherErreurApplication` and `AfficherMessageSimple` each show a
 * message through a function that can be replaced, or else through a standard message box.
 * `ExecuterCommande` runs a command and reports any exception it throws. `SignalerEchec` turns a
 * failed `Resultat` into a message.
 */
#include "erreurs.h"

#include "resultat.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace {

AfficheurErreur& afficheur()
{
    static AfficheurErreur a;
    return a;
}

// Kept apart from the error displayer so tests can replace each one on its own.
AfficheurErreur& afficheurSimple()
{
    static AfficheurErreur a;
    return a;
}

} // namespace

void DefinirAfficheurErreur(AfficheurErreur a)
{
    afficheur() = std::move(a);
}

void AfficherErreurApplication(const QString& texte)
{
    if (afficheur()) {
        afficheur()(texte);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Kinobral 2005"), texte);
}

// Exceptions never leave: a `std::exception` shows its `what()` text read as UTF-8, and anything
// else shows a fixed message.
void ExecuterCommande(const std::function<void()>& commande) noexcept
{
    try {
        commande();
    } catch (const std::exception& erreur) {
        AfficherErreurApplication(QString::fromUtf8(erreur.what()));
    } catch (...) {
        AfficherErreurApplication(QStringLiteral("Erreur inattendue."));
    }
}

bool SignalerEchec(const Resultat& resultat)
{
    if (resultat.estSucces())
        return true;
    // A silent failure returns false without showing anything.
    if (!resultat.estSilencieux())
        AfficherErreurApplication(resultat.message());
    return false;
}

void DefinirAfficheurMessageSimple(AfficheurErreur a)
{
    afficheurSimple() = std::move(a);
}

void AfficherMessageSimple(const QString& texte)
{
    if (afficheurSimple()) {
        afficheurSimple()(texte);
        return;
    }
    // With no icon and a single OK button, unlike the critical box used for errors.
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("Kinobral 2005"), texte, QMessageBox::Ok,
                      QApplication::activeWindow());
    boite.exec();
}
