# Sourced by the other scripts: installs what is missing and builds a preset. Each step says in one line what it does;
# what the tools print goes to a log under build/, which is shown only when the step fails.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Says in one line what to do when build/ holds what this user cannot write, as a run with sudo leaves it.
check_build_writable() {
    local folder=$root/build
    [[ -e $folder ]] || folder=$root
    [[ -w $folder ]] && ! find "$root/build" ! -writable -print -quit 2>/dev/null | grep -q . && return 0
    echo "build/ holds files that $(id -un) cannot write, as a run with sudo leaves them: run \"sudo chown -R $(id -un) build\" or remove build/, then try again."
    return 1
}

# Runs a command with its output in build/NAME.log.
quietly() {
    local log=$root/build/$1.log
    shift
    check_build_writable || return 1
    mkdir -p "$root/build"
    "$@" >"$log" 2>&1 && return 0
    # The build's progress lines only hide the error.
    grep -v '^\[[0-9]*/[0-9]*\] ' "$log"
    echo "Failed; the whole output is in ${log#"$root/"}."
    return 1
}

install_packages() {
    local package missing=() as_root=() count
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    count="${#missing[@]} packages and what they need"
    ((${#missing[@]} > 1)) || count="a package and what it needs"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || {
            echo "Installing ${missing[*]} needs root or sudo, and there is no sudo: run this once as root, or install them first."
            return 1
        }
        as_root=(sudo)
    fi
    echo "Installing $count: ${missing[*]}…"
    quietly packages "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive sh -c \
        'apt-get update && apt-get install -y --no-install-recommends "$@"' install "${missing[@]}"
}

# Progress goes to standard error, so that standard output belongs to the program that is run afterwards.
build_preset() {
    local compiler=g++ what=$1 first=
    [[ $1 == clang ]] && compiler=clang what="release with Clang"
    install_packages $compiler cmake ninja-build qtbase5-dev libqt5sql5-sqlite libsqlite3-dev \
        qttranslations5-l10n libcrypt-dev librsvg2-bin fonts-dejavu-core
    [[ -f $root/build/$1/build.ninja ]] || first=" (the first time takes a few minutes)"
    echo "Building $what$first…"
    (
        cd "$root"
        [[ -f build/$1/build.ninja ]] || quietly "$1" cmake --preset "$1"
        quietly "$1" cmake --build --preset "$1"
    )
} >&2
