// "Sauvegarder la base" and "Restaurer la base" from the main window: the dialogs answered by their
// hooks, real archives checked with Info-ZIP, the catalogue reopened and the messages shown.
#include "banc.h"
#include "browse/listefilms.h"
#include "home/pageaccueil.h"
#include "maintenance/dialogueprogression.h"
#include "outils_test.h"
#include "system/programme.h"
#include "widgets/boitemessage.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/erreurs.h"

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The two films every test's bench starts with. The tests expect the list sorted by title
// ("Amélie", "Brazil") and Amélie, the later release, as the first home-page cover.
const QList<FilmAccueil> Films{{"Brazil", "20/02/1985"}, {"Amélie", "25/04/2001"}};

// Result of an external program: its exit code and its standard output followed by its standard
// error.
struct Sortie
{
    // Stays -1 when the program did not finish within the wait or did not exit normally.
    int code = -1;
    QString texte;
};

// Starts the program, optionally in a working folder, and waits up to 60 seconds. On timeout it
// returns a default Sortie (code -1, empty text); a crash also gives -1, but with its output kept.
Sortie Lancer(const QString& programme, const QStringList& arguments, const QString& dossier = {})
{
    QProcess p;
    if (!dossier.isEmpty())
        p.setWorkingDirectory(dossier);
    p.start(programme, arguments);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

} // namespace

// The message, error and file-dialog hooks are installed once for the whole case and write into
// these fields. init() clears them, so each test and each data row only sees its own calls.
class TestSauvegardeGui : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir environnement;
    QStringList messages; // every message box, in order
    QStringList erreurs;  // the application's error box
    // Every file-dialog request, in order, so a test can check the direction, title, filter,
    // folder and proposed name of each one.
    QList<DialoguesFichier::Demande> demandes;
    // Answer given to Confirmation boxes only; every other box type gets Ok.
    BoiteMessage::Reponse reponseConfirmation = BoiteMessage::Reponse::Oui;
    // Path the file-dialog hook returns. The tests clear it to stand for a cancelled dialog.
    QString reponseDialogue;

    // Staging folder below the isolated TMPDIR. The restore tests expect it to exist again
    // afterwards.
    QString Attente() const { return environnement.filePath(QStringLiteral("TMPDIR/kinobral/data")); }

private slots:
    void initTestCase()
    {
        // The environment is isolated before any hook or bench exists, so nothing below touches
        // the user's real folders.
        QVERIFY(IsolerEnvironnement(environnement));
        BoiteMessage::definirRepondeur([this](BoiteMessage::Type type, const QString& texte) {
            messages << texte;
            return type == BoiteMessage::Type::Confirmation ? reponseConfirmation : BoiteMessage::Reponse::Ok;
        });
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
        DialoguesFichier::DefinirRepondeur([this](const DialoguesFichier::Demande& d) {
            demandes << d;
            return reponseDialogue;
        });
    }

    void cleanupTestCase()
    {
        BoiteMessage::definirRepondeur({});
        DefinirAfficheurErreur({});
        DialoguesFichier::DefinirRepondeur({});
        // Puts back the delay that annulation sets to 0, in case that test stopped before
        // resetting it.
        DialogueProgression::delaiAffichageMs = 300;
    }

    void init()
    {
        messages.clear();
        erreurs.clear();
        demandes.clear();
        // Each test starts by accepting the confirmation and cancelling the file dialog, unless it
        // sets otherwise.
        reponseConfirmation = BoiteMessage::Reponse::Oui;
        reponseDialogue.clear();
    }

    // The save dialog, the name completed with .zip unless it ends so in any case, the archive holding
    // the data folder's files under the catalogue password, the catalogue open again.
    void sauvegarde_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("archive");
        // Worked cases: "sauvegarde" gets ".zip" added, "Copie.ZIP" is kept as is since the check
        // ignores case, and "base.7z" becomes "base.7z.zip".
        QTest::newRow("sans extension") << "sauvegarde"
                                        << "sauvegarde.zip";
        QTest::newRow("en majuscules") << "Copie.ZIP"
                                       << "Copie.ZIP";
        QTest::newRow("autre extension") << "base.7z"
                                         << "base.7z.zip";
    }

    void sauvegarde()
    {
        QFETCH(QString, nom);
        QFETCH(QString, archive);
        Banc b(Films);
        QVERIFY(b.estPret());
        QTemporaryDir sortie;
        // The hook returns the name as typed; the application itself must add the extension given
        // in the archive column.
        reponseDialogue = sortie.filePath(nom);
        b.f().Sauvegarderlabase1Click();

        QCOMPARE(demandes.size(), 1);
        QCOMPARE(demandes[0].sens, DialoguesFichier::Sens::Enregistrer);
        QCOMPARE(demandes[0].titre, QStringLiteral("Sauvergarder..."));
        QCOMPARE(demandes[0].filtre, QStringLiteral("Fichier compressé (.zip)|*.zip"));
        // The first save opens in the program folder with no proposed name; compare the second
        // call below.
        QCOMPARE(demandes[0].dossier, b.programme());
        QCOMPARE(demandes[0].nomPropose, QString());
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(messages, QStringList{"Votre base a bien été sauvegardée."});

        const QString chemin = sortie.filePath(archive);
        QVERIFY(QFileInfo(chemin).isFile());
        // "-l" with the password lists the entries, and "-t" below reads and checks each one,
        // which only succeeds if the entries open under that password.
        const Sortie liste = Lancer(QStringLiteral("unzip"), {"-P", "quibex", "-l", chemin});
        QCOMPARE(liste.code, 0);
        QVERIFY2(liste.texte.contains(QLatin1String("donnees.db")), qPrintable(liste.texte));
        QVERIFY(liste.texte.contains(QLatin1String("acteurs.db")));
        const Sortie test = Lancer(QStringLiteral("unzip"), {"-P", "quibex", "-t", chemin});
        QVERIFY2(test.code == 0, qPrintable(test.texte));

        // Reopened: the list, the sheet and the home page are back.
        QVERIFY(b.dm().tbFilms().EstOuverte());
        QCOMPARE(ListeTitres(), (QStringList{"Amélie", "Brazil"}));
        QCOMPARE(b.f().pageAccueil->CouverturesAccueil[0].titre, QStringLiteral("Amélie"));

        // The next time, the dialog opens where the last archive went, with its name.
        reponseDialogue.clear();
        b.f().Sauvegarderlabase1Click();
        QCOMPARE(demandes.size(), 2);
        QCOMPARE(demandes[1].dossier, sortie.path());
        // The proposed name is the final archive name, extension included, not the name that was
        // typed.
        QCOMPARE(demandes[1].nomPropose, archive);
    }

    // Cancelling the save dialog, or answering "Non" to the restore's question, changes nothing.
    void renoncer_data()
    {
        QTest::addColumn<bool>("restaurer");
        QTest::addColumn<BoiteMessage::Reponse>("reponse");
        QTest::addColumn<int>("dialogues");
        // The dialogues column counts file requests. "Non" stops before the open dialog (0), while
        // the save asks no question and goes straight to its dialog (1).
        QTest::newRow("sauvegarde, dialogue annulé") << false << BoiteMessage::Reponse::Oui << 1;
        QTest::newRow("restauration, Non") << true << BoiteMessage::Reponse::Non << 0;
        QTest::newRow("restauration, dialogue annulé") << true << BoiteMessage::Reponse::Oui << 1;
    }

    void renoncer()
    {
        QFETCH(bool, restaurer);
        QFETCH(BoiteMessage::Reponse, reponse);
        QFETCH(int, dialogues);
        Banc b(Films);
        QVERIFY(b.estPret());
        // Raw bytes of the catalogue table, taken before the action, to prove afterwards that the
        // file was not rewritten.
        const QByteArray avant = LireOctets(b.data() + QStringLiteral("donnees.db"));
        reponseConfirmation = reponse;
        reponseDialogue.clear();
        if (restaurer)
            b.f().Restaurerlabase1Click();
        else
            b.f().Sauvegarderlabase1Click();
        QCOMPARE(demandes.size(), dialogues);
        // Only the restore asks the confirmation question; a cancelled save shows no message at
        // all.
        QCOMPARE(messages, restaurer
                               ? QStringList{"Cette fonction va remplacer la base actuelle, voulez-vous "
                                             "continuer ?"}
                               : QStringList{});
        if (restaurer && dialogues == 1) {
            QCOMPARE(demandes[0].sens, DialoguesFichier::Sens::Ouvrir);
            QCOMPARE(demandes[0].titre, QStringLiteral("Ouvrir..."));
            QCOMPARE(demandes[0].filtre, QStringLiteral("Fichier compressé (.zip)|*.zip"));
        }
        QCOMPARE(erreurs, QStringList());
        QVERIFY(b.dm().tbFilms().EstOuverte());
        QCOMPARE(LireOctets(b.data() + QStringLiteral("donnees.db")), avant);
        QCOMPARE(ListeTitres(), (QStringList{"Amélie", "Brazil"}));
    }

    // Our own archive brings the saved catalogue back: list, sheet and home page on it, the staging
    // folder made again, the success message after the question.
    void restauration()
    {
        Banc b(Films);
        QVERIFY(b.estPret());
        QTemporaryDir sortie;
        // Given without extension, so the archive made is "base.zip", the name the restore opens
        // below.
        reponseDialogue = sortie.filePath(QStringLiteral("base"));
        b.f().Sauvegarderlabase1Click();
        QCOMPARE(erreurs, QStringList());

        // A film added after the backup and the base reopened, so the home page shows Casablanca
        // first. The restore then has to bring the two-film catalogue back over it.
        QVERIFY(AjouterFilm(b.dm().tbFilms(), {{"Titre", "Casablanca"}, {"Sortie", "01/01/2020"}},
                            Jpeg(QSize(60, 80), Qt::red)));
        QVERIFY(b.dm().OuvrirBase());
        QCOMPARE(b.f().pageAccueil->CouverturesAccueil[0].titre, QStringLiteral("Casablanca"));
        // Drops the save's success message so only the restore's messages are compared.
        messages.clear();
        reponseDialogue = sortie.filePath(QStringLiteral("base.zip"));
        b.f().Restaurerlabase1Click();

        QCOMPARE(erreurs, QStringList());
        QCOMPARE(messages,
                 (QStringList{"Cette fonction va remplacer la base actuelle, voulez-vous continuer ?",
                              "La base de données a bien été importée."}));
        QCOMPARE(demandes.last().dossier, sortie.path());
        QVERIFY(b.dm().tbFilms().EstOuverte());
        QCOMPARE(ListeTitres(), (QStringList{"Amélie", "Brazil"}));
        // The row selected in the list is the table's current record once the catalogue is
        // reopened.
        QCOMPARE(b.f().listeFilms->Texte(b.f().listeFilms->PremierSelectionne()),
                 b.dm().tbFilms().Texte(QStringLiteral("Titre")));
        QCOMPARE(b.f().pageAccueil->CouverturesAccueil[0].titre, QStringLiteral("Amélie"));
        QVERIFY(QFileInfo(Attente()).isDir());
        // Recreated and left empty, hidden entries included.
        QCOMPARE(QDir(Attente()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // Entries under another password cannot be read: the data folder keeps its files and, as the core
    // has it, the restore still ends with its message. A table that is not one of ours is left out and
    // named in a warning before the message.
    void archivesEtrangeres_data()
    {
        QTest::addColumn<QString>("motDePasse");
        QTest::addColumn<QString>("avertissement");
        QTest::newRow("autre mot de passe") << "autre" << QString();
        QTest::newRow("table étrangère") << "quibex"
                                         << "Ces fichiers de l'archive n'ont pas été importés, car ce ne "
                                            "sont pas des tables de Kinobral 2005 en bon état : donnees.db.";
    }

    void archivesEtrangeres()
    {
        QFETCH(QString, motDePasse);
        QFETCH(QString, avertissement);
        Banc b(Films);
        QVERIFY(b.estPret());
        QTemporaryDir sortie;
        // A bogus table file, zipped from its own folder so that the entry carries the bare name
        // donnees.db, like a real table.
        QFile faux(sortie.filePath(QStringLiteral("donnees.db")));
        QVERIFY(faux.open(QIODevice::WriteOnly));
        faux.write("ceci n'est pas une table");
        faux.close();
        const QString archive = sortie.filePath(QStringLiteral("etrangere.zip"));
        // Zip is run with sortie as its working folder, which is what lets it find "donnees.db" by
        // its relative name.
        const Sortie zip =
            Lancer(QStringLiteral("zip"), {"-q", "-P", motDePasse, archive, "donnees.db"}, sortie.path());
        QCOMPARE(zip.code, 0);
        // Snapshot of the real table, which must survive both rows unchanged.
        const QByteArray avant = LireOctets(b.data() + QStringLiteral("donnees.db"));

        reponseDialogue = archive;
        b.f().Restaurerlabase1Click();
        QCOMPARE(erreurs, QStringList());
        QStringList attendus{"Cette fonction va remplacer la base actuelle, voulez-vous continuer ?"};
        // The warning, when there is one, comes between the question and the success message. The
        // wrong-password row expects no warning at all.
        if (!avertissement.isEmpty())
            attendus << avertissement;
        attendus << "La base de données a bien été importée.";
        QCOMPARE(messages, attendus);
        QCOMPARE(LireOctets(b.data() + QStringLiteral("donnees.db")), avant);
        QCOMPARE(ListeTitres(), (QStringList{"Amélie", "Brazil"}));
    }

    // A file that is no zip archive: the error box with the archive's failure, no success message, and
    // the catalogue open again, so the program stays usable.
    void archiveIllisible()
    {
        Banc b(Films);
        QVERIFY(b.estPret());
        QTemporaryDir sortie;
        const QString archive = sortie.filePath(QStringLiteral("pas-une-archive.zip"));
        QFile f(archive);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ceci n'est pas une archive");
        f.close();
        reponseDialogue = archive;
        b.f().Restaurerlabase1Click();
        // Exactly one error, naming the file that could not be read as an archive.
        QCOMPARE(erreurs.size(), 1);
        QVERIFY2(erreurs[0].contains(QLatin1String("pas-une-archive.zip")), qPrintable(erreurs[0]));
        QCOMPARE(messages,
                 QStringList{"Cette fonction va remplacer la base actuelle, voulez-vous continuer ?"});
        QVERIFY(b.dm().tbFilms().EstOuverte());
        QCOMPARE(ListeTitres(), (QStringList{"Amélie", "Brazil"}));
        // The staging folder is still there after the failed restore.
        QVERIFY(QFileInfo(Attente()).isDir());
    }

    // The progress window: shown while the work runs, its Annuler button stops it; the archive is
    // not made, no message follows and the catalogue is open again.
    void annulation()
    {
        Banc b(Films);
        QVERIFY(b.estPret());
        QTemporaryDir sortie;
        reponseDialogue = sortie.filePath(QStringLiteral("annulee.zip"));
        // With no display delay, the progress window is visible as soon as the backup starts, so
        // the timer below can find it.
        DialogueProgression::delaiAffichageMs = 0;
        bool vue = false;
        // Runs from the progress window's own event handling, while the backup works.
        QTimer::singleShot(0, this, [&] {
            auto* dialogue = b.f().findChild<DialogueProgression*>();
            if (dialogue == nullptr || !dialogue->isVisible())
                return;
            vue = dialogue->windowTitle() == QLatin1String("Sauvegarde de la base");
            dialogue->bnAnnuler->click();
        });
        b.f().Sauvegarderlabase1Click();
        // Reset right away so the remaining tests get the normal delay even if a check below
        // fails.
        DialogueProgression::delaiAffichageMs = 300;
        QVERIFY(vue);
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(messages, QStringList());
        // A cancelled backup leaves no partial archive at the chosen path.
        QVERIFY(!QFileInfo::exists(reponseDialogue));
        QVERIFY(b.dm().tbFilms().EstOuverte());
        QCOMPARE(ListeTitres(), (QStringList{"Amélie", "Brazil"}));
        // The progress window is gone once the save returns.
        QCOMPARE(b.f().findChild<DialogueProgression*>(), nullptr);
    }

    // What the progress window writes for the files and bytes reported.
    void textesProgression_data()
    {
        QTest::addColumn<int>("faits");
        QTest::addColumn<int>("total");
        QTest::addColumn<qint64>("octetsFaits");
        QTest::addColumn<qint64>("octetsTotal");
        QTest::addColumn<QString>("fichiers");
        QTest::addColumn<QString>("octets");
        QTest::addColumn<int>("barre");
        // With no total yet, the file label reads "Préparation...", the byte label is empty and
        // the bar stays at 0.
        QTest::newRow("avant le début") << 0 << 0 << qint64(0) << qint64(0) << "Préparation..."
                                        << "" << 0;
        // The file in progress is faits + 1, so 0 of 4 reads "Fichier 1 sur 4". 512 bytes out of 3
        // MiB is about 0.16 thousandths, so the bar shows 0 on its 0–1000 scale.
        QTest::newRow("premier fichier")
            << 0 << 4 << qint64(512) << qint64(3 * 1024 * 1024) << "Fichier 1 sur 4"
            << "512 octets sur 3,0 Mo" << 0;
        // 1536 KiB of 3072 KiB is half the bytes, giving 500. Sizes use 1024-based units with a
        // comma decimal ("1,5 Mo"), and 2 files done reads "Fichier 3 sur 4".
        QTest::newRow("au milieu") << 2 << 4 << qint64(1536 * 1024) << qint64(3 * 1024 * 1024)
                                   << "Fichier 3 sur 4"
                                   << "1,5 Mo sur 3,0 Mo" << 500;
        // When all files are done the number stays at the total, 4 sur 4, rather than going to 5,
        // and 2048 bytes reads "2,0 Ko".
        QTest::newRow("fini") << 4 << 4 << qint64(2048) << qint64(2048) << "Fichier 4 sur 4"
                              << "2,0 Ko sur 2,0 Ko" << 1000;
    }

    void textesProgression()
    {
        QFETCH(int, faits);
        QFETCH(int, total);
        QFETCH(qint64, octetsFaits);
        QFETCH(qint64, octetsTotal);
        QFETCH(QString, fichiers);
        QFETCH(QString, octets);
        QFETCH(int, barre);
        // A standalone window without a parent, fed directly through Rapporter without any backup
        // running.
        DialogueProgression d(nullptr, QStringLiteral("Sauvegarde de la base"));
        Avancement a;
        a.fichiersFaits = faits;
        a.fichiersTotal = total;
        a.octetsFaits = octetsFaits;
        a.octetsTotal = octetsTotal;
        d.Rapporter(a);
        QCOMPARE(d.lbFichiers->text(), fichiers);
        QCOMPARE(d.lbOctets->text(), octets);
        QCOMPARE(d.pbAvancement->value(), barre);
        QVERIFY(!d.Annulee());
        // Clicking Annuler sets both the window's own flag and the flag of the progression object
        // it hands out.
        d.bnAnnuler->click();
        QVERIFY(d.Annulee());
        QVERIFY(d.progression().estAnnulee());
    }

private:
    // Returns an empty array when the file cannot be opened, so two unreadable files compare as
    // equal.
    static QByteArray LireOctets(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

KINOBRAL_TEST_CLASSE(TestSauvegardeGui)

#include "tst_sauvegarde_gui.moc"
