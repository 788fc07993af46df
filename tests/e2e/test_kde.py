"""The picker on KDE Plasma's compositor, KWin (ksession: on a virtual
framebuffer, or in a window of a headless mutter where KWin takes no
screenshots itself), started as Plasma starts programs: natively on
Wayland, with KWin's own title bar. The start-up picture, a pick, closing
through the compositor, KWin's maximise, and the compositor going away.

Besides PALETTE_BIN, CTest sets PALETTE_FAKE_INPUT_BIN (KWin's pointer and keys).
"""
import os
import signal
import unittest

from ksession import KWinSession
from test_gnome import DesktopChecks
from test_picker import FIELD
from test_wayland import APP_ID
from test_window import PALETTE

FAKE_INPUT = os.environ.get("PALETTE_FAKE_INPUT_BIN", "")


class KdeTestCase(DesktopChecks, unittest.TestCase):
    maxDiff = None

    def open(self, pictures=True):
        """A fresh KWin with the picker started in it; waits for the window
        and, with `pictures`, for the start-up picture."""
        self.k = self.session = KWinSession(pictures=pictures)
        self.k.__enter__()
        self.addCleanup(self.k.close)
        # Before the program, so that the seat has a pointer and a keyboard when it starts.
        self.k.start_input(FAKE_INPUT)
        self.app = self.k.start([PALETTE])
        self.window = self.k.wait_for_window(APP_ID, self.app)
        self.client = (self.window.client_x, self.window.client_y)
        if pictures:
            self.assert_shows(0, 127, 0)
            self.assertEqual(self.client, (self.window.client_x, self.window.client_y),
                             "the picture shows elsewhere than KWin has the window")
            # As on GNOME: the pointer enters the window once, below the bar.
            self.k.move(*self.at(290, 300))
        return self.window


class KdeWindowTest(KdeTestCase):
    def test_start_up_a_pick_and_a_close_through_kwin(self):
        window = self.open()
        self.assertEqual((window.title, window.width, window.height), ("Color Palette", 501, 355))
        self.assertGreater(window.frame[3], window.height, "KWin draws the title bar")
        # No maximise button and no resizing border; a minimise button xdg-shell cannot refuse.
        self.assertEqual((window.maximizable, window.resizeable, window.closeable), (False, False, True))
        self.k.click(*self.at(FIELD[0] + 100, FIELD[1] + 100))
        self.assert_shows(100, 127, 155)
        self.k.close_window(APP_ID)
        self.assert_closes_cleanly()

    def test_maximising_changes_nothing_and_alt_f4_closes(self):
        before = vars(self.open())
        self.k.maximize_active()
        # A pick after it: once it shows, KWin has had the maximise first.
        self.k.click(*self.at(FIELD[0] + 30, FIELD[1] + 40))
        self.assert_shows(30, 127, 215)
        self.assertEqual(vars(self.k.find_window(APP_ID)), before)
        self.k.key("alt+F4")
        self.assert_closes_cleanly()


class KdeCompositorLossTest(KdeTestCase):
    def test_compositor_ends(self):
        for name, signal_number in (("killed", signal.SIGKILL), ("ended", signal.SIGTERM)):
            with self.subTest(compositor=name):
                self.open(pictures=False)
                self.k.end_compositor(signal_number)
                self.assert_closes_cleanly()


if __name__ == "__main__":
    unittest.main()
