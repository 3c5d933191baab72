# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that read the window through AT-SPI share: the program started and ended, its tree
walked, and a field's text."""

import contextlib
import subprocess


@contextlib.contextmanager
def running(command, **popen_arguments):
    """The program started, and ended when the block is left: asked to end, killed after 10 s."""
    program = subprocess.Popen(command, **popen_arguments)
    try:
        yield program
    finally:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


def walk(accessible):
    """The accessible and everything below it, depth first."""
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def text_of(accessible):
    """The text a field holds: its own text, or that of the text field inside it."""
    for candidate in [accessible] + [c for c in accessible if c is not None]:
        try:
            text = candidate.queryText()
        except NotImplementedError:
            continue
        return text.getText(0, -1)
    return None
