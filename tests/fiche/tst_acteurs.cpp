// The actor field split into list entries, as the sheet view lists them.
#include "outils_test.h"
#include "reference/acteurs.h"

#include <QTest>

class TestActeurs : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a stored actor field with the entries SeparerActeurs must return. ';', '.',
    // ',' and line breaks split the text, a blank after a separator stays at the start of the next
    // entry, and separators or blanks at either end of the whole text produce no entry.
    void SeparerActeurs_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("entrees");

        QTest::newRow("four separators in turn")
            << QStringLiteral("Anne Roy; Paul Vidal. Marc Petit,Luc Bon")
            << QStringList{"Anne Roy", " Paul Vidal", " Marc Petit", "Luc Bon"};
        // A full stop always splits, so an initial such as "L." cuts one name into two entries.
        QTest::newRow("initial with a full stop splits the name")
            << QStringLiteral("Samuel L. Jackson, Uma Thurman")
            << QStringList{"Samuel L", " Jackson", " Uma Thurman"};
        // Two separators in a row give an empty entry between them.
        QTest::newRow("two commas give an empty entry")
            << QStringLiteral("Anne,,Paul") << QStringList{"Anne", "", "Paul"};
        QTest::newRow("comma at the very end gives nothing")
            << QStringLiteral("Anne, Paul,") << QStringList{"Anne", " Paul"};
        QTest::newRow("separators and blanks at the ends go")
            << QStringLiteral(" \t;Anne, Paul ;\n ") << QStringList{"Anne", " Paul"};
        QTest::newRow("entries are not trimmed one by one")
            << QStringLiteral("Anne , Paul") << QStringList{"Anne ", " Paul"};
        QTest::newRow("stored line breaks also separate")
            << QStringLiteral("Anne\r\nPaul\nMarc\rLuc") << QStringList{"Anne", "Paul", "Marc", "Luc"};
        // Unlike two commas in a row, a comma followed by a line feed counts as a single break and
        // gives no empty entry.
        QTest::newRow("comma before a line break: one break")
            << QStringLiteral("Anne,\nPaul") << QStringList{"Anne", "Paul"};
        // Only "\r\n" counts as one break; "\n\r" counts as two, hence the empty entry in the
        // middle.
        QTest::newRow("line feed then carriage return: two breaks")
            << QStringLiteral("Anne\n\rPaul") << QStringList{"Anne", "", "Paul"};
        QTest::newRow("a single name") << QStringLiteral("Anne Roy") << QStringList{"Anne Roy"};
        // A null QString gives an empty list, not a list holding one empty string.
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("only separators") << QStringLiteral(" ;., ") << QStringList{};
    }

    void SeparerActeurs()
    {
        QFETCH(QString, texte);
        QFETCH(QStringList, entrees);
        // The leading :: reaches the free function of the same name as this slot.
        QCOMPARE(::SeparerActeurs(texte), entrees);
    }

    // RognerTexte strips blanks and control characters at both ends, keeps runs of spaces inside
    // the text, and treats U+00A0 as an ordinary character. Blank-only text gives an empty string.
    void RognerTexte_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("rogne");
        QTest::newRow("leading space") << QStringLiteral(" Paul Vidal") << QStringLiteral("Paul Vidal");
        QTest::newRow("control characters")
            << QStringLiteral("\t\r\nPaul Vidal\x01") << QStringLiteral("Paul Vidal");
        QTest::newRow("inner spaces stay")
            << QStringLiteral("  Paul  Vidal ") << QStringLiteral("Paul  Vidal");
        QTest::newRow("non-breaking space is a letter")
            << QStringLiteral("\u00a0Paul") << QStringLiteral("\u00a0Paul");
        QTest::newRow("blank only") << QStringLiteral(" \t ") << QString();
    }

    void RognerTexte()
    {
        QFETCH(QString, texte);
        QFETCH(QString, rogne);
        QCOMPARE(::RognerTexte(texte), rogne);
    }
};

KINOBRAL_TEST_CLASSE(TestActeurs)

#include "tst_acteurs.moc"
