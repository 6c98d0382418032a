#!/usr/bin/env bash
# Regenerates the pictures in docs/, the only command that writes there: those of the win64 build
# under Wine (each program saves its PNG files into its out folder, which wine-run copies back) and
# those of the i686 setup's pages, emulated (scripts/wine-run-i686, which needs root or sudo).
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"
scripts/build.sh win64 win32
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export ZOL_WINE_OUT=$out
scripts/wine-run build/win64/tests/controls/stock_buttons.exe
scripts/wine-run build/win64/tests/controls/images_sheet.exe
scripts/wine-run build/win64/tests/controls/controls_tests.exe --gtest_filter='NZTextTest.ColoursAndFractionsAreDrawn:WaitTest.Screenshot:StatusTest.Screenshot'
scripts/wine-run build/win64/tests/messages/messages_tests.exe --gtest_filter='*Screenshots*'
scripts/wine-run build/win64/tests/wizard/ui/wizard_ui_tests.exe --gtest_filter='FolderChoiceTest.Screenshot'
scripts/wine-run build/win64/tests/grid/win/grid_win_tests.exe --gtest_filter='ZTableTest.Screenshot:EditRkTest.*:ZTableEditTest.*'
scripts/wine-run build/win64/tests/ui/ui_sample.exe 'C:\run\out\ui-sample.bmp'
scripts/wine-run build/win64/tests/extctl/extctl_tests.exe
convert "$out/ui-sample.bmp" "$out/ui-sample.png"
rm -f "$out/ui-sample.bmp"
# Pictures of the setup's own windows go to docs/screens, those of the library to docs.
mkdir -p docs/screens
for picture in "$out"/*.png; do
    case $(basename "$picture") in
    folder-dialog*) cp "$picture" docs/screens/ ;;
    *) cp "$picture" docs/ ;;
    esac
done
ls "$out"

# The setup's pages: the demo's walk through them and the error list of a damaged package.
screens=$(mktemp -d)
trap 'rm -rf "$out" "$screens"' EXIT
ZOL_WINE_OUT=$screens ZOL_WINE_FILES="build/win64/src/wizard/zol5setup.exe build/win64/tools/zolstub/zol.exe" \
    scripts/wine-run build/win64/tests/wizard/e2e/setup_e2e_tests.exe \
    --gtest_filter='SetupDemo.*:SetupInstall.AWrongChecksum*'
cp "$screens"/*.png docs/screens/
ls "$screens"

# The i686 setup's pages, as scripts/test-i686.sh walks them.
screens32=$(mktemp -d)
trap 'rm -rf "$out" "$screens" "$screens32"' EXIT
ZOL_WINE_OUT=$screens32 ZOL_WINE_FILES="build/win32/src/wizard/zol5setup.exe build/win64/tools/zolstub/zol.exe" \
    scripts/wine-run-i686 build/win32/tests/wizard/e2e/setup_e2e_tests.exe --gtest_filter='SetupDemo.*'
mkdir -p docs/screens/i686
cp "$screens32"/*.png docs/screens/i686/
ls "$screens32"
