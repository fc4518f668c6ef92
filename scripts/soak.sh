#!/usr/bin/env bash
# Runs random edit sessions on fields of every format under the sanitizers,
# first on the fake port, then through the Qt port offscreen, each until a
# number of events or a time limit, and prints the counts and outcomes. The
# sanitizer build checks for leaks as each program ends.
# Usage: scripts/soak.sh [events (1000000)] [seconds (900)] [seed (1)]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

pellix_need_packages $PELLIX_BUILD_PACKAGES $PELLIX_TEST_PACKAGES

pellix_configure_sanitized
cmake --build build-asan --target pellix_soak pellix_qt_soak
# The session running is kept in build-asan/soak-session.bin and
# build-asan/qt-soak-session.bin: after a fault,
#   build-asan/fuzz/fuzz_replay_PellixEvents build-asan/soak-session.bin
#   build-asan/fuzz/fuzz_replay_QtEvents build-asan/qt-soak-session.bin
# replays it.
build-asan/fuzz/pellix_soak "${1:-1000000}" "${2:-900}" "${3:-1}" build-asan/soak-session.bin
build-asan/fuzz/pellix_qt_soak "${1:-1000000}" "${2:-900}" "${3:-1}" build-asan/qt-soak-session.bin
