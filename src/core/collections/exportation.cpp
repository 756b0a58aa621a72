/*
 * Writes the film table as a CSV file or as a static web site. The CSV file is a header of
 * ChampsCsv's names followed by one record per film, with CR LF line ends. The site is built in a
 * hidden temporary folder next to the target: one page and at most one cover per film, a shared
 * style sheet and an index ordered by title. It then takes the target's place through
 * MettreEnPlace. In both exports PositionGardee brings the table back to its current record once
 * the loop over the films has moved it.
 */
#include "exportation.h"

#include "catalogue/connexion.h"
#include "catalogue/table.h"
#include "csv.h"
#include "exchange/pageweb.h"
#include "printing/documentfiche.h"
#include "system/cp1252.h"
#include "system/fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// The text in Windows-1252, a character the code page lacks written "?".
QByteArray EnCp1252(const QString& texte, int& remplaces)
{
    QByteArray octets;
    // The whole text is tried first. Only when it fails is each character encoded alone, so that
    // just the characters the code page lacks become "?".
    if (EncoderCp1252(texte, octets))
        return octets;
    octets.clear();
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // A surrogate pair is encoded as one character, so for example an emoji gives a single "?"
        // and counts once in `remplaces`.
        const qsizetype longueur = texte.at(i).isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
        QByteArray caractere;
        if (EncoderCp1252(texte.mid(i, longueur), caractere)) {
            octets += caractere;
        } else {
            octets += '?';
            ++remplaces;
        }
        i += longueur - 1;
    }
    return octets;
}

// The table's current record comes back when the export is done.
class PositionGardee
{
public:
    explicit PositionGardee(Table& films) : m_films(films), m_position(films.Position()) {}
    ~PositionGardee()
    {
        // A negative position means no record was current, so nothing is restored.
        if (m_position >= 0)
            m_films.Positionner(m_position);
    }

private:
    Table& m_films;
    int m_position;
};

Resultat EcrireFichierSite(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    // A full disk may only show when the buffer goes to the file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size() ||
        !f.flush()) {
        return Resultat::Echec(Erreur::EcritureImpossible,
                               QStringLiteral("Impossible de créer le fichier \"%1\". %2")
                                   .arg(QDir::toNativeSeparators(chemin), f.errorString()));
    }
    return Resultat::Succes();
}

// The film page: the web page export, declared UTF-8, with a way back to the list. Its style sheet, the
// same for every film, is written once beside the pages and linked; a page whose styles differed from
// the first page's would keep its own sheet inside.
QString PageFilm(const DocumentFiche& document, const QString& image, bool feuilleCommune)
{
    PresentationPageWeb presentation;
    presentation.jeuCaracteres = QStringLiteral("utf-8");
    presentation.avantFiche =
        QStringLiteral("<p><a href=\"../index.html\">Retour à la liste des films</a></p>");
    if (feuilleCommune)
        presentation.feuilleLiee = QStringLiteral("../style.css");
    return EcrirePageWeb(document, image, presentation);
}

// Puts the finished site in place of `dossier`.
Resultat MettreEnPlace(const QString& construit, const QString& dossier)
{
    const QFileInfo cible(dossier);
    const QString nom = QDir::toNativeSeparators(dossier);
    // When the target does not exist a single rename is enough. If that rename fails, the general
    // error at the end is returned.
    if (!cible.exists()) {
        if (QDir().rename(construit, dossier))
            return Resultat::Succes();
    } else if (!cible.isDir()) {
        return Resultat::Echec(Erreur::FormatNonReconnu,
                               QStringLiteral("« %1 » est un fichier, pas un dossier.").arg(nom));
    } else {
        QDir ancien(dossier);
        const bool vide =
            ancien.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // Only an empty folder or one holding an index.html is replaced, so a folder of other
        // files is never deleted.
        if (!vide && !ancien.exists(QStringLiteral("index.html"))) {
            return Resultat::Echec(
                Erreur::Autre, QStringLiteral("Le dossier « %1 » n'est pas vide et ne contient pas un site "
                                              "exporté : choisissez un dossier vide.")
                                   .arg(nom));
        }
        // The earlier site is moved aside first and deleted only after the new one is in place. If
        // the second rename fails, the earlier site is put back and the error is returned.
        const QString mis = construit + QStringLiteral(".ancien");
        if (QDir().rename(dossier, mis)) {
            if (QDir().rename(construit, dossier)) {
                QDir(mis).removeRecursively();
                return Resultat::Succes();
            }
            QDir().rename(mis, dossier); // put the earlier site back
        }
    }
    return Resultat::Echec(Erreur::EcritureImpossible,
                           QStringLiteral("Impossible de créer le dossier \"%1\".").arg(nom));
}

} // namespace

const QStringList& ChampsCsv()
{
    // Built once, on the first call, in the schema's order, leaving out auto-increment and binary
    // fields. The header and every row use this same list, so their columns line up.
    static const QStringList champs = [] {
        QStringList c;
        for (const DescriptionChamp& d : SchemaFilms().champs) {
            if (!d.autoIncrement && d.type != TypeChamp::Binaire)
                c << d.nom;
        }
        return c;
    }();
    return champs;
}

Resultat ExporterCsv(Table& films, const QString& chemin, bool tableur, RapportExport& rapport)
{
    rapport = RapportExport();
    // For a spreadsheet the file uses ';' and Windows-1252 with no byte-order mark; otherwise it
    // uses ',' and UTF-8 behind a byte-order mark. DecoderTexteCsv recognises both.
    const QChar separateur = tableur ? u';' : u',';
    const QString finLigne = QStringLiteral("\r\n");
    QStringList entete;
    for (const QString& champ : ChampsCsv())
        entete << ChampCsv(champ, separateur);
    QString texte = entete.join(separateur) + finLigne;
    {
        // The guard's block ends before the file is written, so the current record is restored
        // even when writing fails.
        PositionGardee garde(films);
        for (films.First(); !films.Eof(); films.Next()) {
            QStringList valeurs;
            for (const QString& champ : ChampsCsv())
                valeurs << ChampCsv(films.Texte(champ), separateur);
            texte += valeurs.join(separateur) + finLigne;
            ++rapport.films;
        }
    }
    const QByteArray octets = tableur ? EnCp1252(texte, rapport.caracteresRemplaces)
                                      : QByteArrayLiteral("\xEF\xBB\xBF") + texte.toUtf8();
    return EcrireFichierSur(chemin, octets);
}

Resultat ExporterSite(Table& films, const QString& dossier, RapportExport& rapport, const SuiviLecture& suivi)
{
    rapport = RapportExport();
    if (!films.EstOuverte())
        return Table::EchecFermee();
    // The temporary folder is created in the target's parent folder, so the final step only
    // renames inside that folder.
    const QFileInfo cible(QDir::cleanPath(QDir(dossier).absolutePath()));
    // QTemporaryDir deletes the folder when it is destroyed, so any early return below discards
    // the partial site.
    QTemporaryDir construit(cible.absolutePath() + QStringLiteral("/.site-XXXXXX"));
    if (!construit.isValid() || !QDir(construit.path()).mkpath(QStringLiteral("films")) ||
        !QDir(construit.path()).mkpath(QStringLiteral("couvertures"))) {
        return Resultat::Echec(Erreur::EcritureImpossible,
                               QStringLiteral("Impossible de créer le dossier \"%1\".")
                                   .arg(QDir::toNativeSeparators(cible.filePath())));
    }
    const QString racine = construit.path() + u'/';
    // A temporary folder is private; the site is for reading by anyone, a web server included.
    QFile::setPermissions(construit.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther);

    // The list's order: the title index, read through the program's collation.
    Instruction st;
    // The index follows this order. Num then finds each film's record in the table.
    Resultat r = st.Preparer(films.connexion()->db(), "SELECT Num, Titre FROM Donnees ORDER BY Titre");
    if (!r)
        return r;
    QString index = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                   "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html><head>"
                                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
                                   "<title>%1</title>\n</head>\n<body>\n<h1>Liste des films</h1>\n<ul>\n")
                        .arg(TitrePageWeb.toHtmlEscaped());
    const qint64 total = films.RecordCount();
    QString feuille;
    DocumentFiche premier; // the document whose style sheet is style.css
    {
        PositionGardee garde(films);
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const qint64 num = sqlite3_column_int64(st.get(), 0);
            const QString titre =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)),
                                  sqlite3_column_bytes(st.get(), 1));
            const QString numero = QString::number(num);
            DocumentFiche document;
            // A film whose record cannot be found or printed still appears in the index, but with
            // no link; its title goes into `rapport.sansPage`.
            if (!films.Locate(QStringLiteral("Num"), numero) || !ConstruireImpression(films, document)) {
                rapport.sansPage << titre;
                index += QStringLiteral("<li>%1</li>\n").arg(titre.toHtmlEscaped());
                continue;
            }
            QString image;
            if (const ImageFiche* couverture = document.Image()) {
                // Covers are named by the record's number. The page links to them with "../"
                // because pages sit in films/.
                image = QStringLiteral("couvertures/%1.jpg").arg(numero);
                r = EcrireFichierSite(racine + image, couverture->octets);
                if (!r)
                    return r;
                ++rapport.couvertures;
            }
            // The first film that gets a page supplies style.css, with its lines ended by CR LF.
            // Every later page is compared with that film's document to decide whether it links
            // the sheet.
            if (feuille.isEmpty()) {
                feuille = FeuilleDeStylePageWeb(document);
                feuille.replace(u'\n', QStringLiteral("\r\n"));
                premier = document;
            }
            const QString page = QStringLiteral("films/%1.html").arg(numero);
            r = EcrireFichierSite(
                racine + page, PageFilm(document, image.isEmpty() ? QString() : QStringLiteral("../") + image,
                                        MemeFeuilleDeStyle(document, premier))
                                   .toUtf8());
            if (!r)
                return r;
            index += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(page, titre.toHtmlEscaped());
            // Progress is reported every 256 films, so an export of 300 films reports once, at
            // 256. An answer of false cancels, and the temporary folder is then removed.
            if (++rapport.films % 256 == 0 && suivi && !suivi(rapport.films, total))
                return Resultat::Echec(Erreur::Annulation, QStringLiteral("Exportation annulée."));
        }
        // Any step result other than the end of the rows is a database error.
        if (rc != SQLITE_DONE)
            return films.connexion()->Erreur();
    }
    index += QStringLiteral("</ul>\n</body></html>\n");
    // style.css is written only when at least one page was built.
    if (!feuille.isEmpty()) {
        r = EcrireFichierSite(racine + QStringLiteral("style.css"), feuille.toUtf8());
        if (!r)
            return r;
    }
    r = EcrireFichierSite(racine + QStringLiteral("index.html"), index.toUtf8());
    if (!r)
        return r;
    r = MettreEnPlace(construit.path(), cible.filePath());
    // Once the folder has been renamed into place, auto-removal is turned off so that the
    // destructor leaves that path alone.
    if (r)
        construit.setAutoRemove(false);
    return r;
}
