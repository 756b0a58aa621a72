/*
 * Gives every command its folders, the catalogue lock, an opened Tdm and two output channels. A
 * command calls OuvrirCatalogue before using dm(), because m_dm stays empty until then. Refuser
 * prints the reason on stderr and returns Refuse, so a command can return its call straight away.
 * EchapperLigne and DeschapperLigne are a matched pair: DeschapperLigne(EchapperLigne(s)) gives
 * back s, which lets a value with line breaks or tabs travel as a single line of output or a
 * single argument.
 */
#include "contexte.h"

#include <QDir>
#include <cstdio>

Contexte::Contexte(const DossiersProgramme& emplacements) : m_emplacements(emplacements) {}

bool Contexte::OuvrirCatalogue(bool pourModifier)
{
    // Each call builds a fresh Tdm, replacing any earlier one.
    m_dm = std::make_unique<Tdm>(m_emplacements.programme, m_emplacements.donnees);
    // Store warnings go to stderr, keeping stdout for results.
    m_dm->avertir = [](const QString& message) { Erreur(message); };
    if (pourModifier) {
        // The store would create the folder anyway; the lock file has to be in it first.
        QDir().mkpath(m_dm->dossierCatalogue());
        // m_verrou is a member, so the lock lasts as long as this Contexte. The lock is taken
        // before OuvrirBase, so the base is never opened for a change without it.
        const Resultat verrou = m_verrou.Prendre(m_dm->dossierCatalogue());
        if (!verrou) {
            Refuser(verrou);
            return false;
        }
    }
    const Resultat r = m_dm->OuvrirBase();
    if (!r) {
        Refuser(r);
        return false;
    }
    return true;
}

int Contexte::Refuser(const Resultat& resultat)
{
    // A silent failure has already shown its message, so printing it again would repeat it.
    if (!resultat.estSilencieux())
        Erreur(resultat.message());
    return Refuse;
}

int Contexte::Refuser(const QString& message)
{
    Erreur(message);
    return Refuse;
}

void Contexte::Sortie(const QString& ligne)
{
    // Always UTF-8 whatever the locale, written with fwrite, so the text is never read as a format
    // string.
    const QByteArray octets = ligne.toUtf8() + '\n';
    std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), stdout);
}

void Contexte::Erreur(const QString& ligne)
{
    const QByteArray octets = ligne.toUtf8() + '\n';
    std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), stderr);
}

QString EchapperLigne(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    // Example: the text a, tab, b comes out as a\tb, and one backslash comes out as two.
    for (const QChar c : texte) {
        if (c == u'\\')
            r += QStringLiteral("\\\\");
        else if (c == u'\n')
            r += QStringLiteral("\\n");
        else if (c == u'\r')
            r += QStringLiteral("\\r");
        else if (c == u'\t')
            r += QStringLiteral("\\t");
        else
            r += c;
    }
    return r;
}

QString DeschapperLigne(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        // QChar() stands for "no next character" at the end, so a trailing backslash falls into
        // the last branch.
        const QChar suivant = i + 1 < texte.size() ? texte.at(i + 1) : QChar();
        if (c != u'\\') {
            r += c;
        } else if (suivant == u'\\') {
            r += u'\\';
            ++i;
        } else if (suivant == u'n') {
            r += u'\n';
            ++i;
        } else if (suivant == u'r') {
            r += u'\r';
            ++i;
        } else if (suivant == u't') {
            r += u'\t';
            ++i;
        } else {
            // Only the backslash is kept here; the next character is handled on the next turn, so
            // \x stays \x.
            r += c;
        }
    }
    return r;
}
