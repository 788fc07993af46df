"""What a blind user hears: Orca (orca_session.py) runs in the test's own X
session with its own D-Bus session and accessibility bus, as a desktop
starts it, and the assertions read what it spoke, step by step.

PALETTE_SPEECH, when set, names a file that receives what was heard in each
step (JSON), for a look.
"""
import json
import os
import re
import subprocess
import unittest

from hsl_oracle import hsl_to_rgb, rgb_to_hsl
from orca_session import Orca
from test_picker import BAR, FIELD, clamp
from test_accessibility import SYSTEM_PYTHON
from test_window import PALETTE, PickerTestCase

# Every stop of the focus order and the value it shows (None: no value).
STOPS = [("Red", "127"), ("Green", "127"), ("Blue", "127"), ("Alpha", "1.0"),
         ("Red level", "0"), ("Green level", "0"), ("Blue level", "0"),
         ("Hue", "100"), ("Saturation", "100"), ("Lightness", "100"), ("OK", None), ("Cancel", None)]
# The stops the program never reads or writes.
INERT = {"Alpha", "Red level", "Green level", "Blue level", "Hue", "Saturation", "Lightness"}
NOT_FOLLOWING = "Does not follow the chosen color"
COLOR_WORDS = re.compile(r"\bred (\d+), green (\d+), blue (\d+)", re.IGNORECASE)
# A number spoken, but for a share of the range (Orca 48 says "slider 0 0 percent").
NUMBER = re.compile(r"\d+(?:\.\d+)?(?!\d| percent)")
# "A few": a drag of 20 steps is heard in no more utterances than this.
FEW = 3


def announced(said):
    """The colours named in what was said, as (red, green, blue)."""
    return [tuple(int(v) for v in found.groups()) for line in said for found in COLOR_WORDS.finditer(line)]


def typed_color(red, green, blue):
    """What the swatch shows once these values are typed: through HSL and back."""
    hue, lightness, saturation = rgb_to_hsl(red, green, blue)
    return hsl_to_rgb(hue, lightness, saturation)


class ScreenReaderTest(PickerTestCase):
    def setUp(self):
        self.open(PALETTE, prepare=self.start_orca)
        # Qt joins the accessibility bus on its own time: input before that goes unheard.
        self.x.poll(self.on_the_bus, "the picker does not show on the accessibility bus", timeout=30, interval=0.2)
        self.orca.settle(0.5)

    def on_the_bus(self):
        tree = subprocess.run([SYSTEM_PYTHON, "atspi_tree.py", str(self.app.pid)], env=self.x.env,
                              capture_output=True, text=True, timeout=60).stdout
        return '"Cancel"' in tree

    def start_orca(self, x):
        x.start_accessibility_bus()
        x.start_screen_reader()
        self.orca = Orca(x)
        self.orca.start()
        self.orca.mark("the window appears")
        self.addCleanup(self.keep_transcript)
        self.heard = None

    def listen(self):
        """Stops Orca and takes what it spoke, step by step."""
        self.heard = self.orca.stop()
        return self.heard

    def keep_transcript(self):
        path = os.environ.get("PALETTE_SPEECH")
        if path and self.heard is not None:
            with open(path, "a", encoding="utf-8") as f:
                f.write(json.dumps({self.id(): self.heard}, indent=1) + "\n")

    def test_every_stop_is_heard_once_and_whole(self):
        # Orca 48 keeps quiet about the first focus after the window appears
        # (so it did before, too): the round starts from the last stop.
        self.orca.mark("Shift+Tab to Cancel")
        self.x.key("shift+Tab")
        self.orca.settle(0.5)
        for name, _ in STOPS:
            self.orca.mark(f"Tab to {name}")
            self.x.key("Tab")
            self.orca.settle(0.5)
        heard = self.listen()
        self.assertTrue(any("Color Palette" in line for line in heard["the window appears"]), heard)
        for name, value in STOPS:
            said = heard[f"Tab to {name}"]
            with self.subTest(stop=name, said=said):
                named = [line for line in said if re.match(rf"{name}\b(?! level)", line)]
                self.assertEqual(len(named), 1, "the stop is named once")
                # The value once and whole: not "127" and then "12 selected".
                self.assertEqual(NUMBER.findall(" ".join(said)), [value] if value else [])
                self.assertEqual(any(NOT_FOLLOWING in line for line in said), name in INERT)
                self.assertEqual(announced(said), [], "nothing changed the colour")

    def test_the_chosen_color_is_heard_once_it_settles(self):
        self.orca.mark("Tab to Red")
        self.x.key("Tab")
        self.orca.settle(0.5)
        self.orca.mark("select all and type 200")
        self.x.key("ctrl+a")
        self.x.type("200")
        self.orca.mark("typing pauses")
        self.orca.settle(2.5)
        red = typed_color(200, 127, 127)
        self.orca.mark("Tab to Green")
        self.x.key("Tab")
        self.orca.settle(0.5)
        self.orca.mark("select all, type 50 and leave at once")
        self.x.key("ctrl+a")
        self.x.type("50")
        self.x.key("Tab")
        self.orca.settle(1.5)
        green = typed_color(200, 50, 127)
        hue, lightness, saturation = rgb_to_hsl(200, 50, 127)

        self.orca.mark("press on the field and drag 20 steps")
        points = [(FIELD[0] + 40 + 5 * i, FIELD[1] + 30 + 3 * i) for i in range(21)]
        self.x.drag([self.at(*p) for p in points])
        self.orca.settle(1.0)
        hue, saturation = clamp(points[-1][0] - FIELD[0]), 255 - clamp(points[-1][1] - FIELD[1])
        field = hsl_to_rgb(hue, lightness, saturation)

        self.orca.mark("drag on the bar, 20 steps")
        points = [(BAR[0] + 10, BAR[1] + 50 + 5 * i) for i in range(21)]
        self.x.drag([self.at(*p) for p in points])
        self.orca.settle(1.0)
        bar = hsl_to_rgb(hue, 255 - clamp(points[-1][1] - BAR[1]), saturation)

        heard = self.listen()
        # Telling a screen reader leaves nothing behind on the way out.
        self.x.key("alt+F4")
        self.assert_closes_cleanly()
        # Never while the user types; once when typing pauses, once when the field is left.
        self.assertEqual(announced(heard["Tab to Red"] + heard["select all and type 200"]), [], heard)
        self.assertEqual(announced(heard["typing pauses"]), [red], heard)
        self.assertEqual(announced(heard["Tab to Green"]), [], heard)
        self.assertEqual(announced(heard["select all, type 50 and leave at once"]), [green], heard)
        # Once the button is released, not for every move; and little else.
        for step, color in (("press on the field and drag 20 steps", field), ("drag on the bar, 20 steps", bar)):
            with self.subTest(step=step, said=heard[step]):
                self.assertEqual(announced(heard[step]), [color])
                self.assertLessEqual(len(heard[step]), FEW)


if __name__ == "__main__":
    unittest.main()
