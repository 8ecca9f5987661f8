"""Remote play: two phones, each its own browser and player, play one tournament
through a relay (nats-server on 127.0.0.1), by taps alone; both show the same
picture at the start of every word and both SETUP.GRA get the result."""
import os
import shutil
import tempfile
import threading
import time
import unittest
import urllib.parse

from cdp import CHROMIUM
from phone_page import KEYBOARD
from relay_server import Relay, available, free_port
from remote_devices import EMPTY_LIST, PLAYER_VS_PLAYER, Device, run_both
from site_server import SiteServer
from tap_player import HEARD, TapPlayer, easy_words
from web_narration_test import QUIT_QUESTION
from web_page import GAME_DIR, SITE, settings_record

SECOND_PROMPT = "Teraz imię drugiego gracza"


# The second device's own record: a score list of its own, its own control mode.
GUEST_SCORES = ((100, "Ewa"),) + EMPTY_LIST[1:]
KEYBOARD_AND_MOUSE = 2
GUEST_RECORD = settings_record(scores=GUEST_SCORES, players=PLAYER_VS_PLAYER, control=KEYBOARD_AND_MOUSE)


# A device's sender id in hex, as the other names it.
ME = "r.room.me.reduce((s, b) => s + b.toString(16).padStart(2, '0'), '')"


def room_of(link):
    """The room's id (hex) in a room's link."""
    return link.split("#pokoj=")[1].split(".")[0]


def entered(scores, money, name):
    """The five-place list with `money` entered above every entry it beats, if any."""
    if money <= scores[-1][0]:
        return scores
    place = next(i for i, (score, _) in enumerate(scores) if score < money)
    return (scores[:place] + ((money, name),) + scores[place:])[:5]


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
        second has joined (through `self.guest_relay` where a test sets one)."""
        host, guest = self.device("host"), self.device("guest")
        guest_relay = getattr(self, "guest_relay", self.relay.url)
        host.prepare(self.relay.url)
        guest.prepare(guest_relay, GUEST_RECORD)
        host.start_by_tap("Vyx")
        host.tap_key("Enter")
        host.expect_picture("main-menu")
        link = host.make_room()
        guest.join(link.replace("relay=" + urllib.parse.quote(self.relay.url, safe=""),
                                "relay=" + urllib.parse.quote(guest_relay, safe="")))
        host.wait_remote("joined")
        guest.wait_remote("joined")
        return host, guest


    def play_tournament(self, faults=None, reloads=(), reloading="guest", after_return=None):
        """A whole tournament on the two phones; `faults[n](host, guest)` starts beside
        the game as word n starts, and at the start of each word in `reloads` the page
        of `reloading` ("host" or "guest") is reloaded, the other player waiting until
        it is back; on its own turn it first types a letter that its journal keeps and
        its page never sends. `after_return(host, guest)` runs once it is back the last
        time. Both devices show the same picture at the start of every word, and both
        SETUP.GRA get the result."""
        host, guest = self.room_of_two()
        goes, stays = (host, guest) if reloading == "host" else (guest, host)
        words = easy_words(GAME_DIR)
        reached = {}
        word_starts = threading.Condition()
        faults = dict(faults or {})
        back = {number: threading.Event() for number in reloads}
        compared = {number: threading.Event() for number in reloads}  # no longer read: the page that goes
        self.held_back = []

        def at_word(device, number):
            # Both devices reach the word, waiting for the same player: the same picture.
            with word_starts:
                reached.setdefault(number, set()).add(device.name)
                word_starts.notify_all()
                self.assertTrue(word_starts.wait_for(lambda: len(reached[number]) == 2, 180),
                                "the other device never reached word %d" % number)
            deadline = time.monotonic() + 30
            while host.page.canvas_rgb() != guest.page.canvas_rgb():
                self.assertLess(time.monotonic(), deadline, "the pictures differ at word %d" % number)
                time.sleep(0.2)
            fault = faults.pop(number, None) if device is host else None
            if fault:
                threading.Thread(target=fault, args=(host, guest), daemon=True).start()
            if number in back and device is goes:
                try:
                    self.assertTrue(compared[number].wait(60))
                    player = players[0 if goes is host else 1]
                    letter = self.type_unsent(goes) if player.turn == player.name else None
                    self.come_back(stays, goes, player)
                    if letter:
                        # Both show it; taken back, the guess goes on as the player means it.
                        goes.tap_key_and_wait("Backspace")
                        self.held_back.append(number)
                    if after_return and number == max(reloads):
                        after_return(host, guest)
                finally:
                    back[number].set()
            elif number in back:
                compared[number].set()
                self.assertTrue(back[number].wait(300), "%s never came back at word %d" % (goes.name, number))

        players = [TapPlayer(host, KEYBOARD, "Ala", words, on_word=lambda n: at_word(host, n)),
                   TapPlayer(guest, KEYBOARD, "Ola", words, on_word=lambda n: at_word(guest, n),
                             name_prompt=SECOND_PROMPT)]
        for player in players:
            player.listen()
        host.start_pacing()
        guest.start_pacing()
        host.tap_key("KeyA", "a")
        guest.wait_remote("started")
        run_both(lambda: players[0].play(1500), lambda: players[1].play(1500))
        for player in players:
            self.assertEqual(player.word_number, 20, "a whole tournament has 20 words")
        self.assertEqual(players[0].money, players[1].money)
        self.assertGreater(players[0].found["Ala"] + players[0].found["Ola"], 0, players[0].found)

        # Each device's own score list gets the entry; the second has its own options again.
        money = players[0].money
        winner = max(money, key=money.get) if money["Ala"] != money["Ola"] else players[0].entrant
        for device, scores, control in ((host, EMPTY_LIST, KEYBOARD), (guest, GUEST_SCORES, KEYBOARD_AND_MOUSE)):
            device.stop_pacing()
            expected = settings_record(scores=entered(scores, money[winner], winner), players=PLAYER_VS_PLAYER,
                                       control=control)
            self.assertEqual(device.download(), expected, device.name)
        return host, guest


    def type_unsent(self, device):
        """A letter typed on `device`'s turn in the moment before its page goes: its
        journal keeps it, its room never sends it (nor a step mark past it)."""
        device.page.evaluate("vyxRemote.room.send = () => {}")
        # Told after the tap: an E of an earlier guess is in what the page told already.
        told = device.page.evaluate("heard.length")
        device.tap_letters("e")
        self.assertTrue(device.page.wait_for("heard.slice(%d).includes('E')" % told, 20), "the letter was never taken")
        return "E"

    def come_back(self, stays, goes, player):
        """The page of `goes` reloaded mid-word (a phone that dropped its tab): it comes
        back into its room, resumes its own journal and catches up with the other
        device, whose notice of its absence goes."""
        goes.stop_pacing()
        goes.page.reload()
        goes.start_pacing()  # the grants of the page that went ended with it
        goes.wait_remote("rejoined", 60)
        deadline = time.monotonic() + 120
        while stays.page.canvas_rgb() != goes.page.canvas_rgb():
            self.assertLess(time.monotonic(), deadline, "%s never caught up: %s" % (goes.name, goes.remote(
                "document.getElementById('remote-status').textContent")))
            time.sleep(0.2)
        # Caught up: the turn is one device's again (a key typed while catching up is dropped).
        self.assertTrue(goes.page.wait_for("vyxRemote.turn === %r" % {"local": "other", "other": "local"}[
            stays.remote("r.turn")], 120), goes.name + " never took turns again")
        player.listen_again()
        self.assertTrue(stays.page.wait_for("!vyxRemote.room.silent", 30), stays.name + " still waits")
        self.assertEqual(stays.remote("r.room.other"), goes.remote(ME))

    def assert_refused(self, host, guest, cases):
        """A third device opening the room's link, holding what each case gives it
        (a script run on the site first, or nothing), is told the room is full and
        plays alone; the two devices of the room stay each other's."""
        link = guest.page.evaluate("location.href")
        for what, holding in cases:
            with self.subTest(what):
                third = self.device("third")
                third.use_phone((390, 844, 3))
                if holding:
                    third.page.navigate(self.server.url)
                    third.page.evaluate(holding % room_of(link))
                third.page.navigate(link)
                third.wait_remote("full")
                self.assertIn("pełny", third.page.evaluate("document.getElementById('remote-status').textContent"))
                third.wait_until_running("Vyx")  # it plays alone
                self.assertEqual(host.remote("r.room.other"), guest.remote(ME))
                self.assertEqual(guest.remote("r.room.other"), host.remote(ME))


class RemoteTournament(RemoteTest):
    def test_two_phones_play_a_whole_tournament(self):
        self.play_tournament()


class RemoteNetworkCut(RemoteTest):
    def test_the_game_goes_on_after_the_guests_network_comes_back(self):
        seen = {}

        def cut(host, guest):
            """The guest offline for 30 s (a tunnel, a lift): the first device tells it and waits."""
            offline = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
            guest.page.send("Network.enable")
            guest.page.send("Network.emulateNetworkConditions", offline)
            # An open WebSocket outlives the emulation: the lost network breaks it too.
            guest.page.evaluate("vyxRemote.room.channel.nc.protocol.transport.socket.close()")
            back_at = time.monotonic() + 30
            seen["silent"] = host.page.wait_for("vyxRemote.room.silent", 28)
            time.sleep(max(0, back_at - time.monotonic()))
            guest.page.send("Network.emulateNetworkConditions", dict(offline, offline=False))
            seen["back"] = host.page.wait_for("!vyxRemote.room.silent", 60)

        self.play_tournament({3: cut})
        self.assertEqual(seen, {"silent": True, "back": True})


class RemoteRejoin(RemoteTest):
    def test_a_reloaded_guest_comes_back_into_its_room(self):
        # Two words, so that one starts on either player's turn.
        self.play_tournament(reloads=(3, 4))
        self.assertEqual(len(self.held_back), 1, "one word starts on the guest's turn")


class RemoteHostRejoin(RemoteTest):
    def test_a_reloaded_first_device_comes_back_into_its_room(self):
        def third_devices(host, guest):
            # Back, the first device is still the one whose seat counts; nor does the
            # second take in a device that says it is the first without its seat.
            self.assert_refused(host, guest, [("the link alone", None),
                                              ("a seat of its own making", FAKE_SEAT % 2),
                                              ("a first device's seat of its own making", FAKE_SEAT % 1)])
            self.assertEqual(host.page.evaluate("location.hash"), guest.page.evaluate("location.hash"))

        host, guest = self.play_tournament(reloads=(3, 4), reloading="host", after_return=third_devices)
        self.assertEqual(len(self.held_back), 1, "one word starts on the first player's turn")
        # The room is over: a reload plays alone, its address without the room.
        for device in (host, guest):
            self.assertEqual(device.page.evaluate("location.hash"), "", device.name)


class RemoteRelayRestart(RemoteTest):
    def test_the_game_goes_on_after_the_relay_restarts(self):
        seen = {}

        def restart(host, guest):
            self.relay.kill()
            seen["lost"] = guest.page.wait_for("!vyxRemote.room.channel.connected", 20)
            time.sleep(3)
            self.relay.start()
            seen["back"] = guest.page.wait_for("vyxRemote.room.channel.connected", 60)

        self.play_tournament({4: restart})
        self.assertEqual(seen, {"lost": True, "back": True})


class RemoteCluster(RemoteTest):
    """Three nodes, their routes naming each other: the first device on node 1, the
    second on node 2 (node 3 its next address), and node 2 killed mid-game."""

    def setUp(self):
        super().setUp()
        ports = [free_port() for _ in range(3)]
        self.nodes = [Relay(cluster_port=port, routes=[other for other in ports if other != port]) for port in ports]
        for node in self.nodes:
            self.addCleanup(node.close)
        self.relay = self.nodes[0]
        self.guest_relay = self.nodes[1].url + "," + self.nodes[2].url
        time.sleep(2)  # the routes made

    def test_the_game_goes_on_when_a_devices_node_is_killed(self):
        seen = {}

        def kill_node(host, guest):
            self.nodes[1].kill()
            seen["lost"] = guest.page.wait_for("!vyxRemote.room.channel.connected", 20)
            seen["back"] = guest.page.wait_for("vyxRemote.room.channel.connected", 60)

        self.play_tournament({3: kill_node})
        self.assertEqual(seen, {"lost": True, "back": True})


class RemoteRoom(RemoteTest):
    def test_devices_of_other_word_lists_are_told_and_no_tournament_starts(self):
        # The second device's site has another easy list: its hello says so.
        other = tempfile.mkdtemp(prefix="vyx-other-site-")
        self.addCleanup(shutil.rmtree, other, True)
        shutil.copytree(SITE, other, dirs_exist_ok=True)
        with open(os.path.join(other, "Vyx1.dat"), "r+b") as f:
            f.seek(1)
            f.write(b"ZZZZZ")
        other_server = SiteServer(other)
        self.addCleanup(other_server.close)
        host, guest = self.device("host"), self.device("guest")
        guest.server = other_server
        host.prepare(self.relay.url)
        guest.prepare(self.relay.url)
        host.start_by_tap("Vyx")
        host.tap_key("Enter")
        host.expect_picture("main-menu")
        link = host.make_room()
        guest.page.navigate(link.replace(self.server.url, other_server.url))
        for device in (host, guest):
            device.wait_remote("mismatch")
            self.assertIn("inne listy słów", device.page.evaluate(
                "document.getElementById('remote-status').textContent"))
        self.assertEqual(host.remote("r.room.player()"), 0, "no tournament with the second device")
        guest.wait_until_running("Vyx")  # it plays alone

    def test_a_first_device_reloaded_before_anyone_joined_still_waits_with_its_link(self):
        host, guest = self.device("host"), self.device("guest")
        host.prepare(self.relay.url)
        guest.prepare(self.relay.url, GUEST_RECORD)
        host.start_by_tap("Vyx")
        host.tap_key("Enter")
        host.expect_picture("main-menu")
        link = host.make_room()
        self.assertEqual(host.page.evaluate("location.hash"), "#pokoj=" + link.split("#pokoj=")[1])
        host.page.reload()
        host.wait_remote("waiting")
        self.assertEqual(host.page.evaluate("document.getElementById('remote-address').value"), link)
        host.wait_until_running("Vyx")
        # Still the room's first device: the second joins it and follows its tournament.
        guest.join(link)
        host.wait_remote("joined")
        guest.wait_remote("joined")
        host.tap_key("Enter")
        host.expect_picture("main-menu")
        host.tap_key("KeyA", "a")
        guest.wait_remote("started")

    def test_the_quit_question_answered_on_turn_ends_the_tournament_on_both(self):
        host, guest = self.room_of_two()
        for device in (host, guest):
            device.page.evaluate(HEARD)
        host.tap_key("KeyA", "a")
        guest.wait_remote("started")
        for device, name in ((host, "Ala"), (guest, "Ola")):
            self.assertTrue(device.page.wait_for("vyxRemote.turn === 'local'", 30), device.name + " never on turn")
            device.tap_letters(name)
            device.tap_key("Enter")
        for device in (host, guest):
            self.assertTrue(device.page.wait_for("heard.some((t) => t.startsWith('Pierwsza litera'))", 60))
        on_turn, other = (host, guest) if host.remote("r.turn") == "local" else (guest, host)
        on_turn.tap_key("Escape")
        for device in (host, guest):
            self.assertTrue(device.page.wait_for("heard.includes(%r)" % QUIT_QUESTION, 20), device.name)
        # The other player's answer counts nowhere; the one on turn ends it on both.
        other.tap_key("KeyT", "t")
        time.sleep(1)
        self.assertFalse(other.page.evaluate("heard.includes('A - Start')"))
        on_turn.tap_key("KeyT", "t")
        for device in (host, guest):
            self.assertTrue(device.page.wait_for("heard.includes('A - Start')", 20), device.name + ": no main menu")
            device.wait_remote("ended")


# What the guest's channel takes, kept for the cases below; and a message put on the
# first device's subject as if the relay carried it.
TAP = """(() => {
  const channel = vyxRemote.room.channel;
  const take = channel.take.bind(channel);
  window.taken = [];
  window.holdOne = false;  // the next message lost on the way
  channel.take = (bytes) => {
    if (holdOne) {
      holdOne = false;
      return Promise.resolve();
    }
    taken.push(Uint8Array.from(bytes));
    return take(bytes);
  };
})()"""
PUT = "vyxRemote.room.channel.nc.publish(vyxRemote.room.channel.subject(1), %s)"
# A seat kept in the page's storage (FAKE_SEAT % PLAYER, then % the room's id in hex),
# made by this device itself: not the one whose public key the other device holds.
FAKE_SEAT = """(async () => {
  const seat = await import("./remote/seat.js"), { fromHex } = await import("./remote/crypto.js");
  const made = await seat.newSeat(%d);
  await seat.keepSeat({ id: fromHex(%%r) }, { ...made, other: made.public });
})()"""


class RemoteRefusals(RemoteTest):
    def test_a_third_device_is_told_the_room_is_full(self):
        host, guest = self.room_of_two()
        self.assert_refused(host, guest, [
            # (what the third device holds beside the link, the script that gives it that)
            ("the link alone", None),
            # It says it comes back, and cannot sign the first device's challenge.
            ("a seat of its own making", FAKE_SEAT % 2),
        ])
        self.assertEqual(host.remote("r.state"), "joined")

    def test_forged_and_replayed_messages_are_refused(self):
        host, guest = self.room_of_two()
        guest.page.evaluate(TAP)
        self.assertTrue(guest.page.wait_for("taken.length >= 2", 20), "no message from the first device")
        cases = [
            # (what, the bytes put on the subject, the count that grows)
            ("a message taken before, sent again", "taken[0]", "replayed"),
            ("a byte of the sealed text changed", "(() => { const b = Uint8Array.from(taken[1]);"
             " b[b.length - 1] ^= 1; return b; })()", "forged"),
            ("its sequence number changed", "(() => { const b = Uint8Array.from(taken[1]); b[20] ^= 4;"
             " return b; })()", "forged"),
            ("its sender changed", "(() => { const b = Uint8Array.from(taken[1]); b[3] ^= 1; return b; })()", "forged"),
            ("no key's at all", "crypto.getRandomValues(new Uint8Array(80))", "forged"),
            ("a message of the future", "(() => { const b = Uint8Array.from(taken[taken.length - 1]);"
             " new DataView(b.buffer).setUint32(17, 999999); return b; })()", "forged"),
        ]
        for what, bytes, count in cases:
            with self.subTest(what):
                before = guest.remote("r.room.channel.refused.%s" % count)
                guest.page.evaluate(PUT % bytes)
                self.assertTrue(guest.page.wait_for("vyxRemote.room.channel.refused.%s > %d" % (count, before), 10),
                                guest.remote("r.room.channel.refused"))
        # A message lost on the way: the next is refused as out of its order, the gap
        # asked for again, and from then on the first device's messages are taken.
        lost = guest.remote("[...r.room.channel.senders.values()][0].next")
        guest.page.evaluate("holdOne = true")
        self.assertTrue(guest.page.wait_for("vyxRemote.room.channel.refused.reordered > 0", 20))
        self.assertTrue(guest.page.wait_for("[...vyxRemote.room.channel.senders.values()][0].next > %d"
                                            % (lost + 2), 20), "the gap was never filled")
        self.assertEqual(guest.remote("r.state"), "joined")


if __name__ == "__main__":
    unittest.main()
