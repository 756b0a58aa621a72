#!/usr/bin/env bash
# Builds the Debian package in a release build folder of its own, checks its files, installs it,
# uses it as an ordinary user made for the test with a fresh home, and always removes both again.
# Runs as root (it installs the package); ./test.sh calls it after ctest.
#   KINOBRAL_CONSTRUCTION_PAQUET  the build folder (default: build-paquet/ in the repository)
set -euo pipefail

racine=$(cd "$(dirname "$0")/../.." && pwd)
construction=${KINOBRAL_CONSTRUCTION_PAQUET:-$racine/build-paquet}
utilisateur=kinobral-essai
travail=""
pid_programme=""
installe_par_nous=0

echec() { echo "ÉCHEC : $*" >&2; exit 1; }
ok() { echo "OK : $*"; }

[ "$(id -u)" -eq 0 ] || echec "la vérification du paquet l'installe : lancez-la en root (ou par sudo)."
if dpkg-query -W -f='${Status}' kinobral 2>/dev/null | grep -q 'install ok installed'; then
    echec "un paquet kinobral est déjà installé ; retirez-le d'abord (apt-get purge kinobral)."
fi
id "$utilisateur" >/dev/null 2>&1 && echec "l'utilisateur $utilisateur existe déjà ; supprimez-le d'abord."

nettoyer() {
    local statut=$?
    if [ -n "$pid_programme" ]; then
        kill "$pid_programme" 2>/dev/null
        wait "$pid_programme" 2>/dev/null
    fi
    if [ "$installe_par_nous" -eq 1 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq kinobral >/dev/null 2>&1 || dpkg --purge kinobral >/dev/null 2>&1 || true
    fi
    id "$utilisateur" >/dev/null 2>&1 && userdel -r "$utilisateur" >/dev/null 2>&1
    [ -n "$travail" ] && rm -rf "$travail"
    if [ "$statut" -ne 0 ]; then echo "La vérification du paquet a échoué." >&2; fi
    exit "$statut"
}
trap nettoyer EXIT
travail=$(mktemp -d)
chmod 755 "$travail"

# 1. The package, from a release build without the tests.
lanceur=()
command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKINOBRAL_TESTS=OFF \
      -DKINOBRAL_SANITIZE=OFF -DCMAKE_INSTALL_PREFIX=/usr "${lanceur[@]}" >/dev/null
cmake --build "$construction" --parallel "$(nproc)"
rm -f "$construction"/kinobral_*.deb
cmake --build "$construction" --target package >/dev/null
version=$(sed -n 's/^project(Kinobral2005 VERSION \([0-9.]*\).*/\1/p' "$racine/CMakeLists.txt")
paquet="$construction/kinobral_${version}_$(dpkg --print-architecture).deb"
[ -f "$paquet" ] || echec "le paquet $paquet n'a pas été construit."
ok "paquet $(basename "$paquet")"

# 2. Its metadata and files, before installing.
depend=$(dpkg-deb -f "$paquet" Depends)
for lib in libqt6widgets6 libsqlite3-0 libzip4 libcurl4 libc6; do
    grep -q "$lib" <<<"$depend" || echec "Depends ne nomme pas $lib (dpkg-shlibdeps) : $depend"
done
ok "dépendances calculées : $depend"

contenu="$travail/contenu"
dpkg-deb -x "$paquet" "$contenu"
for f in usr/bin/kinobral usr/bin/kinobral-cli usr/share/applications/kinobral.desktop \
         usr/share/mime/packages/kinobral.xml usr/share/icons/hicolor/scalable/apps/kinobral.svg \
         usr/share/man/man1/kinobral.1.gz usr/share/man/man1/kinobral-cli.1.gz \
         usr/share/bash-completion/completions/kinobral-cli usr/share/kinobral/data/glossaire.dat \
         usr/share/kinobral/aide_html/aide.html usr/share/kinobral/images/mask.bmp \
         usr/share/doc/kinobral/copyright; do
    [ -f "$contenu/$f" ] || echec "le paquet ne contient pas /$f"
done
for f in donnees.db acteurs.db Config.ini; do
    [ -z "$(find "$contenu" -name "$f")" ] || echec "le paquet contient un fichier d'utilisateur : $f"
done
for taille in 48 128 256; do
    png="$contenu/usr/share/icons/hicolor/${taille}x${taille}/apps/kinobral.png"
    [ "$(identify -format '%wx%h' "$png")" = "${taille}x${taille}" ] || echec "icône ${taille}x${taille} incorrecte"
done
ok "fichiers du paquet et icônes 48, 128, 256"

desktop-file-validate "$contenu/usr/share/applications/kinobral.desktop" || echec "desktop-file-validate"
grep -qx 'Exec=kinobral %f' "$contenu/usr/share/applications/kinobral.desktop" || echec "Exec de l'entrée de bureau"
ok "desktop-file-validate"
appstreamcli validate --no-net "$contenu"/usr/share/metainfo/*.metainfo.xml || echec "appstreamcli validate"
ok "appstreamcli validate --no-net"
for page in kinobral kinobral-cli; do
    avertissements=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$contenu/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$avertissements" ] || echec "man --warnings $page.1 : $avertissements"
done
ok "man --warnings"
lintian_sortie=$(lintian --allow-root --tag-display-limit 0 "$paquet" 2>&1 || true)
if grep -q '^E:' <<<"$lintian_sortie"; then
    echo "$lintian_sortie" >&2
    echec "lintian signale des erreurs"
fi
ok "lintian sans erreur$(grep -c '^W:' <<<"$lintian_sortie" | sed 's/^0$//; s/^\(.\+\)$/ (\1 avertissements)/')"

# 3. Installed on this machine, then used by an ordinary user with a fresh home.
installe_par_nous=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$paquet" >/dev/null
[ "$(command -v kinobral-cli)" = /usr/bin/kinobral-cli ] || echec "kinobral-cli n'est pas dans /usr/bin"
ok "paquet installé"
etat_prefixe() { find /usr/share/kinobral /usr/bin/kinobral /usr/bin/kinobral-cli -printf '%p %s %T@ %m\n' | sort; }
avant=$(etat_prefixe)

maison="$travail/maison"
useradd --create-home --home-dir "$maison" --shell /bin/bash "$utilisateur"
mkdir -p "$travail/run" && chown "$utilisateur" "$travail/run" && chmod 700 "$travail/run"
en_utilisateur() {
    runuser -u "$utilisateur" -- env -i HOME="$maison" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$travail/run" TMPDIR="$travail/run" QT_QPA_PLATFORM=offscreen "$@"
}
donnees="$maison/.local/share/kinobral"

sortie=$(en_utilisateur kinobral-cli titres) || echec "kinobral-cli titres (premier usage)"
[ -z "$sortie" ] || echec "un catalogue neuf liste des titres : $sortie"
[ -f "$donnees/data/donnees.db" ] || echec "le catalogue n'est pas dans $donnees/data"
cmp -s "$donnees/data/glossaire.dat" /usr/share/kinobral/data/glossaire.dat || echec "glossaire non copié"
ok "premier kinobral-cli titres : catalogue vide créé dans ~/.local/share/kinobral"

en_utilisateur kinobral-cli ajouter "Titre=Le Mépris" "Realisateur=Jean-Luc Godard" Sortie=29/10/1963 >/dev/null \
    || echec "kinobral-cli ajouter"
[ "$(en_utilisateur kinobral-cli titres)" = "Le Mépris" ] || echec "le film ajouté n'est pas listé"
terme=$(head -n 1 /usr/share/kinobral/data/glossaire.dat | tr -d '\r' | cut -d'|' -f1)
en_utilisateur kinobral-cli glossaire "$terme" >/dev/null || echec "kinobral-cli glossaire « $terme »"
en_utilisateur kinobral-cli --version | grep -q "$version" || echec "kinobral-cli --version"
en_utilisateur kinobral --version | grep -q "Kinobral 2005 $version" || echec "kinobral --version"
en_utilisateur kinobral --help | grep -q '^Usage : kinobral' || echec "kinobral --help"
ok "ajouter, titres, glossaire, --version, --help"

etat="$maison/etat.txt"
# Started without the function so that $! is runuser itself, which passes a SIGTERM on to the program.
runuser -u "$utilisateur" -- env -i HOME="$maison" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$travail/run" TMPDIR="$travail/run" QT_QPA_PLATFORM=offscreen \
    KINOBRAL_ETAT_DEMARRAGE="$etat" kinobral >"$travail/programme.log" 2>&1 &
pid_programme=$!
for _ in $(seq 1 120); do [ -f "$etat" ] && break; sleep 0.5; done
[ -f "$etat" ] || echec "le programme n'a pas fini de démarrer"
sleep 1
kill -0 "$pid_programme" 2>/dev/null || echec "le programme s'est arrêté après son démarrage"
grep -qx 'titres=1' "$etat" || echec "le programme ne liste pas le film : $(cat "$etat")"
grep -qx 'fiche=Le Mépris' "$etat" || echec "le programme ne montre pas le film : $(cat "$etat")"
kill "$pid_programme"; wait "$pid_programme" 2>/dev/null || true; pid_programme=""
sleep 1
# The user's processes still alive, read from /proc (a minimal system may lack ps); a zombie left to a
# parent that does not reap it is gone already.
restants=""
for p in /proc/[0-9]*; do
    [ "$(stat -c %U "$p" 2>/dev/null)" = "$utilisateur" ] || continue
    grep -q '^State:[[:space:]]*Z' "$p/status" 2>/dev/null || restants+=" $(tr '\0' ' ' <"$p/cmdline" 2>/dev/null)"
done
[ -z "$restants" ] || echec "le programme tourne encore après sa fin demandée : $restants"
for f in .local/share/applications .local/share/mime .config/mimeapps.list; do
    [ ! -e "$maison/$f" ] || echec "le programme installé a écrit ~/$f"
done
[ -d "$maison/.config/kinobral" ] || echec "dossier de configuration absent"
ok "le programme démarre, montre le film et n'enregistre rien par utilisateur"

printf '0000000003|Essai' > "$maison/essai.kbx"
chown "$utilisateur" "$maison/essai.kbx"
type_fiche=$(en_utilisateur gio info -a standard::content-type "$maison/essai.kbx" | sed -n 's/.*standard::content-type: //p')
[ "$type_fiche" = "application/x-kbx_file" ] || echec "type MIME d'un .kbx : « $type_fiche »"
defaut=$(en_utilisateur xdg-mime query default "$type_fiche")
[ "$defaut" = "kinobral.desktop" ] || echec "xdg-mime query default $type_fiche : « $defaut »"
ok "un .kbx est $type_fiche, ouvert par $defaut"

if [ -f /usr/share/bash-completion/bash_completion ]; then
    completion=$(en_utilisateur bash -c 'source /usr/share/bash-completion/bash_completion
        source /usr/share/bash-completion/completions/kinobral-cli
        COMP_WORDS=(kinobral-cli --dossier /tmp impr); COMP_CWORD=3
        COMP_LINE="kinobral-cli --dossier /tmp impr"; COMP_POINT=${#COMP_LINE}
        _kinobral_cli; echo "${COMPREPLY[*]}"')
    [ "$completion" = "imprimer" ] || echec "complètement bash de kinobral-cli : « $completion »"
    ok "complètement bash"
fi
[ "$(man -w kinobral-cli)" = /usr/share/man/man1/kinobral-cli.1.gz ] || echec "man kinobral-cli"

[ "$(etat_prefixe)" = "$avant" ] || echec "des fichiers ont changé sous /usr"
ok "rien d'écrit sous le préfixe"

# 4. The portable program folder of the same build still keeps everything beside itself.
portable="$travail/portable"
cp -a "$construction/kinobral" "$portable"
rm -rf "$portable/data" && mkdir "$portable/data" && chown -R "$utilisateur" "$portable"
en_utilisateur "$portable/kinobral-cli" ajouter "Titre=Portable" >/dev/null || echec "kinobral-cli portable"
[ -f "$portable/data/donnees.db" ] || echec "le programme portable n'écrit pas dans son dossier"
[ "$(en_utilisateur kinobral-cli titres)" = "Le Mépris" ] || echec "le programme portable a touché le catalogue de l'utilisateur"
ok "le dossier portable garde son propre catalogue"
echo "Paquet vérifié."
