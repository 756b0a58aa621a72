/*
 * Print commands for the current film record: an empty table does nothing; otherwise the printout
 * is built in the apercu form and then shown in the preview, stopping if building it fails.
 */
#include "impression.h"

#include "catalogue/table.h"
#include "formapercu.h"
#include "formpreview.h"
#include "widgets/erreurs.h"

void ImprimerFicheCourante(const Table& films, TFormApercu& apercu, TfrmPreview& preview)
{
    if (films.RecordCount() == 0)
        return;
    if (!SignalerEchec(apercu.ConstruireImpression(films)))
        return;
    SignalerEchec(preview.Afficher());
}

void ImprimerCouvertureCourante(const Table& films, TFormApercu& apercu, TfrmPreview& preview)
{
    if (films.RecordCount() == 0 || !apercu.ConstruireCouverture(films))
        return;
    SignalerEchec(preview.AfficherModal());
}
