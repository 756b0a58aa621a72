/*
 * Runs the backup and restore commands: each asks for a zip archive through the file dialog, runs
 * the core operation under a modal progress window, reports a failed Resultat through
 * SignalerEchec, then warns about any files left aside and confirms success. The last archive used
 * is kept as an absolute path. It decides the folder and the name offered next time; before any
 * archive, the dialog opens on the store's data folder.
 */
#include "commandesmaintenance.h"

#include "catalogue/tdm.h"
#include "dialogueprogression.h"
#include "maintenance/sauvegarde.h"
#include "system/dossiers.h"
#include "widgets/boitemessage.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/erreurs.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString FiltreArchive = QStringLiteral("Fichier compressé (.zip)|*.zip");

} // namespace

// The window owns this object as its parent; m_dm is held by reference, so the store must outlive
// it.
CommandesMaintenance::CommandesMaintenance(QWidget* fenetre, Tdm& dm)
    : QObject(fenetre), m_fenetre(fenetre), m_dm(dm)
{
    setObjectName(QStringLiteral("CommandesMaintenance"));
}

QString CommandesMaintenance::DossierDepart() const
{
    if (!m_derniereArchive.isEmpty())
        return QFileInfo(m_derniereArchive).absolutePath();
    return m_dm.dossierDonnees();
}

void CommandesMaintenance::Sauvegarderlabase1Click()
{
    DialoguesFichier::Demande demande;
    demande.sens = DialoguesFichier::Sens::Enregistrer;
    demande.titre = QStringLiteral("Sauvergarder...");
    demande.filtre = FiltreArchive;
    demande.dossier = DossierDepart();
    // Offering the last archive's file name means a second backup proposes that same file again.
    demande.nomPropose = m_derniereArchive.isEmpty() ? QString() : QFileInfo(m_derniereArchive).fileName();
    const QString choix = DialoguesFichier::Choisir(m_fenetre, demande);
    if (choix.isEmpty())
        return;
    const QString archive = AvecExtensionZip(choix);
    m_derniereArchive = QFileInfo(archive).absoluteFilePath();

    QStringList laissesDeCote;
    Resultat r;
    {
        DialogueProgression progression(m_fenetre, QStringLiteral("Sauvegarde de la base"));
        r = SauvegarderBase(m_dm, archive, progression.progression(), &laissesDeCote);
    }
    if (!SignalerEchec(r))
        return;
    const QString avertissement = AvertissementSauvegarde(laissesDeCote);
    if (!avertissement.isEmpty())
        BoiteMessage::Avertir(m_fenetre, avertissement);
    BoiteMessage::Informer(m_fenetre, MessageSauvegardeFaite);
}

void CommandesMaintenance::Restaurerlabase1Click()
{
    if (!BoiteMessage::Confirmer(m_fenetre, MessageConfirmationRestauration))
        return;
    DialoguesFichier::Demande demande;
    demande.sens = DialoguesFichier::Sens::Ouvrir;
    demande.titre = QStringLiteral("Ouvrir...");
    demande.filtre = FiltreArchive;
    demande.dossier = DossierDepart();
    const QString archive = DialoguesFichier::Choisir(m_fenetre, demande);
    if (archive.isEmpty())
        return;
    // The name can be typed in, so it may point at nothing. It is checked before being remembered,
    // so a wrong name never becomes the next starting folder.
    if (!QFileInfo(archive).isFile()) {
        BoiteMessage::Avertir(
            m_fenetre,
            QStringLiteral("Le fichier « %1 » n'existe pas.").arg(QDir::toNativeSeparators(archive)));
        return;
    }
    m_derniereArchive = QFileInfo(archive).absoluteFilePath();

    QStringList laissesDeCote;
    Resultat r;
    {
        DialogueProgression progression(m_fenetre, QStringLiteral("Restauration de la base"));
        // The core reopens the tables and makes the staging folder again, also when it fails.
        r = RestaurerBase(m_dm, archive, progression.progression(), &laissesDeCote);
    }
    if (!SignalerEchec(r))
        return;
    const QString avertissement = AvertissementRestauration(laissesDeCote);
    if (!avertissement.isEmpty())
        BoiteMessage::Avertir(m_fenetre, avertissement);
    BoiteMessage::Informer(m_fenetre, MessageRestaurationFaite);
}
