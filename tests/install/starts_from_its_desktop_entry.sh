#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the installed program as a software centre's "Launch" does (GNOME Software, Discover): by the
# desktop id its installed AppStream metadata names (<launchable type="desktop-id">), which GIO looks up
# among the installed desktop entries and runs, the entry's Exec= found on PATH, with the installed
# copy's bin folder first there. The program itself must have run: a window named Morvellan maps on the
# display, shown by a process whose executable is the installed copy. Runs under
# tests/sessions/under_window_manager.sh, on a copy that tests/install/from_a_staged_install.sh installed.
# Usage: starts_from_its_desktop_entry.sh INSTALLED_PROGRAM
set -euo pipefail
program=$(readlink -f "${1:?usage: starts_from_its_desktop_entry.sh INSTALLED_PROGRAM}")
bin=$(dirname "$program")
share=$(dirname "$bin")/share
metainfo=$share/metainfo/io.github.morvellan.Morvellan.metainfo.xml
[ -f "$metainfo" ] || { echo "the install put no AppStream metadata at $metainfo"; exit 1; }
id=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -n "$id" ] || { echo "the metadata names no desktop entry to launch"; exit 1; }
entry=$share/applications/$id
launch='
import sys
from gi.repository import Gio
try:
    app = Gio.DesktopAppInfo.new(sys.argv[1])
except TypeError:  # GIO found no entry of that id, and PyGObject raises on the NULL
    app = None
if app is None:
    sys.exit("no installed desktop entry has the id %s that the metadata launches" % sys.argv[1])
app.launch([], None)
'
if ! PATH=$bin:$PATH XDG_DATA_DIRS=$share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share} /usr/bin/python3 -c "$launch" "$id"; then
    exit 1
fi
for _ in $(seq 1 300); do
    for window in $(xdotool search --onlyvisible --name '^Morvellan$' 2>/dev/null || true); do
        pid=$(xdotool getwindowpid "$window" 2>/dev/null) || continue
        if [ "$(readlink -f "/proc/$pid/exe")" = "$program" ]; then
            echo "the installed program runs (process $pid) and shows its window"
            kill "$pid"
            exit 0
        fi
    done
    sleep 0.1
done
echo "the launch of $id started nothing that shows a window of $program; the entry's $(grep '^Exec=' "$entry")"
exit 1
