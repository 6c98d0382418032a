#!/usr/bin/env bash
# Configures and builds what the tests run: native (gcc, sanitizers), fuzz (clang), win64 (runs under
# Wine) and win32 (the product); bench (native, optimised, no sanitizers: the benchmarks only) only
# when named. The benchmarks of the other builds are their target benchmarks (scripts/bench.sh).
# Usage: scripts/build.sh [native|fuzz|win64|win32|bench ...]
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
[ ${#builds[@]} -gt 0 ] || builds=(native fuzz win64 win32)
for b in "${builds[@]}"; do
    case $b in
    native) configure native "${sanitized[@]}" -DZOL_SANITIZE=ON ;;
    fuzz) configure fuzz "${sanitized[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZOL_FUZZ=ON ;;
    win64) configure win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake ;;
    bench) configure bench -DCMAKE_BUILD_TYPE=Release ;;
    win32) configure win32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw32.cmake ;;
    *) echo "unknown build: $b" >&2; exit 2 ;;
    esac
    echo "== building $b"
    target=()
    [ "$b" != bench ] || target=(--target benchmarks)
    # The benchmarks are compiled (never run) with the native tests, so that they keep building.
    [ "$b" != native ] || target=(--target all benchmarks)
    cmake --build "build/$b" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${target[@]}"
done
