#!/usr/bin/env bash
# Sets Vorlin up on a Debian 12 machine and builds it: installs the Debian packages the build and
# the tests need (only when one is missing), configures with CMake and builds, then
#   play      starts the game (needs a desktop session)
#   test      runs every test (headless: SDL's dummy drivers, OpenAL Soft's null backend)
#   sanitize  builds again with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
#   tsan      builds the sound library and its tests, and the save writer's, with ThreadSanitizer and
#             runs them
#   fuzz      builds the fuzz targets with clang-14 (libFuzzer, ASan, UBSan) and runs each for
#             VORLIN_FUZZ_SECONDS (8; the scene targets three times that), VORLIN_FUZZ_JOBS at once
#             (the number of cores)
# Run it from anywhere, as root or as a user who may use sudo:
#   bash tools/setup/setup.sh play|test|sanitize|tsan|fuzz
# VORLIN_BUILD_DIR, VORLIN_SANITIZE_BUILD_DIR, VORLIN_TSAN_BUILD_DIR and VORLIN_FUZZ_BUILD_DIR choose
# the build folders (build/, build-asan/, build-tsan/ and build-fuzz/ in the repository when not set).
# VORLIN_JOBS (the number of cores) is how many compile and test jobs run at once. With CI=true every
# build fails on a compiler warning (VORLIN_WERROR).
set -euo pipefail

# All in one function: bash reads it whole before running, so editing this file meanwhile is safe.
main() {
    local mode=${1:-}
    case "$mode" in
    play | test | sanitize | tsan | fuzz) ;;
    *)
        echo "usage: $0 play|test|sanitize|tsan|fuzz" >&2
        exit 2
        ;;
    esac

    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    jobs=${VORLIN_JOBS:-$(nproc)}

    # Everything comes from Debian; nothing is downloaded or vendored. lld links the many test
    # executables in half the time of the default linker (CMake uses it where it is found); Ninja
    # builds a new build folder (see below).
    packages=(cmake make ninja-build g++ pkg-config
        libsdl2-dev libsdl2-image-dev libopenal-dev libtinyxml-dev libogg-dev libvorbis-dev libtheora-dev
        libgtest-dev libgmock-dev libbenchmark-dev
        libfreetype-dev fonts-dejavu-core fonts-dejavu-extra ccache lld)
    if [ "$mode" = fuzz ]; then packages+=(clang-14 libclang-rt-14-dev); fi
    # The full-screen tests run on an X server of their own without a window manager, and the
    # drawing tests once more on OpenGL there, with Mesa's software GL.
    if [ "$mode" = test ] || [ "$mode" = sanitize ]; then packages+=(xvfb libx11-dev libgl1-mesa-dri); fi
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

    # Every build folder compiles through ccache, so a rebuild of the same sources (another build folder,
    # another clone of the repository) costs only what changed. Paths are hashed relative to the
    # repository's parent, so clones side by side share the cache.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # A new build folder is made with Ninja: it starts a target's compiles while the libraries it
    # links are still being built, where make waits for each whole target, and it has no per-target
    # make runs of its own. A folder made before keeps its generator (CMake refuses to change it).
    generator() {
        if [ ! -f "$1/CMakeCache.txt" ]; then echo "-GNinja"; fi
    }
    # CI (CI=true) fails on any compiler warning in every build it makes; elsewhere a warning is
    # only shown, so that a newer compiler's new warning does not stop a player's build.
    werror=(-DVORLIN_WERROR=OFF)
    if [ "${CI:-}" = true ]; then werror=(-DVORLIN_WERROR=ON); fi

    if [ "$mode" = tsan ]; then
        run_tsan
        return
    fi
    if [ "$mode" = fuzz ]; then
        run_fuzz
        return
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
    cmake -S "$root" -B "$build" $(generator "$build") "${launcher[@]}" "${werror[@]}" "${options[@]}"

    if [ "$mode" = play ]; then
        echo "== building the game"
        cmake --build "$build" -j"$jobs" --target vorlin
        exec "$build/src/vorlin"
    fi

    echo "== building"
    if [ "$mode" = sanitize ]; then
        # Only what the tests run: the tools' own programs are built (and warned about) by the test build.
        cmake --build "$build" -j"$jobs" --target vorlin_test_programs
    else
        cmake --build "$build" -j"$jobs"
    fi
    echo "== testing"
    if [ "$mode" = sanitize ]; then
        # Any report fails the test that caused it.
        export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}
        export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
        export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}
    fi
    ctest --test-dir "$build" --output-on-failure -j"$jobs"
}

# The sound tests under ThreadSanitizer: the main thread's requests against the audio thread.
run_tsan() {
    local build=${VORLIN_TSAN_BUILD_DIR:-$root/build-tsan}
    echo "== configuring $build"
    cmake -S "$root" -B "$build" $(generator "$build") "${launcher[@]}" "${werror[@]}" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" -DVORLIN_TSAN=ON \
        -DVORLIN_BENCH=OFF
    local targets
    # Whole names only: Ninja's list also names each target's rules and files.
    mapfile -t targets < <(cmake --build "$build" --target help | grep -oE '\bvorlin_tests_(media[a-z_]*|app_threads)\b' |
        sort -u)
    echo "== building ${targets[*]}"
    cmake --build "$build" -j"$jobs" --target "${targets[@]}"
    echo "== testing under ThreadSanitizer"
    # OpenAL Soft is not instrumented: the memory calls made inside it are left out (see the file).
    export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$root/tests/media/tsan-openal.supp:halt_on_error=1:second_deadlock_stack=1}
    local failed=0 target
    for target in "${targets[@]}"; do
        echo "-- $target"
        local folder=media
        if [[ $target == vorlin_tests_app_* ]]; then folder=app; fi
        if ! (cd "$build/tests/$folder" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
            ALSOFT_DRIVERS=null "./$target" --gtest_brief=1); then
            failed=1
        fi
    done
    return $failed
}

# Every loader of outside data under libFuzzer for a short while; fuzz/run-fuzzers.sh reports.
run_fuzz() {
    local build=${VORLIN_FUZZ_BUILD_DIR:-$root/build-fuzz}
    echo "== configuring $build"
    cmake -S "$root" -B "$build" $(generator "$build") "${launcher[@]}" "${werror[@]}" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" \
        -DCMAKE_CXX_COMPILER=clang++-14 -DVORLIN_FUZZ=ON -DVORLIN_TESTS=OFF -DVORLIN_BENCH=OFF
    echo "== building the fuzz targets"
    cmake --build "$build" -j"$jobs" --target fuzzers
    echo "== fuzzing"
    # A short run finds what a change broke on the seeds and the past findings; longer runs that
    # grow the corpus are done by hand (fuzz/run-fuzzers.sh).
    VORLIN_FUZZ_SECONDS=${VORLIN_FUZZ_SECONDS:-8} VORLIN_FUZZ_JOBS=${VORLIN_FUZZ_JOBS:-$jobs} \
        bash "$root/fuzz/run-fuzzers.sh" "$build"
}

# On the same line: bash must not read on in a file that may have been edited meanwhile.
main "$@"; exit
