#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Kitewell against the simulated box: installs what is missing, builds, starts
# kitewell-boxsim (its console on a pseudo-terminal, the box's LAN API and the firmware offer
# service on loopback) and opens the window connected to it; a real box plugged in is listed
# beside it. Closing the window stops the simulator.
# Arguments go to kitewell-boxsim, e.g. scripts/run.sh --offer-mode upToDate
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/boxsim-env.sh

start_boxsim 4000 "$@"
echo "run: simulated box on $KITEWELL_EXTRA_PORT, LAN API at $lan, offer service at $offer"
"$build/Kitewell/kitewell"
