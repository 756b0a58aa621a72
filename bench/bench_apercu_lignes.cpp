// bench_apercu_lignes [REPETITIONS]
// The print preview of a film whose actors box holds 500, then 5,000 lines: from the sheet's build to the
// window shown on its first page. The preview draws the same pages as the printer, so its time must grow
// with the sheet's size like the print's (a linear preview gives a ratio of 10; budget 12). Medians.
#include "catalogue/tdm.h"
#include "outils_bench.h"
#include "print/formapercu.h"
#include "print/formpreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir dossier;
    Tdm dm(dossier.path() + u'/');
    if (!dm.OuvrirBase()) {
        std::fprintf(stderr, "catalogue not opened\n");
        return 1;
    }
    Table& films = dm.tbFilms();
    const std::vector<int> tailles = {500, 5000};
    if (!AjouterFilmsLongs(films, tailles)) {
        std::fprintf(stderr, "film not stored\n");
        return 1;
    }

    TFormApercu apercu;
    TfrmPreview preview(apercu);
    bool echec = false;
    std::vector<double> medianes;
    for (int lignes : tailles) {
        if (!films.Locate(QStringLiteral("Titre"), QStringLiteral("Film de %1 lignes").arg(lignes))) {
            std::fprintf(stderr, "film not found\n");
            return 1;
        }
        medianes.push_back(Mediane(tours, [&] {
            echec |= !apercu.ConstruireImpression(films).estSucces();
            echec |= !preview.Afficher().estSucces();
            QApplication::processEvents();
        }));
        std::printf("preview, %5d actor lines: %10.1f ms  (%d pages)\n", lignes, medianes.back(),
                    preview.rvpp->pageCount());
    }
    const double ratio = medianes[1] / medianes[0];
    std::printf("5,000 / 500 lines: %.2f (linear: 10, budget: 12) %s\n", ratio,
                ratio <= 12 ? "ok" : "OVER BUDGET");
    return echec ? 1 : 0;
}
