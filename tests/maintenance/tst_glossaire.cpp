/*
 * Checks glossary parsing and lookup, and checks that the command-line tool gives the same answers
 * from the same file. lignes_data pairs raw file bytes with the expected term list, a term to look
 * up, whether it is found and its definition. lignes writes each file at a fresh Bac's glossary
 * path, loads it and compares terms and lookup, then runs the tool on that folder.
 * fichierIllisible loads a glossary path where nothing was written.
 */
#include "outils_maintenance.h"
#include "outils_test.h"
#include "reference/glossaire.h"

#include <QTest>

namespace {

// Path of the command-line tool, computed once and shared by every test.
const QString Cli = CheminCli();

} // namespace

class TestGlossaire : public QObject
{
    Q_OBJECT

private slots:
    void lignes_data();
    void lignes();
    void fichierIllisible();
};

void TestGlossaire::lignes_data()
{
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QStringList>("termes");
    QTest::addColumn<QString>("terme");
    QTest::addColumn<bool>("trouve");
    QTest::addColumn<QString>("definition");

    // Code page 1252: 0xB0 is the paragraph mark, 0xE8 "è", 0x92 the typographic apostrophe.
    QTest::newRow("deux paragraphes")
        << QByteArray("16/9|Premi\xe8re phrase.\xb0Seconde phrase l\x92"
                      "a.\r\n")
        << QStringList{"16/9"} << "16/9" << true << QStringLiteral("Première phrase.\n\nSeconde phrase l’a.");
    // A line without a bar still yields a term, whose definition is empty.
    QTest::newRow("sans barre") << QByteArray("Pan & Scan\r\nDTS|Son") << QStringList{"Pan & Scan", "DTS"}
                                << "Pan & Scan" << true << QString();
    // Only the second field is the definition; a third one is dropped.
    QTest::newRow("trois champs") << QByteArray("DTS|Son num\xe9rique|jamais montr\xe9") << QStringList{"DTS"}
                                  << "DTS" << true << QStringLiteral("Son numérique");
    QTest::newRow("barre finale") << QByteArray("Mono|") << QStringList{"Mono"} << "Mono" << true
                                  << QString();
    // The blank line becomes an empty term, so looking up the empty string succeeds.
    QTest::newRow("ligne vide") << QByteArray("A|a\r\n\r\nB|b\r\n") << QStringList{"A", "", "B"} << "" << true
                                << QString();
    // Lookup is case-sensitive: "zone" does not match "Zone".
    QTest::newRow("casse") << QByteArray("Zone|Code r\xe9gional") << QStringList{"Zone"} << "zone" << false
                           << QString();
    // Both duplicates stay in Termes, but lookup returns the first definition.
    QTest::newRow("doublons") << QByteArray("Zone|premier\nZone|second") << QStringList{"Zone", "Zone"}
                              << "Zone" << true << "premier";
    QTest::newRow("fichier vide") << QByteArray() << QStringList{} << "" << false << QString();
    // CR, LF and CR LF each end a line; the extra LF after the last CR LF makes a fourth, empty
    // term.
    QTest::newRow("fins de ligne") << QByteArray("A|1\rB|2\nC|3\r\n\n") << QStringList{"A", "B", "C", ""}
                                   << "C" << true << "3";
    // UTF-8 bytes are decoded as UTF-8, and the paragraph mark written in UTF-8 also becomes a
    // blank line.
    QTest::newRow("utf-8") << QByteArray("\xc3\x89"
                                         "cran|D\xc3\xa9"
                                         "finition\xc2\xb0Suite")
                           << QStringList{"Écran"} << "Écran" << true
                           << QStringLiteral("Définition\n\nSuite");
    // A leading byte-order mark does not become part of the first term.
    QTest::newRow("utf-8 avec marque") << QByteArray("\xef\xbb\xbf"
                                                     "Son|st\xc3\xa9r\xc3\xa9o")
                                       << QStringList{"Son"} << "Son" << true << QStringLiteral("stéréo");
}

void TestGlossaire::lignes()
{
    QFETCH(QByteArray, fichier);
    QFETCH(QStringList, termes);
    QFETCH(QString, terme);
    QFETCH(bool, trouve);
    QFETCH(QString, definition);
    Bac bac;
    const QString chemin = Glossaire::Chemin(bac.programme());
    QVERIFY(EcrireFichier(chemin, fichier));

    Glossaire glossaire;
    const Resultat r = glossaire.Charger(chemin);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(glossaire.Termes(), termes);
    // Filled in beforehand so the test shows that a failed lookup empties the output.
    QString lue = QStringLiteral("non touchée");
    QCOMPARE(glossaire.Chercher(terme, lue), trouve);
    QCOMPARE(lue, definition);

    // The tool prints what the window shows, or refuses an unknown term.
    const Execution e = Executer(Cli, {"--dossier", bac.programme(), "glossaire", terme});
    // Exit code 0 means found and 1 means unknown; the definition is printed as UTF-8 followed by
    // one newline.
    QCOMPARE(e.code, trouve ? 0 : 1);
    if (trouve)
        QCOMPARE(QString::fromUtf8(e.octets), definition + u'\n');
    else
        QCOMPARE(e.erreur, QStringLiteral("Le terme « %1 » n'est pas dans le glossaire.\n").arg(terme));
}

// A glossary that cannot be read leaves an empty glossary and a message; nothing else stops.
void TestGlossaire::fichierIllisible()
{
    Bac bac;
    const QString chemin = Glossaire::Chemin(bac.programme());
    Glossaire glossaire;
    // Loaded beforehand so the test shows that a failed load empties the glossary instead of
    // keeping the old terms.
    glossaire.ChargerTexte(QStringLiteral("A|a"));
    const Resultat r = glossaire.Charger(chemin);
    QVERIFY(!r);
    QVERIFY(r.message().contains(QStringLiteral("glossaire.dat")));
    QVERIFY(glossaire.Termes().isEmpty());
    QString definition;
    QVERIFY(!glossaire.Chercher(QStringLiteral("A"), definition));

    const Execution e = Executer(Cli, {"--dossier", bac.programme(), "glossaire", "A"});
    QCOMPARE(e.code, 1);
    QVERIFY(e.erreur.startsWith(QStringLiteral("Impossible d'ouvrir le fichier")));
}

KINOBRAL_TEST_CLASSE(TestGlossaire)

#include "tst_glossaire.moc"
