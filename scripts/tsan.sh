#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the ThreadSanitizer preset (build-tsan/) and runs the tests in which a port's reader
# thread hands console bytes to the main thread: the serial port, the session (traffic, port
# watch, reconnects, the report) and the simulator program. Any report fails the test.
# The flasher's tests are left out: their HTTP requests run on QtNetwork's own thread, whose
# hand-overs Qt orders with locks the sanitizer cannot see, and their serial path is the
# session's. Extra arguments go to ctest (for example -R tst_serialport). JOBS sets the
# parallelism (all cores unless set: the machine may be shared).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --dev
cmake --preset tsan
tests=(tst_serialport tst_sessiontraffic tst_sessionlifecycle tst_sessionports tst_buildreport
       tst_boxsimprogram)
cmake --build --preset tsan -j "${JOBS:-$(nproc)}" --target "${tests[@]}" kitewell-boxsim
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
ctest --preset tsan -j "${JOBS:-$(nproc)}" -R "$pattern" "$@"
