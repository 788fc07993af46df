"""The picker on GNOME's compositor, mutter, headless (msession), started as
GNOME starts programs: in a Wayland session with XWayland beside it. There
the picker goes to X11, whose title bar mutter draws and whose hints it
honours; the start-up picture, a pick, closing through the compositor, a
maximise key, the title bar's buttons whatever the desktop's layout names,
and the compositor going away, on XWayland and on Wayland.

PALETTE_BIN and PALETTE_ROOMS (the platform rooms built in) come from CTest,
as for test_window.
"""
import os
import signal
import time
import unittest

from hsl_oracle import hsl_to_rgb
from msession import MINIMISE_REFUSED, WM_PREFERENCES, MutterSession, mutter_release
from test_picker import BAR, FIELD, SWATCH, bar_picture, field_picture
from test_window import PALETTE
from xsession import XSession

ROOMS = os.environ.get("PALETTE_ROOMS", "")
# Every button GNOME can put on a title bar.
ALL_BUTTONS = {WM_PREFERENCES: {"button-layout": "'appmenu:minimize,maximize,close'"}}
# From this release on mutter draws an X11 window's title bar with GTK 4.
GTK4_TITLE_BARS = 44


class DesktopChecks:
    """What a test on a desktop's own compositor checks, given its session
    (`self.session`, with screenshots), the picker (`self.app`) and where its
    client's corner shows (`self.client`)."""

    def at(self, x, y):
        return self.client[0] + x, self.client[1] + y

    @staticmethod
    def shows(shot, picture, canvas, client):
        x, y, width, height = canvas
        return shot.region(client[0] + x, client[1] + y, width, height) == picture

    @classmethod
    def find_field(cls, shot, hue, saturation):
        """Where the client's corner shows, found by the field's picture for
        the colour: one of its rows that the crosshair leaves alone, which
        no other picture has, then the whole of it; None where it does not show."""
        picture = field_picture(hue, saturation)
        width = FIELD[2]
        row = 64 if abs(255 - saturation - 192) < 16 else 192
        probe = picture[3 * (row * width + 1):3 * (row * width + width - 1)]
        at = shot.data.find(probe)
        while at >= 0 and at % 3:
            at = shot.data.find(probe, at + 1)
        if at < 0:
            return None
        y, x = divmod(at // 3, shot.width)
        client = (x - 1 - FIELD[0], y - row - FIELD[1])
        return client if cls.shows(shot, picture, FIELD, client) else None

    def assert_shows(self, hue, lightness, saturation):
        """Waits until the field, the bar and the swatch show the colour;
        takes the client's place anew from the field, since mutter may place
        a Wayland window late, on a commit of its after the first."""
        seen = []

        def shown():
            shot = self.session.screenshot()
            client = self.find_field(shot, hue, saturation)
            if client is None:
                seen[:] = ["field"]
                return False
            self.client = client
            face = shot.pixel(*self.at(2, 2))
            swatch = shot.colors(*self.at(SWATCH[0] + 2, SWATCH[1] + 2), SWATCH[2] - 4, SWATCH[3] - 4)
            seen[:] = [name for name, right in (
                ("swatch", swatch == {bytes(hsl_to_rgb(hue, lightness, saturation))}),
                ("bar", self.shows(shot, bar_picture(hue, lightness, saturation, face), BAR, client))) if not right]
            return not seen
        self.session.poll(shown, lambda: f"for hue {hue}, lightness {lightness}, saturation {saturation}, "
                                         f"the picker's {' and '.join(seen)} show otherwise")

    def assert_closes_cleanly(self):
        code = self.app.wait()
        self.assertEqual((code, self.app.stdout(), self.app.stderr()), (0, "", ""))


class GnomeTestCase(DesktopChecks, unittest.TestCase):
    maxDiff = None

    def open(self, env=None, x11=True, before=None):
        """A fresh mutter, its screen cast running, and the picker started in
        it with `env` added, after `before`, given the session; waits for the
        start-up picture."""
        self.m = self.session = MutterSession(x11=x11)
        self.m.__enter__()
        self.addCleanup(self.m.close)
        self.m.start_screencast()
        if before:
            before(self.m)
        self.app = self.m.start([PALETTE], env=dict(self.m.env, **env) if env else None)
        self.client = self.m.poll(self.find_client, "the picker's start-up picture does not show", timeout=20)
        # A press on the background below the bar, which acts on nothing:
        # mutter may leave a new window unfocused, a Wayland one in the
        # screen's corner until then.
        self.m.click(*self.at(290, 300))
        if self.x11_window() is not None:
            # On X11 the picker centres itself anew once it knows its frame.
            window = self.m.poll(self.centred_x11_window,
                                 lambda: f"the picker does not stand centred: {vars(self.x11_window())}", timeout=20)
            placed = (window.client_x, window.client_y)
            self.client = self.m.poll(lambda: self.find_client() == placed and placed,
                                      "the picker's picture does not show where its window stands")
        else:
            self.client = self.m.poll(self.settled_client, "the picker's window does not stand still")
        # The pointer enters the window where it stands, once: presses later
        # go to a window that has it already.
        self.m.move(*self.at(290, 300))
        self.m.settle()
        return self.client

    def find_client(self):
        """Where the client's corner shows, by the start-up field."""
        if not self.app.alive():
            raise AssertionError(f"program ended early with code {self.app.process.returncode}")
        return self.find_field(self.m.screenshot(), 0, 0)

    def settled_client(self, still=0.5):
        """Where the client shows once it has stood there for `still` seconds."""
        found, since = self.find_client(), time.monotonic()
        while found and time.monotonic() - since < still:
            time.sleep(0.05)
            if self.find_client() != found:
                return None
        return found

    def centred_x11_window(self):
        window = self.x11_window()
        return window if XSession.centred(self.m, window) else None

    def x11_window(self, *search):
        """The X11 window of the picker, or the one xdotool finds with
        `search` (options, then a pattern), as XWayland and mutter see it;
        None where there is none. mutter 44 and later frame a window in one
        of their own, with the same title."""
        search = search or ("--pid", str(self.app.pid), "--name", ".")
        found = self.m.run(["xdotool", "search", "--all", "--onlyvisible", *search], check=False).split()
        return XSession.window(self.m, int(found[0])) if found else None

    def title_bar(self, window):
        """The pixels of the title bar mutter draws over an X11 window."""
        return self.m.screenshot().region(window.outer_x, window.outer_y, window.outer_width, window.frame_top)


XWAYLAND_FIRST = unittest.skipUnless("window_wayland" in ROOMS,
                                     "Qt alone runs on Wayland: the Wayland room prefers X11")


class GnomeWindowTest(GnomeTestCase):
    @XWAYLAND_FIRST
    def test_start_up_a_pick_and_alt_f4_on_xwayland(self):
        self.open()
        window = self.x11_window()
        self.assertIsNotNone(window, "on GNOME the picker goes to XWayland")
        self.assertEqual((window.client_x, window.client_y, window.width, window.height), (*self.client, 501, 355))
        self.assertGreater(window.frame_top, 0, "mutter frames the window")
        self.assert_shows(0, 127, 0)
        self.m.click(*self.at(FIELD[0] + 100, FIELD[1] + 100))
        self.assert_shows(100, 127, 155)
        self.m.key("alt+F4")
        self.assert_closes_cleanly()

    @XWAYLAND_FIRST
    def test_title_bar_offers_close_alone_and_maximising_changes_nothing(self):
        """mutter 44 and later draw an X11 title bar with GTK 4, which shows
        a minimise button wherever the desktop's layout names one: no hint a
        window sets hides it. There the picker's bar gains that one button,
        and mutter refuses what it offers."""
        # Beside a window that can be resized and maximised, which shows when the desktop's settings change.
        self.open(before=lambda m: m.start(["xmessage", "-geometry", "300x100+0+0", "resizable"]))
        window = self.x11_window()
        # mutter allows what the window's hints allow.
        actions = self.m.run(["xprop", "-id", str(window.wid), "_NET_WM_ALLOWED_ACTIONS"])
        allowed = {a.strip() for a in actions.split("=", 1)[1].split(",")}
        self.assertIn("_NET_WM_ACTION_CLOSE", allowed)
        self.assertFalse({"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_MINIMIZE",
                          "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN"} & allowed, allowed)
        # A button layout that names every button.
        resizable = self.m.poll(lambda: self.x11_window("--class", "^Xmessage$"), "the resizable window does not show")
        title_bar, resizable_bar = self.title_bar(window), self.title_bar(resizable)
        self.m.change_settings(ALL_BUTTONS)
        self.m.poll(lambda: self.title_bar(resizable) != resizable_bar, "the new button layout does not show")
        self.m.settle(0.5)
        if mutter_release() < GTK4_TITLE_BARS:
            self.assertEqual(self.title_bar(window), title_bar, "the picker's title bar changed with the layout")
        else:
            self.assert_minimise_refused(window, title_bar)
        before = vars(window)
        self.m.key("super+Up")
        # A pick after the key: once it shows, mutter has handled the key before it.
        self.m.click(*self.at(FIELD[0] + 30, FIELD[1] + 40))
        self.assert_shows(30, 127, 215)
        self.assertEqual(vars(self.x11_window()), before)
        state = self.m.run(["xprop", "-id", str(window.wid), "_NET_WM_STATE"])
        self.assertNotIn("MAXIMIZED", state)
        # The close box at the title bar's right end.
        self.m.click(window.outer_x + window.outer_width - window.frame_top // 2,
                     window.outer_y + window.frame_top // 2)
        self.assert_closes_cleanly()

    def assert_minimise_refused(self, window, before):
        """The title bar differs from `before` in one button's width alone
        (a maximise button beside it would double that), and a press on
        that button leaves the window shown."""
        after, width = self.title_bar(window), window.outer_width
        changed = sorted({i // 3 % width for i in range(0, len(after), 3) if after[i:i + 3] != before[i:i + 3]})
        self.assertTrue(changed, "no minimise button shows")
        first, last = changed[0], changed[-1]
        self.assertLess(last - first, window.frame_top, f"more than one button came: columns {first} to {last} changed")
        self.m.click(window.outer_x + (first + last) // 2, window.outer_y + window.frame_top // 2)
        self.m.poll(lambda: MINIMISE_REFUSED in self.m.log("mutter"), "mutter heard no minimise")
        self.assertIn("Normal", self.m.run(["xprop", "-id", str(window.wid), "WM_STATE"]))

    def test_a_platform_the_user_names_wins(self):
        self.open(env={"QT_QPA_PLATFORM": "wayland"})
        self.assertIsNone(self.x11_window(), "the picker runs on Wayland")
        self.m.key("alt+F4")
        self.assert_closes_cleanly()

    def test_without_xwayland_the_picker_stays_on_wayland(self):
        self.open(x11=False)
        self.m.click(*self.at(FIELD[0] + 100, FIELD[1] + 100))
        self.assert_shows(100, 127, 155)
        self.m.key("alt+F4")
        self.assert_closes_cleanly()


@unittest.skipUnless("window_gtk" in ROOMS, "Qt alone cannot hear GDK end the process: only the GTK room does")
class GnomeCompositorLossTest(GnomeTestCase):
    """GDK, which Qt's GTK theme brings in on GNOME, holds a display
    connection of its own: whichever notices the loss first, the picker
    ends with code 0 and not a word."""

    def test_compositor_ends(self):
        routes = [("XWayland", True, None), ("Wayland", False, None),
                  ("Wayland beside XWayland", True, {"QT_QPA_PLATFORM": "wayland"})]
        for route, x11, env in routes:
            for name, signal_number in (("killed", signal.SIGKILL), ("ended", signal.SIGTERM)):
                with self.subTest(route=route, compositor=name):
                    self.open(env=env, x11=x11)
                    self.m.end_compositor(signal_number)
                    self.assert_closes_cleanly()


if __name__ == "__main__":
    unittest.main()
