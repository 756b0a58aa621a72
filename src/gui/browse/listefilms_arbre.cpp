/*
 * Implements the film list's tree view and the delegate that draws its rows. The view forwards
 * mouse presses, non-repeated key releases and resizes as signals, each after Qt's own handling,
 * so the list panel sees the selection and size already updated. The delegate gives every row the
 * height ArbreFilms::HauteurLigne and paints it itself: background, outline, the text lines
 * computed by LignesAffichees, then a bullet. Rows without a parent are drawn as headings or
 * groups, deeper rows as titles, and a selected row overrides both looks.
 */
#include "listefilms_arbre.h"

#include "widgets/polices.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <vector>

namespace {

// Row backgrounds for a selected row, a level-0 heading or group, and a title; FondTitre is also
// set as the view's base, so the empty space below the last row matches the title rows.
const QColor FondSelection(222, 186, 128);
const QColor FondGroupe(208, 154, 98);
const QColor FondTitre(246, 234, 200);
// Outline colour of every row, drawn just inside its rectangle.
const QColor Contour(157, 119, 80);

} // namespace

ArbreFilms::ArbreFilms(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // No indentation and no root decoration: the delegate draws its own margins (12 pixels for
    // level 0, 20 for titles) and its own bullets.
    setIndentation(0);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    setAnimated(false);
    // Every row gets the same height from sizeHint, which is what uniform row heights require.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Per-pixel scrolling lets the panel's separate scroll bar move the content by pixels instead
    // of by whole rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The list panel's own scroll bar stands beside the tree instead.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    header()->setStretchLastSection(false);
    viewport()->setCursor(Qt::PointingHandCursor);
    setCursor(Qt::PointingHandCursor);
    QPalette creme = palette();
    creme.setColor(QPalette::Base, FondTitre);
    creme.setColor(QPalette::Window, FondTitre);
    setPalette(creme);
}

void ArbreFilms::mousePressEvent(QMouseEvent* evenement)
{
    // The base handling runs first, so the clicked row is already selected and current when the
    // panel receives SourisEnfoncee.
    QTreeView::mousePressEvent(evenement);
    emit SourisEnfoncee(evenement);
}

void ArbreFilms::keyReleaseEvent(QKeyEvent* evenement)
{
    QTreeView::keyReleaseEvent(evenement);
    // A held key repeats press and release: the film is shown once, when the key really comes up.
    if (!evenement->isAutoRepeat())
        emit ToucheRelachee(evenement);
}

void ArbreFilms::resizeEvent(QResizeEvent* evenement)
{
    // Emitted after the base resize, so handlers read the new viewport size.
    QTreeView::resizeEvent(evenement);
    emit Redimensionne();
}

DelegueListeFilms::DelegueListeFilms(QObject* parent) : QStyledItemDelegate(parent) {}

QFont DelegueListeFilms::PoliceListe()
{
    return Polices::Programme();
}

QStringList DelegueListeFilms::LignesAffichees(const QString& texte, const QFont& police, int largeur,
                                               int hauteur)
{
    QStringList lignes;
    // An empty text or a width of zero or less gives no lines, and paint then draws only the
    // background, outline and bullet.
    if (texte.isEmpty() || largeur <= 0)
        return lignes;
    const QFontMetrics mesures(police);
    QTextLayout mise(texte, police);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    mise.setTextOption(option);

    struct Morceau
    {
        int debut;
        int longueur;
    };
    std::vector<Morceau> morceaux;
    bool suite = false;
    int y = 0;
    mise.beginLayout();
    for (;;) {
        QTextLine ligne = mise.createLine();
        if (!ligne.isValid())
            break;
        ligne.setLineWidth(largeur);
        // The first line is always drawn; the next ones only when they fit whole.
        if (!morceaux.empty() && y + mesures.height() > hauteur) {
            // suite records that text remains beyond the lines kept. With a 27-pixel zone (a
            // 29-pixel row less its 1-pixel insets) and, say, a font height of 14 and a line
            // spacing of 16, the second line tests 16 + 14 = 30 > 27, so only one line is kept and
            // suite is set.
            suite = true;
            break;
        }
        morceaux.push_back({ligne.textStart(), ligne.textLength()});
        y += mesures.lineSpacing();
    }
    mise.endLayout();

    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        const bool derniere = i + 1 == morceaux.size();
        // When all the text fits, each line uses exactly its laid-out range; a range can end with
        // the space at its wrap point, which trimmed removes before elidedText measures the line
        // against largeur.
        const QString morceau = derniere && suite ? texte.mid(morceaux[i].debut)
                                                  : texte.mid(morceaux[i].debut, morceaux[i].longueur);
        // The last line drawn carries the rest of the text, cut with an ellipsis.
        lignes << mesures.elidedText(morceau.trimmed(), Qt::ElideRight, largeur);
    }
    return lignes;
}

QSize DelegueListeFilms::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Only the fixed height matters here; the width is taken from the view's option.
    return QSize(option.rect.width(), ArbreFilms::HauteurLigne);
}

void DelegueListeFilms::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const bool selectionne = option.state.testFlag(QStyle::State_Selected);
    // A row with no parent is level 0: the heading of the alphabetical list or a group of the
    // grouped list.
    const bool niveau0 = !index.parent().isValid();
    QColor fond = FondTitre;
    QColor encre = Qt::black;
    QFont police = PoliceListe();
    // Selection takes precedence, so a selected group is drawn like a selected title: bold on the
    // selection background, without underline or white ink.
    if (selectionne) {
        fond = FondSelection;
        police.setBold(true);
    } else if (niveau0) {
        fond = FondGroupe;
        encre = Qt::white;
        police.setBold(true);
        police.setUnderline(true);
    }

    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, fond);
    painter->setPen(Contour);
    painter->setBrush(fond);
    painter->drawRect(r.adjusted(0, 0, -1, -1));

    // The margins leave room on the left for the 5-pixel bullet, placed 2 pixels (level 0) or 8
    // pixels (title) from the row's edge.
    const int marge = niveau0 ? 12 : 20;
    const QRect zone = r.adjusted(marge, 1, -marge, -1);
    const QFontMetrics mesures(police);
    painter->setFont(police);
    painter->setPen(encre);
    // The first line is always drawn even when the zone is shorter than it; the clip keeps it out
    // of the neighbouring rows.
    painter->setClipRect(zone);
    int y = zone.top();
    const QString texte = index.data(Qt::DisplayRole).toString();
    for (const QString& ligne : LignesAffichees(texte, police, zone.width(), zone.height())) {
        painter->drawText(QRect(zone.left(), y, zone.width(), mesures.height()),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ligne);
        y += mesures.lineSpacing();
    }
    // Clipping is switched off because the bullet lies left of the text zone and would otherwise
    // be cut away.
    painter->setClipping(false);

    // The bullet: a square for a heading or group, a disc for a title.
    const QRect puce(r.left() + (niveau0 ? 2 : 8), zone.top() + 4, 5, 5);
    // The square is filled as it is; only the disc turns antialiasing on, and restore below takes
    // that setting back with the others.
    if (niveau0) {
        painter->fillRect(puce, encre);
    } else {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(encre);
        painter->drawEllipse(QRectF(puce));
    }
    painter->restore();
}
