// The GCstar reader and the mapping, on any bytes. Picture paths resolve under a folder that does not
// exist, so that the input cannot make it read the machine's files.
#include "collections/lecteurs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    QByteArray octets(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    octets.replace("image=\"/", "image=\"");
    RapportLecture rapport;
    (void)LireGCstarXml(
        octets, QStringLiteral("/nonexistent-kinobral-fuzz"),
        [](FilmImporte& film) {
            (void)NotesCompletes(film);
            return Resultat::Succes();
        },
        {}, rapport);
    return 0;
}
