# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/package and scripts/package-checks: the committed tree exported and built as a
# Debian package, in a folder of its own.

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# export_head DIR: the files of the commit $commit (HEAD when unset) in DIR/src, as a source package
# holds them (no .git, no build folders, nothing uncommitted), the commit's id in DIR/commit; prints
# the version its debian/changelog names
export_head() {
    local dir=$1
    rm -rf "$dir"
    mkdir -p "$dir/src"
    git rev-parse "${commit:-HEAD}" >"$dir/commit"
    git archive "${commit:-HEAD}" | tar -x -C "$dir/src"
    (cd "$dir/src" && dpkg-parsechangelog -S Version)
}

# build_in SRC check|nocheck [dpkg-buildpackage options]: SRC built with dpkg-buildpackage, its
# results beside it, the log in SRC/../build.log; the build tests itself unless nocheck
build_in() {
    local src=$1 mode=$2 options="parallel=${build_jobs:-$(nproc)}"
    shift 2
    [ "$mode" = nocheck ] && options+=" nocheck"
    if ! (cd "$src" && dpkg-checkbuilddeps 2>/dev/null); then
        (cd "$src" && "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get build-dep -y -qq --no-install-recommends ./ >/dev/null)
    fi
    if ! (cd "$src" && DEB_BUILD_OPTIONS="$options" dpkg-buildpackage -us -uc "$@") >"$src/../build.log" 2>&1; then
        tail -n 60 "$src/../build.log"
        echo "dpkg-buildpackage failed in $src: the whole log is $src/../build.log" >&2
        return 1
    fi
}

# build_from_head DIR check|nocheck [options]: the commit exported into DIR/morvellan-<version> and built there
build_from_head() {
    local dir=$1 version
    shift
    version=$(export_head "$dir")
    mv "$dir/src" "$dir/morvellan-$version"
    build_in "$dir/morvellan-$version" "$@"
}
