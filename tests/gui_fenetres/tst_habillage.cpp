// The skin's controls as they are drawn: a ticked box shows a tick, the editor's calendar shows whole
// day names, an empty notes box no scroll bar.
#include "editor/champssaisie.h"
#include "editor/panneaugestion.h"
#include "outils_test.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Dark pixels of the picture inside the rectangle.
int Encre(const QImage& image, const QRect& zone)
{
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            n += qGray(image.pixel(x, y)) < 110 ? 1 : 0;
    return n;
}

} // namespace

class TestHabillage : public QObject
{
    Q_OBJECT

private slots:
    // A tick runs from the lower middle up to the upper right corner of the box, where a dot never
    // reaches; an unticked box is empty.
    void caseCochee()
    {
        QWidget fond;
        fond.resize(120, 40);
        auto* coche = new QCheckBox(QStringLiteral("Déja vu"), &fond);
        coche->move(10, 10);
        fond.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fond));
        QStyleOptionButton option;
        option.initFrom(coche);
        const QRect indicateur = coche->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, coche);
        QVERIFY(indicateur.width() >= 10);
        const QRect interieur = indicateur.adjusted(2, 2, -2, -2);
        const int l = interieur.width() / 3;
        const QRect hautDroite(interieur.right() - l + 1, interieur.top(), l, l);
        const QRect hautGauche(interieur.left(), interieur.top(), l, l);

        QCOMPARE(Encre(coche->grab().toImage(), interieur), 0);
        coche->setChecked(true);
        const QImage cochee = coche->grab().toImage();
        QVERIFY(Encre(cochee, hautDroite) > 0);
        QCOMPARE(Encre(cochee, hautGauche), 0);
    }

    void calendrierEditeur()
    {
        ChampDate date;
        date.resize(120, 17);
        date.show();
        QVERIFY(QTest::qWaitForWindowExposed(&date));
        date.bnCalendrier->click();
        QVERIFY(date.calendrier);
        QTRY_VERIFY(date.calendrier->isVisible());
        auto* grille = date.calendrier->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(grille);
        const QFontMetrics mesure(grille->font());
        for (int colonne = 0; colonne < 7; ++colonne) {
            const QString jour = grille->model()->index(0, colonne).data().toString();
            QVERIFY(!jour.isEmpty());
            QVERIFY(!jour.contains(u'…'));
            QVERIFY2(mesure.horizontalAdvance(jour) + 2 <= grille->columnWidth(colonne), qPrintable(jour));
        }
    }

    void notesVides()
    {
        PanneauGestion panneau;
        panneau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panneau));
        QVERIFY(panneau.edNotes->toPlainText().isEmpty());
        QVERIFY(!panneau.edNotes->verticalScrollBar()->isVisible());
        QStringList lignes;
        for (int i = 0; i < 40; ++i)
            lignes << QStringLiteral("Note %1").arg(i);
        panneau.edNotes->setPlainText(lignes.join(u'\n'));
        QTRY_VERIFY(panneau.edNotes->verticalScrollBar()->isVisible());
    }
};

KINOBRAL_TEST_CLASSE(TestHabillage)

#include "tst_habillage.moc"
