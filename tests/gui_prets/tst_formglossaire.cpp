// The glossary window over a real glossary file in a temporary program folder: the first term shown,
// the exact look-up, paragraphs, typing with completion, the focus, and a file that cannot be read.
#include "app/formmain.h"
#include "outils_test.h"
#include "saisie_gui.h"
#include "system/programme.h"
#include "widgets/boitemessage.h"
#include "widgets/erreurs.h"
#include "widgets/imagemouseoutstate.h"
#include "windows/formglossaire.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Code page 1252, as the file is delivered: 0xB0 is the paragraph mark, 0xE8 "è", 0xE9 "é".
const QByteArray Fichier = "16/9|Premi\xe8re phrase.\xb0Seconde phrase.\r\n"
                           "DTS|Son num\xe9rique|jamais montr\xe9\r\n"
                           "Pan & Scan\r\n"
                           "\r\n"
                           "Zone|premier\r\n"
                           "Zone|second\r\n"
                           "Dolby|Proc\xe9"
                           "d\xe9 de r\xe9"
                           "duction du bruit.\r\n";

// Expected combo items in file order: only the text before the first "|" counts, a line with no
// "|" is still a term, the blank line gives an empty item, and the duplicate "Zone" stays twice.
const QStringList Termes = {"16/9", "DTS", "Pan & Scan", "", "Zone", "Zone", "Dolby"};

} // namespace

// Each slot runs in a fresh temporary program folder that init builds and cleanup removes. A test
// writes the glossary file first and then creates the window, which reads the file as it is built.
class TestFormGlossaire : public QObject
{
    Q_OBJECT

private:
    // Stands in as the program folder, with the glossary at data/glossaire.dat. It is replaced
    // before each test.
    std::unique_ptr<QTemporaryDir> programme;
    // The window under test. cleanup releases it before the folder is removed.
    std::unique_ptr<TFormGlossaire> f;
    // Messages caught by the error displayer installed in init. Tests expect either none or
    // exactly one.
    QStringList erreurs;

    // The same path the window reads once DefinirDossierProgramme points at this folder.
    // fichierIllisible builds its expected message from it.
    QString CheminGlossaire() const { return programme->filePath(QStringLiteral("data/glossaire.dat")); }

    // Fails if the file cannot be opened or the write is short. An empty array writes 0 bytes,
    // which equals its size, so it leaves an empty file.
    bool EcrireGlossaire(const QByteArray& octets)
    {
        QFile fichier(CheminGlossaire());
        return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
    }

    void Creer()
    {
        // The file is read here, so it must be written before this call. A failing QVERIFY only
        // returns from this helper, but the test is still marked failed.
        f = TFormGlossaire::Creer();
        QVERIFY(f);
    }

    void Afficher()
    {
        f->Afficher();
        // Waiting for exposure lets the later size-hint, geometry and focus checks see the window
        // as laid out.
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }

    // A paragraph mark shows as an empty line, so "A°B" reads back as "A\n\nB".
    QString Definition() const { return f->memoDef->toPlainText(); }

private slots:
    void init()
    {
        erreurs.clear();
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
        programme = std::make_unique<QTemporaryDir>();
        QVERIFY(programme->isValid());
        // EcrireGlossaire does not create folders, so "data" must exist before any write.
        QVERIFY(QDir().mkpath(programme->filePath(QStringLiteral("data"))));
        DefinirDossierProgramme(programme->path());
    }

    void cleanup()
    {
        // The window goes first, while its folder still exists.
        f.reset();
        programme.reset();
        // The empty function removes the displayer, so later tests no longer append to this
        // object's list.
        DefinirAfficheurErreur({});
    }

    // Created hidden with the file's terms in order and the first one's definition ready.
    void fenetre()
    {
        QVERIFY(EcrireGlossaire(Fichier));
        Creer();
        QVERIFY(erreurs.isEmpty());
        QVERIFY(!f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral(" - Glossaire - "));
        QVERIFY(f->windowFlags() & Qt::Tool);
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(f->size(), QSize(429, 198));
        QCOMPARE(f->lbTerme->text(), QStringLiteral("Terme à rechercher"));
        QCOMPARE(f->cbGlossaire->width(), 216);
        QVERIFY(f->cbGlossaire->isEditable());
        QCOMPARE(f->bnFermer->text(), QStringLiteral("Fermer"));
        QVERIFY(f->memoDef->isReadOnly());
        QCOMPARE(f->memoDef->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(f->sbMemoResume->objectName(), QStringLiteral("sbMemoResume"));

        // Shows that blank lines and duplicate terms are kept, not dropped.
        QCOMPARE(Elements(f->cbGlossaire), Termes);
        QCOMPARE(f->cbGlossaire->currentText(), QStringLiteral("16/9"));
        // The first term is selected at creation and its definition is already filled in, before
        // any typing.
        QCOMPARE(Definition(), QStringLiteral("Première phrase.\n\nSeconde phrase."));

        // The texts fit their places under the program's font.
        Afficher();
        // Checked only after showing, so that the program's font applies to the size hints.
        QVERIFY(f->lbTerme->sizeHint().width() <= f->lbTerme->width());
        QVERIFY(f->bnFermer->sizeHint().width() <= f->bnFermer->width());
        QVERIFY(f->bnFermer->geometry().right() < f->width());
    }

    void recherche_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("definition");
        QTest::newRow("terme exact") << "DTS" << QStringLiteral("Son numérique");
        QTest::newRow("deux paragraphes") << "16/9" << QStringLiteral("Première phrase.\n\nSeconde phrase.");
        // The look-up is exact: case, a prefix and a trailing blank all miss. A term with no "|"
        // gets an empty definition, and a duplicate gets its first line's text.
        QTest::newRow("autre casse") << "dts" << QString();
        QTest::newRow("début d'un terme") << "Dolb" << QString();
        QTest::newRow("terme suivi d'un blanc") << "DTS " << QString();
        QTest::newRow("sans définition") << "Pan & Scan" << QString();
        QTest::newRow("doublon : la première ligne") << "Zone" << QStringLiteral("premier");
        QTest::newRow("ligne vide") << "" << QString();
    }

    void recherche()
    {
        QFETCH(QString, texte);
        QFETCH(QString, definition);
        QVERIFY(EcrireGlossaire(Fichier));
        Creer();
        // Shows Dolby first, so every row proves the box is replaced or cleared rather than left
        // empty from the start.
        f->cbGlossaire->setEditText(QStringLiteral("Dolby"));
        QCOMPARE(Definition(), QStringLiteral("Procédé de réduction du bruit."));
        f->cbGlossaire->setEditText(texte);
        QCOMPARE(Definition(), definition);
    }

    // Typing completes with the first term starting with the letters typed, case counting; picking a
    // term shows it too.
    void saisie()
    {
        QVERIFY(EcrireGlossaire(Fichier));
        Creer();
        Afficher();
        QLineEdit* edition = f->cbGlossaire->lineEdit();
        edition->setFocus();
        edition->clear();
        // "Do" completes to "Dolby", whose definition shows at once.
        QTest::keyClicks(edition, QStringLiteral("Do"));
        QCOMPARE(f->cbGlossaire->currentText(), QStringLiteral("Dolby"));
        QCOMPARE(Definition(), QStringLiteral("Procédé de réduction du bruit."));

        edition->clear();
        // Lowercase letters match no term, so the text stays as typed and the definition empties.
        QTest::keyClicks(edition, QStringLiteral("do"));
        QCOMPARE(f->cbGlossaire->currentText(), QStringLiteral("do"));
        QCOMPARE(Definition(), QString());

        edition->clear();
        QTest::keyClicks(edition, QStringLiteral("Z"));
        QCOMPARE(f->cbGlossaire->currentText(), QStringLiteral("Zone"));
        QCOMPARE(Definition(), QStringLiteral("premier"));
        // Enter adds nothing to the list.
        QTest::keyClick(edition, Qt::Key_Return);
        QCOMPARE(Elements(f->cbGlossaire), Termes);

        // Index 1 is "DTS", so picking from the list updates the box just as typing does.
        f->cbGlossaire->setCurrentIndex(1);
        QCOMPARE(Definition(), QStringLiteral("Son numérique"));
    }

    // The definition box hands the focus back to the term; hiding and showing keeps what was shown.
    void focusEtFermeture()
    {
        QVERIFY(EcrireGlossaire(Fichier));
        Creer();
        Afficher();
        f->activateWindow();
        // hasFocus is only meaningful once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->cbGlossaire->setEditText(QStringLiteral("DTS"));
        // The definition box refuses focus and passes it to the term field, as the next two checks
        // show.
        f->memoDef->setFocus();
        QVERIFY(!f->memoDef->hasFocus());
        QVERIFY(f->cbGlossaire->hasFocus());

        // Fermer only hides the window. The same object is shown again, so its term and definition
        // persist.
        QTest::mouseClick(f->bnFermer, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        Afficher();
        QCOMPARE(f->cbGlossaire->currentText(), QStringLiteral("DTS"));
        QCOMPARE(Definition(), QStringLiteral("Son numérique"));
    }

    // A glossary written in UTF-8 reads the same as in code page 1252.
    void utf8()
    {
        // The paragraph mark is written as UTF-8 here, and is still split into an empty line.
        QVERIFY(EcrireGlossaire(QStringLiteral("Écran large|Image plus large°que haute.\n").toUtf8()));
        Creer();
        QCOMPARE(Elements(f->cbGlossaire), QStringList{"Écran large"});
        QCOMPARE(Definition(), QStringLiteral("Image plus large\n\nque haute."));
    }

    void fichierIllisible_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison"); // the reason given after the file's name; none when read
        QTest::newRow("absent") << "absent"
                                << QStringLiteral("Le fichier ou le dossier spécifié est introuvable.");
        QTest::newRow("un dossier à sa place")
            << "dossier" << QStringLiteral("Ce nom est celui d'un dossier.");
        QTest::newRow("vide") << "vide" << QString();
    }

    // The window is made all the same, empty; the error, if any, is reported once, in French.
    void fichierIllisible()
    {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        // "absent" writes nothing. "dossier" puts a folder at the file's path. "vide" writes a
        // zero-byte file, which is read without error.
        if (cas == QLatin1String("dossier"))
            QVERIFY(QDir().mkpath(CheminGlossaire()));
        else if (cas == QLatin1String("vide"))
            QVERIFY(EcrireGlossaire(QByteArray()));
        Creer();
        if (raison.isEmpty()) {
            QVERIFY(erreurs.isEmpty());
        } else {
            // Exactly one message, naming the path with native separators followed by the system's
            // reason.
            QCOMPARE(erreurs, QStringList{QStringLiteral("Impossible d'ouvrir le fichier « %1 » : %2")
                                              .arg(QDir::toNativeSeparators(CheminGlossaire()), raison)});
        }
        // In every case the list is empty and typing a known term finds nothing.
        QCOMPARE(f->cbGlossaire->count(), 0);
        QCOMPARE(Definition(), QString());
        f->cbGlossaire->setEditText(QStringLiteral("DTS"));
        QCOMPARE(Definition(), QString());
    }

    // Start-up goes on past an unreadable glossary, and the band's button opens the window.
    void depuisFenetrePrincipale()
    {
        // Every message box is answered Ok, so start-up never waits on a dialog.
        BoiteMessage::definirRepondeur(
            [](BoiteMessage::Type, const QString&) { return BoiteMessage::Reponse::Ok; });
        // The main window starts on the real program folder. Re-pointing it afterwards to the
        // empty temporary folder leaves no glossary file there, hence the single error.
        TFormMain formMain({QStringLiteral("kinobral")}, QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME));
        DefinirDossierProgramme(programme->path());
        std::unique_ptr<TFormGlossaire> glossaire = TFormGlossaire::Creer(&formMain);
        QCOMPARE(erreurs.size(), 1);
        formMain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&formMain));
        QVERIFY(!glossaire->isVisible());
        // The click at (2, 2) lands inside the band's button.
        QTest::mouseClick(formMain.bnGlossaire, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(glossaire->isVisible());
        QVERIFY(glossaire->isWindow());
        QCOMPARE(glossaire->cbGlossaire->count(), 0);
        // The glossary goes before the main window that owns its button, and the answerer is
        // removed afterwards so later tests see real message boxes.
        glossaire.reset();
        BoiteMessage::definirRepondeur({});
    }
};

KINOBRAL_TEST_CLASSE(TestFormGlossaire)

#include "tst_formglossaire.moc"
