#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for the given number of seconds each, starting from its seeds;
# as many targets at once as there are cores (each runs on one).
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"
seconds=${1:-20}
shopt -s nullglob
targets=()
for t in build/fuzz/fuzz/fuzz_*; do [ ! -x "$t" ] || targets+=("$t"); done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in build/fuzz/fuzz: run scripts/build.sh fuzz first" >&2; exit 1; }

# Runs one target; prints its report in one piece once it is done.
fuzz_one() {
    local t=$1 name corpus seeds log report
    name=$(basename "$t")
    corpus=build/fuzz/corpus/$name
    mkdir -p "$corpus"
    seeds=build/fuzz/fuzz/seeds/$name
    log=build/fuzz/$name.log
    report="-- $name (${seconds}s)"$'\n'
    if "$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=0 "$corpus" $([ -d "$seeds" ] && echo "$seeds") \
        >"$log" 2>&1; then
        report+=$(grep -E '^(#[0-9]+ +DONE|Done)' "$log" | tail -n 1 || true)
        echo "$report"
    else
        report+=$(tail -n 40 "$log")
        echo "$report"
        return 1
    fi
}

status=0
running=0
for t in "${targets[@]}"; do
    fuzz_one "$t" &
    running=$((running + 1))
    if [ $running -ge "$(nproc)" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
done
while [ $running -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
exit $status
