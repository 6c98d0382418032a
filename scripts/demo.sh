#!/usr/bin/env bash
# The demo command: installs what is missing, builds the programs, makes the demo package
# zol5_3110.ins with zol5pack and runs the setup beside it under Wine (the x86_64 build: the 32-bit
# product cannot start on these hosts). On the user's display when DISPLAY is set, otherwise on a
# private Xvfb.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"

scripts/install-deps.sh
scripts/build.sh native win64 win32

demo=build/demo
rm -rf "$demo"
mkdir -p "$demo"
pack=build/native/tools/zol5pack/zol5pack
"$pack" demo "$demo/tree" build/win64/tools/zolstub/zol.exe
"$pack" build "$demo/tree" "$demo/zol5_3110.ins"
"$pack" verify "$demo/zol5_3110.ins"

status=0
ZOL_WINE_FILES="$demo/zol5_3110.ins" scripts/wine-run build/win64/src/wizard/zol5setup.exe || status=$?
echo "zol5setup.exe exited with code $status"
exit $status
