#!/usr/bin/env bash
# Configures and builds: native (gcc, sanitizers), fuzz (clang), win64 (runs under Wine), win32 (the
# product) and release (native, optimised, no sanitizers: the package tool zol5pack handed to package
# authors, and the benchmarks). With no builds named, builds what the tests run: every target of the
# first four (the native one compiles the benchmarks too) and release's zol5pack. A build named with
# targets (BUILD:TARGET,TARGET) builds only those, configured the same way, so that a later full
# build reuses them. The benchmarks are built by scripts/bench.sh.
# Usage: scripts/build.sh [BUILD[:TARGET,...] ...]   BUILD: native, fuzz, win64, win32, release
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"

# Configured on every run, an existing folder too: the options given here hold over whatever the cache
# kept, and a new source folder or option is picked up (a configure of a built folder takes seconds).
configure() {
    local dir=build/$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

# The sanitizer builds: -O1 with line tables, as the sanitizers advise (their reports still name
# file and line), compiles in about half the time -O2 with full debug information takes.
sanitized=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")

builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(native fuzz win64 win32 release)
for request in "${builds[@]}"; do
    b=${request%%:*}
    case $b in
    native) configure native "${sanitized[@]}" -DZOL_SANITIZE=ON ;;
    fuzz) configure fuzz "${sanitized[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZOL_FUZZ=ON ;;
    win64) configure win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake ;;
    win32) configure win32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw32.cmake ;;
    release) configure release -DCMAKE_BUILD_TYPE=Release ;;
    *) echo "unknown build: $b (native, fuzz, win64, win32 or release)" >&2; exit 2 ;;
    esac
    if [ "$request" != "$b" ]; then
        IFS=, read -r -a target <<<"${request#*:}"
        target=(--target "${target[@]}")
    else
        case $b in
        # The benchmarks are compiled (never run) with the native tests, so that they keep building.
        native) target=(--target all benchmarks) ;;
        release) target=(--target zol5pack) ;;
        *) target=() ;;
        esac
    fi
    echo "== building $request"
    cmake --build "build/$b" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${target[@]}"
done
