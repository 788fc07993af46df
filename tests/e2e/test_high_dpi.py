"""The picker at scale factors from 1.25 to 2 on a real X server: every
device pixel shows a picture pixel by the nearest-neighbour rule, device pixel
d of the client showing the logical pixel whose edges, each on the nearest
device edge as Qt puts a control's, enclose it, and a press on it picks that
pixel; beside a canvas the window's background shows.

Presses go to single device pixels with xdotool. The window with the
event-printing controller tells which picture pixel each press picked; the
whole picker shows the result in its pictures and its swatch, whose colour is
that of the red, green and blue fields' texts.
"""
import math
import unittest

from hsl_oracle import hsl_to_rgb
from test_picker import BAR, FIELD, SWATCH, bar_picture, field_picture
from test_window import EVENT_LOG, PALETTE, LoggedPickerTestCase


def edge(logical, scale):
    """The device edge that Qt puts a logical pixel's edge on: the nearest, a half going up."""
    return math.floor(logical * scale + 0.5)


def shown(device, scale, offset):
    """The picture pixel that device pixel `device` of the client shows."""
    pixel = math.floor(device / scale) - 1
    while edge(pixel + 1, scale) <= device:
        pixel += 1
    return pixel - offset


def scaled(picture, canvas, scale):
    """A canvas's picture (RGB bytes, row by row) as the screen shows it, device pixel by device pixel:
    the first device column and row it covers, its width in device pixels, and the bytes."""
    x, y, width, height = canvas
    columns = [d for d in range(math.floor(x * scale), math.ceil((x + width) * scale) + 1)
               if 0 <= shown(d, scale, x) < width]
    rows = [d for d in range(math.floor(y * scale), math.ceil((y + height) * scale) + 1)
            if 0 <= shown(d, scale, y) < height]
    lines = []
    for row in rows:
        v = shown(row, scale, y)
        lines.append(b"".join(picture[3 * (v * width + shown(c, scale, x)):][:3] for c in columns))
    return columns[0], rows[0], len(columns), b"".join(lines)


def beside(canvas, scale):
    """The device pixels of the client next to a canvas's, all round it."""
    x, y, width, height = canvas
    left, right, top, bottom = edge(x, scale) - 1, edge(x + width, scale), edge(y, scale) - 1, edge(y + height, scale)
    return ([(column, row) for column in range(left, right + 1) for row in (top, bottom)]
            + [(column, row) for column in (left, right) for row in range(top + 1, bottom)])


class ScaledPickerTest(LoggedPickerTestCase):
    SCALE = None

    # Logical pixels whose device pixels, and the device pixels around them, are pressed.
    FIELD_PIXELS = [(0, 0), (40, 30), (256, 256)]
    BAR_PIXELS = [(10, 0), (27, 256)]

    def open_scaled(self, binary):
        env = {"QT_SCALE_FACTOR": str(self.SCALE)}
        # Qt centres the window in logical pixels: within a device pixel or two of the middle.
        def placed(window):
            return (abs(window.outer_x - (self.x.width - window.outer_width) // 2) <= 2
                    and abs(window.outer_y - (self.x.height - window.outer_height) // 2) <= 2)
        if binary == EVENT_LOG:
            self.open_logged(env, placed)
        else:
            self.open(binary, env, placed)

    def device_span(self, canvas, pixel):
        """The device columns and rows of a logical pixel of a canvas, and one more on every side,
        that the canvas covers."""
        def axis(origin, offset, size):
            first = math.floor((origin + offset) * self.SCALE) - 1
            last = math.ceil((origin + offset + 1) * self.SCALE)
            return [d for d in range(first, last + 1) if 0 <= shown(d, self.SCALE, origin) < size]
        return axis(canvas[0], pixel[0], canvas[2]), axis(canvas[1], pixel[1], canvas[3])

    def assert_picture(self, shot, picture, canvas, name):
        left, top, width, expected = scaled(picture, canvas, self.SCALE)
        height = len(expected) // 3 // width
        actual = shot.region(self.window.client_x + left, self.window.client_y + top, width, height)
        if actual != expected:
            first = next(i for i in range(0, len(expected), 3) if actual[i:i + 3] != expected[i:i + 3]) // 3
            self.fail(f"{name}: device pixel ({left + first % width}, {top + first // width}) of the client is "
                      f"{tuple(actual[3 * first:3 * first + 3])}, expected {tuple(expected[3 * first:3 * first + 3])}")

    def assert_background_beside(self, shot, canvas, face, name):
        wrong = [(column, row) for column, row in beside(canvas, self.SCALE)
                 if shot.pixel(self.window.client_x + column, self.window.client_y + row) != face]
        self.assertEqual(wrong, [], f"device pixels of the client beside the {name} that show no background")

    def test_every_device_pixel_picks_the_pixel_it_shows(self):
        self.open_scaled(EVENT_LOG)
        presses, expected = [], []
        for canvas, number, pixels in ((FIELD, 0, self.FIELD_PIXELS), (BAR, 1, self.BAR_PIXELS)):
            for pixel in pixels:
                columns, rows = self.device_span(canvas, pixel)
                args = []
                for row in rows:
                    for column in columns:
                        presses.append((column, row))
                        expected.append(f"{number} LeftButtonDown {shown(column, self.SCALE, canvas[0])} "
                                        f"{shown(row, self.SCALE, canvas[1])} 1")
                        # Presses close together make double-clicks, whose second press counts as well.
                        args += ["mousemove", self.window.client_x + column, self.window.client_y + row,
                                 "click", "--delay", 10, 1, "sleep", 0.02]
                self.x.xdotool(*args)
        picked = []

        def all_picked():
            picked.extend(e for e in self.events() if "LeftButtonDown" in e)
            return len(picked) >= len(expected)
        self.x.poll(all_picked, lambda: f"{len(picked)} of {len(expected)} presses reported", timeout=60)
        table = "\n".join(f"device {p} -> {e}" for p, e in zip(presses, picked))
        self.assertEqual(picked, expected, table)

    def swatch_shows(self, rgb):
        wanted = bytes(rgb)
        left = math.ceil(SWATCH[0] * self.SCALE)
        top = math.ceil(SWATCH[1] * self.SCALE)
        width = math.floor((SWATCH[0] + SWATCH[2]) * self.SCALE) - left
        height = math.floor((SWATCH[1] + SWATCH[3]) * self.SCALE) - top

        def shown_now():
            shot = self.x.screenshot()
            colours = shot.colors(self.window.client_x + left, self.window.client_y + top, width, height)
            return shot if colours == {wanted} else None
        return self.x.poll(shown_now, f"the swatch does not show {rgb}", timeout=10, interval=0.05)

    def test_pictures_are_drawn_and_picked_pixel_for_pixel(self):
        self.open_scaled(PALETTE)
        shot = self.swatch_shows(hsl_to_rgb(0, 127, 0))
        face = shot.pixel(self.window.client_x + 1, self.window.client_y + 1)
        self.assert_picture(shot, field_picture(0, 0), FIELD, "field at start")
        self.assert_background_beside(shot, FIELD, face, "field")
        self.assert_background_beside(shot, BAR, face, "bar")
        # The second device column and row of logical field pixel (40, 30), and of bar row 55.
        column = math.ceil((FIELD[0] + 40) * self.SCALE) + 1
        row = math.ceil((FIELD[1] + 30) * self.SCALE) + 1
        hue, saturation = shown(column, self.SCALE, FIELD[0]), 255 - shown(row, self.SCALE, FIELD[1])
        self.x.click(self.window.client_x + column, self.window.client_y + row)
        shot = self.swatch_shows(hsl_to_rgb(hue, 127, saturation))
        self.assert_picture(shot, field_picture(hue, saturation), FIELD, "field after the pick")
        bar_row = math.ceil((BAR[1] + 55) * self.SCALE) + 1
        lightness = 255 - shown(bar_row, self.SCALE, BAR[1])
        self.x.click(self.window.client_x + math.ceil((BAR[0] + 10) * self.SCALE), self.window.client_y + bar_row)
        shot = self.swatch_shows(hsl_to_rgb(hue, lightness, saturation))
        self.assert_picture(shot, bar_picture(hue, lightness, saturation, face), BAR, "bar after the pick")


class ScaleTwoTest(ScaledPickerTest):
    SCALE = 2


class ScaleOneAndAHalfTest(ScaledPickerTest):
    SCALE = 1.5


# Controls' edges a quarter and three quarters into a device pixel.
class ScaleOneAndThreeQuartersTest(ScaledPickerTest):
    SCALE = 1.75


class ScaleOneAndAQuarterTest(ScaledPickerTest):
    SCALE = 1.25


del ScaledPickerTest

if __name__ == "__main__":
    unittest.main()
