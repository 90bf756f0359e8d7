#!/usr/bin/env bash
# Runs Kitewell against the simulated box: installs what is missing, builds, starts
# kitewell-boxsim (its console on a pseudo-terminal, the box's LAN API and the firmware offer
# service on loopback) and opens the window pointed at it. Closing the window stops the simulator.
# Arguments go to kitewell-boxsim, e.g. scripts/run.sh --offer-mode upToDate
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kitewell kitewell-boxsim -j "$(nproc)"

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

build/boxsim/kitewell-boxsim --link "$work/ttyACM-sim" --chatter 4000 --offer-port 0 \
  --lan-port 0 "$@" >"$work/sim.out" &
sim=$!
for _ in $(seq 100); do
  grep -q '^lan: ' "$work/sim.out" 2>/dev/null && break
  kill -0 "$sim" 2>/dev/null || { cat "$work/sim.out"; echo "run: the simulator did not start" >&2; exit 1; }
  sleep 0.1
done
offer=$(sed -n 's/^offer: //p' "$work/sim.out")
lan=$(sed -n 's/^lan: //p' "$work/sim.out")
echo "run: simulated box on $work/ttyACM-sim, LAN API at $lan, offer service at $offer"

KITEWELL_EXTRA_PORT="$work/ttyACM-sim" KITEWELL_SERVER="$offer" build/Kitewell/kitewell
