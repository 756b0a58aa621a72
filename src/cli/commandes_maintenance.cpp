// Backup, restore, the glossary and the integrity check: sauvegarder, restaurer, glossaire, verifier.

#include "catalogue/tdm.h"
#include "catalogue/verification.h"
#include "commandes.h"
#include "maintenance/sauvegarde.h"
#include "reference/glossaire.h"
#include "system/remplacement.h"
#include "system/verroucatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

// Both commands work on the files, so they only take the catalogue lock: a catalogue whose tables do not
// open can still be saved, or replaced by a restore.
int TravaillerSurLesFichiers(Contexte& contexte, const std::function<Resultat(Tdm&)>& travail)
{
    // Built with both the program and data folders, unlike the Tdm in CommandeVerifier. No tables
    // are opened here.
    Tdm dm(contexte.dossierProgramme(), contexte.dossierDonnees());
    // The lock file goes in the catalogue folder, so that folder must exist before Prendre.
    QDir().mkpath(dm.dossierCatalogue());
    // The lock is a local object, so it lives for the whole of travail.
    VerrouCatalogue verrou;
    const Resultat pris = verrou.Prendre(dm.dossierCatalogue());
    if (!pris)
        return contexte.Refuser(pris);
    // The work runs only while the lock is held; its failure becomes Refuse.
    const Resultat r = travail(dm);
    if (!r)
        return contexte.Refuser(r);
    return Fait;
}

} // namespace

int CommandeSauvegarder(Contexte& contexte, const QStringList& arguments)
{
    // A relative archive path is resolved against the current directory before any work starts.
    const QString archive = QFileInfo(arguments.at(0)).absoluteFilePath();
    return TravaillerSurLesFichiers(contexte, [&archive](Tdm& dm) {
        QStringList laissesDeCote;
        // Files left out of the archive cause a warning on stderr, but only r decides the exit
        // status.
        const Resultat r = SauvegarderBase(dm, archive, {}, &laissesDeCote);
        if (!laissesDeCote.isEmpty())
            Contexte::Erreur(AvertissementSauvegarde(laissesDeCote));
        if (r)
            Contexte::Sortie(MessageSauvegardeFaite);
        return r;
    });
}

// The archive must be an existing file, checked before the lock is taken; the message shows the
// path as the user typed it.
int CommandeRestaurer(Contexte& contexte, const QStringList& arguments)
{
    const QString archive = QFileInfo(arguments.at(0)).absoluteFilePath();
    if (!QFileInfo(archive).isFile())
        return contexte.Refuser(
            QStringLiteral("Le fichier « %1 » n'existe pas.").arg(QDir::toNativeSeparators(arguments.at(0))));
    return TravaillerSurLesFichiers(contexte, [&archive](Tdm& dm) {
        QStringList laissesDeCote;
        const Resultat r = RestaurerBase(dm, archive, {}, &laissesDeCote);
        if (!laissesDeCote.isEmpty())
            Contexte::Erreur(AvertissementRestauration(laissesDeCote));
        if (r)
            Contexte::Sortie(MessageRestaurationFaite);
        return r;
    });
}

// Opens no catalogue and takes no lock; the glossary file is loaded from the data folder.
int CommandeGlossaire(Contexte& contexte, const QStringList& arguments)
{
    Glossaire glossaire;
    const Resultat r = glossaire.Charger(Glossaire::Chemin(contexte.dossierDonnees()));
    if (!r)
        return contexte.Refuser(r);
    QString definition;
    if (!glossaire.Chercher(arguments.at(0), definition))
        return contexte.Refuser(
            QStringLiteral("Le terme « %1 » n'est pas dans le glossaire.").arg(arguments.at(0)));
    Contexte::Sortie(definition);
    return Fait;
}

// The check SQLite's own shell cannot run on these files, as their indexes sort with the program's
// collation: the full integrity check, plus the schema this program creates.
int CommandeVerifier(Contexte& contexte, const QStringList&)
{
    // Built with the program folder alone.
    Tdm dm(contexte.dossierProgramme());
    // A replacement that was left unfinished is completed first, so the check sees the finished
    // files.
    if (RemplacementInacheve(dm.dossierCatalogue())) {
        const Resultat r = TerminerRemplacement(dm.dossierCatalogue());
        if (!r)
            return contexte.Refuser(r);
    }
    bool sain = true;
    // Both tables are checked and reported, even when the first one fails.
    for (const DescriptionTable* schema : {&SchemaFilms(), &SchemaActeurs()}) {
        const QString chemin =
            QDir::toNativeSeparators(QDir(dm.dossierCatalogue()).filePath(schema->fichier));
        const Resultat r = VerifierFichierCatalogue(dm.dossierCatalogue(), *schema, true);
        if (r) {
            Contexte::Sortie(QStringLiteral("%1 : en bon état.").arg(chemin));
        } else if (r.est(Erreur::Introuvable)) {
            Contexte::Sortie(
                QStringLiteral("%1 : absent (il sera créé vide à la prochaine ouverture).").arg(chemin));
        } else {
            sain = false;
            Contexte::Erreur(r.message());
        }
    }
    // A single damaged table is enough to make the command return Refuse.
    if (!sain)
        return contexte.Refuser(QStringLiteral("Le catalogue n'est pas en bon état."));
    Contexte::Sortie(QStringLiteral("Le catalogue est en bon état."));
    return Fait;
}
