#!/usr/bin/env bash
# Sets up this machine and runs the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

pellix_need_packages $PELLIX_BUILD_PACKAGES

pellix_configure build-demo -DPELLIX_TESTS=OFF -DPELLIX_BENCH=OFF
cmake --build build-demo --target pellix_sample
exec build-demo/app/pellix_sample
