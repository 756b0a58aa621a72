#include "pageweb.h"

#include "printing/documentfiche.h"
#include "system/cp1252.h"
#include "system/fichiers.h"
#include "system/messagesysteme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// "#rrggbb", as QColor::name writes it, without its formatting: every cell of every page has one.
QString Couleur(const QColor& c)
{
    if (!c.isValid())
        return c.name(QColor::HexRgb);
    static const char chiffres[] = "0123456789abcdef";
    const QRgb v = c.rgb();
    const char texte[7] = {'#',
                           chiffres[qRed(v) >> 4],
                           chiffres[qRed(v) & 15],
                           chiffres[qGreen(v) >> 4],
                           chiffres[qGreen(v) & 15],
                           chiffres[qBlue(v) >> 4],
                           chiffres[qBlue(v) & 15]};
    return QString::fromLatin1(texte, 7);
}

// Appends the text escaped; with `lignes`, its line breaks (CR LF, CR or LF) become "<br>". The plain runs
// between two characters to replace are appended whole.
void AjouterEchappe(QString& html, QStringView texte, bool lignes)
{
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QStringView remplacement;
        qsizetype suivant = i + 1;
        switch (texte[i].unicode()) {
        case '&':
            remplacement = u"&amp;";
            break;
        case '<':
            remplacement = u"&lt;";
            break;
        case '>':
            remplacement = u"&gt;";
            break;
        case '"':
            remplacement = u"&quot;";
            break;
        case '\'':
            remplacement = u"&#39;";
            break;
        case '\r':
        case '\n':
            if (!lignes)
                continue;
            remplacement = u"<br>";
            if (texte[i] == u'\r' && suivant < texte.size() && texte[suivant] == u'\n')
                ++suivant;
            break;
        default:
            continue;
        }
        html.append(texte.mid(debut, i - debut));
        html.append(remplacement);
        debut = suivant;
        i = suivant - 1;
    }
    html.append(texte.mid(debut));
}

QString Echapper(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    AjouterEchappe(r, texte, false);
    return r;
}

QString AlignementCss(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

QString FeuilleDeStyle(const DocumentFiche& d)
{
    QString css;
    css += QStringLiteral("body\n{\n  margin: %1px %2px %3px %4px;\n  background-color: %5;\n}\n")
               .arg(d.margeHaut)
               .arg(d.margeDroite)
               .arg(d.margeBas)
               .arg(d.margeGauche)
               .arg(Couleur(d.fond));
    for (size_t i = 0; i < d.stylesTexte.size(); ++i) {
        const StyleTexte& s = d.stylesTexte[i];
        QString regles = QStringLiteral("  font-family: '%1', 'DejaVu Sans', sans-serif;\n"
                                        "  font-size: %2pt;\n  font-style: normal;\n"
                                        "  font-weight: %3;\n  text-decoration: %4;\n")
                             .arg(s.police)
                             .arg(s.taillePoints)
                             .arg(s.gras ? QStringLiteral("bold") : QStringLiteral("normal"))
                             .arg(s.souligne ? QStringLiteral("underline") : QStringLiteral("none"));
        if (s.majuscules)
            regles += QStringLiteral("  text-transform: uppercase;\n");
        regles += QStringLiteral("  color: %1;\n").arg(Couleur(s.couleur));
        // Hypertext styles get a link rule and a hover rule.
        css += (s.hypertexte ? QStringLiteral("a.rvts%1, span.rvts%1\n{\n%2}\n")
                             : QStringLiteral("span.rvts%1\n{\n%2}\n"))
                   .arg(i)
                   .arg(regles);
        if (s.hypertexte)
            css += QStringLiteral("a.rvts%1:hover\n{\n  color: %2;\n}\n").arg(i).arg(Couleur(s.couleur));
    }
    for (size_t i = 0; i < d.stylesParagraphe.size(); ++i) {
        const StyleParagraphe& p = d.stylesParagraphe[i];
        QString regles = QStringLiteral("  text-align: %1;\n  text-indent: 0px;\n  margin: 0px;\n")
                             .arg(AlignementCss(p.alignement));
        if (p.bordure) {
            regles += p.bordureVisible
                          ? QStringLiteral("  border: 1px solid %1;\n").arg(Couleur(p.couleurBordure))
                          : QStringLiteral("  border: none;\n");
            regles +=
                QStringLiteral("  padding: %1px 0px %2px 0px;\n").arg(p.decalageHaut).arg(p.decalageBas);
        }
        css += QStringLiteral(".rvps%1\n{\n%2}\n").arg(i).arg(regles);
    }
    return css;
}

// The writers below run for every page of a whole-collection site: they append, rather than format, and
// end their lines with CR LF themselves.
void AjouterNombre(QString& html, qint64 n)
{
    char chiffres[24];
    int i = sizeof chiffres;
    const bool negatif = n < 0;
    quint64 reste = negatif ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);
    do {
        chiffres[--i] = static_cast<char>('0' + reste % 10);
        reste /= 10;
    } while (reste != 0);
    if (negatif)
        chiffres[--i] = '-';
    html += QLatin1String(chiffres + i, static_cast<qsizetype>(sizeof chiffres) - i);
}

// A line end inside a value written as it is (a file name) is the page's CR LF too.
QString AvecCrLf(const QString& texte)
{
    return texte.contains(u'\n') ? QString(texte).replace(u'\n', QStringLiteral("\r\n")) : texte;
}

void EcrireParagraphe(QString& html, const Paragraphe& p)
{
    html += QLatin1String("<p class=rvps");
    AjouterNombre(html, p.styleParagraphe);
    html += QLatin1String("><span class=rvts");
    AjouterNombre(html, p.styleTexte);
    if (p.texte.isEmpty()) {
        html += QLatin1String("><br></span></p>\r\n");
        return;
    }
    html += u'>';
    // Line breaks inside one paragraph stay line breaks.
    AjouterEchappe(html, p.texte, true);
    html += QLatin1String("</span></p>\r\n");
}

void EcrireImage(QString& html, const ImageFiche& image, const QString& nomImage)
{
    html += QLatin1String("<p class=rvps");
    AjouterNombre(html, image.styleParagraphe);
    html += QLatin1String("><img alt=\"\" style=\"vertical-align: middle;\" width=");
    AjouterNombre(html, image.tailleAffichage.width());
    html += QLatin1String(" height=");
    AjouterNombre(html, image.tailleAffichage.height());
    html += QLatin1String(" src=\"");
    html += AvecCrLf(nomImage);
    html += QLatin1String("\"></p>\r\n");
}

void EcrireTableau(QString& html, const TableauFiche& t, const QString& nomImage)
{
    html += QLatin1String("<table width=");
    AjouterNombre(html, t.largeurPreferee);
    html += QLatin1String(" border=");
    AjouterNombre(html, t.largeurBordure);
    html += QLatin1String(" cellpadding=");
    AjouterNombre(html, t.marge);
    html += QLatin1String(" cellspacing=");
    AjouterNombre(html, qMax(t.espacementHorizontal, t.espacementVertical));
    html += QLatin1String(" style=\"border-color: ");
    html += Couleur(t.couleurBordure);
    html += QLatin1String("; border-style: solid; border-collapse: separate; border-spacing: ");
    AjouterNombre(html, t.espacementHorizontal);
    html += QLatin1String("px ");
    AjouterNombre(html, t.espacementVertical);
    html += QLatin1String("px;\">\r\n");
    for (const auto& ligne : t.cellules) {
        html += QLatin1String("<tr valign=top>\r\n");
        for (const CelluleFiche& c : ligne) {
            if (c.couverte)
                continue;
            html += QLatin1String("<td");
            if (c.largeurPreferee > 0) {
                html += QLatin1String(" width=");
                AjouterNombre(html, c.largeurPreferee);
            }
            if (c.hauteurPreferee > 0) {
                html += QLatin1String(" height=");
                AjouterNombre(html, c.hauteurPreferee);
            }
            if (c.lignesFusion > 1) {
                html += QLatin1String(" rowspan=");
                AjouterNombre(html, c.lignesFusion);
            }
            if (c.colonnesFusion > 1) {
                html += QLatin1String(" colspan=");
                AjouterNombre(html, c.colonnesFusion);
            }
            html += c.alignementVertical & Qt::AlignTop ? QLatin1String(" valign=top")
                                                        : QLatin1String(" valign=middle");
            if (c.couleur.isValid()) {
                html += QLatin1String(" bgcolor=");
                html += Couleur(c.couleur);
            }
            html += QLatin1String(" style=\"border-width: ");
            AjouterNombre(html, t.largeurBordureCellule);
            html += QLatin1String("px;\">\r\n");
            for (const Paragraphe& p : c.paragraphes)
                EcrireParagraphe(html, p);
            for (const ImageFiche& image : c.images)
                EcrireImage(html, image, nomImage);
            html += QLatin1String("</td>\r\n");
        }
        html += QLatin1String("</tr>\r\n");
    }
    html += QLatin1String("</table>\r\n");
}

// The picture's name in the folder. For the mail page a read-only file keeps its name and any other is
// overwritten; for a saved page a file holding other bytes keeps its name too. `ecrire` tells whether
// the file still has to be written (not when it already holds these bytes).
QString NomImageLibre(const QDir& dossier, const QByteArray& octets, ImagePage mode, bool& ecrire)
{
    for (int n = 1;; ++n) {
        const QString nom = QStringLiteral("img%1.jpg").arg(n);
        const QFileInfo info(dossier.filePath(nom));
        ecrire = true;
        if (!info.exists())
            return nom;
        if (mode == ImagePage::Conservee) {
            QByteArray existant;
            if (info.size() == octets.size() && LireFichierBorne(info.filePath(), octets.size(), existant) &&
                existant == octets) {
                ecrire = false;
                return nom;
            }
            continue;
        }
        // The file's read-only mark, whoever runs the program.
        if (info.permissions() & QFileDevice::WriteOwner)
            return nom;
    }
}

bool MemeStyle(const StyleTexte& a, const StyleTexte& b)
{
    return a.police == b.police && a.taillePoints == b.taillePoints && a.gras == b.gras &&
           a.souligne == b.souligne && a.majuscules == b.majuscules && a.couleur == b.couleur &&
           a.hypertexte == b.hypertexte;
}

bool MemeStyle(const StyleParagraphe& a, const StyleParagraphe& b)
{
    return a.alignement == b.alignement && a.bordure == b.bordure && a.bordureVisible == b.bordureVisible &&
           a.couleurBordure == b.couleurBordure && a.decalageHaut == b.decalageHaut &&
           a.decalageBas == b.decalageBas;
}

} // namespace

QString FeuilleDeStylePageWeb(const DocumentFiche& document)
{
    return FeuilleDeStyle(document);
}

// Compares what FeuilleDeStyle reads, and nothing else.
bool MemeFeuilleDeStyle(const DocumentFiche& a, const DocumentFiche& b)
{
    const auto memes = [](const auto& x, const auto& y) {
        return x.size() == y.size() &&
               std::equal(x.begin(), x.end(), y.begin(),
                          [](const auto& u, const auto& v) { return MemeStyle(u, v); });
    };
    return a.margeHaut == b.margeHaut && a.margeDroite == b.margeDroite && a.margeBas == b.margeBas &&
           a.margeGauche == b.margeGauche && a.fond == b.fond && memes(a.stylesTexte, b.stylesTexte) &&
           memes(a.stylesParagraphe, b.stylesParagraphe);
}

QString EcrirePageWeb(const DocumentFiche& document, const QString& nomImage)
{
    return EcrirePageWeb(document, nomImage, PresentationPageWeb());
}

QString EcrirePageWeb(const DocumentFiche& document, const QString& nomImage,
                      const PresentationPageWeb& presentation)
{
    // The head is written with LF and turned to CR LF whole; the sheet's blocks write CR LF themselves.
    QString html;
    html += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                           "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html>");
    html += QStringLiteral("<head><title>%1</title>\n").arg(Echapper(TitrePageWeb));
    html += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\n")
                .arg(presentation.jeuCaracteres);
    if (presentation.feuilleLiee.isEmpty()) {
        html += QStringLiteral("<style type=\"text/css\">\n<!--\n") + FeuilleDeStyle(document) +
                QStringLiteral("-->\n</style>\n");
    } else {
        html += QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">\n")
                    .arg(Echapper(presentation.feuilleLiee));
    }
    html += QStringLiteral("</head>\n<body>\n");
    if (!presentation.avantFiche.isEmpty())
        html += presentation.avantFiche + u'\n';
    // Windows line ends, which the mail's quoted-printable text keeps as line breaks.
    html.replace(u'\n', QStringLiteral("\r\n"));
    for (const BlocFiche& bloc : document.blocs) {
        if (const auto* p = std::get_if<Paragraphe>(&bloc))
            EcrireParagraphe(html, *p);
        else
            EcrireTableau(html, std::get<TableauFiche>(bloc), nomImage);
    }
    html += QLatin1String("</body></html>\r\n");
    return html;
}

QByteArray EncoderPageWeb(const QString& html)
{
    QByteArray octets;
    if (EncoderCp1252(html, octets))
        return octets;
    octets.clear();
    octets.reserve(html.size() + 64);
    QByteArray caractere;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c.unicode() < 0x80) {
            octets += static_cast<char>(c.unicode());
            continue;
        }
        char32_t point = c.unicode();
        qsizetype longueur = 1;
        if (c.isHighSurrogate() && i + 1 < html.size() && html.at(i + 1).isLowSurrogate()) {
            point = QChar::surrogateToUcs4(c, html.at(i + 1));
            longueur = 2;
        }
        if (longueur == 1 && EncoderCp1252(QString(c), caractere))
            octets += caractere;
        else
            octets += "&#" + QByteArray::number(static_cast<quint32>(point)) + ';';
        i += longueur - 1;
    }
    return octets;
}

Resultat EnregistrerPageWeb(const DocumentFiche& document, const QString& chemin, ImagePage mode)
{
    const QFileInfo page(chemin);
    const QDir dossier = page.absoluteDir();
    if (!dossier.exists())
        return Resultat::Echec(
            QStringLiteral("Impossible d'enregistrer la page « %1 » : le dossier « %2 » "
                           "n'existe pas.")
                .arg(QDir::toNativeSeparators(chemin), QDir::toNativeSeparators(dossier.path())));
    const ImageFiche* image = document.Image();
    QString nomImage;
    if (image) {
        bool ecrire = true;
        nomImage = NomImageLibre(dossier, image->octets, mode, ecrire);
        const Resultat r =
            ecrire ? EcrireFichierSur(dossier.filePath(nomImage), image->octets) : Resultat::Succes();
        if (!r)
            return Resultat::Echec(
                Erreur::EcritureImpossible,
                QStringLiteral("Impossible d'enregistrer l'image « %1 » : %2")
                    .arg(QDir::toNativeSeparators(dossier.filePath(nomImage)), MessageSysteme(r.code())),
                r.code());
    }
    const QByteArray octets = EncoderPageWeb(EcrirePageWeb(document, nomImage));
    const Resultat r = EcrireFichierSur(chemin, octets);
    if (!r)
        return Resultat::Echec(Erreur::EcritureImpossible,
                               QStringLiteral("Impossible d'enregistrer la page « %1 » : %2")
                                   .arg(QDir::toNativeSeparators(chemin), MessageSysteme(r.code())),
                               r.code());
    return Resultat::Succes();
}
