# The rig of the i686 builds: what runs a 32-bit Windows program on a host that cannot run 32-bit
# code. Sourced after common.sh, not run.
#
# Debian's 64-bit Wine runs natively; for a 32-bit program it starts its 32-bit loader, which a
# binfmt_misc entry hands to qemu-i386. That loader and its libraries are Debian's i386
# packages unpacked into a root of our own under build/i686 (never installed: wine32 would upgrade
# the host's packages and make every 64-bit prefix boot its 32-bit half under emulation). Beside
# them lie hard links to (or copies of) the host's 64-bit Wine, so that one tree holds both halves.
ZOL_I686=$ZOL_ROOT/build/i686
ZOL_I686_ROOT=$ZOL_I686/root
ZOL_I686_WINE=$ZOL_I686_ROOT/usr/lib/wine/wine64
ZOL_I686_WINESERVER=$ZOL_I686_ROOT/usr/lib/wine/wineserver64
ZOL_I686_QEMU=$ZOL_I686_ROOT/usr/bin/qemu-i386
# Emulated starts are slow: the harness multiplies its waits by this.
ZOL_I686_WAIT_FACTOR=8

zol_i686_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Unpacks the root once per machine and host Wine version (noted in build/i686/ready).
zol_i686_prepare() {
    local version
    version=$(dpkg-query -W -f='${Version}' wine64)
    [ "$(cat "$ZOL_I686/ready" 2>/dev/null)" = "$version" ] && return 0
    mkdir -p "$ZOL_I686"
    (
        flock 9
        [ "$(cat "$ZOL_I686/ready" 2>/dev/null)" = "$version" ] && exit 0
        rm -f "$ZOL_I686/ready"
        if ! dpkg --print-foreign-architectures | grep -qx i386; then
            zol_i686_sudo dpkg --add-architecture i386
        fi
        zol_i686_sudo apt-get update -qq
        # What installing the 32-bit Wine of the host's Wine version would bring, with the X
        # libraries its drivers open at run time.
        local wanted=(wine32:i386="$version" libwine:i386="$version" libfreetype6:i386 libxrender1:i386
            libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxfixes3:i386 libxinerama1:i386
            libxcomposite1:i386 libxxf86vm1:i386)
        local debs=$ZOL_I686/debs
        rm -rf "$debs" "$ZOL_I686_ROOT"
        mkdir -p "$debs" "$ZOL_I686_ROOT"
        mapfile -t packages < <(apt-get install -s --no-install-recommends "${wanted[@]}" |
            sed -En 's/^Inst ([^ ]+:i386) (\[[^]]*\] )?\(([^ ]+) .*/\1=\3/p')
        # apt's warning that root downloads into a folder its own user cannot write is no news here.
        local quiet='/Download is performed unsandboxed/d'
        (cd "$debs" && apt-get download -qq "${packages[@]}" 2> >(sed "$quiet" >&2))
        # The emulator from bookworm-backports, through lists of our own: bookworm's qemu 7.2 searches
        # the emulated address space page by page for every mapping, and Wine's loader, which
        # reserves most of that space, then takes a minute per start instead of seconds.
        local apt=$ZOL_I686/apt
        mkdir -p "$apt/lists/partial" "$apt/cache"
        echo 'deb http://deb.debian.org/debian bookworm-backports main' >"$apt/sources.list"
        local own=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
            -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Architectures::=amd64)
        apt-get "${own[@]}" update -qq
        (cd "$debs" && apt-get "${own[@]}" download -qq qemu-user/bookworm-backports 2> >(sed "$quiet" >&2))
        packages+=(qemu-user)
        local count
        count=$(find "$debs" -name '*.deb' | wc -l)
        if [ "$count" -ne ${#packages[@]} ]; then
            echo "downloaded $count of the ${#packages[@]} packages of the i686 rig" >&2
            exit 1
        fi
        local deb
        for deb in "$debs"/*.deb; do
            dpkg-deb -x "$deb" "$ZOL_I686_ROOT"
        done
        # The root's own library paths and cache: without them its loader would take the host's
        # 32-bit libc from /usr/lib32, and FreeType would not load (windows without text).
        printf '%s\n' /lib/i386-linux-gnu /usr/lib/i386-linux-gnu >"$ZOL_I686_ROOT/etc/ld.so.conf"
        rm -rf "$ZOL_I686_ROOT/etc/ld.so.conf.d"
        ldconfig -r "$ZOL_I686_ROOT"
        find "$ZOL_I686_ROOT/usr/bin" -name 'qemu-*' ! -name qemu-i386 -delete
        rm -rf "$apt"
        # The host's 64-bit half, hard-linked or copied but never symbolically linked: ntdll finds
        # the rest of Wine from the path it was loaded by.
        local link=
        [ "$(stat -c %d /usr/lib/wine)" != "$(stat -c %d "$ZOL_I686")" ] || link=-l
        mkdir -p "$ZOL_I686_ROOT/usr/lib/x86_64-linux-gnu"
        cp $link /usr/lib/wine/wine64 /usr/lib/wine/wineserver64 "$ZOL_I686_ROOT/usr/lib/wine/"
        cp -r $link /usr/lib/x86_64-linux-gnu/wine "$ZOL_I686_ROOT/usr/lib/x86_64-linux-gnu/"
        # Debian's 32-bit user32 imports zlib1.dll, which its Wine does not carry.
        cp /usr/i686-w64-mingw32/lib/zlib1.dll "$ZOL_I686_ROOT/usr/lib/i386-linux-gnu/wine/i386-windows/"
        rm -rf "$debs"
        echo "$version" >"$ZOL_I686/ready"
    ) 9>"$ZOL_I686/lock"
}

# Registers a binfmt_misc entry of this shell's own that hands i386 ELF programs (the standard magic
# and mask, nothing else: 64-bit programs never see it) to the root's qemu; flag F opens the
# interpreter now. Sets ZOL_I686_BINFMT to the entry's name for zol_i686_binfmt_off.
zol_i686_binfmt_on() {
    local dir=/proc/sys/fs/binfmt_misc
    [ -e "$dir/register" ] || zol_i686_sudo mount -t binfmt_misc binfmt_misc "$dir"
    local name=zol-i386-$$
    [ -e "$dir/$name" ] || printf '%s' ":$name:M::"'\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$ZOL_I686_QEMU:F" |
        zol_i686_sudo tee "$dir/register" >/dev/null
    ZOL_I686_BINFMT=$name
}

zol_i686_binfmt_off() {
    if [ -n "${ZOL_I686_BINFMT:-}" ]; then
        [ ! -e "/proc/sys/fs/binfmt_misc/$ZOL_I686_BINFMT" ] ||
            echo -1 | zol_i686_sudo tee "/proc/sys/fs/binfmt_misc/$ZOL_I686_BINFMT" >/dev/null
        ZOL_I686_BINFMT=
    fi
}

# Points the Wine commands of common.sh at the root's tree and the emulator at the root's libraries.
zol_i686_env() {
    export ZOL_WINE=$ZOL_I686_WINE
    export ZOL_WINESERVER=$ZOL_I686_WINESERVER
    export QEMU_LD_PREFIX=$ZOL_I686_ROOT
    export ZOL_WAIT_FACTOR=$ZOL_I686_WAIT_FACTOR
}

# Creates and boots a prefix for 32-bit programs (zol_wine_create with the root's Wine); prints its
# path. Booting its 32-bit half is emulated and takes minutes: one such prefix is the template of a
# run, copied for each program by zol_i686_copy.
zol_i686_create() {
    local prefix
    prefix=$(zol_wine_create)
    cp /usr/i686-w64-mingw32/lib/zlib1.dll "$prefix/drive_c/windows/syswow64/"
    echo "$prefix"
}

# Copies the template prefix $1 (its wineserver ended) into a new rig root; prints the new prefix. The
# prefix holds a gigabyte of Wine's PE files, which are only ever read: they are hard-linked, every
# other file (registry, ini files) is copied.
zol_i686_copy() {
    local template=$1 root letter
    root=$(zol_wine_root)
    cp -al "$template" "$root/prefix"
    find "$root/prefix" -type f ! -name '*.dll' ! -name '*.exe' ! -name '*.drv' ! -name '*.sys' ! -name '*.nls' \
        -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
    for letter in d e f g; do
        ln -sfn "$root/$letter" "$root/prefix/dosdevices/$letter:"
    done
    echo "$root/prefix"
}

# Opens the rig of a run: the root prepared, the binfmt entry registered and the template prefix
# booted (exported as ZOL_I686_TEMPLATE, which tells wine-run-i686 that the rig is there). Needs
# DISPLAY. zol_i686_session_end undoes it: call it from the caller's EXIT trap.
zol_i686_session_start() {
    zol_i686_prepare
    zol_i686_env
    zol_i686_binfmt_on
    ZOL_I686_TEMPLATE=$(zol_i686_create)
    export ZOL_I686_TEMPLATE
}

zol_i686_session_end() {
    if [ -n "${ZOL_I686_TEMPLATE:-}" ]; then
        zol_wine_destroy "$ZOL_I686_TEMPLATE"
        ZOL_I686_TEMPLATE=
    fi
    zol_i686_binfmt_off
}
