#!/usr/bin/env bash
# Checks that the product is a PE32 GUI program that imports system DLLs only (no runtime DLLs).
set -euo pipefail
exe=${1:?usage: check-product.sh zol5setup.exe}
dump=$(i686-w64-mingw32-objdump -p "$exe")
grep -q 'file format pei-i386' <<<"$dump" || { echo "$exe: not a PE32 program" >&2; exit 1; }
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$dump" || { echo "$exe: not a GUI program" >&2; exit 1; }
system='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|ole32|oleaut32|advapi32|msvcrt|version|mpr|shlwapi|uxtheme|imm32|winspool\.drv|ws2_32|msimg32)(\.dll)?$'
status=0
while read -r dll; do
    if grep -Eqi "$system" <<<"$dll"; then
        echo "imports $dll"
    else
        echo "$exe imports a non-system DLL: $dll" >&2
        status=1
    fi
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
[ $status -eq 0 ] && echo "$exe: PE32 GUI program, system DLLs only"
exit $status
