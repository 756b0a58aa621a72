#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QStringList>

// A label of the sheet view: one font, one colour, no background of its own. By default a single
// '&' marks the next letter as a keyboard accelerator: it is not drawn and that letter is underlined,
// while "&&" draws one '&'. Without accelerator the text is drawn exactly as it is.
class TEtiquetteFiche : public QLabel
{
    Q_OBJECT

public:
    explicit TEtiquetteFiche(QWidget* parent = nullptr);

    bool accelerateur() const { return m_accelerateur; }
    void definirAccelerateur(bool accelerateur);
    QColor couleur() const { return m_couleur; }
    void definirCouleur(const QColor& couleur);

    // A text too wide for one line keeps its start: the font shrinks down to `plancher` pixels, then
    // the text wraps onto two lines, the second one ending with "…" when it still does not fit.
    void definirAjustement(int plancher);
    struct MiseEnPage
    {
        QFont police;
        QStringList lignes;
    };
    // The lines drawn and their font, for the current text and size.
    MiseEnPage miseEnPage() const;

signals:
    void doubleClic();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;

private:
    bool m_accelerateur = true;
    QColor m_couleur;
    int m_plancher = 0; // 0: drawn as it is, on one line
};
