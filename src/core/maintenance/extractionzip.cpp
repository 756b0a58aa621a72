/*
 * Extracts a password-protected zip into a folder in two passes. The first pass lists every entry
 * by bare name and checks it against the count, size and glossary bounds and the total against
 * free disk space, so an oversized archive is refused before any write. The second pass streams
 * each entry to disk, through EntreeChiffree for deflated entries under traditional encryption and
 * through libzip otherwise. One Avancement is filled across both passes and reported through
 * Progression.
 */
#include "archivezip.h"
#include "entreechiffree.h"
#include "erreurzip.h"
#include "poigneeszip.h"
#include "system/fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <algorithm>
#include <memory>
#include <zip.h>

namespace {

QString Taille(qint64 octets)
{
    // Gives sizes in 1024-based units with one decimal, in French formatting, for the refusal
    // messages.
    return QLocale(QLocale::French).formattedDataSize(octets, 1, QLocale::DataSizeTraditionalFormat);
}

Resultat TropVolumineuse(const QString& archive, const QString& raison)
{
    return Resultat::Echec(
        Erreur::TropVolumineux,
        QStringLiteral("L'archive « %1 » n'a pas été restaurée : %2.").arg(Natif(archive), raison));
}

} // namespace

QString NomSimple(const QString& nomEntree)
{
    QString nom = nomEntree;
    // Both separators become '/', so "sous\dossier\x.db" gives "x.db", and a trailing separator
    // marks a folder.
    nom.replace(u'\\', u'/');
    if (nom.endsWith(u'/'))
        return QString(); // a folder
    nom = nom.mid(nom.lastIndexOf(u'/') + 1);
    // A drive-relative name such as "C:donnees.db".
    if (nom.size() >= 2 && nom.at(1) == u':' && nom.at(0).isLetter())
        nom = nom.mid(2);
    // Also reached by "a/.." or "C:.", which leave only a dot name.
    if (nom == QLatin1String(".") || nom == QLatin1String(".."))
        return QString();
    return nom;
}

Resultat ExtraireArchive(const QString& archive, const QString& dossier, const char* motDePasse,
                         QStringList& extraits, const Progression& progression)
{
    extraits.clear();
    // Checked before zip_open so that a missing path, or a folder, reports "n'existe pas" with
    // code ZIP_ER_NOENT.
    if (!QFileInfo(archive).isFile())
        return Resultat::Echec(QStringLiteral("Le fichier « %1 » n'existe pas.").arg(Natif(archive)),
                               ZIP_ER_NOENT);
    int code = 0;
    const ArchiveOuverte za(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code));
    if (!za)
        return EchecOuverture(code, archive);
    // libzip uses this password for the entries it decrypts itself; deflated entries under the
    // traditional encryption are decrypted by EntreeChiffree instead.
    zip_set_default_password(za.get(), motDePasse);

    // What is to be extracted, for the progress report.
    struct Entree
    {
        zip_uint64_t indice;
        QString nom;
        qint64 taille;
        // Deflated under the traditional encryption: read by our own decryption.
        bool chiffrementClassique;
        std::uint32_t crc;
    };
    std::vector<Entree> entrees;
    Avancement avancement;
    const zip_int64_t nombre = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < nombre; ++i) {
        zip_stat_t etat;
        if (zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), 0, &etat) != 0 ||
            !(etat.valid & ZIP_STAT_NAME))
            continue;
        const QString nom = NomSimple(QString::fromUtf8(etat.name));
        // Hidden names are never stored by a backup, and the catalogue's lock file is one of them.
        if (nom.isEmpty() || nom.startsWith(u'.'))
            continue;
        // A missing size counts as 0 here but is refused just below, so no entry of unknown size
        // is extracted.
        const qint64 taille = (etat.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(etat.size) : 0;
        // All three fields must be known before the raw route is taken, and the CRC read here goes
        // to EntreeChiffree.
        const bool classique = (etat.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                               (etat.valid & ZIP_STAT_COMP_METHOD) && (etat.valid & ZIP_STAT_CRC) &&
                               etat.encryption_method == ZIP_EM_TRAD_PKWARE &&
                               etat.comp_method == ZIP_CM_DEFLATE;
        entrees.push_back({static_cast<zip_uint64_t>(i), nom, taille, classique, etat.crc});
        avancement.octetsTotal += taille;
        Resultat refus;
        // The count is checked as entries are added, so the 257th kept entry stops the listing;
        // folder and hidden entries, skipped above, do not count.
        if (static_cast<int>(entrees.size()) > LimiteEntreesArchive)
            refus =
                TropVolumineuse(archive, QStringLiteral("elle contient plus de %1 fichiers, bien plus qu'un "
                                                        "dossier de catalogue")
                                             .arg(LimiteEntreesArchive));
        else if (taille > LimiteEntreeArchive || !(etat.valid & ZIP_STAT_SIZE))
            refus =
                TropVolumineuse(archive, QStringLiteral("le fichier « %1 » y dépasse la taille admise (%2)")
                                             .arg(nom, Taille(LimiteEntreeArchive)));
        else if (nom.compare(QLatin1String("glossaire.dat"), Qt::CaseInsensitive) == 0 &&
                 taille > LimiteGlossaire)
            refus =
                TropVolumineuse(archive, QStringLiteral("le glossaire « %1 » y dépasse la taille admise (%2)")
                                             .arg(nom, Taille(LimiteGlossaire)));
        // The first bound crossed is returned at once, before anything has been written.
        if (!refus) {
            return refus;
        }
    }
    // The whole of it must fit on the disk, with room to spare for the catalogue's own writes.
    const QStorageInfo disque(dossier);
    // With 100 MiB free, at most 36 MiB of entries pass once the 64 MiB margin is kept; a disk
    // QStorageInfo cannot describe skips this check.
    if (disque.isValid() && avancement.octetsTotal > disque.bytesAvailable() - MargeEspaceLibre) {
        return TropVolumineuse(
            archive,
            QStringLiteral("ses fichiers occupent %1 et il ne reste que %2 de libre sur le "
                           "disque de « %3 »")
                .arg(Taille(avancement.octetsTotal), Taille(disque.bytesAvailable()), Natif(dossier)));
    }
    avancement.fichiersTotal = static_cast<int>(entrees.size());
    progression.Rapporter(avancement);

    const QDir cible(dossier);
    QByteArray tampon(256 * 1024, Qt::Uninitialized);
    Resultat resultat = Resultat::Succes();
    for (const Entree& entree : entrees) {
        const qint64 depart = avancement.octetsFaits;
        // Entries from different folders can share a bare name: only the first readable one is
        // written, and a later one is tried only if none before it was extracted.
        if (!extraits.contains(entree.nom)) {
            // A wrong password mostly fails here; about one in 256 passes the check byte and fails
            // while reading (inflate or CRC error). Either way the entry is skipped.
            EntreeOuverte fz(
                zip_fopen_index(za.get(), entree.indice, entree.chiffrementClassique ? ZIP_FL_ENCRYPTED : 0));
            std::unique_ptr<EntreeChiffree> chiffree;
            if (fz && entree.chiffrementClassique)
                chiffree = std::make_unique<EntreeChiffree>(
                    fz.get(), QByteArray(motDePasse ? motDePasse : ""), entree.crc);
            if (fz) {
                QFile sortie(cible.filePath(entree.nom));
                // A file that cannot be created stops the whole extraction, and the files already
                // written stay.
                if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    resultat = Resultat::Echec(QStringLiteral("Impossible de créer le fichier « %1 » : %2")
                                                   .arg(Natif(sortie.fileName()), sortie.errorString()));
                    break;
                }
                bool lisible = true;
                qint64 ecrits = 0;
                for (;;) {
                    if (progression.estAnnulee()) {
                        resultat = Resultat::Silencieux(Erreur::Annulation,
                                                        QStringLiteral("Opération annulée."), CodeAnnulation);
                        break;
                    }
                    const qint64 lus = chiffree ? chiffree->Lire(tampon.data(), tampon.size())
                                                : zip_fread(fz.get(), tampon.data(),
                                                            static_cast<zip_uint64_t>(tampon.size()));
                    // A negative count marks the entry unreadable, which skips it rather than
                    // failing the extraction.
                    if (lus < 0) {
                        lisible = false;
                        break;
                    }
                    if (lus == 0)
                        break;
                    // The declared size was checked against the bounds: data beyond it are a decoy.
                    ecrits += lus;
                    // Checked before writing, so no more than the declared size ever reaches the
                    // disk.
                    if (ecrits > entree.taille) {
                        resultat = TropVolumineuse(
                            archive,
                            QStringLiteral("le fichier « %1 » y est plus grand qu'il ne le déclare (%2)")
                                .arg(entree.nom, Taille(entree.taille)));
                        break;
                    }
                    if (sortie.write(tampon.constData(), lus) != lus) {
                        resultat =
                            Resultat::Echec(QStringLiteral("Impossible d'écrire le fichier « %1 » : %2")
                                                .arg(Natif(sortie.fileName()), sortie.errorString()));
                        break;
                    }
                    // Capped at the entry's declared share so progress never runs past it: an
                    // entry of 10 bytes started at 50 reports at most 60.
                    avancement.octetsFaits = std::min(depart + entree.taille, avancement.octetsFaits + lus);
                    progression.Rapporter(avancement);
                }
                // The decrypting reader was built on fz's handle, so it must go before that handle
                // is closed.
                chiffree.reset();
                // The raw read of an encrypted entry checks nothing itself: its CRC was checked above.
                if (zip_fclose(fz.release()) != 0)
                    lisible = false;
                if (resultat && lisible && !sortie.flush()) {
                    resultat = Resultat::Echec(QStringLiteral("Impossible d'écrire le fichier « %1 » : %2")
                                                   .arg(Natif(sortie.fileName()), sortie.errorString()));
                }
                sortie.close();
                // The partial file is removed both on a stopping failure and on an unreadable
                // entry; only a stopping failure ends the loop.
                if (!resultat || !lisible) {
                    sortie.remove();
                    if (!resultat)
                        break;
                } else {
                    extraits << entree.nom;
                }
            }
        }
        ++avancement.fichiersFaits;
        // Whether written, skipped or a duplicate, each entry moves the totals by its full
        // declared share, so a completed run reports octetsTotal.
        avancement.octetsFaits = depart + entree.taille;
        progression.Rapporter(avancement);
    }
    return resultat;
}
