#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (address and undefined-behaviour sanitizers) in
# build-fuzz/, then runs each one SECONDES seconds (default 20) from its seed corpus in fuzz/corpus/.
# New inputs found go to build-fuzz/corpus/<nom>/, crashes to build-fuzz/crashes/; the exit status
# is not zero when a target crashed. For a longer run: fuzz/lancer.sh 3600.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDES="${1:-20}"

if [ ! -f build-fuzz/CMakeCache.txt ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKINOBRAL_FUZZ=ON -DKINOBRAL_TESTS=OFF >/dev/null
fi
CIBLES=(fiche glossaire restauration tellico gcstar csv)
cmake --build build-fuzz --parallel "$(nproc)" --target "${CIBLES[@]/#/fuzz_}"

mkdir -p build-fuzz/crashes
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
for nom in "${CIBLES[@]}"; do
    mkdir -p "build-fuzz/corpus/$nom"
    echo "fuzz_$nom : $SECONDES s"
    statut=0
    # libzip is built without frame pointers: only a full unwind reaches its function names.
    options="$ASAN_OPTIONS"
    [ "$nom" = restauration ] && options="$options:fast_unwind_on_malloc=0"
    ASAN_OPTIONS="$options" "build-fuzz/fuzz/fuzz_$nom" -max_total_time="$SECONDES" -max_len=65536 -rss_limit_mb=2048 \
        -artifact_prefix="build-fuzz/crashes/$nom-" -print_final_stats=1 \
        "build-fuzz/corpus/$nom" "fuzz/corpus/$nom" >"build-fuzz/$nom.log" 2>&1 || statut=$?
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY)" "build-fuzz/$nom.log" || true
    if [ "$statut" -ne 0 ]; then
        tail -n 60 "build-fuzz/$nom.log"
        echo "fuzz_$nom : échec, voir build-fuzz/crashes/"
        exit 1
    fi
done
