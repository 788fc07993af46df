#!/usr/bin/env python3
"""CPU time per pointer-motion event during a real left-button drag.

Starts Xvfb and openbox, then in each round runs four programs one after the
other: a bare Qt window that does nothing with the drag (bench/bare_window, the
floor of waking up and reading an event), GTK 3's colour chooser (zenity
--color-selection, over its colour plane), the picker, and a plain QColorDialog
(bench/qcolordialog_peer). Each gets the same 2,000-move drag over its colour
field from a single xdotool command; the process's CPU time comes from
/proc/PID/task/*/schedstat before and after. Prints every round, the minimum
and median per program, and the ratios of the medians and of the minima.

    bench/measure_drag.py [--accessibility] build/bench [rounds] [other builds...]

Other build folders (of an earlier commit, say) take turns with the first in
every round, so that before-and-after figures come from the same session.
With --accessibility, a D-Bus session and the accessibility bus run, the
screen-reader switch is on and a client listens to every program's events
(bench/atspi_listener.py), as when a screen reader runs.
"""
import os
import signal
import statistics
import subprocess
import sys
import time

MOVES = 2000


def start_server():
    """Xvfb on a display number it picks itself (-displayfd), so that tests
    running beside the measurement never take the same one."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], stderr=subprocess.DEVNULL, pass_fds=(write_end,))
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, int(number)


def cpu_ns(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total


def client_corner(env, wid):
    # xwininfo gives the client area's corner; xdotool's window geometry is off
    # by the window manager's frame.
    info = subprocess.run(["xwininfo", "-id", wid], env=env, capture_output=True, text=True, timeout=10).stdout
    values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])


def wait_for_window(env, name):
    """The client corner of the named window once the window manager has placed it."""
    # --sync alone sometimes returns with nothing found: ask again until it answers.
    out = []
    deadline = time.monotonic() + 20
    while not out and time.monotonic() < deadline:
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", name],
                             env=env, capture_output=True, text=True, timeout=20).stdout.split()
    corner = client_corner(env, out[0])
    for _ in range(50):
        time.sleep(0.1)
        previous, corner = corner, client_corner(env, out[0])
        if corner == previous:
            break
    return corner


def drag_command(x0, y0, width, height):
    # A path that changes the position on every move and stays inside the field.
    args = ["xdotool", "mousemove", str(x0 + 5), str(y0 + 5), "mousedown", "1"]
    for i in range(MOVES):
        x = x0 + 5 + (i * 7) % (width - 10)
        y = y0 + 5 + (i * 3) % (height - 10)
        args += ["sleep", "0.002", "mousemove", str(x), str(y)]
    args += ["mouseup", "1"]
    return args


def measure(env, command, locate):
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        x0, y0, width, height = locate(process)
        time.sleep(0.5)
        before = cpu_ns(process.pid)
        started = time.monotonic()
        subprocess.run(drag_command(x0, y0, width, height), env=env, check=True, timeout=120)
        elapsed = time.monotonic() - started
        time.sleep(0.5)
        after = cpu_ns(process.pid)
        return (after - before) / MOVES / 1000.0, MOVES / elapsed
    finally:
        process.kill()
        process.wait()


def start_accessibility(env, helpers):
    """The session bus and the accessibility bus, the screen-reader switch on,
    and a listening client; programs started later find them through `env`."""
    # Each in a process group of its own, ended whole: the launcher starts a bus of its own.
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"], env=env,
                              stdout=subprocess.PIPE, text=True, start_new_session=True)
    helpers.append(daemon)
    env["DBUS_SESSION_BUS_ADDRESS"] = daemon.stdout.readline().strip()
    helpers.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                                    stdout=subprocess.DEVNULL, start_new_session=True))
    a11y = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"]
    for _ in range(300):
        reply = subprocess.run(a11y + ["org.a11y.Bus.GetAddress"], env=env, capture_output=True, text=True)
        if reply.stdout.strip().endswith('"'):
            break
        time.sleep(0.1)
    subprocess.run(a11y + ["org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                           "string:ScreenReaderEnabled", "variant:boolean:true"], env=env, check=True,
                   capture_output=True)
    listener = subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "atspi_listener.py")],
                                env=env, stdout=subprocess.PIPE, text=True, start_new_session=True)
    helpers.append(listener)
    if listener.stdout.readline().strip() != "listening":
        raise RuntimeError("the accessibility client did not start")


def main():
    args = sys.argv[1:]
    accessibility = "--accessibility" in args
    args = [a for a in args if a != "--accessibility"]
    build = args[0] if args else "build/bench"
    rounds = int(args[1]) if len(args) > 1 else 5
    others = args[2:]
    xvfb, display = start_server()
    env = dict(os.environ, DISPLAY=f":{display}")
    env.pop("WAYLAND_DISPLAY", None)
    env["QT_QPA_PLATFORM"] = "xcb"
    helpers = []
    try:
        if accessibility:
            start_accessibility(env, helpers)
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
            fields = process.stdout.readline().split()
            return tuple(int(v) for v in fields)

        def locate_floor(_process):
            x, y = wait_for_window(env, "^Bare Window$")
            return x + 5, y + 15, 257, 257

        def locate_gtk(_process):
            # The colour plane's place in the chooser's editor with the default
            # theme and fonts of the test machine (read off a screenshot).
            x, y = wait_for_window(env, "^Select a color$")
            return x + 92, y + 58, 299, 299

        programs = [
            ("floor (bare Qt window)", [f"{build}/bench/bare_window"], locate_floor),
            ("GTK 3 chooser", ["zenity", "--color-selection", "--title=Select a color"], locate_gtk),
            ("Color Palette", [f"{build}/app/color-palette"], locate_picker),
            ("QColorDialog", [f"{build}/bench/qcolordialog_peer"], locate_peer),
        ] + [(f"Color Palette ({other})", [f"{other}/app/color-palette"], locate_picker) for other in others]
        results = {name: [] for name, _, _ in programs}
        for _ in range(rounds):
            for name, command, locate in programs:
                results[name].append(measure(env, command, locate))
        wm.kill()
    finally:
        for helper in reversed(helpers):
            os.killpg(helper.pid, signal.SIGKILL)
            helper.wait()
        xvfb.kill()

    report(results)


def report(results):
    rates = [r for runs in results.values() for _, r in runs]
    print(f"moves per second (median): {statistics.median(rates):.0f}")
    width = max(len(name) for name in results)
    low, mid = {}, {}
    for name, runs in results.items():
        cpu = [c for c, _ in runs]
        low[name], mid[name] = min(cpu), statistics.median(cpu)
        print(f"{name:<{width}} us/move: " + " ".join(f"{c:.0f}" for c in cpu)
              + f"  min {low[name]:.0f}  median {mid[name]:.0f}")
    for other in ("floor (bare Qt window)", "GTK 3 chooser", "QColorDialog"):
        print(f"Color Palette / {other:<{width}}: median {mid['Color Palette'] / mid[other]:.2f}"
              f"  min {low['Color Palette'] / low[other]:.2f}")
    floor = mid["floor (bare Qt window)"]
    print("above the floor (median): " + "  ".join(
        f"{name} {mid[name] - floor:.0f}" for name in results if not name.startswith("floor")))


if __name__ == "__main__":
    main()
