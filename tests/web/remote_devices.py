"""Two phones (each its own chromium, touch only) in one room of remote play, served
by one site and one relay; their clocks run on virtual time paced together."""
import queue
import shutil
import tempfile
import threading
import time

from cdp import Browser
from phone_page import KEYBOARD, PORTRAIT, PhonePage
from web_page import WebTest, settings_record

EMPTY_LIST = ((0, ""),) * 5
PLAYER_VS_PLAYER = 0
# Virtual time runs this much per grant, one grant every kGrantSeconds: the waits of
# a tournament pass about eight times faster than on a clock, and both devices keep
# pace with each other.
GRANT_MS, GRANT_SECONDS = 400, 0.05


class Device(PhonePage, WebTest):
    """A phone of its own browser, on the shared site."""

    def __init__(self, server, name):
        super().__init__("run")
        self.server, self.name = server, name
        self.browser = Browser()
        self.page = self.browser.new_page()
        self.downloads = tempfile.mkdtemp(prefix="vyx-downloads-")
        self.browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})
        self.pacing = None

    def close(self):
        self.stop_pacing()
        self.browser.close()
        shutil.rmtree(self.downloads, ignore_errors=True)

    def prepare(self, relay_url, record=None):
        """The page with the relay's address, the screen reader's texts on and `record` stored."""
        self.query = "?seed=1&relay=" + relay_url
        self.use_phone(PORTRAIT)
        self.open_page(self.query)
        self.page.evaluate("localStorage.setItem('vyx-narration', 'on')")
        self.load_with_record(PORTRAIT, record or settings_record(scores=EMPTY_LIST, players=PLAYER_VS_PLAYER,
                                                                  control=KEYBOARD))

    def open_page(self, query="?seed=1"):
        super().open_page(getattr(self, "query", query))

    def remote(self, what):
        return self.page.evaluate("(() => { const r = window.vyxRemote; return %s; })()" % what)

    def wait_remote(self, state, timeout=30):
        self.assertTrue(self.page.wait_for("window.vyxRemote && vyxRemote.state === %r" % state, timeout),
                        "%s: the room is %r, not %r: %s" % (self.name, self.remote("r.state"), state,
                                                          self.page.evaluate("document.getElementById('remote-status').textContent")))

    def make_room(self):
        """"Graj zdalnie" from the page's menu: the room's link."""
        self.tap("#menu")
        self.tap("#remote-play")
        self.tap("#menu")
        self.wait_remote("waiting")
        return self.page.evaluate("document.getElementById('remote-address').value")

    def join(self, link):
        self.page.navigate(link)
        self.assertTrue(self.page.wait_for("vyxPage.state === 'joining'"), self.state())

    def start_pacing(self):
        """Virtual time from now on, granted in small budgets (a page's own idle jumps
        would let its room's silences pass in an instant)."""
        stop = self.pacing = threading.Event()

        def grant():
            while not stop.is_set():
                try:
                    self.page.send("Emulation.setVirtualTimePolicy", {"policy": "advance", "budget": GRANT_MS})
                except Exception:
                    return
                time.sleep(GRANT_SECONDS)

        threading.Thread(target=grant, daemon=True).start()

    def stop_pacing(self):
        if self.pacing:
            self.pacing.set()
            self.pacing = None


def run_both(first, second):
    """Runs the two callables side by side; the first exception of either is raised
    here at once (the other, waiting for a device whose player stopped, would wait
    out its own timeout; its thread ends with its browser)."""
    outcomes = queue.Queue()

    def run(body):
        try:
            body()
            outcomes.put(None)
        except BaseException as error:  # noqa: B902 - handed to the test's thread
            outcomes.put(error)

    for body in (first, second):
        threading.Thread(target=run, args=(body,), daemon=True).start()
    for _ in range(2):
        error = outcomes.get()
        if error:
            raise error
