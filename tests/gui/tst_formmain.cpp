/*
 * Checks the main window built on the real program folder. It covers the window's fixed frameless
 * size, where each panel and image button sits and in which stacking order, and how the buttons
 * show, hide and restore panels and the five-button navigation band. init builds a fresh window
 * for each test function with a responder that answers Non, and cleanup destroys the window and
 * clears that responder. Each _data table feeds the test of the same name, one row at a time.
 */
#include "app/formmain.h"
#include "editor/panneaugestion.h"
#include "outils_test.h"
#include "search/panneaurecherche.h"
#include "search/panneaustatistiques.h"
#include "system/programme.h"
#include "widgets/boitemessage.h"
#include "widgets/imagemouseoutstate.h"
#include "widgets/panneauimage.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Bande = QList<bool>; // bnAccueil, bnGestion, bnRecherche, bnStatistique, bnPret

// isVisibleTo(pnFond) looks only at the hidden flags between each button and pnFond, whether or
// not pnFond or the window is shown. The order matches the Bande alias, so Bande(5, true) means
// all five buttons are shown.
Bande EtatBande(const TFormMain& f)
{
    return {f.bnAccueil->isVisibleTo(f.pnFond), f.bnGestion->isVisibleTo(f.pnFond),
            f.bnRecherche->isVisibleTo(f.pnFond), f.bnStatistique->isVisibleTo(f.pnFond),
            f.bnPret->isVisibleTo(f.pnFond)};
}

// (2, 2) lies inside every button tested, even the 18-pixel-high band buttons.
void Cliquer(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
}

} // namespace

class TestFormMain : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir environnement;
    std::unique_ptr<TFormMain> f;

    // findChild searches recursively by object name, so nested widgets are found too. It returns
    // nullptr for an unknown name, which panneauxAuDemarrage checks.
    QWidget* Panneau(const QString& nom) { return f->findChild<QWidget*>(nom); }

private slots:
    void initTestCase()
    {
        // The window's creation registers the sheet-file type and makes the staging folders: both go
        // into this test's own folders.
        QVERIFY(IsolerEnvironnement(environnement));
    }

    void init()
    {
        // Each question is answered Non, so a click that asks for confirmation never opens a modal
        // box or ends the run. quitter installs its own responder over this one.
        BoiteMessage::definirRepondeur(
            [](BoiteMessage::Type, const QString&) { return BoiteMessage::Reponse::Non; });
        // The window is built on the program folder fixed at build time, and its panels load their
        // images from there. fenetre checks that DossierProgramme returns this folder unchanged.
        f = std::make_unique<TFormMain>(QStringList{QStringLiteral("kinobral")},
                                        QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }

    void cleanup()
    {
        f.reset();
        BoiteMessage::definirRepondeur({});
    }

    void fenetre()
    {
        QCOMPARE(f->windowTitle(), QStringLiteral("Kinobral 2005"));
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        // Size, minimum and maximum are all 800x600, so the window cannot be resized.
        QCOMPARE(f->size(), QSize(800, 600));
        QCOMPARE(f->minimumSize(), QSize(800, 600));
        QCOMPARE(f->maximumSize(), QSize(800, 600));
        QCOMPARE(f->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(f->font().pointSize(), 8);
        QCOMPARE(DossierProgramme(), QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME));
        // No catalogue is opened in these tests, so the title list stays empty.
        QVERIFY(ListeTitres().isEmpty());
        // The creation prepared the staging folders of a restore.
        QVERIFY(QFileInfo(environnement.filePath(QStringLiteral("TMPDIR/kinobral/data"))).isDir());
        // Each of these panels must have loaded its background picture.
        QVERIFY(!f->pnFond->image().isNull());
        QVERIFY(!f->pnAccueil->image().isNull());
        QVERIFY(!f->pnRechercher->image().isNull());
        QVERIFY(!f->pnStatistiques->image().isNull());
    }

    void panneauxAuDemarrage_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bornes");
        QTest::addColumn<bool>("visible");
        QTest::newRow("pnFond") << "pnFond"
                                << "FormMain" << QRect(0, 0, 800, 600) << true;
        QTest::newRow("pnVst") << "pnVst"
                               << "pnFond" << QRect(24, 380, 235, 219) << true;
        QTest::newRow("pnAccueil") << "pnAccueil"
                                   << "pnFond" << QRect(0, 0, 800, 600) << true;
        QTest::newRow("pnGestion") << "pnGestion"
                                   << "pnFond" << QRect(0, 55, 800, 544) << false;
        QTest::newRow("pnRechercher") << "pnRechercher"
                                      << "pnFond" << QRect(0, 55, 800, 545) << false;
        QTest::newRow("pnStatistiques") << "pnStatistiques"
                                        << "pnFond" << QRect(0, 55, 800, 545) << false;
        // pnPrets is shown but placed at top 655, below the 600-pixel window. It counts as visible
        // while none of it is on screen, and panneauxDuHaut expects it to move to top 55 when
        // opened.
        QTest::newRow("pnPrets, sous la fenêtre") << "pnPrets"
                                                  << "pnFond" << QRect(0, 655, 800, 545) << true;
        QTest::newRow("pnAide") << "pnAide"
                                << "FormMain" << QRect(0, 0, 800, 600) << false;
        QTest::newRow("barreTop") << "barreTop"
                                  << "FormMain" << QRect(207, 0, 485, 20) << true;
    }

    void panneauxAuDemarrage()
    {
        QFETCH(QString, nom);
        QFETCH(QString, parent);
        QFETCH(QRect, bornes);
        QFETCH(bool, visible);
        QWidget* panneau = Panneau(nom);
        QVERIFY(panneau != nullptr);
        // The parent is compared by object name, so the top window must carry the name FormMain.
        QCOMPARE(panneau->parentWidget()->objectName(), parent);
        QCOMPARE(panneau->geometry(), bornes);
        QCOMPARE(panneau->isVisible(), visible);
    }

    // Bottom to top. Every image button of pnFond lies below the panels stacked over it.
    void empilement()
    {
        QStringList surFond;
        for (const QObject* enfant : f->pnFond->children())
            if (enfant->isWidgetType())
                surFond << enfant->objectName();
        // children() lists widgets in stacking order from bottom to top. The slice from pnVst
        // onward is therefore the panels above the list, with pnGestion on top and pnPrets lowest
        // over pnVst.
        QCOMPARE(
            surFond.mid(surFond.indexOf(QStringLiteral("pnVst"))),
            (QStringList{"pnVst", "pnPrets", "pnStatistiques", "pnRechercher", "pnAccueil", "pnGestion"}));
        // The navigation and quit buttons come before pnVst, so they lie under every panel, and a
        // shown panel covers them.
        QVERIFY(surFond.indexOf(QStringLiteral("bnPrecedent")) < surFond.indexOf(QStringLiteral("pnVst")));
        QVERIFY(surFond.indexOf(QStringLiteral("bnQuitter")) < surFond.indexOf(QStringLiteral("pnVst")));

        QStringList surFenetre;
        for (const QObject* enfant : f->children())
            if (enfant->isWidgetType() && !enfant->objectName().startsWith(QLatin1String("pm")))
                surFenetre << enfant->objectName();
        // pnAide comes last, so it stacks above both pnFond and the drag strip barreTop.
        QCOMPARE(surFenetre, (QStringList{"pnFond", "barreTop", "pnAide"}));
        QCOMPARE(f->barreTop->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(f->barreTop->palette().color(QPalette::Window), QColor(60, 27, 11));
    }

    void boutons_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bornes");
        QTest::addColumn<QString>("hint");
        // The row name doubles as the object name. Hints are read as UTF-8, so accented hints such
        // as "Précédent" match the widget's tooltip.
        auto ligne = [](const char* nom, const char* parent, QRect bornes, const char* hint) {
            QTest::newRow(nom) << nom << parent << bornes << QString::fromUtf8(hint);
        };
        ligne("bnQuitter", "pnFond", {762, 3, 32, 32}, "Quitter Kinobral");
        ligne("bnReduire", "pnFond", {728, 3, 32, 32}, "Minimiser");
        ligne("bnAide", "pnFond", {693, 3, 32, 32}, "Aide");
        ligne("bnAccueil", "pnFond", {84, 29, 57, 18}, "");
        ligne("bnGestion", "pnFond", {142, 29, 61, 18}, "");
        ligne("bnRecherche", "pnFond", {204, 29, 76, 18}, "");
        ligne("bnStatistique", "pnFond", {281, 29, 78, 18}, "");
        ligne("bnActeurs", "pnFond", {360, 29, 62, 18}, "");
        ligne("bnPret", "pnFond", {423, 29, 47, 18}, "");
        ligne("bnGlossaire", "pnFond", {471, 29, 66, 18}, "");
        ligne("bnPrecedent", "pnFond", {268, 572, 53, 26}, "Précédent");
        ligne("bnSuivant", "pnFond", {331, 572, 53, 26}, "Suivant");
        ligne("bnInternet", "pnFond", {393, 572, 53, 26}, "Exporter au format Web (.htm)");
        ligne("bnCourriel", "pnFond", {456, 572, 53, 26}, "Envoyer par courriel");
        ligne("bnPrint", "pnFond", {519, 572, 53, 26}, "Imprimer");
        // These two buttons are children of pnVstTop inside the list panel; the recursive
        // findChild still reaches them.
        ligne("bnZoomListe", "pnVstTop", {180, 3, 26, 26}, "Agrandir/Réduire la liste");
        ligne("bnAffichage", "pnVstTop", {207, 3, 26, 26}, "Affichage de la liste");
        ligne("ImageMouseOutState1", "pnAccueil", {693, 3, 32, 32}, "Aide");
        ligne("ImageMouseOutState2", "pnAccueil", {728, 3, 32, 32}, "Minimiser");
        ligne("ImageMouseOutState3", "pnAccueil", {762, 3, 32, 32}, "Quitter Kinobral");
        ligne("bnLienTelecharger", "pnAccueil", {40, 544, 141, 43}, "");
        ligne("bnAccueilRecherche", "pnAccueil", {193, 544, 142, 43}, "");
        ligne("bnPrincipal", "pnAccueil", {670, 544, 118, 43}, "");
    }

    // Each button at its place, sized to its three pictures, with its hint and the hand cursor.
    void boutons()
    {
        QFETCH(QString, nom);
        QFETCH(QString, parent);
        QFETCH(QRect, bornes);
        QFETCH(QString, hint);
        auto* bouton = f->findChild<TImageMouseOutState*>(nom);
        QVERIFY(bouton != nullptr);
        QCOMPARE(bouton->parentWidget()->objectName(), parent);
        QCOMPARE(bouton->geometry(), bornes);
        QCOMPARE(bouton->toolTip(), hint);
        QCOMPARE(bouton->cursor().shape(), Qt::PointingHandCursor);
        // With AutoSize on and every picture as large as bornes, the geometry follows the
        // pictures: a 53x26 button needs 53x26 pictures.
        QVERIFY(bouton->AutoSize());
        for (const QPixmap* image :
             {&bouton->NormalPicture(), &bouton->EnterPicture(), &bouton->DownPicture()})
            QCOMPARE(image->size(), bornes.size());
        QVERIFY(bouton->NormalPicture().toImage() != bouton->EnterPicture().toImage());
        QVERIFY(bouton->NormalPicture().toImage() != bouton->DownPicture().toImage());
        // No disabled picture is loaded, and at rest the shown picture is the normal one.
        QVERIFY(bouton->DisablePicture().isNull());
        QCOMPARE(bouton->Picture().toImage(), bouton->NormalPicture().toImage());
    }

    void afficherBoutons_data()
    {
        QTest::addColumn<Bande>("drapeaux");
        QTest::newRow("tous") << Bande{true, true, true, true, true};
        QTest::newRow("aucun") << Bande{false, false, false, false, false};
        QTest::newRow("accueil") << Bande{true, false, false, false, false};
        QTest::newRow("gestion") << Bande{false, true, false, false, false};
        QTest::newRow("recherche") << Bande{false, false, true, false, false};
        QTest::newRow("statistiques") << Bande{false, false, false, true, false};
        QTest::newRow("prêts") << Bande{false, false, false, false, true};
    }

    void afficherBoutons()
    {
        QFETCH(Bande, drapeaux);
        // Only the five band flags are passed. bnActeurs and bnGlossaire are outside the band and
        // must stay visible for every row, "aucun" included.
        f->AfficherBoutons(drapeaux[0], drapeaux[1], drapeaux[2], drapeaux[3], drapeaux[4]);
        QCOMPARE(EtatBande(*f), drapeaux);
        QVERIFY(f->bnActeurs->isVisible());
        QVERIFY(f->bnGlossaire->isVisible());
    }

    // A panel opened at top 55 hides the navigation band; its own close brings the band back.
    void panneauxDuHaut_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("panneau");
        QTest::newRow("recherche") << "bnRecherche"
                                   << "pnRechercher";
        QTest::newRow("statistiques") << "bnStatistique"
                                      << "pnStatistiques";
        QTest::newRow("prêts") << "bnPret"
                               << "pnPrets";
        QTest::newRow("recherche depuis l'accueil") << "bnAccueilRecherche"
                                                    << "pnRechercher";
    }

    void panneauxDuHaut()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, panneau);
        QWidget* p = Panneau(panneau);
        Cliquer(f->findChild<TImageMouseOutState*>(bouton));
        QVERIFY(p->isVisible());
        QCOMPARE(p->geometry(), QRect(0, 55, 800, 545));
        // Bande(5, false) is five false values: every band button stays hidden while the panel is
        // open.
        QCOMPARE(EtatBande(*f), Bande(5, false));
        QVERIFY(f->bnActeurs->isVisible());
        QVERIFY(f->bnGlossaire->isVisible());
        // Only the home page's search button starts from pnAccueil, which closes with an
        // animation. Its hiding is therefore awaited rather than checked at once.
        if (bouton == QLatin1String("bnAccueilRecherche"))
            QTRY_VERIFY(!f->pnAccueil->isVisible()); // once its closing animation has run

        // Each panel's own close button: bnFermerRechercher, bnFermerStats, bnFermerPret.
        const QList<QPushButton*> fermer =
            p->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^bnFermer")));
        // Exactly one close button must match, so first() cannot pick the wrong one.
        QCOMPARE(fermer.size(), 1);
        Cliquer(fermer.first());
        QVERIFY(!p->isVisible());
        QCOMPARE(EtatBande(*f), Bande(5, true));
        QVERIFY(f->bnActeurs->isVisible());
    }

    void editeurAnnule()
    {
        f->pnGestion->show();
        // The band is hidden by hand first, so the check below shows AnnulerGestion restoring it
        // rather than merely leaving it alone.
        f->AfficherBoutons(false, false, false, false, false);
        f->AnnulerGestion();
        QVERIFY(!f->pnGestion->isVisible());
        QCOMPARE(EtatBande(*f), Bande(5, true));
    }

    void accueil()
    {
        Cliquer(f->bnPrincipal);
        QTRY_VERIFY(!f->pnAccueil->isVisible()); // once its closing animation has run
        Cliquer(f->bnAccueil);
        QVERIFY(f->pnAccueil->isVisible());
        QCOMPARE(EtatBande(*f), Bande(5, true));
    }

    // The help covers the whole window, drag strip included, and leaves the band alone.
    void aide_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::newRow("bnAide") << "bnAide";
        QTest::newRow("ImageMouseOutState1") << "ImageMouseOutState1";
    }

    void aide()
    {
        QFETCH(QString, bouton);
        Cliquer(f->findChild<TImageMouseOutState*>(bouton));
        QVERIFY(f->pnAide->isVisible());
        // (300, 10) lies in the drag strip (x 207 to 691, y 0 to 19). Finding pnAide or one of its
        // children there shows the help stacks above the strip.
        QWidget* dessus = f->childAt(300, 10);
        QVERIFY(dessus == f->pnAide || f->pnAide->isAncestorOf(dessus));
        Cliquer(f->pnAide->findChild<QPushButton*>(QStringLiteral("bnFermer")));
        QVERIFY(!f->pnAide->isVisible());
        QCOMPARE(EtatBande(*f), Bande(5, true));
    }

    // Dragging the strip moves the whole window; dragging anywhere else does not.
    void deplacement_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<bool>("deplace");
        QTest::newRow("barreTop") << "barreTop" << true;
        QTest::newRow("pnFond") << "pnFond" << false;
        QTest::newRow("pnAccueil") << "pnAccueil" << false;
    }

    void deplacement()
    {
        QFETCH(QString, cible);
        QFETCH(bool, deplace);
        QWidget* w = Panneau(cible);
        const QPoint depart = f->pos();
        const QPoint local(10, 5);
        // sendEvent delivers each event synchronously, so f->pos() can be compared right after it.
        // The global position is derived with mapToGlobal for the widget under test.
        auto envoyer = [w](QEvent::Type type, QPoint point, Qt::MouseButton bouton,
                           Qt::MouseButtons boutons) {
            QMouseEvent evenement(type, point, w->mapToGlobal(point), bouton, boutons, {});
            QApplication::sendEvent(w, &evenement);
        };
        envoyer(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
        // A move of (30, 40) with the left button held: dragging the strip shifts the window by
        // the same amount, from depart to depart + (30, 40).
        envoyer(QEvent::MouseMove, local + QPoint(30, 40), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f->pos(), deplace ? depart + QPoint(30, 40) : depart);
        // After the release, a further move must leave the window where the drag put it, or at
        // depart for the widgets that never drag.
        envoyer(QEvent::MouseButtonRelease, local + QPoint(30, 40), Qt::LeftButton, Qt::NoButton);
        envoyer(QEvent::MouseMove, local + QPoint(60, 60), Qt::NoButton, Qt::NoButton);
        QCOMPARE(f->pos(), deplace ? depart + QPoint(30, 40) : depart);
    }

    void menuGestion()
    {
        QStringList entrees;
        for (const QAction* action : f->pmGestion->actions())
            entrees << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(entrees,
                 (QStringList{"Ajouter une nouvelle fiche", "Modifier cette fiche", "-", "Importer une fiche",
                              "Exporter cette fiche", "-", "Supprimer cette fiche", "-",
                              "Sauvegarder la base", "Restaurer la base", "-", "Importer une collection...",
                              "Exporter la collection..."}));

        // It opens on the press itself, directly below the button.
        QVERIFY(!f->pmGestion->isVisible());
        // Only a press is sent, with no release, so the menu must already be open when the press
        // returns.
        QTest::mousePress(f->bnGestion, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(f->pmGestion->isVisible());
        // The menu's top-left is the button's bottom-left: bnGestion at (142, 29) with height 18
        // gives (142, 47) in window coordinates, mapped to global.
        QCOMPARE(f->pmGestion->pos(), f->mapToGlobal(QPoint(142, 29 + 18)));
        f->pmGestion->close();
        // Once the menu closes, the button is back on its normal picture even though no release
        // was ever sent.
        QCOMPARE(f->bnGestion->Picture().toImage(), f->bnGestion->NormalPicture().toImage());
    }

    // Answering "Non" leaves everything as it was; "Oui" asks the application to end.
    void quitter_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<BoiteMessage::Reponse>("reponse");
        QTest::newRow("bnQuitter, Non") << "bnQuitter" << BoiteMessage::Reponse::Non;
        QTest::newRow("bnQuitter, Oui") << "bnQuitter" << BoiteMessage::Reponse::Oui;
        QTest::newRow("accueil, Non") << "ImageMouseOutState3" << BoiteMessage::Reponse::Non;
        QTest::newRow("accueil, Oui") << "ImageMouseOutState3" << BoiteMessage::Reponse::Oui;
    }

    void quitter()
    {
        QFETCH(QString, bouton);
        QFETCH(BoiteMessage::Reponse, reponse);
        QStringList questions;
        // Only confirmation texts are collected, and every box gets the row's answer, replacing
        // the Non set by init.
        BoiteMessage::definirRepondeur([&](BoiteMessage::Type type, const QString& texte) {
            if (type == BoiteMessage::Type::Confirmation)
                questions << texte;
            return reponse;
        });
        // The spy counts FinDemandee, so the test checks the request to end, not a real exit; the
        // window stays shown even after Oui.
        QSignalSpy fin(f.get(), &TFormMain::FinDemandee);
        Cliquer(f->findChild<TImageMouseOutState*>(bouton));
        QCOMPARE(questions,
                 QStringList{QStringLiteral("Êtes-vous sûr(e) de vouloir quitter Kinobral 2005 ?")});
        QCOMPARE(fin.count(), reponse == BoiteMessage::Reponse::Oui ? 1 : 0);
        QVERIFY(f->isVisible());
        // Either answer leaves the home page and the whole band as they were.
        QVERIFY(f->pnAccueil->isVisible());
        QCOMPARE(EtatBande(*f), Bande(5, true));
    }

    void reduire_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::newRow("bnReduire") << "bnReduire";
        QTest::newRow("ImageMouseOutState2") << "ImageMouseOutState2";
    }

    void reduire()
    {
        QFETCH(QString, bouton);
        Cliquer(f->findChild<TImageMouseOutState*>(bouton));
        // Checked right after the click, with no wait, so the minimize must take effect during the
        // click itself.
        QVERIFY(f->isMinimized());
    }
};

KINOBRAL_TEST_CLASSE(TestFormMain)

#include "tst_formmain.moc"
