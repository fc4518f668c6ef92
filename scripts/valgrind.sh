#!/usr/bin/env bash
# Runs the Qt port's start-up, editing and close under valgrind memcheck on
# the offscreen platform and prints the leak summary. Not part of the tests:
# valgrind makes the program many times slower. Any block definitely lost
# fails it; no suppressions are needed so far, as Qt, fontconfig and the
# offscreen platform keep what they allocate reachable.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

pellix_need_packages $PELLIX_BUILD_PACKAGES $PELLIX_TEST_PACKAGES valgrind

pellix_configure build
cmake --build build --target pellix_port_life
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full \
  --errors-for-leak-kinds=definite --error-exitcode=1 \
  build/fuzz/pellix_port_life
