#include "polices.h"

#include <QStringList>

namespace Polices {

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

} // namespace

QFont Programme()
{
    QFont police(Tahoma);
    police.setPointSize(8);
    return police;
}

QFont ProgrammeGras()
{
    QFont police = Programme();
    police.setBold(true);
    return police;
}

QFont Fiche(int pixels, bool gras)
{
    QFont police(Tahoma);
    police.setPixelSize(pixels);
    police.setBold(gras);
    return police;
}

QFont TitrePrets()
{
    QFont police = ProgrammeGras();
    police.setPointSize(13);
    return police;
}

QFont Aide()
{
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(11);
    return police;
}

QFont TitreCouverture()
{
    QFont police;
    police.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    police.setPointSize(10);
    police.setBold(true);
    return police;
}

} // namespace Polices
