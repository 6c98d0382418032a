#!/usr/bin/env bash
# The test command: installs what is missing, builds every target, runs every native test, every
# fuzz target for a short fixed time, every Windows test under Wine on a private Xvfb display, checks
# that the product is a 32-bit GUI program importing system DLLs only, and runs the 32-bit product
# and its tests under Wine with the 32-bit loader emulated.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"

scripts/install-deps.sh
scripts/build.sh

echo "== native tests"
ctest --test-dir build/native --output-on-failure --parallel "$(nproc)"

echo "== fuzz targets"
scripts/fuzz.sh "${ZOL_FUZZ_SECONDS:-20}"

echo "== Windows tests under Wine"
prefix=
cleanup() {
    [ -n "$prefix" ] && zol_wine_destroy "$prefix"
    zol_stop_xvfb
}
trap cleanup EXIT
zol_start_xvfb
prefix=$(zol_wine_create)
export ZOL_WINEPREFIX=$prefix
(zol_wine_env "$prefix" && "$ZOL_WINESERVER" -p >/dev/null 2>&1)
# One at a time: the tests share the display, the prefix and its d: drive.
ctest --test-dir build/win64 --output-on-failure
zol_wine_destroy "$prefix"
prefix=

echo "== product checks"
scripts/check-product.sh build/win32/src/wizard/zol5setup.exe

echo "== the product and its tests as i686 programs, emulated"
started=$SECONDS
scripts/test-i686.sh
echo "The i686 part took $((SECONDS - started)) s."
