#!/usr/bin/env python3
"""Figures of remote play, printed as "name value" lines (never pass/fail).

  remote_bench.py SITE latency   ms from a key of the player on turn (a tap on the page's
                                 key on his phone) to the other phone's new picture, through
                                 a relay with 80 ms added each way: median and 99th percentile
  remote_bench.py SITE bytes     bytes each device sent to the relay in a whole two-player
                                 tournament (the pictures' test's tournament)
"""
import asyncio
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
if len(sys.argv) > 1:
    os.environ["VYX_WEB_SITE"] = os.path.abspath(sys.argv[1])  # the tests' helpers read it as they load
from relay_server import Relay, free_port  # noqa: E402
from remote_devices import Device  # noqa: E402
from site_server import SiteServer  # noqa: E402

DELAY_SECONDS = 0.080
KEYS = 40


class DelayingProxy:
    """A TCP forwarder on 127.0.0.1 that holds every chunk DELAY_SECONDS, each way."""

    def __init__(self, target_port):
        self.port, self.target = free_port(), target_port
        self.loop = asyncio.new_event_loop()
        ready = threading.Event()
        threading.Thread(target=self.run, args=(ready,), daemon=True).start()
        ready.wait()

    def run(self, ready):
        asyncio.set_event_loop(self.loop)
        server = self.loop.run_until_complete(asyncio.start_server(self.connection, "127.0.0.1", self.port))
        ready.set()
        self.loop.run_until_complete(server.serve_forever())

    async def connection(self, reader, writer):
        target_reader, target_writer = await asyncio.open_connection("127.0.0.1", self.target)
        await asyncio.gather(self.pump(reader, target_writer), self.pump(target_reader, writer),
                             return_exceptions=True)

    async def pump(self, reader, writer):
        queue = asyncio.Queue()

        async def deliver():
            while True:
                due, chunk = await queue.get()
                if chunk is None:
                    writer.close()
                    return
                await asyncio.sleep(max(0, due - self.loop.time()))
                writer.write(chunk)
                await writer.drain()

        sender = asyncio.ensure_future(deliver())
        while True:
            chunk = await reader.read(65536)
            queue.put_nowait((self.loop.time() + DELAY_SECONDS, chunk or None))
            if not chunk:
                break
        await sender


def latency(site):
    relay = Relay()
    proxy = DelayingProxy(relay.ws_port)
    server = SiteServer(site)
    host, guest = Device(server, "host"), Device(server, "guest")
    try:
        url = "ws://127.0.0.1:%d" % proxy.port
        host.prepare(url)
        guest.prepare(url)
        host.start_by_tap("Vyx")
        host.tap_key("Enter")
        host.expect_picture("main-menu")
        guest.join(host.make_room())
        host.wait_remote("joined")
        guest.wait_remote("joined")
        host.tap_key("KeyA", "a")
        guest.wait_remote("started")
        # The first player's name prompt: his keys, each echoed on both screens.
        guest.page.wait_for("vyxPage.state === 'running'", 30)
        time.sleep(3)
        wall = "(performance.timeOrigin + %s)"
        times = []
        for i in range(KEYS):
            before = guest.page.evaluate("vyxPage.drawnMs")
            host.tap_key(*(("KeyA", "a") if i % 2 == 0 else ("Backspace",)))
            tapped = host.page.evaluate(wall % "vyxPage.keyMs")
            if not guest.page.wait_for("vyxPage.drawnMs !== %r" % before, 10):
                raise RuntimeError("the second device never showed key %d" % i)
            shown = guest.page.evaluate(wall % "vyxPage.drawnMs")
            times.append(shown - tapped)
            time.sleep(0.3)
        times.sort()
        print("remote_key_median_ms %.1f" % statistics.median(times))
        print("remote_key_p99_ms %.1f" % times[min(len(times) - 1, int(0.99 * len(times)))])
    finally:
        host.close()
        guest.close()
        server.close()
        relay.close()


def tournament_bytes(site):
    import web_remote_test  # noqa: E402
    case = web_remote_test.RemoteTournament("test_two_phones_play_a_whole_tournament")
    web_remote_test.RemoteTournament.setUpClass()
    case.setUp()
    try:
        host, guest = case.play_tournament()
        for device in (host, guest):
            print("remote_tournament_bytes_%s %d" % (device.name, device.remote("r.room.channel.bytesSent")))
            print("remote_tournament_messages_%s %d" % (device.name, device.remote("r.room.channel.sent.length")))
    finally:
        case.doCleanups()


if __name__ == "__main__":
    site, figure = sys.argv[1], sys.argv[2]
    {"latency": latency, "bytes": tournament_bytes}[figure](site)
