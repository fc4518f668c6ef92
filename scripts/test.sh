#!/usr/bin/env bash
# Sets up this machine and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

pellix_need_packages $PELLIX_BUILD_PACKAGES $PELLIX_TEST_PACKAGES
pellix_need_locales en_US.UTF-8 de_DE.UTF-8

pellix_configure build
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
