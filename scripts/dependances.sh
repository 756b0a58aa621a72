#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Safe to run again: only missing packages are installed.
set -euo pipefail

PAQUETS=(
    # build
    build-essential cmake ninja-build pkg-config
    # Qt 6: widgets, printing, charts (its CMake config needs the OpenGL module), SVG artwork, JPEG plugin
    qt6-base-dev qt6-qpa-plugins qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libqt6svg6 qt6-image-formats-plugins libgl-dev qt6-translations-l10n
    # store, archive, mail, pictures
    libsqlite3-dev libzip-dev zlib1g-dev zipcmp zipmerge ziptool libcurl4-openssl-dev libjpeg62-turbo-dev libturbojpeg0-dev
    # allocator of the program (see CMakeLists.txt)
    libjemalloc-dev
    # fonts close to the original metrics
    fontconfig libfontconfig-dev fonts-wine fonts-dejavu-core fonts-liberation
    # style check run by test.sh
    clang-format
    # peers used by the tests, and the tools to look at the program
    zip unzip p7zip-full python3 python3-aiosmtpd openssl poppler-utils sqlite3 xvfb xauth imagemagick xdotool
    # kill tests of the restore (fault injection) and the fuzz targets (libFuzzer)
    strace clang-14 libclang-rt-14-dev
    # sheet-file association: MIME and desktop caches, desktop-entry checks, a real launcher for the tests
    shared-mime-info desktop-file-utils libglib2.0-bin
    # the Debian package and its checks: package builder, lint, metadata, manuals, desktop, completion
    dpkg-dev lintian appstream man-db xdg-utils bash-completion gzip
)

# Wine's Tahoma clone lies outside fontconfig's folders; the program asks for "Tahoma" by name, so its
# two faces are linked into the local fonts folder where every program finds them. (Its bold face has
# regular strokes: the program leaves it out and emboldens the regular one, see src/gui/widgets/polices.h.)
POLICES_WINE=/usr/share/wine/fonts
POLICES_LOCALES=/usr/local/share/fonts/kinobral

SUDO=""
racine() {
    if [ "$(id -u)" -ne 0 ] && [ -z "$SUDO" ]; then
        command -v sudo >/dev/null || { echo "$1 demande les droits root (sudo introuvable)." >&2; exit 1; }
        SUDO="sudo"
    fi
}

manquants=()
for p in "${PAQUETS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
    echo "Installation des paquets manquants : ${manquants[*]}"
    racine "L'installation de ces paquets"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

if ! fc-list : family | grep -x 'Tahoma' >/dev/null; then
    echo "Police Tahoma de Wine rendue visible à fontconfig ($POLICES_LOCALES)"
    racine "L'ajout de la police Tahoma"
    $SUDO mkdir -p "$POLICES_LOCALES"
    $SUDO ln -sf "$POLICES_WINE/tahoma.ttf" "$POLICES_WINE/tahomabd.ttf" "$POLICES_LOCALES/"
    $SUDO fc-cache -f "$POLICES_LOCALES" >/dev/null
fi
