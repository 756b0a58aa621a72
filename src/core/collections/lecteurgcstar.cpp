// GCstar's film collections (GCfilms), as GCstar writes them and as Tellico's GCstar export does.

#include "lecteurs.h"
#include "lecturexml.h"
#include "system/fichiers.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

void LireImage(const QString& chemin, const QString& dossier, FilmImporte& film, RapportLecture& rapport)
{
    // A film without a picture names the picture folder itself.
    if (chemin.trimmed().isEmpty() || chemin.endsWith(u'/') || chemin.endsWith(u'\\'))
        return;
    // Relative paths start from the collection's folder, and absolute paths are used as they are.
    const QString complet = QDir(dossier).absoluteFilePath(chemin);
    const QFileInfo info(complet);
    if (info.isDir())
        return;
    // A missing picture, or one LireFichierBorne refuses, leaves the film with no cover and is
    // counted. Only a picture that was read gets a name, which the cover cache later uses as its
    // key.
    if (!info.isFile() || !LireFichierBorne(complet, LimiteImage, film.couverture)) {
        film.couverture.clear();
        ++rapport.couverturesIntrouvables;
        return;
    }
    film.nomCouverture = info.fileName();
}

Resultat LireItem(QXmlStreamReader& x, const QString& dossier, RapportLecture& rapport, FilmImporte& film)
{
    // Attributes are read first. Image, borrower and lendDate are handled here, mapped names go
    // through their correspondence, and any other value that is neither empty nor "0" is kept as
    // unknown.
    PretImporte pret;
    for (const QXmlStreamAttribute& a : x.attributes()) {
        const QString nom = a.name().toString();
        const QString valeur = a.value().toString();
        if (nom == u"image")
            LireImage(valeur, dossier, film, rapport);
        else if (nom == u"borrower")
            pret.emprunteur = valeur == u"none" ? QString() : valeur;
        else if (nom == u"lendDate")
            pret.dateEmprunt = valeur;
        else if (const Correspondance* c = TrouverCorrespondance(SourceCollection::GCstar, nom))
            AppliquerValeurs(film, *c, {QStringList{valeur}});
        else if (!valeur.isEmpty() && valeur != u"0")
            AppliquerInconnu(film, nom, {QStringList{valeur}});
    }
    // Child elements follow, each read as rows of lines. An XML error inside an item stops the
    // whole reading.
    while (x.readNextStartElement()) {
        const QString nom = x.name().toString();
        const QList<QStringList> lignes = LireLignes(x);
        if (x.hasError())
            return ErreurXml(x, QStringLiteral("GCstar"));
        if (const Correspondance* c = TrouverCorrespondance(SourceCollection::GCstar, nom))
            AppliquerValeurs(film, *c, lignes);
        else
            AppliquerInconnu(film, nom, lignes);
    }
    // The loan is applied only when there is a borrower, so a lend date on its own is dropped. A
    // date in three '/'-separated parts is reversed into year-month-day with dashes; any other
    // form is passed on as written.
    if (!pret.emprunteur.isEmpty()) {
        // GCstar writes its dates dd/mm/yyyy.
        const QStringList jma = pret.dateEmprunt.split(u'/');
        if (jma.size() == 3)
            pret.dateEmprunt = jma.at(2) + u'-' + jma.at(1) + u'-' + jma.at(0);
        AppliquerPret(film, pret);
    }
    return Resultat::Succes();
}

} // namespace

Resultat LireGCstarXml(const QByteArray& xml, const QString& dossier, const PuitsFilm& puits,
                       const SuiviLecture& suivi, RapportLecture& rapport)
{
    // Read through a device, a few kilobytes at a time: handed the whole array, the parser would decode
    // all of it into one string first, twice the document's size in memory.
    QBuffer tampon;
    tampon.setData(xml);
    tampon.open(QIODevice::ReadOnly);
    QXmlStreamReader x(&tampon);
    // The root must be a collection element of type GCfilms. A parse error here is reported as
    // damaged XML rather than as a wrong format.
    if (!x.readNextStartElement() || x.name() != u"collection" ||
        x.attributes().value(QStringLiteral("type")) != u"GCfilms") {
        if (x.hasError())
            return ErreurXml(x, QStringLiteral("GCstar"));
        return Resultat::Echec(Erreur::FormatNonReconnu,
                               QStringLiteral("Ce fichier n'est pas une collection de films GCstar."));
    }
    int films = 0;
    while (x.readNextStartElement()) {
        // Top-level elements other than item are skipped together with their content.
        if (x.name() != u"item") {
            x.skipCurrentElement();
            continue;
        }
        FilmImporte film;
        Resultat r = LireItem(x, dossier, rapport, film);
        if (r)
            r = puits(film);
        if (!r)
            return r;
        // Progress is offered every 256 films, as the parser's character offset against the
        // document's size in bytes.
        if (++films % 256 == 0 && suivi && !suivi(x.characterOffset(), xml.size()))
            return Resultat::Echec(Erreur::Annulation, QStringLiteral("Importation annulée."));
    }
    // A parse error ends the loop just as the end of the document does, so it has to be checked
    // here.
    if (x.hasError())
        return ErreurXml(x, QStringLiteral("GCstar"));
    return Resultat::Succes();
}

Resultat LireGCstar(const QString& chemin, const PuitsFilm& puits, const SuiviLecture& suivi,
                    RapportLecture& rapport)
{
    QByteArray octets;
    const Resultat r = LireFichierBorne(chemin, LimiteFichierTexte, octets);
    if (!r)
        return r;
    // Picture paths are resolved against the folder that holds the collection file.
    return LireGCstarXml(octets, QFileInfo(chemin).absolutePath(), puits, suivi, rapport);
}
