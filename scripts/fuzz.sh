#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for the given number of seconds each, starting from its seeds.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"
seconds=${1:-20}
shopt -s nullglob
targets=(build/fuzz/fuzz/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
for t in "${targets[@]}"; do
    [ -x "$t" ] || continue
    name=$(basename "$t")
    corpus=build/fuzz/corpus/$name
    mkdir -p "$corpus"
    seeds=build/fuzz/fuzz/seeds/$name
    echo "-- $name (${seconds}s)"
    "$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=0 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) \
        >"build/fuzz/$name.log" 2>&1 || { tail -n 40 "build/fuzz/$name.log"; exit 1; }
    grep -E '^(#[0-9]+ +DONE|Done)' "build/fuzz/$name.log" | tail -n 1 || true
done
