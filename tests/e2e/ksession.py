"""KDE Plasma's compositor for end-to-end tests: kwin_wayland on a virtual
framebuffer, with no X server, in a D-Bus session of its own, as Plasma
starts programs (XDG_CURRENT_DESKTOP=KDE, a Wayland session). Screenshots
come through KWin's ScreenShot2 interface; where KWin offers none (KWin 6
drawing without a GPU), KWin runs instead as a window of a headless mutter
(msession) of the same size, whose screen cast shows KWin's screen pixel for
pixel. Input comes through KWin's fake-input protocol (the fake-input
client), window facts and a close through KWin scripts; permission checks
are off, as a test needs.

    with KWinSession() as k:
        app = k.start([binary])
        window = k.wait_for_window(APP_ID, app)
        shot = k.screenshot()

Positions are in the compositor's pixels (scale 1).
"""
import glob
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading

from gi.repository import Gio, GLib

from msession import MutterSession, start_session_bus
from xsession import TIMEOUT, Screenshot, XSession, end_processes

KWIN = "org.kde.KWin"
# The packaged binary carries a file capability, which a container may refuse to run.
KWIN_BINARY = "/usr/bin/kwin_wayland"
# The host compositor's socket, as KWin in a window of mutter finds it.
HOST_SOCKET = "wayland-host"
# evdev codes.
KEYS = {"alt": 56, "F4": 62}
# QImage's formats that ScreenShot2 sends: 32 bits a pixel, blue first in memory.
BGRX_FORMATS = {4, 5, 6}


class Window:
    """A window as KWin sees it: its frame and what the window allows."""

    def __init__(self, facts):
        self.app_id = facts["appId"]
        self.title = facts["caption"]
        self.frame = tuple(facts["frame"])
        self.client_x, self.client_y, self.width, self.height = facts["client"]
        self.maximizable, self.minimizable = facts["maximizable"], facts["minimizable"]
        self.resizeable, self.closeable = facts["resizeable"], facts["closeable"]
        self.active = facts["active"]


class KWinSession:
    # Whether KWin on a virtual framebuffer takes screenshots here; found once.
    virtual_screenshots = None

    def __init__(self, width=1280, height=1024, pictures=True):
        """With `pictures`, screenshots are to be had, through mutter where KWin takes none."""
        self.width, self.height, self.pictures = width, height, pictures
        self.processes = []
        self.groups = []
        self.bus = None
        self.input = None
        self.host = None
        self.scripts = 0
        self.tmp = tempfile.mkdtemp(prefix="palette-kde-")
        self.runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                                 "DBUS_SESSION_BUS_ADDRESS")}
        self.env.update(XDG_RUNTIME_DIR=self.runtime, HOME=self.tmp, XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                        XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland")
        if "ASAN_OPTIONS" in self.env:
            # As in wsession: whole stacks through Qt's Wayland libraries.
            self.env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"

    # -- lifetime -----------------------------------------------------------

    def __enter__(self):
        try:
            self._start_bus()
            if not self.pictures or KWinSession.virtual_screenshots is not False:
                self._start_compositor()
            if self.pictures and KWinSession.virtual_screenshots is None:
                KWinSession.virtual_screenshots = self._has_screenshots()
                if not KWinSession.virtual_screenshots:
                    self.end_compositor()
                    # Its socket and lock stay behind, which the next KWin would be taken for.
                    for path in glob.glob(os.path.join(self.runtime, "wayland-palette*")):
                        os.remove(path)
            if self.pictures and not KWinSession.virtual_screenshots:
                self._start_host()
                self._start_compositor()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        # The processes end whatever the bus says: it may have gone first.
        try:
            if self.bus:
                self.bus.close_sync(None)
        except GLib.Error:
            pass
        self.bus = None
        if self.input:
            self.input.stdin.close()
            self.input.stdout.close()
        end_processes(self.processes, self.groups)
        self.processes = []
        self.groups = []
        if self.host:
            self.host.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def _spawn(self, args, env=None, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, group=False, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        process = subprocess.Popen(args, env=env or self.env, stdout=stdout, stderr=stderr,
                                   start_new_session=group, **kwargs)
        self.processes.append(process)
        if group:
            self.groups.append(process)
        return process

    def log(self):
        with open(os.path.join(self.tmp, "kwin.log"), encoding="utf-8", errors="replace") as f:
            return f.read()

    def _start_bus(self):
        self.bus = start_session_bus(self._spawn, self.env)

    def _start_host(self):
        """A headless mutter with its screen cast running, whose socket KWin
        reaches as wayland-host in its own runtime folder."""
        self.host = MutterSession(self.width, self.height, x11=False)
        self.host.__enter__()
        self.host.start_screencast()
        os.symlink(os.path.join(self.host.runtime, self.host.env["WAYLAND_DISPLAY"]),
                   os.path.join(self.runtime, HOST_SOCKET))

    def _start_compositor(self):
        socket_name = "wayland-palette"
        env = dict(self.env, KWIN_WAYLAND_NO_PERMISSION_CHECKS="1", KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1")
        # In mutter, KWin's window fills the monitor: the cast shows KWin's screen where it stands.
        backend = ["--wayland-display", HOST_SOCKET] if self.host else ["--virtual"]
        args = [*backend, "--width", str(self.width), "--height", str(self.height), "--socket", socket_name,
                "--no-lockscreen"]
        with open(os.path.join(self.tmp, "kwin.log"), "wb") as log:
            try:
                self.compositor = self._spawn([KWIN_BINARY, *args], env=env, stdout=log, stderr=subprocess.STDOUT)
            except PermissionError:
                plain = os.path.join(self.tmp, "kwin_wayland")
                if not os.path.exists(plain):
                    shutil.copy(KWIN_BINARY, plain)
                self.compositor = self._spawn([plain, *args], env=env, stdout=log, stderr=subprocess.STDOUT)

        def ready():
            if self.compositor.poll() is not None:
                raise RuntimeError(f"kwin_wayland ended with code {self.compositor.returncode}: {self.log()[-2000:]}")
            return (os.path.exists(os.path.join(self.runtime, socket_name)) and self.has_name(KWIN)
                    and self._has_scripting())
        self.poll(ready, "kwin_wayland did not start", timeout=30, interval=0.05)
        self.env["WAYLAND_DISPLAY"] = socket_name

    def end_compositor(self, signal_number=signal.SIGKILL):
        """Takes the display away from every client: a killed compositor by
        default, SIGTERM for one that ends as at a logout."""
        self.compositor.send_signal(signal_number)
        self.compositor.wait(timeout=TIMEOUT)

    # -- programs -----------------------------------------------------------

    # The same as on X: programs run and started with the session's environment.
    run = XSession.run
    start = XSession.start
    poll = staticmethod(XSession.poll)

    # -- D-Bus --------------------------------------------------------------

    def call(self, name, path, interface, method, args=None, reply=None, fds=None):
        result, _ = self.bus.call_with_unix_fd_list_sync(
            name, path, interface, method, args, GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE,
            int(TIMEOUT * 1000), fds, None)
        return result.unpack() if result is not None else None

    def has_name(self, name):
        (has,) = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                           GLib.Variant("(s)", (name,)), "(b)")
        return has

    def _has_scripting(self):
        """Whether KWin's scripting interface is there yet: KWin takes its
        bus name before it has every object in place."""
        try:
            (xml,) = self.call(KWIN, "/Scripting", "org.freedesktop.DBus.Introspectable", "Introspect", None, "(s)")
        except GLib.Error:
            return False
        return "org.kde.kwin.Scripting" in xml

    def _has_screenshots(self):
        """Whether KWin offers ScreenShot2, given a few seconds to load it."""
        def offered():
            try:
                self.call(KWIN, "/org/kde/KWin/ScreenShot2", "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", ("org.kde.KWin.ScreenShot2", "Version")))
            except GLib.Error:
                return False
            return True
        try:
            return self.poll(offered, "", timeout=5)
        except AssertionError:
            return False

    # -- windows ------------------------------------------------------------

    def script(self, body):
        """Runs a KWin script; what it prints, one line a print. `windows`
        holds every window, in KWin 5's and 6's names alike."""
        self.scripts += 1
        name = f"palette-{self.scripts}"
        marker = f"{name}: "
        path = os.path.join(self.tmp, f"{name}.js")
        with open(path, "w", encoding="utf-8") as f:
            f.write("var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();\n"
                    f"function say(value) {{ print({json.dumps(marker)} + JSON.stringify(value)); }}\n"
                    f"{body}\nsay('end');\n")
        self.call(KWIN, "/Scripting", "org.kde.kwin.Scripting", "loadScript", GLib.Variant("(ss)", (path, name)))
        self.call(KWIN, "/Scripting", "org.kde.kwin.Scripting", "start")

        def said():
            lines = [line.split(marker, 1)[1] for line in self.log().splitlines() if marker in line]
            return lines if lines and lines[-1] == '"end"' else None
        lines = self.poll(said, lambda: f"the KWin script {name} did not run: {self.log()[-1500:]}")
        self.call(KWIN, "/Scripting", "org.kde.kwin.Scripting", "unloadScript", GLib.Variant("(s)", (name,)))
        return [json.loads(line) for line in lines[:-1]]

    def _select(self, app_id):
        return f"var w = windows.filter(function (w) {{ return w.resourceClass == {json.dumps(app_id)}; }})[0];\n"

    def find_window(self, app_id):
        (facts,) = self.script(self._select(app_id) + """
            if (!w) { say(null); } else {
                // A Wayland window's buffer is its client area: KWin draws the frame.
                var frame = w.frameGeometry, client = w.bufferGeometry;
                say({appId: w.resourceClass, caption: w.caption,
                     frame: [frame.x, frame.y, frame.width, frame.height],
                     client: [client.x, client.y, client.width, client.height],
                     maximizable: w.maximizable, minimizable: w.minimizable, resizeable: w.resizeable,
                     closeable: w.closeable, active: w.active});
            }""")
        return Window(facts) if facts else None

    def wait_for_window(self, app_id, app=None):
        """The program's window once KWin has framed and activated it and it stands still."""
        last = {}

        def found():
            if app is not None and not app.alive():
                raise AssertionError(f"program ended early with code {app.process.returncode}")
            window = self.find_window(app_id)
            if window is None or not window.active or window.frame[3] == window.height:
                return None
            settled = last.get("place") == vars(window)
            last["place"] = vars(window)
            return window if settled else None
        return self.poll(found, lambda: f"no window {app_id} in place; last seen {last}", interval=0.1)

    def close_window(self, app_id):
        """Closes the window as the title bar's close button does."""
        self.script(self._select(app_id) + "w.closeWindow();")

    def maximize_active(self):
        """What KWin's maximise shortcut does to the active window."""
        self.script("workspace.slotWindowMaximize();")

    # -- input --------------------------------------------------------------

    def start_input(self, binary):
        self.input = self._spawn([binary], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def _send(self, *commands):
        for command in commands:
            self.input.stdin.write(f"{command}\n".encode())
        self.input.stdin.flush()
        for _ in commands:
            if self.input.stdout.readline() != b"ok\n":
                raise RuntimeError("the fake input stopped")

    @staticmethod
    def _motion(x, y):
        # A quarter into the pixel: KWin hands its middle on as the next pixel.
        return f"move {x + 0.25} {y + 0.25}"

    def move(self, x, y):
        self._send(self._motion(x, y))

    def click(self, x, y):
        # A press right after the pointer enters a window can go astray, as on GNOME.
        self._send(self._motion(x, y), "pause 100", "down", "up")

    def key(self, *keys):
        """Keys by name; "alt+F4" holds the modifier over the key."""
        for key in keys:
            codes = [KEYS[name] for name in key.split("+")]
            self._send(*[f"press {c}" for c in codes], *[f"release {c}" for c in reversed(codes)])

    # -- screen -------------------------------------------------------------

    def screenshot(self):
        """The whole screen, without the pointer."""
        if self.host:
            return self.host.screenshot()
        read_end, write_end = os.pipe()
        chunks = []
        reader = threading.Thread(target=lambda: chunks.extend(iter(lambda: os.read(read_end, 1 << 20), b"")))
        reader.start()
        try:
            fds = Gio.UnixFDList.new_from_array([write_end])
            (meta,) = self.call(KWIN, "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
                                GLib.Variant("(a{sv}h)", ({"include-cursor": GLib.Variant("b", False),
                                                           "native-resolution": GLib.Variant("b", True)}, 0)),
                                "(a{sv})", fds)
        finally:
            os.close(write_end)
            reader.join(TIMEOUT)
            os.close(read_end)
        data = b"".join(chunks)
        width, height, stride = meta["width"], meta["height"], meta["stride"]
        if meta.get("format") not in BGRX_FORMATS or len(data) < stride * height:
            raise RuntimeError(f"KWin sent a screenshot of {len(data)} bytes as {meta}")
        rgb = bytearray(width * height * 3)
        for row in range(height):
            line = data[row * stride:row * stride + width * 4]
            out = memoryview(rgb)[row * width * 3:(row + 1) * width * 3]
            out[0::3], out[1::3], out[2::3] = line[2::4], line[1::4], line[0::4]
        return Screenshot(width, height, bytes(rgb))
