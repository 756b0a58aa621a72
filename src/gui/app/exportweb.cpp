/*
 * Both functions render the film table through the print preview into an HTML page: one writes it
 * to a file the user picks, the other to the mail window's page before showing that window. Each
 * failure is shown through SignalerEchec and stops the sequence.
 */
#include "exportweb.h"

#include "catalogue/table.h"
#include "exchange/formmail.h"
#include "exchange/pageweb.h"
#include "print/formapercu.h"
#include "system/programme.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/erreurs.h"

void ExporterPageWeb(QWidget* parent, const Table& films, TFormApercu& apercu)
{
    // An empty table produces nothing, not even the file dialog.
    if (films.RecordCount() == 0)
        return;
    DialoguesFichier::Demande demande;
    demande.sens = DialoguesFichier::Sens::Enregistrer;
    demande.titre = QStringLiteral("Enregistrer sous...");
    demande.filtre = QStringLiteral("Fichier Web(*.htm)|*.htm");
    demande.nomPropose = QStringLiteral("Kinobral 2005");
    QString chemin = DialoguesFichier::Choisir(parent, demande);
    if (chemin.isEmpty())
        return;
    // An extension is added only when the name ends with neither .htm nor .html, ignoring case:
    // "liste" becomes "liste.htm", while "Liste.HTML" stays as it is.
    if (!chemin.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive) &&
        !chemin.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
        chemin += QStringLiteral(".htm");
    if (!SignalerEchec(apercu.ConstruireImpression(films)))
        return;
    SignalerEchec(EnregistrerPageWeb(apercu.RichView, chemin, ImagePage::Conservee));
}

void PreparerCourriel(const Table& films, TFormApercu& apercu, TFormMail& formMail)
{
    // While a send is under way, its page is left untouched; the window is only shown again.
    if (formMail.EnvoiEnCours()) {
        formMail.Afficher();
        return;
    }
    if (films.RecordCount() == 0)
        return;
    if (!SignalerEchec(apercu.ConstruireImpression(films)))
        return;
    if (!SignalerEchec(EnregistrerPageWeb(apercu.RichView, formMail.CheminPage())))
        return;
    formMail.Afficher();
}
