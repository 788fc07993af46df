"""Starts the picker on a private X desktop (Xvfb and openbox), picks a
colour with the mouse as a user would and saves the window, frame included,
as a PNG.

    PYTHONPATH=tests/e2e python3 scripts/take_screenshot.py BINARY OUTPUT.png
"""
import subprocess
import sys

from hsl_oracle import hsl_to_rgb
from xsession import XSession

TITLE = "^Color Palette$"
# Client positions of the colour field and the lightness bar canvases, and a
# point inside the new-colour swatch.
FIELD = (5, 15)
BAR = (275, 15)
NEW_SWATCH = (450, 77)
# A calm blue: hue across the field, saturation up it, lightness up the bar.
HUE, SATURATION, LIGHTNESS = 150, 190, 130


def main(binary, output):
    with XSession(width=800, height=600) as x:
        app = x.start([binary])
        window = x.wait_for_window(TITLE, app, placed=x.centred)
        x.poll(lambda: x.active_window() == window.wid, "the picker's window is not active")

        def at(canvas, cx, cy):
            return window.client_x + canvas[0] + cx, window.client_y + canvas[1] + cy
        # A short drag across the field to the hue and saturation, then a click on the bar.
        x.drag([at(FIELD, 40, 200), at(FIELD, 90, 140), at(FIELD, HUE, 255 - SATURATION)])
        x.click(*at(BAR, 10, 255 - LIGHTNESS))
        x.move(window.outer_x + window.outer_width + 50, window.outer_y + window.outer_height + 50)

        expected = bytes(hsl_to_rgb(HUE, LIGHTNESS, SATURATION))
        x.poll(lambda: x.screenshot().pixel(*at(NEW_SWATCH, 0, 0)) == tuple(expected),
               "the swatch does not show the picked colour")
        crop = f"{window.outer_width}x{window.outer_height}+{window.outer_x}+{window.outer_y}"
        subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", "-strip", output],
                       env=x.env, timeout=30, check=True)
        # The first key of a fresh X session is now and then lost: a harmless one goes first.
        x.key("shift")
        x.key("alt+F4")
        app.wait()


if __name__ == "__main__":
    main(*sys.argv[1:])
