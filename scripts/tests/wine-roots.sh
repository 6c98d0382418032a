#!/usr/bin/env bash
# The Wine helpers empty and remove only rig roots that zol_wine_root made: a prefix of someone
# else's, with their files beside it, is refused by every helper that deletes, which says why.
# Runs on scratch folders only; starts no Wine.
set -uo pipefail
source "$(dirname "$0")/../common.sh"
export ZOL_WINESERVER=true

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# A developer's prefix with files in the folders a rig root would have beside it.
foreign=$scratch/home/wine
mkdir -p "$foreign/prefix/drive_c/run"
for file in prefix/drive_c/run/keep d/keep e/keep f/keep g/keep home/keep; do
    mkdir -p "$(dirname "$foreign/$file")"
    echo kept >"$foreign/$file"
done
untouched() {
    local file
    for file in prefix/drive_c/run/keep d/keep e/keep f/keep g/keep home/keep; do
        [ -f "$foreign/$file" ] || { echo "$foreign/$file is gone"; return 1; }
    done
}

# Each way to delete, given the foreign prefix: the helper must fail, say why and keep every file.
refusals=(
    "zol_wine_drives $foreign"
    "zol_wine_destroy $foreign/prefix"
    "ZOL_WINEPREFIX=$foreign/prefix $ZOL_ROOT/scripts/wine-run $scratch/program.exe"
    "ZOL_WINEPREFIX=$foreign/prefix/ $ZOL_ROOT/scripts/wine-run $scratch/program.exe"
)
for call in "${refusals[@]}"; do
    if message=$(eval "$call" 2>&1); then
        fail "$call succeeded"
    fi
    grep -q "not made by zol_wine_create" <<<"$message" || fail "$call did not say why it refused: $message"
    untouched || fail "$call deleted files"
done

# A rig root of our own is emptied and removed.
root=$(zol_wine_root)
case $root in
"$scratch"/?*) ;;
*) fail "zol_wine_root made '$root', not a folder in $TMPDIR"; exit 1 ;;
esac
mkdir -p "$root/prefix"
echo stale >"$root/d/stale"
zol_wine_drives "$root" || fail "zol_wine_drives refused its own rig root"
[ ! -e "$root/d/stale" ] || fail "zol_wine_drives left d: as it was"
[ "$(cat "$root/e/.windows-label")" = "ZOL5 CD" ] || fail "zol_wine_drives did not label e:"
zol_wine_destroy "$root/prefix" || fail "zol_wine_destroy refused its own rig root"
[ ! -e "$root" ] || fail "zol_wine_destroy left $root"

[ $failures -eq 0 ] && echo "the Wine helpers delete only their own rig roots"
exit $((failures > 0))
