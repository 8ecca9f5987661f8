"""Vyx played in the page for a while by a monkey with the keys of a tournament
(letters, Backspace, Enter): the program goes on through names, guesses, draws and
the words that follow, and never aborts."""
import hashlib
import random
import time
import unittest

from web_page import WebTest


class MonkeyInThePage(WebTest):
    def test_a_tournament_goes_on_under_random_keys(self):
        self.open_page()
        self.skip_title()
        self.page.press("a")
        keys = [chr(c) for c in range(ord("a"), ord("z") + 1)] + ["Backspace", "Enter"] * 4
        rng = random.Random(1)
        pictures = set()
        deadline = time.monotonic() + 25
        while time.monotonic() < deadline:
            for _ in range(10):
                self.page.press(rng.choice(keys))
                time.sleep(0.02)
            self.assertEqual(self.page.evaluate("vyxPage.state"), "running", self.state())
            pictures.add(hashlib.sha1(self.page.canvas_rgb()).digest())
        self.assertGreater(len(pictures), 10, "the game stood still")


if __name__ == "__main__":
    unittest.main()
