#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

// The statistics chart's legend: one line per bar with its colour swatch, the value of the category
// and, right-aligned in a column of their own, the count. It lays itself out in the room the chart
// gives it: one row below the plot when every line fits side by side, else one column down the
// right-hand side, else rows of columns below; a label is shortened only when even that overflows.
class LegendeStatistiques : public QWidget
{
    Q_OBJECT

public:
    struct Entree
    {
        QString valeur;
        qint64 nombre = 0;
        QColor couleur;
    };

    enum class Placement
    {
        Dessous,
        Droite,
    };

    // Where each line is drawn, in the legend's own coordinates.
    struct Ligne
    {
        QRect pastille;
        QRect valeur;
        QRect nombre;
        QString texteValeur; // as drawn: the whole value unless the legend had to shorten it
    };

    explicit LegendeStatistiques(QWidget* parent = nullptr);

    void Remplir(const QList<Entree>& entrees);
    const QList<Entree>& Entrees() const { return m_entrees; }

    // Lays the lines out for a chart of `zone` and gives the legend its size; the chart places it.
    void Disposer(const QSize& zone);
    Placement placement() const { return m_placement; }
    const QList<Ligne>& Lignes() const { return m_lignes; }

    // Draws the legend from its top-left corner: on screen and on the printed chart.
    void Peindre(QPainter& peintre) const;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QList<Entree> m_entrees;
    QList<Ligne> m_lignes;
    Placement m_placement = Placement::Dessous;
    int m_colonnes = 1;
    int m_rangees = 0;
    int m_hauteurLigne = 0;
    int m_largeurCase = 0;
};
