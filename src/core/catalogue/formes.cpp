/*
 * Converts catalogue values between the text users type, the stored form and Qt date and time
 * types, always with fixed formats. Parsing goes through small readers that accept ASCII digits
 * only, so no locale rule applies. ConvertirTexte is the way in: it picks a reader by field type
 * and returns a French failure naming the field. TexteStocke is the way back, and it also copes
 * with stored forms that are not the usual ones, such as a double amount or date text that is not
 * ISO. The functions share no state.
 */
#include "formes.h"

namespace Formes {
namespace {

// Pads to at least two digits: 5 gives "05", while 123 stays "123".
QString DeuxChiffres(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Splits "a<sep>b<sep>c" into whole numbers made of ASCII digits only.
bool LireNombres(const QString& texte, QChar separateur, int attendus, int* nombres, int* chiffres)
{
    // Only the ends are trimmed, so "31 /05/2005" fails. For "31/05/2005" the parts give 31, 5,
    // 2005 with 2, 2, 4 digits. The written digit count (leading zeros included) lets callers
    // require exact widths. At most four digits per part keeps n at 9999 or below.
    const QStringList parties = texte.trimmed().split(separateur);
    if (parties.size() != attendus) {
        return false;
    }
    for (int i = 0; i < attendus; ++i) {
        const QString& p = parties[i];
        if (p.isEmpty() || p.size() > 4) {
            return false;
        }
        int n = 0;
        for (QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return false;
            }
            n = n * 10 + (c.unicode() - '0');
        }
        nombres[i] = n;
        chiffres[i] = static_cast<int>(p.size());
    }
    return true;
}

// Counts code points: a surrogate pair such as an emoji counts once, through its high half. A
// combining accent still counts as a character of its own.
int Longueur(const QString& texte)
{
    int n = 0;
    for (QChar c : texte) {
        if (!c.isLowSurrogate()) {
            ++n;
        }
    }
    return n;
}

} // namespace

// The year is padded to four digits, so year 5 gives "0005".
QString TexteDate(const QDate& date)
{
    if (!date.isValid()) {
        return QString();
    }
    return DeuxChiffres(date.day()) + QLatin1Char('/') + DeuxChiffres(date.month()) + QLatin1Char('/') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

// Day and month take one or two digits and the year exactly four, so "1/5/2005" passes. QDate then
// rejects dates that do not exist, such as "31/02/2005".
bool LireDate(const QString& texte, QDate& date)
{
    int n[3];
    int chiffres[3];
    if (!LireNombres(texte, QLatin1Char('/'), 3, n, chiffres) || chiffres[0] > 2 || chiffres[1] > 2 ||
        chiffres[2] != 4) {
        return false;
    }
    const QDate d(n[2], n[1], n[0]);
    if (!d.isValid()) {
        return false;
    }
    date = d;
    return true;
}

QString TexteHeure(const QTime& heure)
{
    if (!heure.isValid()) {
        return QString();
    }
    return DeuxChiffres(heure.hour()) + QLatin1Char(':') + DeuxChiffres(heure.minute()) + QLatin1Char(':') +
           DeuxChiffres(heure.second());
}

// The parts are counted from the colons before splitting. "01:45" gives two parts, and n[2] stays
// 0, so the result is 01:45:00. One-digit parts such as "1:5:0" pass; "24:00" fails QTime's check.
bool LireHeure(const QString& texte, QTime& heure)
{
    int n[3] = {0, 0, 0};
    int chiffres[3];
    const int parties = static_cast<int>(texte.count(QLatin1Char(':'))) + 1;
    if ((parties != 2 && parties != 3) || !LireNombres(texte, QLatin1Char(':'), parties, n, chiffres)) {
        return false;
    }
    for (int i = 0; i < parties; ++i) {
        if (chiffres[i] > 2) {
            return false;
        }
    }
    const QTime t(n[0], n[1], n[2]);
    if (!t.isValid()) {
        return false;
    }
    heure = t;
    return true;
}

QString TexteLogique(bool valeur)
{
    return QString::fromLatin1(valeur ? Vrai : Faux);
}

// Surrounding spaces and case are ignored: " vrai " and "FAUX" are both read.
bool LireLogique(const QString& texte, bool& valeur)
{
    const QString t = texte.trimmed();
    if (t.compare(QLatin1String(Vrai), Qt::CaseInsensitive) == 0) {
        valeur = true;
        return true;
    }
    if (t.compare(QLatin1String(Faux), Qt::CaseInsensitive) == 0) {
        valeur = false;
        return true;
    }
    return false;
}

// For 125000, the whole part is "12" and the remainder 5000 pads to "5000". Trailing zeros are
// chopped down to "5", giving "12.5". Negating the lowest qint64 in signed arithmetic would
// overflow; unsigned negation yields 9223372036854775808.
QString TexteMonnaie(qint64 dixMilliemes)
{
    const bool negatif = dixMilliemes < 0;
    // Work on the magnitude as unsigned, so that the lowest value has one too.
    const quint64 m = negatif ? quint64(0) - quint64(dixMilliemes) : quint64(dixMilliemes);
    QString texte = QString::number(m / 10000);
    quint64 reste = m % 10000;
    if (reste != 0) {
        QString decimales = QStringLiteral("%1").arg(reste, 4, 10, QLatin1Char('0'));
        while (decimales.endsWith(QLatin1Char('0'))) {
            decimales.chop(1);
        }
        texte += QLatin1Char('.') + decimales;
    }
    return negatif ? QLatin1Char('-') + texte : texte;
}

// The comma is searched only when there is no full stop, so "1,234.5" fails on the ',' in its
// integer part. ".5" and "5." are both accepted, but "." alone is refused. Fourteen integer digits
// times 10000 stay below 9.3e18, so `valeur` cannot overflow.
bool LireMonnaie(const QString& texte, qint64& dixMilliemes)
{
    QString t = texte.trimmed();
    bool negatif = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negatif = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    // A comma is read as the decimal point too, as French prices are typed.
    qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = t.indexOf(QLatin1Char(','));
    const QString entiere = point < 0 ? t : t.left(point);
    const QString decimales = point < 0 ? QString() : t.mid(point + 1);
    if ((entiere.isEmpty() && decimales.isEmpty()) || entiere.size() > 14 || decimales.size() > 4 ||
        (point >= 0 && decimales.isEmpty() && entiere.isEmpty())) {
        return false;
    }
    qint64 valeur = 0;
    for (QChar c : entiere) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
        valeur = valeur * 10 + (c.unicode() - '0');
    }
    qint64 fraction = 0;
    // Always four steps, which scales the decimals to ten-thousandths: "5" gives 5000, "25" gives
    // 2500, and "12,5" ends as 125000.
    for (int i = 0; i < 4; ++i) {
        fraction *= 10;
        if (i < decimales.size()) {
            const QChar c = decimales[i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return false;
            }
            fraction += c.unicode() - '0';
        }
    }
    valeur = valeur * 10000 + fraction;
    dixMilliemes = negatif ? -valeur : valeur;
    return true;
}

QString DateIso(const QDate& date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Only the dashes and digit positions are checked, not the calendar: "2005-13-40" becomes
// "40/13/2005".
bool TexteDepuisIso(const char* iso, int longueur, QString& texte)
{
    if (longueur != 10 || iso[4] != '-' || iso[7] != '-') {
        return false;
    }
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (iso[i] < '0' || iso[i] > '9') {
            return false;
        }
    }
    const char forme[10] = {iso[8], iso[9], '/', iso[5], iso[6], '/', iso[0], iso[1], iso[2], iso[3]};
    texte = QString::fromLatin1(forme, 10);
    return true;
}

// The year must have exactly four digits. A day or month out of range, such as "2005-02-30",
// yields an invalid QDate.
QDate DepuisIso(const QString& iso)
{
    int n[3];
    int chiffres[3];
    if (!LireNombres(iso, QLatin1Char('-'), 3, n, chiffres) || chiffres[0] != 4) {
        return QDate();
    }
    return QDate(n[0], n[1], n[2]);
}

// A Date whose stored text is not ISO is shown unchanged. A Monnaie stored as a double is printed
// with 17 significant digits, unscaled, so 12.5 shows as "12.5".
QString TexteStocke(TypeChamp type, const QVariant& stockee)
{
    if (!stockee.isValid() || stockee.isNull()) {
        return QString();
    }
    switch (type) {
    case TypeChamp::Date: {
        const QDate d = DepuisIso(stockee.toString());
        return d.isValid() ? TexteDate(d) : stockee.toString();
    }
    case TypeChamp::Logique:
        return TexteLogique(LogiqueStocke(stockee));
    case TypeChamp::Monnaie:
        if (stockee.typeId() == QMetaType::Double) {
            return QString::number(stockee.toDouble(), 'g', 17);
        }
        return TexteMonnaie(stockee.toLongLong());
    case TypeChamp::Binaire:
        return QString::fromUtf8(stockee.toByteArray());
    case TypeChamp::Entier:
    case TypeChamp::Texte:
    case TypeChamp::Memo:
    case TypeChamp::Heure:
        break;
    }
    return stockee.toString();
}

// Text is read as "Vrai"/"Faux" first; otherwise only "1" is true. A number is true when it is
// non-zero, and null is false.
bool LogiqueStocke(const QVariant& stockee)
{
    if (stockee.typeId() == QMetaType::QString) {
        bool v = false;
        return LireLogique(stockee.toString(), v) ? v : stockee.toString() == QLatin1String("1");
    }
    return stockee.isValid() && !stockee.isNull() && stockee.toLongLong() != 0;
}

// A double is taken as currency units: 12.5 rounds to 125000. Anything else is read as whole
// ten-thousandths.
qint64 MonnaieStockee(const QVariant& stockee)
{
    if (stockee.typeId() == QMetaType::Double) {
        return qRound64(stockee.toDouble() * 10000.0);
    }
    return stockee.toLongLong();
}

QDate DateStockee(TypeChamp type, const QVariant& stockee)
{
    if (type != TypeChamp::Date || !stockee.isValid() || stockee.isNull()) {
        return QDate();
    }
    return DepuisIso(stockee.toString());
}

// Only Texte fields have a limit, so Memo always passes. For example, with taille 5, "Cinéma" (6)
// is refused with the count 6 in the message.
Resultat VerifierTaille(const DescriptionChamp& champ, const QString& texte)
{
    if (champ.type == TypeChamp::Texte && Longueur(texte) > champ.taille) {
        return Resultat::Echec(
            QStringLiteral("Le texte du champ '%1' dépasse %2 caractères (il en compte %3).")
                .arg(champ.nom)
                .arg(champ.taille)
                .arg(Longueur(texte)));
    }
    return Resultat::Succes();
}

// Only a truly empty text clears the field; "  " is not empty and fails, for example, as a date.
// Times are stored normalized ("1:5" becomes "01:05:00") and logical values as 0 or 1. An integer
// that overflows qint64 fails toLongLong and is refused.
Resultat ConvertirTexte(const DescriptionChamp& champ, const QString& texte, QVariant& stockee)
{
    if (texte.isEmpty()) {
        stockee = QVariant();
        return Resultat::Succes();
    }
    switch (champ.type) {
    case TypeChamp::Texte:
    case TypeChamp::Memo: {
        const Resultat r = VerifierTaille(champ, texte);
        if (!r) {
            return r;
        }
        stockee = texte;
        return Resultat::Succes();
    }
    case TypeChamp::Date: {
        QDate d;
        if (!LireDate(texte, d)) {
            return Resultat::Echec(QStringLiteral("'%1' n'est pas une date correcte pour le champ '%2' "
                                                  "(jj/mm/aaaa).")
                                       .arg(texte, champ.nom));
        }
        stockee = DateIso(d);
        return Resultat::Succes();
    }
    case TypeChamp::Heure: {
        QTime t;
        if (!LireHeure(texte, t)) {
            return Resultat::Echec(QStringLiteral("'%1' n'est pas une heure correcte pour le champ '%2' "
                                                  "(hh:mm:ss).")
                                       .arg(texte, champ.nom));
        }
        stockee = TexteHeure(t);
        return Resultat::Succes();
    }
    case TypeChamp::Logique: {
        bool v = false;
        if (!LireLogique(texte, v)) {
            return Resultat::Echec(QStringLiteral("'%1' n'est pas une valeur correcte pour le champ '%2' "
                                                  "(Vrai ou Faux).")
                                       .arg(texte, champ.nom));
        }
        stockee = qint64(v ? 1 : 0);
        return Resultat::Succes();
    }
    case TypeChamp::Monnaie: {
        qint64 m = 0;
        if (!LireMonnaie(texte, m)) {
            return Resultat::Echec(
                QStringLiteral("'%1' n'est pas un montant correct pour le champ '%2' "
                               "(chiffres, virgule ou point décimal, quatre décimales au plus).")
                    .arg(texte, champ.nom));
        }
        stockee = m;
        return Resultat::Succes();
    }
    case TypeChamp::Entier: {
        bool ok = false;
        const qint64 n = texte.trimmed().toLongLong(&ok);
        if (!ok) {
            return Resultat::Echec(
                QStringLiteral("'%1' n'est pas un nombre entier correct pour le champ '%2'.")
                    .arg(texte, champ.nom));
        }
        stockee = n;
        return Resultat::Succes();
    }
    case TypeChamp::Binaire:
        stockee = texte.toUtf8();
        return Resultat::Succes();
    }
    return Resultat::Succes();
}

// A number is never empty, even 0.
bool EstVide(const QVariant& stockee)
{
    if (!stockee.isValid() || stockee.isNull()) {
        return true;
    }
    if (stockee.typeId() == QMetaType::QString) {
        return stockee.toString().isEmpty();
    }
    if (stockee.typeId() == QMetaType::QByteArray) {
        return stockee.toByteArray().isEmpty();
    }
    return false;
}

} // namespace Formes
