"""What the phone tests share: an emulated phone with touch events only, taps on
the page's keys and on the picture, and waits for what the picture shows."""
import json
import time

from web_page import SharedBrowserTest

PORTRAIT = (390, 844, 3)
LANDSCAPE = (844, 390, 3)
KEYBOARD, MOUSE = 0, 1
# The message bar's text colour, which the checks look for.
RED = (0xAA, 0, 0)
# The game screen's letter panel: its two rows of 32-pixel cells, A to M and N to Z.
PANEL_ROWS = ("ABCDEFGHIJKLM", "NOPQRSTUVWXYZ")


class PhonePage:
    """Taps on the page's keys and its picture; each case sets its phone and loads the page."""

    # A tap on the picture holds the button 300 ms of the page's clock: the next one waits.
    tap_hold_seconds = 0.4

    def use_phone(self, phone):
        width, height, scale = phone
        self.page.send("Emulation.setDeviceMetricsOverride",
                       {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def tap_at(self, x, y):
        self.page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap(self, selector):
        """A tap on the element, once it shows: a page key shows when the screen answers to it."""
        where = ("(() => { const e = document.querySelector(%s); if (!e || e.offsetParent === null"
                 " || e.classList.contains('unanswered')) return null; const r = e.getBoundingClientRect();"
                 " return [r.left + r.width / 2, r.top + r.height / 2, r.height]; })()" % json.dumps(selector))
        self.assertTrue(self.page.wait_for(where + " !== null", 25), selector + " is not shown")
        box = self.page.evaluate(where)
        self.assertGreaterEqual(box[2], 36, selector + " is lower than a finger")
        self.tap_at(box[0], box[1])

    def tap_key(self, code, key=None):
        self.tap("#keys button[data-code='%s']%s" % (code, "" if key is None else "[data-key='%s']" % key))
        time.sleep(0.05)  # a finger's pace

    def tap_key_and_wait(self, code, key=None):
        """A key tapped, and its answer on the picture awaited."""
        before = self.page.canvas_rgb()
        self.tap_key(code, key)
        deadline = time.monotonic() + 10
        while self.page.canvas_rgb() == before:
            self.assertLess(time.monotonic(), deadline, "no answer to " + code)
            time.sleep(0.05)

    def tap_letters(self, text):
        """Types `text` on the page's keys, a capital through the shift key."""
        for ch in text:
            if ch.isupper():
                self.tap_key("ShiftLeft")
            base = {"ą": "a", "ć": "c", "ę": "e", "ł": "l", "ń": "n", "ó": "o", "ś": "s", "ź": "x", "ż": "z"}
            self.tap_key("Key" + base.get(ch.lower(), ch.lower()).upper(), ch)

    def tap_picture(self, x, y):
        left, top, width, height = self.page.canvas_rect()
        self.tap_at(left + (x + 0.5) * width / 640, top + (y + 0.5) * height / 480)
        time.sleep(self.tap_hold_seconds)

    def tap_panel_letter(self, letter):
        """The middle of `letter`'s cell on the game screen's letter panel."""
        row = next(i for i, letters in enumerate(PANEL_ROWS) if letter in letters)
        self.tap_picture(11 + 32 * PANEL_ROWS[row].index(letter) + 16, 201 + 22 * row)

    def start_by_tap(self, program):
        self.tap("#choices button[data-program='%s']" % program)
        self.wait_until_running(program)

    def pixel(self, x, y):
        return self.page.evaluate("Array.from(vyxPage.picture.getContext('2d').getImageData(%d, %d, 1, 1).data"
                                  ".slice(0, 3))" % (x, y))

    def wait_for_colour(self, area, colour, what, timeout=25):
        """Some pixel of area (x0, y0, x1, y1) of the picture shows `colour`."""
        x0, y0, x1, y1 = area
        found = self.page.wait_for(
            "(() => { const d = vyxPage.picture.getContext('2d').getImageData(%d, %d, %d, %d).data;"
            " for (let i = 0; i < d.length; i += 4) if (d[i] === %d && d[i + 1] === %d && d[i + 2] === %d)"
            " return true; return false; })()" % (x0, y0, x1 - x0, y1 - y0, *colour), timeout)
        self.assertTrue(found, "never shown: " + what)

    def leave_main_menu(self):
        """Vyx left from its main menu: the Esc key, or in Mouse mode, where the menu answers no key,
        a tap on "ESC - Wyjscie"."""
        if self.page.evaluate("document.querySelector(\"#keys button[data-code='Escape']\").classList"
                              ".contains('unanswered')"):
            self.tap_picture(300, 322)
        else:
            self.tap_key("Escape")
        self.assertEqual(self.wait_until_ended()[0], 0)

    def tap_to_the_first_guess(self, mode):
        """Vyx started by taps, its title skipped, a tournament of Ala and Ola started ("A - Start"
        by its key, or in the mouse modes on the picture), up to the game screen."""
        self.start_by_tap("Vyx")
        self.tap_key("Enter")
        self.expect_picture("main-menu")
        if mode == KEYBOARD:
            self.tap_key("KeyA", "a")
        else:
            self.tap_picture(270, 232)
        for name in ("Ala", "Ola"):  # from keys in every mode
            self.tap_letters(name)
            self.tap_key("Enter")
        self.expect_picture("game-screen", timeout=25)

    def load_with_record(self, phone, record):
        """The page on `phone`, with `record` stored as SETUP.GRA and Vyx started again by taps."""
        self.use_phone(phone)
        self.open_page()
        self.assertTrue(self.page.evaluate("vyxPage.keysShown"), "no keys on a phone")
        if self.page.evaluate("!document.getElementById('resume').hidden"):
            self.tap_key("KeyN", "n")  # a case before left its tournament under way: not resumed
        self.tap_key("Enter")
        self.expect_picture("main-menu")
        self.leave_main_menu()
        message, kind = self.upload(record)
        self.assertNotEqual(kind, "refused", message)


class PhoneTest(PhonePage, SharedBrowserTest):
    """Cases that share one browser."""
