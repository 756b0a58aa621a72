// bench_impression_lignes
// The printed sheet (build + PDF) of a film whose actors box holds 500, then 5,000 lines: the time must
// grow with the sheet's size (a linear print gives a ratio of 10; budget 12). The film with 500 lines is
// the floor of the one with 5,000; 10,000 lines show the trend beyond. Medians of several rounds.
#include "catalogue/tdm.h"
#include "outils_bench.h"
#include "printing/documentfiche.h"
#include "printing/impressionfiche.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir dossier;
    Tdm dm(dossier.path() + u'/');
    if (!dm.OuvrirBase()) {
        std::fprintf(stderr, "catalogue not opened\n");
        return 1;
    }
    Table& films = dm.tbFilms();
    const std::vector<int> tailles = {500, 5000, 10000};
    if (!AjouterFilmsLongs(films, tailles)) {
        std::fprintf(stderr, "film not stored\n");
        return 1;
    }

    bool echec = false;
    std::vector<double> medianes;
    for (int lignes : tailles) {
        if (!films.Locate(QStringLiteral("Titre"), QStringLiteral("Film de %1 lignes").arg(lignes))) {
            std::fprintf(stderr, "film not found\n");
            return 1;
        }
        const QString pdf = dossier.filePath(QStringLiteral("fiche-%1.pdf").arg(lignes));
        medianes.push_back(Mediane(tours, [&] {
            DocumentFiche document;
            echec |= !ConstruireImpression(films, document).estSucces();
            echec |= !ImprimerFichePdf(document, pdf).estSucces();
        }));
        std::printf("imprimer, %5d actor lines: %10.1f ms  (PDF %lld bytes)\n", lignes, medianes.back(),
                    static_cast<long long>(QFileInfo(pdf).size()));
    }
    const double ratio = medianes[1] / medianes[0];
    std::printf("5,000 / 500 lines: %.2f (linear: 10, budget: 12) %s\n", ratio,
                ratio <= 12 ? "ok" : "OVER BUDGET");
    return echec ? 1 : 0;
}
