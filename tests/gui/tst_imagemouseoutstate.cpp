/*
 * Tests for TImageMouseOutState, a picture button that shows one of four pictures depending on the
 * pointer: normal, hover, pressed or disabled. The helpers build plain coloured pixmaps, compare
 * pixmaps by their pixels, and send enter and leave events straight to the widget. Each test
 * builds a fresh button and loads the four pictures through Equiper. It then drives mouse events
 * and checks the shown picture, the emitted signals and the widget size.
 */
#include "outils_test.h"
#include "widgets/imagemouseoutstate.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// One colour per state lets a comparison tell which state picture is shown; the default size is 40
// × 20.
QPixmap Pastille(const QColor& couleur, QSize taille = QSize(40, 20))
{
    QPixmap image(taille);
    image.fill(couleur);
    return image;
}

// Compares pixel content, because equal pictures can be distinct pixmap objects; two null pixmaps
// count as the same.
bool MemeImage(const QPixmap& a, const QPixmap& b)
{
    return a.isNull() == b.isNull() && a.toImage() == b.toImage();
}

// The event is delivered synchronously at the widget's centre, so the button has already reacted
// when this returns.
void Entrer(QWidget* w)
{
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QEnterEvent entree(local, local, w->mapToGlobal(local));
    QApplication::sendEvent(w, &entree);
}

// A plain Leave event carries no position.
void Quitter(QWidget* w)
{
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(w, &sortie);
}

} // namespace

class TestImageMouseOutState : public QObject
{
    Q_OBJECT

private:
    // Four distinct colours, one per state, so MemeImage can tell which picture the button shows.
    QPixmap normale = Pastille(Qt::white);
    QPixmap survol = Pastille(Qt::yellow);
    QPixmap enfoncee = Pastille(Qt::red);
    QPixmap inactive = Pastille(Qt::gray);

    // Sets the shown picture last, because setting a state picture leaves the shown one unchanged
    // (see changerImageEtat).
    void Equiper(TImageMouseOutState& bouton)
    {
        bouton.setNormalPicture(normale);
        bouton.setEnterPicture(survol);
        bouton.setDownPicture(enfoncee);
        bouton.setDisablePicture(inactive);
        bouton.setPicture(normale);
    }

private slots:
    void nouveauBouton()
    {
        TImageMouseOutState bouton;
        QCOMPARE(bouton.size(), QSize(64, 64));
        QCOMPARE(bouton.cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(bouton.NormalPicture().isNull());
        QVERIFY(bouton.EnterPicture().isNull());
        QVERIFY(bouton.DownPicture().isNull());
        QVERIFY(bouton.DisablePicture().isNull());
        bouton.setHint(QStringLiteral("Précédent"));
        QCOMPARE(bouton.toolTip(), QStringLiteral("Précédent"));
    }

    // The button shows each state's picture as the mouse moves over it and presses it; the
    // notification comes before the picture changes.
    void etatsSouris()
    {
        TImageMouseOutState bouton;
        Equiper(bouton);
        QSignalSpy entrees(&bouton, &TImageMouseOutState::OnMouseEnter);
        QSignalSpy sorties(&bouton, &TImageMouseOutState::OnMouseLeave);
        QSignalSpy clics(&bouton, &TImageMouseOutState::OnClick);
        QPixmap vueALEntree, vueALaSortie, vueALaPression;
        // Each lambda records the picture at the moment the signal fires, which shows the signal
        // comes before the swap.
        connect(&bouton, &TImageMouseOutState::OnMouseEnter, this, [&] { vueALEntree = bouton.Picture(); });
        connect(&bouton, &TImageMouseOutState::OnMouseLeave, this, [&] { vueALaSortie = bouton.Picture(); });
        connect(&bouton, &TImageMouseOutState::OnMouseDown, this, [&] { vueALaPression = bouton.Picture(); });

        Entrer(&bouton);
        QCOMPARE(entrees.count(), 1);
        QVERIFY(MemeImage(vueALEntree, normale));
        QVERIFY(MemeImage(bouton.Picture(), survol));
        QVERIFY(MemeImage(bouton.pixmap(), survol));

        // With no position given, QTest presses at the widget's centre.
        QTest::mousePress(&bouton, Qt::LeftButton);
        QVERIFY(MemeImage(vueALaPression, survol));
        QVERIFY(MemeImage(bouton.Picture(), enfoncee));
        // A press alone never counts as a click.
        QCOMPARE(clics.count(), 0);

        QTest::mouseRelease(&bouton, Qt::LeftButton);
        // After release the button shows the normal picture, not the hover one, even though the
        // pointer has not left.
        QVERIFY(MemeImage(bouton.Picture(), normale));
        QCOMPARE(clics.count(), 1);

        // Entering again brings back the hover picture, so the leave notification sees survol.
        Entrer(&bouton);
        Quitter(&bouton);
        QCOMPARE(sorties.count(), 1);
        QVERIFY(MemeImage(vueALaSortie, survol));
        QVERIFY(MemeImage(bouton.Picture(), normale));
    }

    void sortieBoutonInactif()
    {
        TImageMouseOutState bouton;
        Equiper(bouton);
        Entrer(&bouton);
        // The button is disabled while hovered; the later leave must show the disabled picture,
        // not the normal one.
        bouton.setEnabled(false);
        Quitter(&bouton);
        QVERIFY(MemeImage(bouton.Picture(), inactive));
    }

    // Any button shows the pressed picture; only the left one released over the button clicks.
    void clic_data()
    {
        QTest::addColumn<Qt::MouseButton>("bouton");
        QTest::addColumn<bool>("relacheDessus");
        QTest::addColumn<bool>("clic");
        QTest::newRow("gauche, dessus") << Qt::LeftButton << true << true;
        QTest::newRow("gauche, relâché ailleurs") << Qt::LeftButton << false << false;
        QTest::newRow("droit, dessus") << Qt::RightButton << true << false;
        QTest::newRow("milieu, dessus") << Qt::MiddleButton << true << false;
    }

    void clic()
    {
        QFETCH(Qt::MouseButton, bouton);
        QFETCH(bool, relacheDessus);
        QFETCH(bool, clic);
        TImageMouseOutState image;
        Equiper(image);
        int pressions = 0;
        connect(&image, &TImageMouseOutState::OnMouseDown, this, [&] { ++pressions; });
        QSignalSpy clics(&image, &TImageMouseOutState::OnClick);
        // A press at (5, 5) is inside the 64 × 64 button; a release at (-30, 90) is outside it.
        QTest::mousePress(&image, bouton, {}, QPoint(5, 5));
        QCOMPARE(pressions, 1);
        QVERIFY(MemeImage(image.Picture(), enfoncee));
        QTest::mouseRelease(&image, bouton, {}, relacheDessus ? QPoint(6, 6) : QPoint(-30, 90));
        QVERIFY(MemeImage(image.Picture(), normale));
        QCOMPARE(clics.count(), clic ? 1 : 0);
    }

    // Setting a state picture stores a copy and leaves the shown picture alone.
    void changerImageEtat_data()
    {
        QTest::addColumn<int>("etat");
        QTest::newRow("NormalPicture") << 0;
        QTest::newRow("DownPicture") << 1;
        QTest::newRow("DisablePicture") << 2;
        QTest::newRow("EnterPicture") << 3;
    }

    void changerImageEtat()
    {
        // Values 0 to 2 pick a named case; 3 falls into the default branch, which sets the hover
        // picture.
        QFETCH(int, etat);
        TImageMouseOutState bouton;
        Equiper(bouton);
        QPixmap nouvelle = Pastille(Qt::blue);
        switch (etat) {
        case 0:
            bouton.setNormalPicture(nouvelle);
            break;
        case 1:
            bouton.setDownPicture(nouvelle);
            break;
        case 2:
            bouton.setDisablePicture(nouvelle);
            break;
        default:
            bouton.setEnterPicture(nouvelle);
        }
        QVERIFY(MemeImage(bouton.Picture(), normale));
        // Drawing on the caller's picture afterwards does not reach the button's copy.
        nouvelle.fill(Qt::green);
        const QPixmap& stockee = etat == 0   ? bouton.NormalPicture()
                                 : etat == 1 ? bouton.DownPicture()
                                 : etat == 2 ? bouton.DisablePicture()
                                             : bouton.EnterPicture();
        QVERIFY(MemeImage(stockee, Pastille(Qt::blue)));
    }

    void tailleAutomatique()
    {
        TImageMouseOutState bouton;
        // Auto-size is still off, so a 53 × 26 picture leaves the widget at its 64 × 64 default.
        bouton.setDownPicture(Pastille(Qt::red, QSize(53, 26)));
        QCOMPARE(bouton.size(), QSize(64, 64));
        bouton.setAutoSize(true);
        // With auto-size on, showing a 61 × 18 picture resizes the widget to exactly that.
        bouton.setPicture(Pastille(Qt::white, QSize(61, 18)));
        QCOMPARE(bouton.size(), QSize(61, 18));
        // The press swaps in the 53 × 26 pressed picture, and the size follows it.
        QTest::mousePress(&bouton, Qt::LeftButton);
        QCOMPARE(bouton.size(), QSize(53, 26));
        // No normal picture: the release shows an empty picture and the size stays.
        QTest::mouseRelease(&bouton, Qt::LeftButton);
        QVERIFY(bouton.Picture().isNull());
        QCOMPARE(bouton.size(), QSize(53, 26));
    }
};

KINOBRAL_TEST_CLASSE(TestImageMouseOutState)

#include "tst_imagemouseoutstate.moc"
