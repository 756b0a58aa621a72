/*
 * Checks a catalogue file before the program relies on it. VerifierFichierCatalogue opens an
 * existing file without creating it, disables triggers, views and untrusted schema functions, and
 * registers the French collation. It then runs VerifierSchemaExact, when asked, and then
 * VerifierIntegrite, stopping at the first failure. The schema check compares each sqlite_schema
 * row with the statements the table description would create. The integrity check runs SQLite's
 * quick or full check, limited to one finding. Failures carry the file's path in native form and,
 * where SQLite supplied one, its extended error code.
 */
#include "verification.h"

#include "collation.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

namespace {

QString Natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

// A NULL column reads as an empty QString, so a schema row with no stored statement never equals
// an expected one.
QString Colonne(sqlite3_stmt* st, int i)
{
    const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return texte ? QString::fromUtf8(texte) : QString();
}

// Statements compared without regard to case or runs of spaces.
QString Normaliser(const QString& sql)
{
    // simplified() trims and collapses every whitespace run, newlines included, into one space,
    // and toUpper removes case, so "create  table\n x" and "CREATE TABLE x" give the same key.
    return sql.simplified().toUpper();
}

// The failure for a schema object the program never creates; objet is already phrased with its
// kind and name, such as l'index « x ».
Resultat Etranger(const QString& chemin, const QString& objet)
{
    return Resultat::Echec(Erreur::FormatNonReconnu,
                           QStringLiteral("Le fichier « %1 » n'est pas un catalogue de Kinobral 2005 : il "
                                          "contient %2, que le programme ne crée pas.")
                               .arg(Natif(chemin), objet));
}

} // namespace

Resultat VerifierSchemaExact(sqlite3* db, const DescriptionTable& table, const QString& chemin)
{
    // What SQLite stores for our statements: the text as written, without "IF NOT EXISTS".
    QHash<QString, QString> index;
    // Maps each expected index name, upper-cased, to its normalised statement. "CREATE UNIQUE
    // INDEX ix ON t(a)" split on spaces has INDEX at position 2, so the name is word 3, "ix". A
    // statement without the word INDEX gets an empty name.
    for (const QString& creation : table.index) {
        QString sql = creation;
        sql.remove(QStringLiteral("IF NOT EXISTS "));
        // "CREATE [UNIQUE] INDEX nom ON table(...)"
        const QStringList mots = sql.split(u' ');
        const qsizetype i = mots.indexOf(QStringLiteral("INDEX"));
        const QString nom = i >= 0 && i + 1 < mots.size() ? mots.at(i + 1) : QString();
        index.insert(nom.toUpper(), Normaliser(sql));
    }
    // sqlite_sequence exists only for an AUTOINCREMENT column, so it is tolerated only when the
    // description's first field has one.
    const bool compteur = !table.champs.empty() && table.champs.front().autoIncrement;

    sqlite3_stmt* st = nullptr;
    // sqlite_schema lists every table, index, view and trigger. A statement that cannot be
    // prepared means the schema itself is unreadable, which is reported as a damaged file.
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &st, nullptr) !=
        SQLITE_OK) {
        const QString raison = QString::fromUtf8(sqlite3_errmsg(db));
        return Resultat::Echec(
            Erreur::FichierEndommage,
            QStringLiteral("Le fichier « %1 » est endommagé : %2").arg(Natif(chemin), raison),
            sqlite3_extended_errcode(db));
    }
    bool tableVue = false;
    Resultat r = Resultat::Succes();
    int etat = SQLITE_ROW;
    while ((etat = sqlite3_step(st)) == SQLITE_ROW) {
        const QString type = Colonne(st, 0);
        const QString nom = Colonne(st, 1);
        const QString sql = Colonne(st, 3);
        // The table passes only when its name matches case-insensitively and its stored statement
        // equals the normalised CreationTable text. A column added or changed therefore makes the
        // table foreign.
        if (type == QLatin1String("table") && nom.compare(table.nom, Qt::CaseInsensitive) == 0 &&
            Normaliser(sql) == Normaliser(CreationTable(table))) {
            tableVue = true;
            continue;
        }
        if (type == QLatin1String("table") && compteur && nom == QLatin1String("sqlite_sequence"))
            continue;
        // The !sql.isEmpty() test stops an index with no stored statement from matching the empty
        // default that index.value() returns for an unknown name.
        if (type == QLatin1String("index") && index.value(nom.toUpper()) == Normaliser(sql) && !sql.isEmpty())
            continue;
        // Any other object is foreign. The first one ends the scan and is named in the message.
        const QString genre = type == QLatin1String("trigger") ? QStringLiteral("le déclencheur")
                              : type == QLatin1String("view")  ? QStringLiteral("la vue")
                              : type == QLatin1String("index") ? QStringLiteral("l'index")
                                                               : QStringLiteral("la table");
        r = Etranger(chemin, QStringLiteral("%1 « %2 »").arg(genre, nom));
        break;
    }
    // A break leaves etat at SQLITE_ROW and a completed scan leaves SQLITE_DONE. Any other code is
    // a step error, reported only when no foreign object was already found.
    if (r && etat != SQLITE_ROW && etat != SQLITE_DONE) {
        r = Resultat::Echec(Erreur::FichierEndommage,
                            QStringLiteral("Le fichier « %1 » est endommagé : %2")
                                .arg(Natif(chemin), QString::fromUtf8(sqlite3_errmsg(db))),
                            sqlite3_extended_errcode(db));
    }
    sqlite3_finalize(st);
    // A file with no foreign object but without the program's table, such as an empty database, is
    // still refused.
    if (r && !tableVue) {
        r = Resultat::Echec(
            Erreur::FormatNonReconnu,
            QStringLiteral("Le fichier « %1 » n'est pas un catalogue de Kinobral 2005 : il ne "
                           "contient pas la table « %2 » telle que le programme la crée.")
                .arg(Natif(chemin), table.nom));
    }
    return r;
}

Resultat VerifierIntegrite(sqlite3* db, const QString& chemin, bool complete)
{
    sqlite3_stmt* st = nullptr;
    // The argument 1 limits SQLite to its first finding; a sound file yields the single row "ok".
    const char* pragma = complete ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)";
    QString constat;
    int code = SQLITE_OK;
    if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) != SQLITE_OK) {
        constat = QString::fromUtf8(sqlite3_errmsg(db));
        code = sqlite3_extended_errcode(db);
    } else {
        const int etat = sqlite3_step(st);
        if (etat == SQLITE_ROW) {
            const QString ligne = Colonne(st, 0);
            // Any first row other than "ok" is SQLite's first finding. code stays SQLITE_OK
            // because the statement itself ran.
            if (ligne != QLatin1String("ok"))
                constat = ligne;
        } else {
            // No row at all, or a step error, is reported with the connection's message and
            // extended code.
            constat = QString::fromUtf8(sqlite3_errmsg(db));
            code = sqlite3_extended_errcode(db);
        }
    }
    // sqlite3_finalize accepts the null statement left by a failed prepare, so this one call
    // covers both paths.
    sqlite3_finalize(st);
    if (constat.isEmpty())
        return Resultat::Succes();
    return Resultat::Echec(Erreur::FichierEndommage,
                           QStringLiteral("Le fichier « %1 » est endommagé (vérification d'intégrité de "
                                          "SQLite : %2).")
                               .arg(Natif(chemin), constat),
                           code);
}

Resultat VerifierFichierCatalogue(const QString& dossier, const DescriptionTable& table, bool complete,
                                  bool schema)
{
    const QString chemin = QDir(dossier).filePath(table.fichier);
    const QFileInfo info(chemin);
    if (!info.exists())
        return Resultat::Echec(Erreur::Introuvable,
                               QStringLiteral("Le fichier « %1 » n'existe pas.").arg(Natif(chemin)));
    // A directory at the file's path is refused as unrecognised before SQLite ever opens it.
    if (!info.isFile())
        return Resultat::Echec(
            Erreur::FormatNonReconnu,
            QStringLiteral("Le fichier « %1 » n'est pas un catalogue de Kinobral 2005 : ce "
                           "n'est pas un fichier.")
                .arg(Natif(chemin)));
    sqlite3* db = nullptr;
    // Read-write without create: a journal left beside the file is played back before the check.
    const int ouverture =
        sqlite3_open_v2(QFile::encodeName(chemin).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    Resultat r = Resultat::Succes();
    if (ouverture != SQLITE_OK) {
        // The message comes from the open's return code itself, through sqlite3_errstr, rather
        // than from the connection.
        r = Resultat::Echec(Erreur::LectureImpossible,
                            QStringLiteral("Impossible d'ouvrir le fichier « %1 » : %2")
                                .arg(Natif(chemin), QString::fromUtf8(sqlite3_errstr(ouverture))),
                            ouverture);
    } else {
        // Extended codes make the code stored in each Resultat precise. The five-second busy
        // timeout lets the check wait for another connection's lock instead of failing at once.
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 5000);
        // A file from elsewhere may define functions' uses in its schema: run nothing it asks for.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        // VerifierIntegrite needs the French collation on the connection, so it is registered
        // before either check. If registration fails, both checks are skipped.
        if (!Collation::EnregistrerCollationFrancaise(db))
            r = Resultat::Echec(QStringLiteral("Impossible d'ouvrir le fichier « %1 » : %2")
                                    .arg(Natif(chemin), QString::fromUtf8(sqlite3_errmsg(db))));
        // The schema check runs first, so a file that is both foreign and damaged is reported as
        // foreign, and the integrity check is skipped.
        if (r && schema)
            r = VerifierSchemaExact(db, table, chemin);
        if (r)
            r = VerifierIntegrite(db, chemin, complete);
    }
    // sqlite3_close_v2 accepts the null or partly opened handle of a failed open, so the
    // connection is released on every path.
    sqlite3_close_v2(db);
    return r;
}
