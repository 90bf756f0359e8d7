#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test.
#
#   bash scripts/test.sh              the ordinary build (build/)
#   bash scripts/test.sh --sanitize   the same suite built with AddressSanitizer, LeakSanitizer and
#                                     UndefinedBehaviorSanitizer (build-asan/); any report fails
#                                     the test that caused it, and a program the test started
#                                     ends with status 86, never taken for its own status 1
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
case "${1:-}" in
  "") ;;
  --sanitize) preset=asan ;;
  *)
    echo "usage: bash scripts/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac
bash scripts/setup.sh --dev
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
# The program also starts and draws under a Wayland compositor.
if [ "$preset" = default ]; then
  bash scripts/wayland-check.sh build
fi
