/*
 * Moves through a table's records by their row numbers and reads and writes fields through SQLite.
 * Ouvrir loads every row number, sorted, into m_ids, and m_position indexes that vector. The state
 * goes from Navigation to Edition or Insertion through Edit and Append, and PosterTampon sets it
 * back to Navigation after writing m_tampon, whose fields are flagged in m_modifie. Each move
 * first calls VerifierNavigation, which runs surMiseAJour and posts or drops the pending buffer.
 * Reads go through ChargerLigne, which caches one row, or LireBlob for binary fields. Statements
 * are cached per key in three maps.
 */
#include "table.h"

#include "formes.h"

#include <QDebug>
#include <algorithm>
#include <sqlite3.h>

namespace {

// Returned by Post, PosterTampon, Ecrire and EcrireStockee when the table is neither editing nor
// inserting.
const QString PasEnEdition = QStringLiteral("La table n'est pas en mode édition ou insertion.");

// A cached statement made ready for its next use when the caller is done with it: no read lock kept, no
// bound cover kept in memory.
class Remise
{
public:
    explicit Remise(sqlite3_stmt* st) : m_st(st) {}
    // Runs on every way out of the enclosing scope, early returns included, so a failed step still
    // leaves the cached statement ready for reuse.
    ~Remise()
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }
    // Not copyable, so each statement is reset by exactly one owner.
    Remise(const Remise&) = delete;
    Remise& operator=(const Remise&) = delete;

private:
    sqlite3_stmt* m_st;
};

} // namespace

Resultat Table::Ouvrir(const QString& dossier, const DescriptionTable& schema, const Resultat& refusEcriture)
{
    // Closing first drops the statements prepared on any previous connection before a new one is
    // opened.
    Fermer();
    std::shared_ptr<Connexion> connexion;
    Resultat r = Connexion::Ouvrir(dossier, schema, connexion, refusEcriture);
    if (!r) {
        return r;
    }
    // The row numbers come from the smallest index that holds them, not from the rows (which hold covers).
    Instruction st;
    r = st.Preparer(connexion->db(), QStringLiteral("SELECT rowid FROM %1").arg(schema.nom).toUtf8());
    if (!r) {
        return r;
    }
    std::vector<qint64> ids;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(st.get(), 0));
    }
    if (rc != SQLITE_DONE) {
        return connexion->Erreur();
    }
    // The SELECT has no ORDER BY, so the order is set here; the binary searches in Locate and
    // PosterTampon need m_ids ascending.
    std::sort(ids.begin(), ids.end());
    // The cached statements are keyed by a bit per field.
    Q_ASSERT(schema.champs.size() < 63);

    // Members change only after every step succeeded; on failure the table stays closed by the
    // Fermer above.
    m_connexion = std::move(connexion);
    m_schema = &schema;
    m_ids = std::move(ids);
    m_etat = Etat::Navigation;
    m_ligne.clear();
    m_idLigne = -1;
    // With the state now Navigation, First goes to position 0, or to -1 on an empty table, and
    // notifies.
    First();
    return Resultat::Succes();
}

void Table::Fermer()
{
    // The statements are dropped before the shared connection they were prepared on is released.
    m_lireLigne.Finaliser();
    m_localisations.clear();
    m_ecritures.clear();
    m_lecturesBlob.clear();
    m_connexion.reset();
    m_etat = Etat::Fermee;
    m_ids.clear();
    m_position = -1;
    m_eof = m_bof = true;
    m_ligne.clear();
    m_idLigne = -1;
    m_tampon.clear();
    m_modifie.clear();
}

bool Table::VerifierNavigation()
{
    // A closed table skips this block and returns false below, so moves on it do nothing.
    if (m_etat == Etat::Edition || m_etat == Etat::Insertion) {
        // The bound editors write their text first, so Modifie below sees what the user typed.
        if (!MettreAJour()) {
            return false;
        }
        // A record in which nothing was written is dropped rather than posted: an empty new record
        // would only be refused for its missing key.
        if (!Modifie()) {
            Cancel();
        } else if (!PosterTampon()) {
            return false;
        }
    }
    return m_etat == Etat::Navigation;
}

// Without a handler there is nothing to gather and the post goes on.
Resultat Table::MettreAJour()
{
    return surMiseAJour ? surMiseAJour() : Resultat::Succes();
}

bool Table::Modifie() const
{
    // Outside editing m_modifie is empty, so this is false.
    return std::find(m_modifie.begin(), m_modifie.end(), true) != m_modifie.end();
}

void Table::Aller(int position)
{
    // Clamped into range, for example 5 records and position 7 give 4, and -1 gives 0. An empty
    // table gives -1. Listeners are told even when the position is unchanged.
    m_position = m_ids.empty() ? -1 : std::clamp(position, 0, static_cast<int>(m_ids.size()) - 1);
    Notifier();
}

void Table::First()
{
    if (!VerifierNavigation()) {
        return;
    }
    Aller(0);
    m_bof = true;
    // Eof is true here only on an empty table.
    m_eof = m_ids.empty();
}

void Table::Last()
{
    if (!VerifierNavigation()) {
        return;
    }
    Aller(static_cast<int>(m_ids.size()) - 1);
    // Eof is set while a record is still current, as Bof is in First.
    m_eof = true;
    m_bof = m_ids.empty();
}

void Table::Next()
{
    if (!VerifierNavigation()) {
        return;
    }
    // At the last record only the flag changes: with 3 records at position 2, Eof becomes true,
    // the position stays 2 and no listener is told. A loop on !Eof() therefore visits the last
    // record once.
    if (m_position + 1 >= static_cast<int>(m_ids.size())) {
        m_eof = true;
        return;
    }
    Aller(m_position + 1);
    m_eof = m_bof = false;
}

void Table::Prior()
{
    if (!VerifierNavigation()) {
        return;
    }
    // Mirrors Next: at position 0 only Bof is set.
    if (m_position <= 0) {
        m_bof = true;
        return;
    }
    Aller(m_position - 1);
    m_eof = m_bof = false;
}

bool Table::Locate(const QString& champ, const QString& valeur)
{
    if (!VerifierNavigation()) {
        return false;
    }
    int indice = -1;
    const DescriptionChamp* c = ChampNomme(champ, indice);
    if (!c) {
        return false;
    }
    QVariant stockee;
    // The text is turned into the stored form the column holds, so the comparison is made in SQL
    // against the same representation. A refused conversion finds nothing.
    if (!Formes::ConvertirTexte(*c, valeur, stockee)) {
        return false;
    }
    const bool nul = !stockee.isValid();
    sqlite3_stmt* st = nullptr;
    // Two keys per field: its index doubled, plus one for the IS NULL form. Field 3 gives 6, or 7
    // when looking for null. The IS NULL form is needed because = never matches a null.
    const quint64 cle = static_cast<quint64>(indice) * 2 + (nul ? 1 : 0);
    const auto sql = [&] {
        return QStringLiteral("SELECT rowid FROM %1 WHERE %2 %3 ORDER BY rowid LIMIT 1")
            .arg(m_schema->nom, c->nom, nul ? QStringLiteral("IS NULL") : QStringLiteral("= ?1"));
    };
    if (!Preparee(m_localisations, cle, sql, st)) {
        return false;
    }
    qint64 id = -1;
    {
        // Ready again before the move tells the listeners, who may locate in turn.
        const Remise remise(st);
        if (!nul) {
            LierValeur(st, 1, stockee);
        }
        // No match leaves the position where it was, though VerifierNavigation above may already
        // have posted.
        if (sqlite3_step(st) != SQLITE_ROW) {
            return false;
        }
        id = sqlite3_column_int64(st, 0);
    }
    // The row found may be missing from m_ids when it was added without going through this table;
    // it is then not located.
    const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end() || *it != id) {
        return false;
    }
    Aller(static_cast<int>(it - m_ids.begin()));
    m_eof = m_bof = false;
    return true;
}

void Table::Positionner(int position)
{
    // The range is checked before anything is posted, so an invalid place neither moves nor posts.
    if (position < 0 || position >= static_cast<int>(m_ids.size()) || !VerifierNavigation()) {
        return;
    }
    Aller(position);
    m_eof = m_bof = false;
}

Resultat Table::ListerTextes(const QString& champ, QStringList& textes) const
{
    textes.clear();
    int indice = -1;
    const DescriptionChamp* c = ChampNomme(champ, indice);
    if (!c || !m_connexion) {
        return Resultat::Echec(QStringLiteral("Champ '%1' non trouvé.").arg(champ));
    }
    Instruction st;
    Resultat r =
        st.Preparer(m_connexion->db(),
                    QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(c->nom, m_schema->nom).toUtf8());
    if (!r) {
        return r;
    }
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        textes << Formes::TexteStocke(c->type, LireColonne(st.get(), 0));
    }
    if (rc != SQLITE_DONE) {
        return m_connexion->Erreur();
    }
    return Resultat::Succes();
}

Resultat Table::EchecFermee()
{
    return Resultat::Echec(
        Erreur::Introuvable,
        QStringLiteral("Le catalogue n'est pas ouvert : rien n'a été enregistré. Réglez le "
                       "problème signalé à l'ouverture (ou restaurez une sauvegarde par "
                       "Gestion › Restaurer la base), puis relancez le programme."));
}

Resultat Table::Append()
{
    if (m_etat == Etat::Fermee) {
        return EchecFermee();
    }
    // refusEcriture holds the failure given at opening. A false Resultat means the file is only
    // read, and it is returned as it is.
    if (!m_connexion->refusEcriture()) {
        return m_connexion->refusEcriture();
    }
    if (m_etat != Etat::Navigation) {
        // A pending edit is posted before starting anew. If it is refused, no new record is
        // started.
        const Resultat r = Post();
        if (!r) {
            return r;
        }
    }
    m_tampon.assign(m_schema->champs.size(), QVariant());
    m_modifie.assign(m_schema->champs.size(), false);
    m_etat = Etat::Insertion;
    // The position is left on the previous record. Reads go to the all-null buffer while
    // inserting.
    m_eof = true;
    Notifier();
    return Resultat::Succes();
}

Resultat Table::Edit()
{
    if (m_etat == Etat::Fermee) {
        return EchecFermee();
    }
    if (!m_connexion->refusEcriture()) {
        return m_connexion->refusEcriture();
    }
    if (m_etat != Etat::Navigation) {
        // Already editing or inserting: the buffer is kept as it is.
        return Resultat::Succes();
    }
    if (m_ids.empty()) {
        return Append();
    }
    ChargerLigne();
    // The buffer starts from the cached row, where binary fields hold their size rather than their
    // bytes. They are therefore cleared in the loop below.
    m_tampon = m_ligne;
    m_modifie.assign(m_schema->champs.size(), false);
    for (size_t i = 0; i < m_schema->champs.size(); ++i) {
        if (m_schema->champs[i].type == TypeChamp::Binaire) {
            m_tampon[i] = QVariant(); // read from the file only when asked for
        }
    }
    m_etat = Etat::Edition;
    Notifier();
    return Resultat::Succes();
}

void Table::Cancel()
{
    if (m_etat != Etat::Edition && m_etat != Etat::Insertion) {
        return;
    }
    m_etat = Etat::Navigation;
    m_tampon.clear();
    m_modifie.clear();
    // Eof is reset from emptiness alone, undoing the true that Append set. Bof is left unchanged.
    m_eof = m_ids.empty();
    Notifier();
}

Resultat Table::Refuser(const Resultat& erreur)
{
    if (surErreurPoster) {
        return surErreurPoster(erreur);
    }
    return erreur;
}

Resultat Table::Post()
{
    if (m_etat != Etat::Edition && m_etat != Etat::Insertion) {
        // Outside editing, surMiseAJour is not called at all.
        return Resultat::Echec(PasEnEdition);
    }
    const Resultat r = MettreAJour();
    if (!r) {
        return r;
    }
    // VerifierNavigation runs MettreAJour itself and then calls PosterTampon directly, so the
    // handler runs once per post.
    return PosterTampon();
}

Resultat Table::PosterTampon()
{
    if (m_etat != Etat::Edition && m_etat != Etat::Insertion) {
        return Resultat::Echec(PasEnEdition);
    }
    for (size_t i = 0; i < m_schema->champs.size(); ++i) {
        const DescriptionChamp& c = m_schema->champs[i];
        // Checked before any SQL, so a refused record is not written at all and stays in its edit
        // state.
        if (c.requis && Formes::EstVide(m_tampon[i])) {
            return Refuser(Resultat::Echec(Erreur::ChampObligatoire,
                                           QStringLiteral("Le champ '%1' doit avoir une valeur").arg(c.nom)));
        }
    }

    // The columns written: all but the record number, and a binary field only when it was written
    // (an edit does not read the cover just to write it back). The statement is kept per set of columns.
    std::vector<size_t> indices;
    indices.reserve(m_schema->champs.size());
    // Bit 0 tells insert from update, and bit i+1 marks field i. Take an insertion with field 0
    // auto-increment and fields 1 and 2 written: 1|4|8 gives 13.
    quint64 cle = m_etat == Etat::Insertion ? 1 : 0;
    for (size_t i = 0; i < m_schema->champs.size(); ++i) {
        const DescriptionChamp& c = m_schema->champs[i];
        // An unwritten binary field is left out on insertion too, so the new row gets the column's
        // default there.
        if (c.autoIncrement || (c.type == TypeChamp::Binaire && !m_modifie[i])) {
            continue;
        }
        indices.push_back(i);
        cle |= quint64(2) << i;
    }
    // Only called when the cache has no statement for this key.
    const auto sql = [&] {
        QStringList colonnes;
        for (const size_t i : indices) {
            colonnes << m_schema->champs[i].nom;
        }
        if (m_etat == Etat::Insertion) {
            QStringList marques;
            for (size_t k = 0; k < indices.size(); ++k) {
                // The placeholders are numbered in the order of indices, so binding k+1 below
                // fills column indices[k].
                marques << QStringLiteral("?%1").arg(k + 1);
            }
            return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(m_schema->nom, colonnes.join(QLatin1Char(',')), marques.join(QLatin1Char(',')));
        }
        QStringList affectations;
        for (size_t k = 0; k < indices.size(); ++k) {
            affectations << QStringLiteral("%1=?%2").arg(colonnes[static_cast<qsizetype>(k)]).arg(k + 1);
        }
        // The row number takes the placeholder after the columns. With two columns a and b this
        // gives "SET a=?1,b=?2 WHERE rowid=?3".
        return QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?%3")
            .arg(m_schema->nom, affectations.join(QLatin1Char(',')))
            .arg(indices.size() + 1);
    };
    sqlite3_stmt* st = nullptr;
    Resultat r = Preparee(m_ecritures, cle, sql, st);
    if (!r) {
        return Refuser(r);
    }
    {
        // Ready again before the refusal handler or the listeners run: they may post in turn.
        const Remise remise(st);
        for (size_t k = 0; k < indices.size(); ++k) {
            const int lien = LierValeur(st, static_cast<int>(k + 1), m_tampon[indices[k]]);
            if (lien != SQLITE_OK) {
                // The first value that cannot be bound stops the binding, and the step is skipped.
                r = ErreurLiaison(m_connexion->db(), lien, m_schema->champs[indices[k]].nom);
                break;
            }
        }
        if (r && m_etat == Etat::Edition) {
            // In Edition the position has not moved since Edit, so this is the edited row.
            sqlite3_bind_int64(st, static_cast<int>(indices.size() + 1), IdCourant());
        }
        // One statement in autocommit mode: one transaction, synced to the disk before step returns.
        if (r && sqlite3_step(st) != SQLITE_DONE) {
            r = ErreurEcriture(m_connexion->db(), sqlite3_extended_errcode(m_connexion->db()));
        }
    }
    if (!r) {
        return Refuser(r);
    }
    m_connexion->Modifiee();
    if (m_etat == Etat::Insertion) {
        // lower_bound keeps m_ids sorted even when the new row number is not the largest. The new
        // record becomes current.
        const qint64 id = sqlite3_last_insert_rowid(m_connexion->db());
        const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        const auto place = m_ids.insert(it, id); // may reallocate: begin() only after it
        m_position = static_cast<int>(place - m_ids.begin());
    }
    m_etat = Etat::Navigation;
    m_tampon.clear();
    m_modifie.clear();
    m_eof = m_bof = false;
    Notifier();
    return Resultat::Succes();
}

Resultat Table::Delete()
{
    if (m_etat == Etat::Fermee) {
        return EchecFermee();
    }
    if (!m_connexion->refusEcriture()) {
        return m_connexion->refusEcriture();
    }
    // A new record not yet written is only dropped, and the file is left unchanged.
    if (m_etat == Etat::Insertion) {
        Cancel();
        return Resultat::Succes();
    }
    if (m_etat == Etat::Edition) {
        // Unposted changes are thrown away and the record being edited is the one deleted.
        Cancel();
    }
    if (m_ids.empty()) {
        return Resultat::Echec(QStringLiteral("Impossible de supprimer : la table est vide."));
    }
    Instruction st;
    Resultat r = st.Preparer(m_connexion->db(),
                             QStringLiteral("DELETE FROM %1 WHERE rowid=?1").arg(m_schema->nom).toUtf8());
    if (!r) {
        return r;
    }
    sqlite3_bind_int64(st.get(), 1, IdCourant());
    if (sqlite3_step(st.get()) != SQLITE_DONE) {
        return m_connexion->Erreur();
    }
    m_connexion->Modifiee();
    m_ids.erase(m_ids.begin() + m_position);
    m_eof = m_bof = m_ids.empty();
    // The erased place now holds the next record, and Aller clamps past the end. Deleting position
    // 2 of 3 gives 1, and deleting the only record gives -1.
    Aller(m_position);
    return Resultat::Succes();
}

qint64 Table::IdCourant() const
{
    // -1 on an empty table. While inserting this is still the record that was current before
    // Append.
    return (m_position >= 0 && m_position < static_cast<int>(m_ids.size()))
               ? m_ids[static_cast<size_t>(m_position)]
               : -1;
}

void Table::Notifier() const
{
    if (surChangement) {
        surChangement();
    }
}

const DescriptionChamp* Table::ChampNomme(const QString& champ, int& indice) const
{
    // An unknown name gives -1 and a null pointer, so the public readers fall back to empty text,
    // false or 0.
    indice = m_schema ? m_schema->IndiceChamp(champ) : -1;
    if (indice < 0) {
        qWarning("Champ '%s' non trouvé", qUtf8Printable(champ));
        return nullptr;
    }
    return &m_schema->champs[static_cast<size_t>(indice)];
}

void Table::ChargerLigne() const
{
    const qint64 id = IdCourant();
    if (id < 0) {
        // No current record: all fields read as null.
        m_ligne.assign(m_schema ? m_schema->champs.size() : 0, QVariant());
        m_idLigne = -1;
        return;
    }
    // A change through the query (the loan register shares the connection) makes the row read again.
    if (id == m_idLigne && m_generationLigne == m_connexion->generation()) {
        return;
    }
    if (!m_lireLigne) {
        QStringList colonnes;
        for (const DescriptionChamp& c : m_schema->champs) {
            // length() keeps the cover bytes out of the cache. A null cover gives a null length,
            // which EstNul reads as empty.
            colonnes << (c.type == TypeChamp::Binaire ? QStringLiteral("length(%1)").arg(c.nom) : c.nom);
        }
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?1")
                                .arg(colonnes.join(QLatin1Char(',')), m_schema->nom);
        // A failed preparation is not kept. The next call prepares again, and the fields read as
        // null until then.
        if (!m_lireLigne.Preparer(m_connexion->db(), sql.toUtf8())) {
            m_ligne.assign(m_schema->champs.size(), QVariant());
            return;
        }
    }
    sqlite3_stmt* st = m_lireLigne.get();
    sqlite3_bind_int64(st, 1, id);
    m_ligne.assign(m_schema->champs.size(), QVariant());
    if (sqlite3_step(st) == SQLITE_ROW) {
        for (size_t i = 0; i < m_ligne.size(); ++i) {
            m_ligne[i] = LireColonne(st, static_cast<int>(i));
        }
    }
    // Reset here so the statement holds no read lock between calls. The id is bound again on each
    // use.
    sqlite3_reset(st);
    m_idLigne = id;
    m_generationLigne = m_connexion->generation();
}

QVariant Table::Valeur(int indice) const
{
    const size_t i = static_cast<size_t>(indice);
    if (m_etat == Etat::Edition || m_etat == Etat::Insertion) {
        // An unwritten binary field has no bytes in the buffer. An edited record reads them from
        // the file, and a new record has none.
        if (m_schema->champs[i].type == TypeChamp::Binaire && !m_modifie[i]) {
            return m_etat == Etat::Edition ? QVariant(LireBlob(indice)) : QVariant();
        }
        return m_tampon[i];
    }
    if (m_etat != Etat::Navigation) {
        return QVariant();
    }
    // Read by itself, because m_ligne holds only this field's size.
    if (m_schema->champs[i].type == TypeChamp::Binaire) {
        return LireBlob(indice);
    }
    ChargerLigne();
    return m_ligne[i];
}

QByteArray Table::LireBlob(int indice) const
{
    const qint64 id = IdCourant();
    if (id < 0) {
        return QByteArray();
    }
    const auto sql = [&] {
        return QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?1")
            .arg(m_schema->champs[static_cast<size_t>(indice)].nom, m_schema->nom);
    };
    sqlite3_stmt* st = nullptr;
    // One statement per field index, prepared on first use.
    if (!Preparee(m_lecturesBlob, static_cast<quint64>(indice), sql, st)) {
        return QByteArray();
    }
    const Remise remise(st);
    sqlite3_bind_int64(st, 1, id);
    if (sqlite3_step(st) != SQLITE_ROW || sqlite3_column_type(st, 0) == SQLITE_NULL) {
        return QByteArray();
    }
    const void* octets = sqlite3_column_blob(st, 0);
    // The copy is made before remise resets the statement on return. SQLite's blob pointer is only
    // valid until then.
    return QByteArray(static_cast<const char*>(octets), sqlite3_column_bytes(st, 0));
}

Resultat Table::Preparee(std::map<quint64, Instruction>& cache, quint64 cle,
                         const std::function<QString()>& sql, sqlite3_stmt*& st) const
{
    auto it = cache.find(cle);
    // Preparation is lazy and a failure is not cached, so the same key is tried again on the next
    // call.
    if (it == cache.end()) {
        Instruction nouvelle;
        const Resultat r = nouvelle.Preparer(m_connexion->db(), sql().toUtf8());
        if (!r) {
            return r;
        }
        it = cache.emplace(cle, std::move(nouvelle)).first;
    }
    st = it->second.get();
    return Resultat::Succes();
}

QString Table::Texte(const QString& champ) const
{
    int i = -1;
    const DescriptionChamp* c = ChampNomme(champ, i);
    // An unknown field gives empty text, and the conversion follows the field's declared kind.
    return c ? Formes::TexteStocke(c->type, Valeur(i)) : QString();
}

bool Table::Logique(const QString& champ) const
{
    int i = -1;
    return ChampNomme(champ, i) && Formes::LogiqueStocke(Valeur(i));
}

qint64 Table::Monnaie(const QString& champ) const
{
    int i = -1;
    return ChampNomme(champ, i) ? Formes::MonnaieStockee(Valeur(i)) : 0;
}

qint64 Table::Entier(const QString& champ) const
{
    int i = -1;
    // A null value converts to 0.
    return ChampNomme(champ, i) ? Valeur(i).toLongLong() : 0;
}

QDate Table::Date(const QString& champ) const
{
    int i = -1;
    const DescriptionChamp* c = ChampNomme(champ, i);
    return c ? Formes::DateStockee(c->type, Valeur(i)) : QDate();
}

QByteArray Table::Blob(const QString& champ) const
{
    int i = -1;
    const DescriptionChamp* c = ChampNomme(champ, i);
    if (!c) {
        return QByteArray();
    }
    const QVariant v = Valeur(i);
    // A Memo field written through EcrireBlob holds text, so it is turned back into UTF-8 bytes.
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

bool Table::EstNul(const QString& champ) const
{
    int i = -1;
    const DescriptionChamp* c = ChampNomme(champ, i);
    if (!c) {
        return true;
    }
    // While navigating, the cached size answers without reading the cover. While editing, the
    // value itself is tested below.
    if (c->type == TypeChamp::Binaire && m_etat == Etat::Navigation) {
        ChargerLigne(); // holds the size, so the cover is not read to test it
        const QVariant taille = m_ligne[static_cast<size_t>(i)];
        return !taille.isValid() || taille.toLongLong() == 0;
    }
    return Formes::EstVide(Valeur(i));
}

Resultat Table::Ecrire(const QString& champ,
                       const std::function<Resultat(const DescriptionChamp&, QVariant&)>& valeur)
{
    if (m_etat != Etat::Edition && m_etat != Etat::Insertion) {
        return Resultat::Echec(PasEnEdition);
    }
    const int i = m_schema->IndiceChamp(champ);
    if (i < 0) {
        return Resultat::Echec(QStringLiteral("Champ '%1' non trouvé.").arg(champ));
    }
    const DescriptionChamp& c = m_schema->champs[static_cast<size_t>(i)];
    if (c.autoIncrement) {
        return Resultat::Echec(QStringLiteral("Le champ '%1' ne peut pas être modifié.").arg(c.nom));
    }
    QVariant nouvelle;
    // The converter fills a local value first, so a refused value leaves the buffer and its flag
    // untouched.
    const Resultat r = valeur(c, nouvelle);
    if (!r) {
        return r;
    }
    m_tampon[static_cast<size_t>(i)] = nouvelle;
    // The field is flagged even when the value equals the old one, so it is written by the post.
    m_modifie[static_cast<size_t>(i)] = true;
    Notifier();
    return Resultat::Succes();
}

Resultat Table::EcrireTexte(const QString& champ, const QString& texte)
{
    return Ecrire(
        champ, [&](const DescriptionChamp& c, QVariant& v) { return Formes::ConvertirTexte(c, texte, v); });
}

Resultat Table::EcrireLogique(const QString& champ, bool valeur)
{
    return Ecrire(champ, [&](const DescriptionChamp& c, QVariant& v) {
        if (c.type != TypeChamp::Logique) {
            return Resultat::Echec(QStringLiteral("Le champ '%1' n'est pas un champ logique.").arg(c.nom));
        }
        // Stored as the integer 1 or 0.
        v = qint64(valeur ? 1 : 0);
        return Resultat::Succes();
    });
}

Resultat Table::EcrireMonnaie(const QString& champ, qint64 dixMilliemes)
{
    return Ecrire(champ, [&](const DescriptionChamp& c, QVariant& v) {
        if (c.type != TypeChamp::Monnaie) {
            return Resultat::Echec(QStringLiteral("Le champ '%1' n'est pas un montant.").arg(c.nom));
        }
        // The amount is stored as an integer, exactly as given in ten-thousandths.
        v = dixMilliemes;
        return Resultat::Succes();
    });
}

Resultat Table::EcrireDate(const QString& champ, const QDate& date)
{
    return Ecrire(champ, [&](const DescriptionChamp& c, QVariant& v) {
        if (c.type != TypeChamp::Date) {
            return Resultat::Echec(QStringLiteral("Le champ '%1' n'est pas une date.").arg(c.nom));
        }
        // An invalid date clears the field to null, and a valid one is stored as ISO text.
        v = date.isValid() ? QVariant(Formes::DateIso(date)) : QVariant();
        return Resultat::Succes();
    });
}

Resultat Table::EcrireBlob(const QString& champ, const QByteArray& octets)
{
    return Ecrire(champ, [&](const DescriptionChamp& c, QVariant& v) {
        if (c.type != TypeChamp::Binaire && c.type != TypeChamp::Memo) {
            return Resultat::Echec(QStringLiteral("Le champ '%1' n'est pas un champ binaire.").arg(c.nom));
        }
        // A Memo field takes the bytes decoded as UTF-8 text, and a Binaire field keeps the raw
        // bytes.
        v = c.type == TypeChamp::Binaire ? QVariant(octets) : QVariant(QString::fromUtf8(octets));
        return Resultat::Succes();
    });
}

Resultat Table::EcrireStockee(int indice, const QVariant& stockee)
{
    if (m_etat != Etat::Edition && m_etat != Etat::Insertion) {
        return Resultat::Echec(PasEnEdition);
    }
    // No conversion or kind check is made here, only the range and the auto-increment rule, so the
    // caller supplies an already stored value.
    if (indice < 0 || indice >= static_cast<int>(m_schema->champs.size()) ||
        m_schema->champs[static_cast<size_t>(indice)].autoIncrement) {
        return Resultat::Echec(QStringLiteral("Le champ numéro %1 ne peut pas être modifié.").arg(indice));
    }
    m_tampon[static_cast<size_t>(indice)] = stockee;
    m_modifie[static_cast<size_t>(indice)] = true;
    Notifier();
    return Resultat::Succes();
}

Resultat Table::Effacer(const QString& champ)
{
    return Ecrire(champ, [](const DescriptionChamp&, QVariant& v) {
        // A null written into a required field is accepted here and only refused when the record
        // is posted.
        v = QVariant();
        return Resultat::Succes();
    });
}
