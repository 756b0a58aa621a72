// The sheet view as the collector sees it: a long title, the empty catalogue, the actors' columns.
#include "banc.h"
#include "browse/fichefilm.h"
#include "browse/fichefilm_etiquette.h"
#include "editor/panneaugestion.h"
#include "home/pageaccueil.h"
#include "imaging/couverture.h"
#include "outils_test.h"
#include "widgets/boitemessage.h"
#include "widgets/diaporama.h"
#include "widgets/erreurs.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Waits for the cover's transition to end.
bool AttendreCouverture(Diaporama* show)
{
    // Polls up to 5000 ms and returns false on timeout, which the caller's QVERIFY turns into a
    // failure.
    return QTest::qWaitFor([show] { return !show->estOccupe(); }, 5000);
}

} // namespace

// Each test builds its own main window on a catalogue made from the given fields and covers, and
// errors are collected per test.
class TestFiche : public QObject
{
    Q_OBJECT

private:
    QStringList erreurs;

    // The empty sheet: the default cover, the three "…F.bmp" indicators and flag 0.
    void VerifierFicheVide(FenetrePrincipale& banc)
    {
        TFicheFilm* fiche = banc.f().FicheFilm;
        // Comparing during a transition would read a picture still being drawn.
        QVERIFY(AttendreCouverture(fiche->PicShow));
        // Empty cover bytes with the program folder give the default cover.
        QVERIFY(MemeImage(fiche->PicShow->image(), ImageFiche(QByteArray(), banc.programme())));
        QVERIFY(MemeImage(fiche->imgVu->pixmap().toImage(), ImageArtwork(QStringLiteral("DejavuF.bmp"))));
        QVERIFY(MemeImage(fiche->imgPrete->pixmap().toImage(), ImageArtwork(QStringLiteral("PreteF.bmp"))));
        QVERIFY(MemeImage(fiche->imgNotes->pixmap().toImage(), ImageArtwork(QStringLiteral("NotesF.bmp"))));
        QVERIFY(
            MemeImage(fiche->imgFlag->pixmap().toImage(), ImageArtwork(QStringLiteral("drapeaux/000.png"))));
        QCOMPARE(fiche->imgFlag->toolTip(), QString());
        QCOMPARE(fiche->lbTitre->text(), QString());
        QCOMPARE(fiche->lbActeurs->count(), 0);
    }

private slots:
    // Errors are collected per test, so each test starts with an empty list.
    void init()
    {
        erreurs.clear();
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
    }

    void cleanup()
    {
        DefinirAfficheurErreur({});
        // Clears the answerer set by dernierFilmSupprime so it does not carry over to later tests.
        BoiteMessage::definirRepondeur({});
    }

    // A title wider than the label keeps its start; a short one stays whole, centred, 13 px bold.
    void titre_data()
    {
        QTest::addColumn<QString>("titre");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<bool>("coupe");
        // lignes is the expected line count and coupe whether the title ends in an ellipsis.
        QTest::newRow("court") << "Casablanca" << 1 << false;
        QTest::newRow("un peu long")
            << "Le Fabuleux Destin d'Amélie Poulain, version longue et restaurée en 4K pour le cinéma" << 1
            << false;
        QTest::newRow("124 caractères")
            << "Le Charme discret de la bourgeoisie et autres histoires racontées au coin "
               "du feu par notre vieil oncle un soir de grand vent"
            << 2 << false;
        // Two hundred wide letters with no space cannot fit in two lines, so the layout must cut
        // them.
        QTest::newRow("trop long") << QString(200, u'M') << 2 << true;
    }
    void titre()
    {
        QFETCH(QString, titre);
        QFETCH(int, lignes);
        QFETCH(bool, coupe);
        FenetrePrincipale banc({{{"Titre", titre}}});
        QVERIFY(banc.estPrete());
        TEtiquetteFiche* lbTitre = banc.f().FicheFilm->lbTitre;
        // Text and tooltip keep the whole title even when the drawn lines are cut.
        QCOMPARE(lbTitre->text(), titre);
        QCOMPARE(lbTitre->toolTip(), titre);
        QVERIFY(QFontInfo(lbTitre->font()).bold());
        QCOMPARE(lbTitre->font().pixelSize(), 13);

        const TEtiquetteFiche::MiseEnPage page = lbTitre->miseEnPage();
        QCOMPARE(page.lignes.size(), lignes);
        QVERIFY(page.police.bold());
        // The layout may shrink the font to fit, but never below 10 px.
        QVERIFY(page.police.pixelSize() >= 10);
        // For a title with no space, section returns it whole, so 200 M give "MMMMMMMMMM".
        const QString premierMot = titre.section(u' ', 0, 0).left(10);
        QVERIFY2(page.lignes.first().startsWith(premierMot), qPrintable(page.lignes.first()));
        const QFontMetrics mesure(page.police);
        for (const QString& ligne : page.lignes)
            QVERIFY2(mesure.horizontalAdvance(ligne) <= lbTitre->contentsRect().width(), qPrintable(ligne));
        // Two lines fit in the label's height.
        QVERIFY(mesure.height() * page.lignes.size() <= lbTitre->height() + 2);
        if (coupe)
            QVERIFY(page.lignes.last().endsWith(u'…'));
        else
            QCOMPARE(page.lignes.join(u' '), titre);
        // A single line over 40 characters only fits with a smaller font; the "un peu long" row,
        // about 86 characters, must go below 13 px.
        if (lignes == 1 && titre.size() > 40)
            QVERIFY(page.police.pixelSize() < 13);
    }

    void catalogueVide()
    {
        // An empty film list gives an empty catalogue.
        FenetrePrincipale banc({});
        QVERIFY(banc.estPrete());
        VerifierFicheVide(banc);
        QCOMPARE(erreurs, QStringList());
        // The home page says so and names the two ways in, instead of inviting a click on no cover.
        const QLabel* vide = banc.f().pageAccueil->lbCatalogueVide;
        QVERIFY(!vide->isHidden());
        QVERIFY(vide->text().contains(QStringLiteral("Gestion › Ajouter une nouvelle fiche")));
        QVERIFY(vide->text().contains(QStringLiteral("Gestion › Restaurer la base")));
        QVERIFY(vide->text().contains(QStringLiteral("exemples/demonstration.zip")));

        // Adding a film and reopening the base must hide the empty-catalogue text without any
        // other call.
        QVERIFY(AjouterFilm(banc.dm().tbFilms(), {{"Titre", "Premier film"}}));
        QVERIFY(banc.dm().OuvrirBase().estSucces());
        QVERIFY(vide->isHidden());
    }

    void dernierFilmSupprime()
    {
        // The one film sets every indicator, a flag and a cover, so the empty-sheet check proves
        // each is reset after deletion.
        FenetrePrincipale banc({{{"Titre", "Seul film"},
                                 {"DejaVu", "Vrai"},
                                 {"Notes", "Une note"},
                                 {"Langue", "France"},
                                 {"Acteur", "Jean Gabin"}}},
                               {Jpeg({300, 400}, qRgb(200, 30, 30))});
        QVERIFY(banc.estPrete());
        QCOMPARE(banc.f().FicheFilm->lbTitre->text(), QStringLiteral("Seul film"));
        // The delete confirmation is answered Oui so the deletion goes through.
        BoiteMessage::definirRepondeur(
            [](BoiteMessage::Type, const QString&) { return BoiteMessage::Reponse::Oui; });
        banc.f().pnGestion->Supprimercettefiche1Click();
        QCOMPARE(banc.dm().tbFilms().RecordCount(), 0);
        VerifierFicheVide(banc);
        QCOMPARE(erreurs, QStringList());
    }

    // Entries run down a column of four rows, then on to the next, over the four columns of the
    // 58-pixel box: sixteen actors fit without a scroll bar.
    void quatreColonnes_data()
    {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("colonnes");
        // Four rows per column gives ceil(n / 4) columns: 4 give 1, 12 give 3, 16 give 4.
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("12") << 12 << 3;
        QTest::newRow("16") << 16 << 4;
    }
    void quatreColonnes()
    {
        QFETCH(int, nombre);
        QFETCH(int, colonnes);
        QStringList acteurs;
        for (int i = 1; i <= nombre; ++i)
            acteurs << QStringLiteral("Acteur numéro %1").arg(i);
        // All actors go in one field, separated by ", ", and the sheet must split them into one
        // entry each.
        FenetrePrincipale banc({{{"Titre", "Distribution"}, {"Acteur", acteurs.join(QStringLiteral(", "))}}});
        QVERIFY(banc.estPrete());
        QListWidget* lbActeurs = banc.f().FicheFilm->lbActeurs;
        QCOMPARE(lbActeurs->count(), nombre);
        QVERIFY(!lbActeurs->horizontalScrollBar()->isVisible());
        QCOMPARE(lbActeurs->horizontalScrollBar()->maximum(), 0);
        // Each column takes a quarter of the list's width.
        const int largeurColonne = lbActeurs->width() / 4;
        QSet<int> gauches;
        for (int i = 0; i < nombre; ++i) {
            const QRect zone = lbActeurs->visualItemRect(lbActeurs->item(i));
            QVERIFY2(lbActeurs->viewport()->rect().contains(zone), qPrintable(lbActeurs->item(i)->text()));
            // Entry i is in column i / 4, row i % 4.
            QCOMPARE(zone.left(), (i / 4) * largeurColonne);
            QCOMPARE(zone.top(), (i % 4) * lbActeurs->gridSize().height());
            gauches << zone.left();
        }
        // Counting distinct left edges counts the columns actually used.
        QCOMPARE(gauches.size(), colonnes);
    }

    // The summary's lines stand far enough apart that a capital's accent clears the line above.
    void resume()
    {
        const QString texte =
            QStringLiteral("Été 1972. Élégante satire où chaque écart se paie.\nÉvidemment, "
                           "les convives ne dînent jamais. Ça recommence.");
        // The newline splits the summary into two text blocks, whose top edges give the line
        // spacing.
        FenetrePrincipale banc({{{"Titre", "Résumé"}, {"Resume", texte}}});
        QVERIFY(banc.estPrete());
        QTextEdit* resume = banc.f().FicheFilm->memoResume;
        QCOMPARE(resume->toPlainText(), texte);
        QVERIFY(resume->isReadOnly());
        const QTextBlock premier = resume->document()->firstBlock();
        const QTextBlock second = premier.next();
        QVERIFY(second.isValid());
        const qreal ecart = resume->document()->documentLayout()->blockBoundingRect(second).top() -
                            resume->document()->documentLayout()->blockBoundingRect(premier).top();
        // The accent of "É" rises above the font's ascent.
        const QFontMetrics mesure(resume->font());
        // The gap must be at least the height of "É" plus the descent, so the accent does not
        // reach the line above.
        QVERIFY2(ecart >= mesure.boundingRect(QStringLiteral("É")).height() + mesure.descent(),
                 qPrintable(QString::number(ecart)));
    }
};

KINOBRAL_TEST_CLASSE(TestFiche)

#include "tst_fiche.moc"
