// The kinds of failure that callers act on, each produced by the real operation that fails.
#include "catalogue/connexion.h"
#include "catalogue/tdm.h"
#include "exchange/fichefichier.h"
#include "exchange/saisieenregistrement.h"
#include "exchange/saisiefilm.h"
#include "loans/prets.h"
#include "outils_test.h"
#include "system/verroucatalogue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// A catalogue with two films, Zorro and Beta, Beta the current one.
struct Catalogue
{
    QTemporaryDir dossier;
    Tdm dm{dossier.path() + u'/'};
    QStringList avertissements;

    bool Ouvrir()
    {
        dm.avertir = [this](const QString& texte) { avertissements << texte; };
        if (!dossier.isValid() || !dm.OuvrirBase())
            return false;
        for (const char* titre : {"Zorro", "Beta"}) {
            ValeursSaisie s = SaisieVide(QDate(2005, 1, 1));
            s.edTitre = QString::fromUtf8(titre);
            if (!AjouterNouveauFilm(dm.tbFilms(), s))
                return false;
        }
        return true;
    }
};

using Operation = std::function<Resultat(Catalogue&)>;

ValeursSaisie Saisie(const QString& titre)
{
    ValeursSaisie s = SaisieVide(QDate(2005, 1, 1));
    s.edTitre = titre;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Erreur)

class TestGenresErreurs : public QObject
{
    Q_OBJECT

private slots:
    void genre_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Erreur>("genre");
        QTest::addColumn<bool>("silencieux");
        QTest::addColumn<QString>("message");

        const QString titreIncorrect =
            QStringLiteral("Attention, ce titre est incorrect ou existe déjà dans la base !");
        QTest::newRow("nouveau film, titre vide")
            << Operation([](Catalogue& c) { return AjouterNouveauFilm(c.dm.tbFilms(), Saisie(QString())); })
            << Erreur::ChampObligatoire << false << titreIncorrect;
        QTest::newRow("nouveau film, titre en double")
            << Operation([](Catalogue& c) { return AjouterNouveauFilm(c.dm.tbFilms(), Saisie("Zorro")); })
            << Erreur::TitreEnDouble << false << titreIncorrect;
        QTest::newRow("règle du titre seule")
            << Operation([](Catalogue& c) { return VerifierTitreNouveau(c.dm.tbFilms(), "Beta"); })
            << Erreur::TitreEnDouble << false << titreIncorrect;
        // The store's unique key behind the rule: the data module has warned, the failure is silent.
        QTest::newRow("modification vers un titre pris") << Operation([](Catalogue& c) {
            Table& films = c.dm.tbFilms();
            if (!films.Locate("Titre", "Beta"))
                return Resultat::Echec(QStringLiteral("Beta absent"));
            ValeursConservees conservees;
            ValeursSaisie s = SaisieDepuisFilm(films, conservees);
            s.edTitre = QStringLiteral("Zorro");
            return EnregistrerFilm(films, s, conservees);
        }) << Erreur::TitreEnDouble << true << titreIncorrect;
        QTest::newRow("champ requis du catalogue") << Operation([](Catalogue& c) {
            Table& films = c.dm.tbFilms();
            Resultat r = films.Append();
            if (r)
                r = films.EcrireTexte("Genre", "Drame");
            if (r)
                r = films.Post();
            films.Cancel();
            return r;
        }) << Erreur::ChampObligatoire << false << QStringLiteral("Le champ 'Titre' doit avoir une valeur");
        QTest::newRow("fiche endommagée")
            << Operation([](Catalogue& c) {
                   const QString chemin = c.dossier.filePath("courte.kbx");
                   QFile f(chemin);
                   if (!f.open(QIODevice::WriteOnly) || f.write("ab", 2) != 2)
                       return Resultat::Echec(QStringLiteral("fixture"));
                   f.close();
                   ContenuFiche contenu;
                   return LireFichierFiche(chemin, contenu);
               })
            << Erreur::FichierEndommage << false
            << QStringLiteral("La fiche « %1 » est endommagée : le fichier fait moins de 4 octets.");
        QTest::newRow("prêt d'un film absent") << Operation([](Catalogue& c) {
            return EnregistrerPret(c.dm.query(), {QStringLiteral("Zorr"), QStringLiteral("Léa"),
                                                  QStringLiteral("01/02/2005"), QStringLiteral("Vrai")});
        }) << Erreur::Introuvable << false
                                               << QStringLiteral(
                                                      "Le film « Zorr » n'existe pas dans le catalogue.");
        QTest::newRow("catalogue verrouillé")
            << Operation([](Catalogue& c) {
                   VerrouCatalogue programme, outil;
                   const Resultat r = programme.Prendre(c.dm.dossierCatalogue());
                   return r ? outil.Prendre(c.dm.dossierCatalogue()) : r;
               })
            << Erreur::CatalogueVerrouille << false
            << QStringLiteral(
                   "Le catalogue est ouvert dans Kinobral 2005 ; fermez le programme avant de le modifier.");
    }

    // The kind is what the caller tests; the French text and the silence stay as the user knows them,
    // and the catalogue keeps its two films.
    void genre()
    {
        QFETCH(Operation, operation);
        QFETCH(Erreur, genre);
        QFETCH(bool, silencieux);
        QFETCH(QString, message);
        Catalogue c;
        QVERIFY(c.Ouvrir());
        const Resultat r = operation(c);
        QVERIFY(!r);
        QCOMPARE(static_cast<int>(r.erreur()), static_cast<int>(genre));
        QVERIFY(r.est(genre));
        QCOMPARE(r.estSilencieux(), silencieux);
        if (message.contains(QStringLiteral("%1")))
            message = message.arg(QDir::toNativeSeparators(c.dossier.filePath("courte.kbx")));
        QCOMPARE(r.message(), message);
        // A silent failure was shown once, by the data module's warning.
        QCOMPARE(c.avertissements, silencieux ? QStringList{message} : QStringList{});
        QCOMPARE(c.dm.tbFilms().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(c.dm.tbFilms().RecordCount(), 2);
    }
};

KINOBRAL_TEST_CLASSE(TestGenresErreurs)

#include "tst_genreserreurs.moc"
