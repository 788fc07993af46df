"""Orca, the screen reader, in a test's own X session: started as a desktop
starts it for a new user, but with a private settings directory whose
speech server factory is none, so that no speech dispatcher is needed and
every utterance goes only to its debug log ("SPEECH OUTPUT: '...'" lines).

    orca = Orca(x)          # after x.start_accessibility_bus()
    orca.start()
    ...                     # input; orca.mark("step") before each step
    heard = orca.stop()     # {"step": ["Red text.", "127 selected."], ...}

Orca buffers its log: only stopping it (SIGTERM, which it answers by
shutting down and closing the log) makes the log whole.
"""
import datetime
import functools
import json
import os
import re
import shutil
import signal
import subprocess
import time

SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?[\[{]")
# Orca speaks its own start and end.
OWN_WORDS = {"Screen reader on.", "Screen reader off."}
# And it echoes the keys the tests press: Orca 43 ends every echo in a
# space ("tab ", "2 "), Orca 48 none.
KEY_ECHOES = {"tab", "left control", "a", "left shift", "left tab", "shift"}

# A new user's settings, but for the speech server (and braille, which
# would look for a display).
SETTINGS = {
    "general": {"speechServerFactory": None, "enableBraille": False},
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {},
}


# Orca 43 refuses to start while another Orca of the same user runs, on any
# display: in a process namespace of its own it does not see those of other
# test runs. Only root may make one, and not inside a chroot.
OWN_PROCESS_IDS = ["unshare", "--pid", "--fork", "--mount-proc"]


@functools.lru_cache(maxsize=None)
def own_process_ids():
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return False
    return subprocess.run([*OWN_PROCESS_IDS, "true"], capture_output=True).returncode == 0


def other_orca_runs():
    """Whether an Orca of this user runs, as Orca itself asks (by process name and owner)."""
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/comm", encoding="utf-8") as f:
                name = f.read().strip()
            owner = os.stat(f"/proc/{entry}").st_uid
        except (FileNotFoundError, NotADirectoryError, ProcessLookupError, PermissionError):
            continue
        if name == "orca" and owner == os.getuid():
            return True
    return False


def seconds(hours, minutes, rest):
    return int(hours) * 3600 + int(minutes) * 60 + float(rest)


class Orca:
    def __init__(self, x):
        self.x = x
        self.prefs = os.path.join(x.tmp, "orca")
        self.log = os.path.join(x.tmp, "orca.log")
        self.app = None
        self.marks = []

    def start(self):
        os.mkdir(self.prefs)
        with open(os.path.join(self.prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
            json.dump(SETTINGS, f)
        command = ["orca", "--user-prefs", self.prefs, "--debug-file", self.log]
        if own_process_ids():
            command = [*OWN_PROCESS_IDS, *command]
        else:
            # Without a namespace of its own it waits its turn (another test run, in another root).
            self.x.poll(lambda: not other_orca_runs(), "another Orca of this user keeps running",
                        timeout=90, interval=0.5)
        self.app = self.x.start(command)
        self.x.poll(self._listening, self._failure, timeout=30, interval=0.1)

    def _failure(self):
        said = (self.app.stdout() + self.app.stderr()).strip()[-2000:]
        return f"Orca does not listen to focus changes; it said: {said}"

    def _listening(self):
        """Whether Orca has told the registry which events it listens to; a
        program started later then tells it of all of them."""
        if self.app.process.poll() is not None:
            raise AssertionError(self._failure())
        address = self.x.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                              "org.a11y.Bus.GetAddress"], check=False)
        found = re.search(r'string "([^"]+)"', address)
        if not found:
            return False
        events = self.x.run(["dbus-send", f"--bus={found.group(1)}", "--print-reply",
                             "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                             "org.a11y.atspi.Registry.GetRegisteredEvents"], check=False)
        return all(f'"{event}' in events for event in ("Object:StateChanged:Focused", "Window:Activate"))

    def settle(self, at_least=1.0, quiet=1.0):
        """Waits `at_least` seconds, then until Orca has caught up: its log,
        which it writes in blocks as it handles events, has not grown for
        `quiet` seconds. A busy machine can leave Orca seconds behind."""
        time.sleep(at_least)
        last = {"size": -1, "since": time.monotonic()}

        def caught_up():
            size = os.path.getsize(self.log) if os.path.exists(self.log) else 0
            if size != last["size"]:
                last.update(size=size, since=time.monotonic())
            return time.monotonic() - last["since"] >= quiet
        self.x.poll(caught_up, "Orca does not catch up", timeout=60, interval=0.1)

    def mark(self, step):
        """Starts a step: what Orca speaks from now on belongs to it."""
        self.marks.append((self._now(), step))

    @staticmethod
    def _now():
        now = datetime.datetime.now()
        return seconds(now.hour, now.minute, now.second + now.microsecond / 1e6)

    def _pid(self):
        """Orca's own process: under unshare, the one child it forks."""
        if self.app.process.args[0] != OWN_PROCESS_IDS[0]:
            return self.app.process.pid
        children = f"/proc/{self.app.process.pid}/task/{self.app.process.pid}/children"
        with open(children, encoding="ascii") as f:
            return int(f.read().split()[0])

    def stop(self):
        """Ends Orca so that it writes its whole log; what it spoke, by step."""
        os.kill(self._pid(), signal.SIGTERM)
        self.app.process.wait(timeout=30)
        return self.heard()

    def spoken(self):
        """(seconds since midnight, words) of every utterance, key echoes and
        Orca's own words left out."""
        lines = []
        with open(self.log, encoding="utf-8", errors="replace") as f:
            for line in f:
                found = SPOKEN.match(line)
                if not found:
                    continue
                words = found.group(4)
                if words.endswith(" ") or words in OWN_WORDS or words in KEY_ECHOES:
                    continue
                lines.append((seconds(*found.group(1, 2, 3)), words))
        return lines

    def heard(self):
        if not self.marks:
            return {}
        first = self.marks[0][0]

        def after_first(at):
            """Past midnight the clock starts again: a day later than the first mark."""
            return at + 86400 if at < first - 3600 else at
        heard = {step: [] for _, step in self.marks}
        for at, words in self.spoken():
            at = after_first(at)
            started = [step for start, step in self.marks if after_first(start) <= at]
            if started:
                heard[started[-1]].append(words)
        return heard
