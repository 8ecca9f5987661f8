"""A whole tournament against the computer on an emulated phone, by taps alone: from
the title through 20 words, the draws and the result back to the main menu, the
phone turned halfway through (from portrait to landscape, and the other way); then
the page hidden and reloaded, and the score list entry is in SETUP.GRA. In Keyboard
mode on the page's keys, in Mouse mode on the picture."""
import unittest

from phone_page import KEYBOARD, LANDSCAPE, MOUSE, PORTRAIT, PhonePage
from tap_player import TapPlayer, easy_words
from web_page import GAME_DIR, WebTest, settings_record

EMPTY_LIST = (((0, ""),) * 5)
AGAINST_THE_COMPUTER = 1


class Tournament(PhonePage, WebTest):
    """A fresh browser for each tournament: its page's clock turns virtual."""

    def play_tournament(self, mode, phones):
        record = settings_record(scores=EMPTY_LIST, players=AGAINST_THE_COMPUTER, control=mode)
        # The player follows the game as a screen reader tells it.
        self.use_phone(phones[0])
        self.open_page()
        self.page.evaluate("localStorage.setItem('vyx-narration', 'on')")
        self.load_with_record(phones[0], record)
        player = TapPlayer(self, mode, "Ala", easy_words(GAME_DIR),
                           on_word=lambda number: number == 11 and self.use_phone(phones[1]))
        player.listen()
        self.start_by_tap("Vyx")
        self.tap_key("Enter")
        self.expect_picture("main-menu")
        # The page's clock from now on runs to its next timer whenever the page idles:
        # the tournament's ten minutes of waits pass in seconds, every step in its order.
        self.page.send("Emulation.setVirtualTimePolicy", {"policy": "advance"})
        self.tap_hold_seconds = 0.05
        if mode == KEYBOARD:
            self.tap_key("KeyA", "a")
        else:
            self.tap_picture(270, 232)
        player.play()
        self.assertEqual(player.word_number, 20, "a whole tournament has 20 words")
        self.assertGreater(player.found["Ala"], 0, "the player found no word: %r" % player.found)

        # The richer player enters the empty list; equal money goes to the drawn entrant.
        money = player.money
        if money["Ala"] != money["Komputer"]:
            winner = max(money, key=money.get)
        else:
            winner = player.entrant
        self.assertEqual(player.entered, money[winner] > 0, money)
        entry = ((money[winner], winner),) if player.entered else ()
        expected = settings_record(scores=entry + EMPTY_LIST[len(entry):], players=AGAINST_THE_COMPUTER,
                                   control=mode)

        # Hidden with the main menu showing, then reloaded: nothing lost.
        self.hide_page()
        self.page.reload()
        self.wait_until_running("Vyx")
        self.assertEqual(self.download(), expected)


class KeyboardTournament(Tournament):
    def test_from_portrait_to_landscape(self):
        self.play_tournament(KEYBOARD, (PORTRAIT, LANDSCAPE))

    def test_from_landscape_to_portrait(self):
        self.play_tournament(KEYBOARD, (LANDSCAPE, PORTRAIT))


class MouseTournament(Tournament):
    def test_from_portrait_to_landscape(self):
        self.play_tournament(MOUSE, (PORTRAIT, LANDSCAPE))

    def test_from_landscape_to_portrait(self):
        self.play_tournament(MOUSE, (LANDSCAPE, PORTRAIT))


if __name__ == "__main__":
    unittest.main()
