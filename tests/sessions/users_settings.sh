#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The user's own settings before the suite and after it, which must be the same byte for byte: every
# file of ~/.config (the desktop's dconf database among them) and ~/.local, with its content, and the
# names in the home folder itself. The suite's sessions have homes of their own (virtual_session.sh);
# a test that writes into the user's fails the suite here, by name of what it wrote.
# Usage: users_settings.sh record|compare STATE_FILE
set -euo pipefail
mode=${1:?usage: users_settings.sh record|compare STATE_FILE}
state=${2:?}
home=${HOME:?}

snapshot() {
    # (~/.cache left out: a build beside the suite may fill a compiler cache there)
    find "$home" -mindepth 1 -maxdepth 1 ! -name .cache -printf 'in the home folder: %f\n' 2>/dev/null | LC_ALL=C sort
    local place
    for place in "$home/.config" "$home/.local"; do
        [ -d "$place" ] || continue
        find "$place" -printf '%y %m %p\n' | LC_ALL=C sort
        find "$place" -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum
    done
}

case "$mode" in
record)
    snapshot >"$state"
    echo "the user's settings recorded: $(wc -l <"$state") lines, in $state"
    ;;
compare)
    [ -f "$state" ] || { echo "nothing recorded in $state"; exit 1; }
    if diff <(cat "$state") <(snapshot) >"$state.diff"; then
        echo "the user's settings are as they were before the suite"
    else
        echo "the suite changed the user's own settings or home (< before, > after):"
        cat "$state.diff"
        exit 1
    fi
    ;;
*)
    echo "usage: users_settings.sh record|compare STATE_FILE" >&2
    exit 2
    ;;
esac
