// The film list after a rebuild: its first node in view, rows as wide as the list.
#include "banc.h"
#include "browse/listefilms.h"
#include "browse/listefilms_arbre.h"
#include "outils_test.h"
#include "widgets/erreurs.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

QList<Champs> Films()
{
    QList<Champs> films;
    const QStringList realisateurs{"Renoir", "Tati", "Varda"};
    for (int i = 0; i < 40; ++i)
        films << Champs{{"Titre", QStringLiteral("Film %1").arg(i, 2, 10, QLatin1Char('0'))},
                        {"Realisateur", realisateurs[i % 3]}};
    return films;
}

QAction* Entree(ListeFilms& liste, const QString& texte)
{
    for (QAction* action : liste.Afficherpar1->actions()) {
        if (action->text() == texte)
            return action;
    }
    return nullptr;
}

} // namespace

class TestListe : public QObject
{
    Q_OBJECT

private:
    QStringList erreurs;

private slots:
    void init()
    {
        erreurs.clear();
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
    }

    void cleanup() { DefinirAfficheurErreur({}); }

    // Scrolled down, then regrouped, back to titles or reopened: the list starts again at its first
    // node, whole, and rows reach the right edge when there is no scroll bar.
    void premierNoeudApresRegroupement_data()
    {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<bool>("barre");
        QTest::newRow("réalisateur") << "réalisateur" << false;
        QTest::newRow("titre") << "titre" << true;
        QTest::newRow("catalogue rouvert") << "" << true;
    }
    void premierNoeudApresRegroupement()
    {
        QFETCH(QString, entree);
        QFETCH(bool, barre);
        FenetrePrincipale banc(Films());
        QVERIFY(banc.estPrete());
        ListeFilms& liste = *banc.f().listeFilms;
        QVERIFY(liste.sbVst->isVisible());
        liste.sbVst->setValue(liste.sbVst->maximum() / 2 + 7);
        QVERIFY(liste.Vst->verticalScrollBar()->value() > 0);

        if (entree.isEmpty()) {
            // The catalogue reopened, on a film far down the list.
            QVERIFY(banc.dm().tbFilms().Locate(QStringLiteral("Titre"), QStringLiteral("Film 35")));
            QVERIFY(banc.dm().OuvrirBase().estSucces());
        } else {
            QAction* action = Entree(liste, entree);
            QVERIFY(action);
            action->trigger();
        }
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(liste.Vst->verticalScrollBar()->value(), 0);
        QCOMPARE(liste.sbVst->value(), 0);
        const QModelIndex premier = liste.Vst->model()->index(0, 0);
        QCOMPARE(liste.Vst->visualRect(premier).top(), 0);
        QCOMPARE(liste.sbVst->isVisible(), barre);
        // A row spans the tree, and the tree reaches the scroll bar or the frame's edge.
        QVERIFY(liste.Vst->visualRect(premier).right() >= liste.Vst->viewport()->width() - 6);
        const int bord = barre ? liste.sbVst->geometry().left() : liste.width() - 1;
        QVERIFY2(liste.Vst->geometry().right() >= bord - 2,
                 qPrintable(QStringLiteral("%1 / %2").arg(liste.Vst->geometry().right()).arg(bord)));
    }
};

KINOBRAL_TEST_CLASSE(TestListe)

#include "tst_liste.moc"
