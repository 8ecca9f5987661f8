"""The page on an emulated phone, played by touch alone (no key events): Vyx's
tournament up to a guess and the quit question in Keyboard and Mouse mode with names typed on the page's keys,
SETUP's menus, note and save, ZORDAN's T and N, in portrait and landscape."""
import json
import time
import unittest

from phone_page import KEYBOARD, LANDSCAPE, MOUSE, PANEL_ROWS, PORTRAIT, RED, PhoneTest
from tap_player import HEARD, parse_row
from web_page import differences, settings_record

# The page's keys as "code" or "code:letter", and the sets that screens answer to.
SHOWN_KEYS = ("[...document.querySelectorAll('#keys button:not(.unanswered)')]"
              ".map((b) => b.dataset.code + (b.dataset.letter ? ':' + b.dataset.letter : '')).sort()")
LETTERS = ["Key%s:%s" % (letter.upper(), letter) for letter in "abcdefghijklmnopqrstuvwxyz"] + \
          ["Key%s:%s" % (base, letter) for letter, base in zip("ąćęłńóśźż", "ACELNOSXZ")] + ["ShiftLeft"]
TYPING = LETTERS + ["Digit%d" % d for d in range(10)] + ["Space", "Backspace", "Enter"]
ARROWS = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]


class ShownKeys:
    def expect_keys(self, expected, where):
        expected = sorted(expected)
        if not self.page.wait_for("JSON.stringify(%s) === %r" % (SHOWN_KEYS, json.dumps(expected, separators=(",", ":"))),
                                  25):
            self.assertEqual(self.page.evaluate(SHOWN_KEYS), expected, where)


class TouchPlay(ShownKeys, PhoneTest):
    def test_the_keys_follow_the_screen(self):
        # Keyboard mode: each screen's keys; Mouse mode: none where only taps count,
        # the names' keys in every mode.
        for mode in (KEYBOARD, MOUSE):
            with self.subTest(mode=mode):
                keyed = mode == KEYBOARD
                self.load_with_record(PORTRAIT, settings_record(control=mode))
                self.start_by_tap("Vyx")
                self.tap_key("Enter")
                self.expect_picture("main-menu")
                menu = ["KeyA:a", "KeyB:b", "KeyC:c", "KeyD:d", "Escape"]
                self.expect_keys(menu if keyed else [], "the main menu")
                if keyed:
                    self.tap_key("KeyA", "a")
                else:
                    self.tap_picture(270, 232)
                self.expect_keys(TYPING, "a player's name")
                for name in ("Ala", "Ola"):
                    self.tap_letters(name)
                    self.tap_key("Enter")
                self.expect_picture("game-screen", timeout=25)
                self.expect_keys(LETTERS + ["Backspace", "Enter", "Escape"] if keyed else [], "a guess")
                if keyed:
                    self.tap_key("Escape")
                else:
                    self.tap_picture(370, 245)
                self.expect_keys(["KeyT:t", "KeyN:n"] if keyed else [], "the quit question")
                if keyed:
                    self.tap_key("KeyT", "t")
                else:
                    self.tap_panel_letter("T")
                self.expect_picture("main-menu")
                self.leave_main_menu()
                self.expect_keys(TYPING + ARROWS + ["Escape"], "no program running")

    def test_a_tournament_by_taps(self):
        for phone in (PORTRAIT, LANDSCAPE):
            for mode in (KEYBOARD, MOUSE):
                with self.subTest(phone=phone, mode=mode):
                    self.load_with_record(phone, settings_record(control=mode))
                    self.tap_to_the_first_guess(mode)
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


class EveryTapAnswered(PhoneTest):
    def start_game(self, mode):
        """Vyx on a portrait phone in `mode`, its screen reader's texts heard, at the first guess."""
        self.load_with_record(PORTRAIT, settings_record(control=mode))
        self.page.evaluate("(() => { const on = document.getElementById('narration-switch');"
                           " if (!on.checked) on.click(); })()")
        self.page.evaluate(HEARD)
        self.tap_to_the_first_guess(mode)

    def heard(self):
        return self.page.evaluate("heard.slice()")

    def test_a_tap_on_the_picture_in_keyboard_mode_says_why_once(self):
        self.start_game(KEYBOARD)
        self.tap_picture(320, 240)
        message = self.page.evaluate("document.getElementById('message').textContent")
        self.assertIn("nie reaguje na dotknięcia", message)
        self.assertIn("SETUP", message)
        self.page.evaluate("document.getElementById('message').textContent = ''")
        self.tap_picture(320, 240)
        self.assertEqual(self.page.evaluate("document.getElementById('message').textContent"), "")

    def test_letter_taps_near_their_cells_all_arrive(self):
        self.start_game(MOUSE)
        # Places on and around a cell (column, row) as picture offsets from its top left
        # corner of the hit area: inside, on the line above, below the panel's top, on
        # the line between the rows, left of A and N, right of M and Z.
        letters, expected = [], []
        for n in range(100):
            column, row = (n * 5) % 13, n % 2
            x, y = 11 + 32 * column + 16, 191 + 22 * row + 10
            if n % 4 == 1:
                y = 191 + 22 * row - (9 if row == 0 else 1)  # above the row
            elif n % 4 == 2 and column in (0, 12):
                x = 4 if column == 0 else 436
            letters.append((x, y))
            expected.append(PANEL_ROWS[row][column])
        for start in range(0, 100, 4):
            for x, y in letters[start:start + 4]:
                self.tap_picture(x, y)
            for _ in range(4):
                self.tap_picture(60, 245)  # "Cofnij"
        self.page.wait_for("heard.filter((t) => t.startsWith('Cofnięto ')).length >= 100", 20)
        heard = self.heard()
        first = next(i for i, text in enumerate(heard) if text.startswith("Pierwsza litera"))
        told = [text for text in heard[first:] if len(text) == 1 and text.isupper()]
        self.assertEqual(told, expected)

    def test_the_letter_keys_carry_the_rows_marks(self):
        self.start_game(KEYBOARD)
        rows = []
        for guess in ("kota", "lama"):
            self.tap_letters(guess)
            self.tap_key("Enter")
            self.assertTrue(self.page.wait_for(
                "heard.filter((t) => /^[A-Z] na miejscu, /.test(t)).length >= %d" % (len(rows) + 1), 20))
            rows = [parse_row(text) for text in self.heard() if parse_row(text)]
            expected = {}
            rank = {"absent": 1, "misplaced": 2, "exact": 3}
            for word, marks in rows:
                for letter, mark in zip(word, ["exact"] + marks):
                    if rank[mark] > rank.get(expected.get(letter), 0):
                        expected[letter] = mark
            shown = self.page.evaluate("Object.fromEntries([...document.querySelectorAll('#keys button[data-mark]')]"
                                       ".filter((b) => b.dataset.mark).map((b) => [b.dataset.letter.toUpperCase(),"
                                       " b.dataset.mark]))")
            self.assertEqual(shown, expected)
            self.assertTrue(self.page.evaluate("vyxPage.wakeLockWanted"), "no wake lock in a tournament")


class TouchSetupAndZordan(ShownKeys, PhoneTest):
    def test_setup_and_zordan_keys_follow_the_screen(self):
        self.load_with_record(PORTRAIT, settings_record())
        self.start_by_tap("SETUP")
        self.expect_picture("setup-main")
        self.expect_keys(LETTERS, "SETUP's menu bar")
        self.tap_key("KeyO", "o")
        self.expect_keys(ARROWS + ["Enter", "Escape"], "SETUP's options")
        self.tap_key("Escape")
        self.expect_keys(LETTERS, "SETUP's menu bar again")
        self.tap_key_and_wait("KeyW", "w")
        self.tap_key("Enter")
        self.wait_until_ended()
        self.start_by_tap("ZORDAN")
        self.expect_picture("zordan-question")
        self.expect_keys(["KeyT:t", "KeyN:n"], "ZORDAN's question")
        self.tap_key("KeyN", "n")
        self.wait_until_ended()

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
