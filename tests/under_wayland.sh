#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test natively under a real Wayland compositor: weston with its desktop shell, on its
# X11 backend inside a virtual X display, so that real key presses and clicks (xdotool, on that display)
# reach the program through the compositor, as a user's keyboard and mouse do.
# Usage: under_wayland.sh TEST_EXECUTABLE [QtTest arguments...]
set -euo pipefail
work=$(mktemp -d)
pids=()
trap 'stop_session' EXIT

# the compositor's socket and Qt's runtime files stay in here, apart from any other run
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

source "$(dirname "$0")/virtual_session.sh"
start_display
if command -v dbus-daemon >/dev/null; then
    start_session_bus
fi

# the desktop shell as it comes, less its animations, so that the screen settles at once
cat >"$work/weston.ini" <<'INI'
[shell]
startup-animation=none
animation=none
close-animation=none
focus-animation=none
INI
HOME=$work weston --backend=x11-backend.so --width=1024 --height=768 --socket=wayland-morvellan \
    --idle-time=0 --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 200); do
    [ -S "$XDG_RUNTIME_DIR/wayland-morvellan" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/wayland-morvellan" ] || { echo "weston did not start:"; cat "$work/weston.log"; exit 1; }

export WAYLAND_DISPLAY=wayland-morvellan
export QT_QPA_PLATFORM=wayland
set +e
"$@"
status=$?
set -e
[ $status -eq 0 ] || { echo "---- weston's log"; tail -n 20 "$work/weston.log"; }
exit $status
