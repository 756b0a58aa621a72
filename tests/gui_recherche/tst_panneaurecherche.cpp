// The search panel inside the main window, over a real catalogue: the criterion lists, the search
// through the panel's controls, its refusal, the cover of a result, opening a result, and the
// panel's state across closing and reopening.
#include "browse/fichefilm.h"
#include "browse/fichefilm_etiquette.h"
#include "browse/listefilms.h"
#include "catalogue/tdm.h"
#include "outils_recherche.h"
#include "outils_test.h"
#include "saisie_gui.h"
#include "search/panneaurecherche.h"
#include "widgets/boitemessage.h"
#include "widgets/editeurdate.h"
#include "widgets/imagemouseoutstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Four films; Delta has no genre, no film has a site.
const QList<Champs> Films = {
    {{"Titre", "Charlie"}, {"Genre", "Drame"}, {"Realisateur", "Vidal"}, {"Sortie", "15/06/2001"}},
    {{"Titre", "Alpha"},
     {"Genre", "Drame"},
     {"Realisateur", "Roy"},
     {"DejaVu", "Vrai"},
     {"Sortie", "01/01/2000"}},
    {{"Titre", "Delta"}, {"Realisateur", "Roy"}, {"Sortie", "02/01/2000"}},
    {{"Titre", "Bravo"},
     {"Genre", "Comédie"},
     {"Realisateur", "Vidal"},
     {"Prete", "Vrai"},
     {"Sortie", "31/12/2000"}},
};

// Clicks six pixels in from the left, half-way down, so the box toggles through a real mouse click
// and the panel reacts as it does for a user. Each call flips the state.
void Cocher(QCheckBox* coche)
{
    QTest::mouseClick(coche, Qt::LeftButton, {}, QPoint(6, coche->height() / 2));
}

// Clicks the result of that title, as the user does.
void CliquerResultat(QListWidget* liste, const QString& titre, bool double_ = false)
{
    // Only the first exact match is clicked, at the centre of its row.
    const QList<QListWidgetItem*> trouves = liste->findItems(titre, Qt::MatchExactly);
    QVERIFY(!trouves.isEmpty());
    const QPoint centre = liste->visualItemRect(trouves.first()).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
    // The single click comes first, as with a real double click, so the item is current when the
    // double-click handling runs.
    if (double_)
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

// Each test gets a fresh window over the four films with the search panel shown. The isolated
// environment and the message-box answer are set once for the whole case.
class TestPanneauRecherche : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole case, because IsolerEnvironnement is given it once in initTestCase.
    QTemporaryDir environnement;
    std::unique_ptr<FenetreEssai> essai;
    // Points into the window owned by essai and is set again by each init, so it is only
    // meaningful between init and cleanup.
    PanneauRecherche* p = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(IsolerEnvironnement(environnement));
        // Every message box is answered No without being shown, so no test blocks on a modal box.
        BoiteMessage::definirRepondeur(
            [](BoiteMessage::Type, const QString&) { return BoiteMessage::Reponse::Non; });
    }

    void cleanupTestCase() { BoiteMessage::definirRepondeur({}); }

    void init()
    {
        // Only the second film, Alpha, gets a cover: a red 60×80 JPEG. The other films get an
        // empty array.
        essai = std::make_unique<FenetreEssai>(Films,
                                               QList<QByteArray>{{}, Jpeg(QSize(60, 80), qRgb(200, 30, 30))});
        QVERIFY(essai->Prete());
        p = essai->f().pnRechercher;
        // Goes to the main page first, then opens the search panel from there.
        essai->f().bnPrincipalClick();
        essai->f().bnRechercheClick();
        QVERIFY(p->isVisible());
    }

    // Destroying the fixture closes the window and the catalogue, so each test starts again from
    // the four films.
    void cleanup() { essai.reset(); }

    void DepartVide()
    {
        // The panel sits 55 pixels down and takes the remaining 800 by 545.
        QCOMPARE(p->geometry(), QRect(0, 55, 800, 545));
        QVERIFY(p->ckOpOu->isChecked());
        QVERIFY(!p->ckOpEt->isChecked());
        // Both dates start on today.
        QCOMPARE(p->dateDebut->date(), QDate::currentDate());
        QCOMPARE(p->dateFin->date(), QDate::currentDate());
        QCOMPARE(p->lbResultats->count(), 0);
        QVERIFY(p->imgRec->pixmap().isNull());
        // The genre list exists but stays empty and not editable until its box is ticked.
        QComboBox* genre = p->Liste(QStringLiteral("cbGenre"));
        QVERIFY(genre != nullptr);
        QCOMPARE(genre->count(), 0);
        QVERIFY(!genre->isEditable());
        QVERIFY(!p->CaseACocher(QStringLiteral("ckGenre"))->isChecked());
    }

    // Ticking fills the list with the field's distinct non-empty values; it is not refreshed while it
    // stays ticked; unticking empties it; ticking again reads the catalogue as it is now.
    void ListeCochee_data()
    {
        // Each row names the box to tick, the sorted distinct values expected from the four films,
        // and a value carried only by the film added later.
        QTest::addColumn<QString>("caseACocher");
        QTest::addColumn<QStringList>("valeurs");
        QTest::addColumn<QString>("ajout");
        // Delta has no genre, yet no empty entry appears: only Comédie and Drame.
        QTest::newRow("genre, un film sans genre")
            << "ckGenre" << QStringList{"Comédie", "Drame"} << "Western";
        QTest::newRow("réalisateur") << "ckRealisateur" << QStringList{"Roy", "Vidal"} << "Aubert";
    }

    void ListeCochee()
    {
        QFETCH(QString, caseACocher);
        QFETCH(QStringList, valeurs);
        QFETCH(QString, ajout);
        QCheckBox* coche = p->CaseACocher(caseACocher);
        // The list's name is the box's with ck replaced by cb, so ckGenre gives cbGenre. The same
        // mid(2) gives the field name written for the added film.
        QComboBox* liste = p->Liste(QStringLiteral("cb") + caseACocher.mid(2));
        QVERIFY(coche != nullptr && liste != nullptr);

        Cocher(coche);
        QVERIFY(coche->isChecked());
        // The values come sorted, and the first one is selected.
        QCOMPARE(Elements(liste), valeurs);
        QCOMPARE(liste->currentIndex(), 0);

        // Echo is written straight to the table under the panel. The ticked list still shows the
        // old values, because it is read only when ticked.
        QVERIFY(AjouterFilm(essai->dm().tbFilms(), {{"Titre", "Echo"}, {caseACocher.mid(2), ajout}}));
        QCOMPARE(Elements(liste), valeurs);

        // Unticking clears both the list and its selection.
        Cocher(coche);
        QCOMPARE(liste->count(), 0);
        QCOMPARE(liste->currentIndex(), -1);

        // Ticking again rereads the table and adds one value; for genre, 2 + 1 = 3.
        Cocher(coche);
        QVERIFY(Elements(liste).contains(ajout));
        QCOMPARE(liste->count(), valeurs.size() + 1);
    }

    // The search through the panel's controls: the statement's titles, once each, in title order.
    void Recherche_data()
    {
        QTest::addColumn<QStringList>("cochees");
        QTest::addColumn<QStringList>("choix"); // cbNom=valeur
        QTest::addColumn<bool>("et");
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QStringList>("titres");
        // An invalid date leaves the period controls untouched for that row.
        const QDate aucune;
        QTest::newRow("rien de coché") << QStringList{} << QStringList{} << false << aucune << aucune
                                       << QStringList{"Alpha", "Bravo", "Charlie", "Delta"};
        // Charlie is both Drame and Vidal but is listed once. Delta is neither and is left out.
        QTest::newRow("OU, un film qui remplit deux critères une fois")
            << QStringList{"ckGenre", "ckRealisateur"} << QStringList{"cbGenre=Drame", "cbRealisateur=Vidal"}
            << false << aucune << aucune << QStringList{"Alpha", "Bravo", "Charlie"};
        // Only Charlie is both Drame and Vidal.
        QTest::newRow("ET") << QStringList{"ckGenre", "ckRealisateur"}
                            << QStringList{"cbGenre=Drame", "cbRealisateur=Vidal"} << true << aucune << aucune
                            << QStringList{"Charlie"};
        // Alpha is DejaVu and Bravo is Prete, and OU joins them.
        QTest::newRow("déjà vu ou prêté") << QStringList{"ckDejaVu", "ckPrete"} << QStringList{} << false
                                          << aucune << aucune << QStringList{"Alpha", "Bravo"};
        // Both bounds count. Alpha on 1 January 2000 and Bravo on 31 December 2000 are in, as is
        // Delta between them; Charlie in 2001 is out.
        QTest::newRow("période, bornes comprises")
            << QStringList{"ckDateSortie"} << QStringList{} << false << QDate(2000, 1, 1)
            << QDate(2000, 12, 31) << QStringList{"Alpha", "Bravo", "Delta"};
        // With the start equal to the end, only Bravo's day matches. ET is used here with a single
        // criterion.
        QTest::newRow("période d'un jour")
            << QStringList{"ckDateSortie"} << QStringList{} << true << QDate(2000, 12, 31)
            << QDate(2000, 12, 31) << QStringList{"Bravo"};
    }

    void Recherche()
    {
        QFETCH(QStringList, cochees);
        QFETCH(QStringList, choix);
        QFETCH(bool, et);
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QStringList, titres);
        for (const QString& nom : cochees)
            Cocher(p->CaseACocher(nom));
        for (const QString& c : choix) {
            // section splits "cbGenre=Drame" into the list name cbGenre and the value Drame.
            QComboBox* liste = p->Liste(c.section(QLatin1Char('='), 0, 0));
            const int indice = liste->findText(c.section(QLatin1Char('='), 1));
            QVERIFY(indice >= 0);
            liste->setCurrentIndex(indice);
        }
        // OU is the default. ET is chosen by a real click on its button.
        if (et)
            QTest::mouseClick(p->ckOpEt, Qt::LeftButton, {}, QPoint(6, 10));
        QCOMPARE(p->ckOpEt->isChecked(), et);
        // Dates are set only for rows that have a period, and both bounds are set together.
        if (debut.isValid()) {
            p->dateDebut->setDate(debut);
            p->dateFin->setDate(fin);
        }
        QTest::mouseClick(p->bnLancer, Qt::LeftButton);
        QCOMPARE(Elements(p->lbResultats), titres);
    }

    // A ticked list that stayed empty (no film has a site) leaves its parameter without a value: the
    // error box names it and the previous results stay.
    void ListeSansValeur()
    {
        // A first search fills the four results, which the failing search must leave in place.
        QTest::mouseClick(p->bnLancer, Qt::LeftButton);
        QCOMPARE(p->lbResultats->count(), 4);
        Cocher(p->CaseACocher(QStringLiteral("ckSite")));
        // No film has a Site, so the ticked list stays empty.
        QCOMPARE(p->Liste(QStringLiteral("cbSite"))->count(), 0);
        // Recording starts only here, so only errors from the following search are captured. It
        // stops when erreurs leaves scope.
        ErreursEnregistrees erreurs;
        QTest::mouseClick(p->bnLancer, Qt::LeftButton);
        QCOMPARE(erreurs.textes, QStringList{QStringLiteral("Pas de valeur pour le paramètre 'Site'")});
        QCOMPARE(Elements(p->lbResultats), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
        QVERIFY(p->isVisible());
    }

    // A store that fails (here, the catalogue closed under the panel) is reported; the panel keeps
    // its results and stays open.
    void ErreurCatalogue()
    {
        // Results are filled before the catalogue is closed under the panel.
        QTest::mouseClick(p->bnLancer, Qt::LeftButton);
        essai->dm().FermerBase();
        ErreursEnregistrees erreurs;
        // Ticking and launching both come after recording starts and reach the closed table.
        // Between them they must produce exactly two errors.
        Cocher(p->CaseACocher(QStringLiteral("ckGenre")));
        QTest::mouseClick(p->bnLancer, Qt::LeftButton);
        QCOMPARE(erreurs.textes.size(), 2);
        QCOMPARE(p->Liste(QStringLiteral("cbGenre"))->count(), 0);
        QCOMPARE(Elements(p->lbResultats), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
        QVERIFY(p->isVisible());
    }

    // A click shows the result's cover stretched in the frame; a film without a cover, or one that no
    // longer exists, empties it; nothing selected changes nothing.
    void Couverture()
    {
        QTest::mouseClick(p->bnLancer, Qt::LeftButton);
        CliquerResultat(p->lbResultats, QStringLiteral("Alpha"));
        // The 60×80 picture is stretched to the 146×194 frame rather than kept at its own size.
        QCOMPARE(p->imgRec->pixmap().size(), QSize(146, 194));
        const QImage image = p->imgRec->pixmap().toImage();
        // Near the bottom-right corner the pixel is still red, so the picture reaches the frame's
        // corner.
        QVERIFY(qRed(image.pixel(140, 190)) > 150 && qGreen(image.pixel(140, 190)) < 80);
        // The black corner mark of the picture fills the frame's top-left quarter: stretched.
        QVERIFY(qRed(image.pixel(30, 40)) < 60);

        // With nothing selected, calling the click handler directly keeps Alpha's cover.
        p->lbResultats->clearSelection();
        p->lbResultatsListBoxClick();
        QVERIFY(!p->imgRec->pixmap().isNull());

        // Bravo has no cover, so the frame empties.
        CliquerResultat(p->lbResultats, QStringLiteral("Bravo"));
        QVERIFY(p->imgRec->pixmap().isNull());

        // Alpha again, so the frame holds a picture before the bad cover is tried.
        CliquerResultat(p->lbResultats, QStringLiteral("Alpha"));
        QVERIFY(!p->imgRec->pixmap().isNull());
        // A cover that is no JPEG: the decoder's message, and the frame keeps its picture.
        QVERIFY(AjouterFilm(essai->dm().tbFilms(), {{"Titre", "Echo"}}, QByteArray("pas une image")));
        // Echo is added to the results by hand, because the search ran before Echo existed.
        p->lbResultats->addItem(QStringLiteral("Echo"));
        {
            // Recording ends with this block, so the later clicks are not captured.
            ErreursEnregistrees erreurs;
            CliquerResultat(p->lbResultats, QStringLiteral("Echo"));
            QCOMPARE(erreurs.textes.size(), 1);
            QVERIFY(!p->imgRec->pixmap().isNull());
        }
        // Alpha is deleted from the table but stays in the results list.
        QVERIFY(essai->dm().tbFilms().Locate(QStringLiteral("Titre"), QStringLiteral("Alpha")));
        QVERIFY(essai->dm().tbFilms().Delete());
        CliquerResultat(p->lbResultats, QStringLiteral("Alpha"));
        // A result with no film behind it empties the frame.
        QVERIFY(p->imgRec->pixmap().isNull());
    }

    // A double click brings the film list back to the alphabetical list, shows the film and closes
    // the panel, giving the navigation band back.
    void DoubleClic()
    {
        ListeFilms* liste = essai->f().listeFilms;
        // Grouping the list by director puts Roy first, so the later switch back to the
        // alphabetical list can be seen.
        QVERIFY(liste->RemplirListeGroupee(QStringLiteral("Realisateur"), QStringLiteral("Titre")));
        QCOMPARE(liste->modele()->Noeuds().front().texte, QStringLiteral("Roy"));
        QTest::mouseClick(p->bnLancer, Qt::LeftButton);

        // A double click with nothing selected does nothing, and the panel stays open.
        p->lbResultats->clearSelection();
        p->lbResultatsListBoxDblClick();
        QVERIFY(p->isVisible());

        // The double click on Charlie closes the panel.
        CliquerResultat(p->lbResultats, QStringLiteral("Charlie"), true);
        QVERIFY(!p->isVisible());
        // isVisibleTo checks the button against the background panel alone, whether or not the
        // window itself is shown.
        QVERIFY(essai->f().bnRecherche->isVisibleTo(essai->f().pnFond));
        QCOMPARE(liste->modele()->Noeuds().front().texte, QStringLiteral("Liste alphabétique"));
        QCOMPARE(liste->Texte(liste->PremierSelectionne()), QStringLiteral("Charlie"));
        // The table's current record also moves to Charlie, and the film sheet shows that title.
        QCOMPARE(essai->dm().tbFilms().Texte(QStringLiteral("Titre")), QStringLiteral("Charlie"));
        QCOMPARE(essai->f().FicheFilm->lbTitre->text(), QStringLiteral("Charlie"));
    }

    // Closing and reopening (here from the home page's search button) resets nothing.
    void FermerRouvrir()
    {
        // Sets several kinds of criteria at once so the reopening can be checked against all of
        // them.
        Cocher(p->CaseACocher(QStringLiteral("ckGenre")));
        QComboBox* genre = p->Liste(QStringLiteral("cbGenre"));
        genre->setCurrentIndex(genre->findText(QStringLiteral("Drame")));
        Cocher(p->CaseACocher(QStringLiteral("ckDateSortie")));
        p->dateDebut->setDate(QDate(1990, 3, 4));
        p->dateFin->setDate(QDate(2010, 5, 6));
        QTest::mouseClick(p->ckOpEt, Qt::LeftButton, {}, QPoint(6, 10));
        QTest::mouseClick(p->bnLancer, Qt::LeftButton);
        // The Drame films released between 1990 and 2010 are Alpha (2000) and Charlie (2001).
        QCOMPARE(Elements(p->lbResultats), (QStringList{"Alpha", "Charlie"}));
        CliquerResultat(p->lbResultats, QStringLiteral("Alpha"));
        QVERIFY(!p->imgRec->pixmap().isNull());

        QTest::mouseClick(p->bnFermerRechercher, Qt::LeftButton);
        QVERIFY(!p->isVisible());
        // Closing gives the navigation band back, with the statistics button visible again.
        QVERIFY(essai->f().bnStatistique->isVisibleTo(essai->f().pnFond));
        // Reopening goes through the home page rather than the band.
        essai->f().bnAccueilClick();
        essai->f().bnAccueilRechercheClick();
        QVERIFY(p->isVisible());
        // The band is hidden again while the panel is open.
        QVERIFY(!essai->f().bnStatistique->isVisibleTo(essai->f().pnFond));

        // The ticks, the list's values and choice, the operator, the dates, the results, the
        // current result and the cover all survive.
        QVERIFY(p->CaseACocher(QStringLiteral("ckGenre"))->isChecked());
        QVERIFY(p->CaseACocher(QStringLiteral("ckDateSortie"))->isChecked());
        QCOMPARE(Elements(genre), (QStringList{"Comédie", "Drame"}));
        QCOMPARE(genre->currentText(), QStringLiteral("Drame"));
        QVERIFY(p->ckOpEt->isChecked());
        QCOMPARE(p->dateDebut->date(), QDate(1990, 3, 4));
        QCOMPARE(p->dateFin->date(), QDate(2010, 5, 6));
        QCOMPARE(Elements(p->lbResultats), (QStringList{"Alpha", "Charlie"}));
        QCOMPARE(p->lbResultats->currentItem()->text(), QStringLiteral("Alpha"));
        QVERIFY(!p->imgRec->pixmap().isNull());
    }
};

KINOBRAL_TEST_CLASSE(TestPanneauRecherche)

#include "tst_panneaurecherche.moc"
