#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages and checks them as a technician's machine would see them: installs
# them with apt into a clean Debian 12 root (so a missing run-time dependency shows), and there
# runs `kitewell --version`, `kitewell --help`, the window offscreen for a few seconds (every QML
# import must be found) and an unattended update against the installed simulated box with no
# display at all. Checks the desktop entry, the metainfo and the packages (lintian, errors fail).
# Needs root (the Debian root is made with mmdebstrap and entered with chroot) and Debian's
# mirrors; takes a few minutes.
#
#   bash scripts/package-check.sh [build folder]     default: build-package
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
started=$SECONDS
bash scripts/setup.sh --dev

say() { echo "package-check: $*"; }

desktop-file-validate packaging/kitewell.desktop
appstreamcli validate --no-net --pedantic packaging/kitewell.metainfo.xml ||
  appstreamcli validate --no-net packaging/kitewell.metainfo.xml

# The packaged build: Release with its debug symbols apart, as `cmake -S . -B` makes it (the
# default generator, not the presets' Ninja).
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKITEWELL_BENCH=OFF >/dev/null
# Everything: CPack's install step builds all targets with Make anyway.
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB -D CPACK_PACKAGE_DIRECTORY="$PWD/packages" >/dev/null)
debs=("$build"/packages/*.deb)
say "built ${debs[*]}"

# lintian: errors fail the check; warnings are shown.
lintian --fail-on error --suppress-tags bad-distribution-in-changes-file "${debs[@]}"

root=$(mktemp -d /tmp/kitewell-root.XXXXXX)
cleanup() {
  for mount in proc dev/pts dev sys; do umount "$root/$mount" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT
# Debian 12 as a technician's machine has it: the release with its updates and security fixes.
mmdebstrap --variant=apt --quiet bookworm "$root" \
  "deb http://deb.debian.org/debian bookworm main" \
  "deb http://deb.debian.org/debian bookworm-updates main" \
  "deb http://deb.debian.org/debian-security bookworm-security main"
mkdir -p "$root/pkgs"
cp "${debs[@]}" "$root/pkgs/"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
# Recommends stay out: the Depends alone must be enough to run.
# mmdebstrap leaves no package lists behind: read them anew.
inside apt-get update -qq
if ! inside sh -c "apt-get install -y -q --no-install-recommends /pkgs/*.deb" >"$root/apt.log" 2>&1; then
  cat "$root/apt.log"
  say "the packages did not install"
  exit 1
fi
say "installed into a clean Debian 12 root"

inside kitewell --version
inside kitewell --help >/dev/null

# The window, offscreen, for a few seconds: a missing QML module ends it at once with an error.
log=$root/window.log
set +e
inside timeout 5 env QT_QPA_PLATFORM=offscreen kitewell --page firmware >"$log" 2>&1
status=$?
set -e
if [ "$status" -ne 124 ] || grep -qE "module .* is not installed|failed to load|QQmlApplicationEngine failed" "$log"; then
  cat "$log"
  say "the window did not stay up (status $status)"
  exit 1
fi
say "the window ran for 5 seconds"

# The unattended update against the installed simulated box, with no display at all.
inside sh -c '
  kitewell-boxsim --link /tmp/box --offer-port 0 --image-size 8192 --next-version 2.5.0 >/tmp/sim.out &
  sim=$!
  for i in $(seq 100); do grep -q "^offer: " /tmp/sim.out && break; sleep 0.1; done
  offer=$(sed -n "s/^offer: //p" /tmp/sim.out)
  echo k7m2-q9xa | KITEWELL_AUTOFLASH_PAUSE_MS=20 kitewell --port /tmp/box --server "$offer" --flash >/tmp/flash.out
  status=$?
  kill $sim
  cat /tmp/flash.out
  tail -n 1 /tmp/flash.out | grep -qx "RESULT ok" && [ "$status" -eq 0 ]
'
say "all passed in $((SECONDS - started)) s"
