// The CSV reader (encoding and separator detection, quotes, both header kinds) and the mapping, on any
// bytes.
#include "collections/lecteurs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray octets =
        QByteArray::fromRawData(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    RapportLecture rapport;
    (void)LireCsvOctets(
        octets,
        [](FilmImporte& film) {
            (void)NotesCompletes(film);
            return Resultat::Succes();
        },
        {}, rapport);
    return 0;
}
