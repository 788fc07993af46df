"""GNOME's compositor for end-to-end tests: mutter on its headless backend
with one virtual monitor, XWayland beside it unless asked without, in a
D-Bus session of its own, as a GNOME desktop starts programs
(XDG_CURRENT_DESKTOP=GNOME, a Wayland session). Screenshots come through
mutter's screen cast (a PipeWire stream read with GStreamer), input through
its remote desktop interface; both need the session's PipeWire. xsettingsd
tells X11 programs the desktop's settings, as GNOME's settings daemon does.

    with MutterSession() as m:
        app = m.start([binary])
        shot = m.screenshot()
        m.click(x, y)

Settings (GSettings, in a key file of the session's own) are given as
{"org/gnome/mutter": {"center-new-windows": "true"}}. Positions are in the
monitor's device pixels.
"""
import glob
import os
import re
import resource
import shutil
import signal
import socket
import subprocess
import tempfile
import time

import gi

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

from xsession import TIMEOUT, Screenshot, XSession, end_processes  # noqa: E402

MUTTER = "org.gnome.Mutter"
WM_PREFERENCES = "org/gnome/desktop/wm/preferences"
# GNOME's defaults.
DEFAULT_BUTTONS = "appmenu:close"
DEFAULT_FONT = "Cantarell 11"
X11_SOCKETS = "/tmp/.X11-unix"
# evdev codes, which the remote desktop interface takes.
BUTTON_LEFT = 0x110
# mutter hands the pointer to the window under it some time after a move; a
# press that comes sooner goes where the pointer was.
ENTRY_PAUSE = 0.1
KEYS = {"alt": 56, "super": 125, "F4": 62, "Up": 103}
# What mutter says when it refuses to minimise a window that does not allow it.
MINIMISE_REFUSED = "cannot be minimized"


def mutter_release():
    """mutter's major release number: 43 for 43.8."""
    out = subprocess.run(["mutter", "--version"], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"mutter (\d+)", out).group(1))


def start_session_bus(spawn, env):
    """A session bus started through `spawn` in its own process group (what
    it starts on demand ends with it), named in `env`; a connection to it."""
    daemon = spawn(["dbus-daemon", "--session", "--nofork", "--print-address"], stdout=subprocess.PIPE, group=True)
    address = daemon.stdout.readline().decode().strip()
    daemon.stdout.close()
    if not address:
        raise RuntimeError("dbus-daemon did not start")
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


class MutterSession:
    def __init__(self, width=1280, height=1024, x11=True, settings=None):
        self.width, self.height, self.x11 = width, height, x11
        self.processes = []
        self.groups = []
        self.bus = None
        self.pipeline = None
        self.tmp = tempfile.mkdtemp(prefix="palette-gnome-")
        self.runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(self.runtime, 0o700)
        config = os.path.join(self.tmp, "config")
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                                 "DBUS_SESSION_BUS_ADDRESS")}
        self.env.update(XDG_RUNTIME_DIR=self.runtime, HOME=self.tmp, XDG_CONFIG_HOME=config,
                        XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="wayland",
                        GSETTINGS_BACKEND="keyfile")
        self.settings = settings or {}
        self._write_settings()
        if "ASAN_OPTIONS" in self.env:
            # As in wsession: whole stacks through Qt's Wayland libraries.
            self.env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"

    def _write_settings(self):
        """GSettings for the compositor and the programs, in GLib's key file
        format, values in GVariant text; and what GNOME's settings daemon
        makes of them for X11 programs."""
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "keyfile.new"), "w", encoding="utf-8") as f:
            for group, keys in self.settings.items():
                f.write(f"[{group}]\n" + "".join(f"{k}={v}\n" for k, v in keys.items()))
        os.replace(os.path.join(folder, "keyfile.new"), os.path.join(folder, "keyfile"))
        layout = self.settings.get(WM_PREFERENCES, {}).get("button-layout", f"'{DEFAULT_BUTTONS}'").strip("'")
        with open(os.path.join(self.tmp, "xsettingsd.conf"), "w", encoding="utf-8") as f:
            f.write(f'Gtk/DecorationLayout "{layout}"\nGtk/FontName "{DEFAULT_FONT}"\nXft/DPI {96 * 1024}\n')

    def change_settings(self, settings):
        """New settings, for the compositor and the programs already running."""
        self.settings = settings
        self._write_settings()
        if self.x11:
            self.settings_daemon.send_signal(signal.SIGHUP)

    # -- lifetime -----------------------------------------------------------

    def __enter__(self):
        try:
            self._start_bus()
            self._start_pipewire()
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
            self.stop_screencast()
            if self.bus:
                self.bus.close_sync(None)
        except GLib.Error:
            pass
        self.bus = None
        end_processes(self.processes, self.groups)
        self.processes = []
        self.groups = []
        shutil.rmtree(self.tmp, ignore_errors=True)

    def _spawn(self, args, env=None, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, group=False, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        process = subprocess.Popen(args, env=env or self.env, stdout=stdout, stderr=stderr,
                                   start_new_session=group, **kwargs)
        self.processes.append(process)
        if group:
            self.groups.append(process)
        return process

    def _log(self, name):
        return open(os.path.join(self.tmp, f"{name}.log"), "wb")

    def log(self, name):
        with open(os.path.join(self.tmp, f"{name}.log"), encoding="utf-8", errors="replace") as f:
            return f.read()

    def _start_bus(self):
        self.bus = start_session_bus(self._spawn, self.env)

    def _start_pipewire(self):
        with self._log("pipewire") as log:
            self._spawn(["pipewire"], stderr=log)
        self.poll(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")), "pipewire did not start")
        with self._log("wireplumber") as log:
            self._spawn(["wireplumber"], stderr=log)

    def _start_compositor(self):
        socket_name = "wayland-palette"
        args = ["mutter", "--wayland", "--headless", "--virtual-monitor", f"{self.width}x{self.height}",
                "--wayland-display", socket_name]
        if not self.x11:
            args.append("--no-x11")
        else:
            # XWayland's sockets go here; a booted system makes the folder,
            # a bare root (a chroot) may lack it.
            os.makedirs(X11_SOCKETS, exist_ok=True)
            os.chmod(X11_SOCKETS, 0o1777)
        # mutter starts XWayland with -core: a lost compositor would leave its
        # core dump, megabytes of it, in the working folder.
        with self._log("mutter") as log:
            self.compositor = self._spawn(args, stdout=log, stderr=subprocess.STDOUT, cwd=self.tmp,
                                          preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))

        def ready():
            if self.compositor.poll() is not None:
                raise RuntimeError(f"mutter ended with code {self.compositor.returncode}: {self.log('mutter')[-2000:]}")
            if not os.path.exists(os.path.join(self.runtime, socket_name)):
                return False
            if self.x11 and not re.search(r"Using public X11 display (:\d+)", self.log("mutter")):
                return False
            return self.has_name(MUTTER + ".ScreenCast") and self.has_name(MUTTER + ".RemoteDesktop")
        self.poll(ready, "mutter did not start", timeout=30, interval=0.05)
        self.env["WAYLAND_DISPLAY"] = socket_name
        if self.x11:
            self.env["DISPLAY"] = re.search(r"Using public X11 display (:\d+)", self.log("mutter")).group(1)
            (self.env["XAUTHORITY"],) = glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*"))
            self._start_settings_daemon()

    def _start_settings_daemon(self):
        with self._log("xsettingsd") as log:
            self.settings_daemon = self._spawn(["xsettingsd", "-c", os.path.join(self.tmp, "xsettingsd.conf")],
                                               stderr=log)
        self.poll(lambda: "Took ownership" in self.log("xsettingsd"), "xsettingsd did not start")

    def end_compositor(self, signal_number=signal.SIGKILL):
        """Takes the display away from every client: a killed compositor by
        default, SIGTERM for one that ends as at a logout."""
        # A running screen cast can hold mutter's exit back for seconds.
        self.stop_screencast()
        self.compositor.send_signal(signal_number)
        self.compositor.wait(timeout=TIMEOUT)

    # -- programs -----------------------------------------------------------

    # The same as on X: programs run and started with the session's environment.
    run = XSession.run
    start = XSession.start
    poll = staticmethod(XSession.poll)

    # -- D-Bus --------------------------------------------------------------

    def call(self, name, path, interface, method, args=None, reply=None):
        result = self.bus.call_sync(name, path, interface, method, args, GLib.VariantType(reply) if reply else None,
                                    Gio.DBusCallFlags.NONE, int(TIMEOUT * 1000), None)
        return result.unpack() if result is not None else None

    def has_name(self, name):
        (has,) = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                           GLib.Variant("(s)", (name,)), "(b)")
        return has

    def wait_for_signal(self, path, interface, member, start):
        """Calls `start`, then waits for the signal; its arguments."""
        received = []
        handle = self.bus.signal_subscribe(None, interface, member, path, None, Gio.DBusSignalFlags.NONE,
                                           lambda *args: received.append(args[-2].unpack()), None)
        try:
            start()
            context = GLib.MainContext.default()

            def arrived():
                while context.iteration(False):
                    pass
                return received
            return self.poll(arrived, f"no {member} from {path}")[0]
        finally:
            self.bus.signal_unsubscribe(handle)

    # -- screen and input ---------------------------------------------------

    def start_screencast(self):
        """A remote desktop session with a cast of the monitor, the pointer
        left out of the picture: screenshots and input from then on."""
        Gst.init(None)
        (self.desktop,) = self.call(MUTTER + ".RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                                    MUTTER + ".RemoteDesktop", "CreateSession", None, "(o)")
        (session_id,) = self.call(MUTTER + ".RemoteDesktop", self.desktop, "org.freedesktop.DBus.Properties", "Get",
                                  GLib.Variant("(ss)", (MUTTER + ".RemoteDesktop.Session", "SessionId")), "(v)")
        (cast,) = self.call(MUTTER + ".ScreenCast", "/org/gnome/Mutter/ScreenCast", MUTTER + ".ScreenCast",
                            "CreateSession",
                            GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)),
                            "(o)")
        (self.stream,) = self.call(MUTTER + ".ScreenCast", cast, MUTTER + ".ScreenCast.Session", "RecordMonitor",
                                   GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})), "(o)")
        (node,) = self.wait_for_signal(self.stream, MUTTER + ".ScreenCast.Stream", "PipeWireStreamAdded",
                                       lambda: self.call(MUTTER + ".RemoteDesktop", self.desktop,
                                                         MUTTER + ".RemoteDesktop.Session", "Start"))
        # The session's PipeWire, reached through a socket of our own rather than the environment.
        self.pipewire = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.pipewire.connect(os.path.join(self.runtime, "pipewire-0"))
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc fd={self.pipewire.fileno()} path={node} always-copy=true ! videoconvert ! "
            "video/x-raw,format=RGB ! appsink name=sink sync=false max-buffers=1 drop=true enable-last-sample=true")
        self.pipeline.set_state(Gst.State.PLAYING)
        self.poll(self._last_frame, "the screen cast shows nothing", timeout=30)

    def stop_screencast(self):
        if self.pipeline is None:
            return
        self.pipeline.set_state(Gst.State.NULL)
        self.pipeline = None
        self.pipewire.close()
        try:
            self.call(MUTTER + ".RemoteDesktop", self.desktop, MUTTER + ".RemoteDesktop.Session", "Stop")
        except GLib.Error:
            pass

    def _last_frame(self):
        sample = self.pipeline.get_by_name("sink").get_property("last-sample")
        if sample is None:
            return None
        structure = sample.get_caps().get_structure(0)
        width, height = structure.get_value("width"), structure.get_value("height")
        buffer = sample.get_buffer()
        data = buffer.extract_dup(0, buffer.get_size())
        # GStreamer pads RGB rows to four bytes.
        stride = (width * 3 + 3) // 4 * 4
        if stride != width * 3:
            data = b"".join(data[r * stride:r * stride + width * 3] for r in range(height))
        return Screenshot(width, height, data)

    def screenshot(self):
        """The monitor as the last frame of the cast shows it; a frame comes when the screen changes."""
        return self._last_frame()

    def _notify(self, method, signature, *args):
        self.call(MUTTER + ".RemoteDesktop", self.desktop, MUTTER + ".RemoteDesktop.Session", method,
                  GLib.Variant(signature, args))

    def move(self, x, y):
        # To the middle of the device pixel.
        self._notify("NotifyPointerMotionAbsolute", "(sdd)", self.stream, x + 0.5, y + 0.5)

    def click(self, x, y):
        self.move(x, y)
        time.sleep(ENTRY_PAUSE)
        self._notify("NotifyPointerButton", "(ib)", BUTTON_LEFT, True)
        self._notify("NotifyPointerButton", "(ib)", BUTTON_LEFT, False)

    def key(self, *keys):
        """Keys by name; "super+Up" holds the modifier over the key."""
        for key in keys:
            codes = [KEYS[name] for name in key.split("+")]
            for code in codes:
                self._notify("NotifyKeyboardKeycode", "(ub)", code, True)
            for code in reversed(codes):
                self._notify("NotifyKeyboardKeycode", "(ub)", code, False)

    def settle(self, seconds=0.2):
        time.sleep(seconds)
