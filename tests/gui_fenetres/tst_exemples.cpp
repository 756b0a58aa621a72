// The example sheets shipped in exemples/ import whole: every list of the editor finds its entry.
#include "exchange/fichefichier.h"
#include "exchange/saisiefilm.h"
#include "outils_test.h"

#include <QTest>

// Reads each example sheet, then converts it to editor values and checks that each list index was
// found.
class TestExemples : public QObject
{
    Q_OBJECT

private slots:
    void importEntier_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::newRow("casablanca") << "casablanca.kbx";
        QTest::newRow("chihiro") << "chihiro.kbx";
    }
    void importEntier()
    {
        QFETCH(QString, fichier);
        ContenuFiche contenu;
        // The macro is joined directly to "exemples/", so it must end with a separator.
        const Resultat lu = LireFichierFiche(
            QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME) + QStringLiteral("exemples/") + fichier, contenu);
        QVERIFY2(lu.estSucces(), qPrintable(lu.message()));
        const ValeursSaisie s = SaisieDepuisFiche(contenu);
        // A negative index means the sheet's value matched no entry of that list.
        for (int index :
             {s.edEtoiles, s.edPublic, s.edPays, s.edCinema, s.edFormat, s.edSupport, s.edStandard, s.edSon})
            QVERIFY(index >= 0);
    }
};

KINOBRAL_TEST_CLASSE(TestExemples)

#include "tst_exemples.moc"
