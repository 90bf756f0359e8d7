#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program under a headless Wayland compositor (weston, with a runtime folder of its
# own) and waits until its window is complete: it starts and draws without X11.
#
#   bash scripts/wayland-check.sh [build folder]     default: build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runtime=$(mktemp -d /tmp/kitewell-wayland.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --use-pixman --socket=kitewell-check --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
  [ -S "$runtime/kitewell-check" ] && break
  sleep 0.1
done
# The program ends by itself once its complete window has been drawn.
# A headless weston has a seat without a keyboard, and Qt 6.4's Wayland input method then
# crashes the first text field: the check uses the compose input method (a desktop's seat has a
# keyboard and needs none).
out=$(env -u DISPLAY WAYLAND_DISPLAY=kitewell-check QT_QPA_PLATFORM=wayland KITEWELL_FIRST_FRAME=1 QT_IM_MODULE=compose \
  timeout 60 "$build/Kitewell/kitewell" --page status 2>"$runtime/kitewell.log") || true
if ! grep -qx "window complete" <<<"$out"; then
  cat "$runtime/weston.log" "$runtime/kitewell.log"
  echo "wayland-check: the window did not draw under weston"
  exit 1
fi
echo "wayland-check: the window drew under weston"
