# Shared by the scripts: paths, the Xvfb display and the Wine prefix. Sourced, not run.
ZOL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZOL_WINE=${ZOL_WINE:-/usr/lib/wine/wine64}
ZOL_WINESERVER=${ZOL_WINESERVER:-/usr/lib/wine/wineserver}

# Starts a private Xvfb (a screen of ZOL_SCREEN, 1280x1024x24 unless set); sets DISPLAY and
# ZOL_XVFB_PID. Ended by zol_stop_xvfb with that pid.
zol_start_xvfb() {
    local fifo dir
    dir=$(mktemp -d)
    fifo=$dir/displayfd
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${ZOL_SCREEN:-1280x1024x24}" -nolisten tcp -nolisten unix 3>"$fifo" >/dev/null 2>&1 &
    ZOL_XVFB_PID=$!
    local number
    read -r number <"$fifo"
    rm -rf "$dir"
    export DISPLAY=:$number
}

zol_stop_xvfb() {
    if [ -n "${ZOL_XVFB_PID:-}" ]; then
        kill "$ZOL_XVFB_PID" 2>/dev/null || true
        wait "$ZOL_XVFB_PID" 2>/dev/null || true
        ZOL_XVFB_PID=
    fi
}

# The environment of every Wine start in the prefix $1 (whose parent holds home/ and the d: folder).
zol_wine_env() {
    export WINEPREFIX=$1
    export HOME=$(dirname "$1")/home
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export LC_ALL=uk_UA.UTF-8
    export WINEARCH=win64
}

# Real input on the display for the Windows programs a runner starts (the tests drive focus by Tab,
# mouse capture and modal loops with it: a posted message skips the platform's rules). A program
# writes the arguments of one xdotool call, one a line, to NAME.req in the folder $1 (C:\run\xinput)
# and waits for NAME.done, which gets what xdotool printed and, on its last line, its exit status
# (a call is ended after 20 s). Served until the folder goes or the
# process $2 ends; started in the background by the runner, which ends it by its pid.
zol_xinput_serve() {
    local dir=$1 owner=$2 req args status
    while [ -d "$dir" ] && kill -0 "$owner" 2>/dev/null; do
        for req in "$dir"/*.req; do
            [ -e "$req" ] || continue
            mapfile -t args <"$req"
            status=0
            timeout 20 xdotool "${args[@]}" >"${req%.req}.status" 2>/dev/null || status=$?
            rm -f "$req"
            echo "$status" >>"${req%.req}.status"
            mv "${req%.req}.status" "${req%.req}.done"
        done
        sleep 0.01
    done
}

# A rig root is a folder made by zol_wine_root: it holds the prefix, its home and the folders of its
# extra drives, and the mark below. Only such a folder is ever emptied or removed by these scripts:
# a prefix given from outside (ZOL_WINEPREFIX) may lie beside a developer's own files.
ZOL_WINE_MARK=.zol-wine-root

# Makes a new, marked rig root with its home and drive folders; prints its path.
zol_wine_root() {
    local root
    root=$(mktemp -d "${TMPDIR:-/tmp}/zolwine.XXXXXX")
    echo "made by zol_wine_root for the Wine test rig: $root" >"$root/$ZOL_WINE_MARK"
    mkdir -p "$root/home"
    zol_wine_drives "$root"
    echo "$root"
}

# Succeeds when $1 is a rig root made by zol_wine_root; otherwise says why on stderr, naming the
# caller's action $2, and fails.
zol_wine_owned() {
    local root=$1 action=$2
    if [ -f "$root/$ZOL_WINE_MARK" ]; then
        return 0
    fi
    echo "refusing to $action in $root: it was not made by zol_wine_create (no $ZOL_WINE_MARK mark)," \
        "so it may hold files of someone else; give a prefix made by zol_wine_create" >&2
    return 1
}

# The extra drives of a prefix: d: a fixed disk without a label, e: a cd-rom labelled "ZOL5 CD",
# f: a removable disk labelled "Flash Key", g: a network drive. Each maps a folder of the rig root $1
# beside the prefix; Wine reads a drive's label from the file .windows-label in its root and its kind
# from the registry (zol_wine_create). Remade empty, labels restored, before every run.
zol_wine_drives() {
    local root=$1
    zol_wine_owned "$root" "empty the drive folders d, e, f and g" || return 1
    rm -rf "$root/d" "$root/e" "$root/f" "$root/g"
    mkdir -p "$root/d" "$root/e" "$root/f" "$root/g"
    echo "ZOL5 CD" >"$root/e/.windows-label"
    echo "Flash Key" >"$root/f/.windows-label"
}

# Creates and boots a prefix in a new rig root; prints the prefix path. The z: drive that maps the
# host root is removed, so a program can never reach /. Every extra drive's kind is in the registry,
# d: too: the kind of an unregistered drive is whatever the mount manager guesses. Wine draws the
# window frames itself (Managed=N): with no window manager on the display, a managed window would
# wait two seconds for one each time it is hidden or destroyed. The registry settings go in with one
# start of reg.
zol_wine_create() {
    local root prefix letter
    root=$(zol_wine_root)
    prefix=$root/prefix
    (
        zol_wine_env "$prefix"
        "$ZOL_WINE" wineboot -i >/dev/null 2>&1 || true
        # Courier New, the fixed font of the grid and the protocol viewer, is not on these hosts: its
        # metric twin stands in, or Wine falls back to a proportional face.
        printf '%s\r\n' 'REGEDIT4' '' \
            '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
            '[HKEY_LOCAL_MACHINE\Software\Wine\Drives]' '"d:"="hd"' '"e:"="cdrom"' '"f:"="floppy"' '"g:"="network"' '' \
            '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' '"Courier New"="Liberation Mono"' \
            >"$prefix/drive_c/zol-rig.reg"
        "$ZOL_WINE" reg import 'C:\zol-rig.reg' >/dev/null 2>&1 || true
        rm -f "$prefix/drive_c/zol-rig.reg"
        "$ZOL_WINESERVER" -w
        # Wine draws the caption buttons and other frame glyphs with Marlett, which it does not find
        # where this Wine keeps it: without it the close box shows an "r".
        cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
        rm -f "$prefix/dosdevices/z:"
        for letter in d e f g; do
            ln -sfn "$root/$letter" "$prefix/dosdevices/$letter:"
        done
    )
    echo "$prefix"
}

# Readies the prefix $1 (its environment set by zol_wine_env) for a program: keeps a wineserver
# running for it (a no-op when one runs; ended by zol_wine_destroy) and waits until Wine's mount
# manager answers. A program started before that sees no drives at all and guesses their kinds: the
# setup would then propose C:\ instead of D:\. The mount manager is what reads the label of e:.
# Output goes through files: the service processes the first start brings up inherit its output and
# outlive it, and would keep a pipe open.
zol_wine_ready() {
    local prefix=$1 tries=0 answer
    answer=$(dirname "$prefix")/mounts.$$
    "$ZOL_WINESERVER" -p </dev/null >/dev/null 2>&1 || true
    until "$ZOL_WINE" cmd /c vol e: </dev/null >"$answer" 2>&1 && grep -q "ZOL5 CD" "$answer"; do
        tries=$((tries + 1))
        if [ $tries -ge 120 ]; then
            echo "Wine's mount manager did not answer in $prefix after $tries tries" >&2
            rm -f "$answer"
            return 1
        fi
        sleep 1
    done
    rm -f "$answer"
}

# Ends the prefix's wineserver (by prefix, never by process name) and removes its rig root, which
# must be one zol_wine_root made.
zol_wine_destroy() {
    local prefix=$1 root
    [ -d "$prefix" ] || return 0
    root=$(dirname "$(readlink -f "$prefix")")
    zol_wine_owned "$root" "remove the rig root" || return 1
    WINEPREFIX=$prefix "$ZOL_WINESERVER" -k 2>/dev/null || true
    WINEPREFIX=$prefix "$ZOL_WINESERVER" -w 2>/dev/null || true
    rm -rf "$root"
}

# Makes the demo package $1/zol5_3110.ins with zol5pack (the release build's, the one package
# authors use), carrying the stub program $2 as zol.exe.
zol_demo_package() {
    local dir=$1 pack=$ZOL_ROOT/build/release/tools/zol5pack/zol5pack
    rm -rf "$dir/tree" "$dir/zol5_3110.ins"
    mkdir -p "$dir"
    "$pack" demo "$dir/tree" "$2"
    "$pack" build "$dir/tree" "$dir/zol5_3110.ins"
    "$pack" verify "$dir/zol5_3110.ins"
}

# The folders into which the setup installed the package in the prefix $1 (those holding Exe/zol.exe),
# one a line.
zol_demo_installed() {
    local prefix=$1 exe
    while IFS= read -r exe; do
        dirname "$(dirname "$exe")"
    done < <(find "$prefix/drive_c" "$(dirname "$prefix")/d/" -path '*/Exe/zol.exe' -not -path '*/run/*' 2>/dev/null)
}
