#!/usr/bin/env python3
"""How far the picture trails the pointer during a drag, as a user feels it.

On one Xvfb with openbox, the picker, a plain QColorDialog and GTK's colour
chooser take turns. For each, bench/latency_probe holds the left button on its
colour field and moves the pointer one step at a time, reading the screen
around the new position until the program's marker arrives: the time from
the move to the first changed pixel there. Then a burst: 1,000 moves sent as
fast as they go, and the time from the last one until the marker shows at its
position. Both quiet and with two busy loops beside, one per core.

    bench/measure_latency.py build/bench [rounds] [other builds...]

Prints the median and 90th percentile of the single moves, in milliseconds,
per program and condition, and the median burst tail. Other build folders (an
earlier commit's) take turns with the first.
"""
import os
import statistics
import subprocess
import sys
import time

from measure_drag import start_server, wait_for_window

TRIALS = 40
BURST_MOVES = 1000


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def probe(env, build, mode, field, count):
    out = subprocess.run([f"{build}/bench/latency_probe", mode, *map(str, field), str(count)], env=env,
                         capture_output=True, text=True, check=True, timeout=300).stdout.split()
    return [float(v) if v != "timeout" else float("inf") for v in out]


def run_program(env, command, locate, build):
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        field = locate(process)
        time.sleep(0.5)
        follow = probe(env, build, "follow", field, TRIALS)
        burst = probe(env, build, "burst", field, BURST_MOVES)
        return follow, burst
    finally:
        process.kill()
        process.wait()


def busy_loops(count):
    return [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(count)]


def main():
    args = sys.argv[1:]
    build = args[0] if args else "build/bench"
    rounds = int(args[1]) if len(args) > 1 else 3
    others = args[2:]
    xvfb, display = start_server()
    env = dict(os.environ, DISPLAY=f":{display}", QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    try:
        for _ in range(100):
            if subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        wm = subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

        def locate_picker(_process):
            x, y = wait_for_window(env, "^Color Palette$")
            return x + 5, y + 15, 257, 257

        def locate_peer(process):
            return tuple(int(v) for v in process.stdout.readline().split())

        def locate_gtk(_process):
            # The colour plane's place in the chooser's editor with the test machine's theme and fonts.
            x, y = wait_for_window(env, "^Select a color$")
            return x + 92, y + 58, 299, 299

        programs = [
            ("Color Palette", [f"{build}/app/color-palette"], locate_picker),
            ("QColorDialog", [f"{build}/bench/qcolordialog_peer"], locate_peer),
            ("GTK chooser", ["zenity", "--color-selection", "--title=Select a color"], locate_gtk),
        ] + [(f"Color Palette ({other})", [f"{other}/app/color-palette"], locate_picker) for other in others]
        results = {}
        for condition, loops in (("quiet", 0), ("two busy loops", 2)):
            busy = busy_loops(loops)
            try:
                for _ in range(rounds):
                    for name, command, locate in programs:
                        follow, burst = run_program(env, command, locate, build)
                        entry = results.setdefault((condition, name), ([], []))
                        entry[0].extend(follow)
                        entry[1].extend(burst)
            finally:
                for loop in busy:
                    loop.kill()
                    loop.wait()
        wm.kill()
    finally:
        xvfb.kill()
    report(results)


def report(results):
    width = max(len(name) for _, name in results)
    for (condition, name), (follow, burst) in results.items():
        print(f"{condition:<15} {name:<{width}}  move: median {statistics.median(follow):.2f} ms"
              f"  p90 {percentile(follow, 0.9):.2f} ms  ({len(follow)} moves)"
              f"  burst tail: median {statistics.median(burst):.1f} ms  max {max(burst):.1f} ms")


if __name__ == "__main__":
    main()
