#!/usr/bin/env python3
"""Work per drag update that does not depend on time: instructions under
callgrind, system calls and bytes written to the display server under strace.

Each program drags over its colour field one move at a time: a move is sent
only after the screen around the previous one has changed (X11: read from the
X server; Wayland: grim's picture of the compositor's output) and the process
has gone quiet. Two drags, of N1 and N2 moves along the same path, each from
a press to a release; the difference between them divided by N2 - N1 leaves
one move's work, without the press, the release and what a drag costs once.
The 20 ms wake-ups that fall into a drag come off: callgrind counts the calls
of the program's wake handler, and each costs what an idle one costs
(measured on the same process before the drags). For strace, the idle system
calls per second come off in the same way.

    bench/measure_work.py [options] build/bench [other builds...]

    --platform x11|wayland|both   where to run (default both)
    --programs LIST               of palette, qcolordialog, gtk (default all)
    --moves N1,N2                 the two drags (default 20,60)
    --rounds R                    repeat everything (default 1); spread = (max - min) / median
    --no-strace                   instructions only
    --keep                        keep the callgrind dumps and strace logs (for callgrind_annotate)

Other build folders (an earlier commit's, or a build configured otherwise)
add the picker from there; the peers come from the first. X11 runs on Xvfb
with openbox and XTEST (bench/latency_probe step); Wayland on a headless sway
(as an unprivileged user when run as root) with the virtual pointer of the
end-to-end tests. Needs valgrind, strace, grim; GTK's chooser is zenity.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from measure_drag import client_corner, start_server, start_window_manager  # noqa: E402
from measure_startup import cpu_ns  # noqa: E402
from wsession import WaylandSession  # noqa: E402

# Around a position: every program's marker changes a pixel within this of where it lands.
REACH = 6
# A process counts as quiet once it has used less than this share of a core over two looks in a row.
QUIET_SHARE = 0.04
QUIET_LOOK = 0.1
IDLE_SECONDS = 3.0
START_TIMEOUT = 240


def path_point(field, i):
    """The i-th point of a hand's drag over the field: a few pixels a move, both ways at once,
    turning back at the field's edges."""
    x, y, width, height = field
    margin = REACH + 2

    def bounce(step, span):
        at = step % (2 * span)
        return at if at < span else 2 * span - at
    return x + margin + bounce(i * 7, width - 2 * margin), y + margin + bounce(i * 3, height - 2 * margin)


def wait_quiet(pid, share=QUIET_SHARE):
    calm = 0
    before = cpu_ns(pid)
    while calm < 2:
        time.sleep(QUIET_LOOK)
        now = cpu_ns(pid)
        calm = calm + 1 if now - before < share * QUIET_LOOK * 1e9 else 0
        before = now


def poll(condition, what, timeout=START_TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.2)
    raise RuntimeError(f"timed out waiting for {what}")


# -- desktops ---------------------------------------------------------------


class X11Desktop:
    name = "X11"

    def __init__(self, build):
        self.server, display = start_server()
        self.env = dict(os.environ, DISPLAY=f":{display}", QT_QPA_PLATFORM="xcb", GDK_BACKEND="x11")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = start_window_manager(self.env)
        self.probe = subprocess.Popen([f"{build}/bench/latency_probe", "step"], env=self.env, stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True)

    def close(self):
        for process in (self.probe, self.wm, self.server):
            process.kill()
            process.wait()

    def _say(self, line):
        self.probe.stdin.write(line + "\n")
        self.probe.stdin.flush()
        return self.probe.stdout.readline().strip() == "ok"

    def hover(self, x, y):
        self._say(f"hover {x} {y}")

    def press(self, x, y):
        self._say(f"press {x} {y}")

    def move(self, x, y):
        return self._say(f"move {x} {y}")

    def release(self):
        self._say("release")

    def window_corner(self, title, _process):
        def found():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=self.env,
                                 capture_output=True, text=True).stdout.split()
            return out[0] if out else None
        wid = poll(found, f"a window {title}")
        corner = client_corner(self.env, wid)
        while True:
            time.sleep(0.5)
            previous, corner = corner, client_corner(self.env, wid)
            if corner == previous:
                return corner


class WaylandDesktop:
    name = "Wayland"

    def __init__(self, build):
        self.session = WaylandSession()
        self.session.__enter__()
        self.env = dict(self.session.env, GDK_BACKEND="wayland")
        self.session.start_pointer(f"{build}/tests/e2e/virtual-pointer")

    def close(self):
        self.session.close()

    def hover(self, x, y):
        self.session.move(x, y)

    def press(self, x, y):
        self.session.press(x, y)

    def release(self):
        self.session.release()

    def _region(self, x, y):
        return self.session.run(["grim", "-g", f"{x - REACH},{y - REACH} {2 * REACH + 1}x{2 * REACH + 1}",
                                 "-t", "ppm", "-"])

    def move(self, x, y):
        before = self._region(x, y)
        self.session.move(x, y)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self._region(x, y) != before:
                return True
            time.sleep(0.005)
        return False

    def window_corner(self, _title, process):
        def found():
            for node in walk(self.session.swaymsg("-t", "get_tree")):
                if node.get("pid") == process.pid and node.get("visible"):
                    return node["rect"]["x"] + node["window_rect"]["x"], node["rect"]["y"] + node["window_rect"]["y"]
            return None
        corner = poll(found, "the program's window")
        while True:
            time.sleep(0.5)
            previous, corner = corner, poll(found, "the program's window")
            if corner == previous:
                return corner


def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)


# -- programs ---------------------------------------------------------------


class Program:
    def __init__(self, name, command, locate, wake_handlers=()):
        self.name, self.command, self.locate = name, command, locate
        # Functions that run on a timer whatever the user does: their calls are charged at their idle cost.
        self.wake_handlers = wake_handlers


def palette(build, label):
    def locate(desktop, process):
        x, y = desktop.window_corner("^Color Palette$", process)
        return x + 5, y + 15, 257, 257
    return Program(label, [f"{build}/app/color-palette"], locate, ("palette::WakeTimer::timerEvent(QTimerEvent*)",))


def qcolordialog(build):
    def locate(desktop, process):
        x, y, width, height = (int(v) for v in process.stdout.readline().split())
        if isinstance(desktop, WaylandDesktop):
            # Wayland hides where a window is: Qt's global position is the window's own.
            left, top = desktop.window_corner(None, process)
            x, y = x + left, y + top
        return x, y, width, height
    return Program("QColorDialog", [f"{build}/bench/qcolordialog_peer"], locate)


# The colour plane's place in GTK's chooser, by zenity's major release (3: GTK 3,
# 4: GTK 4) and platform, with Debian's default theme and fonts.
GTK_PLANES = {(3, "X11"): (92, 58), (3, "Wayland"): (92, 104), (4, "Wayland"): (72, 102)}


def zenity_release():
    return int(subprocess.run(["zenity", "--version"], capture_output=True, text=True).stdout.split(".")[0])


def gtk():
    release = zenity_release()

    def locate(desktop, process):
        x, y = desktop.window_corner("^Select a color$", process)
        if (release, desktop.name) not in GTK_PLANES:
            raise RuntimeError(f"where zenity {release}'s colour plane lies on {desktop.name} is not known")
        dx, dy = GTK_PLANES[release, desktop.name]
        return x + dx, y + dy, 299, 299
    return Program(f"GTK {release} chooser", ["zenity", "--color-selection", "--title=Select a color"], locate)


def chosen_programs(names, builds):
    """The programs a measurement compares: the picker of every build, then the peers from the first."""
    programs = []
    if "palette" in names:
        programs += [palette(b, "Color Palette" + (f" ({os.path.relpath(b)})" if len(builds) > 1 else ""))
                     for b in builds]
    if "qcolordialog" in names:
        programs.append(qcolordialog(builds[0]))
    if "gtk" in names:
        programs.append(gtk())
    return programs


# -- one program under a tool -------------------------------------------------


def drag(desktop, pid, field, moves):
    """Press, `moves` paced moves, release; the wall-clock time of press and release."""
    start = path_point(field, 0)
    desktop.hover(start[0] - 3, start[1] - 3)
    wait_quiet(pid)
    desktop.hover(*start)
    wait_quiet(pid)
    began = time.time()
    desktop.press(*start)
    wait_quiet(pid)
    for i in range(1, moves + 1):
        if not desktop.move(*path_point(field, i)):
            raise RuntimeError(f"move {i} showed nothing")
        wait_quiet(pid)
    desktop.release()
    wait_quiet(pid)
    return began, time.time()


def settle(desktop, program, process, moves):
    """The field, once a first drag has paid for what only the first costs (caches, allocations)."""
    field = program.locate(desktop, process)
    wait_quiet(process.pid)
    drag(desktop, process.pid, field, moves)
    return field


def callgrind_parts(path):
    """Total instructions and the calls of each function in one callgrind dump."""
    names, calls, total, callee = {}, {}, None, None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"(c?)fn=\((\d+)\)(?: (.*))?", line)
            if m:
                if m.group(3):
                    names[m.group(2)] = m.group(3).strip()
                callee = m.group(2) if m.group(1) else None
            elif line.startswith("calls=") and callee:
                calls[callee] = calls.get(callee, 0) + int(line.split()[0][6:])
                callee = None
            elif line.startswith("totals:"):
                total = int(line.split()[1])
    return total, {names.get(k, k): v for k, v in calls.items()}


class Callgrind:

    def __init__(self, tmp):
        self.out = os.path.join(tmp, "callgrind.out")
        self.dumps = 0

    def wrap(self, command):
        return ["valgrind", "--tool=callgrind", f"--callgrind-out-file={self.out}", *command]

    def mark(self, pid):
        """Counts since the last mark, per wake handler."""
        subprocess.run(["callgrind_control", "-d", str(pid)], check=True, capture_output=True)
        self.dumps += 1
        dump = f"{self.out}.{self.dumps}"

        def written():
            # The totals line comes last.
            return os.path.exists(dump) and callgrind_parts(dump)[0] is not None
        poll(written, f"callgrind's dump {dump}", timeout=60)
        return callgrind_parts(dump)

    def run(self, desktop, program, moves, process):
        field = settle(desktop, program, process, moves[0])
        self.mark(process.pid)
        time.sleep(IDLE_SECONDS)
        idle, idle_calls = self.mark(process.pid)
        idle_wakes = sum(idle_calls.get(h, 0) for h in program.wake_handlers)
        per_wake = idle / idle_wakes if idle_wakes else 0.0
        work = []
        for count in moves:
            drag(desktop, process.pid, field, count)
            total, calls = self.mark(process.pid)
            wakes = sum(calls.get(h, 0) for h in program.wake_handlers)
            work.append((total - wakes * per_wake, wakes))
        (w1, _), (w2, _) = work
        return {"instructions per move": (w2 - w1) / (moves[1] - moves[0]),
                "idle instructions per wake": per_wake,
                "wakes in the drags": [w for _, w in work]}


class Strace:

    def __init__(self, tmp):
        self.out = os.path.join(tmp, "strace.out")

    def wrap(self, command):
        return ["strace", "-f", "-ttt", "-yy", "-qq", "-o", self.out, *command]

    def run(self, desktop, program, moves, process):
        field = settle(desktop, program, process, moves[0])
        idle_from = time.time()
        time.sleep(IDLE_SECONDS)
        windows = [(idle_from, time.time())]
        for count in moves:
            windows.append(drag(desktop, process.pid, field, count))
        return windows

    def count(self, windows, moves, display_path):
        counts = [[0, 0] for _ in windows]
        sockets = set()
        with open(self.out, encoding="utf-8", errors="replace") as f:
            for line in f:
                fields = line.split(None, 2)
                if len(fields) < 3 or fields[2].startswith("<..."):
                    continue
                call = fields[2]
                if call.startswith("connect(") and display_path in call:
                    m = re.match(r"connect\(\d+<[A-Z-]+:\[(\d+)", call)
                    if m:
                        sockets.add(m.group(1))
                when = float(fields[1])
                for i, (start, end) in enumerate(windows):
                    if start <= when <= end:
                        counts[i][0] += 1
                        m = re.match(r"(?:writev|write|sendmsg|sendto)\(\d+<[A-Z-]+:\[(\d+)[^>]*>.*= (\d+)$", call)
                        if m and m.group(1) in sockets:
                            counts[i][1] += int(m.group(2))
        (idle_calls, idle_bytes), first, second = counts
        idle_span = windows[0][1] - windows[0][0]
        spans = [end - start for start, end in windows[1:]]
        calls = [c - idle_calls / idle_span * s for (c, _), s in zip((first, second), spans)]
        sent = [b - idle_bytes / idle_span * s for (_, b), s in zip((first, second), spans)]
        steps = moves[1] - moves[0]
        return {"system calls per move": (calls[1] - calls[0]) / steps,
                "bytes to the display server per move": (sent[1] - sent[0]) / steps,
                "idle system calls per second": idle_calls / idle_span}


class Target:
    """The program under a tool: its own process id (strace's child; valgrind runs it in
    its own process) and its output."""

    def __init__(self, process, traced=None):
        self.stdout = process.stdout
        self.pid = process.pid
        if traced:
            def child():
                with open(f"/proc/{process.pid}/task/{process.pid}/children") as f:
                    for pid in f.read().split():
                        with open(f"/proc/{pid}/cmdline", "rb") as command:
                            if command.read().split(b"\0")[0].decode() == traced:
                                return int(pid)
                return None
            self.pid = poll(child, "the traced program")


def measure(desktop, program, tool, moves, keep=False):
    tmp = tempfile.mkdtemp(prefix="palette-work-")
    runner = tool(tmp)
    process = subprocess.Popen(runner.wrap(program.command), env=desktop.env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, cwd=tmp)
    try:
        traced = program.command[0] if isinstance(runner, Strace) else None
        result = runner.run(desktop, program, moves, Target(process, traced))
        if isinstance(runner, Strace):
            process.kill()
            process.wait()
            display = desktop.env["WAYLAND_DISPLAY"] if "WAYLAND_DISPLAY" in desktop.env else \
                "/tmp/.X11-unix/X" + desktop.env["DISPLAY"].lstrip(":")
            result = runner.count(result, moves, display)
        return result
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        if keep:
            print(f"{program.name}: the tool's output is in {tmp}", file=sys.stderr)
        else:
            shutil.rmtree(tmp, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--platform", choices=("x11", "wayland", "both"), default="both")
    parser.add_argument("--programs", default="palette,qcolordialog,gtk")
    parser.add_argument("--moves", default="20,60")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--no-strace", action="store_true")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    moves = tuple(int(v) for v in args.moves.split(","))
    chosen = args.programs.split(",")
    args.builds = [os.path.abspath(b) for b in args.builds]
    build = args.builds[0]
    programs = chosen_programs(chosen, args.builds)
    tools = [Callgrind] + ([] if args.no_strace else [Strace])
    platforms = [X11Desktop, WaylandDesktop] if args.platform == "both" else \
        [X11Desktop if args.platform == "x11" else WaylandDesktop]
    results = {}
    for platform in platforms:
        for _ in range(args.rounds):
            for program in programs:
                for tool in tools:
                    desktop = platform(build)
                    try:
                        figures = measure(desktop, program, tool, moves, args.keep)
                    finally:
                        desktop.close()
                    print(f"{platform.name:<8} {program.name}: " +
                          ", ".join(f"{k} {v if isinstance(v, list) else round(v, 1)}" for k, v in figures.items()),
                          flush=True)
                    for key, value in figures.items():
                        if not isinstance(value, list):
                            results.setdefault((platform.name, program.name, key), []).append(value)
    report(results)


def report(results):
    print()
    width = max(len(program) for _, program, _ in results)
    for (platform, program, key), values in results.items():
        if key.startswith("idle"):
            continue
        middle = statistics.median(values)
        spread = (max(values) - min(values)) / middle * 100 if middle else 0.0
        print(f"{platform:<8} {program:<{width}} {key}: median {middle:,.0f}"
              + (f"  spread {spread:.2f} % over {len(values)}" if len(values) > 1 else ""))


if __name__ == "__main__":
    main()
