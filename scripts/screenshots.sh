#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every page of the window to a PNG, offscreen, with the simulated box connected, the
# status page after the box went away (status-gone), the firmware page in the middle of an
# update (firmware-offered, -sending, -failed, -pulled, -replugged) and command cards at work: the status page's
# diagnostics with an answer and with a refused start, a card's answer, a confirmation dialog and
# a typed-word sheet; and the status page after a port refused to open (status-denied,
# status-busy).
# Usage: scripts/screenshots.sh [output folder]   (default: build/screenshots)
# LANGUAGE=uk renders the Ukrainian pages.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/boxsim-env.sh
cmake --build "$build" --target kitewell-screenshot -j "$(nproc)"
# The program's window, started as the program starts it, at its minimum size, offscreen.
shot=$build/Kitewell/kitewell-screenshot
export QT_QPA_PLATFORM=offscreen
out=${1:-$build/screenshots}
mkdir -p "$out"

start_boxsim 700
# This computer's Wi-Fi for the Wi-Fi page: a mock NetworkManager with a few networks around, when
# python3-dbusmock is installed (else the page says there is no NetworkManager).
wifi=""
if /usr/bin/python3 -c 'import dbusmock' 2>/dev/null; then
  /usr/bin/python3 scripts/mock-wifi.py >"$work/wifi.out" &
  wifi=$!
  trap 'kill "$wifi" 2>/dev/null; wait "$wifi" 2>/dev/null; stop_boxsim' EXIT
  for _ in $(seq 50); do
    grep -q '^bus: ' "$work/wifi.out" 2>/dev/null && break
    sleep 0.1
  done
  bus=$(sed -n 's/^bus: //p' "$work/wifi.out")
  if [ -n "$bus" ]; then export DBUS_SYSTEM_BUS_ADDRESS="$bus"; fi
fi
# Preferences of the screenshots' own (learned box UIDs), not the user's.
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
for page in status log wifi firmware inverter charger battery network cleanup lan service; do
  timeout 60 "$shot" --page "$page" "$out/$page.png"
  echo "screenshots: $out/$page.png"
done

# The status page after the box's port went away: the values stay with grey dots, and the page
# says when the box was last heard from.
start_boxsim 700 --vanish-after 1500
timeout 60 "$shot" --page status "$out/status-gone.png"
echo "screenshots: $out/status-gone.png"

# The firmware page where a user takes it: an offer after Check, a transfer at the real line's
# pace (115200 baud) with its speed and time left, and a transfer the box refuses part-way. Each
# starts from a fresh simulated box.
image=(--paced --image-size 524288 --next-version 2.5.0)
for phase in offered sending failed; do
  if [ "$phase" = failed ]; then
    start_boxsim 700 "${image[@]}" --fail-at block --fail-block 40 --fail-reason "crc mismatch"
  else
    start_boxsim 700 "${image[@]}"
  fi
  timeout 90 "$shot" --page firmware --phase "$phase" --code K7M2-Q9XA "$out/firmware-$phase.png"
  echo "screenshots: $out/firmware-$phase.png"
done

# A transfer whose cable is pulled part-way (firmware-pulled), and the page after an update once
# the box was unplugged and a box on the old version plugged in on the same port
# (firmware-replugged): the update is history, the page shows the box connected now.
start_boxsim 700 "${image[@]}" --vanish-at-block 60
timeout 90 "$shot" --page firmware --phase failed --code K7M2-Q9XA "$out/firmware-pulled.png"
echo "screenshots: $out/firmware-pulled.png"
start_boxsim 700 --next-version 2.5.0 --reboot-vanish 500
QT_LOGGING_RULES="kitewell.firmware.debug=true" timeout 90 "$shot" --page firmware \
  --phase replugged --code K7M2-Q9XA "$out/firmware-replugged.png" 2>"$work/replugged.err" &
replugged=$!
# The updated box has answered on 2.5.0; then it is unplugged and the other one plugged in.
for _ in $(seq 600); do
  grep -q 'phase "finished' "$work/replugged.err" 2>/dev/null && break
  sleep 0.1
done
start_boxsim 700
wait "$replugged"
echo "screenshots: $out/firmware-replugged.png"

# The LAN page facing another box than the one on the cable (another UID and firmware at the
# address the box reported): the notice names both.
start_boxsim 700 --lan-uid LN-5C0FFEE1 --lan-fw-version 2.3.0
timeout 60 "$shot" --page lan "$out/lan-other-box.png"
echo "screenshots: $out/lan-other-box.png"

# The support report under way: the connection bar names its step and offers Cancel.
start_boxsim 700
timeout 60 "$shot" --page status --report "$out/report-progress.png"
echo "screenshots: $out/report-progress.png"

# Command cards, each started the way its run button starts it: page, command, picture.
start_boxsim 700
while read -r page command name; do
  timeout 60 "$shot" --page "$page" --run "$command" "$out/$name.png"
  echo "screenshots: $out/$name.png"
done <<'CARDS'
status info status-diagnostics
status read status-refused
charger evse_scan_stats charger-answer
inverter scan inverter-confirm
cleanup fact_reset cleanup-sheet
CARDS

# A port that cannot be opened, the way a user without the superuser's rights meets it (the
# program runs without the capabilities that override file permissions and exclusive terminals):
# a console of the group "dialout" that the user has not joined, and a console that another
# terminal holds exclusively.
unprivileged=()
if [ "$(id -u)" = 0 ]; then
  unprivileged=(setpriv --bounding-set -dac_override,-dac_read_search,-sys_admin --)
fi
start_boxsim 700
console=$(readlink -f "$KITEWELL_EXTRA_PORT")
if ! { chown 65534:dialout "$console" 2>/dev/null && chmod 0660 "$console"; }; then
  chmod 0000 "$console"
fi
timeout 60 "${unprivileged[@]}" "$shot" --page status "$out/status-denied.png"
echo "screenshots: $out/status-denied.png"

start_boxsim 700
/usr/bin/python3 -c '
import fcntl, os, sys, termios, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
fcntl.ioctl(fd, termios.TIOCEXCL)
print("held", flush=True)
time.sleep(120)' "$KITEWELL_EXTRA_PORT" >"$work/holder.out" &
holder=$!
for _ in $(seq 50); do
  grep -q held "$work/holder.out" 2>/dev/null && break
  sleep 0.1
done
timeout 60 "${unprivileged[@]}" "$shot" --page status "$out/status-busy.png"
kill "$holder"
wait "$holder" 2>/dev/null || true
echo "screenshots: $out/status-busy.png"

# The window's own dialogs: About, the shortcuts list (F1), and the question before closing while
# firmware is being sent.
start_boxsim 700
for dialog in about shortcuts; do
  timeout 60 "$shot" --page status --dialog "$dialog" "$out/dialog-$dialog.png"
  echo "screenshots: $out/dialog-$dialog.png"
done
start_boxsim 700 "${image[@]}"
timeout 90 "$shot" --page firmware --phase sending --code K7M2-Q9XA --dialog close "$out/dialog-close.png"
echo "screenshots: $out/dialog-close.png"
