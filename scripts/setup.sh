#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Kitewell needs to build and run. Safe to run again: it only calls
# apt-get when something is missing.
#
#   bash scripts/setup.sh         building and running (compiler, Qt, QCoro, the QML modules)
#   bash scripts/setup.sh --dev   also what the tests, the fuzz targets, the benchmarks and the
#                                 package check need (scripts/test.sh asks for this)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-httpserver-dev qt6-websockets-dev qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools
  qcoro-qt6-dev
  # The QML modules the window imports (the package's Depends name the same).
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-dialogs qml6-module-qtquick-window qml6-module-qtquick-templates
  qml6-module-qtqml-workerscript qml6-module-qtqml qml6-module-qtquick-shapes
  # QtQuick.Dialogs' own file dialog, used where the desktop offers no native one, imports this.
  qml6-module-qt-labs-folderlistmodel
  # Qt's own words (file dialog, standard buttons) in the user's language.
  qt6-translations-l10n
  qt6-qpa-plugins libgl1-mesa-dri
  fonts-material-design-icons-iconfont fonttools
  # The Debian package (cpack -G DEB computes its Depends with dpkg-shlibdeps).
  dpkg-dev file
)
dev_packages=(
  qml6-module-qttest xvfb xauth
  libbenchmark-dev
  # bench_peers runs CuteCom beside Kitewell and presses its Open button with xdotool.
  cutecom xdotool
  # The fuzz targets (fuzz/) are built with clang's libFuzzer; llvm gives readable stacks.
  clang libclang-rt-14-dev llvm
  dbus python3 python3-dbusmock
  # The package check: a clean Debian root, and the checks of the desktop entry, the metainfo,
  # the package and the icons.
  mmdebstrap desktop-file-utils appstream lintian imagemagick
  # The Wayland check: a headless compositor and Qt's Wayland platform.
  weston qt6-wayland
)
case "${1:-}" in
  "") ;;
  --dev) packages+=("${dev_packages[@]}") ;;
  *)
    echo "usage: bash scripts/setup.sh [--dev]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == *"install ok installed"* ]] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: run this as root (or install sudo) to install: ${missing[*]}" >&2
      exit 1
    fi
    sudo_cmd="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
