#!/usr/bin/env bash
# The package tool's examples in README.md run as written, from the repository's root, in the order
# given, and each ends with exit code 0. An example is a line of an indented block that starts the
# release build's zol5pack (or makes their folder); every command of the tool has one. They work in
# build/author/, which is made anew, on the tree the tool's demo command lays out there.
set -uo pipefail
source "$(dirname "$0")/../common.sh"
cd "$ZOL_ROOT"

tool=build/release/tools/zol5pack/zol5pack
stub=build/win64/tools/zolstub/zol.exe
for built in "$tool" "$stub"; do
    if [ ! -x "$built" ]; then
        echo "FAILED: $built is not built (scripts/build.sh release win64:zol builds it)"
        exit 1
    fi
done

mapfile -t examples < <(sed -n -e "s|^    \($tool .*\)|\1|p" -e "s|^    \(mkdir -p build/author\)$|\1|p" README.md)
failures=0
for command in build verify list extract demo boib; do
    if ! printf '%s\n' "${examples[@]}" | grep -q "^$tool $command "; then
        echo "FAILED: README.md gives no example of zol5pack $command"
        failures=$((failures + 1))
    fi
done

rm -rf build/author
for example in "${examples[@]}"; do
    echo "\$ $example"
    bash -c "$example"
    status=$?
    if [ $status -ne 0 ]; then
        echo "FAILED: exit code $status"
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ] && echo "${#examples[@]} examples ran" || exit 1
