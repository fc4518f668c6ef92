#!/usr/bin/env bash
# Sets up this machine and runs every test: the ordinary build, the core
# under sanitizers, a bounded run of every fuzzer, the core cross-built for
# aarch64 and for 32-bit ARM with its tests under qemu, and a Release build
# with its tests.
# Warnings are errors in every tree. The ordinary build's ctest summary
# comes last; a failure of any stage makes the exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

pellix_need_architecture arm64
pellix_need_architecture armhf
pellix_need_packages $(pellix_test_command_packages)
pellix_need_locales en_US.UTF-8 de_DE.UTF-8

jobs=$(nproc)
failed=()

pellix_configure build -DPELLIX_WERROR=ON
echo "== The packages a new machine gets"
scripts/check-test-packages.sh build || failed+=("packages (scripts/check-test-packages.sh)")
cmake --build build
echo "== The sources' layout (.clang-format)"
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror ||
  failed+=("layout (clang-format -i on the files named above)")
# A row shown as its bytes ("/16-byte object <...>") or its index differs
# between builds and says nothing; every parameterised row has a name.
unnamed=$(ctest --test-dir build -N | sed -n 's/^ *Test *#[0-9]*: //p' | grep -E '/[0-9]+$|byte object' || true)
if [ -n "$unnamed" ]; then
  printf 'Parameterised rows without a name:\n%s\n' "$unnamed"
  failed+=("row names (build)")
fi

echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)"
pellix_configure_sanitized
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j "$jobs" || failed+=("sanitizer tests (build-asan)")

echo "== Bounded fuzzer runs (build-fuzz)"
pellix_configure_fuzz
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure -j "$jobs" || failed+=("fuzzers (build-fuzz; inputs in build-fuzz/fuzz/artifacts)")

echo "== The core and its tests on aarch64 under qemu (build-aarch64)"
pellix_configure_aarch64
cmake --build build-aarch64
ctest --test-dir build-aarch64 --output-on-failure -j "$jobs" || failed+=("aarch64 tests (build-aarch64)")
echo "== The core and its tests on 32-bit ARM under qemu (build-armhf)"
pellix_configure_armhf
cmake --build build-armhf
# The two widest sweeps of the expansion check each digit against a reference
# whose 64-bit divisions are library calls on 32-bit ARM (minutes under qemu);
# every other tree runs them, and this one the expansion's other exact checks.
ctest --test-dir build-armhf --output-on-failure -j "$jobs" \
  -E 'DecimalDigits\.MatchesExactExpansion(AcrossTheWholeRange|NextToPowersOfTen)' ||
  failed+=("armhf tests (build-armhf)")
echo "== The widget's header for aarch64 against the arm64 Qt"
pellix_check_widget_header_aarch64 || failed+=("widget header for aarch64")

echo "== Release build and its tests (build-release)"
# The benchmarks are built in build/ already; Release reruns the tests.
pellix_configure build-release -DCMAKE_BUILD_TYPE=Release -DPELLIX_WERROR=ON -DPELLIX_BENCH=OFF
cmake --build build-release
ctest --test-dir build-release --output-on-failure -j "$jobs" ||
  failed+=("tests (build-release)")

echo "== Tests (build)"
ctest --test-dir build --output-on-failure -j "$jobs" || failed+=("tests (build)")

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
