"""What the web tests share: the site served from 127.0.0.1, a fresh headless
chromium with one page, the golden pictures, and SETUP.GRA records."""
import os
import shutil
import struct
import tempfile
import time
import unittest
import zlib

from cdp import CHROMIUM, Browser
from site_server import SiteServer

SITE = os.environ.get("VYX_WEB_SITE", "")
GOLDEN = os.environ.get("VYX_GOLDEN_DIR", "")
GAME_DIR = os.environ.get("VYX_GAME_DIR", "")
ACTUAL = os.environ.get("VYX_WEB_ACTUAL", tempfile.gettempdir())

PALETTE_SIZE = 16
TEXT_TOP = 40  # the 640x400 text screen in the middle of the 640x480 picture


def read_palette_png(path):
    """(width, height, RGB bytes) of a PNG as vyx-shot writes it: 8-bit palette, rows unfiltered."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, palette = 8, b"", b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 3), path
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    rgb = bytearray()
    stride = width + 1
    for y in range(height):
        assert raw[y * stride] == 0, path + ": a filtered row"
        for index in raw[y * stride + 1:(y + 1) * stride]:
            rgb += palette[index * 3:index * 3 + 3]
    return width, height, bytes(rgb)


def write_rgb_png(path, width, height, rgb):
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def golden_picture(name):
    """The golden picture as the canvas shows it: text screens with their black bands."""
    width, height, rgb = read_palette_png(os.path.join(GOLDEN, name + ".png"))
    if height == 480:
        return rgb
    band = bytes(640 * TEXT_TOP * 3)
    return band + rgb + band


def differences(expected, actual):
    """Differing pixels, less the text cursor: the golden pictures are drawn without
    it, the canvas shows it as the two lowest lines of one cell."""
    differing = [i for i in range(0, len(expected), 3) if expected[i:i + 3] != actual[i:i + 3]]
    cells = {((i // 3) % 640 // 8, ((i // 3) // 640 - TEXT_TOP) // 16) for i in differing}
    cursor_lines = all(((i // 3) // 640 - TEXT_TOP) % 16 >= 14 for i in differing)
    if len(cells) == 1 and cursor_lines and len(differing) <= 16:
        return []
    return differing


def settings_record(scores=((3000, "Ktos"), (2000, "Ktos"), (1500, "Ktos"), (1300, "Ktos"), (1100, "Ktos")),
                    players=0, words=0, iq=0, control=0, note="Pusta notatka"):
    record = b""
    for score, name in scores:
        record += struct.pack("<hB", score, len(name)) + name.encode().ljust(10, b"\0")
    record += bytes([players, words, iq, control, len(note)]) + note.encode().ljust(120, b"\0")
    assert len(record) == 190
    return record


class WebTest(unittest.TestCase):
    """A fresh browser profile per test, the site served from 127.0.0.1."""

    @classmethod
    def setUpClass(cls):
        if not SITE or not os.path.exists(os.path.join(SITE, "index.html")):
            raise unittest.SkipTest("no web site built (emcmake cmake -S . -B build-web)")
        if not os.access(CHROMIUM, os.X_OK):
            raise unittest.SkipTest("no " + CHROMIUM)

    def setUp(self):
        self.start_browser(SITE)

    def start_browser(self, site):
        """Serves `site` and opens a fresh browser (an empty storage) with one page."""
        self.server = SiteServer(site)
        self.addCleanup(self.server.close)
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.page = self.browser.new_page()
        self.downloads = tempfile.mkdtemp(prefix="vyx-downloads-")
        self.addCleanup(shutil.rmtree, self.downloads, True)
        self.browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def open_page(self, query="?seed=1"):
        self.page.navigate(self.server.url + query)
        self.assertTrue(self.page.wait_for("vyxPage.firstPictureMs !== null"), "no first picture")

    def state(self):
        return self.page.evaluate("JSON.stringify([vyxPage.state, vyxPage.exitCode, vyxPage.lastWords])")

    def wait_until_ended(self, timeout=20):
        self.assertTrue(self.page.wait_for("vyxPage.state === 'ended'", timeout), "still running: " + self.state())
        return self.page.evaluate("vyxPage.exitCode"), self.page.evaluate("vyxPage.lastWords")

    def wait_until_running(self, program):
        self.assertTrue(self.page.wait_for("vyxPage.state === 'running' && vyxPage.program === '%s'"
                                           " && vyxPage.firstPictureMs !== null" % program), self.state())

    def start_program(self, program):
        runs = self.page.evaluate("vyxPage.runs")
        self.page.click_element("#choices button[data-program='%s']" % program)
        self.assertTrue(self.page.wait_for("vyxPage.state === 'running' && vyxPage.program === '%s'" % program),
                        "%s did not start after %d runs: %s" % (program, runs, self.state()))

    def expect_picture(self, name, timeout=10):
        """The canvas becomes the golden picture `name`, pixel for pixel."""
        expected = golden_picture(name)
        deadline = time.monotonic() + timeout
        while True:
            actual = self.page.canvas_rgb()
            differing = differences(expected, actual)
            if not differing:
                return
            if time.monotonic() > deadline:
                path = os.path.join(ACTUAL, name + ".web.png")
                write_rgb_png(path, 640, 480, actual)
                first = differing[0] // 3
                self.fail("%s: %d pixels differ, the first at (%d, %d); the canvas is in %s"
                          % (name, len(differing), first % 640, first // 640, path))
            time.sleep(0.1)

    def skip_title(self):
        """Vyx's title skipped at its first check: the main menu."""
        self.page.press("Enter")
        self.expect_picture("main-menu")

    def leave_vyx(self):
        """From the title of a fresh Vyx run: skip it, leave through ESC."""
        self.skip_title()
        self.page.press("Escape")
        self.assertEqual(self.wait_until_ended()[0], 0)

    def hide_page(self):
        """The page hidden, as a phone does on leaving it: its program saves once."""
        saves = self.page.evaluate("vyxPage.saves")
        self.page.evaluate("Object.defineProperty(document, 'visibilityState',"
                           " {value: 'hidden', configurable: true});"
                           " document.dispatchEvent(new Event('visibilitychange'));")
        self.assertTrue(self.page.wait_for("vyxPage.saves === %d" % (saves + 1)), self.state())

    def upload(self, data, name="SETUP.GRA"):
        path = os.path.join(self.downloads, "upload-" + name)
        with open(path, "wb") as f:
            f.write(data)
        document = self.page.send("DOM.getDocument")["root"]["nodeId"]
        node = self.page.send("DOM.querySelector", {"nodeId": document, "selector": "#upload"})["nodeId"]
        before = self.page.evaluate("document.getElementById('message').textContent")
        self.page.send("DOM.setFileInputFiles", {"nodeId": node, "files": [path]})
        self.page.wait_for("document.getElementById('message').textContent !== %r" % before)
        return self.page.evaluate("[document.getElementById('message').textContent,"
                                  " document.getElementById('message').className]")

    def download(self):
        """SETUP.GRA as the page's download button gives it."""
        target = os.path.join(self.downloads, "SETUP.GRA")
        if os.path.exists(target):
            os.remove(target)
        # On a phone the page's tools are behind its menu button.
        folded = self.page.evaluate("document.getElementById('download').offsetParent === null")
        if folded:
            self.page.click_element("#menu")
        self.page.click_element("#download")
        if folded:
            self.page.click_element("#menu")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if os.path.exists(target) and not os.path.exists(target + ".crdownload"):
                with open(target, "rb") as f:
                    data = f.read()
                if data:
                    return data
            time.sleep(0.05)
        self.fail("no download of SETUP.GRA")


class SharedBrowserTest(WebTest):
    """One browser, page and storage for the whole class (a fresh browser costs seconds)."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        holder = WebTest("run")
        holder.start_browser(SITE)
        cls._holder = holder
        cls.server, cls.browser, cls.page, cls.downloads = holder.server, holder.browser, holder.page, holder.downloads

    @classmethod
    def tearDownClass(cls):
        cls._holder.doCleanups()

    def setUp(self):
        pass
