"""The page on an emulated phone, played by touch alone (no key events): Vyx's
tournament up to a guess and the quit question in Keyboard and Mouse mode with names typed on the page's keys,
SETUP's menus, note and save, ZORDAN's T and N, in portrait and landscape."""
import json
import time
import unittest

from web_page import SharedBrowserTest, differences, settings_record

PORTRAIT = (390, 844, 3)
LANDSCAPE = (844, 390, 3)
KEYBOARD, MOUSE = 0, 1
# Picture colours the checks look for.
RED, BROWN = (0xAA, 0, 0), (0xAA, 0x55, 0)


class PhoneTest(SharedBrowserTest):
    """Each case sets its phone and loads the page."""

    def use_phone(self, phone):
        width, height, scale = phone
        self.page.send("Emulation.setDeviceMetricsOverride",
                       {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def tap_at(self, x, y):
        self.page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap(self, selector):
        box = self.page.evaluate("(() => { const e = document.querySelector(%s); if (!e || e.offsetParent === null)"
                                 " return null; const r = e.getBoundingClientRect();"
                                 " return [r.left + r.width / 2, r.top + r.height / 2, r.height]; })()"
                                 % json.dumps(selector))
        self.assertIsNotNone(box, selector + " is not shown")
        self.assertGreaterEqual(box[2], 40, selector + " is lower than a finger")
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
        time.sleep(0.4)  # a tap holds the button 300 ms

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
        """Vyx left from its main menu: the Esc key, or in the mouse modes a tap on "ESC - Wyjscie"."""
        self.tap_key("Escape")
        if not self.page.wait_for("vyxPage.state === 'ended'", 2):
            self.tap_picture(300, 322)
        self.assertEqual(self.wait_until_ended()[0], 0)

    def load_with_record(self, phone, record):
        """The page on `phone`, with `record` stored as SETUP.GRA and Vyx started again by taps."""
        self.use_phone(phone)
        self.open_page()
        self.assertTrue(self.page.evaluate("vyxPage.keysShown"), "no keys on a phone")
        self.tap_key("Enter")
        self.expect_picture("main-menu")
        self.leave_main_menu()
        message, kind = self.upload(record)
        self.assertNotEqual(kind, "refused", message)


class TouchPlay(PhoneTest):
    def test_a_tournament_by_taps(self):
        for phone in (PORTRAIT, LANDSCAPE):
            for mode in (KEYBOARD, MOUSE):
                with self.subTest(phone=phone, mode=mode):
                    self.load_with_record(phone, settings_record(control=mode))
                    self.start_by_tap("Vyx")
                    self.tap_key("Enter")
                    self.expect_picture("main-menu")
                    # "A - Start"; the names come from keys in every mode.
                    if mode == KEYBOARD:
                        self.tap_key("KeyA", "a")
                    else:
                        self.tap_picture(270, 232)
                    for name in ("Ala", "Ola"):
                        self.tap_letters(name)
                        self.tap_key("Enter")
                    self.expect_picture("game-screen", timeout=25)
                    if mode == KEYBOARD:
                        self.tap_letters("kota")
                        self.tap_key("Enter")
                        self.tap_key("Escape")
                    else:
                        # K, O, T, A on the letter panel, then "Wyjdz".
                        for x, y in ((11 + 32 * 10, 200), (11 + 32 * 1, 222), (11 + 32 * 6, 222), (11, 200)):
                            self.tap_picture(x + 16, y)
                        self.tap_picture(370, 245)
                    self.wait_for_colour((20, 262, 420, 280), RED, "the quit question")
                    if mode == KEYBOARD:
                        self.tap_key("KeyT", "t")
                    else:
                        self.tap_picture(11 + 32 * 6 + 16, 222)  # T on the panel
                    self.expect_picture("main-menu")
                    self.leave_main_menu()
                    # Graphics ended: a blank text screen, not the names' screen of before.
                    self.assertEqual(self.page.evaluate("vyxPage.lastWords"), "")
                    self.assertEqual(differences(bytes(640 * 480 * 3), self.page.canvas_rgb()), [])


class TouchSetupAndZordan(PhoneTest):
    def test_setup_menus_note_and_save_by_taps(self):
        for phone in (PORTRAIT, LANDSCAPE):
            with self.subTest(phone=phone):
                self.load_with_record(phone, settings_record())
                saves = self.page.evaluate("vyxPage.saves")
                self.start_by_tap("SETUP")
                self.expect_picture("setup-main")
                self.tap_key("KeyU", "u")  # the play settings, left with Esc
                self.tap_key("Escape")
                self.tap_key("KeyI", "i")  # the rules' first page
                self.tap_key("Enter")
                self.expect_picture("setup-instructions")
                self.tap_key("ArrowDown")
                self.tap_key("Escape")
                self.expect_picture("setup-main")
                # Opcje: "Sterowanie gra", Myszki.
                for code in ("KeyO", "Enter", "ArrowDown", "Enter"):
                    self.tap_key(code)
                # Opcje: "Utworzenie notatki", typed in the text field as a phone's keyboard does.
                for code in ("KeyO", "ArrowDown", "ArrowDown", "ArrowDown", "Enter"):
                    self.tap_key(code)
                self.tap("#typing")
                time.sleep(0.3)
                self.page.send("Input.insertText", {"text": "Z telefonux"})
                # A phone keyboard's Backspace that deletes the field's held character.
                self.page.evaluate("(() => { const field = document.getElementById('typing'); field.value = '';"
                                   " field.dispatchEvent(new InputEvent('input', {inputType: 'deleteContentBackward'}));"
                                   " })()")
                self.tap_key("Enter")
                # Opcje: "Zapisanie ustawien setupu".
                for code in ("KeyO", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "Enter"):
                    self.tap_key(code)
                self.assertTrue(self.page.wait_for("vyxPage.saves === %d" % (saves + 1)), self.state())
                self.tap_key_and_wait("KeyW", "w")  # the question: "Tak" is marked
                self.tap_key("Enter")
                self.assertEqual(self.wait_until_ended(), (0, "Uruchom Vyx.EXE aby rozpoczac gre."))
                # The new note over the old one: bytes past its length keep what was there.
                expected = bytearray(settings_record(control=MOUSE))
                expected[69:80] = bytes([10]) + b"Z telefonu"
                self.assertEqual(self.download(), expected)

    def test_zordan_answers_t_and_n_by_taps(self):
        uploaded = settings_record(scores=((900, "Ala"),) * 5, note="Stara")
        for phone, answer, left in ((PORTRAIT, "n", uploaded), (LANDSCAPE, "t", settings_record())):
            with self.subTest(phone=phone, answer=answer):
                self.load_with_record(phone, uploaded)
                self.start_by_tap("ZORDAN")
                self.expect_picture("zordan-question")
                self.tap_key("Key" + answer.upper(), answer)
                self.assertEqual(self.wait_until_ended(), (0, "Koniec programu."))
                self.assertEqual(self.download(), left)


if __name__ == "__main__":
    unittest.main()
