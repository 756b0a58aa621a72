#pragma once

#include <QObject>
#include <QPoint>

class QEvent;
class QWidget;

// Moves a frameless window by dragging its caption band or one of its strips. The window system's own
// move is asked first; without a window manager that offers it (a bare X server, the offscreen
// platform), the helper moves the window itself while the button is held.
class DeplacementFenetre : public QObject
{
public:
    explicit DeplacementFenetre(QWidget* fenetre) : m_fenetre(fenetre) {}

    // The window's top `hauteur` pixels act as its title bar: a left press there starts a move.
    void SuivreBandeau(int hauteur);

    // For a strip the window watches itself: on its left-button press...
    void Commencer(const QPoint& positionGlobale);
    // ...and for its mouse moves and releases; true when the move consumed the event.
    bool Suivre(QEvent* evenement);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget* m_fenetre;
    int m_hauteurBandeau = 0;
    bool m_manuel = false;
    QPoint m_ancrage;
};
