// bench_apercu_lignes [REPETITIONS]
// The print preview of a film whose actors box holds 500, then 5,000 lines: from the sheet's build to the
// window shown on its first page. The preview draws the same pages as the printer, so its time must grow
// with the sheet's size like the print's (a linear preview gives a ratio of 10; budget 12). Medians.
#include "catalogue/tdm.h"
#include "print/formapercu.h"
#include "print/formpreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Mediane(std::vector<double> d)
{
    std::sort(d.begin(), d.end());
    return d[d.size() / 2];
}

} // namespace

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
    for (int lignes : tailles) {
        QString acteurs;
        for (int i = 0; i < lignes; ++i)
            acteurs += QStringLiteral("Acteur numéro %1 dans le rôle du personnage %1\n").arg(i);
        const bool ok =
            films.Append().estSucces() &&
            films.EcrireTexte(QStringLiteral("Titre"), QStringLiteral("Film de %1 lignes").arg(lignes)) &&
            films.EcrireTexte(QStringLiteral("Acteur"), acteurs) && films.Post().estSucces();
        if (!ok) {
            std::fprintf(stderr, "film not stored\n");
            return 1;
        }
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
        std::vector<double> durees;
        for (int tour = 0; tour < tours; ++tour) {
            QElapsedTimer chrono;
            chrono.start();
            echec |= !apercu.ConstruireImpression(films).estSucces();
            echec |= !preview.Afficher().estSucces();
            QApplication::processEvents();
            durees.push_back(static_cast<double>(chrono.nsecsElapsed()) / 1e6);
        }
        medianes.push_back(Mediane(durees));
        std::printf("preview, %5d actor lines: %10.1f ms  (%d pages)\n", lignes, medianes.back(),
                    preview.rvpp->pageCount());
    }
    const double ratio = medianes[1] / medianes[0];
    std::printf("5,000 / 500 lines: %.2f (linear: 10, budget: 12) %s\n", ratio,
                ratio <= 12 ? "ok" : "OVER BUDGET");
    return echec ? 1 : 0;
}
