/*
 * Helpers shared by the streaming XML readers. ErreurXml turns the reader's error into a French
 * failure with its position, and LireLignes flattens the element the reader stands on into rows,
 * counting depth below it to tell cells, rows and date parts apart.
 */
#include "lecturexml.h"

#include <QXmlStreamReader>

Resultat ErreurXml(const QXmlStreamReader& x, const QString& format)
{
    // A premature end gives only the line; any other error gives line and column.
    if (x.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
        return Resultat::Echec(Erreur::FichierEndommage,
                               QStringLiteral("Le fichier %1 est incomplet : il s'arrête à la ligne %2.")
                                   .arg(format)
                                   .arg(x.lineNumber()));
    }
    return Resultat::Echec(Erreur::FichierEndommage,
                           QStringLiteral("Le fichier %1 est endommagé : son XML n'est pas valide à la ligne "
                                          "%2, colonne %3.")
                               .arg(format)
                               .arg(x.lineNumber())
                               .arg(x.columnNumber()));
}

QList<QStringList> LireLignes(QXmlStreamReader& x)
{
    QList<QStringList> lignes;
    QStringList ligne;
    QStringList date;
    QString texte;
    bool enfants = false;
    // Depth below the entered element: an end at 0 is its own, at 1 a child's, at 2 a table
    // cell's.
    int profondeur = 0;
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            ++profondeur;
            enfants = true;
            // Text is reset at each start and end, so a row or cell takes only the text of the
            // element just closed.
            texte.clear();
            break;
        case QXmlStreamReader::Characters:
            texte += x.text();
            break;
        case QXmlStreamReader::EndElement:
            // An empty element gives one row holding an empty string: <a/> yields [[""]].
            if (profondeur == 0) {
                if (!date.isEmpty())
                    lignes << QStringList{date.join(u'-')};
                else if (!enfants)
                    lignes << QStringList{texte};
                return lignes;
            }
            if (profondeur == 2) {
                ligne << texte; // a column of a table row
            } else if (profondeur == 1) {
                const QStringView nom = x.name();
                // Date parts are joined in file order: <month>01</month><year>2019</year> yields
                // "01-2019".
                if (nom == u"year" || nom == u"month" || nom == u"day")
                    date << texte;
                else if (!ligne.isEmpty())
                    lignes << ligne;
                else
                    lignes << QStringList{texte};
                ligne.clear();
            }
            texte.clear();
            --profondeur;
            break;
        default:
            break;
        }
    }
    // Reached only when the reader stops early or fails; the caller checks hasError.
    return lignes;
}
