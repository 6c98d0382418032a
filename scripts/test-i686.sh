#!/usr/bin/env bash
# The i686 part of the test command: the win32 build's test programs and its zol5setup.exe through
# the demo walk, under Wine with the 32-bit loader emulated (scripts/i686.sh). The tree the 32-bit
# setup installs must equal, byte for byte, the one the x86_64 setup installs from the same package.
# The pictures of the 32-bit run's pages go to build/demo-i686/screens/. Expects the builds of
# scripts/build.sh (the win64 and win32 ones and the release build's zol5pack). Tests that passed
# only on their second run are listed, and noted in ZOL_RETRY_LOG when it is set.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$ZOL_ROOT/scripts/i686.sh"
cd "$ZOL_ROOT"

demo=build/demo-i686
e2e=tests/wizard/e2e/setup_e2e_tests.exe

prefix64=
prefix32=
cleanup() {
    [ -z "$prefix64" ] || zol_wine_destroy "$prefix64"
    [ -z "$prefix32" ] || zol_wine_destroy "$prefix32"
    zol_i686_session_end
    zol_stop_xvfb
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
unset ZOL_WINEPREFIX
zol_start_xvfb

# The demo walk of the x86_64 setup: the tree to compare with. Only the reference here, it gets
# doubled waits: on a loaded machine its install can outlast the plain ones.
rm -rf "$demo"
zol_demo_package "$demo" build/win64/tools/zolstub/zol.exe >/dev/null
files="build/win64/tools/zolstub/zol.exe $demo/zol5_3110.ins"
prefix64=$(zol_wine_create)
ZOL_WAIT_FACTOR=2 ZOL_WINEPREFIX=$prefix64 ZOL_WINE_FILES="build/win64/src/wizard/zol5setup.exe $files" \
    scripts/wine-run "build/win64/$e2e" --gtest_filter='SetupDemo.*' >"$demo/x86_64.log" ||
    { cat "$demo/x86_64.log"; exit 1; }
mapfile -t installed < <(zol_demo_installed "$prefix64")
[ ${#installed[@]} -eq 1 ] || { echo "the x86_64 setup installed into ${#installed[@]} folders" >&2; exit 1; }
cp -r "${installed[0]}" "$demo/x86_64"
zol_wine_destroy "$prefix64"
prefix64=

echo "== i686: starting Wine's 32-bit half under emulation"
zol_i686_session_start

echo "== i686 test programs"
# Each program runs in a copy of the template prefix on an Xvfb of its own. A failed program gets a
# second run; its first failure stays in the output and the repeat is listed below.
env -u DISPLAY ctest --test-dir build/win32 --output-on-failure --parallel "$(nproc)" --repeat until-pass:2

# A test that failed and then passed is listed: a test turning flaky is seen at once.
repeated=$(awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 }
    /^Test Failed\./ { failed[name] = 1 }
    /^Test Passed\./ && failed[name] { print "i686 test " name " passed only on its second run" }' \
    build/win32/Testing/Temporary/LastTest.log)
if [ -n "$repeated" ]; then
    echo "$repeated"
    [ -z "${ZOL_RETRY_LOG:-}" ] || echo "$repeated" >>"$ZOL_RETRY_LOG"
fi
awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 }
    /^\[  PASSED  \] [0-9]+ tests?\./ { passed[name] = $4 }
    END { for (n in passed) { print "  " n ": " passed[n] " cases passed"; total += passed[n] }
          print "  i686: " total " cases passed" }' build/win32/Testing/Temporary/LastTest.log

echo "== i686 setup: the demo walk"
prefix32=$(zol_i686_copy "$ZOL_I686_TEMPLATE")
ZOL_WINEPREFIX=$prefix32 ZOL_WINE_OUT="$ZOL_ROOT/$demo/screens" \
    ZOL_WINE_FILES="build/win32/src/wizard/zol5setup.exe $files" \
    scripts/wine-run-i686 "build/win32/$e2e" --gtest_filter='SetupDemo.*'
mapfile -t installed < <(zol_demo_installed "$prefix32")
[ ${#installed[@]} -eq 1 ] || { echo "the i686 setup installed into ${#installed[@]} folders" >&2; exit 1; }
# The settings form stamps "cfg.zol" with the time it was saved (8 bytes at offset 0x32): apart from
# that stamp the two files are the same too.
diff -r -x cfg.zol "$demo/x86_64" "${installed[0]}"
cmp "$demo/x86_64/INF/ETALON/cfg.zol" "${installed[0]}/INF/ETALON/cfg.zol"
unstamped() { head -c 50 "$1"; tail -c +59 "$1"; }
cmp <(unstamped "$demo/x86_64/Cfg/cfg.zol") <(unstamped "${installed[0]}/Cfg/cfg.zol")
echo "The i686 setup installed the same $(find "$demo/x86_64" -type f | wc -l) files as the x86_64 setup."
echo "The pictures of its pages are in $demo/screens/."
