#!/usr/bin/env bash
# Sets Vorlin up on a Debian 12 machine and builds it: installs the Debian packages the build and
# the tests need (only when one is missing), configures with CMake and builds, then
#   play      starts the game (needs a desktop session)
#   test      runs every test (headless: SDL's dummy drivers, OpenAL Soft's null backend)
#   sanitize  builds again with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# Run it from anywhere, as root or as a user who may use sudo:
#   bash tools/setup/setup.sh play|test|sanitize
# VORLIN_BUILD_DIR and VORLIN_SANITIZE_BUILD_DIR choose the build folders (build/ and build-asan/
# in the repository when not set).
set -euo pipefail

# All in one function: bash reads it whole before running, so editing this file meanwhile is safe.
main() {
    local mode=${1:-}
    case "$mode" in
    play | test | sanitize) ;;
    *)
        echo "usage: $0 play|test|sanitize" >&2
        exit 2
        ;;
    esac

    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    jobs=$(nproc)

    # Everything comes from Debian; nothing is downloaded or vendored.
    packages=(cmake make g++ pkg-config
        libsdl2-dev libsdl2-image-dev libopenal-dev libtinyxml-dev libogg-dev libvorbis-dev libtheora-dev
        libgtest-dev libgmock-dev libbenchmark-dev
        libfreetype-dev fonts-dejavu-core)
    missing=()
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} > 0)); then
        echo "== installing ${missing[*]}"
        sudo=()
        if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi

    if [ "$mode" = sanitize ]; then
        build=${VORLIN_SANITIZE_BUILD_DIR:-$root/build-asan}
        # Debug compiles fastest; the benchmarks mean nothing under the sanitizers.
        # Line tables (-g1) are all the sanitizers' reports need, and link much faster than full -g.
        options=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" -DVORLIN_SANITIZE=ON -DVORLIN_BENCH=OFF)
    else
        build=${VORLIN_BUILD_DIR:-$root/build}
        options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
    fi

    echo "== configuring $build"
    cmake -S "$root" -B "$build" "${options[@]}"

    if [ "$mode" = play ]; then
        echo "== building the game"
        cmake --build "$build" -j"$jobs" --target vorlin
        exec "$build/src/vorlin"
    fi

    echo "== building"
    cmake --build "$build" -j"$jobs"
    echo "== testing"
    if [ "$mode" = sanitize ]; then
        # Any report fails the test that caused it.
        export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}
        export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    fi
    ctest --test-dir "$build" --output-on-failure -j"$jobs"
}

main "$@"
