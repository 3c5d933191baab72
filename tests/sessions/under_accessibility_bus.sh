#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command the way a screen reader's user runs the tool: on X11 (Xvfb), with a private D-Bus
# session bus carrying the AT-SPI accessibility bus and its registry, and Qt's accessibility on.
# Everything it starts it stops again, whatever the command does.
# Usage: under_accessibility_bus.sh [--window-manager] COMMAND [ARGUMENTS...]
#   --window-manager  also runs openbox, so that windows are framed and activated as on a desktop
set -euo pipefail
window_manager=false
own_display=true
case "${1:-}" in
--window-manager)
    window_manager=true
    shift
    ;;
--on-this-desktop) # inside under_desktop.sh: its display, session bus and platform
    own_display=false
    shift
    ;;
esac
work=$(mktemp -d)
pids=()
trap 'stop_session' EXIT
source "$(dirname "$0")/virtual_session.sh"

# the buses' sockets and Qt's runtime files stay in here, apart from any other run
if $own_display; then
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    start_display
    start_session_bus
    export QT_QPA_PLATFORM=xcb
fi
if $window_manager; then
    start_window_manager
fi

# The accessibility bus: the launcher registers org.a11y.Bus on the session bus and starts the bus
# itself.
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
# (asked without starting it: the session bus would otherwise start a launcher of its own)
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 1 400); do # up to 20 s: the machine may be busy
    owned && break
    sleep 0.05
done
owned || { echo "the accessibility bus did not start:"; cat "$work/launcher.log"; exit 1; }
a11y_bus=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
    sed -n 's/.*string "\(.*\)"/\1/p')

# The registry, started here rather than by the bus on first demand, so that it is ours to stop.
registryd=/usr/libexec/at-spi2-registryd
[ -x "$registryd" ] || registryd=/usr/lib/at-spi2-core/at-spi2-registryd
"$registryd" >"$work/registryd.log" 2>&1 &
pids+=($!)
registered() {
    dbus-send --bus="$a11y_bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 1 400); do # up to 20 s: the machine may be busy
    registered && break
    sleep 0.05
done
registered || { echo "the accessibility registry did not start:"; cat "$work/registryd.log"; exit 1; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
set +e
"$@"
status=$?
set -e
exit $status
