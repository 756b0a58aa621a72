/*
 * Helpers shared by the tests: finding the built program and the fixtures, running child processes
 * and capturing what they print, reading and writing whole files, preparing a program folder and
 * an isolated environment, adding records to a catalogue table, and making pictures and byte
 * blocks. Paths are built by plain concatenation onto DossierConstruit. Every process helper goes
 * through Executer, which waits for the child to end and fills an Execution. The catalogue helpers
 * call Append, then the field writes, then Post on a Table, and cancel the record when a write
 * fails.
 */
#include "outils_test.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QtEndian>
#include <algorithm>
#include <sqlite3.h>

QString DossierConstruit()
{
    // The build sets this through KINOBRAL_DOSSIER_PROGRAMME; CheminCli and ImageArtwork append
    // names to it with no separator of their own.
    return QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME);
}

QString CheminCli()
{
    return DossierConstruit() + QStringLiteral("kinobral-cli");
}

QString Fixture(const QString& nom)
{
    return QStringLiteral(KINOBRAL_FIXTURES) + nom;
}

Execution Executer(const QString& programme, const QStringList& arguments, const QString& dossier)
{
    QProcess p;
    if (!dossier.isEmpty())
        p.setWorkingDirectory(dossier);
    p.start(programme, arguments);
    Execution e;
    // Waits up to 300000 ms, which is five minutes. A failed start, a timeout or a crash leaves
    // code at -1, puts the reason in erreur and reads no output.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit) {
        e.erreur = programme + QStringLiteral(" ne s'est pas terminé normalement : ") + p.errorString();
        return e;
    }
    e.code = p.exitCode();
    e.octets = p.readAllStandardOutput();
    e.sortie = QString::fromUtf8(e.octets);
    e.erreur = QString::fromUtf8(p.readAllStandardError());
    return e;
}

Execution ExecuterCli(const QString& dossier, const QStringList& arguments)
{
    // --dossier and its value come before the subcommand, so {"prets"} becomes: --dossier DIR
    // prets.
    return Executer(CheminCli(), QStringList{QStringLiteral("--dossier"), dossier} + arguments);
}

QProcessEnvironment EnvironnementProgramme(const QString& dossier, const QString& etat)
{
    // Starts from this process's environment and overrides only the listed variables; each one
    // points to DIR/env/NAME, which only its owner may read, write or enter.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR"}) {
        const QString d = QDir(dossier).filePath(QStringLiteral("env/") + QString::fromLatin1(variable));
        if (!QDir().mkpath(d))
            return {};
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QString::fromLatin1(variable), d);
    }
    env.insert(QStringLiteral("KINOBRAL_ETAT_DEMARRAGE"), etat);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

Execution Python(const QString& script, const QStringList& arguments)
{
    return Executer(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral("-c"), script} + arguments);
}

QByteArray LireFichier(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<QString, QString> LireEtat(const QString& chemin)
{
    QMap<QString, QString> etat;
    // Each non-empty line is split at its first '=': "a=b=c" gives key a and value b=c. A line
    // with no '=' becomes a key with an empty value, and when a key repeats, its last value wins.
    for (const QString& ligne : QString::fromUtf8(LireFichier(chemin)).split(u'\n', Qt::SkipEmptyParts))
        etat.insert(ligne.section(u'=', 0, 0), ligne.section(u'=', 1));
    return etat;
}

bool EcrireFichier(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    // The parent folder is made first, and a short write counts as a failure.
    return QDir().mkpath(QFileInfo(chemin).absolutePath()) &&
           f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

QString AvecSeparateur(const QString& dossier)
{
    // "/tmp/x" gives "/tmp/x/"; "/tmp/x/" is returned unchanged.
    return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}

bool PreparerDossierProgramme(const QString& dossier, const QStringList& sansFichiers)
{
    const QString construites = DossierConstruit() + QStringLiteral("images");
    const QString images = QDir(dossier).filePath(QStringLiteral("images"));
    // With nothing to leave out, images/ becomes a link to the built artwork rather than a copy.
    if (sansFichiers.isEmpty())
        return QFile::link(construites, images);
    QDirIterator parcours(construites, QDir::Files, QDirIterator::Subdirectories);
    while (parcours.hasNext()) {
        const QString source = parcours.next();
        // Names in sansFichiers are compared with this path relative to the built images folder,
        // for example sub/a.png.
        const QString relatif = QDir(construites).relativeFilePath(source);
        if (sansFichiers.contains(relatif))
            continue;
        const QString cible = QDir(images).filePath(relatif);
        if (!QDir().mkpath(QFileInfo(cible).path()) || !QFile::copy(source, cible))
            return false;
    }
    return true;
}

bool IsolerEnvironnement(const QTemporaryDir& environnement)
{
    if (!environnement.isValid())
        return false;
    // The variables are changed in the test process itself, so the code under test and any child
    // started afterwards see them; XDG_RUNTIME_DIR is not touched.
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR"}) {
        const QString dossier = environnement.filePath(QString::fromLatin1(variable));
        if (!QDir().mkpath(dossier))
            return false;
        qputenv(variable, QFile::encodeName(dossier));
    }
    return true;
}

Resultat AjouterFiche(Table& table, const Champs& champs, const QByteArray& couverture,
                      const QString& champCouverture)
{
    Resultat r = table.Append();
    if (!r)
        return r;
    for (const auto& [champ, texte] : champs) {
        r = table.EcrireTexte(champ, texte);
        if (!r) {
            // Cancel drops the record that Append opened, so no partial record is ever posted.
            table.Cancel();
            return r;
        }
    }
    // A null array skips the blob, but an empty non-null one still writes an empty blob;
    // AjouterFilm turns empty into null.
    if (!couverture.isNull()) {
        r = table.EcrireBlob(champCouverture, couverture);
        if (!r) {
            table.Cancel();
            return r;
        }
    }
    return table.Post();
}

bool AjouterFilm(Table& films, const Champs& champs, const QByteArray& couverture)
{
    return AjouterFiche(films, champs, couverture.isEmpty() ? QByteArray() : couverture).estSucces();
}

bool AjouterActeur(Table& acteurs, const QString& nomPrenom)
{
    return AjouterFiche(acteurs, {{QStringLiteral("NomPrenom"), nomPrenom}}).estSucces();
}

QByteArray Jpeg(QSize taille, QRgb couleur, int qualite)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    // The black mark covers a quarter of each side and is at least one pixel: a 100x60 picture
    // gets a 25x15 mark in its top-left corner.
    QPainter(&image).fillRect(0, 0, std::max(1, taille.width() / 4), std::max(1, taille.height() / 4),
                              Qt::black);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "JPG", qualite);
    return octets;
}

QImage ImageArtwork(const QString& relatif)
{
    return QImage(DossierConstruit() + QStringLiteral("images/") + relatif);
}

bool MemeImage(const QImage& a, const QImage& b)
{
    // Two null pictures count as the same; one null picture and one that is not count as
    // different.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

QByteArray Octets(int taille, int graine)
{
    QByteArray octets(taille, Qt::Uninitialized);
    // The seed moves the starting state in steps of 7919. Each byte is the low byte of the state
    // after one 13/17/5 xorshift step, so the same size and seed always give the same bytes.
    quint32 x = 2463534242u + static_cast<quint32>(graine) * 7919u;
    for (int i = 0; i < taille; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        octets[i] = static_cast<char>(x & 0xFF);
    }
    return octets;
}

QStringList Colonne(Query& query, const QString& champ)
{
    QStringList lignes;
    // The query is used up: afterwards it stands at Eof.
    while (!query.Eof()) {
        lignes << query.Texte(champ);
        query.Next();
    }
    return lignes;
}

QString Executer(sqlite3* db, const QString& sql)
{
    QStringList lignes;
    sqlite3_stmt* st = nullptr;
    // Only the first statement of sql is prepared; if preparing fails, the text is "ERREUR: "
    // followed by SQLite's message.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("ERREUR: ") + QString::fromUtf8(sqlite3_errmsg(db));
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList valeurs;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            valeurs << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        lignes << valeurs.join(QLatin1Char('|'));
    }
    sqlite3_finalize(st);
    return lignes.join(QLatin1Char('\n'));
}

QByteArray Entier32(qint32 valeur)
{
    QByteArray octets(4, Qt::Uninitialized);
    // For example, 1 gives the bytes 01 00 00 00.
    qToLittleEndian(valeur, octets.data());
    return octets;
}
