#!/usr/bin/env bash
# The demo command: installs what is missing, builds the Windows program and runs the setup under
# Wine (the x86_64 build: the 32-bit product cannot start on these hosts). On the user's display when
# DISPLAY is set, otherwise on a private Xvfb.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"

scripts/install-deps.sh
scripts/build.sh win64 win32

status=0
scripts/wine-run build/win64/src/wizard/zol5setup.exe || status=$?
echo "zol5setup.exe exited with code $status"
exit $status
