"""The picker as a desktop installs it: `cmake --install` into a temporary
prefix, and the Debian package built by CPack from the same rules.

CTest sets PALETTE_BUILD_DIR, PALETTE_SOURCE_DIR, PALETTE_VERSION and
PALETTE_APP_ID, and puts the end-to-end helpers on PYTHONPATH.
"""
import configparser
import gzip
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from xsession import XSession

BUILD_DIR = os.environ.get("PALETTE_BUILD_DIR", "")
SOURCE_DIR = os.environ.get("PALETTE_SOURCE_DIR", "")
VERSION = os.environ.get("PALETTE_VERSION", "")
APP_ID = os.environ.get("PALETTE_APP_ID", "")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def installed_files(app_id):
    """Every file an installation holds, relative to its prefix."""
    return {
        "bin/color-palette",
        f"share/applications/{app_id}.desktop",
        f"share/metainfo/{app_id}.metainfo.xml",
        "share/man/man1/color-palette.1.gz",
        "share/doc/color-palette/copyright",
        "share/doc/color-palette/changelog.gz",
    } | {f"share/icons/hicolor/{size}x{size}/apps/{app_id}.png" for size in ICON_SIZES}


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=120, **kwargs)


def png_header(path):
    """Width, height, bit depth and colour type from a PNG's IHDR chunk."""
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is no PNG")
    return struct.unpack(">IIBB", head[16:26])


def desktop_entry(path):
    entry = configparser.ConfigParser(interpolation=None, delimiters=("=",))
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="palette-install-")
        cls.prefix = os.path.join(cls.tmp, "usr")
        result = run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix])
        if result.returncode != 0:
            shutil.rmtree(cls.tmp, ignore_errors=True)
            raise AssertionError(f"cmake --install failed: {result.stderr}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_every_file_in_place_and_nothing_else(self):
        found = {os.path.relpath(os.path.join(root, name), self.prefix)
                 for root, _, names in os.walk(self.prefix) for name in names}
        self.assertEqual(found, installed_files(APP_ID))
        self.assertTrue(os.access(self.path("bin/color-palette"), os.X_OK))

    def test_desktop_entry_validates_and_starts_the_program(self):
        entry_path = self.path(f"share/applications/{APP_ID}.desktop")
        result = run(["desktop-file-validate", entry_path])
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        entry = desktop_entry(entry_path)
        self.assertEqual(entry["Name"], "Color Palette")
        self.assertEqual(entry["Exec"], "color-palette")
        self.assertEqual(entry["Icon"], APP_ID)
        self.assertEqual(entry["StartupWMClass"], APP_ID)
        self.assertEqual(entry["Terminal"], "false")
        self.assertIn("Graphics", entry["Categories"].split(";"))
        self.assertLessEqual({"colour", "color", "picker", "HSL", "RGB"}, set(entry["Keywords"].split(";")))

    def test_metainfo_validates_without_warnings(self):
        metainfo = self.path(f"share/metainfo/{APP_ID}.metainfo.xml")
        for args in (["validate", "--no-net", metainfo], ["validate-tree", "--no-net", self.prefix]):
            with self.subTest(command=args[0]):
                result = run(["appstreamcli", *args])
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                problems = [line for line in result.stdout.splitlines() if line.strip()[:2] in ("E:", "W:")]
                self.assertEqual(problems, [])

    def test_metainfo_names_this_release_and_its_parts(self):
        root = ElementTree.parse(self.path(f"share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        self.assertEqual(root.findtext("id"), APP_ID)
        self.assertEqual(root.findtext("launchable"), f"{APP_ID}.desktop")
        self.assertEqual(root.findtext("provides/binary"), "color-palette")
        self.assertEqual(root.find("releases/release").get("version"), VERSION)
        # The screenshot it shows is the one kept in the repository.
        image = root.findtext("screenshots/screenshot/image")
        self.assertTrue(image.endswith("/docs/screenshot.png"), image)
        self.assertTrue(os.path.isfile(os.path.join(SOURCE_DIR, "docs", "screenshot.png")))

    def test_every_icon_size_has_its_pixel_size(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                width, height, depth, color_type = png_header(
                    self.path(f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png"))
                self.assertEqual((width, height), (size, size))
                self.assertEqual((depth, color_type), (8, 6), "8-bit RGBA")

    def test_manual_page_renders_without_warnings(self):
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        result = run(["man", "--warnings", "-E", "UTF-8", "-l", self.path("share/man/man1/color-palette.1.gz")],
                     env=env)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT"):
            self.assertRegex(result.stdout, f"(?m)^{heading}$")
        self.assertIn(f"Color Palette {VERSION}", result.stdout)

    def test_changelog_starts_with_this_version(self):
        with gzip.open(self.path("share/doc/color-palette/changelog.gz"), "rt", encoding="utf-8") as f:
            first = f.readline()
        self.assertTrue(first.startswith(f"color-palette ({VERSION}) "), first)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="palette-package-")
        result = run(["cpack", "-G", "DEB", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
                      "-B", cls.tmp])
        cls.deb = os.path.join(cls.tmp, f"color-palette_{VERSION}_amd64.deb")
        if result.returncode != 0 or not os.path.isfile(cls.deb):
            shutil.rmtree(cls.tmp, ignore_errors=True)
            raise AssertionError(f"cpack failed: {result.stdout}{result.stderr}")
        cls.root = os.path.join(cls.tmp, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True, timeout=60)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()

    def test_lintian_reports_no_errors_and_no_warnings(self):
        result = run(["lintian", "--fail-on", "error,warning", self.deb])
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual((result.returncode, tags), (0, []), result.stderr)

    def test_contents_are_the_installation_under_usr(self):
        listing = run(["dpkg-deb", "-c", self.deb]).stdout.splitlines()
        files = {line.split()[-1].removeprefix("./usr/") for line in listing if not line.startswith("d")}
        self.assertEqual(files, installed_files(APP_ID))
        description = run(["file", os.path.join(self.root, "usr/bin/color-palette")]).stdout
        self.assertIn(", stripped", description)

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "color-palette")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Section"), "graphics")
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^<>@]+@[^<>@]+>$")
        self.assertRegex(self.field("Description"), r"^[a-z].+\n .+")

    def test_depends_bring_the_x11_platform_plugin(self):
        # Without it Qt finds no display and the program ends at once, silently.
        plugin = run(["dpkg", "-S", "*/qt6/plugins/platforms/libqxcb.so"]).stdout
        self.assertTrue(plugin, "no installed package holds the xcb plugin")
        owner = plugin.split(":")[0]
        depends = [alternative.split()[0] for item in self.field("Depends").split(",")
                   for alternative in item.split("|")]
        self.assertIn(owner, depends)

    def test_relations_bring_qt_at_its_own_release_and_recommend_the_wayland_plugin(self):
        # Qt's platform interface is used: the Qt of the build, exactly.
        qt_release = run(["dpkg-query", "-W", "-f", "${Provides}", "libqt6core6*"]).stdout
        release = r"qt6-base(-private)?-abi \(= [0-9.]+\)"
        self.assertRegex(qt_release, release)
        abi = re.search(release, qt_release).group(0)
        self.assertIn(abi, [item.strip() for item in self.field("Depends").split(",")])
        plugin = run(["dpkg", "-S", "*/qt6/plugins/platforms/libqwayland-generic.so"]).stdout
        self.assertTrue(plugin, "no installed package holds the wayland plugin")
        self.assertEqual([item.strip() for item in self.field("Recommends").split(",")], [plugin.split(":")[0]])

    def test_packaged_program_starts_from_its_menu_entry_and_closes_with_0(self):
        with XSession() as x:
            app = x.start([os.path.join(self.root, "usr/bin/color-palette")])
            # Keys sent while the window still moves to its centre can be lost.
            window = x.wait_for_window("^Color Palette$", app, placed=x.centred)
            x.poll(lambda: x.active_window() == window.wid, "the picker's window is not active")
            # The first key of a fresh X session is now and then lost under load:
            # one that means nothing to the picker goes first.
            x.key("shift")
            x.key("alt+F4")
            self.assertEqual(app.wait(), 0)
            self.assertEqual(app.stderr(), "")

            # Launched as a desktop would: by the entry's Exec line, found on PATH.
            env = dict(x.env, PATH=os.path.join(self.root, "usr/bin") + os.pathsep + x.env["PATH"])
            launcher = x.start(["dex", os.path.join(self.root, f"usr/share/applications/{APP_ID}.desktop")],
                               env=env)
            self.assertEqual(launcher.wait(), 0, launcher.stderr())
            window = x.wait_for_window("^Color Palette$", placed=x.centred)
            wm_class = x.run(["xprop", "-id", str(window.wid), "WM_CLASS"])
            self.assertIn(f'"{APP_ID}"', wm_class)
            # dex does not wait for the program: close it before the session ends.
            x.poll(lambda: x.active_window() == window.wid, "the launched window is not active")
            x.key("alt+F4")
            x.poll(lambda: not x.find_windows("^Color Palette$"), "the launched window did not close")


if __name__ == "__main__":
    unittest.main()
