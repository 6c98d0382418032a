#!/usr/bin/env bash
# The test command: installs what is missing, builds every target, runs every native test, every
# fuzz target for a short fixed time, every Windows test under Wine on a private Xvfb display, checks
# that the product is a 32-bit GUI program importing system DLLs only, and runs the 32-bit product
# and its tests under Wine with the 32-bit loader emulated. It ends, passed or failed, with a summary:
# the time of each stage, every program that was started again and every test that passed only on
# a repeat.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"

mkdir -p build
export ZOL_RETRY_LOG=$ZOL_ROOT/build/retries.log
: >"$ZOL_RETRY_LOG"

prefix=
timings=()
current=
begun=$SECONDS

# Runs the stage $1: the command $2... under its heading, its time noted for the summary.
stage() {
    local started=$SECONDS
    current=$1
    shift
    echo "== $current"
    "$@"
    timings+=("$(printf '  %-44s %6d s' "$current" $((SECONDS - started)))")
    current=
}

summary() {
    local status=$? restarted repeated
    [ -z "${preparing:-}" ] || kill "$preparing" 2>/dev/null || true
    [ -n "$prefix" ] && zol_wine_destroy "$prefix"
    zol_stop_xvfb
    echo "== summary"
    printf '%s\n' "${timings[@]}"
    [ -z "$current" ] || echo "  $current: failed"
    printf '  %-44s %6d s\n' "all" $((SECONDS - begun))
    restarted=$(grep -c 'started again' "$ZOL_RETRY_LOG" || true)
    repeated=$(grep -c 'passed only on' "$ZOL_RETRY_LOG" || true)
    echo "Programs started again: $restarted; tests that passed only on a repeat: $repeated"
    sed 's/^/  /' "$ZOL_RETRY_LOG"
    [ "$status" -eq 0 ] && echo "All tests passed." || echo "The test command failed (status $status)."
}
trap summary EXIT

windows_tests() {
    zol_start_xvfb
    prefix=$(zol_wine_create)
    export ZOL_WINEPREFIX=$prefix
    # One at a time: the tests share the display, the prefix and its d: drive.
    ctest --test-dir build/win64 --output-on-failure
    zol_wine_destroy "$prefix"
    prefix=
    unset ZOL_WINEPREFIX
    zol_stop_xvfb
}

# The i686 rig's root (packages downloaded and unpacked once per machine) is prepared while the
# builds run; its output waits in a log until it is needed.
i686_prepare() {
    (source scripts/i686.sh && zol_i686_prepare) >build/i686-prepare.log 2>&1
}
i686_part() {
    local status=0
    wait "$preparing" || status=$?
    preparing=
    [ $status -eq 0 ] || { cat build/i686-prepare.log; return 1; }
    scripts/test-i686.sh
}

stage "install what is missing" scripts/install-deps.sh
i686_prepare &
preparing=$!
stage "build" scripts/build.sh
stage "native tests" ctest --test-dir build/native --output-on-failure --parallel "$(nproc)"
stage "fuzz targets" scripts/fuzz.sh "${ZOL_FUZZ_SECONDS:-20}"
stage "Windows tests under Wine" windows_tests
stage "product checks" scripts/check-product.sh build/win32/src/wizard/zol5setup.exe
stage "the product and its tests as i686 programs" i686_part
