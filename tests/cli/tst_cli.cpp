/*
 * Tests the command-line tool by running it as a separate process against temporary catalogue
 * folders. A model catalogue of five titles is built once through the tool's own "ajouter"
 * command. Before each test, its two database files are copied into a fresh folder, so every test
 * starts from the same state. Cmd points each run at that folder with --dossier, and Titres reads
 * the title list back so a test can check whether a command changed the catalogue. Started with
 * "--verrou-catalogue FOLDER", the test executable instead holds that folder's catalogue lock,
 * which lets the lock test see how the tool behaves while another process has the catalogue open.
 */
#include "outils_test.h"
#include "system/verroucatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

// Path of the tool's executable, computed once at static initialisation; every test runs this file
// or a copy of it.
const QString Cli = CheminCli();
// The exact stderr text the tool gives when the lock is held; the lock test compares it with a
// trailing newline.
const QString MessageVerrou =
    QStringLiteral("Le catalogue est ouvert dans Kinobral 2005 ; fermez le programme avant de le modifier.");

// Holds the catalogue lock of a data folder, as the running program does, until its input closes.
int TenirVerrouCatalogue(const char* dossier)
{
    VerrouCatalogue verrou;
    const bool acquis = verrou.Prendre(QString::fromLocal8Bit(dossier)).estSucces();
    // The flush matters because the parent reads this line through a pipe and waits for it;
    // without it the line could stay in the buffer and the parent would time out.
    std::puts(acquis ? "acquis" : "occupe");
    std::fflush(stdout);
    // Reading stdin until EOF keeps the lock for exactly as long as the parent keeps its write
    // channel open. If the lock was not taken, the loop is skipped and the child exits at once.
    while (acquis && std::getchar() != EOF) {
    }
    // Exit status 0 when the lock was held, 1 when another holder already had it.
    return acquis ? 0 : 1;
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void titresDansLOrdreDeLaListe();
    void dossierParDefaut();
    void ficheComplete();
    void refus_data();
    void refus();
    void supprimer();
    void catalogueOuvertParLeProgramme();
    void couvertureConvertieEnJpeg();

private:
    // The option goes before the command, as the tool's usage lines require.
    Execution Cmd(const QStringList& arguments)
    {
        return Executer(Cli, QStringList{"--dossier", m_dossier->path()} + arguments);
    }
    QStringList Titres();

    // m_modele lives for the whole run and is only copied from. m_dossier is replaced for each
    // test, so no test sees another's changes.
    QTemporaryDir m_modele;
    std::unique_ptr<QTemporaryDir> m_dossier;
};

// The same small catalogue for every test, made once through the tool itself.
void TestCli::initTestCase()
{
    QVERIFY(m_modele.isValid());
    // The titles mix a lowercase first letter, accented initials and a plain capital, so the list
    // order tested below is not a byte-wise sort.
    for (const char* titre : {"Zorro", "Été meurtrier", "avatar", "Amélie", "Abc"}) {
        const Execution e = Executer(Cli, {"--dossier", m_modele.path(), "ajouter",
                                           QStringLiteral("Titre=") + QString::fromUtf8(titre)});
        QVERIFY2(e.code == 0, qPrintable(e.erreur));
    }
}

void TestCli::init()
{
    // Reassigning the pointer destroys the previous test's folder along with its files.
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
    QVERIFY(QDir().mkdir(m_dossier->filePath(QStringLiteral("data"))));
    // Only the two database files are copied; the catalogue lives in the data subfolder.
    for (const QString& fichier : {QStringLiteral("data/donnees.db"), QStringLiteral("data/acteurs.db")})
        QVERIFY(QFile::copy(m_modele.filePath(fichier), m_dossier->filePath(fichier)));
}

QStringList TestCli::Titres()
{
    const Execution e = Cmd({"titres"});
    // On failure, a one-element list carrying the error is returned, so a comparison fails showing
    // the tool's message rather than an empty list.
    if (e.code != 0)
        return {QStringLiteral("échec : ") + e.erreur};
    // SkipEmptyParts drops the empty piece after the final newline, so "A\nB\n" gives two titles.
    return e.sortie.split(u'\n', Qt::SkipEmptyParts);
}

// The alphabetical list's order: accents and case do not come first.
void TestCli::titresDansLOrdreDeLaListe()
{
    // A case-sensitive byte order would put "Zorro" before "avatar" and "Été meurtrier" last; here
    // accents and case are ignored.
    QCOMPARE(Titres(), (QStringList{"Abc", "Amélie", "avatar", "Été meurtrier", "Zorro"}));
}

// Without --dossier the catalogue is the one beside the executable.
void TestCli::dossierParDefaut()
{
    QTemporaryDir programme;
    QVERIFY(programme.isValid());
    const QString copie = programme.filePath(QStringLiteral("kinobral-cli"));
    // Copying the executable into an empty folder makes "beside the executable" a place with no
    // catalogue yet, so the add must create data/donnees.db there.
    QVERIFY(QFile::copy(Cli, copie));
    const Execution ajout = Executer(copie, {"ajouter", "Titre=Ici"});
    QVERIFY2(ajout.code == 0, qPrintable(ajout.erreur));
    QVERIFY(QFile::exists(programme.filePath(QStringLiteral("data/donnees.db"))));
    const Execution titres = Executer(copie, {"titres"});
    QCOMPARE(titres.sortie, QStringLiteral("Ici\n"));
}

// Every field in stored order with its text form; multi-line values stay on one line, and what
// fiche prints can be given back to ajouter unchanged.
void TestCli::ficheComplete()
{
    // A JPEG cover is stored byte for byte.
    const QString image = QStringLiteral(KINOBRAL_FIXTURES "couverture.jpg");
    // fiche prints BlobPicture as a byte count, so matching the file's size shows the JPEG was
    // kept unchanged.
    const qint64 tailleImage = QFileInfo(image).size();

    // The raw strings hold a literal backslash-n and a doubled backslash, the escaped forms in
    // which multi-line text travels on one line.
    const QStringList champs = {
        "Titre=Le Fabuleux Destin",
        "Editeur=UGC Vidéo",
        "Genre=Comédie",
        "Realisateur=Jean Martin",
        "Acteur=Audrey Lune, Mathieu Roux",
        R"(Resume=Première ligne\nDeuxième \\ ligne)",
        "Etoiles=4 étoiles",
        "Site=http://example.org/film",
        "Sortie=25/04/2001",
        "Langue=France",
        "Duree=02:02:00",
        "Support=DVD",
        "DejaVu=Vrai",
        "Prete=Faux",
        "Notes=À revoir",
        "Prix=19.99",
        R"(Audio=Français\nAnglais)",
        "BlobPicture=@" + image,
    };
    const Execution ajout = Cmd(QStringList{"ajouter"} + champs);
    QVERIFY2(ajout.code == 0, qPrintable(ajout.erreur));

    const Execution fiche = Cmd({"fiche", "Le Fabuleux Destin"});
    QCOMPARE(fiche.code, 0);
    QCOMPARE(fiche.erreur, QString());
    // Num is 6 because the model catalogue holds five films; fields that were not given are still
    // printed, with an empty value.
    const QStringList attendu = {
        "Num=6",
        "Titre=Le Fabuleux Destin",
        "Editeur=UGC Vidéo",
        "Genre=Comédie",
        "Realisateur=Jean Martin",
        "Acteur=Audrey Lune, Mathieu Roux",
        R"(Resume=Première ligne\nDeuxième \\ ligne)",
        "Etoiles=4 étoiles",
        "Site=http://example.org/film",
        "Sortie=25/04/2001",
        "Scenario=",
        "Musique=",
        "Langue=France",
        "Duree=02:02:00",
        "Support=DVD",
        "DateSortieDvd=",
        "DejaVu=Vrai",
        "Prete=Faux",
        "Multimedia=",
        "FormatVideo=",
        "Notes=À revoir",
        "Emprunteur=",
        "DateEmprunt=",
        "Standard=",
        "ZoneDvd=",
        "Public=",
        "Son=",
        "Prix=19.99",
        R"(Audio=Français\nAnglais)",
        "SousTitres=",
        "FormatCinema=",
        "BlobPicture=" + QString::number(tailleImage),
    };
    QCOMPARE(fiche.sortie.split(u'\n', Qt::SkipEmptyParts), attendu);

    // The printed values, given back under another title, make the same sheet.
    QStringList copie;
    // mid(2, size - 3) drops Num and Titre at the front and BlobPicture at the end, which fiche
    // prints as a size and not a path. With 32 lines this keeps indices 2 to 30, empty fields
    // included.
    for (const QString& ligne : attendu.mid(2, attendu.size() - 3))
        copie << ligne;
    const Execution ajoutCopie =
        Cmd(QStringList{"ajouter", "Titre=La copie", "BlobPicture=@" + image} + copie);
    QVERIFY2(ajoutCopie.code == 0, qPrintable(ajoutCopie.erreur));
    QStringList attenduCopie = attendu;
    // Seventh film, so the catalogue numbers it 7.
    attenduCopie[0] = QStringLiteral("Num=7");
    attenduCopie[1] = QStringLiteral("Titre=La copie");
    QCOMPARE(Cmd({"fiche", "La copie"}).sortie.split(u'\n', Qt::SkipEmptyParts), attenduCopie);
}

void TestCli::refus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // the first line on stderr

    const QString absent = QStringLiteral("/nulle/part/couverture.jpg");
    QTest::newRow("titre existant") << QStringList{"ajouter", "Titre=Zorro", "Genre=Aventure"} << 1
                                    << QStringLiteral(
                                           "Attention, ce titre est incorrect ou existe déjà dans la base !");
    QTest::newRow("sans titre") << QStringList{"ajouter", "Genre=Aventure"} << 1
                                << QStringLiteral("Le champ 'Titre' doit avoir une valeur");
    QTest::newRow("titre vide") << QStringList{"ajouter", "Titre=", "Genre=Aventure"} << 1
                                << QStringLiteral("Le champ 'Titre' doit avoir une valeur");
    QTest::newRow("date incorrecte") << QStringList{"ajouter", "Titre=Nouveau", "Sortie=32/13/2005"} << 1
                                     << QStringLiteral(
                                            "'32/13/2005' n'est pas une date correcte pour le champ "
                                            "'Sortie' (jj/mm/aaaa).");
    // The message ends with " : ", after which the system's reason follows; refus accepts a longer
    // first line only for such messages.
    QTest::newRow("couverture introuvable")
        << QStringList{"ajouter", "Titre=Nouveau", "BlobPicture=@" + absent} << 1
        << QStringLiteral("Impossible de lire le fichier « %1 » : ").arg(absent); // then the system's reason
    const QString pasUneImage = QStringLiteral(KINOBRAL_FIXTURES "brume.kbx");
    QTest::newRow("couverture qui n'est pas une image")
        << QStringList{"ajouter", "Titre=Nouveau", "BlobPicture=@" + pasUneImage} << 1
        << QStringLiteral("Le fichier \"%1\" n'est pas une image lisible (JPEG, bitmap, PNG...) : "
                          "choisissez une autre photo.")
               .arg(pasUneImage);
    // "zorro" is refused although "Zorro" exists, so the lookup distinguishes case.
    QTest::newRow("fiche d'un film absent")
        << QStringList{"fiche", "zorro"} << 1
        << QStringLiteral("Le film « zorro » n'existe pas dans le catalogue.");
    // A prefix of an existing title does not match it.
    QTest::newRow("suppression d'un film absent")
        << QStringList{"supprimer", "Zorr"} << 1
        << QStringLiteral("Le film « Zorr » n'existe pas dans le catalogue.");

    // Usage errors exit with 2, while refusals of well-formed commands exit with 1.
    QTest::newRow("sans commande") << QStringList{} << 2 << QStringLiteral("Aucune commande.");
    QTest::newRow("commande inconnue")
        << QStringList{"lister"} << 2 << QStringLiteral("Commande inconnue : lister");
    QTest::newRow("fiche sans titre")
        << QStringList{"fiche"} << 2
        << QStringLiteral("Usage : kinobral-cli [--dossier DOSSIER] fiche TITRE");
    QTest::newRow("supprimer deux titres")
        << QStringList{"supprimer", "Zorro", "Abc"} << 2
        << QStringLiteral("Usage : kinobral-cli [--dossier DOSSIER] supprimer TITRE");
    QTest::newRow("titres en trop") << QStringList{"titres", "Zorro"} << 2
                                    << QStringLiteral("Usage : kinobral-cli [--dossier DOSSIER] titres");
    QTest::newRow("ajouter sans champ")
        << QStringList{"ajouter"} << 2
        << QStringLiteral("Usage : kinobral-cli [--dossier DOSSIER] ajouter Champ=valeur...");
    QTest::newRow("champ inconnu") << QStringList{"ajouter", "Titre=Nouveau", "Pays=France"} << 2
                                   << QStringLiteral("Champ inconnu : Pays");
    QTest::newRow("sans signe égal") << QStringList{"ajouter", "Titre=Nouveau", "Genre"} << 2
                                     << QStringLiteral("« Genre » n'est pas de la forme Champ=valeur.");
    QTest::newRow("numéro imposé") << QStringList{"ajouter", "Titre=Nouveau", "Num=3"} << 2
                                   << QStringLiteral("Le champ 'Num' est numéroté par le catalogue.");
    // "titre" counts as a second Titre, so field names are matched regardless of case and the
    // message gives the stored spelling.
    QTest::newRow("champ répété") << QStringList{"ajouter", "Titre=Nouveau", "titre=Autre"} << 2
                                  << QStringLiteral("Le champ 'Titre' est donné deux fois.");
    QTest::newRow("couverture sans @")
        << QStringList{"ajouter", "Titre=Nouveau", "BlobPicture=image.jpg"} << 2
        << QStringLiteral("Le champ 'BlobPicture' attend le nom d'un fichier après @.");
    QTest::newRow("option inconnue") << QStringList{"--base", "x", "titres"} << 2
                                     << QStringLiteral("Option inconnue : --base");
}

// Each refusal gives its exit status and French message, prints nothing on stdout and leaves the
// catalogue as it was.
void TestCli::refus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);

    // Reading the list first lets the last check show that the refused command changed nothing.
    const QStringList avant = Titres();
    const Execution e = Cmd(arguments);
    QCOMPARE(e.code, code);
    const QString premiereLigne = e.erreur.section(u'\n', 0, 0);
    // Only a prefix is compared here. The next check demands an exact length unless the expected
    // text ends with " : ", as in the missing-cover case, where the system's reason is appended.
    QCOMPARE(premiereLigne.left(message.size()), message);
    QVERIFY2(premiereLigne.size() == message.size() || message.endsWith(QLatin1String(" : ")),
             qPrintable(e.erreur));
    // A refusal writes nothing on stdout, so scripts reading the output never get partial results.
    QCOMPARE(e.sortie, QString());
    QCOMPARE(Titres(), avant);
}

void TestCli::supprimer()
{
    const Execution e = Cmd({"supprimer", "Amélie"});
    QCOMPARE(e.code, 0);
    QCOMPARE(Titres(), (QStringList{"Abc", "avatar", "Été meurtrier", "Zorro"}));
    QCOMPARE(Cmd({"fiche", "Amélie"}).code, 1);

    // A folder that does not exist is refused rather than made into an empty catalogue.
    const QString absent = m_dossier->filePath(QStringLiteral("absent"));
    // The missing folder must not be created; the check after the message confirms it.
    const Execution dossier = Executer(Cli, {"--dossier", absent, "titres"});
    QCOMPARE(dossier.code, 1);
    QCOMPARE(dossier.erreur, QStringLiteral("Le dossier « %1 » n'existe pas.\n").arg(absent));
    QVERIFY(!QFile::exists(absent));
}

// While the program has this catalogue open, the tool reads it but does not change it; a
// catalogue in another folder is not concerned.
void TestCli::catalogueOuvertParLeProgramme()
{
    QTemporaryDir autre;
    QVERIFY(autre.isValid());
    // The other folder exists with an empty data subfolder and nobody holds its lock, so adding
    // there must succeed.
    QVERIFY(QDir().mkpath(autre.filePath(QStringLiteral("data"))));

    QProcess programme;
    // The child's stderr goes straight to the test's own stderr, so stdout carries only the
    // "acquis" or "occupe" line.
    programme.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The lock is taken on the data subfolder, where the database files are.
    programme.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--verrou-catalogue"), m_dossier->filePath(QStringLiteral("data"))});
    QVERIFY(programme.waitForStarted());
    // Waits until a whole line has arrived; each wait allows up to thirty seconds.
    while (!programme.canReadLine())
        QVERIFY(programme.waitForReadyRead(30000));
    QCOMPARE(programme.readLine().trimmed(), QByteArray("acquis"));

    for (const QStringList& arguments :
         {QStringList{"ajouter", "Titre=Nouveau"}, QStringList{"supprimer", "Zorro"}}) {
        const Execution e = Cmd(arguments);
        QCOMPARE(e.code, 1);
        QCOMPARE(e.erreur, MessageVerrou + u'\n');
    }
    // Reads still work while the lock is held: the list is the model's five titles and fiche
    // succeeds.
    QCOMPARE(Titres(), (QStringList{"Abc", "Amélie", "avatar", "Été meurtrier", "Zorro"}));
    QCOMPARE(Cmd({"fiche", "Zorro"}).code, 0);
    QCOMPARE(Executer(Cli, {"--dossier", autre.path(), "ajouter", "Titre=Ailleurs"}).code, 0);

    // Closing the child's input gives it EOF, which ends its loop. Once it has finished, the tool
    // may write again, as the add that follows checks.
    programme.closeWriteChannel();
    QVERIFY(programme.waitForFinished());
    QCOMPARE(Cmd({"ajouter", "Titre=Nouveau"}).code, 0);
    QVERIFY(Titres().contains(QStringLiteral("Nouveau")));
}

namespace {

// Returns -1 unless the arguments are exactly "--verrou-catalogue FOLDER"; in that case it returns
// the lock holder's exit status.
int ModeVerrouCatalogue(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--verrou-catalogue") == 0)
        return TenirVerrouCatalogue(argv[2]);
    return -1;
}

} // namespace

KINOBRAL_TEST_CLASSE(TestCli)
KINOBRAL_TEST_ENFANT(ModeVerrouCatalogue)

// A picture of another format is stored as JPEG, the only format the catalogue's readers decode.
void TestCli::couvertureConvertieEnJpeg()
{
    // A plain colour keeps JPEG loss small, so the red channel can be checked within a narrow
    // tolerance after conversion.
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    const QString png = m_dossier->filePath(QStringLiteral("affiche.png"));
    QVERIFY(image.save(png, "PNG"));
    const Execution ajout = Cmd({"ajouter", "Titre=Affiche", "BlobPicture=@" + png});
    QVERIFY2(ajout.code == 0, qPrintable(ajout.erreur));

    sqlite3* db = nullptr;
    const QByteArray base = QFile::encodeName(m_dossier->filePath(QStringLiteral("data/donnees.db")));
    // The database is read directly and read-only, so the stored bytes are seen as they are, not
    // through the tool's own output.
    QCOMPARE(sqlite3_open_v2(base.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* requete = nullptr;
    // The model films have no cover, so only the new film should match; the SQLITE_DONE check
    // after the first row confirms there is only one.
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT BlobPicture FROM Donnees WHERE length(BlobPicture) > 0", -1,
                                &requete, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_step(requete), SQLITE_ROW);
    const QByteArray stocke(static_cast<const char*>(sqlite3_column_blob(requete, 0)),
                            sqlite3_column_bytes(requete, 0));
    QCOMPARE(sqlite3_step(requete), SQLITE_DONE);
    sqlite3_finalize(requete);
    sqlite3_close(db);

    // Every JPEG stream starts with these marker bytes, so a stored PNG would fail here.
    QVERIFY(stocke.startsWith("\xFF\xD8\xFF"));
    const QImage relue = QImage::fromData(stocke, "JPG");
    // Equal dimensions show that the conversion does not scale the picture.
    QCOMPARE(relue.size(), image.size());
    // A tolerance of 8 allows for the lossy compression; the centre pixel (20, 30) was filled with
    // red 200.
    QVERIFY(qAbs(relue.pixelColor(20, 30).red() - 200) < 8);
}

#include "tst_cli.moc"
