#include "polices.h"

#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace Polices {

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

// Wine's bold Tahoma, known by its foundry: a real Tahoma Bold installed by the user is kept.
const char RegleTahomaGras[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <pattern>
        <patelt name="family"><string>Tahoma</string></patelt>
        <patelt name="foundry"><string>Wine</string></patelt>
        <patelt name="weight"><const>bold</const></patelt>
      </pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

} // namespace

void PreparerPolices()
{
    // The user's and the system's configuration as every program reads it, plus the rule, before the
    // fonts are listed: a rejected face never enters the list the toolkit reads.
    FcConfig* configuration = FcInitLoadConfig();
    if (configuration == nullptr)
        return;
    const bool lue = FcConfigParseAndLoadFromMemory(
        configuration, reinterpret_cast<const FcChar8*>(RegleTahomaGras), FcTrue);
    if (lue && FcConfigBuildFonts(configuration))
        FcConfigSetCurrent(configuration);
    FcConfigDestroy(configuration);
}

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
