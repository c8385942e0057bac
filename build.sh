#!/usr/bin/env bash
# Zorbly Chess: set up, build, run and test.
#   ./build.sh run    install what is missing, build Release, start the program
#   ./build.sh test   install what is missing, build, run every test
# Both are idempotent: when everything is in place they only rebuild what changed.
set -euo pipefail
cd "$(dirname "$0")"

# Everything the program, its tools and its tests need from Debian 12.
PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-webengine-dev qt6-svg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    gstreamer1.0-plugins-good fonts-comic-neue
    xvfb xauth x11-apps imagemagick sox pulseaudio pulseaudio-utils xdotool
    stockfish
)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
    fi
}

build() { # build-dir build-type [extra cmake args]
    local dir=$1 type=$2
    shift 2
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    fi
    cmake --build "$dir" --parallel "$(nproc)"
}

case "${1:-}" in
run)
    install_missing
    build build Release
    exec ./build/src/app/zorbly-chess
    ;;
test)
    install_missing
    build build-test RelWithDebInfo -DZORBLY_BUILD_BENCH=ON
    cd build-test
    ctest --output-on-failure --timeout 900 -j "$(nproc)"
    ;;
*)
    echo "usage: $0 run | test" >&2
    exit 2
    ;;
esac
