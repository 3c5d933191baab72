#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader gets of the window, read through the real accessibility bus (AT-SPI).

Starts the program, finds its window through the AT-SPI registry, checks the name and role of every
field, button and the pie; walks the boxes with Enter and Tab, which pass over the buttons while no
screen reader runs; then types a film length and Enter with real keys and checks that the new result and
fill are announced and read; last, listens for the focus as a screen reader does, presses the globe with
the space bar and reads the version check's answer, from an update server on 127.0.0.1 that holds
version 2.4 (a proxy the program is sent to).
Run it under tests/sessions/under_accessibility_bus.sh, which provides the display, the buses and the registry:

    under_accessibility_bus.sh /usr/bin/python3 atspi_reads_the_window.py PROGRAM
"""

import os
import struct
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import pyatspi
from gi.repository import GLib

from atspi_tree import running, text_of, walk

# (role, name) of every control a user reaches; the combo boxes and the spin box show their text as
# the text field inside them.
FIELDS = [
    ("combo box", "Dĺžka videa v minútach", "90"),
    ("combo box", "Dátový tok videa v bitoch za sekundu", "6000000"),
    ("combo box", "Audio 1 v kilobitoch za sekundu", "224"),
    ("combo box", "Audio 2 v kilobitoch za sekundu", "0"),
    ("combo box", "Audio 3 v kilobitoch za sekundu", "0"),
    ("combo box", "Dĺžka menu 1 v sekundách", "0"),
    ("combo box", "Dátový tok videa menu 1 v bitoch za sekundu", "0"),
    ("combo box", "Audio menu 1 v kilobitoch za sekundu", "0"),
    ("combo box", "Dĺžka menu 2 v sekundách", "0"),
    ("combo box", "Dátový tok videa menu 2 v bitoch za sekundu", "0"),
    ("combo box", "Audio menu 2 v kilobitoch za sekundu", "0"),
    ("text", "Bonus v megabajtoch", "0"),
    ("text", "Výsledok v megabajtoch", "4010"),
    ("spin button", "Počet diskov DVD alebo CD", "1"),
    ("combo box", "Médium v megabajtoch", "4460"),
]
BUTTONS = [
    "Výpočet",
    "Dopasovať video do kapacity média",
    "Kopírovať dátový tok videa v bitoch za sekundu do schránky",
    "Kopírovať dátový tok videa v kilobitoch za sekundu do schránky",
    "Hľadať novšiu verziu",
]
# where six Tabs from the film length go without a screen reader
TAB_FROM_THE_FILM_LENGTH = [FIELDS[i][1] for i in range(1, 7)]
GAUGE = "Zaplnenie média"
# Where the compositor draws no title bars (mutter and weston under Wayland), the window's own strip.
STRIP_BUTTONS = ["Ponuka okna", "Minimalizovať", "Zavrieť"]
OWN_STRIP = os.environ.get("MORVELLAN_DESKTOP") in ("weston", "mutter-wayland")
TITLE = "Morvellan"
GLOBE = "Hľadať novšiu verziu"
# what the version check says of version 2.4, and what it says when it could not fetch at all
NOTHING_NEWER = "Novsia verzia zatial neexistuje :-)"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def find_application(timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == "morvellan":
                frames = [o for o in walk(application) if o.name == "Morvellan"]
                if frames and any(o.getRoleName() == "progress bar" for o in walk(application)):
                    return application
        time.sleep(0.1)
    return None


# AT-SPI calls a push button "push button" up to at-spi2 2.48 (Debian 12), "button" after it (Debian 13).
PUSH_BUTTON = ("push button", "button")


def controls_by_name(application):
    found = {}
    for accessible in walk(application):
        role = accessible.getRoleName()
        if role in ("combo box", "text", "spin button", "progress bar") + PUSH_BUTTON:
            parent = accessible.parent
            if role == "text" and parent is not None and parent.getRoleName() in ("combo box", "spin button"):
                continue  # the text field inside a box, which says its box's name
            check(accessible.name not in found, "two controls are named %r" % accessible.name)
            found[accessible.name] = accessible
    return found


def gauge_value(gauge):
    return gauge.queryValue().currentValue


class UpdateServer(BaseHTTPRequestHandler):
    """The update server, reached as a proxy: the version file holds 2.4, one little-endian double."""

    asked = []

    def do_GET(self):
        UpdateServer.asked.append(self.path)
        body = struct.pack("<d", 2.4) if self.path.endswith("/calc.ver") else b""
        self.send_response(200 if body else 404)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *arguments):
        pass


def dialog_texts(application):
    """The labels of the program's dialogs, as a screen reader reads them (the main window is its frame)."""
    return [o.name for window in application if window is not None and window.getRoleName() != "frame"
            for o in walk(window) if o.getRoleName() == "label" and o.name]


def states_of(accessible):
    """Its states as the program has them now, not as AT-SPI's cache last heard them."""
    accessible.clearCache()
    return accessible.getState()


def focused_field(controls):
    """The name of the field that holds the keyboard focus (a box's text field holds it for its box)."""
    for name, control in controls.items():
        if any(states_of(c).contains(pyatspi.STATE_FOCUSED) for c in [control] + [c for c in control if c is not None]):
            return name
    return None


def wait_for(condition, seconds=10.0):
    deadline = time.monotonic() + seconds
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.1)
    return condition()


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True, timeout=30)


def focusable_buttons(controls):
    return [name for name in BUTTONS if states_of(controls[name]).contains(pyatspi.STATE_FOCUSABLE)]


def enter_and_tab_walk_the_boxes(controls):
    """Enter and Tab without a screen reader, Qt's accessibility on as the desktop's switch turns it on:
    the boxes alone, in their order. Enter, Enter, 5, Enter puts 5 into Audio 1, which completes it to
    512: 90 min of 6000000 bit/s and 512 kbit/s, 3862.38 + 337.5 MB. Leaves the window as it found it."""
    check(focusable_buttons(controls) == [], "with no screen reader the buttons %s take the focus" % focusable_buttons(controls))
    film, audio1, result = "Dĺžka videa v minútach", "Audio 1 v kilobitoch za sekundu", "Výsledok v megabajtoch"
    if not check(wait_for(lambda: focused_field(controls) == film), "the film length never had the focus"):
        return
    keys("Return", "Return", "5", "Return")
    wait_for(lambda: text_of(controls[result]) == "4199")
    check((text_of(controls[audio1]), text_of(controls[result])) == ("512", "4199"),
          "Enter, Enter, 5, Enter left Audio 1 at %r and the result at %r, not 512 and 4199; the focus is on %r"
          % (text_of(controls[audio1]), text_of(controls[result]), focused_field(controls)))
    # Audio 1 back to 224, then from the film length six times Tab, and back
    keys("shift+Tab", "2", "2", "4", "Return")
    check(wait_for(lambda: text_of(controls[result]) == "4010"), "Audio 1 typed back to 224 leaves the result at %r"
          % text_of(controls[result]))
    keys("shift+Tab", "shift+Tab", "shift+Tab")
    check(wait_for(lambda: focused_field(controls) == film), "Shift+Tab went to %r" % focused_field(controls))
    visited = []
    for _ in TAB_FROM_THE_FILM_LENGTH:
        before = focused_field(controls)
        keys("Tab")
        wait_for(lambda: focused_field(controls) not in (before, None), 5)
        visited.append(focused_field(controls))
    check(visited == TAB_FROM_THE_FILM_LENGTH, "six Tabs from the film length visit %s" % visited)
    keys(*["shift+Tab"] * len(TAB_FROM_THE_FILM_LENGTH))
    check(wait_for(lambda: focused_field(controls) == film), "Shift+Tab went back to %r" % focused_field(controls))


def press_with_the_space_bar(control):
    """Gives the control the focus, as Tab does for a screen reader's user, and presses the space bar."""
    control.queryComponent().grabFocus()
    deadline = time.monotonic() + 10
    while not control.getState().contains(pyatspi.STATE_FOCUSED) and time.monotonic() < deadline:
        time.sleep(0.1)
    subprocess.run(["xdotool", "key", "--delay", "100", "space"], check=True, timeout=10)


def main():
    program = sys.argv[1]
    server = ThreadingHTTPServer(("127.0.0.1", 0), UpdateServer)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    environment = {k: v for k, v in os.environ.items() if k.lower() != "no_proxy"}
    environment["http_proxy"] = "http://127.0.0.1:%d" % server.server_address[1]
    with running([program], env=environment):
        try:
            application = find_application()
            if not check(application is not None, "the window never appeared on the accessibility bus"):
                return
            controls = controls_by_name(application)
            windows = [o for o in application if o is not None]
            check([(w.getRoleName(), w.name) for w in windows] == [("frame", "Morvellan")],
                  "the application shows %s, not one frame named Morvellan" % [(w.getRoleName(), w.name) for w in windows])
            # one window, not a window inside a window: no window named Morvellan holds controls below it
            # (the header panel, a frame by its border, is named Morvellan too, and holds nothing)
            inner = [(o.getRoleName(), o.childCount) for o in walk(windows[0]) if o.name == "Morvellan"][1:] if windows else []
            check(not any(role == "frame" and children > 0 for role, children in inner),
                  "the window holds a window: %s" % inner)

            # every field by its own name, in its role, with its text as its value
            for role, name, text in FIELDS:
                control = controls.get(name)
                if check(control is not None, "no control named %r" % name):
                    check(control.getRoleName() == role, "%r is a %s, not a %s" % (name, control.getRoleName(), role))
                    check(text_of(control) == text, "%r reads %r, not %r" % (name, text_of(control), text))
            for name in BUTTONS + (STRIP_BUTTONS if OWN_STRIP else []):
                control = controls.get(name)
                if check(control is not None, "no button named %r" % name):
                    check(control.getRoleName() in PUSH_BUTTON, "%r is a %s" % (name, control.getRoleName()))
            if OWN_STRIP and controls.get(STRIP_BUTTONS[1]) is not None:
                # the strip reads as a title bar does: the title shown, its buttons pressed but never focused,
                # so that Tab goes round the form's fields as where the desktop draws the title bar
                strip = controls[STRIP_BUTTONS[1]].parent
                titles = [o.name for o in strip if o is not None and o.getRoleName() == "label"
                          and o.getState().contains(pyatspi.STATE_SHOWING)]
                check(titles == [TITLE], "the title strip shows %r, not the title %r" % (titles, TITLE))
                for name in STRIP_BUTTONS:
                    if controls.get(name) is not None:
                        check(not controls[name].getState().contains(pyatspi.STATE_FOCUSABLE),
                              "the title strip's %r takes the focus" % name)
            gauge = controls.get(GAUGE)
            if check(gauge is not None, "no pie named %r" % GAUGE):
                check(gauge.getRoleName() == "progress bar", "the pie is a %s" % gauge.getRoleName())
                value = gauge.queryValue()
                check((value.minimumValue, value.maximumValue) == (0, 100),
                      "the pie runs %s ... %s" % (value.minimumValue, value.maximumValue))
                check(gauge_value(gauge) == 89, "the pie reads %s, not 89" % gauge_value(gauge))
            everything = len(FIELDS) + len(BUTTONS) + 1 + (len(STRIP_BUTTONS) if OWN_STRIP else 0)
            check(len(controls) == everything, "%d named controls, not %d: %s" % (len(controls), everything, sorted(controls)))
            if failures:
                return

            if "WAYLAND_DISPLAY" not in os.environ:  # under Wayland the compositor gives a new window the keys
                subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Morvellan$",
                                "windowfocus", "--sync"], check=True, timeout=10)
            enter_and_tab_walk_the_boxes(controls)
            if failures:
                return

            # a length of 45 minutes and Enter, typed with real keys: the result and the fill are announced
            heard = []

            def listen(event):
                source = event.source
                heard.append((str(event.type), source.name if source is not None else None))

            kinds = ["object:text-changed", "object:property-change:accessible-value",
                     "object:property-change:accessible-name"]
            pyatspi.Registry.registerEventListener(listen, *kinds)

            def type_keys():
                if "WAYLAND_DISPLAY" not in os.environ:  # under Wayland the compositor gives a new window the keys
                    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Morvellan$",
                                    "windowfocus", "--sync"], check=True, timeout=10)
                subprocess.run(["xdotool", "type", "--delay", "100", "4"], check=True, timeout=10)
                subprocess.run(["xdotool", "key", "--delay", "100", "Return"], check=True, timeout=10)
                return False

            def announced():
                result = any(kind.startswith("object:text-changed:insert") and name == "Výsledok v megabajtoch"
                             for kind, name in heard)
                fill = any(kind == "object:property-change:accessible-value" and name == GAUGE for kind, name in heard)
                return result and fill

            started = time.monotonic()

            def stop_when_heard():
                if announced() or time.monotonic() - started > 20:
                    pyatspi.Registry.stop()
                    return False
                return True

            GLib.timeout_add(300, type_keys)
            GLib.timeout_add(100, stop_when_heard)
            pyatspi.Registry.start()
            pyatspi.Registry.deregisterEventListener(listen, *kinds)

            check(any(kind.startswith("object:text-changed:insert") and name == "Výsledok v megabajtoch" for kind, name in heard),
                  "the new result was not announced; heard %s" % heard)
            check(any(kind == "object:property-change:accessible-value" and name == GAUGE for kind, name in heard),
                  "the new fill was not announced; heard %s" % heard)
            # 45 min of 6000000 bit/s video and 224 kbit/s audio: 1931.19 + 73.83 MB, 2005 of 4460 MB is 44 %
            check(text_of(controls["Dĺžka videa v minútach"]) == "45", "the length reads %r" % text_of(controls["Dĺžka videa v minútach"]))
            check(text_of(controls["Výsledok v megabajtoch"]) == "2005", "the result reads %r, not 2005" % text_of(controls["Výsledok v megabajtoch"]))
            check(gauge_value(gauge) == 44, "the pie reads %s, not 44" % gauge_value(gauge))
            check(any(o.getRoleName() == "label" and o.name == "44%" for o in walk(application)),
                  "no label reads 44%")

            # a screen reader starts: a program listening for the focus on the accessibility bus, as Orca
            # does; the buttons become tab stops, and stop being so when it goes
            def reader(event):
                pass

            pyatspi.Registry.registerEventListener(reader, "focus:", "object:state-changed:focused")
            check(wait_for(lambda: focusable_buttons(controls) == BUTTONS),
                  "with a screen reader listening only %s take the focus" % focusable_buttons(controls))
            # the version check, answered by the server: the HTTP module is found where the program looks
            press_with_the_space_bar(controls[GLOBE])
            deadline = time.monotonic() + 30  # the fetch gives up after 10 s at most
            while not dialog_texts(application) and time.monotonic() < deadline:
                time.sleep(0.2)
            time.sleep(0.5)  # the dialog's labels come with it, a moment apart at most
            said = dialog_texts(application)
            check(NOTHING_NEWER in said, "the version check says %r, not %r; the server was asked for %s"
                  % (said, NOTHING_NEWER, UpdateServer.asked or "nothing"))
            pyatspi.Registry.deregisterEventListener(reader, "focus:", "object:state-changed:focused")
            check(wait_for(lambda: focusable_buttons(controls) == []),
                  "with the screen reader gone %s still take the focus" % focusable_buttons(controls))
        finally:
            server.shutdown()


if __name__ == "__main__":
    main()
    if failures:
        print("%d checks failed" % len(failures))
        sys.exit(1)
    print("PASS: names, roles, values, the announced result and the version check's answer, read through AT-SPI")
