# Sourced by the other scripts: installs what is missing and builds a preset.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Progress goes to standard error, so that standard output belongs to the program that is run afterwards.
build_preset() {
    install_packages g++ cmake ninja-build qtbase5-dev libqt5sql5-sqlite libsqlite3-dev qttranslations5-l10n libcrypt-dev \
        librsvg2-bin fonts-dejavu-core
    (
        cd "$root"
        [[ -f build/$1/build.ninja ]] || cmake --preset "$1"
        cmake --build --preset "$1"
    )
} >&2
