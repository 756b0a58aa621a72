// A catalogue the program runs on without its lock: read as usual, every change refused with the reason,
// nothing written, and what the user typed kept in the editor.
#include "banc.h"
#include "catalogue/connexion.h"
#include "catalogue/tdm.h"
#include "editor/champssaisie.h"
#include "exchange/saisieenregistrement.h"
#include "exchange/saisiefilm.h"
#include "loans/prets.h"
#include "maintenance/sauvegarde.h"
#include "outils_test.h"
#include "system/verroucatalogue.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// What the program gives each refused change when another program holds the lock.
const QString Refus = QStringLiteral(
    "Le catalogue est ouvert en lecture seule : cette modification n'a pas été enregistrée.\n"
    "Le catalogue est déjà utilisé par un autre programme (une autre copie de Kinobral 2005, ou "
    "kinobral-cli).");

Resultat RaisonVerrou()
{
    return Resultat::Echec(Erreur::CatalogueVerrouille,
                           QStringLiteral("Le catalogue est déjà utilisé par un autre programme (une autre "
                                          "copie de Kinobral 2005, ou kinobral-cli)."));
}

QByteArray Empreinte(const QString& dossier)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char* nom : {"donnees.db", "acteurs.db"}) {
        QFile f(dossier + QLatin1String(nom));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        h.addData(f.readAll());
    }
    return h.result();
}

using Ecriture = std::function<Resultat(Tdm&)>;

} // namespace

Q_DECLARE_METATYPE(Ecriture)

class TestLectureSeule : public QObject
{
    Q_OBJECT

private slots:
    void ecritureRefusee_data()
    {
        QTest::addColumn<Ecriture>("ecriture");
        QTest::newRow("nouveau film") << Ecriture([](Tdm& dm) {
            ValeursSaisie s = SaisieVide(QDate(2005, 1, 1));
            s.edTitre = QStringLiteral("Nouveau");
            return AjouterNouveauFilm(dm.tbFilms(), s);
        });
        QTest::newRow("modification") << Ecriture([](Tdm& dm) {
            ValeursConservees conservees;
            ValeursSaisie s = SaisieDepuisFilm(dm.tbFilms(), conservees);
            s.edGenre = QStringLiteral("Western");
            return EnregistrerFilm(dm.tbFilms(), s, conservees);
        });
        QTest::newRow("suppression") << Ecriture([](Tdm& dm) { return dm.tbFilms().Delete(); });
        QTest::newRow("acteur") << Ecriture([](Tdm& dm) { return dm.tbActeurs().Append(); });
        QTest::newRow("prêt") << Ecriture([](Tdm& dm) {
            return EnregistrerPret(dm.query(), {QStringLiteral("Zorro"), QStringLiteral("Léa"),
                                                QStringLiteral("01/02/2005"), QStringLiteral("Vrai")});
        });
        QTest::newRow("lot d'import") << Ecriture([](Tdm& dm) {
            Lot lot(dm.tbFilms().connexion());
            return lot.Commencer();
        });
        QTest::newRow("restauration")
            << Ecriture([](Tdm& dm) { return RestaurerBase(dm, Fixture(QStringLiteral("absente.zip"))); });
    }

    void ecritureRefusee()
    {
        QFETCH(Ecriture, ecriture);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        Tdm dm(dossier.path() + u'/');
        QVERIFY(dm.OuvrirBase());
        ValeursSaisie s = SaisieVide(QDate(2005, 1, 1));
        s.edTitre = QStringLiteral("Zorro");
        s.edGenre = QStringLiteral("Cape");
        QVERIFY(AjouterNouveauFilm(dm.tbFilms(), s));
        QVERIFY(dm.tbActeurs().Append());
        QVERIFY(dm.tbActeurs().EcrireTexte(QStringLiteral("NomPrenom"), QStringLiteral("Léa Tardieu")));
        QVERIFY(dm.tbActeurs().Post());
        const QByteArray avant = Empreinte(dm.dossierCatalogue());

        dm.InterdireEcriture(RefusLectureSeule(RaisonVerrou()));
        QVERIFY(dm.OuvrirBase());
        const Resultat r = ecriture(dm);
        QVERIFY(!r);
        QVERIFY(r.est(Erreur::CatalogueVerrouille));
        QCOMPARE(r.message(), Refus);

        // Still read as before, written in no way.
        QCOMPARE(dm.tbFilms().RecordCount(), 1);
        QCOMPARE(dm.tbFilms().Texte(QStringLiteral("Genre")), QStringLiteral("Cape"));
        QCOMPARE(dm.tbFilms().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(dm.tbActeurs().RecordCount(), 1);
        dm.FermerBase();
        QCOMPARE(Empreinte(dm.dossierCatalogue()), avant);
        QCOMPARE(QDir(dm.dossierCatalogue()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"acteurs.db", "donnees.db"}));
    }

    // Read-only, a missing catalogue is not made: the reason is given and the folder stays empty.
    void catalogueAbsent()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QVERIFY(QDir().mkpath(dossier.filePath(QStringLiteral("data"))));
        Tdm dm(dossier.path() + u'/');
        dm.InterdireEcriture(RefusLectureSeule(RaisonVerrou()));
        const Resultat r = dm.OuvrirBase();
        QVERIFY(!r);
        QCOMPARE(r.message(), QStringLiteral("Impossible d'ouvrir le fichier « %1 » : il n'existe pas et le "
                                             "catalogue est ouvert en lecture seule.")
                                  .arg(dossier.filePath(QStringLiteral("data/donnees.db"))));
        QVERIFY(QDir(dossier.filePath(QStringLiteral("data")))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // In the program: each command that writes says why in the error box, and the editor stays open
    // with what was typed.
    void editeur_data()
    {
        QTest::addColumn<bool>("nouveau");
        QTest::newRow("Ajouter ce nouveau film") << true;
        QTest::newRow("Valider les modifications") << false;
    }

    void editeur()
    {
        QFETCH(bool, nouveau);
        Banc b;
        b.Ouvrir();
        QVERIFY(b.Ajouter({{"Titre", "Alpha"}, {"Genre", "Drame"}}));
        const QList<Fiche> avant = b.Catalogue();
        b.dm->InterdireEcriture(RefusLectureSeule(RaisonVerrou()));
        QVERIFY(b.dm->OuvrirBase());

        if (nouveau)
            b.fenetre->Ajouterunnouveaufilm1Click();
        else
            b.fenetre->Modifiercettefiche1Click();
        b.editeur().edTitre->setPlainText(QStringLiteral("Bêta"));
        b.editeur().edGenre->setText(QStringLiteral("Comédie"));
        b.Valider();

        QCOMPARE(b.erreurs, QStringList{Refus});
        QVERIFY(b.avertissements.isEmpty());
        QVERIFY(b.EditeurOuvert());
        QCOMPARE(b.editeur().edTitre->toPlainText(), QStringLiteral("Bêta"));
        QCOMPARE(b.editeur().edGenre->text(), QStringLiteral("Comédie"));
        QCOMPARE(b.films().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(b.Catalogue(), avant);
    }

    void suppression()
    {
        Banc b;
        b.Ouvrir();
        QVERIFY(b.Ajouter({{"Titre", "Alpha"}}));
        b.dm->InterdireEcriture(RefusLectureSeule(RaisonVerrou()));
        QVERIFY(b.dm->OuvrirBase());
        b.reponse = BoiteMessage::Reponse::Oui;
        b.fenetre->Supprimercettefiche1Click();
        QCOMPARE(b.erreurs, QStringList{Refus});
        QCOMPARE(b.films().RecordCount(), 1);
    }
};

KINOBRAL_TEST_CLASSE(TestLectureSeule)

#include "tst_lectureseule.moc"
