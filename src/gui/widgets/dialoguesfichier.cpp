/*
 * Turns the program's filters into the toolkit's form and runs the open and save dialogs. The
 * folder last chosen is kept in a static and offered first the next time a request leaves
 * `dossier` empty. A responder set by tests answers in place of the dialog.
 */
#include "dialoguesfichier.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace DialoguesFichier {

namespace {

Repondeur& repondeur()
{
    static Repondeur r;
    return r;
}

QString& dernierDossier()
{
    // Starts at the home folder and changes only after an accepted choice in a real dialog.
    static QString dossier = QDir::homePath();
    return dossier;
}

} // namespace

QString FiltreBoiteDialogue(const QString& filtre)
{
    const QStringList morceaux = filtre.split(QLatin1Char('|'));
    QStringList filtres;
    // Reads the pieces two by two, and an odd last piece is dropped. "Images|*.jpg;*.png" gives
    // "Images (*.jpg *.png)". "Fichier Kinobral (*.kbx)|*.kbx" cuts the description at '(' and
    // gives "Fichier Kinobral (*.kbx)".
    for (int i = 0; i + 1 < morceaux.size(); i += 2) {
        const QString description = morceaux.at(i).trimmed();
        QString motifs = morceaux.at(i + 1).trimmed();
        motifs.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(')))
            filtres << description.left(description.indexOf(QLatin1Char('('))).trimmed() +
                           QStringLiteral(" (") + motifs + QLatin1Char(')');
        else
            filtres << description + QStringLiteral(" (") + motifs + QLatin1Char(')');
    }
    // A filter without '|' yields no pair and is passed on unchanged; an empty filter gives an
    // empty string.
    if (filtres.isEmpty() && !filtre.isEmpty())
        filtres << filtre;
    return filtres.join(QStringLiteral(";;"));
}

QString Choisir(QWidget* parent, const Demande& demande)
{
    // The responder's answer is returned as is: the last folder is not updated and `filtreChoisi`
    // is not written here.
    if (repondeur())
        return repondeur()(demande);

    // Non-native dialogs carry the program's skin.
    QFileDialog dialogue(parent, demande.titre);
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setNameFilter(FiltreBoiteDialogue(demande.filtre));
    dialogue.setDirectory(demande.dossier.isEmpty() ? dernierDossier() : demande.dossier);
    if (demande.sens == Sens::Enregistrer) {
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setFileMode(QFileDialog::AnyFile);
        // Overwriting is decided by the command itself (an archive is updated, a sheet replaced).
        dialogue.setOption(QFileDialog::DontConfirmOverwrite);
        if (!demande.nomPropose.isEmpty())
            dialogue.selectFile(demande.nomPropose);
    } else {
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        dialogue.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling returns an empty string and keeps the last folder.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    const QString chemin = dialogue.selectedFiles().constFirst();
    if (demande.filtreChoisi) {
        // The list is built again to find the chosen filter's place; a filter that is not found
        // (index -1) is clamped to 0.
        const QStringList filtres = FiltreBoiteDialogue(demande.filtre).split(QStringLiteral(";;"));
        *demande.filtreChoisi = std::max(0, static_cast<int>(filtres.indexOf(dialogue.selectedNameFilter())));
    }
    dernierDossier() = QFileInfo(chemin).absolutePath();
    return chemin;
}

void DefinirRepondeur(Repondeur r)
{
    repondeur() = std::move(r);
}

} // namespace DialoguesFichier
