"""The page on an emulated phone, played by touch alone (no key events): Vyx's
tournament up to a guess and the quit question in Keyboard and Mouse mode with names typed on the page's keys,
SETUP's menus, note and save, ZORDAN's T and N, in portrait and landscape."""
import time
import unittest

from phone_page import KEYBOARD, LANDSCAPE, MOUSE, PORTRAIT, RED, PhoneTest
from web_page import differences, settings_record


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
                        for letter in "KOTA":
                            self.tap_panel_letter(letter)
                        self.tap_picture(370, 245)
                    self.wait_for_colour((20, 262, 420, 280), RED, "the quit question")
                    if mode == KEYBOARD:
                        self.tap_key("KeyT", "t")
                    else:
                        self.tap_panel_letter("T")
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
