#pragma once

// Helpers for tests that drive real widgets: what a list offers, and typing as a user does. Header
// only, because the shared test library does not link the widgets and only GUI tests include it.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QStringList>
#include <QTest>

// The entries a drop-down list offers, in order.
inline QStringList Elements(const QComboBox* liste)
{
    QStringList elements;
    for (int i = 0; i < liste->count(); ++i)
        elements << liste->itemText(i);
    return elements;
}

// The rows a list shows, in order.
inline QStringList Elements(const QListWidget* liste)
{
    QStringList elements;
    for (int i = 0; i < liste->count(); ++i)
        elements << liste->item(i)->text();
    return elements;
}

// Types text as key events, accented letters included (QTest::keyClicks takes ASCII only); a line
// feed is the Return key.
inline void Taper(QWidget* w, const QString& texte)
{
    for (const QChar c : texte) {
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &appui);
        QApplication::sendEvent(w, &relache);
    }
}
