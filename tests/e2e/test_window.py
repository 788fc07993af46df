"""The picker's window on a real X server with a window manager.

The binaries come from the environment that CTest sets:
PALETTE_BIN (color-palette), PALETTE_NO_HOOKS_BIN (the window without a
controller), PALETTE_EVENT_LOG_BIN (a controller that prints each event) and
PALETTE_GRAB_KEYBOARD_BIN (holds a keyboard grab for a while).
"""
import configparser
import glob
import os
import signal
import subprocess
import unittest

from display_proxy import DisplayProxy
from xsession import XSession

PALETTE = os.environ.get("PALETTE_BIN", "")
NO_HOOKS = os.environ.get("PALETTE_NO_HOOKS_BIN", "")
EVENT_LOG = os.environ.get("PALETTE_EVENT_LOG_BIN", "")
GRAB_KEYBOARD = os.environ.get("PALETTE_GRAB_KEYBOARD_BIN", "")
TITLE = "^Color Palette$"
WHITE = b"\xff\xff\xff"

# Canvases in client pixels: ColorField, LightnessBar, CurrentSwatch and the sixteen palette swatches.
CANVASES = [(5, 15, 257, 257), (275, 15, 28, 257), (415, 25, 70, 35)] + [
    (20 + 30 * column, 290 + 30 * row, 20, 20) for row in range(2) for column in range(8)]


class PickerTestCase(unittest.TestCase):
    maxDiff = None

    def open(self, binary, env=None, placed=None, prepare=None):
        """A fresh X session with `binary` started in it and its window framed;
        `env` adds to the program's environment (or makes those additions from
        the session), `prepare` is given the session before the program starts."""
        self.x = XSession()
        self.x.__enter__()
        self.addCleanup(self.x.close)
        if prepare:
            prepare(self.x)
        if callable(env):
            env = env(self.x)
        self.app = self.x.start([binary], env=dict(self.x.env, **env) if env else None)
        # The picker centres itself anew once it knows its frame: the tests aim at where it ends up.
        self.window = self.x.wait_for_window(TITLE, self.app, placed=placed or self.x.centred)
        # Keys go where the focus is, and the window manager hands it over on its own time.
        self.x.poll(lambda: self.x.active_window() == self.window.wid, "the picker's window is not active")
        return self.window

    def at(self, x, y):
        """A client position on the screen."""
        return self.window.client_x + x, self.window.client_y + y

    def client_pixels(self, x, y, width, height):
        return self.x.screenshot().region(self.window.client_x + x, self.window.client_y + y, width, height)

    def canvas_colors(self, shot, canvas):
        x, y, width, height = canvas
        return shot.colors(self.window.client_x + x, self.window.client_y + y, width, height)

    def assert_closes_cleanly(self):
        # One comparison, so that a failure shows what the program wrote (a leak report, say).
        code = self.app.wait()
        self.assertEqual((code, self.app.stdout(), self.app.stderr()), (0, "", ""))


class WindowTest(PickerTestCase):
    def test_window_class_is_the_menu_entrys(self):
        # Docks group the window with its launcher by the desktop entry's StartupWMClass.
        (entry_path,) = glob.glob(os.path.join(os.path.dirname(__file__), "..", "..", "data", "*.desktop"))
        entry = configparser.ConfigParser(interpolation=None)
        entry.read(entry_path, encoding="utf-8")
        app_id = os.path.basename(entry_path)[:-len(".desktop")]
        self.assertEqual(entry["Desktop Entry"]["StartupWMClass"], app_id)
        window = self.open(PALETTE)
        wm_class = self.x.run(["xprop", "-id", str(window.wid), "WM_CLASS"])
        self.assertEqual(wm_class.split("=", 1)[1].strip(), f'"color-palette", "{app_id}"')
        self.assertEqual(self.x.title(window.wid), "Color Palette")

    def test_title_size_and_centring(self):
        window = self.open(PALETTE)
        self.assertEqual(self.x.title(window.wid), "Color Palette")
        self.assertEqual((window.width, window.height), (501, 355))
        self.assertGreater(window.frame_top, 0, "openbox frames the window")
        self.assertEqual(window.outer_x, (self.x.width - window.outer_width) // 2)
        self.assertEqual(window.outer_y, (self.x.height - window.outer_height) // 2)
        hints = self.x.run(["xprop", "-id", str(window.wid), "WM_NORMAL_HINTS"])
        self.assertIn("program specified minimum size: 501 by 355", hints)
        self.assertIn("program specified maximum size: 501 by 355", hints)
        self.assertEqual(self.x.active_window(), window.wid)

    def test_alt_f4_closes_with_code_0_and_prints_nothing(self):
        self.open(PALETTE)
        self.x.click(*self.at(100, 100))
        self.x.key("Tab", "1", "2", "Tab")
        self.x.key("alt+F4")
        self.assert_closes_cleanly()

    def test_close_box_closes_with_code_0(self):
        window = self.open(PALETTE)
        # openbox draws the close box last in the title bar, at its right end.
        self.x.click(window.outer_x + window.outer_width - 12, window.outer_y + window.frame_top // 2)
        self.assert_closes_cleanly()

    def test_without_controller_all_controls_show_and_input_is_ignored(self):
        self.open(NO_HOOKS)

        def shown():
            shot = self.x.screenshot(keep_as=os.environ.get("PALETTE_SHOT"))
            return shot if all(self.canvas_colors(shot, canvas) == {WHITE} for canvas in CANVASES) else None
        shot = self.x.poll(shown, "the canvases do not all show white")
        face = shot.pixel(*self.at(2, 2))
        self.assertNotEqual(face, tuple(WHITE))
        self.assertEqual(shot.pixel(*self.at(19, 290)), face, "nothing left of the first swatch")
        self.assertEqual(shot.pixel(*self.at(262, 100)), face, "nothing right of the field")
        before = shot.region(self.window.client_x, self.window.client_y, 501, 355)

        # No focus owner: typing reaches no control. Clicks and drags on canvases change nothing.
        self.x.key("5", "Return", "Escape")
        self.x.click(*self.at(100, 100))
        self.x.click(*self.at(290, 50), repeat=2)
        self.x.drag([self.at(50, 50), self.at(150, 120), self.at(-30, 400), self.at(200, 200)])
        self.x.click(*self.at(25, 295))
        self.x.settle()
        self.assertEqual(self.client_pixels(0, 0, 501, 355), before)

        # Tab gives RedEdit the focus: the typed text shows there and nowhere else.
        self.x.key("Tab")
        self.x.type("12")
        red_edit = shot.region(*self.at(350, 125), 40, 25)

        def typed():
            now = self.x.screenshot()
            return now if now.region(*self.at(350, 125), 40, 25) != red_edit else None
        after = self.x.poll(typed, "the typed text does not show in RedEdit")
        for canvas in CANVASES:
            self.assertEqual(self.canvas_colors(after, canvas), {WHITE})
        self.assertEqual(after.region(*self.at(415, 60), 70, 35), shot.region(*self.at(415, 60), 70, 35))
        self.assertTrue(self.app.alive())

        self.x.key("alt+F4")
        self.assert_closes_cleanly()


class LoggedPickerTestCase(PickerTestCase):
    """The window with a controller that prints every event it is handed."""

    def events(self):
        """The events printed since the last call, once the output has stopped growing."""
        output = None
        for _ in range(50):
            self.x.settle(0.15)
            latest = self.app.stdout()
            if latest == output:
                break
            output = latest
        lines = output.splitlines()
        new, self.seen = lines[self.seen:], len(lines)
        return new

    def paced(self, *steps):
        """The events of xdotool steps sent one at a time, each once the one before
        has been handled: moves queued together may reach the program as one."""
        events = []
        for step in steps:
            self.x.xdotool(*step)
            self.x.poll(lambda: len(self.app.stdout().splitlines()) > self.seen, f"no event for {step}")
            events += self.events()
        return events

    def paced_drag(self, points):
        """Presses at the first point, moves through the rest and releases at the last."""
        first, *rest = points
        return self.paced(("mousemove", *first), ("mousedown", 1), *[("mousemove", *p) for p in rest], ("mouseup", 1))

    def open_logged(self, env=None, placed=None):
        self.open(EVENT_LOG, env, placed)
        self.seen = 0
        self.assertEqual(self.events()[:1], ["ready"])
        # Park the pointer off every control.
        self.x.move(*self.at(290, 300))
        self.events()


class EventTest(LoggedPickerTestCase):
    """What the window hands the controller for real X input."""

    def test_drag_is_captured_beyond_the_field_and_double_click_presses_twice(self):
        self.open_logged()
        self.x.move(*self.at(55, 65))
        self.x.move(*self.at(56, 65))
        self.assertEqual(self.events(), ["0 OtherKind 50 50 0", "0 OtherKind 50 50 0", "0 MouseMove 51 50 0"])

        drag = self.paced_drag([self.at(60, 60), self.at(-20, -10), self.at(400, 300), self.at(70, 70)])
        self.assertEqual(drag, ["0 MouseMove 55 45 0", "0 LeftButtonDown 55 45 1", "0 MouseMove -25 -25 1",
                                "0 MouseMove 395 285 1", "0 MouseMove 65 55 1", "0 OtherKind 65 55 0"])

        # After a release outside, movement outside is not the field's any more.
        drag = self.paced_drag([self.at(60, 60), self.at(-20, -10)])
        self.x.move(*self.at(-40, 20))
        drag += self.events()
        self.assertEqual(drag[-3:], ["0 MouseMove -25 -25 1", "0 OtherKind -25 -25 0", "0 OtherKind -25 -25 0"])

        self.x.click(*self.at(30, 40), repeat=2)
        presses = [e for e in self.events() if "LeftButtonDown" in e]
        self.assertEqual(presses, ["0 LeftButtonDown 25 25 1"] * 2)

        self.x.click(*self.at(30, 40), button=3)
        self.assertEqual(self.events(), ["0 OtherKind 25 25 2", "0 OtherKind 25 25 0"])

    def test_drag_begun_on_the_background_reaches_the_field_and_the_bar(self):
        self.open_logged()
        self.x.xdotool("mousemove", *self.at(310, 150), "mousedown", 1)
        # One move at a time: moves queued together reach the program as one.
        steps = [((55, 65), ["0 OtherKind 50 50 1", "0 OtherKind 50 50 1"]),
                 ((56, 66), ["0 MouseMove 51 51 1"]),
                 ((310, 150), ["0 OtherKind 51 51 1"]),
                 ((280, 100), ["1 OtherKind 5 85 1", "1 OtherKind 5 85 1"]),
                 ((281, 102), ["1 MouseMove 6 87 1"])]
        for (x, y), expected in steps:
            self.x.move(*self.at(x, y))
            self.assertEqual(self.events(), expected, f"moving to {x}, {y}")
        self.x.xdotool("mouseup", 1)
        self.assertEqual(self.events(), ["1 OtherKind 6 87 0"])

    def test_controls_that_hold_the_mouse_keep_it(self):
        self.open_logged()
        # The edit field selects text, the track bar is dragged, the button stays pressed.
        for control in ((360, 135), (400, 140), (460, 320)):
            self.x.xdotool("mousemove", *self.at(*control), "mousedown", 1,
                           "sleep", 0.05, "mousemove", *self.at(55, 65), "sleep", 0.05, "mousemove", *self.at(56, 66),
                           "sleep", 0.05, "mousemove", *self.at(290, 300), "sleep", 0.05, "mouseup", 1)
        self.assertEqual([e for e in self.events() if e.startswith(("0 ", "1 "))], [])

    def test_typing_tab_and_deactivation(self):
        self.open_logged()
        self.x.key("5")
        self.assertEqual(self.events(), [], "no control has the focus at first")

        self.x.key("Tab", "Tab", "Tab")
        self.x.type("7")
        self.assertEqual(self.events(), ["17 OtherKind 0 0 0", "17 FocusLost 0 0 0", "18 OtherKind 0 0 0",
                                         "18 FocusLost 0 0 0", "19 OtherKind 0 0 0", "19 TextChange 0 0 0"])

        # Another window takes the focus, then the picker gets it back for the same field.
        other = self.x.start(["xmessage", "-geometry", "+0+0", "another window"])
        self.x.poll(lambda: self.x.find_windows("^xmessage$"), "xmessage did not appear")
        self.x.xdotool("windowactivate", "--sync", self.x.find_windows("^xmessage$")[0])
        self.assertEqual(self.events(), ["19 FocusLost 0 0 0"])
        self.x.xdotool("windowactivate", "--sync", self.window.wid)
        self.assertEqual(self.events(), ["19 OtherKind 0 0 0"])
        self.x.type("8")
        self.assertEqual(self.events(), ["19 TextChange 0 0 0"])

        # The field's context menu takes the focus only for a moment: the field is not left.
        self.x.click(*self.at(370, 207), button=3)
        self.x.key("Escape")
        self.assertEqual(self.events(), [])

        # Clicking a canvas leaves the focus where it is.
        self.x.click(*self.at(100, 100))
        self.x.type("9")
        self.assertEqual(self.events(), ["0 OtherKind 95 85 0", "0 OtherKind 95 85 0", "0 LeftButtonDown 95 85 1",
                                         "0 OtherKind 95 85 0", "19 TextChange 0 0 0"])
        other.process.kill()

    @unittest.skipUnless("window_x11" in os.environ.get("PALETTE_ROOMS", ""),
                         "Qt alone takes another program's keyboard grab for a deactivation: only the X11 room asks the server")
    def test_keyboard_grab_elsewhere_does_not_leave_the_field(self):
        """Another program's grab takes the keyboard but not the focus; Qt
        deactivates the window once its short wait for the focus runs out,
        as it does after a context menu on a loaded machine."""
        self.open_logged()
        self.x.key("Tab")
        self.assertEqual(self.events(), ["17 OtherKind 0 0 0"])

        grab = self.x.start([GRAB_KEYBOARD, "1000"])
        self.x.poll(lambda: grab.stdout() == "grabbed\n" or not grab.alive(), "the grab did not start")
        self.assertEqual(grab.wait(), 0, "the grab was held and let go")
        self.x.type("5")
        self.assertEqual(self.events(), ["17 TextChange 0 0 0"])


class DisplayLossTest(PickerTestCase):
    """A display that goes away ends the session: code 0 and not a word, wherever it happens."""

    def test_server_ends_while_idle(self):
        for name, signal_number in (("killed", signal.SIGKILL), ("ended", signal.SIGTERM)):
            with self.subTest(server=name):
                self.open(PALETTE)
                self.x.end_server(signal_number)
                self.assert_closes_cleanly()

    def test_server_killed_mid_drag(self):
        self.open(PALETTE)
        swatch = self.client_pixels(415, 60, 70, 35)
        # Back and forth across the field (client 5, 15 to 261, 271), long enough to outlast the server.
        points = [self.at(15 + (i * 37) % 230, 25 + (i * 53) % 230) for i in range(500)]
        drag = self.x.start_drag(points)
        self.x.poll(lambda: self.client_pixels(415, 60, 70, 35) != swatch, "the drag does not reach the picker")
        self.assertIsNone(drag.poll(), "the drag is still going when the server goes")
        self.x.end_server()
        self.assert_closes_cleanly()

    def test_display_stops_reading_mid_drag(self):
        # The program's next write meets a broken pipe while events still come in.
        def through_proxy(x):
            proxy = DisplayProxy(x.display)
            self.addCleanup(proxy.close)
            self.proxy = proxy
            return {"DISPLAY": proxy.display}

        self.open(PALETTE, env=through_proxy)
        swatch = self.client_pixels(415, 60, 70, 35)
        points = [self.at(15 + (i * 37) % 230, 25 + (i * 53) % 230) for i in range(500)]
        drag = self.x.start_drag(points)
        self.x.poll(lambda: self.client_pixels(415, 60, 70, 35) != swatch, "the drag does not reach the picker")
        self.proxy.stop_reading()
        self.assert_closes_cleanly()
        self.assertIsNone(drag.poll(), "the drag ended before the program did")


class NoWindowTest(unittest.TestCase):
    """Where no window can be opened the program ends at once, silently, with code 0."""

    def check_silent_exit(self, **changes):
        env = dict(os.environ)
        for key in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(key, None)
        env.update(changes)
        env.setdefault("XDG_RUNTIME_DIR", "/tmp")
        result = subprocess.run([PALETTE], env=env, capture_output=True, timeout=20, stdin=subprocess.DEVNULL)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))

    def test_no_display(self):
        self.check_silent_exit()

    def test_display_without_server(self):
        self.check_silent_exit(DISPLAY=":59999")

    def test_platform_that_cannot_start(self):
        self.check_silent_exit(QT_QPA_PLATFORM="no-such-platform")

    def test_xcb_without_display(self):
        self.check_silent_exit(QT_QPA_PLATFORM="xcb")


if __name__ == "__main__":
    unittest.main()
