// Dates typed as a user types them: a click into the box, then the eight digits.
#include "catalogue/table.h"
#include "catalogue/tdm.h"
#include "editor/champssaisie.h"
#include "editor/panneaugestion.h"
#include "loans/panneauprets.h"
#include "outils_test.h"
#include "search/panneaurecherche.h"
#include "system/programme.h"
#include "widgets/editeurdate.h"
#include "widgets/erreurs.h"
#include "windows/formacteurs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// Shares one temporary program folder and one opened base across all rows, while fenetre owns only
// the window of the current row and erreurs collects what the error display would have shown.
class TestDates : public QObject
{
    Q_OBJECT

private:
    // Created empty when the test object is built, then filled by initTestCase; it lives until the
    // whole test case ends, so the base in it outlives every row.
    QTemporaryDir programme;
    std::unique_ptr<Tdm> dm;
    // Resetting it deletes the previous window, so at most one window under test exists at a time.
    std::unique_ptr<QWidget> fenetre;
    QStringList erreurs;

    // The date box of that window, shown.
    QLineEdit* Editeur(const QString& nom)
    {
        QLineEdit* editeur = nullptr;
        // Each known name picks the window that carries that box; any other name, bsSkinDBEdit2
        // included, falls to the actors window built on the shared base.
        if (nom == QLatin1String("dateDebut") || nom == QLatin1String("dateFin")) {
            auto* p = new PanneauRecherche;
            fenetre.reset(p);
            editeur = nom == QLatin1String("dateDebut") ? p->dateDebut : p->dateFin;
        } else if (nom == QLatin1String("edDateEmprunt")) {
            auto* p = new PanneauPrets;
            fenetre.reset(p);
            // The borrower panel holding edDateEmprunt is shown, since huitChiffres checks that
            // the click gives the box focus.
            p->pnEmprunteur->show();
            editeur = p->edDateEmprunt;
        } else if (nom == QLatin1String("edDateSortie") || nom == QLatin1String("edDateSortieDVD")) {
            auto* p = new PanneauGestion;
            fenetre.reset(p);
            // These two are field widgets, and the line edit typed into is their edition member.
            editeur = (nom == QLatin1String("edDateSortie") ? p->edDateSortie : p->edDateSortieDVD)->edition;
        } else {
            auto* f = new TFormActeurs(*dm);
            fenetre.reset(f);
            editeur = f->bsSkinDBEdit2;
        }
        fenetre->show();
        // Returns null when the window is not exposed in time, so the caller's QVERIFY(e) fails
        // the row instead of typing into nothing.
        if (!QTest::qWaitForWindowExposed(fenetre.get()))
            return nullptr;
        return editeur;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(programme.isValid());
        // The program folder must be prepared and registered before Tdm is built on the same path,
        // with its trailing separator.
        QVERIFY(PreparerDossierProgramme(programme.path()));
        DefinirDossierProgramme(AvecSeparateur(programme.path()));
        dm = std::make_unique<Tdm>(AvecSeparateur(programme.path()));
        QVERIFY(dm->OuvrirBase().estSucces());
        // The actors window needs a record to edit; dateDeNaissance reads this actor back by name.
        QVERIFY(AjouterActeur(dm->tbActeurs(), QStringLiteral("Gabin Jean")));
        // Errors are recorded instead of shown, so a row can assert on them.
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
    }

    void cleanup()
    {
        fenetre.reset();
        erreurs.clear();
    }

    void cleanupTestCase()
    {
        // The handler captures this, so it is removed before the test object and its base go.
        DefinirAfficheurErreur({});
        dm.reset();
    }

    // Wherever the first click lands, the eight digits give the date; the box already holds one or not.
    void huitChiffres_data()
    {
        QTest::addColumn<QString>("editeur");
        QTest::addColumn<QString>("avant");
        QTest::addColumn<double>("clic"); // where the click lands, as a share of the box's width
        // Six boxes times three rows gives eighteen rows; 0.05 of the width lands on the day, 0.7
        // past the text.
        for (const char* nom :
             {"dateDebut", "dateFin", "edDateEmprunt", "edDateSortie", "edDateSortieDVD", "bsSkinDBEdit2"}) {
            QTest::addRow("%s, sur le jour", nom) << nom << "13/12/2026" << 0.05;
            QTest::addRow("%s, après le texte", nom) << nom << "13/12/2026" << 0.7;
            QTest::addRow("%s, vide", nom) << nom << "" << 0.7;
        }
    }
    void huitChiffres()
    {
        QFETCH(QString, editeur);
        QFETCH(QString, avant);
        QFETCH(double, clic);
        QLineEdit* e = Editeur(editeur);
        QVERIFY(e);
        e->setText(avant);
        // For a box 100 px wide and clic 0.05, the click lands at x 5, on the day's digits.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(int(e->width() * clic), e->height() / 2));
        QVERIFY(e->hasFocus());
        // Only digits are typed; the box adds the slashes, so "26041954" must read "26/04/1954".
        QTest::keyClicks(e, QStringLiteral("26041954"));
        QCOMPARE(e->text(), QStringLiteral("26/04/1954"));
        // Only EditeurDate boxes expose date(); the others are checked by their text alone.
        if (auto* date = qobject_cast<EditeurDate*>(e))
            QCOMPARE(date->date(), QDate(1954, 4, 26));

        // Once in the box, a click on the day and two digits correct the day alone.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(2, e->height() / 2));
        // "05" replaces the day 26 and leaves month and year as they were.
        QTest::keyClicks(e, QStringLiteral("05"));
        QCOMPARE(e->text(), QStringLiteral("05/04/1954"));
    }

    // The actors window stores the typed date, and names the field as the window does when it is wrong.
    void dateDeNaissance()
    {
        auto* f = new TFormActeurs(*dm);
        fenetre.reset(f);
        f->Afficher();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QLineEdit* e = f->bsSkinDBEdit2;
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 30, e->height() / 2));
        // 31 February does not exist, so validating must raise exactly one error.
        QTest::keyClicks(e, QStringLiteral("31021950"));
        QTest::mouseClick(f->bnValider, Qt::LeftButton);
        QCOMPARE(erreurs.size(), 1);
        QVERIFY2(erreurs.first().contains(QStringLiteral("« Date de naissance »")),
                 qPrintable(erreurs.first()));
        QVERIFY(!erreurs.first().contains(QStringLiteral("DateDeNaissance")));

        erreurs.clear();
        // The click on the day and eight digits replace the whole wrong date.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(2, e->height() / 2));
        QTest::keyClicks(e, QStringLiteral("26041954"));
        QTest::mouseClick(f->bnValider, Qt::LeftButton);
        QCOMPARE(erreurs, QStringList());
        // A second Tdm opened on the same folder reads the base afresh, so the check sees what was
        // stored, not what the window holds.
        Tdm lecture(AvecSeparateur(programme.path()));
        QVERIFY(lecture.OuvrirBase().estSucces());
        QVERIFY(lecture.tbActeurs().Locate(QStringLiteral("NomPrenom"), QStringLiteral("Gabin Jean")));
        QCOMPARE(lecture.tbActeurs().Texte(QStringLiteral("DateDeNaissance")), QStringLiteral("26/04/1954"));
    }
};

KINOBRAL_TEST_CLASSE(TestDates)

#include "tst_dates.moc"
