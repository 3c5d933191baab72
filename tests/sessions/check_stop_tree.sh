#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The session scripts' cleanup never hangs: a child that ignores SIGTERM (a wedged compositor or screen
# reader) is gone within stop_tree's grace period of two seconds plus one, and so is what it started.
set -euo pipefail
work=$(mktemp -d)
pids=()
source "$(dirname "$0")/virtual_session.sh"
trap 'rm -rf "$work"' EXIT

# waits until a started process has written its process id into a file: a busy machine starts it late
pid_from() {
    for _ in $(seq 1 400); do
        [ -s "$1" ] && { cat "$1"; return 0; }
        sleep 0.05
    done
    echo "FAIL: nothing wrote $1" >&2
    exit 1
}

# whether the processes are gone within 5 s: a killed process ends once the kernel next runs it
gone() {
    local process left
    for _ in $(seq 1 100); do
        left=false
        for process in "$@"; do
            running "$process" && left=true
        done
        $left || return 0
        sleep 0.05
    done
    return 1
}

bash -c 'trap "" TERM; sleep 300 & echo $! >"$1/grandchild"; wait' - "$work" &
stubborn=$!
grandchild=$(pid_from "$work/grandchild")
started=$(date +%s%N)
stop_tree "$stubborn"
wait "$stubborn" 2>/dev/null || true
took_ms=$((($(date +%s%N) - started) / 1000000))
if ! gone "$stubborn" "$grandchild"; then
    echo "FAIL: a child that ignores SIGTERM outlived stop_tree"
    exit 1
fi
if [ "$took_ms" -gt 3000 ]; then
    echo "FAIL: stop_tree took $took_ms ms, more than its grace period plus one second"
    exit 1
fi
echo "PASS: a child that ignores SIGTERM was gone after $took_ms ms"

# and the session's strays, found by the tag in their environment even after they left their parent
# (its own process id, not the newest "sleep 300" of the machine, which may be another run's)
setsid bash -c 'echo $$ >"$1/stray"; trap "" TERM; exec sleep 300' - "$work" </dev/null >/dev/null 2>&1 &
stray=$(pid_from "$work/stray")
pids=()
stop_session
if ! gone "$stray"; then
    echo "FAIL: a process of the session that left its parent outlived stop_session"
    exit 1
fi
echo "PASS: stop_session ended a stray of the session"
