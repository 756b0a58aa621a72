/*
 * Tests the message box both as a widget and through its static helpers. forme builds a box of
 * each type and checks its buttons, its frameless flag, its title and its named text label.
 * reponses runs the box modally and answers it with a queued click or Escape, so that exec()
 * returns. repondeur installs a responder callback, so Confirmer and Avertir return an answer
 * without showing anything. cleanup clears the responder after each test function.
 */
#include "outils_test.h"
#include "widgets/boitemessage.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Labels come in findChildren order, and forme compares them with an ordered list, so a box that
// listed "Non" before "Oui" would fail.
QStringList TextesBoutons(const QWidget& boite)
{
    QStringList textes;
    for (const QPushButton* bouton : boite.findChildren<QPushButton*>())
        textes << bouton->text();
    return textes;
}

// Returns the first button whose label matches exactly, or nullptr when none does; reponses calls
// it only with a non-empty label.
QPushButton* Bouton(const QWidget& boite, const QString& texte)
{
    for (QPushButton* bouton : boite.findChildren<QPushButton*>())
        if (bouton->text() == texte)
            return bouton;
    return nullptr;
}

} // namespace

class TestBoiteMessage : public QObject
{
    Q_OBJECT

private slots:
    // Cleared after every test function, so a responder set in repondeur cannot answer the boxes
    // of later tests.
    void cleanup() { BoiteMessage::definirRepondeur({}); }

    void forme_data()
    {
        QTest::addColumn<BoiteMessage::Type>("type");
        QTest::addColumn<QStringList>("boutons");
        QTest::newRow("avertissement") << BoiteMessage::Type::Avertissement << QStringList{"OK"};
        QTest::newRow("confirmation") << BoiteMessage::Type::Confirmation << QStringList{"Oui", "Non"};
    }

    void forme()
    {
        QFETCH(BoiteMessage::Type, type);
        QFETCH(QStringList, boutons);
        const QString texte = QStringLiteral("Ce titre existe déjà !");
        BoiteMessage boite(nullptr, type, texte);
        QCOMPARE(TextesBoutons(boite), boutons);
        QVERIFY(boite.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(boite.windowTitle(), QStringLiteral("Kinobral 2005"));
        const QLabel* message = boite.findChild<QLabel*>(QStringLiteral("texteBoiteMessage"));
        QVERIFY(message != nullptr);
        QCOMPARE(message->text(), texte);
    }

    // The real box, answered by clicking its buttons while it runs modally.
    void reponses_data()
    {
        QTest::addColumn<BoiteMessage::Type>("type");
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<BoiteMessage::Reponse>("attendue");
        QTest::newRow("Oui") << BoiteMessage::Type::Confirmation << "Oui" << BoiteMessage::Reponse::Oui;
        QTest::newRow("Non") << BoiteMessage::Type::Confirmation << "Non" << BoiteMessage::Reponse::Non;
        // An empty button name means Escape is pressed instead of a click, and on a confirmation
        // that must give Non.
        QTest::newRow("Échap sur une confirmation")
            << BoiteMessage::Type::Confirmation << "" << BoiteMessage::Reponse::Non;
        QTest::newRow("OK") << BoiteMessage::Type::Avertissement << "OK" << BoiteMessage::Reponse::Ok;
    }

    void reponses()
    {
        QFETCH(BoiteMessage::Type, type);
        QFETCH(QString, bouton);
        QFETCH(BoiteMessage::Reponse, attendue);
        BoiteMessage boite(nullptr, type, QStringLiteral("Question"));
        // exec() blocks, so the answer is queued on a zero-delay timer. The timer fires inside the
        // box's own event loop, after the box is shown, and the click or key ends that loop.
        // Passing &boite as context ties the timer to the box.
        QTimer::singleShot(0, &boite, [&] {
            if (bouton.isEmpty())
                QTest::keyClick(&boite, Qt::Key_Escape);
            else
                QTest::mouseClick(Bouton(boite, bouton), Qt::LeftButton);
        });
        boite.exec();
        QCOMPARE(boite.reponse(), attendue);
    }

    void repondeur()
    {
        QList<QPair<BoiteMessage::Type, QString>> vus;
        BoiteMessage::definirRepondeur([&](BoiteMessage::Type type, const QString& texte) {
            vus.append({type, texte});
            return BoiteMessage::Reponse::Non;
        });
        // While the responder returns Non, Confirmer yields false without showing a modal box. The
        // lambda records the type and text of each call, in order.
        QVERIFY(!BoiteMessage::Confirmer(nullptr, QStringLiteral("Supprimer ?")));
        BoiteMessage::Avertir(nullptr, QStringLiteral("Attention"));
        QCOMPARE(vus.size(), 2);
        QCOMPARE(vus.at(0).first, BoiteMessage::Type::Confirmation);
        QCOMPARE(vus.at(0).second, QStringLiteral("Supprimer ?"));
        QCOMPARE(vus.at(1).first, BoiteMessage::Type::Avertissement);
        // The new responder applies from the next call on, so the same Confirmer call now returns
        // true.
        BoiteMessage::definirRepondeur(
            [](BoiteMessage::Type, const QString&) { return BoiteMessage::Reponse::Oui; });
        QVERIFY(BoiteMessage::Confirmer(nullptr, QStringLiteral("Quitter ?")));
    }
};

KINOBRAL_TEST_CLASSE(TestBoiteMessage)

#include "tst_boitemessage.moc"
