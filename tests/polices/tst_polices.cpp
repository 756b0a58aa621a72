// The program's fonts as the system resolves them: the windows are laid out for Tahoma, so its clone
// must be found by family name (scripts/dependances.sh makes it visible to fontconfig), in both faces.
#include "outils_test.h"
#include "widgets/polices.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>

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
        // Wine's clone has a bold face of its own: a synthesised bold would be wider and blurrier.
        QCOMPARE(trouvee.styleName(), gras ? QStringLiteral("Bold") : QStringLiteral("Regular"));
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
