/*
 * Runs the collection import and export commands of the main window. Each starts with a file
 * dialog opened in the folder of the last file chosen, runs a core routine on the data module's
 * film table, and ends with a message box built from the core's report. Import first asks whether
 * duplicate titles are renamed or ignored, shows a progress window that can be cancelled, and
 * reopens the catalogue whatever the outcome. Export chooses plain CSV, spreadsheet CSV or a web
 * site from the filter picked, and only the site export shows progress.
 */
#include "commandescollections.h"

#include "catalogue/tdm.h"
#include "collections/exportation.h"
#include "collections/importation.h"
#include "widgets/boitemessage.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/erreurs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <algorithm>

namespace {

// Each filter is a label followed by its patterns, with '|' separating the parts.
const QString FiltreImport = QStringLiteral(
    "Collection Tellico, GCstar ou CSV (*.tc *.xml *.gcs *.csv)|*.tc;*.xml;*.gcs;*.csv|Tous les fichiers|*");
// The save dialog's filters, in the order of FormatExport.
const QString FiltreExport = QStringLiteral("Fichier CSV (*.csv)|*.csv|"
                                            "Fichier CSV pour tableur, « ; » et Windows-1252 (*.csv)|*.csv|"
                                            "Site web, un dossier avec sa page index.html|*");
// Compared with the filter index that Choisir writes back through filtreChoisi.
enum FormatExport
{
    Csv = 0,
    CsvTableur = 1,
    Site = 2
};

const QString QuestionDoublons = QStringLiteral(
    "Quand un titre de la collection existe déjà dans le catalogue, faut-il ajouter le film sous "
    "un titre numéroté, « Titre (2) » ?\n\nRépondez Non pour l'écarter (il sera listé à la fin).");

// At most this many titles of each list in the closing message; the rest is counted.
constexpr int TitresMontres = 15;

// Lines that begin with two spaces are titles listed under the line before them, and the count
// restarts at each heading. With 20 titles under one heading, titles 1 to 15 are kept, a single "
// …" line takes the place of the 16th, and titles 16 to 20 are left out.
QString TexteRapport(const RapportImport& rapport)
{
    QStringList lignes;
    int titres = 0;
    for (const QString& ligne : LignesRapport(rapport)) {
        if (ligne.startsWith(QLatin1String("  "))) {
            if (++titres == TitresMontres + 1)
                lignes << QStringLiteral("  …");
            if (titres > TitresMontres)
                continue;
        } else {
            titres = 0;
        }
        lignes << ligne;
    }
    return QStringLiteral("Importation terminée.\n\n") + lignes.join(u'\n');
}

// A modal progress window with "Annuler", fed by the core's reports.
class Avancement
{
public:
    Avancement(QWidget* parent, const QString& texte)
        : m_dialogue(texte, QStringLiteral("Annuler"), 0, 1000, parent)
    {
        m_dialogue.setWindowTitle(QStringLiteral("Kinobral 2005"));
        m_dialogue.setWindowModality(Qt::WindowModal);
        // The window appears only once the work has lasted delaiAffichageMs, so short imports
        // never flash a window.
        m_dialogue.setMinimumDuration(CommandesCollections::delaiAffichageMs);
        // With auto close and auto reset off, reaching the maximum neither hides nor resets the
        // window during the work; the window goes away when the Avancement is destroyed.
        m_dialogue.setAutoClose(false);
        m_dialogue.setAutoReset(false);
        m_dialogue.setValue(0);
    }

    SuiviLecture suivi()
    {
        // The callback captures this, so it is only valid while the Avancement exists; both
        // callers use it inside the Avancement's scope.
        return [this](qint64 fait, qint64 total) {
            if (total > 0)
                m_dialogue.setValue(static_cast<int>(std::clamp<qint64>(fait * 1000 / total, 0, 999)));
            QCoreApplication::processEvents();
            // processEvents runs first so that a click on Annuler is seen; the callback then
            // returns false once the window has been cancelled.
            return !m_dialogue.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialogue;
};

} // namespace

int CommandesCollections::delaiAffichageMs = 700;

CommandesCollections::CommandesCollections(QWidget* fenetre, Tdm& dm)
    : QObject(fenetre), m_fenetre(fenetre), m_dm(dm)
{
    setObjectName(QStringLiteral("CommandesCollections"));
}

QString CommandesCollections::DossierDepart() const
{
    // With no file chosen yet, an empty folder is passed and DialoguesFichier picks the starting
    // folder.
    if (!m_dernierFichier.isEmpty())
        return QFileInfo(m_dernierFichier).absolutePath();
    return QString();
}

void CommandesCollections::ImporterCollectionClick()
{
    DialoguesFichier::Demande demande;
    demande.sens = DialoguesFichier::Sens::Ouvrir;
    demande.titre = QStringLiteral("Importer une collection...");
    demande.filtre = FiltreImport;
    demande.dossier = DossierDepart();
    const QString fichier = DialoguesFichier::Choisir(m_fenetre, demande);
    if (fichier.isEmpty())
        return;
    m_dernierFichier = QFileInfo(fichier).absoluteFilePath();
    // Yes adds a duplicate under a numbered title; No leaves it out.
    const Doublons doublons =
        BoiteMessage::Confirmer(m_fenetre, QuestionDoublons) ? Doublons::Renommer : Doublons::Ignorer;

    RapportImport rapport;
    Resultat r;
    {
        // The progress window exists only in this block, so it is closed before the catalogue is
        // reopened and before the final messages appear.
        Avancement avancement(m_fenetre, QStringLiteral("Importation de la collection..."));
        r = ImporterCollection(m_dm.tbFilms(), fichier, doublons, rapport, avancement.suivi());
    }
    // The table's rows changed (or were rolled back): the catalogue is opened again either way.
    const Resultat ouverture = m_dm.OuvrirBase();
    if (r.est(Erreur::Annulation)) {
        BoiteMessage::Avertir(m_fenetre, QStringLiteral("Importation annulée : aucun film n'a été ajouté."));
    } else if (!r) {
        SignalerEchec(
            Resultat::Echec(r.erreur(), r.message() + QStringLiteral("\n\nAucun film n'a été ajouté.")));
    } else {
        BoiteMessage::Avertir(m_fenetre, TexteRapport(rapport));
    }
    // The reopening's result is handed to SignalerEchec only after the import's own message has
    // been shown.
    SignalerEchec(ouverture);
}

void CommandesCollections::ExporterCollectionClick()
{
    int format = Csv;
    DialoguesFichier::Demande demande;
    demande.sens = DialoguesFichier::Sens::Enregistrer;
    demande.titre = QStringLiteral("Exporter la collection...");
    demande.filtre = FiltreExport;
    demande.dossier = DossierDepart();
    demande.nomPropose = QStringLiteral("collection.csv");
    demande.filtreChoisi = &format;
    QString chemin = DialoguesFichier::Choisir(m_fenetre, demande);
    if (chemin.isEmpty())
        return;
    // A site is written as a folder, so only CSV paths get ".csv" added when the name has no
    // suffix: "liste" becomes "liste.csv".
    if (format != Site && QFileInfo(chemin).suffix().isEmpty())
        chemin += QStringLiteral(".csv");
    m_dernierFichier = QFileInfo(chemin).absoluteFilePath();

    RapportExport rapport;
    Resultat r;
    if (format == Site) {
        Avancement avancement(m_fenetre, QStringLiteral("Exportation du site..."));
        r = ExporterSite(m_dm.tbFilms(), chemin, rapport, avancement.suivi());
    } else {
        // The boolean selects the spreadsheet variant named in the filter, with « ; » and
        // Windows-1252.
        r = ExporterCsv(m_dm.tbFilms(), chemin, format == CsvTableur, rapport);
    }
    if (r.est(Erreur::Annulation)) {
        BoiteMessage::Avertir(m_fenetre, QStringLiteral("Exportation annulée."));
        return;
    }
    if (!SignalerEchec(r))
        return;
    // For a site export the message names the folder's index.html rather than the folder itself.
    QString texte =
        QStringLiteral("Exportation terminée : %1 films dans « %2 ».")
            .arg(rapport.films)
            .arg(QDir::toNativeSeparators(format == Site ? chemin + QStringLiteral("/index.html") : chemin));
    if (rapport.caracteresRemplaces > 0) {
        texte += QStringLiteral("\n\n%1 caractères sans équivalent en Windows-1252 ont été écrits « ? ».")
                     .arg(rapport.caracteresRemplaces);
    }
    if (!rapport.sansPage.isEmpty()) {
        // At most TitresMontres titles are listed here, and no count of the remaining titles is
        // given.
        texte += QStringLiteral("\n\nFiches sans page (jaquette illisible) : %1")
                     .arg(rapport.sansPage.mid(0, TitresMontres).join(QStringLiteral(", ")));
    }
    BoiteMessage::Avertir(m_fenetre, texte);
}
