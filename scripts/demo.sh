#!/usr/bin/env bash
# Sets up this machine, builds the demonstration program and runs it. With
# no display it runs on a virtual one for a few seconds and saves a
# screenshot instead (PELLIX_SCREENSHOT names the file).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

packages="$PELLIX_BUILD_PACKAGES qt6-base-dev fonts-liberation"
headless=
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless=1
  packages="$packages xvfb xauth imagemagick"
fi
pellix_need_packages $packages

pellix_configure build-demo -DPELLIX_TESTS=OFF -DPELLIX_BENCH=OFF
cmake --build build-demo --target pellix
program=build-demo/app/pellix

[ -z "$headless" ] && exec "$program"

shot=${PELLIX_SCREENSHOT:-$PWD/build-demo/pellix-demo.png}
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" &
  pid=$!
  sleep 3
  import -window root "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
' demo "$program" "$shot"
echo "No display: ran the program on a virtual screen; screenshot saved to $shot"
