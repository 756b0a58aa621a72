// Two films exported as web pages into one folder each keep their own cover; a price typed with a
// comma is stored.
#include "banc.h"
#include "editor/panneaugestion.h"
#include "outils_test.h"
#include "widgets/boitemessage.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/erreurs.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing picture never compares equal
// to a real JPEG.
QByteArray Lire(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

} // namespace

// reponseDialogue is what every file dialog answers; each export sets it before clicking, which
// decides the page's path.
class TestExport : public QObject
{
    Q_OBJECT

private:
    QStringList erreurs;
    QStringList avertissements;
    QString reponseDialogue;

private slots:
    // Message boxes are always answered Ok and their text kept as warnings, so no dialog blocks
    // the run.
    void init()
    {
        erreurs.clear();
        avertissements.clear();
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
        DialoguesFichier::DefinirRepondeur(
            [this](const DialoguesFichier::Demande&) { return reponseDialogue; });
        BoiteMessage::definirRepondeur([this](BoiteMessage::Type, const QString& texte) {
            avertissements << texte;
            return BoiteMessage::Reponse::Ok;
        });
    }

    // All three handlers capture this and are removed after each test.
    void cleanup()
    {
        DefinirAfficheurErreur({});
        DialoguesFichier::DefinirRepondeur({});
        BoiteMessage::definirRepondeur({});
    }

    void deuxPagesUnDossier()
    {
        // Two covers of the same size but different colours, so a picture's bytes tell which film
        // it came from.
        const QByteArray rouge = Jpeg({120, 160}, qRgb(200, 20, 20));
        const QByteArray bleu = Jpeg({120, 160}, qRgb(20, 20, 200));
        // The third film has empty cover bytes, giving a film without a cover.
        FenetrePrincipale banc({{{"Titre", "Rouge"}}, {{"Titre", "Bleu"}}, {{"Titre", "Sans jaquette"}}},
                               {rouge, bleu, QByteArray()});
        QVERIFY(banc.estPrete());
        QTemporaryDir dossier;
        QDir d(dossier.path());
        // A failing QVERIFY or QCOMPARE inside this lambda returns from the lambda only; the test
        // is marked failed but carries on.
        auto exporter = [&](const QString& titre, const QString& page) {
            QVERIFY(banc.dm().tbFilms().Locate(QStringLiteral("Titre"), titre));
            reponseDialogue = d.filePath(page);
            banc.f().bnInternetClick();
            QCOMPARE(erreurs, QStringList());
        };
        exporter(QStringLiteral("Rouge"), QStringLiteral("rouge.htm"));
        exporter(QStringLiteral("Bleu"), QStringLiteral("bleu.htm"));
        // The first cover exported into the folder is img1.jpg and the second img2.jpg, each page
        // pointing at its own.
        QCOMPARE(Lire(d.filePath(QStringLiteral("img1.jpg"))), rouge);
        QCOMPARE(Lire(d.filePath(QStringLiteral("img2.jpg"))), bleu);
        QVERIFY(Lire(d.filePath(QStringLiteral("rouge.htm"))).contains("src=\"img1.jpg\""));
        QVERIFY(Lire(d.filePath(QStringLiteral("bleu.htm"))).contains("src=\"img2.jpg\""));

        // The same film again uses its own picture; a film without cover adds none.
        exporter(QStringLiteral("Rouge"), QStringLiteral("rouge2.htm"));
        exporter(QStringLiteral("Sans jaquette"), QStringLiteral("vide.htm"));
        QVERIFY(Lire(d.filePath(QStringLiteral("rouge2.htm"))).contains("src=\"img1.jpg\""));
        QVERIFY(!Lire(d.filePath(QStringLiteral("vide.htm"))).contains("src="));
        // Re-exporting Rouge and exporting the coverless film leave exactly these two pictures.
        QCOMPARE(d.entryList({QStringLiteral("*.jpg")}, QDir::Files),
                 (QStringList{QStringLiteral("img1.jpg"), QStringLiteral("img2.jpg")}));

        // The mail page keeps its fixed picture name: the film sent last is img1.jpg in export/.
        const QString exportation = banc.programme() + QStringLiteral("export/");
        QVERIFY(QDir().mkpath(exportation));
        // A picture left by an earlier run is removed, so the comparison sees this run's write.
        QFile::remove(exportation + QStringLiteral("img1.jpg"));
        // Both films are mailed in turn; the second overwrites img1.jpg, so it must hold the blue
        // cover.
        for (const char* titre : {"Rouge", "Bleu"}) {
            QVERIFY(banc.dm().tbFilms().Locate(QStringLiteral("Titre"), QString::fromLatin1(titre)));
            banc.f().bnCourrielClick();
        }
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(Lire(exportation + QStringLiteral("img1.jpg")), bleu);
        QVERIFY(!QFile::exists(exportation + QStringLiteral("img2.jpg")));
    }

    // A price typed with a comma or a full stop is stored as the same amount, shown with a full stop.
    void prixAVirgule_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("stocke");
        // "12,50" and "12.50" both store "12.5", the trailing zero dropped; an integer stays "7".
        QTest::newRow("virgule") << "12,50"
                                 << "12.5";
        QTest::newRow("point") << "12.50"
                               << "12.5";
        QTest::newRow("entier") << "7"
                                << "7";
    }
    void prixAVirgule()
    {
        QFETCH(QString, tape);
        QFETCH(QString, stocke);
        FenetrePrincipale banc(QList<Champs>{Champs{{"Titre", "Prix"}}});
        QVERIFY(banc.estPrete());
        // Opens the edit panel on the only film, whose price box is then typed into.
        banc.f().Modifiercettefiche1Click();
        PanneauGestion& e = *banc.f().pnGestion;
        QVERIFY(e.isVisible());
        e.edPrix->setFocus();
        // Selecting all makes the typed text replace whatever price the box held.
        e.edPrix->selectAll();
        QTest::keyClicks(e.edPrix, tape);
        // The box must accept the comma as typed instead of rejecting it.
        QCOMPARE(e.edPrix->text(), tape);
        QTest::mouseClick(e.bnValider, Qt::LeftButton);
        QCOMPARE(avertissements, QStringList());
        QCOMPARE(erreurs, QStringList());
        // A fresh Tdm reads the stored price rather than the panel's copy.
        Tdm lecture(banc.programme());
        QVERIFY(lecture.OuvrirBase().estSucces());
        QVERIFY(lecture.tbFilms().Locate(QStringLiteral("Titre"), QStringLiteral("Prix")));
        QCOMPARE(lecture.tbFilms().Texte(QStringLiteral("Prix")), stocke);
    }
};

KINOBRAL_TEST_CLASSE(TestExport)

#include "tst_export.moc"
