#!/usr/bin/python3
"""What a screen reader hears of an impossible date typed into the invoice example, over AT-SPI.

Run inside a11y-session.sh with the example's path: starts it, focuses its
date field, types a date that does not exist and leaves it, and checks that
the field's description says so; then corrects it and checks that the
description is gone.
"""
import os
import subprocess
import sys
import time

import pyatspi

from atspi_tree import entries


def find_entry(pid, name, deadline):
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                app.clearCache()
                for entry in entries(app, []):
                    if entry.name == name:
                        return entry
        time.sleep(0.2)
    return None


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)
    time.sleep(0.5)


def click(entry):
    # A click gives the window the keyboard, as a user's would, and the
    # field the focus; there is no window manager to give it.
    box = entry.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    window = subprocess.run(["xdotool", "search", "--name", "^Invoice$"], check=True,
                            capture_output=True, text=True).stdout.split()[0]
    xdotool("windowfocus", "--sync", window)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")
    # Typing starts at the mask's first position.
    xdotool("key", "Home")


def description(entry):
    # The bridge sends the change; reading it again asks the program.
    entry.clearCache()
    return entry.description


def main():
    program = sys.argv[1]
    env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
    proc = subprocess.Popen([program], env=env)
    try:
        date = find_entry(proc.pid, "Invoice date", time.time() + 30)
        if date is None:
            print("the invoice's date field never appeared on the accessibility bus")
            return 1
        failures = 0
        click(date)
        xdotool("type", "--delay", "100", "1399")
        xdotool("key", "Tab")
        heard = description(date)
        print(f"after 13/99/: {heard!r}")
        failures += heard != "Not a valid date"
        click(date)
        xdotool("type", "--delay", "100", "020397")
        xdotool("key", "Tab")
        heard = description(date)
        print(f"after 02/03/97: {heard!r}")
        failures += heard != ""
        return 1 if failures else 0
    finally:
        proc.terminate()
        proc.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
