/*
 * Normalises line breaks to one chosen form, cuts one field out of a separator-delimited string,
 * and strips control characters. Both line-break functions share one scanner that treats CR LF, a
 * lone CR and a lone LF alike.
 */
#include "texte.h"

#include <algorithm>

namespace {

QString Remplacer(const QString& texte, const QString& saut)
{
    // Most values are one line: they are shared, not copied.
    const auto saute = [](QChar c) { return c == u'\r' || c == u'\n'; };
    if (std::none_of(texte.cbegin(), texte.cend(), saute)) {
        return texte;
    }
    QString r;
    r.reserve(texte.size() + 16);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c != u'\r' && c != u'\n') {
            r += c;
            continue;
        }
        r += saut;
        // A CR directly followed by LF counts as one break: "a\r\nb" gets one separator, while
        // "a\n\rb" gets two.
        if (c == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n') {
            ++i;
        }
    }
    return r;
}

} // namespace

QString LignesCrLf(const QString& texte)
{
    return Remplacer(texte, QStringLiteral("\r\n"));
}

QString LignesLf(const QString& texte)
{
    return Remplacer(texte, QStringLiteral("\n"));
}

QString ExtraireChamp(const QString& texte, QChar separateur, int index)
{
    if (index < 1) {
        return QString();
    }
    qsizetype debut = 0;
    // Skips index-1 separators. For "a||b" with index 3, debut moves to 2 and then to 3, and mid
    // returns "b".
    for (int i = 1; i < index; ++i) {
        const qsizetype p = texte.indexOf(separateur, debut);
        if (p < 0) {
            return QString();
        }
        debut = p + 1;
    }
    const qsizetype fin = texte.indexOf(separateur, debut);
    return texte.mid(debut, fin < 0 ? -1 : fin - debut);
}

QString SansCaracteresDeControle(const QString& texte, bool memo)
{
    QString propre;
    propre.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        // C0 is below 0x20, DEL is 0x7f and C1 runs to 0x9f; every code unit above that passes
        // through, surrogate halves included.
        const bool controle = u < 0x20 || (u >= 0x7f && u < 0xa0);
        if (!controle || (memo && (u == u'\t' || u == u'\r' || u == u'\n')))
            propre += c;
    }
    return propre;
}
