// The print preview opens on page 1's top-left corner every time, and "Première page" brings it back.
#include "catalogue/tdm.h"
#include "outils_test.h"
#include "print/formapercu.h"
#include "print/formpreview.h"
#include "print/impression.h"
#include "system/programme.h"
#include "widgets/erreurs.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

namespace {

// Where page 1's top-left corner lies in the view's visible area.
QPoint CoinPremierePage(QPrintPreviewWidget* rvpp)
{
    // The preview's scene is shown by a QGraphicsView among the widget's children.
    auto* vue = rvpp->findChild<QGraphicsView*>();
    if (vue == nullptr || vue->scene() == nullptr)
        return QPoint(-1000, -1000);
    QRectF premiere;
    // Among top-level items, the one whose top is highest is taken as page 1: with tops at 10 and
    // 1200, the page at 10 wins.
    for (const QGraphicsItem* page : vue->scene()->items()) {
        if (page->parentItem() == nullptr &&
            (premiere.isNull() || page->sceneBoundingRect().top() < premiere.top()))
            premiere = page->sceneBoundingRect();
    }
    // Scene coordinates mapped into the view's visible area, which shift as the view scrolls.
    return vue->mapFromScene(premiere.topLeft());
}

void Defiler(QPrintPreviewWidget* rvpp)
{
    auto* vue = rvpp->findChild<QGraphicsView*>();
    // Both bars are pushed to their maximum, so page 1's corner leaves the visible area at a zoom
    // where the page is larger than the view.
    vue->verticalScrollBar()->setValue(vue->verticalScrollBar()->maximum());
    vue->horizontalScrollBar()->setValue(vue->horizontalScrollBar()->maximum());
}

} // namespace

class TestApercu : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir programme;
    std::unique_ptr<Tdm> dm;
    QStringList erreurs;

    // A 30-pixel margin from the top-left corner counts as showing page 1's top.
    static bool EnHautAGauche(const QPoint& coin)
    {
        return coin.x() >= 0 && coin.x() <= 30 && coin.y() >= 0 && coin.y() <= 30;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(programme.isValid());
        QVERIFY(PreparerDossierProgramme(programme.path()));
        DefinirDossierProgramme(AvecSeparateur(programme.path()));
        dm = std::make_unique<Tdm>(AvecSeparateur(programme.path()));
        QVERIFY(dm->OuvrirBase().estSucces());
        QStringList resume;
        for (int i = 0; i < 150; ++i)
            resume << QStringLiteral("Ligne %1 d'un long résumé qui remplit plus d'une page.").arg(i);
        // A 150-line summary makes the sheet at least two pages long, which the test requires.
        QVERIFY(AjouterFilm(dm->tbFilms(), {{"Titre", "Long résumé"}, {"Resume", resume.join(u'\n')}}));
        // Errors are collected rather than shown, and pageUnEnHaut expects none.
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
    }

    void cleanupTestCase()
    {
        DefinirAfficheurErreur({});
        dm.reset();
    }

    void pageUnEnHaut()
    {
        TFormApercu apercu;
        TfrmPreview preview(apercu);
        // Locate makes this film the current record, which ImprimerFicheCourante prints.
        QVERIFY(dm->tbFilms().Locate(QStringLiteral("Titre"), QStringLiteral("Long résumé")));
        ImprimerFicheCourante(dm->tbFilms(), apercu, preview);
        QCOMPARE(erreurs, QStringList());
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(preview.rvpp->pageCount() >= 2);
        // A zoom at which the page is larger than the view, so that it can be scrolled.
        preview.rvpp->setZoomFactor(2.0);

        // Done twice, so that "Première page" works again after a first return, not just once.
        for (int fois = 0; fois < 2; ++fois) {
            Defiler(preview.rvpp);
            // Precondition: the scrolling really moved page 1 away from the corner.
            QVERIFY(!EnHautAGauche(CoinPremierePage(preview.rvpp)));
            preview.bnPremiere->click();
            QVERIFY2(EnHautAGauche(CoinPremierePage(preview.rvpp)),
                     qPrintable(QStringLiteral("%1, %2")
                                    .arg(CoinPremierePage(preview.rvpp).x())
                                    .arg(CoinPremierePage(preview.rvpp).y())));
        }

        // Closed while scrolled to the end, opened again: page 1's top.
        preview.bnDerniere->click();
        Defiler(preview.rvpp);
        // The preview is closed while scrolled to the end; the second print must open it on page 1
        // at its top.
        preview.close();
        ImprimerFicheCourante(dm->tbFilms(), apercu, preview);
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.rvpp->currentPage(), 1);
        QVERIFY2(EnHautAGauche(CoinPremierePage(preview.rvpp)),
                 qPrintable(QStringLiteral("%1, %2")
                                .arg(CoinPremierePage(preview.rvpp).x())
                                .arg(CoinPremierePage(preview.rvpp).y())));
    }
};

KINOBRAL_TEST_CLASSE(TestApercu)

#include "tst_apercu.moc"
