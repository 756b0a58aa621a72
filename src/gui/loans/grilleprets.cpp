/*
 * Shows a loans register as a fixed grid: row 0 holds the column titles and row n the entry
 * m_lignes[n − 1]; OnDrawCell paints each cell and OnSelectCell may refuse a selection. m_top is
 * the first row in view and m_row the selected one. DefinirTopRow keeps m_top in range and the
 * attached bar in step, and MettreAJourBarre refits the bar after a refill or a resize. Mouse,
 * keys and wheel all select and scroll through these.
 */
#include "grilleprets.h"

#include "widgets/habillage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

GrillePrets::GrillePrets(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("prGrille"));
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel of the rows is painted by the owner; the background shows only below the last row.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GrillePrets::AttacherBarre(QScrollBar* barre)
{
    m_barre = barre;
    m_barre->setSingleStep(1);
    // DefinirTopRow writes the value back to the bar only when the two differ, so the bar and the
    // grid do not keep calling each other.
    connect(m_barre, &QScrollBar::valueChanged, this, &GrillePrets::DefinirTopRow);
    MettreAJourBarre();
}

void GrillePrets::ReduireAUneLigne()
{
    m_lignes.clear();
    m_lignes.shrink_to_fit();
    m_row = 0;
    m_top = 0;
    MettreAJourBarre();
    update();
}

void GrillePrets::Remplir(const std::array<QString, NombreColonnes>& titres, std::vector<LignePret> lignes)
{
    m_titres = titres;
    m_lignes = std::move(lignes);
    m_row = 0;
    m_top = 0;
    MettreAJourBarre();
    update();
}

QString GrillePrets::Cellule(int colonne, int ligne) const
{
    if (colonne < 0 || colonne >= NombreColonnes || ligne < 0 || ligne >= RowCount())
        return QString();
    if (ligne == 0)
        return m_titres[static_cast<size_t>(colonne)];
    const LignePret& l = Ligne(ligne);
    switch (colonne) {
    case 0:
        return l.titre;
    case 1:
        return l.emprunteur;
    case 2:
        return l.date;
    default:
        return l.prete;
    }
}

void GrillePrets::DefinirLigne(int ligne, const LignePret& valeurs)
{
    // Row n is stored at index n − 1 because row 0 holds the titles; at() throws for a row outside
    // the register, row 0 included.
    m_lignes.at(static_cast<size_t>(ligne - 1)) = valeurs;
    update();
}

bool GrillePrets::SelectionnerLigne(int ligne)
{
    if (ligne < 0 || ligne >= RowCount())
        return false;
    // The handler may refuse the row; it is asked with column 0.
    if (OnSelectCell && !OnSelectCell(0, ligne))
        return false;
    m_row = ligne;
    RendreVisible(ligne);
    update();
    return true;
}

void GrillePrets::DefinirTopRow(int ligne)
{
    // Held between 0 and TopRowMaximal, so the wheel or a key may ask past either end; an
    // unchanged top row causes no repaint.
    ligne = qBound(0, ligne, TopRowMaximal());
    if (ligne == m_top)
        return;
    m_top = ligne;
    if (m_barre != nullptr && m_barre->value() != m_top)
        m_barre->setValue(m_top);
    update();
}

QRect GrillePrets::CellRect(int colonne, int ligne) const
{
    if (colonne < 0 || colonne >= NombreColonnes || ligne < m_top || ligne >= RowCount())
        return QRect();
    int x = 0;
    for (int k = 0; k < colonne; ++k)
        x += LargeursColonnes[static_cast<size_t>(k)];
    const int y = (ligne - m_top) * HauteurLigne;
    if (y >= height())
        return QRect();
    return QRect(x, y, LargeursColonnes[static_cast<size_t>(colonne)], HauteurLigne);
}

bool GrillePrets::MouseToCell(const QPoint& point, int& colonne, int& ligne) const
{
    if (point.x() < 0 || point.y() < 0 || point.x() >= LargeurTotale)
        return false;
    const int l = m_top + point.y() / HauteurLigne;
    if (l >= RowCount())
        return false;
    int k = 0;
    for (int x = LargeursColonnes[0]; point.x() >= x; x += LargeursColonnes[static_cast<size_t>(k)])
        ++k;
    colonne = k;
    ligne = l;
    return true;
}

void GrillePrets::MettreAJourBarre()
{
    if (m_barre == nullptr)
        return;
    // Signals are blocked so that refitting the bar does not call DefinirTopRow back.
    const QSignalBlocker blocage(m_barre);
    m_barre->setRange(0, TopRowMaximal());
    m_barre->setPageStep(LignesVisibles());
    m_barre->setValue(m_top);
    m_barre->setEnabled(TopRowMaximal() > 0);
}

void GrillePrets::RendreVisible(int ligne)
{
    // Scrolls only as far as needed: a row above the view becomes the top one, and a row below
    // becomes the last visible one; with 20 visible rows and m_top 0, row 25 gives top row 6.
    if (ligne < m_top)
        DefinirTopRow(ligne);
    else if (ligne >= m_top + LignesVisibles())
        DefinirTopRow(ligne - LignesVisibles() + 1);
}

void GrillePrets::paintEvent(QPaintEvent* evenement)
{
    QPainter peintre(this);
    peintre.fillRect(evenement->rect(), Habillage::Creme);
    if (!OnDrawCell)
        return;
    // Only the rows in view, however many films the register holds.
    const int premiere = m_top + evenement->rect().top() / HauteurLigne;
    // With 20-pixel rows and m_top 10, an area from y 0 to 99 covers rows 10 to 14, capped at the
    // last row.
    const int derniere = qMin(RowCount() - 1, m_top + evenement->rect().bottom() / HauteurLigne);
    for (int ligne = premiere; ligne <= derniere; ++ligne) {
        for (int colonne = 0; colonne < NombreColonnes; ++colonne) {
            const QRect rect = CellRect(colonne, ligne);
            if (rect.isEmpty() || !rect.intersects(evenement->rect()))
                continue;
            peintre.save();
            // Each cell is clipped so that OnDrawCell cannot paint into its neighbours; save and
            // restore keep one cell's clip and pen from reaching the next.
            peintre.setClipRect(rect);
            OnDrawCell(peintre, colonne, ligne, rect);
            peintre.restore();
        }
    }
}

void GrillePrets::SelectionnerSousSouris(const QPoint& point)
{
    int colonne = 0;
    int ligne = 0;
    // Without a handler, any cell under the pointer selects its row; unlike SelectionnerLigne,
    // this does not scroll.
    if (MouseToCell(point, colonne, ligne) && (!OnSelectCell || OnSelectCell(colonne, ligne))) {
        m_row = ligne;
        update();
    }
}

void GrillePrets::mousePressEvent(QMouseEvent* evenement)
{
    if (evenement->button() == Qt::LeftButton)
        SelectionnerSousSouris(evenement->position().toPoint());
    // MouseDown is emitted for every button, even when no cell was selected.
    emit MouseDown(evenement);
}

void GrillePrets::mouseDoubleClickEvent(QMouseEvent* evenement)
{
    emit MouseDown(evenement);
}

void GrillePrets::keyPressEvent(QKeyEvent* evenement)
{
    const int page = LignesVisibles();
    int cible = m_row;
    switch (evenement->key()) {
    case Qt::Key_Up:
        cible = m_row - 1;
        break;
    case Qt::Key_Down:
        cible = m_row + 1;
        break;
    case Qt::Key_PageUp:
        cible = m_row - page;
        break;
    case Qt::Key_PageDown:
        cible = m_row + page;
        break;
    case Qt::Key_Home:
        cible = 0;
        break;
    case Qt::Key_End:
        cible = RowCount() - 1;
        break;
    default:
        QWidget::keyPressEvent(evenement);
        return;
    }
    cible = qBound(0, cible, RowCount() - 1);
    // A row that may not be selected (the title row) is stepped over downwards, but still brought
    // into view: Home shows the title row with the first film selected.
    int choisie = cible;
    while (choisie < RowCount() && OnSelectCell && !OnSelectCell(0, choisie))
        ++choisie;
    // When every row from the target down is refused, or the row found is already selected, the
    // selection stays as it is; the target row is still scrolled into view.
    if (choisie < RowCount() && choisie != m_row)
        SelectionnerLigne(choisie);
    RendreVisible(cible);
}

void GrillePrets::wheelEvent(QWheelEvent* evenement)
{
    // One notch is 120 units and scrolls three rows; a delta below 120 divides to zero and scrolls
    // nothing, and the event is accepted either way.
    const int crans = evenement->angleDelta().y() / 120;
    if (crans != 0)
        DefinirTopRow(m_top - 3 * crans);
    evenement->accept();
}

void GrillePrets::resizeEvent(QResizeEvent* evenement)
{
    QWidget::resizeEvent(evenement);
    // A new height changes how many rows fit, so m_top is held in range again and the bar's range
    // and page step are refitted.
    DefinirTopRow(m_top);
    MettreAJourBarre();
}
