# Cross build for aarch64 Linux with Debian's cross compiler and the arm64
# libraries of multiarch (dpkg --add-architecture arm64); the programs run
# under qemu's user-mode emulation, tests and their discovery alike.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
find_program(PELLIX_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELLIX_QEMU_AARCH64})
