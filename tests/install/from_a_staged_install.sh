#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging folder, as a package build does (cmake --install with DESTDIR: the
# layout of the configured prefix, /usr/local/lib/... or /usr/lib/<triplet>/...), and runs a command on
# the installed copy of the program, not on the build tree's, beside which its HTTP module lies.
# Usage: from_a_staged_install.sh BUILD STAGE PROGRAM COMMAND [ARGUMENTS...]
#   PROGRAM  the program's installed path without the staging folder, e.g. /usr/bin/morvellan;
#            the command gets the staged copy's path as its last argument
set -euo pipefail
build=${1:?usage: from_a_staged_install.sh BUILD STAGE PROGRAM COMMAND...}
stage=${2:?}
program=${3:?}
shift 3
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" >/dev/null
[ -x "$stage$program" ] || { echo "the install put no program at $program"; exit 1; }
exec "$@" "$stage$program"
