// Tellico's collection files: tellico.xml, alone or in its zip with images/<id>.

#include "lecteurs.h"
#include "lecturexml.h"
#include "system/fichiers.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <zip.h>

namespace {

// Ceiling, in bytes (32 MiB), on the archive pictures kept in memory so that films sharing a cover
// do not inflate it again.
constexpr qint64 LimiteImagesGardees = 32LL * 1024 * 1024;

// Fields whose values Tellico wraps in a plural element named after them plus "s". `correspondance` is
// the field's row, when it has one. The rows are looked at first: they are most fields, and cheaper to
// compare than the titles are to hash.
QString NomDuChamp(QStringView element, const QHash<QString, QString>& titres,
                   const Correspondance*& correspondance)
{
    // The element name is tried as it is, then without a final "s": "directors" with no row or
    // caption of its own resolves to "director" when that one is known. When neither form is
    // known, the name comes back unchanged and correspondance holds what the last lookup returned.
    const QString nom = element.toString();
    correspondance = TrouverCorrespondance(SourceCollection::Tellico, nom);
    if (correspondance || titres.contains(nom))
        return nom;
    if (nom.endsWith(u's')) {
        const QString singulier = nom.chopped(1);
        correspondance = TrouverCorrespondance(SourceCollection::Tellico, singulier);
        if (correspondance || titres.contains(singulier))
            return singulier;
    }
    return nom;
}

// The blocks Tellico writes after the entries: the pictures (inside the collection) and the loans (after
// it). They are read first, so that each entry leaves the reader complete.
QByteArray BlocFinal(const QByteArray& xml, const char* balise, const char* apres)
{
    // Only the end of the document is searched: a collection without loans is not read backwards whole
    // for the word.
    const qsizetype depart = xml.lastIndexOf(apres) + 1;
    // When `apres` does not occur, lastIndexOf gives -1 and depart becomes 0, so the whole
    // document is searched. fromRawData copies nothing: the slice and the block returned point
    // into xml and stay valid only while xml does.
    const QByteArray fin = QByteArray::fromRawData(xml.constData() + depart, xml.size() - depart);
    const QByteArray ouverture = QByteArray("<") + balise;
    qsizetype debut = fin.lastIndexOf(ouverture);
    while (debut >= 0) {
        const qsizetype suite = debut + ouverture.size();
        const char c = suite < fin.size() ? fin.at(suite) : '\0';
        // Only an opening tag followed by '>', whitespace or '/' counts, so "<imagesX" is passed
        // over for the previous occurrence. The block returned runs from that tag to the end of
        // the document, closing tags of enclosing elements included.
        if (c == '>' || c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '/')
            return QByteArray::fromRawData(fin.constData() + debut, fin.size() - debut);
        // A match at offset 0 ends the search; lastIndexOf with a from of -1 would restart at the
        // end.
        debut = debut > 0 ? fin.lastIndexOf(ouverture, debut - 1) : -1;
    }
    return QByteArray();
}

// The block's first start element is its container; each <image> child is base64 text keyed by its
// id attribute, and other children are skipped. Reading stops at the container's end, so the
// unbalanced closing tags after it in the slice are never parsed. A repeated id keeps the last
// picture; text that is not valid base64 is left out without failing.
Resultat LireImagesEnLigne(const QByteArray& bloc, QHash<QString, QByteArray>& images)
{
    if (bloc.isEmpty())
        return Resultat::Succes();
    QXmlStreamReader x(bloc);
    if (!x.readNextStartElement())
        return ErreurXml(x, QStringLiteral("Tellico"));
    while (x.readNextStartElement()) {
        if (x.name() != u"image") {
            x.skipCurrentElement();
            continue;
        }
        const QString id = x.attributes().value(QStringLiteral("id")).toString();
        const QString texte = x.readElementText();
        if (x.hasError())
            return ErreurXml(x, QStringLiteral("Tellico"));
        auto decode =
            QByteArray::fromBase64Encoding(texte.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // A .tc lists its pictures here without their bytes, which are in images/.
        if (decode && !decode.decoded.isEmpty() && !id.isEmpty())
            images.insert(id, *decode);
    }
    if (x.hasError())
        return ErreurXml(x, QStringLiteral("Tellico"));
    return Resultat::Succes();
}

// Each <loan> inside a <borrower> becomes a loan keyed by its entryRef, carrying the borrower's
// name, both dates as text and its whole text content as note. A loan without entryRef is dropped,
// and a second loan for the same entry replaces the first.
Resultat LirePrets(const QByteArray& bloc, QHash<QString, PretImporte>& prets)
{
    if (bloc.isEmpty())
        return Resultat::Succes();
    QXmlStreamReader x(bloc);
    if (!x.readNextStartElement())
        return ErreurXml(x, QStringLiteral("Tellico"));
    while (x.readNextStartElement()) {
        if (x.name() != u"borrower") {
            x.skipCurrentElement();
            continue;
        }
        const QString emprunteur = x.attributes().value(QStringLiteral("name")).toString();
        while (x.readNextStartElement()) {
            if (x.name() != u"loan") {
                x.skipCurrentElement();
                continue;
            }
            PretImporte pret;
            pret.emprunteur = emprunteur;
            const QXmlStreamAttributes a = x.attributes();
            pret.dateEmprunt = a.value(QStringLiteral("loanDate")).toString();
            pret.dateRetour = a.value(QStringLiteral("dueDate")).toString();
            const QString entree = a.value(QStringLiteral("entryRef")).toString();
            pret.note = x.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!entree.isEmpty())
                prets.insert(entree, pret);
        }
    }
    if (x.hasError())
        return ErreurXml(x, QStringLiteral("Tellico"));
    return Resultat::Succes();
}

// Called with the reader on an <entry> start. LireLignes leaves the reader on each child's end, so
// the loop sees the next sibling. A failure from the picture source ends the whole reading, while
// a cover found nowhere only counts in the report. Fields with a row are mapped; the others go
// under their caption from <fields>, or their own name. The loan keyed by the entry's id is
// applied after every field.
Resultat LireEntree(QXmlStreamReader& x, const QHash<QString, QString>& titres, const SourceImages& images,
                    const QHash<QString, QByteArray>& imagesEnLigne, const QHash<QString, PretImporte>& prets,
                    RapportLecture& rapport, FilmImporte& film)
{
    const QString id = x.attributes().value(QStringLiteral("id")).toString();
    while (x.readNextStartElement()) {
        const Correspondance* correspondance = nullptr;
        const QString nom = NomDuChamp(x.name(), titres, correspondance);
        const QList<QStringList> lignes = LireLignes(x);
        if (x.hasError())
            return ErreurXml(x, QStringLiteral("Tellico"));
        if (nom == u"cover") {
            // An empty cover element gives no rows, and value(0).value(0) then yields an empty
            // string, so the field is skipped.
            const QString image = lignes.value(0).value(0).trimmed();
            if (image.isEmpty())
                continue;
            bool trouvee = false;
            // Pictures embedded in the XML win over the archive's images/ entries.
            if (imagesEnLigne.contains(image)) {
                film.couverture = imagesEnLigne.value(image);
                trouvee = true;
            } else if (images) {
                const Resultat r = images(image, film.couverture, trouvee);
                if (!r)
                    return r;
            }
            if (trouvee)
                film.nomCouverture = image;
            else
                ++rapport.couverturesIntrouvables;
            continue;
        }
        if (correspondance)
            AppliquerValeurs(film, *correspondance, lignes);
        else
            AppliquerInconnu(film, titres.value(nom, nom), lignes);
    }
    const auto pret = prets.constFind(id);
    if (pret != prets.constEnd())
        AppliquerPret(film, *pret);
    return Resultat::Succes();
}

} // namespace

// The tail blocks are parsed before the stream so that inline pictures and loans are at hand when
// each entry ends and goes to puits at once. Captions from <fields> only reach entries that come
// after that element.
Resultat LireTellicoXml(const QByteArray& xml, const SourceImages& images, const PuitsFilm& puits,
                        const SuiviLecture& suivi, RapportLecture& rapport)
{
    QHash<QString, QByteArray> imagesEnLigne;
    QHash<QString, PretImporte> prets;
    Resultat r = LireImagesEnLigne(BlocFinal(xml, "images", "</entry>"), imagesEnLigne);
    if (r)
        r = LirePrets(BlocFinal(xml, "borrowers", "</collection>"), prets);
    if (!r)
        return r;

    // Read through a device, a few kilobytes at a time: handed the whole array, the parser would decode
    // all of it into one string first, twice the document's size in memory.
    QBuffer tampon;
    tampon.setData(xml);
    tampon.open(QIODevice::ReadOnly);
    QXmlStreamReader x(&tampon);
    // The root must be <tellico>: a reader error there is reported as XML damage, any other root
    // as an unrecognised format.
    if (!x.readNextStartElement() || x.name() != u"tellico") {
        if (x.hasError())
            return ErreurXml(x, QStringLiteral("Tellico"));
        return Resultat::Echec(Erreur::FormatNonReconnu,
                               QStringLiteral("Ce fichier n'est pas une collection Tellico."));
    }
    QHash<QString, QString> titres; // field name -> caption, for the fields no row knows
    int films = 0;
    while (x.readNextStartElement()) {
        if (x.name() != u"collection") {
            x.skipCurrentElement();
            continue;
        }
        const QString type = x.attributes().value(QStringLiteral("type")).toString();
        // Only type 3 is accepted; any other type fails before a single film reaches the sink.
        if (type != u"3") {
            return Resultat::Echec(Erreur::FormatNonReconnu,
                                   QStringLiteral("Cette collection Tellico n'est pas une collection de "
                                                  "vidéos (type %1) : elle ne contient pas de films.")
                                       .arg(type));
        }
        while (x.readNextStartElement()) {
            if (x.name() == u"fields") {
                while (x.readNextStartElement()) {
                    const QXmlStreamAttributes a = x.attributes();
                    titres.insert(a.value(QStringLiteral("name")).toString(),
                                  a.value(QStringLiteral("title")).toString());
                    x.skipCurrentElement();
                }
            } else if (x.name() == u"entry") {
                FilmImporte film;
                // The first failure, of the entry or of the sink, stops the reading with its own
                // result.
                r = LireEntree(x, titres, images, imagesEnLigne, prets, rapport, film);
                if (r)
                    r = puits(film);
                if (!r)
                    return r;
                // Progress is reported at films 256, 512 and so on; suivi may be empty, and a
                // false answer cancels the import.
                if (++films % 256 == 0 && suivi && !suivi(x.characterOffset(), xml.size()))
                    return Resultat::Echec(Erreur::Annulation, QStringLiteral("Importation annulée."));
            } else {
                x.skipCurrentElement(); // images and anything newer, read above or not ours
            }
        }
    }
    // A document cut off inside the collection ends the loops through the reader's error, reported
    // here.
    if (x.hasError())
        return ErreurXml(x, QStringLiteral("Tellico"));
    return Resultat::Succes();
}

Resultat LireTellico(const QString& chemin, const PuitsFilm& puits, const SuiviLecture& suivi,
                     RapportLecture& rapport)
{
    QByteArray octets;
    // The whole file is read into memory, bounded by LimiteCollection; only its file name goes on,
    // for messages.
    const Resultat r = LireFichierBorne(chemin, LimiteCollection, octets);
    if (!r)
        return r;
    return LireTellicoOctets(octets, QFileInfo(chemin).fileName(), puits, suivi, rapport);
}

Resultat LireTellicoOctets(const QByteArray& octets, const QString& nom, const PuitsFilm& puits,
                           const SuiviLecture& suivi, RapportLecture& rapport)
{
    Resultat r;
    // "PK\x03\x04" is the zip local-header signature. Anything else is parsed as a bare
    // tellico.xml with no picture source, so covers not embedded in the XML count as unfound.
    if (!octets.startsWith("PK\x03\x04"))
        return LireTellicoXml(octets, {}, puits, suivi, rapport);

    const Resultat endommage = Resultat::Echec(
        Erreur::FichierEndommage,
        QStringLiteral("Le fichier « %1 » n'est pas une archive Tellico lisible : il est endommagé.")
            .arg(nom));
    zip_error_t erreur;
    zip_error_init(&erreur);
    // With freep 0 libzip reads octets in place without taking it; octets outlives the archive,
    // closed at the end of this function.
    zip_source_t* source =
        zip_source_buffer_create(octets.constData(), static_cast<zip_uint64_t>(octets.size()), 0, &erreur);
    zip_t* za = source ? zip_open_from_source(source, ZIP_RDONLY, &erreur) : nullptr;
    zip_error_fini(&erreur);
    if (!za) {
        // The source is freed here only when opening failed: once the archive is open, it owns the
        // source.
        if (source)
            zip_source_free(source);
        return endommage;
    }
    // An absent entry is a success with trouvee false. The size must be known and within limite
    // before anything is inflated; then exactly that many bytes must come, and a further one-byte
    // read must return 0. With a stated size of 10, 9 bytes read or an 11th byte both mean damage.
    // Failures here carry an empty message.
    const auto lireEntree = [za](const QByteArray& entree, qint64 limite, QByteArray& contenu,
                                 bool& trouvee) -> Resultat {
        trouvee = false;
        const zip_int64_t indice = zip_name_locate(za, entree.constData(), 0);
        if (indice < 0)
            return Resultat::Succes();
        zip_stat_t etat;
        if (zip_stat_index(za, static_cast<zip_uint64_t>(indice), 0, &etat) != 0 ||
            !(etat.valid & ZIP_STAT_SIZE))
            return Resultat::Echec(Erreur::FichierEndommage, QString());
        if (etat.size > static_cast<zip_uint64_t>(limite)) {
            return Resultat::Echec(Erreur::TropVolumineux,
                                   QStringLiteral("L'élément « %1 » de l'archive dépasse la taille admise.")
                                       .arg(QString::fromUtf8(entree)));
        }
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(indice), 0);
        if (!f)
            return Resultat::Echec(Erreur::FichierEndommage, QString());
        contenu.resize(static_cast<qsizetype>(etat.size));
        const zip_int64_t lus = zip_fread(f, contenu.data(), etat.size);
        char reste = 0;
        const zip_int64_t deTrop = zip_fread(f, &reste, 1);
        zip_fclose(f);
        if (lus != static_cast<zip_int64_t>(etat.size) || deTrop != 0)
            return Resultat::Echec(Erreur::FichierEndommage, QString());
        trouvee = true;
        return Resultat::Succes();
    };
    // A failure with no message becomes endommage, which names the file; one with its own message,
    // such as TropVolumineux, keeps it.
    const auto enClair = [&endommage](const Resultat& res) {
        return res || !res.message().isEmpty() ? res : endommage;
    };

    QByteArray xml;
    bool trouvee = false;
    r = enClair(lireEntree(QByteArrayLiteral("tellico.xml"), LimiteFichierTexte, xml, trouvee));
    // A zip without tellico.xml is not taken for a damaged file but for a format not recognised.
    if (r && !trouvee) {
        r = Resultat::Echec(Erreur::FormatNonReconnu,
                            QStringLiteral("L'archive « %1 » ne contient pas de collection Tellico "
                                           "(tellico.xml).")
                                .arg(nom));
    }
    if (r) {
        // Tellico names a picture by its content, so films sharing a cover share its id: each is
        // inflated once, while the pictures kept stay under a few dozen megabytes.
        QHash<QString, QByteArray> lues;
        qint64 octetsLus = 0;
        const SourceImages images = [&](const QString& id, QByteArray& image, bool& present) {
            const auto deja = lues.constFind(id);
            if (deja != lues.constEnd()) {
                image = *deja;
                present = true;
                return Resultat::Succes();
            }
            const Resultat lu =
                enClair(lireEntree(QByteArrayLiteral("images/") + id.toUtf8(), LimiteImage, image, present));
            if (lu && present) {
                // Adding a picture that would pass the ceiling empties the whole cache first: with
                // 30 MiB kept and a 3 MiB picture read, the cache restarts holding those 3 MiB
                // alone.
                if (octetsLus + image.size() > LimiteImagesGardees) {
                    lues.clear();
                    octetsLus = 0;
                }
                lues.insert(id, image);
                octetsLus += image.size();
            }
            return lu;
        };
        r = LireTellicoXml(xml, images, puits, suivi, rapport);
    }
    // Reached on every path once the archive is open, whether the reading succeeded or not.
    zip_close(za);
    return r;
}
