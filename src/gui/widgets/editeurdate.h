#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// A date typed in the program's form dd/mm/yyyy through an edit mask, with a month calendar that drops
// down from the button at its right. The text may stay empty or half typed: the caller decides what
// such a text means. Entered with the mouse, the whole date is selected, so that typing its eight digits
// replaces it wherever the click landed.
class EditeurDate : public QLineEdit
{
    Q_OBJECT

public:
    explicit EditeurDate(QWidget* parent = nullptr);

    // The drop-down calendar, created on first use.
    QCalendarWidget* calendrier();

    // The date typed, invalid while the text is not a whole, possible date.
    QDate date() const;
    void setDate(const QDate& date);
    // Nothing typed: only the mask's slashes and blanks.
    bool estVide() const;

public slots:
    // Drops the calendar down below the editor, on the date typed or else on today.
    void DeroulerCalendrier();

protected:
    void focusInEvent(QFocusEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;

private:
    void ChoisirDate(const QDate& date);

    bool m_entreeALaSouris = false;

    QWidget* m_deroulant = nullptr;
    QCalendarWidget* m_calendrier = nullptr;
};
