#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the default preset and runs every benchmark program it finds in the build directory.
# Extra arguments go to each program (for example --benchmark_filter=Intake).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default
cmake --build --preset default -j "$(nproc)"
shopt -s nullglob
found=0
for program in build/bench/bench_*; do
    [[ -f "$program" && -x "$program" ]] || continue
    found=1
    echo "== $(basename "$program")"
    "$program" "$@"
done
if [[ $found -eq 0 ]]; then
    echo "no benchmark programs in build/bench" >&2
    exit 1
fi
