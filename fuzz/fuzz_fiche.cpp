// The sheet-file reader and what the editor makes of a sheet, on any bytes.
#include "exchange/fichefichier.h"
#include "exchange/saisiefilm.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray octets =
        QByteArray::fromRawData(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    ContenuFiche contenu;
    if (LireFicheDepuisOctets(QStringLiteral("fuzz.kbx"), octets, contenu)) {
        const ValeursSaisie saisie = SaisieDepuisFiche(contenu);
        (void)saisie;
    }
    return 0;
}
