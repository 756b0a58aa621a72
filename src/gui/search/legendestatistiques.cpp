/*
 * Lays out and paints the statistics chart's legend. Remplir stores the entries and drops any
 * earlier layout. Disposer must run before anything shows: it picks the grid of columns and rows,
 * each line's swatch, value and count rectangles, and the widget's size. Peindre draws only from
 * those rectangles and serves both paintEvent and the printed chart. Widths are measured with
 * fractional metrics rounded up, while shortening uses integer metrics.
 */
#include "legendestatistiques.h"

#include "widgets/habillage.h"
#include "widgets/polices.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QColor Trait(128, 64, 64);
constexpr int Marge = 6;        // inside a line, at both ends
constexpr int Ecart = 6;        // between the swatch and the value
constexpr int EcartNombre = 14; // between the longest value and the counts
constexpr int Retrait = 8;      // between the legend and the chart's edges
constexpr int LargeurValeurMinimale = 40;

// The swatch is a square about as tall as the capitals.
int CotePastille(const QFontMetrics& mesure)
{
    // Font height less two, held between 10 and 12: a 15-pixel font gives 13, clamped to 12.
    return std::clamp(mesure.height() - 2, 10, 12);
}

int HauteurLigne(const QFontMetrics& mesure)
{
    // Three pixels above and below the taller of text and swatch.
    return std::max(mesure.height(), CotePastille(mesure)) + 6;
}

// Whole pixels enough for the text: unhinted letters are fractions of a pixel wide.
int Largeur(const QFontMetricsF& mesure, const QString& texte)
{
    return int(std::ceil(mesure.horizontalAdvance(texte)));
}

} // namespace

LegendeStatistiques::LegendeStatistiques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LegendeGraphique"));
    setFont(Polices::Programme());
    // Dragging across the legend zooms the chart as it does elsewhere.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LegendeStatistiques::Remplir(const QList<Entree>& entrees)
{
    m_entrees = entrees;
    m_lignes.clear();
    // The old rectangles would not match the new entries, so nothing is drawn until Disposer runs
    // again.
    update();
}

void LegendeStatistiques::Disposer(const QSize& zone)
{
    m_lignes.clear();
    const int n = int(m_entrees.size());
    // No entries give a zero-sized legend with no rows and no lines, which Peindre leaves
    // unpainted.
    if (n == 0) {
        m_colonnes = 1;
        m_rangees = 0;
        resize(0, 0);
        return;
    }
    const QFontMetrics mesure(font());
    const QFontMetricsF mesureFine(font());
    const int cote = CotePastille(mesure);
    const int hauteurLigne = HauteurLigne(mesure);
    int largeurValeur = 0;
    int largeurNombre = 0;
    for (const Entree& entree : m_entrees) {
        largeurValeur = std::max(largeurValeur, Largeur(mesureFine, entree.valeur));
        largeurNombre = std::max(largeurNombre, Largeur(mesureFine, QString::number(entree.nombre)));
    }
    // Width of one cell for a given value column. The count column is the widest count for every
    // cell.
    const auto largeurCase = [&](int valeur) {
        return Marge + cote + Ecart + valeur + EcartNombre + largeurNombre + Marge;
    };
    // The inset on both sides plus two pixels for the frame lines.
    const int largeurDispo = zone.width() - 2 * Retrait - 2;
    const int hauteurDispo = zone.height() - 2 * Retrait - 2;

    int largeur = largeurCase(largeurValeur);
    // Tried in turn: all lines in one row below; else one column on the right, if it fits the free
    // height and a cell takes at most half the chart's width; else a grid below.
    if (n * largeur <= largeurDispo) {
        m_placement = Placement::Dessous;
        m_colonnes = n;
        m_rangees = 1;
    } else if (n * hauteurLigne <= hauteurDispo && largeur <= zone.width() / 2) {
        m_placement = Placement::Droite;
        m_colonnes = 1;
        m_rangees = n;
    } else {
        // Rows of columns below the plot, which keeps at least half the height: the values are
        // shortened only as far as that needs.
        m_placement = Placement::Dessous;
        for (;;) {
            // As many cells as fit across, at least one, with rows rounded up: 10 entries in 3
            // columns give 4 rows. Each pass trims 10 pixels off the value column until the rows
            // fit half the free height or the values reach 40 pixels.
            m_colonnes = std::max(1, largeurDispo / largeur);
            m_rangees = (n + m_colonnes - 1) / m_colonnes;
            if (m_rangees * hauteurLigne <= hauteurDispo / 2 || largeurValeur <= LargeurValeurMinimale)
                break;
            largeurValeur = std::max(LargeurValeurMinimale, largeurValeur - 10);
            largeur = largeurCase(largeurValeur);
        }
    }

    for (int i = 0; i < n; ++i) {
        // Cells fill left to right, then down, offset by one pixel for the frame.
        const int x = 1 + (i % m_colonnes) * largeur;
        const int y = 1 + (i / m_colonnes) * hauteurLigne;
        Ligne ligne;
        ligne.pastille = QRect(x + Marge, y + (hauteurLigne - cote) / 2, cote, cote);
        ligne.valeur = QRect(ligne.pastille.right() + 1 + Ecart, y, largeurValeur, hauteurLigne);
        ligne.nombre = QRect(x + largeur - Marge - largeurNombre, y, largeurNombre, hauteurLigne);
        const QString& valeur = m_entrees[i].valeur;
        // A value is cut with an ellipsis only when it is wider than its column.
        ligne.texteValeur = Largeur(mesureFine, valeur) <= largeurValeur
                                ? valeur
                                : mesure.elidedText(valeur, Qt::ElideRight, largeurValeur);
        m_lignes << ligne;
    }
    m_hauteurLigne = hauteurLigne;
    m_largeurCase = largeur;
    // Two more pixels on each axis hold the frame.
    resize(m_colonnes * largeur + 2, m_rangees * hauteurLigne + 2);
    update();
}

void LegendeStatistiques::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    Peindre(peintre);
}

void LegendeStatistiques::Peindre(QPainter& peintre) const
{
    if (m_lignes.isEmpty())
        return;
    peintre.save();
    peintre.setFont(font());
    // Fills the widget's rect even when painting for a printer, so the size set by Disposer is
    // what gets drawn.
    peintre.fillRect(rect(), Habillage::Caramel);
    peintre.setPen(Trait);
    // The dividing lines between rows and between columns, then the frame.
    for (int rangee = 1; rangee < m_rangees; ++rangee)
        peintre.drawLine(1, rangee * m_hauteurLigne, width() - 2, rangee * m_hauteurLigne);
    for (int colonne = 1; colonne < m_colonnes; ++colonne)
        peintre.drawLine(colonne * m_largeurCase, 1, colonne * m_largeurCase, height() - 2);
    peintre.setBrush(Qt::NoBrush);
    // The rectangle is shrunk by one on the right and bottom so the frame's pen stays inside the
    // widget.
    peintre.drawRect(rect().adjusted(0, 0, -1, -1));

    for (int i = 0; i < m_lignes.size(); ++i) {
        const Ligne& ligne = m_lignes[i];
        peintre.setPen(Trait);
        peintre.setBrush(m_entrees[i].couleur);
        peintre.drawRect(ligne.pastille.adjusted(0, 0, -1, -1));
        peintre.setPen(Qt::white);
        peintre.drawText(ligne.valeur, Qt::AlignLeft | Qt::AlignVCenter, ligne.texteValeur);
        peintre.drawText(ligne.nombre, Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(m_entrees[i].nombre));
    }
    peintre.restore();
}
