#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with the tool's accessibility on: on X11 (Xvfb), with a private D-Bus session bus
# carrying the AT-SPI accessibility bus and its registry, and Qt's accessibility on, as the desktop's
# accessibility switch turns it on. No screen reader runs: the command starts one, or acts as one.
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
    keep_out_of_the_users_home
    start_display
    start_session_bus
    export QT_QPA_PLATFORM=xcb
fi
if $window_manager; then
    start_window_manager
fi
$own_display && start_accessibility_bus # (a desktop's session has them already)

# Qt's accessibility on without the desktop's switch; no screen reader runs unless the command starts one
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
set +e
"$@"
status=$?
set -e
exit $status
