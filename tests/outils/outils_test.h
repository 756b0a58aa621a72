#pragma once

// Helpers shared by the tests: the built program and its folder, child processes, files, films in a
// real catalogue, pictures. Every test executable links them (kinobral_outils_test).

#include "catalogue/query.h"
#include "catalogue/table.h"
#include "catalogue/tdm.h"
#include "enregistrement_test.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcessEnvironment>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct sqlite3;

// The program folder the build fills (executables, data/, images/, help), with its trailing separator.
QString DossierConstruit();
// The command-line tool of the build.
QString CheminCli();
// A file of tests/fixtures.
QString Fixture(const QString& nom);

struct Execution
{
    int code = -1;     // -1 when the program did not end normally
    QString sortie;    // standard output, read as UTF-8
    QString erreur;    // standard error, or why the program did not end
    QByteArray octets; // standard output as it came
};

// Runs a program to its end, in `dossier` when given.
Execution Executer(const QString& programme, const QStringList& arguments, const QString& dossier = {});
// The command-line tool on the catalogue of the program folder `dossier`.
Execution ExecuterCli(const QString& dossier, const QStringList& arguments);
// The environment of a real program a test starts from `dossier`: XDG folders and a temporary folder of
// its own under env/ (private, as the program wants them), its start-up state written to `etat`,
// offscreen, and no leak report (the tests end it with SIGKILL). Empty when a folder cannot be made.
QProcessEnvironment EnvironnementProgramme(const QString& dossier, const QString& etat);
// Debian's interpreter, not whatever shim comes first on PATH.
Execution Python(const QString& script, const QStringList& arguments);

// The whole file, empty when it cannot be read.
QByteArray LireFichier(const QString& chemin);
// Writes the file whole, creating its folder.
bool EcrireFichier(const QString& chemin, const QByteArray& octets);
// The "name=value" lines the program writes at the end of its start-up (KINOBRAL_ETAT_DEMARRAGE).
QMap<QString, QString> LireEtat(const QString& chemin);

// The folder's path with its trailing separator, as the program folder is given to the core.
QString AvecSeparateur(const QString& dossier);
// Makes `dossier` a program folder whose images/ holds the built artwork; the files named in
// `sansFichiers` are left out (a copy is made then, instead of a link).
bool PreparerDossierProgramme(const QString& dossier, const QStringList& sansFichiers = {});
// Points the system folders (file-type registration, trash, staging) at the test's own folder.
bool IsolerEnvironnement(const QTemporaryDir& environnement);

using Champs = QList<QPair<QString, QString>>;

// Appends a film (or an actor) with these fields written as text, and a cover unless it is null, then
// posts it; a failed field cancels the record.
Resultat AjouterFiche(Table& table, const Champs& champs, const QByteArray& couverture = QByteArray(),
                      const QString& champCouverture = QStringLiteral("BlobPicture"));
bool AjouterFilm(Table& films, const Champs& champs, const QByteArray& couverture = QByteArray());
bool AjouterActeur(Table& acteurs, const QString& nomPrenom);

// A JPEG of a plain picture of that size and colour (a corner mark makes each one distinct).
QByteArray Jpeg(QSize taille, QRgb couleur, int qualite = 95);
// The picture file of the built artwork, read as the sheet reads it.
QImage ImageArtwork(const QString& relatif);
// Pixel-exact comparison of two pictures as 32-bit RGB.
bool MemeImage(const QImage& a, const QImage& b);

// A cover-like block of bytes, different for every seed.
QByteArray Octets(int taille, int graine);
// The lines of a query's column from the current row to the end.
QStringList Colonne(Query& query, const QString& champ);
// Runs sql on a raw connection and returns "a|b|c" rows joined by "\n" (for plans and checks).
QString Executer(sqlite3* db, const QString& sql);
// A 32-bit little-endian integer as the sheet files store it.
QByteArray Entier32(qint32 valeur);
