#!/usr/bin/env bash
# Run by the test command after it has configured build/ (named by $1):
# proves that on a new machine it would install everything its tests use.
# The package tool is made to answer "not installed" for every package (a
# dpkg-query in a temporary folder put first on PATH), and the list the test
# command would then install must hold the package of each file the build
# and the tests used here: tools, libraries, fonts, locale data.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
build=${1:-build}

shim=$(mktemp -d)
trap 'rm -rf "$shim"' EXIT
cat >"$shim/dpkg-query" <<'EOF'
#!/bin/sh
echo "dpkg-query: no packages found matching $*" >&2
exit 1
EOF
chmod +x "$shim/dpkg-query"
would_install=" $(PATH="$shim:$PATH" pellix_missing_packages $(pellix_test_command_packages)) "

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

native=$(dpkg --print-architecture)

# The files the tests depend on, each with what uses it.
probes=()
probe() { probes+=("$1|$2"); }
for tool in cmake ninja g++ clang++-14 clang-format; do
  probe "$(command -v "$tool" || echo "$tool")" "the $tool the test command runs"
done
for dir in GTest_DIR benchmark_DIR Qt6_DIR Qt6Test_DIR Qt6Widgets_DIR Qt6Network_DIR \
           Qt6Designer_DIR Qt6UiPlugin_DIR; do
  probe "$(cache_value "$dir")/${dir%_DIR}Config.cmake" "find_package's $dir"
done
probe "$(cache_value ICU_UC_LIBRARY_RELEASE)" "ICU, found by the build"
probe /usr/include/gmock/gmock.h "the tests' GoogleMock"
probe "$(clang++-14 -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null)" "libFuzzer"
# The aarch64 build: its compiler, the emulator and the target's libraries.
for tool in aarch64-linux-gnu-g++ qemu-aarch64 pkg-config; do
  probe "$(command -v "$tool" || echo "$tool")" "the $tool of the aarch64 build"
done
for file in libicuuc.so cmake/GTest/GTestConfig.cmake libgmock.a pkgconfig/Qt6Widgets.pc; do
  probe "/usr/lib/aarch64-linux-gnu/$file" "the aarch64 build"
done
# The armhf build likewise, with MPFR.
for tool in arm-linux-gnueabihf-g++ qemu-arm; do
  probe "$(command -v "$tool" || echo "$tool")" "the $tool of the armhf build"
done
for file in libicuuc.so cmake/GTest/GTestConfig.cmake libgmock.a libmpfr.so; do
  probe "/usr/lib/arm-linux-gnueabihf/$file" "the armhf build"
done
probe /usr/share/i18n/locales/de_DE "the locale sources localedef reads"
probe /usr/lib/locale/pt_PT.utf8/LC_MONETARY "the walk over every glibc locale"
# The widget's tests on a virtual X server, and a screen reader's view of
# the demonstration over AT-SPI on a session bus.
for tool in xvfb-run xauth dbus-run-session xdotool; do
  probe "$(command -v "$tool" || echo "$tool")" "the $tool the widget's tests run"
done
probe /usr/libexec/at-spi-bus-launcher "the accessibility bus"
probe /usr/lib/python3/dist-packages/pyatspi/__init__.py "the AT-SPI client of the demo's test"
# The families the port's tests expect the stored ones to resolve to.
for family in "Liberation Mono" "Liberation Sans" "Liberation Serif"; do
  probe "$(fc-list -f '%{file}\n' ":family=$family" 2>/dev/null | sort | head -n 1)" "the font $family"
done

# Whether one of the packages owning the file comes with every Debian
# system or is in the list.
provided() {
  local owner
  for owner in "$@"; do
    case "$(dpkg-query -W -f='${Essential} ${Priority}' "$owner")" in yes* | *required) return 0 ;; esac
    [[ "$would_install" == *" $owner "* ]] && return 0
  done
  return 1
}

failed=0
for entry in "${probes[@]}"; do
  file=${entry%%|*} what=${entry#*|}
  # A package of the machine's own architecture by its name alone, another's
  # as name:arch, as the lists spell them.
  owners=$(dpkg -S "$file" 2>/dev/null | head -n 1 | sed "s/: .*//; s/:$native//g; s/,/ /g" || true)
  if [ ! -e "$file" ] || [ -z "$owners" ]; then
    echo "No installed package provides $file for $what"
    failed=1
  elif ! provided $owners; then
    echo "The test command would not install$(printf ' %s' $owners) ($file, for $what)"
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "On a new machine the test command installs the packages of all ${#probes[@]} files its tests use"
exit $failed
