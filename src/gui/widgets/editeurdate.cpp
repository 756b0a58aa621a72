/*
 * Edits a dd/mm/yyyy date through an input mask, with a drop-down month calendar. The calendar and
 * its popup are built on first use by `calendrier()`. `DeroulerCalendrier` opens the popup on the
 * typed date, and a picked day is written back through `ChoisirDate`. Text and dates are converted
 * both ways by `Formes`. `focusInEvent` and `mousePressEvent` work as a pair: only the click that
 * brings the focus selects the whole text.
 */
#include "editeurdate.h"

#include "catalogue/formes.h"
#include "habillage.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small triangle pointing down, left or right, in the skin's colours: the editor's drop-down button
// and the calendar's month arrows.
QIcon Fleche(Qt::ArrowType sens, const QColor& couleur)
{
    QPixmap image(12, 12);
    // Filled transparent, so that only the triangle shows on the 12×12 pixmap.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    QPainterPath fleche;
    // Down arrow: the corners (2,4), (10,4) and (6,9). The left and right arrows mirror each other
    // around x = 6.
    if (sens == Qt::DownArrow) {
        fleche.moveTo(2, 4);
        fleche.lineTo(10, 4);
        fleche.lineTo(6, 9);
    } else if (sens == Qt::LeftArrow) {
        fleche.moveTo(8, 2);
        fleche.lineTo(8, 10);
        fleche.lineTo(3, 6);
    } else {
        fleche.moveTo(4, 2);
        fleche.lineTo(4, 10);
        fleche.lineTo(9, 6);
    }
    fleche.closeSubpath();
    peintre.fillPath(fleche, couleur);
    return QIcon(image);
}

} // namespace

EditeurDate::EditeurDate(QWidget* parent) : QLineEdit(parent)
{
    // Day and month may hold one digit, the year needs four; unfilled places read as nothing.
    setInputMask(QStringLiteral("00/00/9999; "));
    // Ten characters: two day digits, a slash, two month digits, a slash and four year digits.
    setMaxLength(10);
    QAction* deroulement = addAction(Fleche(Qt::DownArrow, Habillage::Brun), QLineEdit::TrailingPosition);
    deroulement->setObjectName(QStringLiteral("deroulement"));
    deroulement->setToolTip(QStringLiteral("Calendrier"));
    connect(deroulement, &QAction::triggered, this, &EditeurDate::DeroulerCalendrier);
}

QCalendarWidget* EditeurDate::calendrier()
{
    // Built once and then reused; the popup is a child of the editor and goes with it.
    if (m_calendrier != nullptr)
        return m_calendrier;
    // As a `Qt::Popup`, it closes by itself on a click outside, so only a chosen date needs an
    // explicit hide.
    m_deroulant = new QWidget(this, Qt::Popup);
    m_deroulant->setObjectName(QStringLiteral("deroulantCalendrier"));
    m_calendrier = new QCalendarWidget(m_deroulant);
    m_calendrier->setObjectName(QStringLiteral("calendrier"));
    m_calendrier->setGridVisible(true);
    m_calendrier->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendrier->setFirstDayOfWeek(Qt::Monday);
    m_calendrier->setLocale(QLocale(QLocale::French, QLocale::France));
    // The month arrows in the colours of the calendar's dark band.
    if (auto* precedent = m_calendrier->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        precedent->setIcon(Fleche(Qt::LeftArrow, Habillage::Creme));
    // A button that is not found under that name keeps the calendar's own arrow.
    if (auto* suivant = m_calendrier->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        suivant->setIcon(Fleche(Qt::RightArrow, Habillage::Creme));
    auto* disposition = new QVBoxLayout(m_deroulant);
    disposition->setContentsMargins(1, 1, 1, 1);
    disposition->addWidget(m_calendrier);
    // `clicked` covers a mouse pick and `activated` covers Enter or a double click; when both
    // arrive, the second only writes the same text again.
    connect(m_calendrier, &QCalendarWidget::clicked, this, &EditeurDate::ChoisirDate);
    connect(m_calendrier, &QCalendarWidget::activated, this, &EditeurDate::ChoisirDate);
    return m_calendrier;
}

void EditeurDate::DeroulerCalendrier()
{
    QCalendarWidget* mois = calendrier();
    QDate date;
    // Text that cannot be read opens the calendar on today.
    mois->setSelectedDate(Formes::LireDate(text(), date) ? date : QDate::currentDate());
    m_deroulant->adjustSize();
    // Placed just under the editor's bottom-left corner, in screen coordinates.
    m_deroulant->move(mapToGlobal(QPoint(0, height())));
    m_deroulant->show();
    mois->setFocus();
}

void EditeurDate::ChoisirDate(const QDate& date)
{
    m_deroulant->hide();
    setText(Formes::TexteDate(date));
    // The focus returns to the editor, which the hidden popup had taken.
    setFocus();
}

QDate EditeurDate::date() const
{
    QDate jour;
    // When the text cannot be read, an invalid date is returned rather than whatever `jour` holds.
    if (!Formes::LireDate(text(), jour))
        return QDate();
    return jour;
}

void EditeurDate::setDate(const QDate& date)
{
    setText(Formes::TexteDate(date));
}

bool EditeurDate::estVide() const
{
    // The mask's blank is a space, so "  /  /    " counts as empty; one digit, as in "1 /  /    ",
    // does not.
    for (const QChar c : text()) {
        if (c != u' ' && c != u'/')
            return false;
    }
    return true;
}

void EditeurDate::focusInEvent(QFocusEvent* evenement)
{
    QLineEdit::focusInEvent(evenement);
    // Noted here because the mouse press that gave the focus arrives after this event.
    m_entreeALaSouris = evenement->reason() == Qt::MouseFocusReason;
}

void EditeurDate::mousePressEvent(QMouseEvent* evenement)
{
    // The base class places the cursor first; `selectAll` then overrides it, and clearing the flag
    // limits this to the first click.
    QLineEdit::mousePressEvent(evenement);
    // The click that brings the focus selects the whole date, as a tab does; later clicks place the
    // cursor to correct one digit.
    if (m_entreeALaSouris && evenement->button() == Qt::LeftButton) {
        m_entreeALaSouris = false;
        selectAll();
    }
}
