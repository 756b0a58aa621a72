/*
 * Loads the glossary of film terms as a list of raw lines and answers lookups on it. Charger reads
 * the file with a size bound and passes the bytes to ChargerOctets, which picks the encoding and
 * hands the text to ChargerTexte, the one place where lines are split. Termes and Chercher scan
 * the stored lines on each call, taking the term and definition out of each line through Terme and
 * DefinitionBrute.
 */
#include "glossaire.h"

#include "system/cp1252.h"
#include "system/fichiers.h"
#include "system/messagesysteme.h"
#include "system/texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>

namespace {

const QChar Separateur = u'|';
const QChar Paragraphe = u'\u00B0'; // "°", byte 0xB0 in code page 1252

} // namespace

QString Glossaire::Chemin(const QString& dossierProgramme)
{
    return dossierProgramme + QStringLiteral("data/glossaire.dat");
}

Resultat Glossaire::Charger(const QString& chemin)
{
    // Cleared first, so every failure below leaves the glossary empty.
    m_lignes.clear();
    // The reason is the system's, in French.
    if (QFileInfo(chemin).isDir()) {
        return Resultat::Echec(QStringLiteral("Impossible d'ouvrir le fichier « %1 » : %2")
                                   .arg(QDir::toNativeSeparators(chemin), MessageSysteme(EISDIR)));
    }
    // Bounded: a device or a FIFO in the place of the glossary must not hold the start.
    QByteArray octets;
    const Resultat lu = LireFichierBorne(chemin, LimiteGlossaire, octets);
    if (lu.est(Erreur::Introuvable)) {
        // The wording the glossary window has always shown for a missing file.
        return Resultat::Echec(Erreur::Introuvable,
                               QStringLiteral("Impossible d'ouvrir le fichier « %1 » : %2")
                                   .arg(QDir::toNativeSeparators(chemin), MessageSysteme(ENOENT)));
    }
    if (!lu) {
        return lu;
    }
    ChargerOctets(octets);
    return Resultat::Succes();
}

void Glossaire::ChargerOctets(const QByteArray& octets)
{
    // Stateless decoding over the whole file: one invalid UTF-8 sequence anywhere sends the whole
    // file through code page 1252, and a leading byte-order mark is dropped only on the UTF-8
    // path.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(octets);
    if (utf8.hasError())
        texte = DecoderCp1252(octets);
    else if (texte.startsWith(QChar::ByteOrderMark))
        texte.remove(0, 1);
    ChargerTexte(texte);
}

void Glossaire::ChargerTexte(const QString& texte)
{
    m_lignes.clear();
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    // CR, LF and CR LF each end a line, CR LF counting once; a break at the very end adds no empty
    // line, so "a\r\n\nb\n" gives "a", "" and "b".
    while (debut < n) {
        qsizetype fin = debut;
        while (fin < n && texte.at(fin) != u'\r' && texte.at(fin) != u'\n')
            ++fin;
        m_lignes << texte.mid(debut, fin - debut);
        if (fin < n && texte.at(fin) == u'\r' && fin + 1 < n && texte.at(fin + 1) == u'\n')
            ++fin;
        debut = fin + 1;
    }
}

QStringList Glossaire::Termes() const
{
    QStringList termes;
    termes.reserve(m_lignes.size());
    for (const QString& ligne : m_lignes)
        termes << Terme(ligne);
    return termes;
}

bool Glossaire::Chercher(const QString& terme, QString& definition) const
{
    for (const QString& ligne : m_lignes) {
        // Exact, case-sensitive comparison in file order: the first line with the term wins.
        if (Terme(ligne) == terme) {
            definition = MettreEnForme(DefinitionBrute(ligne));
            return true;
        }
    }
    definition.clear();
    return false;
}

QString Glossaire::Terme(const QString& ligne)
{
    return ExtraireChamp(ligne, Separateur, 1);
}

QString Glossaire::DefinitionBrute(const QString& ligne)
{
    return ExtraireChamp(ligne, Separateur, 2);
}

QString Glossaire::MettreEnForme(const QString& definitionBrute)
{
    QString texte = definitionBrute;
    texte.replace(Paragraphe, QStringLiteral("\n\n"));
    return texte;
}
