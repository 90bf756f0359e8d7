#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-fuzz/) and runs each for the given seconds (default 60),
# starting from its seed corpus, as many at once as there are processors.
#
#   bash scripts/fuzz.sh [seconds]
#
# Inputs found on the way are kept in build-fuzz/corpus/<target>/, never in the sources. An
# input that breaks a property or crashes a target is saved as build-fuzz/crashes/<target>-… and
# the run fails; copy it into fuzz/corpus/<target>/ to keep it as a test: the ordinary build
# replays every file there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [[ $seconds -eq 0 ]]; then
  echo "usage: bash scripts/fuzz.sh [seconds]" >&2
  exit 2
fi
bash scripts/setup.sh --dev
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

out=build-fuzz
mkdir -p "$out/crashes"
run() {
  local name=$1
  mkdir -p "$out/corpus/$name"
  # -timeout: one input that takes this long counts as a hang.
  "$out/fuzz/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$name-" "$out/corpus/$name" "fuzz/corpus/$name" \
    >"$out/$name.log" 2>&1
}

names=()
for program in "$out"/fuzz/fuzz_*; do
  [[ -f $program && -x $program ]] && names+=("$(basename "$program")")
done
declare -A pids
for name in "${names[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $(nproc) ]]; do
    wait -n || true
  done
  run "$name" &
  pids[$name]=$!
done

failed=()
for name in "${names[@]}"; do
  if wait "${pids[$name]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log")
    echo "$name: ${runs:-?} inputs in $seconds s, no failure"
  else
    failed+=("$name")
    echo "$name: FAILED (log: $out/$name.log)"
    grep -E "property does not hold|ERROR: |SUMMARY: |Test unit written" "$out/$name.log" || true
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  exit 1
fi
