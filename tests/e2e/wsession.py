"""A private Wayland desktop for end-to-end tests: sway on its headless
backend, the program under test on Qt's wayland platform, and helpers for
input (wtype for keys, the virtual-pointer client for the pointer), window
geometry (swaymsg) and screenshots (grim).

    with WaylandSession(scale=2) as w:
        app = w.start([binary])
        window = w.wait_for_window(APP_ID, app)
        w.click(window.client_x + 10, window.client_y + 20)
        shot = w.screenshot()

Positions are in device pixels of the output, as grim's screenshots are.
sway refuses to run as root: run so, the session starts it as an
unprivileged user with a runtime folder of its own, and the programs under
test reach its socket by its full path.
"""
import glob
import json
import math
import os
import pwd
import shutil
import signal
import subprocess
import tempfile

from xsession import TIMEOUT, Screenshot, XSession, end_processes

COMPOSITOR_USER = "nobody"
ENTRY_PAUSE_MS = 100


class Window:
    """A toplevel as sway shows it: its surface in device pixels, its size in logical ones."""

    def __init__(self, node, scale):
        content = node["rect"]["x"] + node["window_rect"]["x"], node["rect"]["y"] + node["window_rect"]["y"]
        self.app_id = node["app_id"]
        self.title = node["name"]
        self.floating = node["type"] == "floating_con"
        self.focused = node["focused"]
        self.logical_x, self.logical_y = content
        self.width, self.height = node["window_rect"]["width"], node["window_rect"]["height"]
        self.client_x, self.client_y = (round(v * scale) for v in content)
        self.decorated = node["border"] == "normal"


class WaylandSession:
    def __init__(self, width=1280, height=1024, scale=1):
        self.width, self.height, self.scale = width, height, scale
        self.processes = []
        self.pointer = None
        self.rest = None
        self.tmp = tempfile.mkdtemp(prefix="palette-wl-")
        # The compositor's user reads its configuration from here.
        os.chmod(self.tmp, 0o755)
        self.compositor_runtime = os.path.join(self.tmp, "compositor")
        os.mkdir(self.compositor_runtime, 0o700)
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK")}
        self.env.update(XDG_RUNTIME_DIR=runtime, HOME=self.tmp, QT_QPA_PLATFORM="wayland")
        if "ASAN_OPTIONS" in self.env:
            # Qt's Wayland libraries keep no frame pointers: whole stacks, so
            # that lsan.supp can name Qt's Wayland functions, need the slow unwinder.
            self.env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"

    # -- lifetime -----------------------------------------------------------

    def __enter__(self):
        try:
            self._start_compositor()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        end_processes(self.processes)
        self.processes = []
        shutil.rmtree(self.tmp, ignore_errors=True)

    def _spawn(self, args, env=None, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        process = subprocess.Popen(args, env=env or self.env, stdout=stdout, stderr=stderr, **kwargs)
        self.processes.append(process)
        return process

    def _start_compositor(self):
        config = os.path.join(self.tmp, "sway.config")
        # A whole number of logical pixels across, so that screenshots need no resampling.
        logical = self.width / self.scale, self.height / self.scale
        if logical != tuple(map(math.floor, logical)):
            raise ValueError(f"{self.width}x{self.height} at {self.scale} is not whole logical pixels")
        with open(config, "w", encoding="utf-8") as f:
            f.write(f"output HEADLESS-1 resolution {self.width}x{self.height} position 0 0 scale {self.scale}\n"
                    "xwayland disable\n")
        os.chmod(config, 0o644)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.compositor_runtime,
               "HOME": self.tmp, "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman"}
        args = ["sway", "--config", config]
        if os.getuid() == 0:
            user = pwd.getpwnam(COMPOSITOR_USER)
            os.chown(self.compositor_runtime, user.pw_uid, user.pw_gid)
            args = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups", *args]
        log_path = os.path.join(self.tmp, "sway.log")
        with open(log_path, "wb") as log:
            self.compositor = self._spawn(args, env=env, stderr=log)
        socket = os.path.join(self.compositor_runtime, "wayland-1")

        def ready():
            if self.compositor.poll() is not None:
                with open(log_path, encoding="utf-8", errors="replace") as f:
                    raise RuntimeError(f"sway ended with code {self.compositor.returncode}: {f.read()[-2000:]}")
            ipc = glob.glob(os.path.join(self.compositor_runtime, "sway-ipc.*.sock"))
            return os.path.exists(socket) and ipc and ipc[0]
        self.ipc = XSession.poll(ready, "sway did not start")
        self.env["WAYLAND_DISPLAY"] = socket
        self.poll(lambda: self.swaymsg("-t", "get_outputs", check=False), "sway does not answer")
        # A keyboard that stays (a wtype that only waits, an hour at most): a
        # client takes up the seat's keyboard only once the seat has one, too
        # late for the keys of a wtype that brings its own and leaves.
        self._spawn(["wtype", "-s", "3600000"])

    def end_compositor(self, signal_number=signal.SIGKILL):
        """Takes the display away from every client: a killed compositor by
        default, SIGTERM for one that ends as at a logout."""
        self.compositor.send_signal(signal_number)
        self.compositor.wait(timeout=TIMEOUT)

    # -- programs -----------------------------------------------------------

    def run(self, args, check=True, env=None, timeout=TIMEOUT):
        result = subprocess.run(args, env=env or self.env, capture_output=True, timeout=timeout,
                                stdin=subprocess.DEVNULL)
        if check and result.returncode != 0:
            raise RuntimeError(f"{args[0]} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout

    # The same as on X: programs under test with their output in files, and waiting for a condition.
    start = XSession.start
    poll = staticmethod(XSession.poll)

    def swaymsg(self, *args, check=True):
        out = self.run(["swaymsg", "--socket", self.ipc, "--raw", *args], check=check)
        return json.loads(out) if out.strip() else None

    # -- windows ------------------------------------------------------------

    def find_window(self, app_id):
        def walk(node):
            if node.get("app_id") == app_id and node.get("visible", True):
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child)
                if found:
                    return found
            return None
        found = walk(self.swaymsg("-t", "get_tree"))
        return Window(found, self.scale) if found else None

    def wait_for_window(self, app_id, app=None, placed=None):
        """The program's toplevel once sway has mapped, framed and focused it
        and `placed` accepts it; without `placed` it only has to stand still."""
        last = {}

        def found():
            if app is not None and not app.alive():
                raise AssertionError(f"program ended early with code {app.process.returncode}")
            window = self.find_window(app_id)
            # sway lists the window before it has settled on its decoration.
            if window is None or not window.focused or not window.decorated:
                return None
            in_place = placed(window) if placed else last.get("place") == vars(window)
            last["place"] = vars(window)
            return window if in_place else None
        return self.poll(found, lambda: f"no window {app_id} in place; last seen {last}", interval=0.1)

    def move_window(self, app_id, x, y):
        """Moves a floating window's outer corner to a logical position."""
        self.swaymsg(f'[app_id="{app_id}"]', "move", "position", str(x), str(y))

    def close_window(self, app_id):
        """Asks the window to close, as a title bar's close button or a desktop shortcut does."""
        self.swaymsg(f'[app_id="{app_id}"]', "kill")

    # -- input --------------------------------------------------------------

    def start_pointer(self, binary):
        """The pointer, to be started before the program under test for the same reason as the keyboard."""
        self.pointer = self._spawn([binary], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def _point(self, *commands, wait=True):
        for command in commands:
            self.pointer.stdin.write(f"{command}\n".encode())
        self.pointer.stdin.flush()
        if wait:
            for _ in commands:
                if self.pointer.stdout.readline() != b"ok\n":
                    raise RuntimeError("the virtual pointer stopped")

    def _motion(self, x, y):
        # To the middle of device pixel (x, y), in half device pixels: a
        # pixel's edge would land on either side of it after the compositor's
        # rounding.
        return f"move {2 * x + 1} {2 * y + 1} {2 * self.width} {2 * self.height}"

    def _rest(self):
        # sway drops, now and then, a button that follows the pointer's
        # entry into a window within a few milliseconds (the program never
        # receives it): a hand that comes to rest takes longer than that.
        return [self._motion(*self.rest), f"pause {ENTRY_PAUSE_MS}"] if self.rest else []

    def move(self, x, y):
        self._point(self._motion(x, y))

    def press(self, x, y):
        """Moves there and holds the left button, until release()."""
        self._point(self._motion(x, y), "down")

    def release(self):
        self._point("up")

    def click(self, x, y):
        self._point(self._motion(x, y), "down", "up", *self._rest())

    def drag(self, points, pause_ms=0, wait=True):
        """Presses at the first point, moves through the rest, `pause_ms`
        apart, and releases at the last; without `wait`, returns with the
        moves still going."""
        moves = []
        for point in points[1:]:
            moves += [f"pause {pause_ms}", self._motion(*point)] if pause_ms else [self._motion(*point)]
        self._point(self._motion(*points[0]), "down", *moves, "up", *self._rest(), wait=wait)

    def rest_pointer(self, x, y):
        """Where the pointer goes after every click and drag. Its picture is
        part of the screenshots, and a press that comes with the pointer's
        entry into a window can be lost: a place in the program's window off
        everything that is looked at keeps it clear of both."""
        self.rest = (x, y)
        self._point(*self._rest())

    def key(self, *keys):
        """Keys by name; "ctrl+a" holds the modifier over the key."""
        args = []
        for key in keys:
            *modifiers, name = key.split("+")
            for modifier in modifiers:
                args += ["-M", modifier]
            args += ["-k", name]
            for modifier in modifiers:
                args += ["-m", modifier]
        self.run(["wtype", *args])

    def type(self, text):
        self.run(["wtype", "--", text])

    # -- screen -------------------------------------------------------------

    def screenshot(self):
        data = self.run(["grim", "-t", "ppm", "-"])
        # Binary PPM: magic, width, height and maximum, one whitespace byte, then the pixels.
        fields, at = [], 0
        while len(fields) < 4:
            end = at
            while data[end:end + 1] not in b" \t\r\n":
                end += 1
            if end > at:
                fields.append(data[at:end])
            at = end + 1
        magic, width, height, maximum = fields
        if magic != b"P6" or maximum != b"255":
            raise RuntimeError("grim did not write an 8-bit PPM")
        return Screenshot(int(width), int(height), data[at:])
