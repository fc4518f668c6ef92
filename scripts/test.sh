#!/usr/bin/env bash
# Sets up this machine and runs every test: the ordinary build, the core
# under sanitizers, a bounded run of every fuzzer. The ordinary build's
# ctest summary comes last; a failure of any stage makes the exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

pellix_need_packages $PELLIX_BUILD_PACKAGES $PELLIX_TEST_PACKAGES $PELLIX_FUZZ_PACKAGES
pellix_need_locales en_US.UTF-8 de_DE.UTF-8

jobs=$(nproc)
failed=()

pellix_configure build
cmake --build build

echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)"
pellix_configure_sanitized
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j "$jobs" || failed+=("sanitizer tests (build-asan)")

echo "== Bounded fuzzer runs (build-fuzz)"
pellix_configure_fuzz
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure -j "$jobs" || failed+=("fuzzers (build-fuzz; inputs in build-fuzz/fuzz/artifacts)")

echo "== Tests (build)"
ctest --test-dir build --output-on-failure -j "$jobs" || failed+=("tests (build)")

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
