/*
 * Drags a frameless window. The event filter on the window catches left presses inside the band.
 * `Commencer` asks the window system to move the window; when that fails it records an anchor and
 * switches to a manual move. `Suivre` then moves the window on each mouse move until the button is
 * released.
 */
#include "deplacementfenetre.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

void DeplacementFenetre::SuivreBandeau(int hauteur)
{
    // The filter is installed only on the first call; later calls only change the height.
    if (m_hauteurBandeau == 0)
        m_fenetre->installEventFilter(this);
    m_hauteurBandeau = hauteur;
}

void DeplacementFenetre::Commencer(const QPoint& positionGlobale)
{
    QWindow* fenetre = m_fenetre->windowHandle();
    if (fenetre != nullptr && fenetre->startSystemMove())
        return;
    m_manuel = true;
    // The anchor is the press point relative to the window. A press at (500,310) on a window at
    // (400,300) gives (100,10); the mouse at (520,330) then places the window at (420,320).
    m_ancrage = positionGlobale - m_fenetre->pos();
}

bool DeplacementFenetre::Suivre(QEvent* evenement)
{
    switch (evenement->type()) {
    case QEvent::MouseMove:
        if (m_manuel) {
            m_fenetre->move(static_cast<QMouseEvent*>(evenement)->globalPosition().toPoint() - m_ancrage);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        m_manuel = false;
        return false;
    default:
        return false;
    }
}

bool DeplacementFenetre::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != m_fenetre)
        return false;
    if (evenement->type() == QEvent::MouseButtonPress) {
        // Presses that children let through arrive here too, in the window's coordinates.
        const auto* appui = static_cast<QMouseEvent*>(evenement);
        // With a band height of 24, only rows 0 to 23 start a move; other buttons and lower
        // presses pass on.
        if (appui->button() != Qt::LeftButton || appui->position().y() >= m_hauteurBandeau)
            return false;
        Commencer(appui->globalPosition().toPoint());
        // The press is consumed so the window does not also handle it.
        return true;
    }
    return Suivre(evenement);
}
