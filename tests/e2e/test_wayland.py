"""The picker on Qt's native Wayland platform, in a headless sway with no X
server: the window as the compositor sees it, the pictures and picks
checked against the drawing rules and hsl_oracle as on X11 (test_picker,
test_high_dpi), closing, and the compositor going away.

Besides PALETTE_BIN and PALETTE_EVENT_LOG_BIN (see test_window), CTest sets
PALETTE_VIRTUAL_POINTER_BIN (the pointer client) and PALETTE_QT_VERSION.
"""
import math
import os
import re
import signal
import subprocess
import time
import unittest

from hsl_oracle import hsl_to_rgb, rgb_to_hsl
from test_high_dpi import beside, scaled, shown
from test_picker import BAR, FIELD, SWATCH, bar_picture, field_picture
from test_window import EVENT_LOG, PALETTE
from wsession import WaylandSession

VIRTUAL_POINTER = os.environ.get("PALETTE_VIRTUAL_POINTER_BIN", "")
QT_VERSION = tuple(int(v) for v in os.environ.get("PALETTE_QT_VERSION", "0.0").split(".")[:2])
APP_ID = "io.github.colorpalette.ColorPalette"


def sway_version():
    out = subprocess.run(["sway", "--version"], capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in re.search(r"(\d+)\.(\d+)", out).groups())


# A fractional scale reaches the picker only where Qt and the compositor
# both speak the fractional-scale protocol (Qt 6.5, sway 1.8); before, Qt
# draws at the next whole scale and the compositor shrinks the picture.
FRACTIONAL = QT_VERSION >= (6, 5) and sway_version() >= (1, 8)


class WaylandTestCase(unittest.TestCase):
    maxDiff = None
    SCALE = 1
    # An output a whole number of logical pixels across at every scale used.
    OUTPUT = (1260, 1050)

    def open(self, binary=PALETTE, env=None):
        """A fresh compositor with `binary` started in it, `env` added to its environment."""
        self.w = WaylandSession(*self.OUTPUT, scale=self.SCALE)
        self.w.__enter__()
        self.addCleanup(self.w.close)
        self.w.start_pointer(VIRTUAL_POINTER)
        self.app = self.w.start([binary], env=dict(self.w.env, **env) if env else None)
        self.w.wait_for_window(APP_ID, self.app)
        # sway centres the window, on half a logical pixel maybe. Put its
        # client's corner on logical pixels a multiple of 4, so that at 1.5
        # and 1.75 too every device pixel of the client lies wholly in it
        # (sway answers a command once it has carried it out).
        self.w.move_window(APP_ID, 100, 60)
        moved = self.w.find_window(APP_ID)
        self.w.move_window(APP_ID, 100 + -moved.logical_x % 4, 60 + -moved.logical_y % 4)
        self.window = self.w.find_window(APP_ID)
        self.assertEqual((self.window.logical_x % 4, self.window.logical_y % 4), (0, 0))
        # Between the lightness bar and the buttons, below the bar: background only.
        self.w.rest_pointer(*self.at(290, 300))
        return self.window

    def at(self, x, y):
        """The device pixel in the middle of logical client pixel (x, y)."""
        return (self.window.client_x + math.floor((x + 0.5) * self.SCALE),
                self.window.client_y + math.floor((y + 0.5) * self.SCALE))

    def assert_closes_cleanly(self):
        # One comparison, so that a failure shows what the program wrote (a leak report, say).
        code = self.app.wait()
        self.assertEqual((code, self.app.stdout(), self.app.stderr()), (0, "", ""))

    # -- pictures -----------------------------------------------------------

    def picture_mismatch(self, shot, picture, canvas, name):
        """Where a canvas on the screenshot differs from its picture; None where it does not."""
        left, top, width, expected = scaled(picture, canvas, self.SCALE)
        actual = shot.region(self.window.client_x + left, self.window.client_y + top, width,
                             len(expected) // 3 // width)
        if actual == expected:
            return None
        first = next(i for i in range(0, len(expected), 3) if actual[i:i + 3] != expected[i:i + 3]) // 3
        return (f"{name}: device pixel ({left + first % width}, {top + first // width}) of the client is "
                f"{tuple(actual[3 * first:3 * first + 3])}, expected {tuple(expected[3 * first:3 * first + 3])}")

    def background_mismatch(self, shot, canvas, name):
        """The device pixels next to a canvas's that do not show the window's background; None where all do."""
        wrong = [(x, y) for x, y in beside(canvas, self.SCALE)
                 if shot.pixel(self.window.client_x + x, self.window.client_y + y) != self.face]
        return f"{name}: device pixels of the client beside it that show no background: {wrong}" if wrong else None

    def assert_pictures(self, pictures):
        """Waits until every (picture, canvas, name) shows, with the window's background `self.face` beside
        it; a change may reach the screen in more than one frame."""
        seen = []

        def all_shown():
            shot = self.w.screenshot()
            seen[:] = [m for m in (self.picture_mismatch(shot, *p) for p in pictures) if m]
            seen.extend(m for m in (self.background_mismatch(shot, canvas, name) for _, canvas, name in pictures) if m)
            return not seen
        self.w.poll(all_shown, lambda: "; ".join(seen), interval=0.05)

    def swatch_shows(self, rgb):
        """Waits until the swatch's inside has the colour; the screenshot that shows it."""
        left, top = (math.ceil(v * self.SCALE) + 1 for v in SWATCH[:2])
        right, bottom = (math.floor((SWATCH[i] + SWATCH[i + 2]) * self.SCALE) - 1 for i in (0, 1))
        seen = []

        def shown_now():
            shot = self.w.screenshot()
            seen[:] = [shot.colors(self.window.client_x + left, self.window.client_y + top, right - left,
                                   bottom - top)]
            return shot if seen[0] == {bytes(rgb)} else None
        return self.w.poll(shown_now, lambda: f"the swatch shows {seen}, expected {rgb}", interval=0.05)


class WaylandWindowTest(WaylandTestCase):
    def test_maps_as_a_floating_fixed_size_toplevel_with_the_menu_entrys_id(self):
        # The client's side of the protocol, as the program sends it.
        window = self.open(env={"WAYLAND_DEBUG": "client"})
        self.assertEqual((window.app_id, window.title, window.width, window.height, window.floating),
                         (APP_ID, "Color Palette", 501, 355, True))
        self.assertTrue(window.decorated, "sway draws the title bar: Qt asked for server-side decoration")
        # Objects are named interface@id, or interface#id in later libwayland.
        requests = self.app.stderr()
        for request in ("set_min_size(501, 355)", "set_max_size(501, 355)", f'set_app_id("{APP_ID}")'):
            self.assertRegex(requests, r"-> xdg_toplevel[@#]\d+\." + re.escape(request))
        # The canvases and the swatch draw into the window's own surface: no native child windows.
        self.assertNotRegex(requests, r"-> wl_subcompositor[@#]\d+\.get_subsurface")

    @unittest.skipUnless("window_wayland" in os.environ.get("PALETTE_ROOMS", ""),
                         "Qt alone commits each canvas as its drawing ends: the Wayland room merges a pass into one commit")
    def test_each_motion_of_a_drag_goes_out_in_one_commit(self):
        # Nothing shows before the compositor's next frame: the field, the
        # bar, the swatch and the texts a motion changes leave together.
        self.open(env={"WAYLAND_DEBUG": "client"})
        points = [(20 + 9 * i, 30 + 5 * i) for i in range(12)]
        # Enter and move once before the press: the first move after an entry picks nothing.
        self.w.move(*self.at(FIELD[0] + 10, FIELD[1] + 10))
        self.w.move(*self.at(FIELD[0] + 12, FIELD[1] + 12))
        self.w.press(*self.at(FIELD[0] + points[0][0], FIELD[1] + points[0][1]))
        for x, y in points[1:]:
            time.sleep(0.05)
            self.w.move(*self.at(FIELD[0] + x, FIELD[1] + y))
        last_x, last_y = points[-1]
        self.swatch_shows(hsl_to_rgb(last_x, 127, 255 - last_y))
        self.w.release()
        log = self.app.stderr()
        press = re.search(r"wl_pointer[@#]\d+\.button\(\d+, \d+, \d+, 1\)", log)
        self.assertIsNotNone(press, "the press did not reach the picker")
        commits = []
        for line in log[press.end():].splitlines():
            if re.search(r"wl_pointer[@#]\d+\.motion\(", line):
                commits.append(0)
            elif re.search(r"wl_pointer[@#]\d+\.button\(", line):
                break
            elif commits and re.search(r"-> wl_surface[@#]\d+\.commit\(\)", line):
                commits[-1] += 1
        self.assertEqual(commits, [1] * (len(points) - 1))

    def test_close_through_the_compositor_after_input_and_selections(self):
        self.open()
        self.w.click(*self.at(FIELD[0] + 100, FIELD[1] + 100))
        picked = hsl_to_rgb(100, 127, 155)
        # The pick writes the fields' texts: typing waits for it to show.
        self.swatch_shows(picked)
        _, green, blue = picked
        # Tab selects the red field's whole text.
        self.w.key("Tab")
        self.w.type("12")
        # The typed red goes into the colour model, which the swatch shows.
        self.swatch_shows(hsl_to_rgb(*rgb_to_hsl(12, green, blue)))
        # Text selected with the keyboard and with the mouse becomes the
        # primary selection, which Qt offers the compositor: the leak check
        # at exit covers what that leaves behind.
        self.w.key("shift+Home")
        self.w.drag([self.at(386, 137), self.at(352, 137)])
        self.w.close_window(APP_ID)
        self.assert_closes_cleanly()


class CompositorLossTest(WaylandTestCase):
    """A compositor that goes away ends the session: code 0 and not a word, wherever it happens."""

    def test_compositor_ends_while_idle(self):
        for name, signal_number in (("killed", signal.SIGKILL), ("ended", signal.SIGTERM)):
            with self.subTest(compositor=name):
                self.open()
                self.swatch_shows(hsl_to_rgb(0, 127, 0))
                self.w.end_compositor(signal_number)
                self.assert_closes_cleanly()

    def test_compositor_killed_mid_drag(self):
        self.open()
        start = hsl_to_rgb(0, 127, 0)
        self.swatch_shows(start)
        # Back and forth across the field, long enough to outlast the compositor.
        points = [self.at(FIELD[0] + 10 + (i * 37) % 230, FIELD[1] + 10 + (i * 53) % 230) for i in range(1000)]
        self.w.drag(points, pause_ms=10, wait=False)
        self.w.poll(lambda: self.w.screenshot().pixel(*self.at(SWATCH[0] + 5, SWATCH[1] + 5)) != start,
                    "the drag does not reach the picker")
        self.assertIsNone(self.w.pointer.poll(), "the drag is still going when the compositor goes")
        self.w.end_compositor()
        self.assert_closes_cleanly()


class PickerViewsTest(WaylandTestCase):
    """What presses, drags and typing show on the field, the bar and the swatch."""

    def field(self, x, y):
        return self.at(FIELD[0] + x, FIELD[1] + y)

    def bar(self, x, y):
        return self.at(BAR[0] + x, BAR[1] + y)

    def assert_views(self, hue, lightness, saturation):
        self.swatch_shows(hsl_to_rgb(hue, lightness, saturation))
        if self.SCALE % 1 and not FRACTIONAL:
            return
        self.assert_pictures([(field_picture(hue, saturation), FIELD, "field"),
                              (bar_picture(hue, lightness, saturation, self.face), BAR, "bar")])

    def open_views(self):
        self.open()
        shot = self.swatch_shows(hsl_to_rgb(0, 127, 0))
        self.face = shot.pixel(*self.at(2, 2))

    def test_start_up_presses_and_drags(self):
        self.open_views()
        # (what is done, the hue, lightness and saturation it leaves)
        steps = [
            ("start-up", None, (0, 127, 0)),
            ("press at the field's origin", lambda: self.w.click(*self.field(0, 0)), (0, 127, 255)),
            ("press inside the field", lambda: self.w.click(*self.field(128, 64)), (128, 127, 191)),
            ("press at the bar's top", lambda: self.w.click(*self.bar(10, 0)), (128, 255, 191)),
            ("drag on the bar past its bottom",
             lambda: self.w.drag([self.bar(10, 100), self.bar(12, 200), self.bar(14, 290)]), (128, 0, 191)),
            ("press on the bar's middle", lambda: self.w.click(*self.bar(10, 128)), (128, 127, 191)),
            ("drag begun on the background, over the field",
             lambda: self.w.drag([self.at(310, 150), self.field(128, 128), self.field(60, 200)]), (60, 127, 55)),
            ("drag out past the field's left and bottom edges",
             lambda: self.w.drag([self.field(128, 128), self.field(-30, 280), self.field(-60, 330)]), (0, 127, 0)),
            ("drag out past the top and right edges",
             lambda: self.w.drag([self.field(30, 30), self.field(300, -40)]), (255, 127, 255)),
        ]
        for name, action, state in steps:
            with self.subTest(step=name):
                if action:
                    action()
                self.assert_views(*state)

    def test_typing_into_green_moves_the_views(self):
        self.open_views()
        self.w.key("Tab", "Tab", "ctrl+a")
        self.w.type("300")
        # Green is clamped to 255; red and blue keep the start-up 127.
        hue, lightness, saturation = rgb_to_hsl(127, 255, 127)
        self.assert_views(hue, lightness, saturation)
        self.w.key("Tab")
        self.w.click(*self.field(0, 0))
        self.assert_views(0, lightness, 255)

    def test_every_device_pixel_picks_the_pixel_it_shows(self):
        self.open(EVENT_LOG)
        self.w.poll(lambda: self.app.stdout().startswith("ready\n"), "the event log is not ready")
        presses, expected = [], []
        for canvas, number, pixels in ((FIELD, 0, [(0, 0), (40, 30), (256, 256)]), (BAR, 1, [(10, 0), (27, 256)])):
            for pixel in pixels:
                columns, rows = (self.pixel_span(canvas[axis], pixel[axis], canvas[axis + 2]) for axis in (0, 1))
                for row in rows:
                    for column in columns:
                        presses.append((column, row))
                        expected.append(f"{number} LeftButtonDown {shown(column, self.SCALE, canvas[0])} "
                                        f"{shown(row, self.SCALE, canvas[1])} 1")
                        self.w.click(self.window.client_x + column, self.window.client_y + row)
        picked = []

        def all_picked():
            picked[:] = [e for e in self.app.stdout().splitlines() if "LeftButtonDown" in e]
            return len(picked) >= len(expected)
        self.w.poll(all_picked, lambda: f"{len(picked)} of {len(expected)} presses reported", timeout=60)
        table = "\n".join(f"device {p} -> {e}" for p, e in zip(presses, picked))
        self.assertEqual(picked, expected, table)

    def pixel_span(self, origin, pixel, size):
        """The device pixels of a logical pixel of a canvas and one more on each side,
        where the picture is shown pixel for pixel; else only the pixel's middle one."""
        if self.SCALE % 1 and not FRACTIONAL:
            return [math.floor((origin + pixel + 0.5) * self.SCALE)]
        first = math.floor((origin + pixel) * self.SCALE) - 1
        last = math.ceil((origin + pixel + 1) * self.SCALE)
        return [d for d in range(first, last + 1) if 0 <= shown(d, self.SCALE, origin) < size]


class PickerScaleOneTest(PickerViewsTest):
    SCALE = 1


class PickerScaleTwoTest(PickerViewsTest):
    SCALE = 2


class PickerScaleOneAndAHalfTest(PickerViewsTest):
    """Without the fractional-scale protocol the compositor shrinks a picture
    drawn at 2: only the swatch's flat colour and the picks at the middle of
    each logical pixel are checked then, not the pictures pixel for pixel."""
    SCALE = 1.5


class PickerScaleOneAndThreeQuartersTest(PickerViewsTest):
    """Controls' edges a quarter and three quarters into a device pixel; as
    at 1.5 without the fractional-scale protocol."""
    SCALE = 1.75


del PickerViewsTest

if __name__ == "__main__":
    unittest.main()
