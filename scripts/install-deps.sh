#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks. Quiet and quick when everything is present.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-14-dev googletest zlib1g-dev
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
    wine wine64 fonts-wine xvfb xauth x11-utils xdotool fonts-liberation imagemagick locales python3)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=
[ "$(id -u)" -eq 0 ] || sudo_cmd=sudo
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the locale: uk_UA.UTF-8 gives 1251, as on the target machines.
if ! locale -a 2>/dev/null | grep -qi '^uk_UA\.utf8$'; then
    $sudo_cmd sed -i 's/^# *uk_UA.UTF-8 UTF-8/uk_UA.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^uk_UA.UTF-8 UTF-8' /etc/locale.gen || echo 'uk_UA.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    $sudo_cmd locale-gen >/dev/null
fi
