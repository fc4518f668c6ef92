#!/usr/bin/env bash
# Runs under valgrind memcheck, and fails on any error or block definitely
# lost that scripts/valgrind.supp does not name (it names system libraries
# only, never our code):
# 1. the Qt port's start-up, editing and close on the offscreen platform;
# 2. the demonstration program itself on a virtual X screen (Xvfb), driven
#    by a short script of real X events (xdotool): typing into fields, Tab,
#    the Help button (its viewer runs outside valgrind and is closed with
#    Ctrl+Q) and the OK button, which ends the program.
# Not part of the tests: valgrind makes the program many times slower.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

pellix_need_packages $PELLIX_BUILD_PACKAGES $PELLIX_TEST_PACKAGES $PELLIX_VALGRIND_PACKAGES

pellix_configure build
cmake --build build --target pellix_port_life pellix pellix-help pellix_help_file

memcheck=(valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite
          --error-exitcode=1 --suppressions=scripts/valgrind.supp --gen-suppressions=all
          --num-callers=30 --child-silent-after-fork=yes)

QT_QPA_PLATFORM=offscreen "${memcheck[@]}" build/fuzz/pellix_port_life

# A runtime folder of its own, so that Help meets no viewer of the user's.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
  bash -c '
  set -euo pipefail
  "$@" build/app/pellix &
  program=$!
  # Valgrind makes the start-up take seconds; each step waits for its window.
  form=$(timeout 180 xdotool search --sync --onlyvisible --name "^Pellix Control from Varnholt$" | head -1)
  echo "valgrind.sh: the form is shown; typing"
  xdotool windowfocus --sync "$form"
  sleep 2
  xdotool type --delay 150 "Typed 1"
  xdotool key --delay 300 End BackSpace Tab Tab
  xdotool type --delay 150 "12345.67"
  xdotool key --delay 300 Tab ctrl+a ctrl+c Tab ctrl+v Tab
  # The Help button, then its viewer at the contents topic.
  xdotool mousemove --window "$form" 464 316 click 1
  viewer=$(timeout 60 xdotool search --sync --onlyvisible --name "^Contents$" | head -1)
  echo "valgrind.sh: the viewer shows the contents; closing it with Ctrl+Q"
  xdotool windowfocus --sync "$viewer" key ctrl+q
  # The OK button ends the program.
  xdotool windowfocus --sync "$form"
  sleep 1
  echo "valgrind.sh: pressing OK"
  xdotool mousemove --window "$form" 552 316 click 1
  timeout 120 tail --pid="$program" -f /dev/null
  wait "$program"
  echo "valgrind.sh: the program ended cleanly"
' valgrind-demo "${memcheck[@]}"
