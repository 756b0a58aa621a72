/*
 * Paints a caption band over the top `hauteur` pixels, with its last two rows as a caramel edge.
 */
#include "bandeaulegende.h"

#include "widgets/habillage.h"

#include <QPainter>
#include <QWidget>

namespace BandeauLegende {

void Peindre(QPainter& peintre, const QWidget& fenetre, const QString& legende, int hauteur)
{
    const QRect bandeau(0, 0, fenetre.width(), hauteur);
    peintre.fillRect(bandeau, Habillage::BrunBarre);
    // With the default height of 20, the edge covers rows 18 and 19, and the caption is centred in
    // rows 0 to 17 with 8 pixels kept at each side.
    peintre.fillRect(QRect(0, hauteur - 2, fenetre.width(), 2), Habillage::Caramel);
    QFont police = fenetre.font();
    police.setBold(true);
    peintre.setFont(police);
    peintre.setPen(Habillage::Creme);
    peintre.drawText(bandeau.adjusted(8, 0, -8, -2), Qt::AlignVCenter | Qt::AlignLeft, legende);
}

} // namespace BandeauLegende
