#!/usr/bin/env bash
# Renders every page of the window to a PNG, offscreen, with the simulated box connected.
# Usage: scripts/screenshots.sh [output folder]   (default: build/screenshots)
# LANGUAGE=uk renders the Ukrainian pages.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/boxsim-env.sh
out=${1:-$build/screenshots}
mkdir -p "$out"

start_boxsim 700
# Preferences of the screenshots' own (learned box UIDs), not the user's.
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
for page in status log wifi firmware inverter charger battery network cleanup lan service; do
  QT_QPA_PLATFORM=offscreen KITEWELL_PAGE=$page KITEWELL_SCREENSHOT="$out/$page.png" \
    timeout 60 "$build/Kitewell/kitewell"
  echo "screenshots: $out/$page.png"
done
