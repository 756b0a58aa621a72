// The program's fonts as the system resolves them: the windows are laid out for Tahoma, so its clone
// must be found by family name (scripts/dependances.sh makes it visible to fontconfig), regular and
// really bold.
#include "outils_test.h"
#include "widgets/polices.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The pixels a text leaves darker than mid-grey, black on white.
int PixelsSombres(const QFont& police, const QString& texte)
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    peintre.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, texte);
    peintre.end();
    int sombres = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sombres += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return sombres;
}

} // namespace

class TestPolices : public QObject
{
    Q_OBJECT

private slots:
    void tahoma_data()
    {
        QTest::addColumn<QFont>("police");
        QTest::addColumn<bool>("gras");
        QTest::newRow("programme") << Polices::Programme() << false;
        QTest::newRow("programme gras") << Polices::ProgrammeGras() << true;
        QTest::newRow("fiche") << Polices::Fiche(11) << false;
        QTest::newRow("titre de la fiche") << Polices::Fiche(13, true) << true;
        QTest::newRow("titre des prêts") << Polices::TitrePrets() << true;
    }
    void tahoma()
    {
        QFETCH(QFont, police);
        QFETCH(bool, gras);
        const QFontInfo trouvee(police);
        QCOMPARE(trouvee.family(), QStringLiteral("Tahoma"));
        QCOMPARE(trouvee.bold(), gras);
    }

    // Bold text is drawn with heavier strokes than regular text of the same size: Wine's bold face
    // alone spaces the letters wider without thickening them.
    void grasPlusEpais_data()
    {
        QTest::addColumn<QFont>("regulier");
        QTest::addColumn<QFont>("gras");
        QTest::newRow("programme") << Polices::Programme() << Polices::ProgrammeGras();
        QTest::newRow("titre de la fiche") << Polices::Fiche(13) << Polices::Fiche(13, true);
        QTest::newRow("grand") << Polices::Fiche(24) << Polices::Fiche(24, true);
    }
    void grasPlusEpais()
    {
        QFETCH(QFont, regulier);
        QFETCH(QFont, gras);
        const QString texte = QStringLiteral("Drame, Comédie musicale : 12 films");
        const int encreRegulier = PixelsSombres(regulier, texte);
        const int encreGras = PixelsSombres(gras, texte);
        QVERIFY2(encreRegulier > 0, "le texte régulier n'est pas dessiné");
        QVERIFY2(encreGras * 100 >= encreRegulier * 125,
                 qPrintable(QStringLiteral("gras %1 pixels, régulier %2").arg(encreGras).arg(encreRegulier)));
    }

    // The application font every window inherits is the program's.
    void application()
    {
        QCOMPARE(QApplication::font(), Polices::Programme());
        QCOMPARE(QFontInfo(QApplication::font()).pointSize(), 8);
    }
};

KINOBRAL_TEST_CLASSE(TestPolices)

#include "tst_polices.moc"
