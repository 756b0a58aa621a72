// Every frameless window moves when its caption band or strip is dragged, with the mouse as the
// user holds it. Offscreen the window system offers no move of its own, so what moves the window
// here is the program's fallback, the same one a bare X server relies on.
#include "catalogue/tdm.h"
#include "maintenance/dialogueprogression.h"
#include "outils_test.h"
#include "widgets/boitemessage.h"
#include "windows/formacteurs.h"
#include "windows/formglossaire.h"
#include "windows/formnotes.h"

#include <QApplication>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Fabrique = std::function<std::unique_ptr<QWidget>(Tdm& dm)>;

} // namespace

Q_DECLARE_METATYPE(Fabrique)

class TestDeplacement : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    std::unique_ptr<Tdm> dm;

    // Presses at `depart` inside `prise`, drags by `trajet`, releases, then moves on with no button
    // held; returns how far the window went by the drag, and by the end.
    static std::pair<QPoint, QPoint> Glisser(QWidget& fenetre, QWidget& prise, QPoint depart, QPoint trajet)
    {
        const QPoint avant = fenetre.pos();
        QTest::mousePress(&prise, Qt::LeftButton, {}, depart);
        QTest::mouseMove(&prise, depart + trajet);
        const QPoint parGlisse = fenetre.pos() - avant;
        QTest::mouseRelease(&prise, Qt::LeftButton, {}, depart);
        QTest::mouseMove(&prise, depart + QPoint(25, 25));
        return {parGlisse, fenetre.pos() - avant};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        dm = std::make_unique<Tdm>(dossier.path() + QLatin1Char('/'));
        QVERIFY(dm->OuvrirBase());
    }

    void cleanupTestCase() { dm.reset(); }

    void bandeau_data()
    {
        QTest::addColumn<Fabrique>("fabrique");
        QTest::addColumn<QString>("prise"); // the child that is the strip, empty for the window's band
        QTest::addColumn<QPoint>("depart");
        QTest::addColumn<bool>("deplace");

        const Fabrique acteurs = [](Tdm& d) { return std::make_unique<TFormActeurs>(d); };
        const Fabrique glossaire = [](Tdm&) { return std::make_unique<TFormGlossaire>(); };
        const Fabrique message = [](Tdm&) {
            return std::make_unique<BoiteMessage>(nullptr, BoiteMessage::Type::Avertissement,
                                                  QStringLiteral("Un message"));
        };
        const Fabrique notes = [](Tdm&) { return std::make_unique<TFormNotes>(); };
        const Fabrique progression = [](Tdm&) {
            return std::make_unique<DialogueProgression>(nullptr, QStringLiteral("Sauvegarde"));
        };

        QTest::newRow("acteurs, bandeau") << acteurs << "" << QPoint(120, 8) << true;
        QTest::newRow("acteurs, sous le bandeau") << acteurs << "" << QPoint(120, 24) << false;
        QTest::newRow("glossaire, bandeau") << glossaire << "" << QPoint(100, 10) << true;
        QTest::newRow("glossaire, bande du terme") << glossaire << "" << QPoint(300, 30) << false;
        QTest::newRow("message, bandeau") << message << "" << QPoint(40, 10) << true;
        QTest::newRow("message, texte") << message << "" << QPoint(40, 40) << false;
        QTest::newRow("progression, bandeau") << progression << "" << QPoint(40, 10) << true;
        QTest::newRow("progression, textes") << progression << "" << QPoint(40, 30) << false;
        QTest::newRow("notes, cadre") << notes << "bsSkinGroupBox1" << QPoint(60, 4) << true;
    }

    void bandeau()
    {
        QFETCH(Fabrique, fabrique);
        QFETCH(QString, prise);
        QFETCH(QPoint, depart);
        QFETCH(bool, deplace);
        const std::unique_ptr<QWidget> fenetre = fabrique(*dm);
        QVERIFY(fenetre->windowFlags() & Qt::FramelessWindowHint);
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        QWidget* cible = prise.isEmpty() ? fenetre.get() : fenetre->findChild<QWidget*>(prise);
        QVERIFY(cible != nullptr);
        QWidget* sousLaSouris = fenetre->childAt(cible->mapTo(fenetre.get(), depart));
        if (prise.isEmpty() && deplace)
            QVERIFY2(sousLaSouris == nullptr, "the band holds no child");

        const QPoint trajet(70, 45);
        const auto [parGlisse, auBout] = Glisser(*fenetre, *cible, depart, trajet);
        QCOMPARE(parGlisse, deplace ? trajet : QPoint());
        // Released: later moves leave the window where it was dropped.
        QCOMPARE(auBout, parGlisse);
    }
};

KINOBRAL_TEST_CLASSE(TestDeplacement)

#include "tst_deplacement.moc"
