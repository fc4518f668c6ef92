#!/bin/sh
# Runs a command as a desktop with a screen reader would: a session bus, a
# virtual X server, and the accessibility bus that Qt's bridge and AT-SPI
# clients meet on. Qt's bridge is forced on, as a running screen reader
# would turn it on.
set -eu
if [ -z "${PELLIX_A11Y_INSIDE:-}" ]; then
  export PELLIX_A11Y_INSIDE=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
# Qt looks for the accessibility bus once, at start-up: asking for its
# address starts it (the session bus activates it) before Qt looks.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec "$@"
