/*
 * Gives each home-page cover frame its place, and reads the covers of the latest releases from a
 * shared query, decoding each one straight at the frame size and returning the query's read error.
 */
#include "couverturesaccueil.h"

#include "catalogue/lectures.h"
#include "catalogue/query.h"
#include "imaging/jpeg.h"

#include <QRect>

QRect EmplacementCouvertureAccueil(int k)
{
    // Frames sit 240 pixels apart from x = 24: k = 2 gives a 205 × 273 frame at (504, 21).
    return QRect(QPoint(24 + 240 * k, 21), TailleCouvertureAccueil);
}

Resultat LireCouverturesAccueil(Query& query, std::vector<CouvertureLue>& couvertures, int nombre)
{
    couvertures.clear();
    Resultat r = OuvrirDernieresSorties(query);
    if (!r)
        return r;
    const QString champImage = QStringLiteral("BlobPicture");
    for (; !query.Eof() && static_cast<int>(couvertures.size()) < nombre; query.Next()) {
        if (query.EstNul(champImage))
            continue;
        const QByteArray octets = query.Blob(champImage);
        if (octets.isEmpty())
            continue;
        QImage image = DecoderJpeg(octets, TailleCouvertureAccueil);
        if (image.isNull())
            continue; // a damaged cover leaves its frame to the next film
        couvertures.push_back({query.Texte(QStringLiteral("Titre")), std::move(image)});
    }
    r = query.ErreurLecture();
    query.Close();
    return r;
}
