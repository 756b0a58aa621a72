// What the sheet view opens: the site, the actors window through a located actor, the enlargement
// window with the full-size cover, and the notes window under its indicator.
#include "app/demarrage.h"
#include "browse/fichefilm.h"
#include "browse/fichefilm_etiquette.h"
#include "catalogue/tdm.h"
#include "outils_test.h"
#include "print/formagrandissement.h"
#include "widgets/diaporama.h"
#include "widgets/erreurs.h"
#include "windows/formnotes.h"

#include <QDesktopServices>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <memory>

// Receives the addresses the sheet asks the desktop to open.
class OuvreurAdresses : public QObject
{
    Q_OBJECT

public:
    // Filled in call order by ouvrir. Site checks its size to prove that the second double-click
    // opened nothing.
    QList<QUrl> adresses;

public slots:
    // A slot, so QDesktopServices::setUrlHandler can invoke it by the name "ouvrir".
    void ouvrir(const QUrl& adresse) { adresses << adresse; }
};

class TestFenetres : public QObject
{
    Q_OBJECT

private:
    // Declared first, so it is destroyed after every other member that uses the folder.
    QTemporaryDir programme;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<QWidget> fenetre; // stands for the main window, the sheet on it
    // Created with fenetre as its parent, so resetting fenetre deletes it; there is no separate
    // delete.
    TFicheFilm* fiche = nullptr;
    std::unique_ptr<TFormAgrandissement> agrandissement;
    std::unique_ptr<TFormNotes> notes;
    QStringList erreurs;
    // Counts calls of the sheet's afficherActeurs hook, which initTestCase sets. init sets it back
    // to zero before each test.
    int actionsActeurs = 0;

    // Makes the film with that title current and refreshes the sheet. If Locate fails, a failure
    // is recorded and the sheet is not refreshed.
    void Afficher(const QString& titre)
    {
        QVERIFY(dm->tbFilms().Locate(QStringLiteral("Titre"), titre));
        fiche->AfficherFiche();
    }

    // Clicks the actor entry at that row as the user does.
    void CliquerActeur(int ligne)
    {
        // If the row does not exist, item returns null and the check fails before any click is
        // sent.
        QListWidgetItem* entree = fiche->lbActeurs->item(ligne);
        QVERIFY(entree != nullptr);
        const QRect zone = fiche->lbActeurs->visualItemRect(entree);
        QVERIFY(zone.isValid());
        // The click goes to the list's viewport at the centre of the entry's rectangle, in
        // viewport coordinates, the way a real mouse press reaches a QListWidget.
        QTest::mouseClick(fiche->lbActeurs->viewport(), Qt::LeftButton, {}, zone.center());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(programme.isValid());
        QVERIFY(PreparerDossierProgramme(programme.path()));
        dm = std::make_unique<Tdm>(AvecSeparateur(programme.path()));
        QVERIFY(dm->OuvrirBase().estSucces());
        Table& films = dm->tbFilms();
        // The four films cover the cases used below: a 300×200 cover with actors, a site and
        // two-line notes; a 1200×900 cover larger than the enlargement window; no cover and a
        // lower-case actor; and bytes that are not a picture.
        QVERIFY(AjouterFilm(films,
                            {{"Titre", "Petite jaquette"},
                             {"Acteur", "Anne Roy; Paul Vidal,Marc  Petit, Inconnu Total"},
                             {"Site", "http://www.exemple.example/film"},
                             {"Notes", "Première note\nsur deux lignes"}},
                            Jpeg({300, 200}, qRgb(0, 128, 0))));
        QVERIFY(AjouterFilm(films, {{"Titre", "Grande jaquette"}, {"Notes", "Autre note"}},
                            Jpeg({1200, 900}, qRgb(128, 0, 0))));
        QVERIFY(AjouterFilm(films, {{"Titre", "Sans jaquette"}, {"Acteur", "anne roy"}}));
        QVERIFY(AjouterFilm(films, {{"Titre", "Jaquette illisible"}}, QByteArray("pas une image")));
        // Three names from the first film's actors plus "Zoé Dernière". Acteurs moves to that last
        // record before each click, so an unchanged current name shows that no actor was located.
        for (const char* nom : {"Anne Roy", "Paul Vidal", "Marc  Petit", "Zoé Dernière"})
            QVERIFY(AjouterActeur(dm->tbActeurs(), QString::fromUtf8(nom)));

        fenetre = std::make_unique<QWidget>();
        // A fixed size keeps the sheet layout, and so the points the tests click on, the same on
        // every run.
        fenetre->setFixedSize(800, 600);
        fiche = new TFicheFilm(fenetre.get());
        fiche->AttacherDataModule(*dm);
        // Replaces the actors-window action with a counter, so a test sees whether a click reached
        // it without any window opening.
        fiche->afficherActeurs = [this] { ++actionsActeurs; };
        agrandissement = std::make_unique<TFormAgrandissement>();
        notes = std::make_unique<TFormNotes>();
        // Connects the sheet's cover and notes indicator to these two windows. They have no parent
        // and are owned by this test object.
        RelierFenetresFiche(*fiche, agrandissement.get(), notes.get());
        fenetre->move(100, 50);
        fenetre->show();
        // Clicks and mapToGlobal need the window shown and exposed, so the tests wait for it here.
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    void cleanupTestCase()
    {
        // The two separate windows go before fenetre, and dm goes last, after every widget that
        // reads from it.
        agrandissement.reset();
        notes.reset();
        fenetre.reset();
        dm.reset();
    }

    void init()
    {
        erreurs.clear();
        actionsActeurs = 0;
        // Error boxes are captured as texts instead of shown, so a test can count them. cleanup
        // removes the handler again.
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
    }

    void cleanup()
    {
        // The shared windows are hidden after each test so the next one starts with them closed.
        // Notes relies on this to check the first placement.
        agrandissement->hide();
        notes->hide();
        DefinirAfficheurErreur({});
    }

    void Site()
    {
        OuvreurAdresses ouvreur;
        // Sends http addresses to ouvreur instead of a browser; the handler is removed at the end
        // of the test.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &ouvreur, "ouvrir");
        Afficher(QStringLiteral("Petite jaquette"));
        // A double-click near the top-left of the site label asks the desktop to open the film's
        // address.
        QTest::mouseDClick(fiche->lbSite, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(ouvreur.adresses, QList<QUrl>{QUrl(QStringLiteral("http://www.exemple.example/film"))});

        // An empty site opens nothing.
        Afficher(QStringLiteral("Sans jaquette"));
        QTest::mouseDClick(fiche->lbSite, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(ouvreur.adresses.size(), 1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void Acteurs_data()
    {
        QTest::addColumn<QString>("film");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("acteur"); // the actor made current, empty when none is found
        QTest::newRow("first entry") << QStringLiteral("Petite jaquette") << 0 << QStringLiteral("Anne Roy");
        QTest::newRow("leading space dropped")
            << QStringLiteral("Petite jaquette") << 1 << QStringLiteral("Paul Vidal");
        QTest::newRow("inner spaces kept")
            << QStringLiteral("Petite jaquette") << 2 << QStringLiteral("Marc  Petit");
        QTest::newRow("no such actor") << QStringLiteral("Petite jaquette") << 3 << QString();
        // The film stores "anne roy" while the table holds "Anne Roy", so a case-sensitive match
        // finds nothing.
        QTest::newRow("letter case counts") << QStringLiteral("Sans jaquette") << 0 << QString();
    }

    void Acteurs()
    {
        QFETCH(QString, film);
        QFETCH(int, ligne);
        QFETCH(QString, acteur);
        Afficher(film);
        Table& acteurs = dm->tbActeurs();
        // Puts the actor table on its last record, "Zoé Dernière", which stays current when the
        // click locates no one.
        acteurs.Last();
        CliquerActeur(ligne);
        // A located actor becomes current and afficherActeurs runs once. No match leaves both the
        // counter and the current record as they were.
        if (acteur.isEmpty()) {
            QCOMPARE(actionsActeurs, 0);
            QCOMPARE(acteurs.Texte(QStringLiteral("NomPrenom")), QStringLiteral("Zoé Dernière"));
        } else {
            QCOMPARE(actionsActeurs, 1);
            QCOMPARE(acteurs.Texte(QStringLiteral("NomPrenom")), acteur);
        }
    }

    void Agrandissement()
    {
        Afficher(QStringLiteral("Petite jaquette"));
        QCOMPARE(agrandissement->windowTitle(), QStringLiteral("Agrandissement"));
        // The window's own size, checked before any open. A 300×200 picture fits inside it without
        // bars, while 1200×900 needs both.
        QCOMPARE(agrandissement->size(), QSize(568, 455));
        // A click on the cover opens the enlargement window as a modeless window titled after the
        // film.
        QTest::mouseClick(fiche->PicShow, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(agrandissement->isVisible());
        QVERIFY(!agrandissement->isModal());
        QCOMPARE(agrandissement->windowTitle(), QStringLiteral("Petite jaquette"));
        // One screen pixel per picture pixel, not the masked sheet composition.
        QCOMPARE(agrandissement->imgZoom->pixmap().size(), QSize(300, 200));
        QCOMPARE(agrandissement->imgZoom->size(), QSize(300, 200));
        QVERIFY(!agrandissement->sbH->isVisible());
        QVERIFY(!agrandissement->sbv->isVisible());

        // A larger cover, while the window is open: both bars, scrollable to the far corner.
        Afficher(QStringLiteral("Grande jaquette"));
        QTest::mouseClick(fiche->PicShow, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(agrandissement->windowTitle(), QStringLiteral("Grande jaquette"));
        QCOMPARE(agrandissement->imgZoom->size(), QSize(1200, 900));
        // QTRY_VERIFY waits for the scroll area to show its bars after the larger picture is set.
        QTRY_VERIFY(agrandissement->sbH->isVisible());
        QVERIFY(agrandissement->sbv->isVisible());
        agrandissement->sbH->setValue(agrandissement->sbH->maximum());
        agrandissement->sbv->setValue(agrandissement->sbv->maximum());
        // With both bars at their maximum, the viewport's bottom-right pixel mapped into imgZoom
        // must land on the picture's last pixel, (1199, 899) for 1200×900, so no part of the cover
        // is out of reach.
        const QRect visible = agrandissement->bsSkinScrollBox1->viewport()->rect();
        const QPoint coin = agrandissement->imgZoom->mapFrom(agrandissement->bsSkinScrollBox1->viewport(),
                                                             visible.bottomRight());
        QCOMPARE(coin, QPoint(1199, 899));

        // The caption stays that of the film whose cover was opened.
        Afficher(QStringLiteral("Petite jaquette"));
        // Showing another film does not retitle the open window; only a click on the cover does.
        QCOMPARE(agrandissement->windowTitle(), QStringLiteral("Grande jaquette"));

        QTest::mouseClick(agrandissement->bnFermer, Qt::LeftButton);
        QVERIFY(agrandissement->isHidden());
    }

    void AgrandissementSansJaquette_data()
    {
        QTest::addColumn<QString>("film");
        QTest::addColumn<bool>("erreur");
        QTest::newRow("no cover") << QStringLiteral("Sans jaquette") << false;
        // A cover that does not decode leaves the window closed and its title unchanged, but
        // reports one error that mentions JPEG. A missing cover reports nothing.
        QTest::newRow("cover that does not decode") << QStringLiteral("Jaquette illisible") << true;
    }

    void AgrandissementSansJaquette()
    {
        QFETCH(QString, film);
        QFETCH(bool, erreur);
        Afficher(film);
        // Title saved before the click, to prove that the window was not refilled.
        const QString titre = agrandissement->windowTitle();
        QTest::mouseClick(fiche->PicShow, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(agrandissement->isHidden());
        QCOMPARE(agrandissement->windowTitle(), titre);
        QCOMPARE(erreurs.size(), erreur ? 1 : 0);
        if (erreur)
            QVERIFY(erreurs.first().contains(QStringLiteral("JPEG")));
    }

    void Notes()
    {
        Afficher(QStringLiteral("Petite jaquette"));
        QTest::mouseClick(fiche->imgNotes, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(notes->isVisible());
        QCOMPARE(notes->memoNotes->toPlainText(), QStringLiteral("Première note\nsur deux lignes"));
        QVERIFY(notes->memoNotes->isReadOnly());
        // The window size is checked first because the expected position below is computed from
        // its width.
        QCOMPARE(notes->size(), QSize(377, 227));

        // Hanging under the indicator, its right edge one pixel right of the indicator's.
        const QPoint indicateur = fiche->imgNotes->mapToGlobal(QPoint(0, 0));
        // Example: an indicator at global x 600 and 20 wide, with the 377-wide window, gives x =
        // 600 + 20 - 377 + 1 = 244. y is the indicator's bottom plus 2.
        const QPoint attendu(indicateur.x() + fiche->imgNotes->width() - notes->width() + 1,
                             indicateur.y() + fiche->imgNotes->height() + 2);
        QCOMPARE(notes->pos(), attendu);

        // Another film's notes while it is open: new text, same place, even after a drag.
        notes->move(attendu + QPoint(-40, 30));
        Afficher(QStringLiteral("Grande jaquette"));
        QTest::mouseClick(fiche->imgNotes, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(notes->memoNotes->toPlainText(), QStringLiteral("Autre note"));
        QCOMPARE(notes->pos(), attendu + QPoint(-40, 30));

        // Closed and opened again: back under the indicator.
        QTest::mouseClick(notes->bnFermer, Qt::LeftButton);
        QVERIFY(notes->isHidden());
        // Reopening after a close places the window again from the indicator, not at the dragged
        // position.
        QTest::mouseClick(fiche->imgNotes, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(notes->pos(), attendu);

        // A film without notes empties the open window and does not show a closed one.
        Afficher(QStringLiteral("Sans jaquette"));
        // While the window is open, a film without notes empties its text and leaves it visible.
        // Once it is hidden, clicking on that film does not open it.
        QTest::mouseClick(fiche->imgNotes, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(notes->isVisible());
        QVERIFY(notes->memoNotes->toPlainText().isEmpty());
        notes->hide();
        QTest::mouseClick(fiche->imgNotes, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(notes->isHidden());
    }
};

KINOBRAL_TEST_CLASSE(TestFenetres)

#include "tst_fenetres.moc"
