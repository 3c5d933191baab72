#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""120 minutes typed into the film length with real keys and Enter, the result read through AT-SPI.

120 minutes of 6000000 bit/s video and 224 kbit/s audio take 5149.5 + 196.9 MB: the result field
must read 5346, where it read 4010 for the default 90 minutes. Run under under_accessibility_bus.sh.
"""

import os
import subprocess
import sys
import time

import pyatspi

# the source tree's test helpers, which autopkgtest runs beside
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "screen_reader"))
from atspi_tree import running, text_of, walk  # noqa: E402

LENGTH = "Dĺžka videa v minútach"
RESULT = "Výsledok v megabajtoch"


def named_fields(timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == "morvellan":
                fields = {o.name: o for o in walk(application) if o.name in (LENGTH, RESULT)}
                if len(fields) == 2:
                    return fields
        time.sleep(0.2)
    return None


def wait_for(field, wanted, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and text_of(field) != wanted:
        time.sleep(0.1)
    return text_of(field)


def main():
    with running([sys.argv[1]]):
        fields = named_fields()
        if fields is None:
            print("FAIL: the window's length and result fields never appeared on the accessibility bus")
            return 1
        before = wait_for(fields[RESULT], "4010")
        if before != "4010":
            print("FAIL: the result reads %r before anything is typed, not 4010" % before)
            return 1
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Morvellan$",
                        "windowfocus", "--sync"], check=True, timeout=30)
        # the length field has the focus with its text selected, so typing replaces it
        subprocess.run(["xdotool", "type", "--delay", "100", "120"], check=True, timeout=10)
        subprocess.run(["xdotool", "key", "--delay", "100", "Return"], check=True, timeout=10)
        length = wait_for(fields[LENGTH], "120")
        result = wait_for(fields[RESULT], "5346")
        print("length %r, result %r" % (length, result))
        if (length, result) != ("120", "5346"):
            print("FAIL: after typing 120 and Enter the length reads %r and the result %r, not 120 and 5346"
                  % (length, result))
            return 1
        print("PASS: 120 minutes typed, 5346 MB read back")
        return 0


if __name__ == "__main__":
    sys.exit(main())
