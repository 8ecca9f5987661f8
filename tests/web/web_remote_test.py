"""Remote play: two phones, each its own browser and player, play one tournament
through a relay (nats-server on 127.0.0.1), by taps alone; both show the same
picture at the start of every word and both SETUP.GRA get the result."""
import os
import threading
import time
import unittest

from cdp import CHROMIUM
from phone_page import KEYBOARD
from relay_server import Relay, available
from remote_devices import EMPTY_LIST, PLAYER_VS_PLAYER, Device, run_both
from site_server import SiteServer
from tap_player import TapPlayer, easy_words
from web_page import GAME_DIR, SITE, settings_record

SECOND_PROMPT = "Teraz imię drugiego gracza"


class RemoteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not SITE or not os.path.exists(os.path.join(SITE, "index.html")):
            raise unittest.SkipTest("no web site built (emcmake cmake -S . -B build-web)")
        if not os.access(CHROMIUM, os.X_OK) or not available():
            raise unittest.SkipTest("no chromium or no nats-server")

    def setUp(self):
        self.relay = Relay()
        self.addCleanup(self.relay.close)
        self.server = SiteServer(SITE)
        self.addCleanup(self.server.close)

    def device(self, name):
        device = Device(self.server, name)
        self.addCleanup(device.close)
        return device

    def room_of_two(self):
        """Both phones prepared, the first one's Vyx at its main menu with a room the
        second has joined."""
        host, guest = self.device("host"), self.device("guest")
        host.prepare(self.relay.url)
        guest.prepare(self.relay.url)
        host.start_by_tap("Vyx")
        host.tap_key("Enter")
        host.expect_picture("main-menu")
        guest.join(host.make_room())
        host.wait_remote("joined")
        guest.wait_remote("joined")
        return host, guest


class RemoteTournament(RemoteTest):
    def test_two_phones_play_a_whole_tournament(self):
        host, guest = self.room_of_two()
        words = easy_words(GAME_DIR)
        reached = {}
        word_starts = threading.Condition()

        def at_word(device, number):
            # Both devices reach the word, waiting for the same player: the same picture.
            with word_starts:
                reached.setdefault(number, set()).add(device.name)
                word_starts.notify_all()
                self.assertTrue(word_starts.wait_for(lambda: len(reached[number]) == 2, 120),
                                "the other device never reached word %d" % number)
            deadline = time.monotonic() + 30
            while host.page.canvas_rgb() != guest.page.canvas_rgb():
                self.assertLess(time.monotonic(), deadline, "the pictures differ at word %d" % number)
                time.sleep(0.2)

        players = [TapPlayer(host, KEYBOARD, "Ala", words, on_word=lambda n: at_word(host, n)),
                   TapPlayer(guest, KEYBOARD, "Ola", words, on_word=lambda n: at_word(guest, n),
                             name_prompt=SECOND_PROMPT)]
        for player in players:
            player.listen()
        host.start_pacing()
        guest.start_pacing()
        host.tap_key("KeyA", "a")
        guest.wait_remote("started")
        run_both(players[0].play, players[1].play)
        for player in players:
            self.assertEqual(player.word_number, 20, "a whole tournament has 20 words")
        self.assertEqual(players[0].money, players[1].money)
        self.assertGreater(players[0].found["Ala"] + players[0].found["Ola"], 0, players[0].found)

        # Each device's own score list gets the entry.
        money = players[0].money
        winner = max(money, key=money.get) if money["Ala"] != money["Ola"] else players[0].entrant
        entry = ((money[winner], winner),) if money[winner] > 0 else ()
        expected = settings_record(scores=entry + EMPTY_LIST[len(entry):], players=PLAYER_VS_PLAYER, control=KEYBOARD)
        for device in (host, guest):
            device.stop_pacing()
            self.assertEqual(device.download(), expected, device.name)


if __name__ == "__main__":
    unittest.main()
