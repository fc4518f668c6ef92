#!/usr/bin/python3
"""What a screen reader hears of the demonstration program's twelve fields, over AT-SPI.

Run inside a11y-session.sh with the program's path: starts the program,
finds its window on the accessibility bus, and checks each entry's name
(from the label beside it) and text against what the form shows under US
settings.
"""
import os
import subprocess
import sys
import time

import pyatspi

from atspi_tree import entries

EXPECTED = {
    "Standard Text": "Pellix Easy!",
    "Short Date": "02/03/97",
    "Full Date": "02/03/1997",
    "Standard Time": "10:25a",
    "Military Time": "08:00:00",
    "US Phone": "(555)555-0100",
    "US Social Security": "222-33-4444",
    "Integer Numeric": "-780",
    "Real Numeric": "3.1415927",
    "Percentage": "7.75%",
    "US Currency": "$150,400.00",
    "Disabled": "$25,000.00",
}


def find_application(pid, deadline):
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                # Children read before the window showed are cached.
                app.clearCache()
                found = entries(app, [])
                if len(found) >= len(EXPECTED):
                    return found
        time.sleep(0.2)
    return None


def main():
    program = sys.argv[1]
    env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
    proc = subprocess.Popen([program], env=env)
    try:
        found = find_application(proc.pid, time.time() + 30)
        if found is None:
            print("the program's fields never appeared on the accessibility bus")
            return 1
        heard = {}
        states = {}
        for entry in found:
            text = entry.queryText()
            heard[entry.name] = text.getText(0, text.characterCount)
            states[entry.name] = entry.getState()
        failures = 0
        # The program starts in the text sample; the last sample is disabled.
        for name, state, wanted in (("Standard Text", pyatspi.STATE_FOCUSED, True),
                                    ("Disabled", pyatspi.STATE_ENABLED, False),
                                    ("US Currency", pyatspi.STATE_EDITABLE, True)):
            has = name in states and states[name].contains(state)
            if has != wanted:
                print(f"WRONG {name!r}: {pyatspi.stateToString(state)} is {has}")
                failures += 1
        for name, shown in EXPECTED.items():
            got = heard.get(name)
            status = "ok" if got == shown else "WRONG"
            failures += got != shown
            print(f"{status:5} {name!r}: {got!r} (expected {shown!r})")
        unexpected = sorted(set(heard) - set(EXPECTED))
        if unexpected:
            print("entries without the expected names:", unexpected)
            failures += len(unexpected)
        return 1 if failures else 0
    finally:
        proc.terminate()
        proc.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
