// The statistics chart's legend as it is drawn: swatches about as tall as the text, every value whole,
// the counts right-aligned in a column of their own, and the legend clear of the bars, below the plot
// or down its right-hand side as the number of values asks.
#include "outils_test.h"
#include "search/graphiquestatistiques.h"
#include "search/legendestatistiques.h"
#include "search/statistiques.h"

#include <QChart>
#include <QImage>
#include <QTest>
#include <map>

namespace {

const QStringList Genres = {"Comédie musicale",
                            "Science-fiction",
                            "Documentaire animalier",
                            "Film d'animation",
                            "Western spaghetti",
                            "Drame psychologique",
                            "Policier",
                            "Guerre",
                            "Aventure",
                            "Fantastique",
                            "Horreur",
                            "Biographie"};
const QList<qint64> Nombres = {1, 3, 12, 120, 7, 45, 2, 9, 18, 5, 64, 1};

// n values with counts of one to three digits.
Statistiques Valeurs(int n)
{
    Statistiques stats;
    for (int i = 0; i < n; ++i) {
        const QString valeur = i < Genres.size() ? Genres[i] : QStringLiteral("Éditeur numéro %1").arg(i + 1);
        stats.barres.push_back({valeur, Nombres[i % Nombres.size()]});
        stats.total += Nombres[i % Nombres.size()];
    }
    return stats;
}

// White text on the caramel ground, its smoothed edges included: the ground's blue is 98.
bool Encre(QRgb pixel)
{
    return qBlue(pixel) >= 140;
}

// The bounding box of the pixels of exactly that colour inside a zone, and how many there are.
QRect Etendue(const QImage& image, const QRect& zone, QColor couleur, int& nombre)
{
    QRect etendue;
    nombre = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (image.pixel(x, y) == couleur.rgb()) {
                etendue |= QRect(x, y, 1, 1);
                ++nombre;
            }
    return etendue;
}

// The last column where white text is drawn inside a zone; -1 if none.
int DerniereColonneEncree(const QImage& image, const QRect& zone)
{
    for (int x = zone.right(); x >= zone.left(); --x)
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            if (Encre(image.pixel(x, y)))
                return x;
    return -1;
}

int PremiereColonneEncree(const QImage& image, const QRect& zone)
{
    for (int x = zone.left(); x <= zone.right(); ++x)
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            if (Encre(image.pixel(x, y)))
                return x;
    return -1;
}

} // namespace

class TestLegendeStatistiques : public QObject
{
    Q_OBJECT

private slots:
    void legende_data()
    {
        QTest::addColumn<int>("valeurs");
        QTest::addColumn<LegendeStatistiques::Placement>("placement");
        QTest::newRow("trois valeurs, en une ligne dessous") << 3 << LegendeStatistiques::Placement::Dessous;
        QTest::newRow("douze genres, à droite") << 12 << LegendeStatistiques::Placement::Droite;
        QTest::newRow("trente valeurs, en colonnes dessous") << 30 << LegendeStatistiques::Placement::Dessous;
    }
    void legende()
    {
        QFETCH(int, valeurs);
        QFETCH(LegendeStatistiques::Placement, placement);
        GraphiqueStatistiques graphique;
        graphique.resize(769, 507);
        graphique.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graphique));
        graphique.Remplir(Valeurs(valeurs));
        QCoreApplication::processEvents(); // the chart lays its plot out again
        LegendeStatistiques* legende = graphique.Legende;
        QVERIFY(legende->isVisible());
        QCOMPARE(legende->placement(), placement);
        QCOMPARE(legende->Lignes().size(), valeurs);

        // Inside the chart, clear of the plot.
        QVERIFY(graphique.rect().contains(legende->geometry()));
        const QRect traceur =
            graphique.mapFromScene(graphique.chart()->mapToScene(graphique.chart()->plotArea()))
                .boundingRect();
        QVERIFY2(!traceur.intersects(legende->geometry()), "la légende couvre les barres");
        // On the chart's caramel ground all round, touching neither its frame nor the plot.
        const QImage vue = graphique.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect autour = legende->geometry().adjusted(-3, -3, 3, 3);
        const QPoint centre = autour.center();
        for (const QPoint& point : {QPoint(autour.left(), centre.y()), QPoint(autour.right(), centre.y()),
                                    QPoint(centre.x(), autour.top()), QPoint(centre.x(), autour.bottom())})
            QCOMPARE(QColor(vue.pixel(point)), QColor(208, 154, 98));

        const QImage image = legende->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QFontMetrics mesure(legende->font());
        std::map<int, std::vector<int>> bordsNombres; // by column: where the counts' text ends
        std::map<int, std::vector<int>> debutsNombres;
        for (int i = 0; i < valeurs; ++i) {
            const LegendeStatistiques::Ligne& ligne = legende->Lignes()[i];
            const LegendeStatistiques::Entree& entree = legende->Entrees()[i];
            const QString numero = QString::number(i);

            // A square swatch 10 to 12 pixels wide, filled with the bar's colour inside its frame.
            QCOMPARE(ligne.pastille.width(), ligne.pastille.height());
            QVERIFY2(ligne.pastille.width() >= 10 && ligne.pastille.width() <= 12, qPrintable(numero));
            int remplis = 0;
            const QRect couleur =
                Etendue(image, ligne.pastille.adjusted(-3, -3, 3, 3), entree.couleur, remplis);
            QCOMPARE(couleur, ligne.pastille.adjusted(1, 1, -1, -1));
            QCOMPARE(remplis, couleur.width() * couleur.height());

            // The whole value, then the count, side by side and inside the legend.
            QCOMPARE(ligne.texteValeur, entree.valeur);
            QVERIFY(ligne.valeur.width() >= mesure.horizontalAdvance(entree.valeur));
            QVERIFY(ligne.pastille.right() < ligne.valeur.left());
            QVERIFY(ligne.valeur.right() < ligne.nombre.left());
            QVERIFY(legende->rect().contains(ligne.pastille | ligne.valeur | ligne.nombre));
            QVERIFY2(DerniereColonneEncree(image, ligne.valeur) >= 0, qPrintable(numero));

            const int fin = DerniereColonneEncree(image, ligne.nombre);
            QVERIFY2(fin >= 0, qPrintable(numero));
            bordsNombres[ligne.pastille.left()].push_back(fin);
            debutsNombres[ligne.pastille.left()].push_back(PremiereColonneEncree(image, ligne.nombre));
        }
        // In each column the counts end at the same place (a glyph's own side bearing aside), while
        // counts of one and of three digits start far apart.
        for (const auto& [colonne, fins] : bordsNombres) {
            const auto [plusTot, plusTard] = std::minmax_element(fins.begin(), fins.end());
            QVERIFY2(*plusTard - *plusTot <= 2, qPrintable(QStringLiteral("colonne %1").arg(colonne)));
        }
        int ecartDebuts = 0;
        for (const auto& [colonne, debuts] : debutsNombres) {
            const auto [plusTot, plusTard] = std::minmax_element(debuts.begin(), debuts.end());
            ecartDebuts = std::max(ecartDebuts, *plusTard - *plusTot);
        }
        if (valeurs > 3)
            QVERIFY(ecartDebuts >= mesure.horizontalAdvance(QStringLiteral("12")));
    }

    // Unhinted, as on some desktops, letters are fractions of a pixel wide: a value is still written
    // whole, in a box as wide as it is.
    void chassesFractionnaires()
    {
        GraphiqueStatistiques graphique;
        graphique.resize(769, 507);
        QFont police = graphique.Legende->font();
        police.setHintingPreference(QFont::PreferNoHinting);
        for (int dixiemes = 70; dixiemes <= 100; ++dixiemes) {
            police.setPointSizeF(dixiemes / 10.0);
            graphique.Legende->setFont(police);
            graphique.Remplir(Valeurs(12));
            const QFontMetricsF mesure(police);
            for (const LegendeStatistiques::Ligne& ligne : graphique.Legende->Lignes()) {
                const QString taille = QString::number(dixiemes / 10.0);
                QVERIFY2(!ligne.texteValeur.endsWith(QChar(0x2026)),
                         qPrintable(taille + " : " + ligne.texteValeur));
                QVERIFY2(ligne.valeur.width() >= mesure.horizontalAdvance(ligne.texteValeur),
                         qPrintable(taille));
            }
        }
    }

    // An empty chart shows no legend and gives the plot its room back.
    void vide()
    {
        GraphiqueStatistiques graphique;
        graphique.resize(769, 507);
        graphique.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graphique));
        const QRectF pleine = graphique.chart()->plotArea();
        graphique.Remplir(Valeurs(12));
        QCoreApplication::processEvents();
        QVERIFY(graphique.chart()->plotArea().width() < pleine.width());
        graphique.Remplir(Statistiques{});
        QCoreApplication::processEvents();
        QVERIFY(!graphique.Legende->isVisible());
        QVERIFY(graphique.Legende->Lignes().isEmpty());
        QCOMPARE(graphique.chart()->plotArea(), pleine);
    }
};

KINOBRAL_TEST_CLASSE(TestLegendeStatistiques)

#include "tst_legendestatistiques.moc"
