#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Morvellan developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears: the real screen reader Orca, in Slovak, reading the real program.

Runs speech-dispatcher (with an output module that writes each utterance to a file instead of a sound
device), Orca with settings of its own, and the program, all with LANG=sk_SK.UTF-8; presses real keys
with xdotool and checks, for each action of the table below, the words Orca speaks. What Orca speaks is
read from its debug file, which lists every utterance ("SPEECH OUTPUT:"). Run it under
tests/sessions/under_accessibility_bus.sh --window-manager, which provides the display, openbox, the session bus
and the accessibility bus with its registry:

    under_accessibility_bus.sh --window-manager /usr/bin/python3 orca_speaks_the_window.py PROGRAM

With --transcript FILE it also writes what Orca said for each action.
"""

import argparse
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_tree import text_of

# Seconds; generous, the machine may be busy with other work.
STARTUP_TIMEOUT = 90
ROW_TIMEOUT = 60
# Where Orca cannot have a process space of its own: how long another Orca on the machine may keep ours
# waiting.
OTHER_ORCA_TIMEOUT = 480
# Orca is done with an action once its debug file stays still this long ...
QUIET_AFTER_HEARD = 2.0
# ... or, when the words have not come, this long.
QUIET_WITHOUT_WORDS = 4.0



# --- what has the keyboard focus, read through the accessibility bus -------------------------------------

def walk(accessible):
    yield accessible
    if accessible.getRoleName() in ("list", "menu"):
        return  # a drop-down list's entries never hold the focus
    for child in accessible:
        if child is not None:
            yield from walk(child)


def application():
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == "morvellan":
            return candidate
    return None


_focusable = []


def focused():
    """The control that holds the keyboard focus: a combo box or the spin box rather than the text field
    inside it. (The window's controls are found once and then only asked for their state, so that the
    program is not kept busy answering this test rather than Orca.)"""
    global _focusable
    if not _focusable:
        app = application()
        if app is None:
            return None
        _focusable = [a for a in walk(app) if a.getState().contains(pyatspi.STATE_FOCUSABLE)]
    for accessible in _focusable:
        try:
            if accessible.getState().contains(pyatspi.STATE_FOCUSED):
                parent = accessible.parent
                if parent is not None and parent.getRoleName() in ("combo box", "spin button"):
                    return parent
                return accessible
        except Exception:  # a dialog's controls that went away
            continue
    return None


def forget_controls():
    _focusable.clear()


def combo_boxes():
    """The window's combo boxes, top to bottom, left to right, as they stand on the screen."""
    boxes = []
    for control in controls():
        box = control.parent  # of the text field, and of the list where Qt has made it already (6.8)
        if box is not None and box.getRoleName() == "combo box" and not any(same(box, b) for b in boxes):
            boxes.append(box)

    def place(box):
        extents = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (extents.y, extents.x)

    return sorted(boxes, key=place)


def same(a, b):
    return a is not None and b is not None and a == b


# Each kind of control, told by its role and where it stands, never by its name (which the table checks)
# nor by its list's entries (a box's list is made when it is first opened).
def is_length_box(control):
    boxes = combo_boxes()
    return bool(boxes) and same(control, boxes[0])  # top left


def is_media_box(control):
    boxes = combo_boxes()
    return bool(boxes) and same(control, boxes[-1])  # the lowest


def is_disc_count(control):
    return control.getRoleName() == "spin button"


def is_result_box(control):
    return control.getRoleName() == "text" and control.getState().contains(pyatspi.STATE_READ_ONLY)


def is_bonus_box(control):
    return (control.getRoleName() == "text" and not control.getState().contains(pyatspi.STATE_READ_ONLY)
            and control.parent.getRoleName() not in ("combo box", "spin button"))


def controls():
    focused()  # finds them
    return _focusable


def result_box():
    return next((a for a in controls() if is_result_box(a)), None)


def disc_count():
    for control in controls():
        for candidate in (control, control.parent):
            if candidate is not None and is_disc_count(candidate):
                return candidate
    return None


def video_box():
    """The film's video box: the combo box under the film length, in its column."""
    boxes = combo_boxes()
    if not boxes:
        return None
    column = [b for b in boxes if b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x ==
              boxes[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x]
    return column[1] if len(column) > 1 else None


# --- Orca's speech ------------------------------------------------------------------------------------

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=[A-Za-z_]+)?\s*(?:\{.*\})?\s*$")
# Orca 48 writes this every two seconds, busy or not: it does not mean Orca is still at work.
IDLE = re.compile(r" - GENERATOR: Clearing cache\.$")


class Speech:
    """What Orca speaks, read as it writes its debug file."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.changed = time.monotonic()
        self.pending = b""

    def read(self):
        """The utterances written since the last read."""
        try:
            with open(self.path, "rb") as debug:
                debug.seek(self.offset)
                data = debug.read()
        except FileNotFoundError:
            return []
        self.offset += len(data)
        data = self.pending + data
        lines = data.split(b"\n")
        self.pending = lines.pop()
        said = []
        for line in lines:
            text = line.decode("utf-8", "replace")
            if not IDLE.search(text):
                self.changed = time.monotonic()
            match = SPEECH.search(text)
            if match:
                said.append(match.group(1).strip())
        return said

    def quiet_for(self):
        return time.monotonic() - self.changed


def heard(words, said):
    """Every word heard; a word written "once:WORD" heard exactly once."""
    spoken = " ".join(" ".join(said).split()).casefold()

    def check(word):
        if word.startswith("once:"):
            return len(re.findall(r"(?<!\w)%s(?!\w)" % re.escape(word[5:].casefold()), spoken)) == 1
        return word.casefold() in spoken
    return all(check(word) for word in words)


# --- actions: real keys, pressed from outside the program ----------------------------------------------

def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=30)


def keys(*names):
    def act(run):
        xdotool("key", "--delay", "150", *names)
    act.describe = " ".join(names)
    return act


def typed(text, then):
    def act(run):
        xdotool("type", "--delay", "150", text)
        xdotool("key", then)
    act.describe = "type %s, %s" % (text, then)
    return act


def moved_from(before):
    """True once the focus is on another control than BEFORE."""
    def moved():
        now = focused()
        return now is not None and now != before
    return moved


def until_focus(key, target, what, most=25):
    """Presses KEY until the focus is on TARGET; the row hears the last press."""
    def act(run):
        for _ in range(most):
            run.forget()
            before = focused()
            xdotool("key", key)
            run.wait_for(moved_from(before), settle=True)
            now = focused()
            if now is not None and target(now):
                return
        raise Step("%s never reached %s in %d presses" % (key, what, most))
    act.describe = "%s to %s" % (key, what)
    return act


def tour(key, most=30):
    """Presses KEY until the focus is back where it started; the row hears every stop."""
    def act(run):
        start = focused()
        for _ in range(most):
            before = focused()
            xdotool("key", key)
            run.wait_for(moved_from(before), settle=True)
            if start is not None and focused() == start:
                return
        raise Step("%s never came back to where it started in %d presses" % (key, most))
    act.describe = "%s round the whole window" % key
    return act


def in_turn(*actions):
    """The actions one after the other; the row hears them all."""
    def act(run):
        for action in actions:
            action(run)
    act.describe = ", ".join(action.describe for action in actions)
    return act


def start_program(run):
    run.start_program()


start_program.describe = "start the program"

# the row above's action: these words are checked in what that action made Orca say
SAME = None


class Step(Exception):
    pass


# --- the table -----------------------------------------------------------------------------------------
# (row, action, words that must be heard, state the program must reach first)
# The state is read through the accessibility bus before the speech is judged, so that a row fails for
# what Orca said, not because the program did something else.

def reads(control, text):
    def state():
        c = control()
        return c is not None and text_of(c) == text
    state.describe = "%s reads %s" % (getattr(control, "__name__", "control"), text)
    return state


TABLE = [
    ("window appears", start_program, ["Morvellan", "90"], None),
    ("window appears: film length named", SAME, ["Dĺžka videa v minútach"], None),
    ("media combo box", until_focus("shift+Tab", is_media_box, "the media box"), ["4460"], None),
    ("media combo box: its value read once", SAME, ["once:4460"], None),
    ("media combo box named", SAME, ["médium"], None),
    ("disc-count spin box", until_focus("shift+Tab", is_disc_count, "the disc count"), ["1"], None),
    ("disc-count spin box named", SAME, ["Počet diskov"], None),
    ("disc count Up: 2 discs", keys("Up"), ["2"], reads(disc_count, "2")),
    ("disc count Up: fill 44 % spoken", SAME, ["4010", "44"], None),
    ("disc count Down: 1 disc", keys("Down"), ["1"], reads(disc_count, "1")),
    ("disc count Down: fill 89 % spoken", SAME, ["4010", "89"], None),
    ("result box", until_focus("shift+Tab", is_result_box, "the result box"), ["4010"], None),
    ("result box named", SAME, ["Výsledok v megabajtoch"], None),
    ("result box: its value read once, whole", SAME, ["once:4010"], None),
    ("bonus text field", until_focus("shift+Tab", is_bonus_box, "the bonus box"), ["Bonus", "0"], None),
    ("bonus text field: its value read once, whole", SAME, ["once:0"], None),
    ("bonus Enter: back to the film length", keys("Return"), ["90"], None),
    ("film length 120, Enter: on to the video box", typed("120", "Return"), ["6000000"], reads(result_box, "5346")),
    ("film length 120, Enter: total and fill spoken", SAME, ["5346", "119"], None),
    ("over capacity: said so", SAME, ["nezmestí"], None),
    ("Alt+F: new video bitrate, total, fill spoken", keys("alt+f"), ["4967920", "4460", "100"],
     reads(video_box, "4967920")),
    ("Alt+B: the copy confirmed", keys("alt+b"), ["4967920", "bitov za sekundu", "schránk"], None),
    ("Alt+K: the copy in kilobits confirmed", keys("alt+k"), ["4851", "kilobitov za sekundu", "schránk"], None),
    ("every button reached and named", tour("Tab"),
     ["Výpočet", "Hľadať novšiu verziu", "Dopasovať", "bitoch za sekundu do schránky",
      "kilobitoch za sekundu do schránky", "tlačidlo"], None),
    ("empty film length, Enter: the warning dialog",
     in_turn(until_focus("shift+Tab", is_length_box, "the film length"), keys("BackSpace", "Return")),
     ["Warning", "Vkladaj len celé"], None),
]

# Rows that fail today and must pass once the program is fixed (an unexpected pass fails the test).
EXPECTED_FAILURES = set()


# --- the session -----------------------------------------------------------------------------------------

def slovak_locale(work):
    """The environment that makes sk_SK.UTF-8 work: as it is when the system has the locale, else the
    locale compiled into the private folder."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if any(name.lower().replace("-", "") == "sk_sk.utf8" for name in listed):
        return {}
    folder = os.path.join(work, "locale")
    os.makedirs(folder)
    subprocess.run(["localedef", "-i", "sk_SK", "-f", "UTF-8", os.path.join(folder, "sk_SK.UTF-8")],
                   check=True, timeout=120, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
    return {"LOCPATH": folder}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def speech_dispatcher_config(work, heard_file):
    """A speech-dispatcher that needs no sound device: its one output module writes each utterance to a
    file."""
    config = os.path.join(work, "speechd")
    write(os.path.join(config, "speechd.conf"),
          'LogLevel 3\nLogDir "%s"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
          'AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\nDefaultLanguage "sk"\n' % config)
    write(os.path.join(config, "modules", "file.conf"),
          "GenericExecuteSynth \"printf '%%s\\\\n' \\'$DATA\\' >> %s\"\n"
          'AddVoice "sk" "male1" "sk"\nGenericLanguage "sk" "sk" "utf-8"\n' % heard_file)
    return config


# --- Orca apart from every other Orca on the machine --------------------------------------------------------
# Orca quits as it starts when it sees another process named orca of the same user, in any session of the
# machine (another run of this test, a user's screen reader); "orca --replace" would end that one instead,
# which is never ours to end. In a PID namespace of its own, with /proc mounted anew, Orca sees itself
# alone. Nothing else is divided: the session bus, the accessibility bus, speech-dispatcher and the X
# server are reached through sockets, files and abstract names alike, which a PID namespace leaves
# shared, and the buses know Orca by its user id, which stays the same. (The process ids the buses report
# are those outside; Orca compares them only with one another and prints them.)
PROCESS_SPACES = (
    ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"],  # as root
    # as a user, where the system allows user namespaces; the user's id the same inside
    ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--mount-proc", "--kill-child"],
)


def process_space_of_its_own():
    """The command that starts a program in a process space of its own, where it sees no process but its
    own: the first that works here, or None."""
    for prefix in PROCESS_SPACES:
        try:
            seen = subprocess.run(prefix + [sys.executable, "-c",
                                            "import os; print(os.getpid(), sum(1 for p in os.listdir('/proc') if p.isdigit()))"],
                                  capture_output=True, text=True, timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            continue
        if seen.returncode == 0 and seen.stdout.split() == ["1", "1"]:
            return prefix
    return None


def orcas_on_the_machine():
    """The processes named orca of this user, as Orca itself looks for them."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True, timeout=60)
    return [int(pid) for pid in found.stdout.split()]


def command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as file:
            return file.read().replace(b"\0", b" ").decode("utf-8", "replace").strip()
    except OSError:
        return "(ended)"


class Run:
    def __init__(self, program, work):
        self.program = program
        self.work = work
        self.processes = []
        self.said = []
        home = os.path.join(work, "home")
        self.env = dict(os.environ)
        self.env.update({
            "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"), "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "LANG": "sk_SK.UTF-8", "LANGUAGE": "", "LC_ALL": "",
        })
        for name in ("LC_CTYPE", "LC_MESSAGES", "LC_NUMERIC"):
            self.env.pop(name, None)
        # accessibility comes on because Orca says so on the bus, as on a user's desktop
        self.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        self.env.pop("QT_ACCESSIBILITY", None)
        self.env.update(slovak_locale(work))
        self.speech = Speech(os.path.join(work, "orca.debug"))
        self.process_space = process_space_of_its_own()
        self.apart = set()  # the processes started in a process space of their own
        self.lock = None

    def spawn(self, name, command, apart=False):
        log = open(os.path.join(self.work, name + ".log"), "wb")
        prefix = self.process_space if apart else []
        process = subprocess.Popen(prefix + command, env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append((name, process))
        if apart:
            self.apart.add(process)
        return process

    def wait_for_other_orcas(self):
        """Where Orca cannot be set apart: until no other Orca runs on the machine, said in the log. The
        other runs of this test take turns by a lock; an Orca of another kind is waited out."""
        path = os.path.join(tempfile.gettempdir(), "morvellan-orca-%d.lock" % os.getuid())
        if self.lock is None:
            self.lock = open(path, "a")
        deadline = time.monotonic() + OTHER_ORCA_TIMEOUT
        said = False
        while True:
            try:
                fcntl.flock(self.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                others = orcas_on_the_machine()
            except BlockingIOError:
                others = None  # another run of this test holds the lock
            if others == []:
                if said:
                    print("the other Orca has ended: ours starts", flush=True)
                return
            if not said:
                print("No process space of its own for Orca here (unshare --pid is not allowed), and Orca quits "
                      "beside another Orca: waiting for %s to end" %
                      ("another run of this test (%s)" % path if others is None else
                       "; ".join("%d: %s" % (pid, command_line(pid)) for pid in others)), flush=True)
                said = True
            if time.monotonic() > deadline:
                raise Step("another Orca still runs after %d s: %s" % (
                    OTHER_ORCA_TIMEOUT, "the lock %s is held" % path if others is None else
                    "; ".join("%d: %s" % (pid, command_line(pid)) for pid in others)))
            time.sleep(1)

    def start_screen_reader(self):
        socket = os.path.join(self.work, "speechd.sock")
        config = speech_dispatcher_config(self.work, os.path.join(self.work, "speechd-heard.txt"))
        self.spawn("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                                         "--socket-path", socket, "--pid-file", os.path.join(self.work, "speechd.pid")])
        deadline = time.monotonic() + STARTUP_TIMEOUT
        while not os.path.exists(socket):
            if time.monotonic() > deadline:
                raise Step("speech-dispatcher did not start")
            time.sleep(0.1)
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        # Orca writes its debug file through a buffer; its user customizations, run as it starts, make
        # each line reach the file as it is written, so that speech is read when it is spoken.
        write(os.path.join(self.env["XDG_DATA_HOME"], "orca", "orca-customizations.py"),
              "import orca.debug\n"
              "if orca.debug.debugFile is not None:\n"
              "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        if self.process_space is not None:
            print("Orca runs in a process space of its own (%s): no other Orca on the machine can stop it" %
                  " ".join(self.process_space), flush=True)
        while True:
            if self.process_space is None:
                self.wait_for_other_orcas()
            orca = self.spawn("orca", ["orca", "--debug-file=" + self.speech.path], apart=self.process_space is not None)
            # Orca says it has started ("Čítačka obrazovky zapnutá") once it listens
            if self.wait_for(lambda: self.said or orca.poll() is not None, timeout=STARTUP_TIMEOUT) and self.said:
                break
            if orca.poll() is None:
                raise Step("Orca said nothing on starting")
            self.processes.remove(("orca", orca))
            if self.process_space is None and orcas_on_the_machine():
                print("another Orca started as ours did, and ours ended (status %d): waiting again" % orca.returncode,
                      flush=True)
                continue
            with open(os.path.join(self.work, "orca.log"), encoding="utf-8", errors="replace") as log:
                raise Step("Orca ended as it started (status %d): %s" % (orca.returncode, log.read().strip()))
        self.forget()

    def start_program(self):
        self.spawn("morvellan", [self.program])

    def forget(self):
        self.said.extend(self.speech.read())
        self.said = []

    def wait_for(self, condition, settle=False, timeout=ROW_TIMEOUT):
        """Waits until CONDITION holds (then, with SETTLE, until Orca is still), or until Orca has been
        still for long without it. True when the condition held."""
        deadline = time.monotonic() + timeout
        met = False
        while time.monotonic() < deadline:
            self.said.extend(self.speech.read())
            met = met or bool(condition())
            quiet = self.speech.quiet_for()
            if met and (not settle or quiet >= QUIET_AFTER_HEARD):
                return True
            if not met and settle and quiet >= QUIET_WITHOUT_WORDS:
                return False
            time.sleep(0.25)
        return met

    def stop(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                # unshare passes no signal on: the program it started is asked, and unshare ends with it
                targets = [process.pid]
                if process in self.apart:
                    children = subprocess.run(["pgrep", "-P", str(process.pid)], capture_output=True, text=True)
                    targets = [int(pid) for pid in children.stdout.split()] or targets
                for pid in targets:
                    try:
                        os.kill(pid, signal.SIGTERM)
                    except ProcessLookupError:
                        pass
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()  # Orca sometimes ignores SIGTERM while it shuts its speech down
                    process.wait()


def actions_of(table):
    """The table's rows grouped by action: [(action, [rows])]."""
    groups = []
    for row in table:
        if row[1] is SAME:
            groups[-1][1].append(row)
        else:
            groups.append((row[1], [row]))
    return groups


# The Orcas whose speech the table was checked with: Debian 12's (43, with Qt 6.4) and Debian 13's (48, with
# Qt 6.8). Another Orca words and paces its speech otherwise; there the test says so and is skipped rather
# than judged by a table it was never checked against.
CHECKED_ORCA_MAJORS = ("43", "48")
SKIPPED = 77


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--transcript")
    parser.add_argument("--keep-debug", help="copy Orca's debug file here")
    arguments = parser.parse_args()

    # "43.1" (Debian 12), "Orca version 48.1, AT-SPI2 version: 2.56.2" (Debian 13)
    version = subprocess.run(["orca", "--version"], capture_output=True, text=True, timeout=60).stdout.strip()
    major = re.search(r"(\d+)\.\d+", version)
    if major is None or major.group(1) not in CHECKED_ORCA_MAJORS:
        print("SKIP: %s; this table was checked against Orca %s" % (version, ", ".join(CHECKED_ORCA_MAJORS)))
        return SKIPPED

    failures = []
    transcript = []
    with tempfile.TemporaryDirectory(prefix="orca-") as work:
        run = Run(os.path.abspath(arguments.program), work)
        try:
            run.start_screen_reader()
            for action, rows in actions_of(TABLE):
                state = rows[0][3]
                run.forget()
                error = None
                try:
                    action(run)
                    expected = [word for row in rows if row[0] not in EXPECTED_FAILURES for word in row[2]]
                    run.wait_for(lambda: heard(expected, run.said) and (state is None or state()), settle=True)
                    if state is not None and not state():
                        error = "the program did not reach: %s" % state.describe
                except Step as step:
                    error = str(step)
                said = list(run.said)
                transcript.append((action.describe, said))
                print("%s\n    Orca: %s" % (action.describe, " · ".join(said) or "(nothing)"))
                for name, _, words, _ in rows:
                    ok = error is None and heard(words, said)
                    if name in EXPECTED_FAILURES:
                        verdict = "XPASS (take it out of EXPECTED_FAILURES)" if ok else "XFAIL"
                        if ok:
                            failures.append(name)
                    else:
                        verdict = "PASS" if ok else "FAIL"
                        if not ok:
                            failures.append(name)
                    print("    %-5s %s: %s%s" % (verdict, name, ", ".join(words),
                                                "" if error is None else " (%s)" % error))
        except Step as step:
            failures.append(str(step))
            print("FAIL: " + str(step))
        finally:
            run.stop()
            if arguments.keep_debug and os.path.exists(run.speech.path):
                shutil.copyfile(run.speech.path, arguments.keep_debug)
            if arguments.transcript:
                with open(arguments.transcript, "w", encoding="utf-8") as file:
                    for what, said in transcript:
                        file.write("| %s | %s |\n" % (what, " · ".join(said)))
            if failures:
                for name in ("orca", "morvellan", "speech-dispatcher"):
                    path = os.path.join(work, name + ".log")
                    if os.path.exists(path) and os.path.getsize(path):
                        print("--- %s:" % name)
                        with open(path, encoding="utf-8", errors="replace") as log:
                            print(log.read()[-3000:])
    if failures:
        print("%d rows failed: %s" % (len(failures), "; ".join(failures)))
        sys.exit(1)
    print("PASS: Orca spoke every row of the table")


if __name__ == "__main__":
    sys.exit(main())
