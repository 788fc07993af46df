#!/usr/bin/env python3
"""What a drag costs on native Wayland, beside the peers: the picker, a plain
QColorDialog and GTK's colour chooser take turns, each on a headless sway of
its own (as an unprivileged user when run as root), the pointer moved by the
end-to-end tests' virtual-pointer client.

For each program and round:
- idle CPU: the program's CPU share over a few quiet seconds;
- a drag of MOVES moves at RATE moves per second: the program's and the
  compositor's CPU time per move (from /proc/PID/task/*/schedstat);
- the same drag with WAYLAND_DEBUG=client: surface commits and damaged pixels
  per pointer motion the program received;
- single steps 50 ms apart with the button held, the pointer client logging
  too: the time from the pointer's motion request to the program's first
  commit after it, and to the last commit before the next step (the one that
  completes the update); median and 90th percentile.
An empty desktop takes a turn as well: what the compositor spends per move on
its own.

    bench/measure_wayland.py [--rate 450] [--moves 2000] [--rounds 5] [--steps 40]
                             [--programs palette,qcolordialog,gtk] build/bench [other builds...]

Other build folders (an earlier commit's) add the picker from there; the
peers come from the first. Prints each round, then medians with [min-max].
"""
import argparse
import os
import re
import statistics
import subprocess
import tempfile
import time

from measure_work import WaylandDesktop, chosen_programs, cpu_ns, wait_quiet
from wsession import WaylandSession

IDLE_SECONDS = 3.0
STEP_PAUSE = 0.05
# Steps from a point to the next: a few pixels, both ways at once.
STEP = (7, 3)

# libwayland 1.23 (Debian 13) names the event queue after the time.
STAMP = r"^\[\s*(\d+\.\d+)\]\s+(?:\{[^}]*\}\s+)?"


def path(field, count):
    x, y, width, height = field

    def bounce(at, span):
        at %= 2 * span
        return at if at < span else 2 * span - at
    return [(x + 8 + bounce(i * STEP[0], width - 16), y + 8 + bounce(i * STEP[1], height - 16)) for i in range(count)]


class Desktop(WaylandDesktop):
    """A headless sway whose pointer client can log its requests."""

    def __init__(self, build, log_pointer=None):
        self.session = WaylandSession()
        self.session.__enter__()
        self.env = dict(self.session.env, GDK_BACKEND="wayland")
        env = dict(self.session.env)
        err = subprocess.DEVNULL
        if log_pointer:
            env["WAYLAND_DEBUG"] = "client"
            err = open(log_pointer, "wb")
        self.session.pointer = self.session._spawn([f"{build}/tests/e2e/virtual-pointer"], env=env,
                                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err)

    def command(self, line):
        self.session.pointer.stdin.write(f"{line}\n".encode())
        self.session.pointer.stdin.flush()

    def answers(self, count):
        for _ in range(count):
            if self.session.pointer.stdout.readline() != b"ok\n":
                raise RuntimeError("the virtual pointer stopped")

    def motion(self, x, y):
        s = self.session
        return f"move {2 * x + 1} {2 * y + 1} {2 * s.width} {2 * s.height}"

    def press(self, x, y):
        # sway can drop a button that comes within a few milliseconds of the pointer's entry into a window.
        self.command(self.motion(x, y))
        self.answers(1)
        time.sleep(0.2)
        self.command("down")
        self.answers(1)

    def paced_drag(self, points, rate):
        """Press at the first point, the rest at `rate` moves per second, release; the seconds it took."""
        self.press(*points[0])
        began = time.monotonic()
        for i, point in enumerate(points[1:]):
            wait = began + i / rate - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            self.command(self.motion(*point))
        took = time.monotonic() - began
        self.command("up")
        self.answers(len(points))
        return took

    def steps(self, points):
        self.press(*points[0])
        for point in points[1:]:
            time.sleep(STEP_PAUSE)
            self.command(self.motion(*point))
            self.answers(1)
        time.sleep(STEP_PAUSE)
        self.command("up")
        self.answers(1)


def start(desktop, program, err=subprocess.DEVNULL, debug=False):
    env = dict(desktop.env, WAYLAND_DEBUG="client") if debug else desktop.env
    process = subprocess.Popen(program.command, env=env, stdout=subprocess.PIPE, stderr=err, text=True)
    field = program.locate(desktop, process)
    wait_quiet(process.pid)
    return process, field


def stop(process):
    process.kill()
    process.wait()


def stamps(log, pattern, now):
    """(wall-clock seconds, the pattern's groups) of each matching line. libwayland stamps a line
    with the wall clock's microseconds cut to 32 bits, printed as milliseconds: `now`, read after
    the log was written, gives back the high bits."""
    now_us = int(now * 1e6)
    found = []
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(STAMP + pattern, line)
            if m:
                back = (now_us - round(float(m.group(1)) * 1000)) % 2**32
                found.append(((now_us - back) / 1e6, m.groups()[1:]))
    return found


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def cpu_round(build, program, args, figures):
    desktop = Desktop(build)
    try:
        process, field = start(desktop, program)
        before = cpu_ns(process.pid)
        time.sleep(IDLE_SECONDS)
        figures["idle CPU (%)"] = (cpu_ns(process.pid) - before) / IDLE_SECONDS / 1e7
        client, compositor = cpu_ns(process.pid), cpu_ns(desktop.session.compositor.pid)
        took = desktop.paced_drag(path(field, args.moves + 1), args.rate)
        wait_quiet(process.pid)
        figures["client CPU per move (us)"] = (cpu_ns(process.pid) - client) / args.moves / 1000
        figures["compositor CPU per move (us)"] = (cpu_ns(desktop.session.compositor.pid) - compositor) \
            / args.moves / 1000
        figures["moves per second"] = args.moves / took
        stop(process)
    finally:
        desktop.close()


def protocol_round(build, program, args, figures, tmp):
    client_log, pointer_log = os.path.join(tmp, "client.log"), os.path.join(tmp, "pointer.log")
    desktop = Desktop(build, log_pointer=pointer_log)
    try:
        with open(client_log, "wb") as err:
            process, field = start(desktop, program, err=err, debug=True)
            drag_from = time.time()
            desktop.paced_drag(path(field, args.moves + 1), args.rate)
            wait_quiet(process.pid)
            steps_from = time.time()
            desktop.steps(path(field, args.steps + 1)[::-1])
            wait_quiet(process.pid)
            stop(process)
    finally:
        desktop.close()
    now = time.time()
    motions = stamps(client_log, r"wl_pointer[@#]\d+\.motion\(", now)
    commits = stamps(client_log, r"-> wl_surface[@#]\d+\.commit\(\)", now)
    damage = stamps(client_log, r"-> wl_surface[@#]\d+\.damage(?:_buffer)?\(-?\d+, -?\d+, (\d+), (\d+)\)", now)

    def during(events, start, end):
        return [e for e in events if start <= e[0] <= end]
    drag_motions = during(motions, drag_from, steps_from)
    figures["commits per motion"] = len(during(commits, drag_from, steps_from)) / max(1, len(drag_motions))
    figures["damage per motion (px)"] = sum(int(w) * int(h) for _, (w, h) in during(damage, drag_from, steps_from)) \
        / max(1, len(drag_motions))
    sent = [t for t, _ in stamps(pointer_log, r"-> zwlr_virtual_pointer_v1[@#]\d+\.motion_absolute\(", now)]
    step_sent = sent[-args.steps:]
    first, complete = [], []
    times = sorted(t for t, _ in commits)
    for i, t in enumerate(step_sent):
        end = step_sent[i + 1] if i + 1 < len(step_sent) else t + STEP_PAUSE
        caused = [c for c in times if t <= c < end]
        if caused:
            first.append((caused[0] - t) * 1000)
            complete.append((caused[-1] - t) * 1000)
    figures["to first commit, median (ms)"] = statistics.median(first)
    figures["to first commit, p90 (ms)"] = percentile(first, 0.9)
    figures["to completing commit, median (ms)"] = statistics.median(complete)
    figures["to completing commit, p90 (ms)"] = percentile(complete, 0.9)


def empty_round(build, args, figures):
    """The compositor's own cost of a move over an empty desktop."""
    desktop = Desktop(build)
    try:
        compositor = cpu_ns(desktop.session.compositor.pid)
        desktop.paced_drag(path((100, 100, 257, 257), args.moves + 1), args.rate)
        time.sleep(0.5)
        figures["compositor CPU per move (us)"] = (cpu_ns(desktop.session.compositor.pid) - compositor) \
            / args.moves / 1000
    finally:
        desktop.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--rate", type=float, default=450)
    parser.add_argument("--moves", type=int, default=2000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--steps", type=int, default=40)
    parser.add_argument("--programs", default="palette,qcolordialog,gtk")
    args = parser.parse_args()
    args.builds = [os.path.abspath(b) for b in args.builds]
    build = args.builds[0]
    chosen = args.programs.split(",")
    programs = chosen_programs(chosen, args.builds)
    results = {}
    tmp = tempfile.mkdtemp(prefix="palette-wayland-")
    for round_number in range(args.rounds):
        figures = {}
        empty_round(build, args, figures)
        results.setdefault("empty desktop", []).append(figures)
        print(f"round {round_number + 1} empty desktop: {figures}", flush=True)
        for program in programs:
            figures = {}
            cpu_round(build, program, args, figures)
            protocol_round(build, program, args, figures, tmp)
            results.setdefault(program.name, []).append(figures)
            print(f"round {round_number + 1} {program.name}: " +
                  ", ".join(f"{k} {v:.2f}" for k, v in figures.items()), flush=True)
    report(results, args)


def report(results, args):
    print(f"\n{args.moves}-move drags at {args.rate:.0f} moves per second, {args.rounds} rounds; "
          "medians [min-max]")
    keys = []
    for runs in results.values():
        for figures in runs:
            keys += [k for k in figures if k not in keys]
    width = max(len(k) for k in keys)
    for name, runs in results.items():
        print(f"\n{name}")
        for key in keys:
            values = [f[key] for f in runs if key in f]
            if values:
                print(f"  {key:<{width}} {statistics.median(values):10.2f} [{min(values):.2f}-{max(values):.2f}]")


if __name__ == "__main__":
    main()
