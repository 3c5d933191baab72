#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Each folder of src/ includes only the folders before it in the order of the layers, never one after it.

Every #include of every source file is resolved to the file it names, as the compiler finds it: from the
including file's own folder, then from src/ (the public include folder). The path is made real (".." and
"." taken out, links followed), so no spelling hides where it leads. A name that resolves to no file of
src/ (Qt, the standard library, a file the build makes) is not the program's, and passes.

  check_layers.py SRC_FOLDER
Exit status 1, with one line per upward include (file, line, rule), when there is any.
"""

import re
import sys
from pathlib import Path

# the order of the layers: each may use only those before it
LAYERS = ["arithmetic", "cycle", "platform", "update", "window/widgets", "window/accessibility", "window/form",
          "window/frame", "main.cpp"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path, src):
    """The layer a file of src/ belongs to, or None for one outside every layer (the icons' drawings)."""
    relative = path.relative_to(src).as_posix()
    for layer in sorted(LAYERS, key=len, reverse=True):  # window/form before window
        if relative == layer or relative.startswith(layer + "/"):
            return layer
    return None


def resolve(name, quoted, including, src):
    """The file of src/ an include names, or None."""
    folders = ([including.parent] if quoted else []) + [src]
    for folder in folders:
        candidate = (folder / name).resolve()
        if candidate.is_file() and candidate.is_relative_to(src):
            return candidate
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    src = Path(sys.argv[1]).resolve()
    broken = []
    checked = 0
    for source in sorted(src.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        own = layer_of(source.resolve(), src)
        if own is None:
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(match.group(2), match.group(1) == '"', source, src)
            if target is None:
                continue
            checked += 1
            used = layer_of(target, src)
            if used is not None and LAYERS.index(used) > LAYERS.index(own):
                allowed = ", ".join(LAYERS[:LAYERS.index(own)]) or "nothing of the program's"
                broken.append(f"{source.relative_to(src.parent)}:{number}: includes {target.relative_to(src.parent)}: "
                              f"{own} may use only {allowed}; {used} comes after it")
    for line in broken:
        print(line)
    print(f"{checked} includes of the program's own files checked, {len(broken)} upward")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
