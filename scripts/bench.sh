#!/usr/bin/env bash
# Runs the benchmarks natively (optimised, no sanitizers) and under Wine (the x86_64 build).
# Each prints its ratios against a baseline measured in the same run.
# Usage: scripts/bench.sh [install package sizes in MB ...]   (default: 20 200)
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$ZOL_ROOT"
scripts/install-deps.sh
scripts/build.sh release:benchmarks win64:benchmarks
echo "== native"
build/release/bench/ksum_bench
build/release/bench/install_bench "$@"
build/release/bench/grid_index_bench
echo "== Windows (Wine)"
scripts/wine-run build/win64/bench/ksum_bench.exe
scripts/wine-run build/win64/bench/install_bench.exe "$@"
scripts/wine-run build/win64/bench/grid_index_bench.exe
