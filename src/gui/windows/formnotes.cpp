/*
 * A frameless, always-on-top tool window that shows a film's notes read-only in a group box, with
 * a caramel band at the bottom holding the Fermer button. AfficherNotes fills the memo and shows
 * the window. showEvent places it under the indicator set by definirIndicateur. Mouse presses on
 * the group box, and the moves and releases that follow, are routed through eventFilter to
 * m_deplacement, which moves the window.
 */
#include "formnotes.h"

#include "widgets/erreurs.h"
#include "widgets/habillage.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

TFormNotes::TFormNotes(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormNotes"));
    setWindowTitle(QStringLiteral("Notes personnelles"));
    // The group box below covers the whole 377 × 227 window, so all of its surface takes part in
    // the drag.
    setFixedSize(377, 227);

    bsSkinGroupBox1 = new QGroupBox(QStringLiteral("Notes personnelles"), this);
    bsSkinGroupBox1->setObjectName(QStringLiteral("bsSkinGroupBox1"));
    bsSkinGroupBox1->setGeometry(0, 0, 377, 227);
    // The group box's mouse events come through eventFilter for the drag.
    bsSkinGroupBox1->installEventFilter(this);

    memoNotes = new QPlainTextEdit(bsSkinGroupBox1);
    memoNotes->setObjectName(QStringLiteral("memoNotes"));
    memoNotes->setReadOnly(true);
    memoNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memoNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Worked: 227 − 24 − 27 − 4 = 172 high, so the memo ends at y 196, just above the 27-high band
    // at y 199.
    memoNotes->setGeometry(6, 24, 365, 227 - 24 - 27 - 4);
    QPalette creme = memoNotes->palette();
    creme.setColor(QPalette::Base, Habillage::Creme);
    memoNotes->setPalette(creme);
    sbMemoResume = memoNotes->verticalScrollBar();
    sbMemoResume->setObjectName(QStringLiteral("sbMemoResume"));

    auto* bande = new QWidget(bsSkinGroupBox1);
    bande->setObjectName(QStringLiteral("pnBas"));
    // The band sits one pixel in from the box's left, right and bottom edges: x 1, y 227 − 28 =
    // 199, width 375.
    bande->setGeometry(1, 227 - 27 - 1, 375, 27);
    bande->setAutoFillBackground(true);
    QPalette caramel = bande->palette();
    caramel.setColor(QPalette::Window, Habillage::Caramel);
    bande->setPalette(caramel);

    bnFermer = new QPushButton(QStringLiteral("Fermer"), bande);
    bnFermer->setObjectName(QStringLiteral("bnFermer"));
    // x = 375 − 80 − 3 = 292, so the button's right edge stays 3 pixels inside the band.
    bnFermer->setGeometry(375 - 80 - 3, 2, 80, 23);
    connect(bnFermer, &QPushButton::clicked, this, Commande(this, &TFormNotes::bnFermerClick));
}

void TFormNotes::bnFermerClick()
{
    hide();
}

void TFormNotes::showEvent(QShowEvent* evenement)
{
    // Only sent when the window goes from hidden to shown: showing it again does not move it.
    FormShow();
    QWidget::showEvent(evenement);
}

void TFormNotes::FormShow()
{
    // With no indicator, either never set or destroyed (QPointer then reads null), the window
    // stays where it was.
    if (!m_indicateur)
        return;
    const QPoint coin = m_indicateur->mapToGlobal(QPoint(0, 0));
    // The window's right edge falls one pixel past the indicator's right edge, 2 pixels below its
    // bottom. Example: an indicator at global (500, 100), 30 × 20, gives x = 500 + 30 − 377 + 1 =
    // 154 and y = 122.
    move(coin.x() + m_indicateur->width() - width() + 1, coin.y() + m_indicateur->height() + 2);
}

void TFormNotes::bsSkinGroupBox1MouseDown(QMouseEvent* evenement)
{
    // The drag starts from the press's screen position, so later moves can be measured from it.
    m_deplacement.Commencer(evenement->globalPosition().toPoint());
}

bool TFormNotes::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != bsSkinGroupBox1)
        return QWidget::eventFilter(objet, evenement);
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
        // The press is consumed, so the group box does not also handle it.
        ExecuterCommande([&] { bsSkinGroupBox1MouseDown(static_cast<QMouseEvent*>(evenement)); });
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Consumed only when m_deplacement reports that it handled the event; otherwise the base
        // filter sees it.
        if (m_deplacement.Suivre(evenement))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objet, evenement);
}

void TFormNotes::AfficherNotes(const QString& notes)
{
    memoNotes->clear();
    // Empty notes only empty the box. A window that is already visible stays up, showing nothing.
    if (notes.isEmpty())
        return;
    memoNotes->setPlainText(notes);
    show();
}
