#!/usr/bin/env bash
# The fuzz runner's seed folders, on a stand-in build whose fuzz targets only list their inputs: the
# regression inputs reach the target's seeds, and one that cannot be copied (a folder where a seed
# file of that name is) stops the run with its name, before any target runs.
#   bash CheckFuzzRunner.sh <the repository>
set -euo pipefail
repo=$(cd "${1:?usage: CheckFuzzRunner.sh <the repository>}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The runner beside seeds and regressions of its own, as in the repository.
mkdir -p "$work/tree/fuzz/seeds/settings" "$work/tree/fuzz/regressions/settings" "$work/tree/assets"
cp "$repo/fuzz/run-fuzzers.sh" "$work/tree/fuzz/"
echo seed >"$work/tree/fuzz/seeds/settings/committed-seed"
echo finding >"$work/tree/fuzz/regressions/settings/past-finding"
mkdir -p "$work/build/fuzz"
cat >"$work/build/fuzz/vorlin_fuzz_seeds" <<'EOF'
#!/usr/bin/env bash
mkdir -p "$1/settings" && echo made >"$1/settings/made-seed"
EOF
# libFuzzer's last argument is the seed folder; the stand-in says what it holds.
cat >"$work/build/fuzz/vorlin_fuzz_settings" <<'EOF'
#!/usr/bin/env bash
for input in "${@: -1}"/*; do echo "input $(basename "$input")"; done
echo "stat::number_of_executed_units: 1"
EOF
chmod +x "$work/build/fuzz/vorlin_fuzz_seeds" "$work/build/fuzz/vorlin_fuzz_settings"

run() { VORLIN_FUZZ_SECONDS=1 bash "$work/tree/fuzz/run-fuzzers.sh" "$work/build" settings >"$work/out" 2>&1; }

if ! run; then
    cat "$work/out"
    echo "fuzz runner: failed with every input in place"
    exit 1
fi
for input in made-seed committed-seed past-finding; do
    if ! grep -q "input $input" "$work/build/fuzz/logs/settings.log"; then
        echo "fuzz runner: $input did not reach the target's seeds"
        exit 1
    fi
done

# A regression that cannot be copied ends the run, named, and no target runs.
rm -rf "$work/build/fuzz/logs"
mkdir "$work/tree/fuzz/regressions/settings/committed-seed"
if run; then
    cat "$work/out"
    echo "fuzz runner: passed with a regression input that could not be copied"
    exit 1
fi
if ! grep -q "cannot copy the inputs of $work/tree/fuzz/regressions/settings" "$work/out"; then
    cat "$work/out"
    echo "fuzz runner: the failed copy is not named"
    exit 1
fi
if [ -e "$work/build/fuzz/logs/settings.log" ]; then
    echo "fuzz runner: a target ran after a failed copy"
    exit 1
fi
echo "fuzz runner: regression inputs reach the seeds, and a lost one stops the run"
