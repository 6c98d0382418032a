#!/usr/bin/env bash
# The demo command: installs what is missing, builds the programs it runs, makes the demo package
# zol5_3110.ins with zol5pack and runs the setup beside it under Wine (the x86_64 build, which starts
# in seconds; scripts/test.sh runs the 32-bit product, emulated). With DISPLAY set it opens on the
# user's display for a person to click through; otherwise the end-to-end driver takes it through
# every page on a private Xvfb and saves a picture of each page into build/demo/screens/ (the pictures
# in docs/ are scripts/screenshots.sh's). Either way a summary of the installed tree follows.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"

scripts/install-deps.sh
# Only what runs here, configured as the test command configures it, which then reuses these builds:
# the package tool, the setup and the stub program it installs, and without a display the driver.
setup_targets=zol5setup,zol
[ -n "${DISPLAY:-}" ] || setup_targets+=,setup_e2e_tests
scripts/build.sh release:zol5pack "win64:$setup_targets"

demo=build/demo
rm -rf "$demo"
zol_demo_package "$demo" build/win64/tools/zolstub/zol.exe

status=0
if [ -n "${DISPLAY:-}" ]; then
    # One prefix for the run and the summary after it.
    prefix=$(zol_wine_create)
    trap 'zol_wine_destroy "$prefix"' EXIT
    ZOL_WINEPREFIX=$prefix ZOL_WINE_FILES="$demo/zol5_3110.ins" \
        scripts/wine-run build/win64/src/wizard/zol5setup.exe || status=$?
    echo "zol5setup.exe exited with code $status"
    found=
    while IFS= read -r root; do
        found=1
        echo "Installed into $root: $(find "$root" -type f | wc -l) files, $(du -sh "$root" | cut -f1)"
        (cd "$root" && find . -type f -printf '%h\n' | sed 's|^\./||; s|^\.$|(root)|' | sort | uniq -c | sed 's/^/  /')
        if [ -f "$root/Exe/zol-started.txt" ]; then
            echo "  zol.exe was started in $(iconv -f UTF-16LE -t UTF-8 "$root/Exe/zol-started.txt")"
        fi
    done < <(zol_demo_installed "$prefix")
    [ -n "$found" ] || echo "Nothing was installed."
else
    ZOL_WINE_OUT="$ZOL_ROOT/$demo/screens" \
        ZOL_WINE_FILES="build/win64/src/wizard/zol5setup.exe build/win64/tools/zolstub/zol.exe $demo/zol5_3110.ins" \
        scripts/wine-run build/win64/tests/wizard/e2e/setup_e2e_tests.exe --gtest_filter='SetupDemo.*' || status=$?
    echo "The pictures of the pages are in $demo/screens/."
fi
exit $status
