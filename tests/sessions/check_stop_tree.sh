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

bash -c 'trap "" TERM; sleep 300 & trap "" TERM; wait' &
stubborn=$!
sleep 0.3
grandchild=$(pgrep -P "$stubborn")
started=$(date +%s%N)
stop_tree "$stubborn"
wait "$stubborn" 2>/dev/null || true
took_ms=$((($(date +%s%N) - started) / 1000000))
sleep 0.2 # for the killed to be reaped
if running "$stubborn" || running "$grandchild"; then
    echo "FAIL: a child that ignores SIGTERM outlived stop_tree"
    exit 1
fi
if [ "$took_ms" -gt 3000 ]; then
    echo "FAIL: stop_tree took $took_ms ms, more than its grace period plus one second"
    exit 1
fi
echo "PASS: a child that ignores SIGTERM was gone after $took_ms ms"

# and the session's strays, found by the tag in their environment even after they left their parent
setsid bash -c 'trap "" TERM; exec sleep 300' </dev/null >/dev/null 2>&1 &
sleep 0.3
stray=$(pgrep -f '^sleep 300$' -n)
pids=()
stop_session
sleep 0.2
if running "$stray"; then
    echo "FAIL: a process of the session that left its parent outlived stop_session"
    exit 1
fi
echo "PASS: stop_session ended a stray of the session"
