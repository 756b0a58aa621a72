#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as errors and the address and
# undefined-behaviour sanitizers, runs every test offscreen through ctest (one entry per test class) and
# a short run of each fuzz target (clang's libFuzzer, built in build-fuzz/); then builds the Debian
# package, installs it, checks it as a fresh user and removes it (tests/paquet/verifier_paquet.sh;
# skipped with KINOBRAL_SANS_PAQUET=1).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/dependances.sh

# Every source and test file follows .clang-format; the files that do not are named before anything is built.
mal_formes=()
while IFS= read -r -d '' fichier; do
    clang-format --dry-run --Werror "$fichier" >/dev/null 2>&1 || mal_formes+=("$fichier")
done < <(find src tests bench tools fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)
if ((${#mal_formes[@]})); then
    echo "Not formatted as .clang-format asks (run clang-format -i on them):" >&2
    printf '  %s\n' "${mal_formes[@]}" >&2
    exit 1
fi

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DKINOBRAL_SANITIZE=ON -DKINOBRAL_WERROR=ON -DKINOBRAL_TESTS=ON >/dev/null
cmake --build build-test --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
(cd build-test && ctest --output-on-failure --parallel "$(nproc)" "$@")
fuzz/lancer.sh 10

if [ "${KINOBRAL_SANS_PAQUET:-0}" != 1 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        tests/paquet/verifier_paquet.sh
    else
        sudo tests/paquet/verifier_paquet.sh
    fi
fi
