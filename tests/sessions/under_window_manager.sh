#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test the way users run the tool: on X11 with a real window manager (Xvfb and
# openbox), so that windows are framed and activated by the manager and dialogs are real windows.
# With --bare it runs on the X server alone, as a kiosk or a session without a window manager does.
# Usage: under_window_manager.sh [--bare] TEST_EXECUTABLE [QtTest arguments...]
set -euo pipefail
work=$(mktemp -d)
pids=()
trap 'stop_session' EXIT

source "$(dirname "$0")/virtual_session.sh"
# Qt's and the bus's runtime files stay in here, apart from any other run
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
keep_out_of_the_users_home
start_display
# Without a session bus Qt's attempt to start one fails inside libdbus, which leaks (and
# LeakSanitizer says so).
if command -v dbus-daemon >/dev/null; then
    start_session_bus
fi

export QT_QPA_PLATFORM=xcb
if [ "${1:-}" = --bare ]; then
    shift
    export MORVELLAN_NO_WINDOW_MANAGER=1 # nothing activates the window
    "$@"
    exit
fi

start_window_manager
"$@"
