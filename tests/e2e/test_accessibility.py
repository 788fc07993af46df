"""The picker as a screen reader sees it: a D-Bus session and the AT-SPI
registry in the test's own X session, accessibility switched on as a screen
reader switches it on (before the picker starts: Qt reads the switch at
start-up), and the accessible tree read over AT-SPI after each step
(atspi_tree.py, under Debian's Python, which has the bindings).
"""
import collections
import json
import subprocess
import threading
import time
import unittest

from hsl_oracle import hsl_to_rgb, rgb_to_hsl
from test_picker import FIELD, SWATCH, BAR
from test_window import PALETTE, PickerTestCase

SYSTEM_PYTHON = "/usr/bin/python3"

# Role and name of every control a screen reader can reach, in the tree's order.
CONTROLS = [
    ("panel", "Color Settings"), ("panel", "Preview"),
    ("color chooser", "Hue and saturation"), ("slider", "Lightness"), ("label", "new Color"),
    ("image", "current Color"), ("label", "current Color:"), ("label", "new Color:"),
    ("label", "R"), ("text", "Red"), ("text", "Green"), ("label", "G"), ("label", "B"), ("text", "Blue"),
    ("label", "A"), ("text", "Alpha"), ("label", "H"), ("label", "S"), ("label", "L"),
    ("slider", "Red level"), ("slider", "Green level"), ("slider", "Blue level"),
    ("text", "Hue"), ("text", "Saturation"), ("text", "Lightness"),
    ("push button", "OK"), ("push button", "Cancel"),
    ("filler", "Palette")] + [("image", f"Palette color {n}") for n in range(1, 17)]

FOCUSABLE = {"text", "slider", "push button"}


class AccessibilityTest(PickerTestCase):
    def setUp(self):
        self.open(PALETTE, prepare=self.start_screen_reader)

    @staticmethod
    def start_screen_reader(x):
        x.start_accessibility_bus()
        x.start_screen_reader()

    def tree(self):
        result = subprocess.run([SYSTEM_PYTHON, "atspi_tree.py", str(self.app.pid)], env=self.x.env,
                                capture_output=True, text=True, timeout=60)
        # Not found yet (1) is worth another look; anything else is a fault of the test's own.
        if result.returncode not in (0, 1):
            raise RuntimeError(f"atspi_tree.py failed: {result.stderr.strip()}")
        return [json.loads(line) for line in result.stdout.splitlines()]

    def controls(self, tree=None):
        """The window's controls: everything below the application and its window."""
        return [node for node in (tree or self.tree()) if node["depth"] >= 2]

    def node(self, tree, role, name):
        return next(n for n in tree if (n["role"], n["name"]) == (role, name))

    def wait_for(self, condition, message):
        """The first tree that `condition` accepts."""
        last = []

        def accepted():
            last[:] = [self.tree()]
            return last[0] if condition(last[0]) else None
        return self.x.poll(accepted, lambda: f"{message}; last tree: {self.controls(last[0]) if last else None}",
                           timeout=30, interval=0.2)

    def readings(self, tree):
        """What a screen reader hears of the two pictures, the swatch and the three fields."""
        return (self.node(tree, "color chooser", "Hue and saturation")["description"],
                self.node(tree, "slider", "Lightness")["description"],
                self.node(tree, "slider", "Lightness")["value"],
                self.node(tree, "label", "new Color")["description"],
                [self.node(tree, "text", name)["text"] for name in ("Red", "Green", "Blue")])

    def expect(self, hue, lightness, saturation, texts=None):
        red, green, blue = hsl_to_rgb(hue, lightness, saturation)
        return (f"hue {hue}, saturation {saturation}", f"lightness {lightness}", float(lightness),
                f"red {red}, green {green}, blue {blue}", texts or [str(red), str(green), str(blue)])

    def swatch_color(self):
        return self.x.screenshot().pixel(*self.at(SWATCH[0] + 2, SWATCH[1] + 2))

    def test_every_control_is_named(self):
        tree = self.wait_for(lambda t: len(self.controls(t)) == len(CONTROLS), "the window's controls do not show")
        self.assertEqual((tree[1]["role"], tree[1]["name"]), ("frame", "Color Palette"))
        controls = self.controls(tree)
        self.assertEqual([(n["role"], n["name"]) for n in controls], CONTROLS)
        self.assertEqual([n for n in controls if n["role"] in FOCUSABLE and not n["name"]], [])
        # The fields' texts as they show; the hue, saturation and lightness fields start at 100.
        self.assertEqual([self.node(tree, "text", name)["text"] for name in ("Alpha", "Hue", "Saturation")],
                         ["1.0", "100", "100"])
        self.assertEqual(self.readings(tree), self.expect(0, 127, 0))

    def test_readings_follow_picks_and_typing(self):
        self.x.click(*self.at(FIELD[0] + 40, FIELD[1] + 30))
        wanted = self.expect(40, 127, 225)
        tree = self.wait_for(lambda t: self.readings(t) == wanted, f"no {wanted} after a pick on the field")
        # The fields say what the swatch shows.
        self.assertEqual(self.swatch_color(), tuple(int(v) for v in self.readings(tree)[4]))

        self.x.click(*self.at(BAR[0] + 10, BAR[1] + 55))
        wanted = self.expect(40, 200, 225)
        self.wait_for(lambda t: self.readings(t) == wanted, f"no {wanted} after a pick on the bar")

        # Typed text stays as typed until the field is left; the pictures follow the clamped value.
        red, _, blue = hsl_to_rgb(40, 200, 225)
        self.x.key("Tab", "Tab", "ctrl+a")
        self.x.type("300")
        hue, lightness, saturation = rgb_to_hsl(red, 255, blue)
        wanted = self.expect(hue, lightness, saturation, [str(red), "300", str(blue)])
        self.wait_for(lambda t: self.readings(t) == wanted, f"no {wanted} after typing into green")

        # Answering a screen reader leaves nothing behind on the way out.
        self.x.key("alt+F4")
        self.assert_closes_cleanly()

    def test_a_fast_drag_is_told_calmly(self):
        self.wait_for(lambda t: len(self.controls(t)) == len(CONTROLS), "the window's controls do not show")
        listener = subprocess.Popen([SYSTEM_PYTHON, "atspi_events.py", str(self.app.pid)], env=self.x.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        lines = []
        with listener:
            self.assertEqual(listener.stdout.readline().strip(), "listening")
            reader = threading.Thread(target=lambda: lines.extend(listener.stdout), daemon=True)
            reader.start()
            # 300 moves as fast as xdotool sends them, across the field and back.
            points = [(FIELD[0] + 10 + i % 200, FIELD[1] + 10 + (i * 7) % 200) for i in range(300)]
            moves = [arg for p in points for arg in ("mousemove", *self.at(*p))]
            started = time.monotonic()
            self.x.xdotool(*moves[:3], "mousedown", 1, *moves[3:], "mouseup", 1)
            hue, saturation = (points[-1][0] - FIELD[0]), 255 - (points[-1][1] - FIELD[1])
            wanted = self.expect(hue, 127, saturation)
            self.wait_for(lambda t: self.readings(t) == wanted, f"no {wanted} after the drag")
            lasted = time.monotonic() - started
            # The last changes are told once the drag has paused.
            self.x.settle(1.0)
            listener.terminate()
            reader.join(timeout=10)
        heard = collections.Counter(tuple(line.rstrip("\n").split("\t")[1:]) for line in lines)
        self.assertIn(("object:text-changed:insert", "Red"), heard, "no text change heard")
        # At most one of each per 100 ms from the first move until the readings
        # were final, and the last; the listener's own clock lags behind.
        allowed = lasted / 0.1 + 2
        for (kind, name), count in heard.items():
            self.assertLessEqual(count, allowed, f"{name} {kind}: {count} events in {lasted:.2f} s")


if __name__ == "__main__":
    unittest.main()
