# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run a test in a session of its own: a virtual display and a session bus.
# The sourcing script provides $work (a private folder) and the array pids (what its cleanup stops).

# A process and everything it started, the youngest first.
descendants() {
    local child
    for child in $(pgrep -P "$1" || true); do
        descendants "$child"
        echo "$child"
    done
}

# whether a process still runs (a zombie has ended; its parent reaps it)
running() {
    [ -e "/proc/$1/stat" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]
}

# Stops a process and all it started: SIGTERM to each, the youngest first, so that each parent is still
# there to reap its child; two seconds for all of them, then SIGKILL to what is left, so that a wedged
# compositor or screen reader never holds the run.
stop_tree() {
    local tree process
    tree=($(descendants "$1") "$1")
    kill "${tree[@]}" 2>/dev/null || true
    local deadline=$(($(date +%s%N) + 2000000000))
    while [ "$(date +%s%N)" -lt $deadline ]; do
        local left=false
        for process in "${tree[@]}"; do
            running "$process" && { left=true; break; }
        done
        $left || return 0
        sleep 0.05
    done
    kill -KILL "${tree[@]}" 2>/dev/null || true
}

# Every process of the session carries this in its environment, also one that left its parent to live
# on its own (KWin's kglobalaccel5 does): it would hold the test's output open, and ctest with it.
export MORVELLAN_SESSION=$work

# Stops everything the session started, newest first (a bus before the bus it is registered on, the
# display last), then whatever of the session is left, and removes the private folder. Sourcing scripts
# run it on exit.
stop_session() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop_tree "${pids[i]}"
        wait "${pids[i]}" 2>/dev/null || true
    done
    local environ
    for environ in /proc/[0-9]*/environ; do
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "MORVELLAN_SESSION=$work"; then
            environ=${environ#/proc/}
            [ "${environ%/environ}" = $$ ] || kill -KILL "${environ%/environ}" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}

# waits for a started program to write its first line into a file, or says why it did not: up to 20 s,
# the machine may be busy with other work (another run of the suite, a build)
wait_for_line() {
    local file=$1 program=$2 log=$3
    for _ in $(seq 1 400); do
        [ -s "$file" ] && return 0
        sleep 0.05
    done
    echo "$program did not start:"
    cat "$log"
    exit 1
}

# Xvfb picks a free display itself and writes its number, so parallel runs never collide: the name it
# takes in the abstract socket namespace, which every X server on the machine shares, is what keeps two
# servers off the same number. (Without it, a second server removes the first one's socket file.)
# -noreset: by default the server resets when its last client leaves, and refuses connections while it
# does; the first client after the check below (openbox, the registry) would then fail to connect.
# MORVELLAN_SCREENS=2 gives the display two monitors side by side, 1024x768 each, on one screen: RandR
# monitors, as a desktop with two monitors has them.
start_display() {
    local screens=(-screen 0 1024x768x24)
    [ "${MORVELLAN_SCREENS:-1}" = 2 ] && screens=(-screen 0 2048x768x24)
    Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_for_line "$work/display" Xvfb "$work/xvfb.log"
    export DISPLAY=":$(head -n 1 "$work/display")"
    # the number comes when the server listens; it must also answer before anything connects to it
    for _ in $(seq 1 400); do
        if xprop -root WM_NAME >/dev/null 2>&1; then
            if [ "${MORVELLAN_SCREENS:-1}" = 2 ]; then
                # pixels/millimetres: 1024 pixels wide on 271 mm, 768 high on 203 mm (96 DPI)
                xrandr --setmonitor left 1024/271x768/203+0+0 screen >/dev/null
                xrandr --setmonitor right 1024/271x768/203+1024+0 none >/dev/null
            fi
            return 0
        fi
        sleep 0.05
    done
    echo "Xvfb on $DISPLAY does not answer:"
    cat "$work/xvfb.log"
    exit 1
}

# The session's own home and settings, for every program of the session: the buses and what they start
# (dconf's service, the accessibility bus's launcher) among them, since a service the bus starts has the
# bus's environment. The desktops' settings keep their defaults, in memory. Nothing of the user's own
# home is read or written: Orca, setting the desktop's accessibility switch as it starts, once wrote it
# into the user's dconf database through the session bus's dconf service.
keep_out_of_the_users_home() {
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
        XDG_CACHE_HOME=$work/home/.cache XDG_STATE_HOME=$work/home/.local/state GSETTINGS_BACKEND=memory
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
}

# A session bus of its own, as every desktop has, so that nothing of the user's desktop is seen or
# touched.
start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
    pids+=($!)
    wait_for_line "$work/bus" dbus-daemon "$work/dbus.log"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# whether a window manager runs on the display: it names its check window on the root
window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# openbox as the window manager, with its settings in the private folder: windows are framed and
# activated by a real manager, and dialogs are real windows.
start_window_manager() {
    HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 400); do # up to 20 s: the machine may be busy
        window_manager_runs && return 0
        sleep 0.05
    done
    echo "openbox did not start:"
    cat "$work/openbox.log"
    exit 1
}

# The accessibility bus and its registry, as a desktop session starts them (its autostart runs the
# launcher with --launch-immediately; the registry comes on the bus's first demand, here at once, so
# that it runs whoever asks). Qt 6.8 takes a running registry for assistive technology. With the argument
# "switch-on", the desktop's accessibility switch is on as well (AT-SPI's IsEnabled), as it stays for
# anyone who once ran Orca, which sets it, or turned it on in the desktop's settings.
start_accessibility_bus() {
    local launcher=/usr/libexec/at-spi-bus-launcher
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
    local address
    address=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
        sed -n 's/.*string "\(.*\)"/\1/p')
    # the registry, started here rather than by the bus, so that it is the session's to stop
    local registryd=/usr/libexec/at-spi2-registryd
    [ -x "$registryd" ] || registryd=/usr/lib/at-spi2-core/at-spi2-registryd
    "$registryd" >"$work/registryd.log" 2>&1 &
    pids+=($!)
    registered() {
        dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q 'boolean true'
    }
    for _ in $(seq 1 400); do
        registered && break
        sleep 0.05
    done
    registered || { echo "the accessibility registry did not start:"; cat "$work/registryd.log"; exit 1; }
    if [ "${1:-}" = switch-on ]; then
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
            string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
    fi
}
