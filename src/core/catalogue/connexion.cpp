/*
 * Opens a catalogue file through SQLite and wraps its handle for the rest of the catalogue code.
 * Connexion::Ouvrir must succeed first: Lot and Instruction both work on the handle it owns. Lot
 * groups many writes in one immediate transaction with a temporarily larger page cache, and
 * Instruction owns one prepared statement. The free functions bind QVariant values to statements,
 * read columns back and turn SQLite result codes into French Resultat failures, with EchecSqlite
 * as the common path. A Lot bumps the connection's generation counter whenever its changes are
 * dropped.
 */
#include "connexion.h"

#include "catalogue.h"
#include "collation.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QVariant>
#include <sqlite3.h>

// `connexion` is reset at once and filled only after every step has passed, so any failure leaves
// it empty. A return after sqlite3_open_v2 drops the local shared_ptr, and its destructor closes
// the handle.
Resultat Connexion::Ouvrir(const QString& dossier, const DescriptionTable& schema,
                           std::shared_ptr<Connexion>& connexion, const Resultat& refusEcriture)
{
    connexion.reset();
    // The default success means read-write; any failure passed in means read-only.
    const bool lectureSeule = !refusEcriture;
    // The folder is made only when writing; in read-only mode a missing folder ends at the
    // missing-file check below.
    if (!lectureSeule && !QDir().mkpath(dossier)) {
        return Resultat::Echec(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(dossier));
    }
    const QString chemin = QDir(dossier).filePath(schema.fichier);
    const QFileInfo info(chemin);
    // A directory at the file's path is refused here, before SQLite tries to open it.
    if (info.exists() && !info.isFile()) {
        return Resultat::Echec(
            QStringLiteral(
                "Le fichier « %1 » n'est pas un catalogue de Kinobral 2005 : ce n'est pas un fichier.")
                .arg(chemin));
    }
    if (lectureSeule && !info.exists()) {
        return Resultat::Echec(
            Erreur::Introuvable,
            QStringLiteral(
                "Impossible d'ouvrir le fichier « %1 » : il n'existe pas et le catalogue est ouvert "
                "en lecture seule.")
                .arg(chemin));
    }
    // Only a missing file is created; an existing one is opened as it is and checked before any write.
    const int drapeaux = lectureSeule ? SQLITE_OPEN_READONLY
                                      : SQLITE_OPEN_READWRITE | (info.exists() ? 0 : SQLITE_OPEN_CREATE);

    std::shared_ptr<Connexion> c(new Connexion);
    c->m_chemin = chemin;
    c->m_schema = &schema;
    c->m_refusEcriture = refusEcriture;
    // SQLite normally allocates a handle even when the open fails, which is why sqlite3_errmsg can
    // read the reason from c->m_db.
    if (sqlite3_open_v2(QFile::encodeName(chemin).constData(), &c->m_db, drapeaux, nullptr) != SQLITE_OK) {
        return Resultat::Echec(QStringLiteral("Impossible d'ouvrir le fichier « %1 » : %2")
                                   .arg(chemin, QString::fromUtf8(sqlite3_errmsg(c->m_db))));
    }
    // Extended codes keep the subtype (for example SQLITE_CONSTRAINT_UNIQUE, which ErreurEcriture
    // tests); EchecSqlite masks them back to the primary code.
    sqlite3_extended_result_codes(c->m_db, 1);
    // Another program's lock is waited on for up to 5000 ms before SQLITE_BUSY comes back, which
    // EchecSqlite reports as CatalogueVerrouille.
    sqlite3_busy_timeout(c->m_db, 5000);
    if (!Collation::EnregistrerCollationFrancaise(c->m_db)) {
        return Resultat::Echec(QStringLiteral("Impossible d'ouvrir le fichier « %1 » : %2")
                                   .arg(chemin, QString::fromUtf8(sqlite3_errmsg(c->m_db))));
    }
    const Resultat r = PreparerSchema(c->m_db, schema, chemin, lectureSeule);
    if (!r) {
        return r;
    }
    sqlite3_exec(c->m_db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    connexion = std::move(c);
    return Resultat::Succes();
}

Connexion::~Connexion()
{
    // v2: the file is released once the last statement is finalized, whoever holds it.
    sqlite3_close_v2(m_db);
}

// This reads the code of the connection's most recent call, so it must be called right after the
// failing call, before any other call on the handle.
Resultat Connexion::Erreur() const
{
    return EchecSqlite(m_db, sqlite3_extended_errcode(m_db));
}

// `code & 0xff` keeps the primary code. For example, SQLITE_IOERR_WRITE (778) gives 10,
// SQLITE_IOERR, which maps to EcritureImpossible. The full code still travels in the Resultat.
// With a null db, the text comes from the code alone.
Resultat EchecSqlite(sqlite3* db, int code)
{
    const QString original = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    const auto echec = [code](::Erreur erreur, const QString& texte) {
        return Resultat::Echec(erreur, texte, code);
    };
    switch (code & 0xff) {
    case SQLITE_FULL:
        return echec(::Erreur::EcritureImpossible,
                     QStringLiteral("Il n'y a pas assez d'espace sur le disque : la modification n'a pas été "
                                    "enregistrée."));
    case SQLITE_READONLY:
        return echec(
            ::Erreur::EcritureImpossible,
            QStringLiteral("Le catalogue est protégé en écriture (fichier ou dossier en lecture seule) : "
                           "la modification n'a pas été enregistrée."));
    case SQLITE_IOERR:
        return echec(
            ::Erreur::EcritureImpossible,
            QStringLiteral("Erreur d'entrée/sortie sur le disque du catalogue : la modification n'a pas "
                           "été enregistrée."));
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return echec(::Erreur::LectureImpossible, QStringLiteral("Accès refusé au fichier du catalogue."));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return echec(::Erreur::FichierEndommage,
                     QStringLiteral("Le fichier du catalogue est endommagé (« kinobral-cli verifier » le "
                                    "vérifie)."));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return echec(
            ::Erreur::CatalogueVerrouille,
            QStringLiteral("Le catalogue est occupé par un autre programme ; réessayez dans un instant."));
    case SQLITE_NOMEM:
        return echec(::Erreur::Autre, QStringLiteral("Mémoire insuffisante."));
    case SQLITE_TOOBIG:
        return echec(::Erreur::TropVolumineux,
                     QStringLiteral("Une valeur est trop volumineuse pour le catalogue."));
    // Only this branch uses SQLite's own text, for example a statement error that names the faulty
    // token.
    default:
        return echec(::Erreur::Autre, QStringLiteral("Erreur du catalogue : %1").arg(original));
    }
}

// Nothing is locked until Commencer. Holding the shared_ptr keeps the connection alive for as long
// as the batch lives.
Lot::Lot(std::shared_ptr<Connexion> connexion) : m_connexion(std::move(connexion)) {}

namespace {

// 256 MiB at most (SQLite takes pages as it needs them), in its negative kibibyte form: the 22 indexes of
// a 100,000-film catalogue fit.
constexpr int CacheLot = -262144;

int LireCache(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    int valeur = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        valeur = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return valeur;
}

} // namespace

// A batch still open when it goes is rolled back. The generation is bumped so that tables reading
// cached rows notice the dropped records. The cache is restored in every case.
Lot::~Lot()
{
    if (m_ouvert) {
        sqlite3_exec(m_connexion->db(), "ROLLBACK", nullptr, nullptr, nullptr);
        m_connexion->Modifiee();
    }
    RendreCache();
}

// Safe to call twice: Valider calls it on success and the destructor calls it again, and the reset
// to 0 makes the second call do nothing.
void Lot::RendreCache()
{
    if (m_cacheAvant != 0 && m_connexion) {
        sqlite3_exec(m_connexion->db(),
                     QByteArray("PRAGMA cache_size = " + QByteArray::number(m_cacheAvant)).constData(),
                     nullptr, nullptr, nullptr);
    }
    m_cacheAvant = 0;
}

// The write refusal is checked before BEGIN so that a read-only catalogue never asks for a lock.
// BEGIN IMMEDIATE makes a lock conflict show here, after the busy timeout, rather than at the
// batch's first write.
Resultat Lot::Commencer()
{
    if (!m_connexion || m_ouvert) {
        return Resultat::Echec(
            QStringLiteral("Le lot de modifications est déjà commencé ou sans catalogue."));
    }
    if (!m_connexion->refusEcriture()) {
        return m_connexion->refusEcriture();
    }
    if (sqlite3_exec(m_connexion->db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return m_connexion->Erreur();
    }
    m_ouvert = true;
    const int avant = LireCache(m_connexion->db());
    // Both forms compared in kibibytes (a positive size counts pages, of 4 KiB here).
    if (avant != 0 && (avant < 0 ? -avant : avant * 4) < -CacheLot) {
        m_cacheAvant = avant;
        sqlite3_exec(m_connexion->db(),
                     QByteArray("PRAGMA cache_size = " + QByteArray::number(CacheLot)).constData(), nullptr,
                     nullptr, nullptr);
    }
    return Resultat::Succes();
}

Resultat Lot::Valider()
{
    if (!m_ouvert) {
        return Resultat::Echec(QStringLiteral("Le lot de modifications n'est pas commencé."));
    }
    // SQLite drops the whole transaction itself after some failures (a full disk, for instance): the
    // COMMIT would then only say that no transaction is active.
    if (sqlite3_get_autocommit(m_connexion->db())) {
        // The cache is not restored on the failure paths here; the destructor calls RendreCache
        // whatever the state.
        m_ouvert = false;
        // The rolled-back records may still be in cached rows, so the generation moves on.
        m_connexion->Modifiee();
        return Resultat::Echec(
            Erreur::EcritureImpossible,
            QStringLiteral("Le lot de modifications a été annulé après une erreur d'écriture "
                           "(disque plein ?) : aucune de ses modifications n'a été enregistrée."));
    }
    if (sqlite3_exec(m_connexion->db(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A commit that fails (disk full, for instance) may leave the transaction open: drop it.
        const Resultat erreur = m_connexion->Erreur();
        // A zero autocommit means the transaction is still open after the failed COMMIT.
        if (!sqlite3_get_autocommit(m_connexion->db())) {
            sqlite3_exec(m_connexion->db(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        m_ouvert = false;
        m_connexion->Modifiee();
        return erreur;
    }
    m_ouvert = false;
    RendreCache();
    return Resultat::Succes();
}

Instruction::~Instruction()
{
    Finaliser();
}

// The source is emptied so that only one of the two objects finalizes the statement.
Instruction::Instruction(Instruction&& autre) noexcept : m_st(autre.m_st)
{
    autre.m_st = nullptr;
}

// The self-check keeps an object from finalizing the statement it is about to keep.
Instruction& Instruction::operator=(Instruction&& autre) noexcept
{
    if (this != &autre) {
        Finaliser();
        m_st = autre.m_st;
        autre.m_st = nullptr;
    }
    return *this;
}

// Any statement already held is finalized first, so one Instruction can be prepared again. Only
// the first statement in `sql` is compiled; any text after it is ignored.
Resultat Instruction::Preparer(sqlite3* db, const QByteArray& sql)
{
    Finaliser();
    if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &m_st, nullptr) != SQLITE_OK) {
        Finaliser();
        return EchecSqlite(db, sqlite3_extended_errcode(db));
    }
    return Resultat::Succes();
}

// Finalizing a null statement is a no-op in SQLite, so this can be called any number of times.
void Instruction::Finaliser()
{
    sqlite3_finalize(m_st);
    m_st = nullptr;
}

// Returns SQLite's bind code, so that a caller can pass a failure to ErreurLiaison with the
// field's name. Bool binds as 0 or 1. Every other type not listed (QString among them) is bound as
// UTF-8 text of its toString().
int LierValeur(sqlite3_stmt* st, int indice, const QVariant& valeur)
{
    if (!valeur.isValid() || valeur.isNull()) {
        return sqlite3_bind_null(st, indice);
    }
    switch (valeur.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return sqlite3_bind_int64(st, indice, valeur.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(st, indice, valeur.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray octets = valeur.toByteArray();
        // An empty picture is stored as a zero-length blob, not as null.
        return sqlite3_bind_blob64(st, indice, octets.isNull() ? "" : octets.constData(),
                                   static_cast<sqlite3_uint64>(octets.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray texte = valeur.toString().toUtf8();
        return sqlite3_bind_text64(st, indice, texte.constData(), static_cast<sqlite3_uint64>(texte.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// sqlite3_limit with -1 only reads the current length limit. It is printed with French digit
// grouping, so 1000000000 appears as "1 000 000 000".
Resultat ErreurLiaison(sqlite3* db, int code, const QString& champ)
{
    if (code == SQLITE_TOOBIG) {
        return Resultat::Echec(
            Erreur::TropVolumineux,
            QStringLiteral("La valeur du champ « %1 » est trop volumineuse pour le catalogue (au plus %2 "
                           "octets) : la fiche n'a pas été enregistrée.")
                .arg(champ, QLocale(QLocale::French).toString(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1))),
            code);
    }
    return Resultat::Echec(QStringLiteral("La valeur du champ « %1 » n'a pas pu être enregistrée : %2")
                               .arg(champ, QString::fromUtf8(sqlite3_errstr(code))),
                           code);
}

// SQL NULL comes back as an invalid QVariant, the same null that LierValeur binds. Text and blob
// lengths come from sqlite3_column_bytes.
QVariant LireColonne(sqlite3_stmt* st, int colonne)
{
    switch (sqlite3_column_type(st, colonne)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st, colonne)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, colonne));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, colonne)),
                                          sqlite3_column_bytes(st, colonne)));
    case SQLITE_BLOB: {
        const void* octets = sqlite3_column_blob(st, colonne);
        return QVariant(QByteArray(static_cast<const char*>(octets), sqlite3_column_bytes(st, colonne)));
    }
    default:
        return QVariant();
    }
}

Resultat ErreurEcriture(sqlite3* db, int code)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // This compares exact extended codes, which works only because Ouvrir turned extended result
    // codes on.
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
        // "UNIQUE constraint failed: Donnees.Titre"
        const QString champ = message.section(QLatin1Char('.'), -1).trimmed();
        return Resultat::Echec(
            QStringLiteral("Violation de clé : la valeur du champ '%1' existe déjà dans la table.")
                .arg(champ),
            CodeCleDupliquee);
    }
    return EchecSqlite(db, code);
}
