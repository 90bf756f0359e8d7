#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/run.sh and scripts/screenshots.sh, from the repository's root: installs what
# is missing, builds the program and the simulated box, and defines start_boxsim.
#
#   start_boxsim CHATTER_MS [simulator arguments...]
#
# starts kitewell-boxsim (its console on a pseudo-terminal, the box's LAN API and the firmware
# offer service on loopback), waits until it has announced its addresses and exports what points
# Kitewell at it: KITEWELL_EXTRA_PORT (the console), KITEWELL_SERVER (the offer service),
# KITEWELL_LAN_PORT (the LAN API's port; the box reports 127.0.0.1 as its LAN address, so "Take
# from box" reaches it) and KITEWELL_CONNECT=1 (connect that port when the window opens). It sets $work (a scratch folder
# removed at exit), $lan and $offer. The simulator is stopped when the calling script ends; a
# second start_boxsim replaces the first simulator with a fresh one.
# KITEWELL_BUILD_DIR chooses the build folder (default: build, the default preset's).

build=${KITEWELL_BUILD_DIR:-build}
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kitewell kitewell-boxsim -j "$(nproc)"

work=$(mktemp -d)
sim=""
kill_boxsim() {
  if [ -n "$sim" ]; then
    kill "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
    sim=""
  fi
}
stop_boxsim() {
  kill_boxsim
  rm -rf "$work"
}
trap stop_boxsim EXIT
trap 'exit 130' INT TERM

start_boxsim() {
  local chatter=$1
  shift
  kill_boxsim
  "$build/boxsim/kitewell-boxsim" --link "$work/ttyACM-sim" --chatter "$chatter" \
    --offer-port 0 --lan-port 0 --ip 127.0.0.1 "$@" >"$work/sim.out" &
  sim=$!
  for _ in $(seq 100); do
    grep -q '^lan: ' "$work/sim.out" 2>/dev/null && break
    if ! kill -0 "$sim" 2>/dev/null; then
      cat "$work/sim.out"
      echo "the simulated box did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  offer=$(sed -n 's/^offer: //p' "$work/sim.out")
  lan=$(sed -n 's/^lan: //p' "$work/sim.out")
  if [ -z "$lan" ]; then
    echo "the simulated box did not announce its addresses" >&2
    exit 1
  fi
  export KITEWELL_EXTRA_PORT="$work/ttyACM-sim" KITEWELL_SERVER="$offer" KITEWELL_CONNECT=1
  export KITEWELL_LAN_PORT="${lan##*:}"
}
