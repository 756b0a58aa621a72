// The restore's handling of an archive: its entries extracted under the bounds into a staging folder,
// then each catalogue table checked (schema and SQLite integrity), on any bytes taken as the archive.
#include "catalogue/catalogue.h"
#include "catalogue/schema.h"
#include "catalogue/verification.h"
#include "maintenance/archivezip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    static QTemporaryDir racine;
    const QString archive = racine.filePath(QStringLiteral("archive.zip"));
    const QString attente = racine.filePath(QStringLiteral("attente"));
    QDir(attente).removeRecursively();
    QDir().mkpath(attente);
    {
        QFile f(archive);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(donnees), static_cast<qint64>(taille));
    }
    QStringList extraits;
    if (ExtraireArchive(archive, attente, MotDePasseCatalogue, extraits)) {
        for (const DescriptionTable* schema : {&SchemaFilms(), &SchemaActeurs()}) {
            if (extraits.contains(schema->fichier))
                (void)VerifierFichierCatalogue(attente, *schema, true);
        }
    }
    return 0;
}
