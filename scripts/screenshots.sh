#!/usr/bin/env bash
# Renders every page of the window to a PNG, offscreen, with the simulated box connected.
# Usage: scripts/screenshots.sh [output folder]   (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kitewell kitewell-boxsim -j "$(nproc)"
mkdir -p "$out"

work=$(mktemp -d)
sim=""
cleanup() {
  if [ -n "$sim" ]; then
    kill "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

build/boxsim/kitewell-boxsim --link "$work/ttyACM-sim" --chatter 700 --offer-port 0 \
  --lan-port 0 >"$work/sim.out" &
sim=$!
for _ in $(seq 100); do
  grep -q '^lan: ' "$work/sim.out" 2>/dev/null && break
  sleep 0.1
done
offer=$(sed -n 's/^offer: //p' "$work/sim.out")

# Preferences of the screenshots' own (learned box UIDs), not the user's.
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
for page in status log wifi firmware inverter charger battery network cleanup lan service; do
  QT_QPA_PLATFORM=offscreen KITEWELL_PAGE=$page KITEWELL_EXTRA_PORT="$work/ttyACM-sim" \
    KITEWELL_SERVER="$offer" KITEWELL_SCREENSHOT="$out/$page.png" \
    timeout 60 build/Kitewell/kitewell
  echo "screenshots: $out/$page.png"
done
