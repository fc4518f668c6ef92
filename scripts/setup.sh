# Sourced by the other scripts: installs the Debian packages a command needs.
# As root it installs what is missing; otherwise it prints the line to run.

# Packages of another architecture (name:arch) need it added to dpkg first;
# the update before installing then reads its lists.
pellix_need_architecture() {
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Adding the architecture $1"
    dpkg --add-architecture "$1"
  else
    echo "The architecture $1 is missing. Run as root:"
    echo "  dpkg --add-architecture $1"
    exit 1
  fi
}

pellix_missing_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

pellix_need_packages() {
  local missing
  missing=$(pellix_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  else
    echo "Missing packages. Run as root:"
    echo "  apt-get update && apt-get install -y $missing"
    exit 1
  fi
}

# The locales the tests read the POSIX mapping from. Generated only when
# missing and only as root; the tests skip a locale that is not there.
pellix_need_locales() {
  local loc
  for loc in "$@"; do
    locale -a 2>/dev/null | grep -qix "${loc/UTF-8/utf8}" && continue
    if [ "$(id -u)" -eq 0 ]; then
      localedef -i "${loc%%.*}" -f UTF-8 "$loc" >/dev/null 2>&1 || echo "Could not generate $loc"
    else
      echo "Locale $loc is missing; as root run: localedef -i ${loc%%.*} -f UTF-8 $loc"
    fi
  done
}

PELLIX_BUILD_PACKAGES="cmake ninja-build g++ libicu-dev"
PELLIX_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev locales qt6-base-dev"
# The layout check of the sources (.clang-format).
PELLIX_TEST_PACKAGES="$PELLIX_TEST_PACKAGES clang-format"
# The Designer plugin, and the screen reader's view over AT-SPI on a
# virtual X server with a session bus.
PELLIX_TEST_PACKAGES="$PELLIX_TEST_PACKAGES qt6-tools-dev xvfb xauth dbus-daemon dbus-bin"
PELLIX_TEST_PACKAGES="$PELLIX_TEST_PACKAGES at-spi2-core python3-pyatspi"
# The user's keys and clicks of the AT-SPI test of the invoice example.
PELLIX_TEST_PACKAGES="$PELLIX_TEST_PACKAGES xdotool"
# libFuzzer and clang's sanitizer run-times for the fuzz build.
PELLIX_FUZZ_PACKAGES="clang-14 libclang-rt-14-dev"
# scripts/valgrind.sh: memcheck, and a virtual X screen with scripted events.
PELLIX_VALGRIND_PACKAGES="valgrind xvfb xauth xdotool"
# The core built for aarch64 and its tests run under qemu: the cross
# compiler, the emulator and the target's libraries through multiarch.
PELLIX_CROSS_PACKAGES="g++-aarch64-linux-gnu qemu-user libicu-dev:arm64 libgtest-dev:arm64"
PELLIX_CROSS_PACKAGES="$PELLIX_CROSS_PACKAGES libgmock-dev:arm64"
# The widget's header compiled for aarch64 against the arm64 Qt.
PELLIX_CROSS_PACKAGES="$PELLIX_CROSS_PACKAGES qt6-base-dev:arm64 pkgconf"
# The core built for 32-bit ARM (armhf), where long double is binary64 and
# there is no 128-bit integer, as with MSVC; MPFR for its logarithm and
# exponential.
PELLIX_CROSS_PACKAGES="$PELLIX_CROSS_PACKAGES g++-arm-linux-gnueabihf libicu-dev:armhf"
PELLIX_CROSS_PACKAGES="$PELLIX_CROSS_PACKAGES libgtest-dev:armhf libgmock-dev:armhf libmpfr-dev:armhf"
# What the tests read from the system: the fonts the port resolves the
# stored families to, and every glibc locale for the walk over them.
PELLIX_TEST_DATA_PACKAGES="fonts-liberation locales-all"

# Everything the test command installs; scripts/check-test-packages.sh
# proves it holds what the tests use.
pellix_test_command_packages() {
  echo $PELLIX_BUILD_PACKAGES $PELLIX_TEST_PACKAGES $PELLIX_FUZZ_PACKAGES $PELLIX_CROSS_PACKAGES \
    $PELLIX_TEST_DATA_PACKAGES
}

# Configured again when the tree exists, so that options added here since
# reach trees made before.
pellix_configure() {
  local dir=$1; shift
  if [ -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
  else
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
}

# The core and its tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# with g++. Any report fails the run: undefined behaviour does not recover.
pellix_configure_sanitized() {
  pellix_configure build-asan -DPELLIX_BENCH=OFF -DPELLIX_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
}

# The core alone cross-built for aarch64, where long double is binary128 and
# the extended real is computed in software; ctest runs it under qemu.
pellix_configure_aarch64() {
  pellix_configure build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DPELLIX_QT=OFF -DPELLIX_WERROR=ON
}

# The core alone cross-built for 32-bit ARM: the extended real, the
# 128-bit integers and the reading of long decimal texts all our own.
pellix_configure_armhf() {
  pellix_configure build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake \
    -DPELLIX_QT=OFF -DPELLIX_WERROR=ON
}

# PellixEdit.h compiled, not linked, for aarch64 against the arm64 Qt, with
# the build's warnings as errors and Qt's headers as system headers.
pellix_check_widget_header_aarch64() {
  local qt
  qt=$(PKG_CONFIG_LIBDIR=/usr/lib/aarch64-linux-gnu/pkgconfig pkg-config --cflags Qt6Widgets)
  echo '#include <pellix/PellixEdit.h>' |
    aarch64-linux-gnu-g++ -std=c++20 -fsyntax-only -fPIC -Wall -Wextra -Wpedantic -Wshadow \
      -Wconversion -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual -Werror -Iplatform/runtime -Iwidgets \
      ${qt//-I/-isystem } -x c++ -
}

# The libFuzzer build: clang, every library instrumented for coverage and
# sanitized, only the fuzz targets and their support.
pellix_configure_fuzz() {
  pellix_configure build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DPELLIX_WERROR=ON \
    -DPELLIX_TESTS=OFF -DPELLIX_BENCH=OFF -DPELLIX_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
}

# Leaks inside system libraries that no caller can free; see the file.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
