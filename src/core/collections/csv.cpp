/*
 * Turns a CSV file's bytes into text, guesses its separator from the header row, splits the text
 * into records, and quotes a field for writing. A reader calls them in that order:
 * DecoderTexteCsv, then DetecterSeparateur on the decoded text, then LireEnregistrementsCsv with
 * that separator. ChampCsv is the writing side: it produces fields that LireEnregistrementsCsv
 * reads back unchanged.
 */
#include "csv.h"

#include "system/cp1252.h"

#include <QStringDecoder>

QString DecoderTexteCsv(const QByteArray& octets)
{
    // After the byte-order mark the bytes are taken as UTF-8 without any validity check.
    if (octets.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(octets.constData() + 3, octets.size() - 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(octets);
    // The whole buffer is decoded before the check, so a single invalid sequence anywhere sends
    // the entire text to Windows-1252.
    if (!utf8.hasError())
        return texte;
    return DecoderCp1252(octets);
}

QChar DetecterSeparateur(const QString& texte)
{
    int virgules = 0;
    int pointsVirgules = 0;
    int tabulations = 0;
    bool entreGuillemets = false;
    for (const QChar c : texte) {
        // A doubled quote toggles twice and so stays inside the quoted text. Only the first line
        // is counted, because the scan stops at the first line break outside quotes.
        if (c == u'"')
            entreGuillemets = !entreGuillemets;
        else if (entreGuillemets)
            continue;
        else if (c == u'\n' || c == u'\r')
            break;
        else if (c == u',')
            ++virgules;
        else if (c == u';')
            ++pointsVirgules;
        else if (c == u'\t')
            ++tabulations;
    }
    // On a tie commas win over semicolons, and semicolons win over tabs. For example
    // "Titre;Année,x" counts one of each, so the result is ','. A line with no separator at all
    // also gives ','.
    if (pointsVirgules > virgules && pointsVirgules >= tabulations)
        return u';';
    if (tabulations > virgules && tabulations > pointsVirgules)
        return u'\t';
    return u',';
}

bool LireEnregistrementsCsv(const QString& texte, QChar separateur,
                            const std::function<bool(const QStringList& champs, qsizetype position)>& ligne,
                            int& erreurLigne)
{
    QStringList champs;
    QString champ;
    bool entreGuillemets = false;
    bool champCite = false;
    int numeroLigne = 1;
    int debutChamp = 1;
    const qsizetype n = texte.size();
    const QChar* d = texte.constData();
    // Closes the current record. `position` is the offset just past its line end, and it is handed
    // to `ligne`.
    const auto finirEnregistrement = [&](qsizetype position) {
        champs << champ;
        champ.clear();
        champCite = false;
        // A blank line is no record.
        const bool vide = champs.size() == 1 && champs.first().isEmpty();
        bool suite = true;
        if (!vide)
            suite = ligne(champs, position);
        champs.clear();
        return suite;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (entreGuillemets) {
            if (c == u'"') {
                if (i + 1 < n && d[i + 1] == u'"') {
                    champ += u'"';
                    ++i;
                } else {
                    entreGuillemets = false;
                }
            } else {
                // A line break inside quotes stays in the field but is still counted, so that
                // `erreurLigne` matches the file's own lines.
                if (c == u'\n')
                    ++numeroLigne;
                champ += c;
            }
            continue;
        }
        // A quote opens a quoted field only at the field's start; elsewhere it is kept as text.
        // `champCite` keeps a quote after `""` from opening a second quoted part.
        if (c == u'"' && champ.isEmpty() && !champCite) {
            entreGuillemets = true;
            champCite = true;
            debutChamp = numeroLigne;
        } else if (c == separateur) {
            champs << champ;
            champ.clear();
            champCite = false;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one line end, and a lone CR also ends a record.
            if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
            ++numeroLigne;
            // Stopping at the callback's request is not an error, so the function still returns
            // true.
            if (!finirEnregistrement(i + 1))
                return true;
        } else {
            champ += c;
        }
    }
    if (entreGuillemets) {
        erreurLigne = debutChamp;
        return false;
    }
    // A last record with no line end is still delivered. The callback's answer no longer matters
    // here.
    if (!champ.isEmpty() || !champs.isEmpty())
        finirEnregistrement(n);
    return true;
}

QString ChampCsv(const QString& valeur, QChar separateur)
{
    // For example `a"b` is written `"a""b"`, while plain text is returned as it is.
    if (!valeur.contains(separateur) && !valeur.contains(u'"') && !valeur.contains(u'\n') &&
        !valeur.contains(u'\r')) {
        return valeur;
    }
    QString cite = valeur;
    cite.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + cite + u'"';
}
