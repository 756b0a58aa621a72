// Whole collections in and out: importer-collection, exporter-csv, exporter-site.

#include "collections/exportation.h"
#include "collections/importation.h"
#include "commandes.h"

#include <QDir>

// Takes one file name and an optional --doublons ignorer|renommer; duplicates default to Ignorer.
// A second file name, or any other option, is a usage error.
int CommandeImporterCollection(Contexte& contexte, const QStringList& arguments)
{
    Doublons doublons = Doublons::Ignorer;
    QString fichier;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == u"--doublons") {
            // When --doublons is the last argument, value() returns an empty string, which matches
            // neither mode and so gives the usage error.
            const QString mode = arguments.value(++i);
            if (mode == u"renommer")
                doublons = Doublons::Renommer;
            else if (mode != u"ignorer")
                return MauvaisArguments(QStringLiteral("--doublons attend « ignorer » ou « renommer »."));
        } else if (fichier.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            fichier = a;
        } else {
            return MauvaisArguments(QStringLiteral("Argument inattendu : %1").arg(a));
        }
    }
    if (fichier.isEmpty())
        return MauvaisArguments(QStringLiteral("Il manque le fichier de la collection."));
    // Opens the catalogue for a change, which takes the catalogue lock first.
    if (!contexte.OuvrirCatalogue(true))
        return Refuse;
    // Drops the stderr printer that OuvrirCatalogue installed, so the store has no printer for
    // warnings during the import; the report lines below are what gets printed.
    contexte.dm().avertir = nullptr;
    RapportImport rapport;
    const Resultat r = ImporterCollection(contexte.dm().tbFilms(), fichier, doublons, rapport);
    if (!r) {
        // The file is shown with native separators, and the message makes clear the whole import
        // was dropped.
        return contexte.Refuser(QStringLiteral("%1 : %2 Aucun film n'a été importé.")
                                    .arg(QDir::toNativeSeparators(fichier), r.message()));
    }
    for (const QString& ligne : LignesRapport(rapport))
        Contexte::Sortie(ligne);
    // Nothing could be done: no film was added (all left out or refused, or none in the file).
    return rapport.ajoutes > 0 ? Fait : Refuse;
}

// Takes one file name and an optional --tableur flag; a repeated --tableur is accepted, and a
// second file name is refused.
int CommandeExporterCsv(Contexte& contexte, const QStringList& arguments)
{
    bool tableur = false;
    QString fichier;
    for (const QString& a : arguments) {
        if (a == u"--tableur")
            tableur = true;
        else if (fichier.isEmpty() && !a.startsWith(QLatin1String("--")))
            fichier = a;
        else
            return MauvaisArguments(QStringLiteral("Argument inattendu : %1").arg(a));
    }
    if (fichier.isEmpty())
        return MauvaisArguments(QStringLiteral("Il manque le fichier CSV."));
    // Opens for reading only, so no lock is taken.
    if (!contexte.OuvrirCatalogue(false))
        return Refuse;
    RapportExport rapport;
    const Resultat r = ExporterCsv(contexte.dm().tbFilms(), fichier, tableur, rapport);
    if (!r)
        return contexte.Refuser(r);
    Contexte::Sortie(QStringLiteral("Films exportés : %1").arg(rapport.films));
    // The count is printed only when characters were replaced.
    if (rapport.caracteresRemplaces > 0) {
        Contexte::Sortie(QStringLiteral("Caractères sans équivalent en Windows-1252, écrits « ? » : %1")
                             .arg(rapport.caracteresRemplaces));
    }
    return Fait;
}

// at(0) relies on main's check that exactly one argument is given.
int CommandeExporterSite(Contexte& contexte, const QStringList& arguments)
{
    if (!contexte.OuvrirCatalogue(false))
        return Refuse;
    RapportExport rapport;
    const Resultat r = ExporterSite(contexte.dm().tbFilms(), arguments.at(0), rapport);
    if (!r)
        return contexte.Refuser(r);
    Contexte::Sortie(QStringLiteral("Films exportés : %1").arg(rapport.films));
    Contexte::Sortie(QStringLiteral("Jaquettes : %1").arg(rapport.couvertures));
    // Each film without a sheet goes to stderr, but the export still ends with Fait.
    for (const QString& titre : rapport.sansPage)
        Contexte::Erreur(
            QStringLiteral("Fiche impossible à construire (jaquette illisible) : %1").arg(titre));
    return Fait;
}
