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
            echo "Building needs $count; only root can install them, and there is no sudo."
            tell_root_install "${missing[@]}"
            return 1
        }
        as_root=(sudo)
    fi
    echo "Installing $count: ${missing[*]}…"
    quietly packages "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive sh -c \
        'apt-get update && apt-get install -y --no-install-recommends "$@"' install "${missing[@]}" && return 0
    ((EUID == 0)) || tell_root_install "${missing[@]}"
    return 1
}

# Only the packages are for root: a build run as root would leave build/ to root, out of this user's reach.
tell_root_install() {
    echo "As root, run this line, then run this again as $(id -un) (not as root, so that build/ stays yours):"
    echo "    apt-get update && apt-get install --no-install-recommends $*"
}

# A configure that failed leaves a cache in which every later one fails too (a compiler not found stays not found),
# and only a finished one writes build.ninja: without it, nothing in the folder is worth keeping.
configure_preset() {
    [[ -f $root/build/$1/build.ninja ]] || (cd "$root" && quietly "$1" cmake --fresh --preset "$1")
}

# Progress goes to standard error, so that standard output belongs to the program that is run afterwards.
build_preset() {
    local compiler=g++ what=$1 first=
    [[ $1 == clang ]] && compiler=clang what="release with Clang"
    install_packages $compiler cmake ninja-build qtbase5-dev libqt5sql5-sqlite libsqlite3-dev \
        qttranslations5-l10n libcrypt-dev librsvg2-bin fonts-dejavu-core
    [[ -f $root/build/$1/build.ninja ]] || first=" (the first time takes a minute or two)"
    echo "Building $what$first…"
    (
        configure_preset "$1"
        cd "$root"
        quietly "$1" cmake --build --preset "$1"
    )
} >&2
