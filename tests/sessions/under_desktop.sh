#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test on a real desktop's own compositor or window manager, inside a virtual X display,
# so that real key presses and clicks (xdotool, on that display) reach the program through it, as a
# user's keyboard and mouse do:
#   weston           weston's desktop shell, Wayland, on its X11 backend
#   mutter-wayland   GNOME's mutter as a Wayland compositor, nested in a window on the display
#   mutter-x11       mutter as the X11 window manager
#   kwin-wayland     KDE Plasma's KWin as a Wayland compositor, nested, with its Breeze title bars
#   kwin-x11         KWin as the X11 window manager
#   openbox-x11      openbox, LXDE's and LXQt's window manager
#   xfwm4-x11        Xfce's xfwm4, its compositor off
#   muffin-x11       Cinnamon's muffin (it always composites; Cinnamon's animations are the shell's)
#   marco-x11        MATE's marco, its compositor off
#   metacity-x11     GNOME Flashback's metacity, its compositor off
#   sway             sway, the tiling Wayland compositor, nested, run as an unprivileged user
# Each draws on black, and draws nothing else: the window is what is not black on a screenshot.
# The test hears which desktop it runs on from MORVELLAN_DESKTOP.
# Usage: under_desktop.sh DESKTOP TEST_EXECUTABLE [arguments...]
set -euo pipefail
desktop=${1:?usage: under_desktop.sh DESKTOP COMMAND...}
shift
work=$(mktemp -d)
pids=()
trap 'stop_session' EXIT

# the compositor's socket and the programs' runtime files stay in here, apart from any other run
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export MORVELLAN_DESKTOP=$desktop MORVELLAN_DESKTOP_LOG=$work/desktop.log
# with MORVELLAN_TRACE_REQUESTS=1 a Wayland compositor writes every request it receives into its log
trace=()
[ "${MORVELLAN_TRACE_REQUESTS:-}" = 1 ] && trace=(env WAYLAND_DEBUG=server)
socket=wayland-morvellan
# the command that runs the desktop's own programs and the test; sway's is another user's (below)
as_user=()
# The suite runs with the offscreen platform; the desktop and what its bus starts (KWin's key daemon) are
# real programs on the display. A key daemon on the offscreen platform grabs no keys, and KWin under X11
# then never hears Alt+F4 or its maximise key. The test itself gets its platform below.
unset QT_QPA_PLATFORM

source "$(dirname "$0")/virtual_session.sh"
keep_out_of_the_users_home
start_display
start_session_bus
# What the desktop's session runs beside its programs (docs/desktops.md tells each one):
# the accessibility bus with its registry, which every desktop's autostart starts and GTK's bridge would
# start anyway; the accessibility switch on where users who once ran Orca have it; the desktop named,
# so that Qt takes GTK's platform theme there as it does for the desktop's users.
case "$desktop" in
mutter-x11)
    start_accessibility_bus switch-on
    export XDG_CURRENT_DESKTOP=GNOME
    ;;
xfwm4-x11)
    start_accessibility_bus
    export XDG_CURRENT_DESKTOP=XFCE
    ;;
*) start_accessibility_bus ;;
esac

# waits until the desktop answers (the command given succeeds), or says why it did not start
wait_for_desktop() {
    for _ in $(seq 1 300); do
        "$@" && return 0
        kill -0 "${pids[-1]}" 2>/dev/null || break
        sleep 0.05
    done
    echo "$desktop did not start:"
    cat "$work/desktop.log"
    exit 1
}

# xfsettingsd takes the clipboard manager's selection last, once its other helpers have started
clipboard_manager_runs() {
    /usr/bin/python3 -c '
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
display = x.XOpenDisplay(None)
sys.exit(0 if display and x.XGetSelectionOwner(display, x.XInternAtom(display, b"CLIPBOARD_MANAGER", 0)) else 1)'
}

socket_listens() {
    [ -S "$XDG_RUNTIME_DIR/$socket" ]
}

# KWin takes its keys (Alt+F4, its maximise key) through kglobalaccel, which the session bus starts
# when KWin registers them; on a busy machine that takes a while after KWin manages windows
kwin_keys_registered() {
    dbus-send --session --print-reply --dest=org.kde.kglobalaccel /component/kwin \
        org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null | grep -q '"Window Close"'
}

# keys reach a nested compositor only while the pointer rests on its window, which fills the display
point_into_the_display() {
    xdotool mousemove 1020 760
}

# weston's X11 backend moves its own pointer by the X pointer's steps, not to where the X pointer is, so
# the two stand apart by however far apart they began, and xdotool's clicks land beside their spot.
# Pushed into two opposite corners, weston's pointer stops at the screen's edge as the X pointer does;
# from then on the two are one. (The first step after weston starts only tells it where the X pointer
# is.) weston draws its cursor where its pointer is, on a screen black elsewhere: once it shows in the
# corner of rest and nowhere else, the pointer is there. (The brightest grey is read from the red
# channel: ImageMagick 7, Debian 13's, counts the screenshot's opaque alpha channel in as well.)
align_westons_pointer() {
    for _ in $(seq 1 300); do
        xdotool mousemove 511 383 mousemove 0 0 mousemove 1023 767 mousemove 1020 760
        import -window root "$work/pointer.png" 2>/dev/null &&
            [ "$(convert "$work/pointer.png" -fill black -draw 'rectangle 980,720 1023,767' -colorspace gray \
                -format '%[fx:maxima.r]' info:)" = 0 ] &&
            [ "$(convert "$work/pointer.png" -crop 44x48+980+720 -colorspace gray -format '%[fx:maxima.r]' info:)" != 0 ] &&
            return 0
        sleep 0.1
    done
    echo "weston's pointer never came to rest where the X pointer is"
    exit 1
}

# mutter listens before it has drawn its background; a test compares screenshots with it
wait_for_the_background() {
    for _ in $(seq 1 300); do
        [ "$(import -window root -colorspace gray -format '%[fx:maxima.r]' info: 2>/dev/null)" != 0 ] && return 0
        sleep 0.1
    done
    echo "$desktop drew nothing"
    exit 1
}

case "$desktop" in
weston)
    # the desktop shell as it comes, less its animations, so that the screen settles at once, and less
    # the on-screen keyboard that weston 14 (Debian 13's) shows under a focused text box and hides as a
    # menu opens, for a keyboard the display has already
    cat >"$work/weston.ini" <<'INI'
[shell]
background-color=0xff000000
panel-position=none
startup-animation=none
animation=none
close-animation=none
focus-animation=none
[input-method]
path=
INI
    "${trace[@]}" weston --backend=x11-backend.so --width=1024 --height=768 --socket=$socket \
        --idle-time=0 --config="$work/weston.ini" >"$work/desktop.log" 2>&1 &
    pids+=($!)
    wait_for_desktop socket_listens
    align_westons_pointer
    ;;
mutter-wayland)
    MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 "${trace[@]}" mutter --wayland --nested --no-x11 --wayland-display=$socket \
        >"$work/desktop.log" 2>&1 &
    pids+=($!)
    wait_for_desktop socket_listens
    point_into_the_display
    wait_for_the_background
    ;;
openbox-x11)
    openbox --sm-disable >"$work/desktop.log" 2>&1 &
    pids+=($!)
    wait_for_desktop window_manager_runs
    ;;
mutter-x11)
    mutter --x11 --replace >"$work/desktop.log" 2>&1 &
    pids+=($!)
    wait_for_desktop window_manager_runs
    ;;
kwin-wayland)
    # Debian's binary carries a file capability, which a process in a sandbox may not gain; a copy has
    # none, and must keep its name, which KWin's platform plugin checks.
    mkdir "$work/bin"
    cp "$(command -v kwin_wayland)" "$work/bin/kwin_wayland"
    "${trace[@]}" "$work/bin/kwin_wayland" --x11-display "$DISPLAY" --socket $socket --width 1024 --height 768 \
        --no-lockscreen >"$work/desktop.log" 2>&1 &
    pids+=($!)
    wait_for_desktop socket_listens
    wait_for_desktop kwin_keys_registered
    point_into_the_display
    ;;
kwin-x11)
    # Plasma 6's session starts the key daemon itself (KDE's own autostart); Plasma 5's bus starts it
    # when KWin first asks
    for keys in /usr/lib/*/libexec/kglobalacceld; do
        [ -x "$keys" ] || continue
        "$keys" >"$work/keys.log" 2>&1 &
        pids+=($!)
    done
    kwin_x11 --replace >"$work/desktop.log" 2>&1 &
    pids+=($!)
    wait_for_desktop window_manager_runs
    wait_for_desktop kwin_keys_registered
    # the daemon has the shortcuts by name, but can it grab them on the display?
    if grep -qs 'Could not find any platform plugin' "$work/dbus.log" "$work/keys.log"; then
        echo "KWin's key daemon has no way to grab keys on $DISPLAY:"
        cat "$work/dbus.log" "$work/keys.log" 2>/dev/null
        exit 1
    fi
    ;;
xfwm4-x11)
    # its settings from xfconfd, which the session bus starts, kept in the session's home; GTK's bridge to
    # the accessibility bus loaded, as in every GTK program
    xfwm4 --compositor=off --replace >"$work/desktop.log" 2>&1 &
    pids+=($!)
    wait_for_desktop window_manager_runs
    # then Xfce's settings daemon, as the session starts it after the manager (its clipboard manager keeps
    # what a closed program copied); kept before the manager in the list, whose last one is the manager
    xfsettingsd >"$work/xfsettingsd.log" 2>&1 &
    pids=("${pids[@]:0:${#pids[@]}-1}" "$!" "${pids[-1]}")
    wait_for_desktop clipboard_manager_runs
    ;;
muffin-x11 | marco-x11 | metacity-x11)
    # muffin and marco read settings of their desktops' settings daemons at start, and abort where their
    # schemas are missing (scripts/setup); the memory backend gives every key its default
    manager=${desktop%-x11}
    case "$manager" in
    metacity) options=(--compositor=none) ;; # as its own setting names it (org.gnome.metacity compositor)
    marco) options=(--no-composite) ;;
    muffin) options=(--x11) ;; # a compositing manager with no way to stop compositing, as mutter
    esac
    "$manager" --replace --sm-disable "${options[@]}" >"$work/desktop.log" 2>&1 &
    pids+=($!)
    wait_for_desktop window_manager_runs
    ;;
sway)
    # sway refuses to run as root: run as root, it runs, and the test with it, as an unprivileged user,
    # with a session bus, a runtime folder and a home of that user's in the private folder
    if [ "$(id -u)" -eq 0 ]; then
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        chmod 755 "$work"
        chown -R nobody:nogroup "$XDG_RUNTIME_DIR" "$HOME"
        "${as_user[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/user-bus" \
            2>>"$work/dbus.log" &
        pids+=($!)
        wait_for_line "$work/user-bus" dbus-daemon "$work/dbus.log"
        DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/user-bus")
        # setpriv starts the test while it may still reach into a folder closed to that user (a checkout
        # in root's home), but the test, once started, may not: the program it starts is copied where
        # the user can reach it, with the HTTP module it loads from beside it
        if [ -n "${MORVELLAN_PROGRAM:-}" ]; then
            mkdir -m 755 "$work/program"
            cp "$MORVELLAN_PROGRAM" "$(dirname "$MORVELLAN_PROGRAM")"/libmorvellan_http.so "$work/program/"
            MORVELLAN_PROGRAM=$work/program/$(basename "$MORVELLAN_PROGRAM")
        fi
    fi
    # sway's own defaults for what the tests use (its keys, Mod being the Super key, and its title
    # bars) with nothing else drawn on black: no bar, no wallpaper; no X11 clients, so no Xwayland
    cat >"$work/sway.config" <<'CONFIG'
set $mod Mod4
output * bg #000000 solid_color
xwayland disable
floating_modifier $mod normal
bindsym $mod+Shift+q kill
bindsym $mod+f fullscreen
bindsym $mod+Shift+space floating toggle
CONFIG
    # nested in a window on the display, which gives it the keys and clicks xdotool makes; drawn by the
    # processor, as the display has no GPU
    WLR_BACKENDS=x11 WLR_RENDERER=pixman "${as_user[@]}" "${trace[@]}" sway --config "$work/sway.config" \
        >"$work/desktop.log" 2>&1 &
    pids+=($!)
    sway_listens() {
        local listening
        listening=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
        [ -n "$listening" ] && compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" >/dev/null && socket=$listening
    }
    wait_for_desktop sway_listens
    # swaymsg, which a test uses to close a window as a user's command does, finds sway by its socket
    SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock")
    export SWAYSOCK
    point_into_the_display
    ;;
*)
    echo "under_desktop.sh: no desktop named $desktop" >&2
    exit 2
    ;;
esac

case "$desktop" in
# the window manager's process, for a test that holds it back as a busy machine would
*-x11) export QT_QPA_PLATFORM=xcb MORVELLAN_WINDOW_MANAGER_PID=${pids[-1]} ;;
*) export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$socket ;;
esac
set +e
"${as_user[@]}" "$@"
status=$?
set -e
[ $status -eq 0 ] || { echo "---- $desktop's log"; tail -n 20 "$work/desktop.log"; }
exit $status
