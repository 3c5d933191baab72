#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the installed program from its installed desktop entry as a launcher does: gio launch, which
# runs the entry's Exec= as it finds it on PATH, with the installed copy's bin folder first there. The
# program itself must have run: a window named Morvellan maps on the display, shown by a process whose
# executable is the installed copy. Runs under tests/sessions/under_window_manager.sh, on a copy that
# tests/install/from_a_staged_install.sh installed.
# Usage: starts_from_its_desktop_entry.sh INSTALLED_PROGRAM
set -euo pipefail
program=$(readlink -f "${1:?usage: starts_from_its_desktop_entry.sh INSTALLED_PROGRAM}")
bin=$(dirname "$program")
entry=$(dirname "$bin")/share/applications/io.github.morvellan.Morvellan.desktop
[ -f "$entry" ] || { echo "the install put no desktop entry at $entry"; exit 1; }
if ! PATH=$bin:$PATH gio launch "$entry"; then
    echo "gio launch refused the installed entry, whose $(grep '^Exec=' "$entry")"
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
echo "gio launch started nothing that shows a window of $program; the entry's $(grep '^Exec=' "$entry")"
exit 1
