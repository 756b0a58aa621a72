/*
 * Builds a catalogue in a temporary folder holding one film whose actor field has 300 lines,
 * prints that film's sheet to a PDF, and then inspects the PDF with the external pdfinfo and
 * pdftotext tools. The page count must reach four, which shows the actors box really crossed page
 * breaks. The extracted text must hold every actor line exactly once and in ascending order, after
 * the box title and before the summary and the notes.
 */
#include "catalogue/tdm.h"
#include "outils_test.h"
#include "printing/documentfiche.h"
#include "printing/impressionfiche.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// A sheet whose actors box runs over several pages: the box is one table cell that the layout splits at
// every page break, where a line could be lost or printed twice.
class TestImpressionLongue : public QObject
{
    Q_OBJECT

private slots:
    void chaqueLigneUneFoisDansLOrdre();
};

void TestImpressionLongue::chaqueLigneUneFoisDansLOrdre()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    Tdm dm(dossier.path() + u'/');
    QVERIFY(dm.OuvrirBase().estSucces());
    const int lignes = 300;
    QStringList acteurs;
    for (int i = 1; i <= lignes; ++i)
        acteurs << QStringLiteral("Acteur%1 rôle%1").arg(i);
    QVERIFY(AjouterFilm(dm.tbFilms(), {{"Titre", "Distribution fleuve"},
                                       {"Acteur", acteurs.join(u'\n')},
                                       {"Resume", "Fin du résumé"},
                                       {"Notes", "Dernière note"}}));

    DocumentFiche document;
    // ConstruireImpression fills document from tbFilms, and ImprimerFichePdf lays that document
    // out into the PDF file; its error message is printed if it fails.
    QVERIFY(ConstruireImpression(dm.tbFilms(), document).estSucces());
    const QString pdf = dossier.filePath(QStringLiteral("fiche.pdf"));
    const Resultat r = ImprimerFichePdf(document, pdf);
    QVERIFY2(r.estSucces(), qPrintable(r.message()));

    // pdfinfo's output is searched for its "Pages:" line, and the captured number must be four or
    // more.
    const Execution info = Executer(QStringLiteral("pdfinfo"), {pdf});
    QCOMPARE(info.code, 0);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.sortie);
    QVERIFY2(pages.hasMatch(), qPrintable(info.sortie));
    QVERIFY2(pages.captured(1).toInt() >= 4, qPrintable(info.sortie));

    // -raw keeps the text in content-stream order and "-" sends it to standard output, which the
    // test then reads from sortie.
    const Execution texte = Executer(QStringLiteral("pdftotext"), {"-raw", pdf, "-"});
    QCOMPARE(texte.code, 0);
    // Every actor line once, in order, between the box's title and the summary.
    const QRegularExpression ligne(QStringLiteral("Acteur(\\d+) rôle(\\d+)"));
    QList<int> vues;
    for (auto it = ligne.globalMatch(texte.sortie); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QCOMPARE(m.captured(1), m.captured(2));
        vues << m.captured(1).toInt();
    }
    QList<int> attendues;
    for (int i = 1; i <= lignes; ++i)
        attendues << i;
    // A lost line shortens the list, a repeated line lengthens it, and a misplaced one breaks the
    // order, so comparing with 1..300 catches all three.
    QCOMPARE(vues, attendues);
    const QString t = texte.sortie;
    const qsizetype titre = t.indexOf(QStringLiteral("ACTEURS PRINCIPAUX"));
    QVERIFY(titre >= 0);
    QVERIFY(titre < t.indexOf(QStringLiteral("Acteur1 ")));
    // indexOf gives the first occurrence, which is the only one because each line was shown to
    // appear once.
    QVERIFY(t.indexOf(QStringLiteral("Acteur%1 ").arg(lignes)) < t.indexOf(QStringLiteral("Fin du résumé")));
    QVERIFY(t.indexOf(QStringLiteral("Fin du résumé")) < t.indexOf(QStringLiteral("Dernière note")));
}

KINOBRAL_TEST_CLASSE(TestImpressionLongue)
#include "tst_impressionlongue.moc"
