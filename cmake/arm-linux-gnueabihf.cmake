# Cross build for 32-bit ARM Linux (armhf) with Debian's cross compiler and
# the armhf libraries of multiarch (dpkg --add-architecture armhf): long
# double is binary64 there and the compiler has no 128-bit integer, as with
# MSVC. The programs run under qemu's user-mode emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
find_program(PELLIX_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELLIX_QEMU_ARM})
