// Renders artwork sources into pictures.
//   kinobral-rendu SOURCE_DIR DEST_DIR FILE.ext.svg...
// Each SOURCE_DIR/a/b/name.ext.svg becomes DEST_DIR/a/b/name.ext, at the size the SVG declares;
// the format follows the extension (bmp, png, jpg).
//   kinobral-rendu --carre SIZE SOURCE.svg DEST.png
// Renders one picture into a square of SIZE pixels (the application icon's sizes).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[])
{
    // This is set before QGuiApplication is built, so the tool renders with the offscreen platform
    // and needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With exactly SOURCE_DIR and DEST_DIR and no files, the loop below does nothing and the tool
    // returns 0.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: kinobral-rendu SOURCE_DIR DEST_DIR FILE.ext.svg...\n");
        return 2;
    }
    if (args.at(1) == QLatin1String("--carre")) {
        bool ok = false;
        // Only exactly five arguments parse SIZE; otherwise ok stays false and the call ends in
        // the usage message. A missing SOURCE makes value() give an empty path, which the renderer
        // does not accept as valid.
        const int taille = args.size() == 5 ? args.at(2).toInt(&ok) : 0;
        QSvgRenderer rendu(args.value(3));
        if (!ok || taille < 1 || !rendu.isValid()) {
            std::fprintf(stderr, "usage: kinobral-rendu --carre SIZE SOURCE.svg DEST.png\n");
            return 2;
        }
        QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter peintre(&image);
            peintre.setRenderHint(QPainter::Antialiasing);
            rendu.render(&peintre);
        }
        // The result of mkpath is ignored; a folder that cannot be made shows up as a failed save.
        QDir().mkpath(QFileInfo(args.at(4)).absolutePath());
        if (!image.save(args.at(4))) {
            std::fprintf(stderr, "kinobral-rendu: cannot write %s\n", qPrintable(args.at(4)));
            return 1;
        }
        return 0;
    }
    const QDir source(args.at(1));
    const QDir dest(args.at(2));
    int echecs = 0;
    for (int i = 3; i < args.size(); ++i) {
        // For example, source "art" and argument "art/ui/logo.png.svg" give "ui/logo.png.svg";
        // dropping the last four characters, ".svg", gives DEST_DIR/ui/logo.png.
        const QString relatif = source.relativeFilePath(QFileInfo(args.at(i)).absoluteFilePath());
        const QString cible = dest.filePath(relatif.left(relatif.size() - 4));
        QSvgRenderer rendu(args.at(i));
        // An invalid source is counted and skipped, so the remaining files are still rendered.
        if (!rendu.isValid()) {
            std::fprintf(stderr, "kinobral-rendu: %s is not valid SVG\n", qPrintable(args.at(i)));
            ++echecs;
            continue;
        }
        const QString extension = QFileInfo(cible).suffix().toLower();
        // JPEG and BMP have no alpha: paint over white so edges stay clean.
        const bool opaque = extension == QLatin1String("jpg") || extension == QLatin1String("bmp");
        // The picture takes the size the SVG declares.
        QImage image(rendu.defaultSize(),
                     opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.fill(opaque ? Qt::white : Qt::transparent);
        {
            QPainter peintre(&image);
            peintre.setRenderHint(QPainter::Antialiasing);
            peintre.setRenderHint(QPainter::TextAntialiasing);
            rendu.render(&peintre);
        }
        QDir().mkpath(QFileInfo(cible).absolutePath());
        // Opaque formats are saved from a 24-bit copy, so the unused alpha byte is not kept.
        const QImage sortie = opaque ? image.convertToFormat(QImage::Format_RGB888) : image;
        // A null format lets the file suffix choose the writer; JPEG is saved at quality 92, and
        // other formats at the default (-1).
        if (!sortie.save(cible, nullptr, extension == QLatin1String("jpg") ? 92 : -1)) {
            std::fprintf(stderr, "kinobral-rendu: cannot write %s\n", qPrintable(cible));
            ++echecs;
        }
    }
    // Every file is tried first; a single failure among them makes the exit code 1.
    return echecs == 0 ? 0 : 1;
}
