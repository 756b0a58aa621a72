/*
 * Fills the repainted area with the fixed background, then draws any picture unscaled at (0, 0).
 * Every paint fills its whole rect, as WA_OpaquePaintEvent requires.
 */
#include "panneauimage.h"

#include <QPaintEvent>
#include <QPainter>

PanneauImage::PanneauImage(QWidget* parent, const QColor& fond) : QWidget(parent), m_fond(fond)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanneauImage::setImage(const QPixmap& image)
{
    m_image = image;
    update();
}

void PanneauImage::paintEvent(QPaintEvent* evenement)
{
    QPainter peintre(this);
    peintre.fillRect(evenement->rect(), m_fond);
    if (!m_image.isNull())
        peintre.drawPixmap(0, 0, m_image);
}
