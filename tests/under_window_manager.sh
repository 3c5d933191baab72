#!/usr/bin/env bash
# Runs a window test the way users run the tool: on X11 with a real window manager (Xvfb and
# openbox), so that windows are framed and activated by the manager and dialogs are real windows.
# Usage: under_window_manager.sh TEST_EXECUTABLE [QtTest arguments...]
set -euo pipefail
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/virtual_session.sh"
start_display
# Without a session bus Qt's attempt to start one fails inside libdbus, which leaks (and
# LeakSanitizer says so).
if command -v dbus-daemon >/dev/null; then
    start_session_bus
fi

start_window_manager

export QT_QPA_PLATFORM=xcb
"$@"
