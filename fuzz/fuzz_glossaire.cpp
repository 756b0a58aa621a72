// The glossary reader and its look-up, on any bytes.
#include "reference/glossaire.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray octets =
        QByteArray::fromRawData(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    Glossaire glossaire;
    glossaire.ChargerOctets(octets);
    QString definition;
    // Each term the parsed glossary lists is looked up again, so Chercher runs on every key
    // ChargerOctets built from the input bytes.
    for (const QString& terme : glossaire.Termes())
        (void)glossaire.Chercher(terme, definition);
    return 0;
}
