/*
 * Builds a text document from a sheet's blocks (styled paragraphs, tables with merged cells, JPEG
 * images) and paints it page by page onto a printer or a PDF. Constructeur writes each block
 * through one cursor, looking styles up by index in the sheet's style lists and registering
 * decoded images as document resources. ConstruireDocumentTexte runs the whole build inside one
 * edit block. ImprimerFiche sets the device's margins and makes it the layout's paint device
 * before building, so images are decoded for that device, then paints the laid-out document in
 * page-height strips. ImprimerFichePdf renders into memory and writes the file only when rendering
 * succeeded.
 */
#include "impressionfiche.h"

#include "documentfiche.h"
#include "imaging/jpeg.h"
#include "system/fichiers.h"
#include "system/messagesysteme.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace {

// A style index outside the sheet's text styles gives a default format, so a bad number keeps the
// text in the default font instead of failing; DejaVu Sans is the fallback family when the style's
// font is missing.
QTextCharFormat FormatTexte(const DocumentFiche& fiche, int style)
{
    QTextCharFormat f;
    if (style < 0 || style >= static_cast<int>(fiche.stylesTexte.size()))
        return f;
    const StyleTexte& s = fiche.stylesTexte[static_cast<size_t>(style)];
    QFont police;
    police.setFamilies({s.police, QStringLiteral("DejaVu Sans")});
    police.setPointSize(s.taillePoints);
    police.setBold(s.gras);
    police.setUnderline(s.souligne);
    police.setCapitalization(s.majuscules ? QFont::AllUppercase : QFont::MixedCase);
    f.setFont(police);
    f.setForeground(s.couleur);
    return f;
}

// Same bounds rule as FormatTexte: an unknown paragraph style leaves the block's default alignment
// and margins.
QTextBlockFormat FormatParagraphe(const DocumentFiche& fiche, int style)
{
    QTextBlockFormat f;
    if (style < 0 || style >= static_cast<int>(fiche.stylesParagraphe.size()))
        return f;
    const StyleParagraphe& s = fiche.stylesParagraphe[static_cast<size_t>(style)];
    f.setAlignment(s.alignement);
    f.setTopMargin(s.decalageHaut);
    f.setBottomMargin(s.decalageBas);
    return f;
}

// Holds the sheet for style lookups, the document that receives image resources, and the ratio of
// device dpi to 96 used to size decoded images.
class Constructeur
{
public:
    Constructeur(const DocumentFiche& fiche, QTextDocument& document, qreal echelle)
        : m_fiche(fiche), m_document(document), m_echelle(echelle)
    {}

    // The cursor is on an empty block; fills it with the paragraph.
    void Paragraphe(QTextCursor& curseur, const ::Paragraphe& p)
    {
        curseur.setBlockFormat(FormatParagraphe(m_fiche, p.styleParagraphe));
        const QTextCharFormat f = FormatTexte(m_fiche, p.styleTexte);
        curseur.setBlockCharFormat(f);
        QString texte = p.texte;
        // CR LF is turned into LF before lone CRs, so a Windows break gives one line, not two:
        // "a\r\nb\rc" becomes "a\nb\nc", then "a", "b" and "c" separated by line separators in a
        // single block.
        texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texte.replace(u'\r', u'\n');
        // Line breaks kept inside the one paragraph.
        texte.replace(u'\n', QChar::LineSeparator);
        curseur.insertText(texte, f);
    }

    Resultat Image(QTextCursor& curseur, const ImageFiche& image)
    {
        QString erreur;
        // Decoded at the target's resolution; the layout scales the display size itself.
        const QSize taille = image.tailleAffichage;
        // An image shown at 96 by 48 on a 300 dpi device, where the scale is 3.125, is decoded at
        // 300 by 150 pixels.
        const QImage decodee = DecoderJpeg(image.octets, taille * m_echelle, &erreur);
        if (decodee.isNull())
            return Resultat::Echec(erreur);
        // The image format refers to the decoded image only through this resource URL built from
        // the image's name.
        const QUrl nom(QStringLiteral("kinobral://%1").arg(image.nom));
        m_document.addResource(QTextDocument::ImageResource, nom, decodee);
        curseur.setBlockFormat(FormatParagraphe(m_fiche, image.styleParagraphe));
        QTextImageFormat f;
        f.setName(nom.toString());
        // Width and height are the display size, not the decoded size, so the layout draws the
        // larger resource scaled down to that size.
        f.setWidth(taille.width());
        f.setHeight(taille.height());
        f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        curseur.insertImage(f);
        return Resultat::Succes();
    }

    Resultat Tableau(QTextCursor& curseur, const TableauFiche& t)
    {
        QTextTableFormat format;
        format.setBorder(t.largeurBordure);
        format.setBorderBrush(t.couleurBordure);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellPadding(t.marge);
        format.setCellSpacing(t.espacementVertical);
        format.setWidth(QTextLength(QTextLength::FixedLength, t.largeurPreferee));
        format.setAlignment(Qt::AlignLeft);
        format.setMargin(0);
        format.setBorderCollapse(true);
        QList<QTextLength> colonnes;
        // Column widths are taken from the first row only, and constraints are set only when at
        // least one of its cells has a preferred width; the rest become variable columns the
        // layout sizes itself.
        bool largeurs = false;
        for (const CelluleFiche& c : t.cellules.front())
            largeurs = largeurs || c.largeurPreferee > 0;
        for (const CelluleFiche& c : t.cellules.front())
            colonnes << (c.largeurPreferee > 0 ? QTextLength(QTextLength::FixedLength, c.largeurPreferee)
                                               : QTextLength(QTextLength::VariableLength, 0));
        if (largeurs)
            format.setColumnWidthConstraints(colonnes);
        QTextTable* tableau = curseur.insertTable(t.lignes, t.colonnes, format);
        for (int l = 0; l < t.lignes; ++l) {
            for (int c = 0; c < t.colonnes; ++c) {
                const CelluleFiche& cellule = t.Cellule(l, c);
                // A covered cell is part of a merge and is filled through the cell that spans it.
                if (cellule.couverte)
                    continue;
                // The merge is made before cellAt, so the cursor below lands in the merged cell.
                if (cellule.lignesFusion > 1 || cellule.colonnesFusion > 1)
                    tableau->mergeCells(l, c, cellule.lignesFusion, cellule.colonnesFusion);
                QTextTableCell tc = tableau->cellAt(l, c);
                QTextCursor dedans = tc.firstCursorPosition();
                // A new cell starts with one empty block: the first paragraph or image goes into
                // it, each later one into a new block.
                bool premier = true;
                for (const ::Paragraphe& p : cellule.paragraphes) {
                    if (!premier)
                        dedans.insertBlock();
                    Paragraphe(dedans, p);
                    premier = false;
                }
                for (const ImageFiche& image : cellule.images) {
                    if (!premier)
                        dedans.insertBlock();
                    const Resultat r = Image(dedans, image);
                    // A failed image ends the whole table build and the failure goes back up
                    // through Construire.
                    if (!r)
                        return r;
                    premier = false;
                }
                // A row without text keeps the preferred height of its first cell.
                if (cellule.paragraphes.empty() && cellule.images.empty() && cellule.hauteurPreferee > 0) {
                    QTextBlockFormat bf;
                    bf.setLineHeight(cellule.hauteurPreferee, QTextBlockFormat::MinimumHeight);
                    dedans.setBlockFormat(bf);
                }
                // The cell's format lives in its first character: set it once the text is in.
                QTextTableCellFormat cf = tc.format().toTableCellFormat();
                cf.setBackground(cellule.couleur.isValid() ? QBrush(cellule.couleur) : QBrush(Qt::NoBrush));
                // Only an alignment holding the top flag gives top; bottom or any other value is
                // drawn centred.
                cf.setVerticalAlignment(cellule.alignementVertical & Qt::AlignTop
                                            ? QTextCharFormat::AlignTop
                                            : QTextCharFormat::AlignMiddle);
                cf.setBorder(t.largeurBordureCellule);
                tc.setFormat(cf);
            }
        }
        // Puts the cursor after the table, in the block insertTable left there.
        curseur.movePosition(QTextCursor::End);
        return Resultat::Succes();
    }

private:
    const DocumentFiche& m_fiche;
    QTextDocument& m_document;
    qreal m_echelle;
};

// Adds the sheet's blocks to the empty document at the cursor.
Resultat Construire(Constructeur& constructeur, const DocumentFiche& fiche, QTextCursor& curseur)
{
    // The first paragraph, and the first one after a table, reuse the block the cursor is on
    // instead of inserting one.
    bool premier = true;
    for (const BlocFiche& bloc : fiche.blocs) {
        if (const auto* p = std::get_if<Paragraphe>(&bloc)) {
            if (!premier)
                curseur.insertBlock();
            constructeur.Paragraphe(curseur, *p);
        } else {
            // insertTable leaves a block after the table, where the next paragraph goes.
            const Resultat r = constructeur.Tableau(curseur, std::get<TableauFiche>(bloc));
            if (!r)
                return r;
            curseur.movePosition(QTextCursor::End);
            // The block after a table is given an empty normal left paragraph; a following
            // paragraph then overwrites its format in place, and a sheet ending with a table keeps
            // it as an empty last line.
            constructeur.Paragraphe(curseur, ::Paragraphe{QString(), StyleNormal, ParaGauche});
            premier = true;
            continue;
        }
        premier = false;
    }
    return Resultat::Succes();
}

} // namespace

Resultat ConstruireDocumentTexte(const DocumentFiche& fiche, QTextDocument& document, qreal echelle)
{
    // The document is reset, its own margin dropped because the page margins are set on the
    // device, and undo history turned off since nothing is undone.
    document.clear();
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
    Constructeur constructeur(fiche, document, echelle);
    QTextCursor curseur(&document);
    // One edit for the whole build: the layout runs once at the end. Without it every line put into a
    // table cell lays the whole table out again, and a long actors box prints in quadratic time.
    curseur.beginEditBlock();
    const Resultat r = Construire(constructeur, fiche, curseur);
    curseur.endEditBlock();
    return r;
}

Resultat ImprimerFiche(const DocumentFiche& fiche, QPagedPaintDevice& appareil)
{
    // Margins are set first because the printable rectangle read after the build depends on them.
    appareil.setPageMargins(
        QMarginsF(fiche.margeGaucheMm, fiche.margeHautMm, fiche.margeDroiteMm, fiche.margeBasMm),
        QPageLayout::Millimeter);
    QTextDocument document;
    // With the device as paint device, fonts are measured at its resolution, so line breaks match
    // what is printed.
    document.documentLayout()->setPaintDevice(&appareil);
    // At 300 dpi the scale is 300 / 96 = 3.125.
    const qreal echelle = appareil.logicalDpiX() / 96.0;
    const Resultat r = ConstruireDocumentTexte(fiche, document, echelle);
    if (!r)
        return r;
    // The page is the printable area in device pixels: A4 is 210 mm wide, so 20 mm margins each
    // side leave 170 mm, about 2008 pixels at 300 dpi.
    const QRect zone = appareil.pageLayout().paintRectPixels(appareil.logicalDpiX());
    const QSizeF page(zone.width(), zone.height());
    // Setting the page size makes the layout paginate at that height; pageCount below depends on
    // it.
    document.setPageSize(page);

    QPainter peintre;
    // If painting cannot start, nothing has been drawn and the failure is returned.
    if (!peintre.begin(&appareil))
        return Resultat::Echec(QStringLiteral("L'impression de la fiche n'a pas pu commencer."));
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            appareil.newPage();
        // Page i shows the band of the document from i to i+1 page heights: the painter is moved
        // up by i heights and clipped to that band; save and restore keep the shifts from adding
        // up.
        peintre.save();
        peintre.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.clip = QRectF(0, i * page.height(), page.width(), page.height());
        peintre.setClipRect(contexte.clip);
        document.documentLayout()->draw(&peintre, contexte);
        peintre.restore();
    }
    peintre.end();
    return Resultat::Succes();
}

Resultat ImprimerFichePdf(const DocumentFiche& fiche, const QString& chemin)
{
    // Made in memory, then written whole through a file renamed over the old one: a failure (a full
    // disk) leaves an existing PDF as it was.
    QBuffer tampon;
    // The buffer collects the whole PDF, and it is read only after the writer's scope below ends.
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&tampon);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // At 300 dpi ImprimerFiche decodes images at 3.125 times their display size.
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Kinobral 2005"));
        pdf.setCreator(QStringLiteral("Kinobral 2005"));
        const Resultat r = ImprimerFiche(fiche, pdf);
        // A failed render returns before anything is written, so an existing PDF at the path is
        // untouched.
        if (!r)
            return r;
    }
    const Resultat r = EcrireFichierSur(chemin, tampon.data());
    // The system's reason comes from the code the write failure carries.
    if (!r)
        return Resultat::Echec(Erreur::EcritureImpossible,
                               QStringLiteral("Impossible d'enregistrer le fichier « %1 » : %2")
                                   .arg(QDir::toNativeSeparators(chemin), MessageSysteme(r.code())),
                               r.code());
    return Resultat::Succes();
}
