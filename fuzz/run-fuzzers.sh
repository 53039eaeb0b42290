#!/usr/bin/env bash
# Runs the fuzz targets of a VORLIN_FUZZ build, each for a set time, and prints per target the
# executions run and whether it found anything:
#   bash fuzz/run-fuzzers.sh <build folder> [target ...]     (all targets when none is named)
# VORLIN_FUZZ_SECONDS (60) is the time of each target, three times that for the scene targets
# (sceneobject, scenestate, room: their inputs reach the most code); VORLIN_FUZZ_JOBS (1) is how many
# run at once, the scene targets first, so that the short ones fill the cores beside them.
# Seeds come from the shipped assets, fuzz/seeds/<target> and fuzz/regressions/<target> (the inputs
# of past findings, kept so they stay mended); the corpus grows in <build>/fuzz/corpus/<target> and
# a finding is written to <build>/fuzz/findings/<target>/. Exit status 1 when any target found one.
set -euo pipefail

main() {
    local build=${1:?usage: run-fuzzers.sh <build folder> [target ...]}
    shift
    build=$(cd "$build" && pwd)
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    assets=$here/../assets
    seconds=${VORLIN_FUZZ_SECONDS:-60}
    jobs=${VORLIN_FUZZ_JOBS:-1}
    local targets=("$@")
    if ((${#targets[@]} == 0)); then
        targets=(settings profile progress picture trajectories layout stages difficulty rewards tilesets fonts sounds
            cursors termins help resources fontdesc ini sceneobject scenestate room video texture cursorimage vorbis)
    fi

    work=$build/fuzz
    rm -rf "$work/seeds" "$work/logs"
    mkdir -p "$work/seeds" "$work/logs" "$work/corpus" "$work/findings"
    "$build/fuzz/vorlin_fuzz_seeds" "$work/seeds/made" >/dev/null 2>&1
    for target in "${targets[@]}"; do
        seed_target "$target"
    done

    local longest_first=() target
    for target in "${targets[@]}"; do
        if is_scene_target "$target"; then longest_first+=("$target"); fi
    done
    for target in "${targets[@]}"; do
        if ! is_scene_target "$target"; then longest_first+=("$target"); fi
    done
    export -f run_one is_scene_target
    export build work seconds here
    printf '%s\n' "${longest_first[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}

    local failed=0
    printf '%-14s %12s  %s\n' target executions result
    for target in "${targets[@]}"; do
        local log=$work/logs/$target.log
        local runs result
        runs=$(grep -o 'number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
        if [ -f "$work/logs/$target.failed" ]; then
            result="FOUND: $(grep -m1 -E 'ERROR|runtime error|deadly signal|Sanitizer' "$log" || echo 'see log')"
            failed=1
        else
            result=clean
        fi
        printf '%-14s %12s  %s\n' "$target" "${runs:-?}" "$result"
    done
    if ((failed)); then
        echo "fuzzing found faults: logs in $work/logs, inputs in $work/findings" >&2
        return 1
    fi
}

# The seed folder of one target: its shipped files, its committed seeds and its regressions.
seed_target() {
    local target=$1 dir=$work/seeds/$target
    mkdir -p "$dir"
    local files=()
    case "$target" in
    settings | profile | progress | scenestate) cp "$work/seeds/made/$target"/* "$dir"/ ;;
    picture) mapfile -t files < <(find "$assets/textures/pictures" -name '*.png' | sort) ;;
    texture)
        mapfile -t files < <(find "$assets/textures" -path "$assets/textures/pictures" -prune -o -name '*.png' -size -64k -print |
            sort | head -40)
        mapfile -t -O "${#files[@]}" files < <(find "$assets" -name '*.jpg' -size -256k | sort | head -5)
        ;;
    cursorimage) mapfile -t files < <(find "$assets" -path '*cur*' -name '*.png' | sort) ;;
    vorbis) mapfile -t files < <(find "$assets" -name '*.ogg' -size -64k | sort | head -20) ;;
    trajectories) files=("$assets/trajectories.dat") ;;
    layout) files=("$assets"/ui/*.xml "$assets/buy.xml" "$assets/mainleft.xml" "$assets/mainright.xml") ;;
    stages) files=("$assets/stages.xml") ;;
    difficulty) files=("$assets/settings.xml") ;;
    rewards) files=("$assets/rewards.xml") ;;
    tilesets) files=("$assets"/tilesets/*.xml) ;;
    fonts) files=("$assets/fonts.xml") ;;
    sounds) files=("$assets/sounds.xml") ;;
    cursors) files=("$assets/cursors.xml") ;;
    termins) files=("$assets/termins.xml") ;;
    help) files=("$assets/help.xml") ;;
    resources) files=("$assets/resources.xml") ;;
    room) files=("$assets/mainmenu.xml" "$here/../tests/scene/fixtures/rooms"/*.xml) ;;
    fontdesc) files=("$assets"/fonts/*.txt) ;;
    ini) mapfile -t files < <(find "$assets" -name '*.ini') ;;
    esac
    local n=0
    for file in "${files[@]}"; do
        [ -f "$file" ] || continue
        n=$((n + 1))
        cp "$file" "$dir/shipped-$n-$(basename "$file")"
        # The descriptors ship as UTF-16; their 8-bit form is the same font and far easier to mutate.
        if [ "$target" = fontdesc ]; then
            iconv -f UTF-16 -t ISO-8859-1 "$file" >"$dir/narrow-$n-$(basename "$file")" 2>/dev/null || true
        fi
    done
    for extra in "$here/seeds/$target" "$here/regressions/$target"; do
        [ -d "$extra" ] || continue
        # A regression left out would let a mended fault come back unseen: a failed copy ends the run.
        if ! cp -R "$extra"/. "$dir"/; then
            echo "run-fuzzers.sh: cannot copy the inputs of $extra" >&2
            exit 1
        fi
    done
}

is_scene_target() {
    case "$1" in
    sceneobject | scenestate | room) return 0 ;;
    *) return 1 ;;
    esac
}

run_one() {
    local target=$1 time=$seconds
    if is_scene_target "$target"; then time=$((seconds * 3)); fi
    mkdir -p "$work/corpus/$target" "$work/findings/$target"
    rm -f "$work/logs/$target.failed"
    # The decoder's known leak (lsan.supp) is named only by a full unwind of its allocation.
    # The game's own bound of 512 MB: an input that takes more is a finding. The sanitizer's
    # quarantine of freed memory is kept small, so that what it holds does not count as the input's.
    local asan=${ASAN_OPTIONS:-quarantine_size_mb=64}
    if [ "$target" = vorbis ]; then asan=${asan:+$asan:}fast_unwind_on_malloc=0; fi
    if ! ASAN_OPTIONS=$asan LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp} "$build/fuzz/vorlin_fuzz_$target" -max_total_time="$time" -timeout=20 -rss_limit_mb=512 \
        -print_final_stats=1 -artifact_prefix="$work/findings/$target/" \
        "$work/corpus/$target" "$work/seeds/$target" >"$work/logs/$target.log" 2>&1; then
        touch "$work/logs/$target.failed"
    fi
}

main "$@"
