/*
 * Writes a snapshot of the main window after start-up as name=value lines, to a file named by an
 * environment variable, so the start-up state can be checked without looking at the screen.
 */
#include "etatdemarrage.h"

#include "browse/fichefilm.h"
#include "browse/fichefilm_etiquette.h"
#include "editor/champssaisie.h"
#include "editor/panneaugestion.h"
#include "formmain.h"
#include "system/programme.h"
#include "widgets/boitemessage.h"
#include "widgets/panneauimage.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>

void EcrireEtatDemarrage(const TFormMain& formMain)
{
    const QString chemin = qEnvironmentVariable("KINOBRAL_ETAT_DEMARRAGE");
    if (chemin.isEmpty()) {
        return;
    }
    const auto visible = [](const QWidget* w) {
        return w->isVisible() ? QStringLiteral("1") : QStringLiteral("0");
    };
    // The editor panel and the sheet's title label are dereferenced directly, so the main window
    // must be fully built when this runs.
    const PanneauGestion& editeur = *formMain.pnGestion;
    QStringList lignes;
    lignes << QStringLiteral("pnAccueil=") + visible(formMain.pnAccueil)
           << QStringLiteral("pnGestion=") + visible(&editeur)
           << QStringLiteral("bnValider=") + editeur.bnValider->text()
           << QStringLiteral("edTitre=") + editeur.edTitre->toPlainText()
           << QStringLiteral("titres=") + QString::number(ListeTitres().size())
           << QStringLiteral("fiche=") + formMain.FicheFilm->lbTitre->text();
    // The message box on screen at that moment, if any (line breaks written as \n): the program's own
    // or the plain one of an error.
    QString message;
    // Only the active modal widget is examined: the skinned box is read through its named label,
    // and a plain QMessageBox through text().
    if (const auto* boite = qobject_cast<const BoiteMessage*>(QApplication::activeModalWidget())) {
        if (const auto* texte = boite->findChild<const QLabel*>(QStringLiteral("texteBoiteMessage")))
            message = texte->text();
    } else if (const auto* simple = qobject_cast<const QMessageBox*>(QApplication::activeModalWidget())) {
        message = simple->text();
    }
    // Escaping each line break as \n keeps the message on one line, so every line stays a single
    // name=value pair.
    if (!message.isNull())
        lignes << QStringLiteral("message=") + message.replace(u'\n', QStringLiteral("\\n"));
    // Written whole, so that a reader never sees half of it.
    QSaveFile fichier(chemin);
    // commit replaces the target with the completed temporary file; if open fails, nothing is
    // written and no error is reported.
    if (fichier.open(QIODevice::WriteOnly)) {
        fichier.write((lignes.join(u'\n') + u'\n').toUtf8());
        fichier.commit();
    }
}
