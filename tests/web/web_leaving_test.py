"""Leaving the page and coming back: a hidden page keeps what the window's close
button would save and plays on; a second tab waits for the first; after one visit
the site plays with no network, and a new version of it replaces the kept one."""
import base64
import os
import shutil
import tempfile
import time
import unittest

from phone_page import KEYBOARD, PORTRAIT, PhonePage
from site_server import SiteServer, SilentServer
from web_page import SITE, WebTest, differences, settings_record

SHOW = ("delete document.visibilityState;"
        " document.dispatchEvent(new Event('visibilitychange'));")
# The site is kept (each of its files but the service worker itself, and "./"), and the
# service worker answers the page's requests: until it does, a visit may get the
# browser's own cached copy of index.html.
SITE_KEPT = ("navigator.serviceWorker.controller !== null &&"
             " caches.open('vyx-site').then((cache) => cache.keys()).then((keys) => keys.length >= %d)"
             % len(os.listdir(SITE)) if SITE else "")


# The storage's writes never finish, as for a page torn down or frozen before its save
# is done: each keeps its transaction busy for ever instead.
STALLED_STORAGE = ("IDBObjectStore.prototype.put = function() {"
                   " const store = this, spin = () => { store.count().onsuccess = spin; }; spin(); return {}; }")
SETTINGS_CHANGED = settings_record(players=1, words=1, iq=3)
# The storage's reading of its folder (a run's start) held until releaseReads, its
# transaction kept busy meanwhile; heldReads counts the reads held.
HELD_READS = ("window.heldReads = 0; window.releaseReads = false;"
              " const open = IDBIndex.prototype.openKeyCursor;"
              " IDBIndex.prototype.openKeyCursor = function(...args) {"
              " const index = this, request = {}; heldReads += 1;"
              " const spin = () => { if (!releaseReads) { index.objectStore.count().onsuccess = spin; return; }"
              " open.apply(index, args).onsuccess = (event) => request.onsuccess(event); };"
              " spin(); return request; }")
HIDE = ("Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
        " document.dispatchEvent(new Event('visibilitychange'));")


class LeavingKeepsTheSave(WebTest):
    """A settings change, then the page left at once in each way a player leaves it,
    its storage never finishing the save: reopened, the change is kept."""

    def change_settings(self):
        self.open_page("")
        self.skip_title()
        # Settings: hard words, against the computer, SUPER !; back in the main menu.
        self.page.type(["b", "a", "b", "b", "b", "c", "d", "Escape"])
        self.expect_picture("main-menu")
        self.page.evaluate(STALLED_STORAGE)

    def reload(self):
        self.page.reload()

    def navigate_away_and_back(self):
        self.page.evaluate("addEventListener('pagehide', (e) => sessionStorage.setItem('persisted', e.persisted))")
        self.page.navigate(self.server.url + "data_files.js")
        history = self.page.send("Page.getNavigationHistory")
        self.page.send("Page.navigateToHistoryEntry",
                       {"entryId": history["entries"][history["currentIndex"] - 1]["id"]})
        self.page.wait_for("document.readyState === 'complete' && typeof vyxPage === 'object'")

    def close_the_tab(self):
        self.browser.send("Target.closeTarget", {"targetId": self.page.target})
        self.page = self.browser.new_page()
        self.page.navigate(self.server.url)

    def test_every_way_of_leaving_keeps_the_change(self):
        for way in (self.reload, self.navigate_away_and_back, self.close_the_tab):
            with self.subTest(way=way.__name__):
                self.start_browser(SITE)
                self.change_settings()
                way()
                self.wait_until_running("Vyx")
                if way == self.navigate_away_and_back and self.page.evaluate("vyxPage.runs") == 0:
                    # Back from the back/forward cache, or loaded again: either way, after a
                    # fresh start too, the change is there.
                    self.page.reload()
                    self.wait_until_running("Vyx")
                self.assertEqual(self.download(), SETTINGS_CHANGED)

    def test_a_page_hidden_as_its_run_reads_the_storage_keeps_the_upload(self):
        # Hidden before the run has read its folder in: a second tab meanwhile, and the
        # page itself once it plays on or after it was closed, have the uploaded record.
        stored = settings_record(scores=((700, "Druga"),) * 5)
        for closed in (False, True):
            with self.subTest(closed=closed):
                self.start_browser(SITE)
                self.open_page("")
                self.leave_vyx()
                self.upload(stored)
                self.page.evaluate(HELD_READS)
                self.page.click_element("#choices button[data-program='Vyx']")
                self.assertTrue(self.page.wait_for("heldReads === 1"), self.state())
                self.page.evaluate(HIDE)
                first, second = self.page, self.browser.new_page()
                second.navigate(self.server.url)
                self.assertTrue(second.wait_for("vyxPage.state === 'elsewhere'"), "the second tab started too")
                self.page = second
                self.assertEqual(self.download(), stored)
                if closed:
                    self.browser.send("Target.closeTarget", {"targetId": first.target})
                else:
                    saves = first.evaluate("vyxPage.saves")
                    first.evaluate("releaseReads = true")
                    self.page = first
                    self.assertTrue(first.wait_for("vyxPage.saves === %d" % (saves + 1)), self.state())
                self.wait_until_running("Vyx")
                self.assertEqual(self.download(), stored)

    def test_the_newer_of_the_copy_and_the_storage_is_taken(self):
        # A copy of the folder laid down before the page starts, older or newer than
        # the record the storage holds.
        copy = ("localStorage.setItem('vyx-kept-files', JSON.stringify({stamp: %s, files: {'SETUP.GRA': '%s'}}))"
                % ("%d", base64.b64encode(SETTINGS_CHANGED).decode()))
        for stamp, expected in ((1, settings_record()), (4102444800000, SETTINGS_CHANGED)):
            with self.subTest(stamp=stamp):
                self.start_browser(SITE)
                self.open_page("")
                self.leave_vyx()  # the storage holds the default record
                self.page.send("Page.addScriptToEvaluateOnNewDocument", {"source": copy % stamp})
                self.page.reload()
                self.wait_until_running("Vyx")
                self.assertEqual(self.download(), expected)


class ATournamentLeftInAWord(PhonePage, WebTest):
    """A tournament whose tab was closed in the middle of a guess, by touch alone:
    reopened, Vyx asks whether to resume it, and the page's button brings back the
    word as it stood."""

    def test_a_closed_tab_resumes_on_the_same_screen(self):
        self.load_with_record(PORTRAIT, settings_record())
        self.tap_to_the_first_guess(KEYBOARD)
        self.tap_letters("kot")
        time.sleep(1)  # three letter polls of 200 ms: the strip shows them
        before = self.page.canvas_rgb()
        self.browser.send("Target.closeTarget", {"targetId": self.page.target})
        self.page = self.browser.new_page()
        self.use_phone(PORTRAIT)
        self.page.navigate(self.server.url + "?seed=2")  # another seed: the journal's own is played
        self.assertTrue(self.page.wait_for("document.getElementById('resume').offsetParent !== null", 20),
                        "no button to resume: " + self.state())
        self.tap("#resume")
        deadline = time.monotonic() + 10
        while differences(before, self.page.canvas_rgb()) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(differences(before, self.page.canvas_rgb()), [], "not the word as it stood")
        self.assertTrue(self.page.evaluate("document.getElementById('resume').hidden"))


class LeavingThePage(WebTest):
    def serve_a_copy_of_the_site(self):
        """The site from a folder of the test's own, visited once and kept by the page: its folder."""
        site = tempfile.mkdtemp(prefix="vyx-site-")
        self.addCleanup(shutil.rmtree, site, True)
        shutil.copytree(SITE, site, dirs_exist_ok=True)
        self.server.close()
        self.server = SiteServer(site)
        self.addCleanup(self.server.close)
        self.open_page()
        self.assertTrue(self.page.wait_for(SITE_KEPT), "the site was not kept")
        return site

    def visit_again(self):
        """As a visitor comes back (a forced reload would pass by the service worker)."""
        self.page.navigate(self.server.url + "?seed=1")

    def test_a_hidden_page_keeps_the_settings_and_plays_on(self):
        self.open_page("")
        self.skip_title()
        # Settings: hard words, against the computer, SUPER !; back in the main menu.
        self.page.type(["b", "a", "b", "b", "b", "c", "d", "Escape"])
        self.expect_picture("main-menu")
        self.hide_page()
        self.page.evaluate(SHOW)
        # Still in the main menu: the next key is its own.
        self.page.press("b")
        self.expect_picture("settings-menu")
        self.page.reload()
        self.wait_until_running("Vyx")
        self.assertEqual(self.download(), settings_record(players=1, words=1, iq=3))

    def test_a_second_tab_waits_for_the_first(self):
        self.open_page()
        self.leave_vyx()
        stored = settings_record(scores=((700, "Druga"),) * 5)
        self.upload(stored)
        self.start_program("Vyx")
        first, second = self.page, self.browser.new_page()
        second.navigate(self.server.url + "?seed=1")
        self.assertTrue(second.wait_for("vyxPage.state === 'elsewhere'"), "the second tab started too")
        self.assertIn("już otwarty", second.evaluate("document.getElementById('status').textContent"))
        # Said on the picture too; its download is the stored record, not the site's default.
        notice = second.evaluate("(() => { const n = document.getElementById('notice'), s = document"
                                 ".getElementById('stage').getBoundingClientRect(), r = n.getBoundingClientRect();"
                                 " return [n.hidden, n.textContent, r.top >= s.top && r.bottom <= s.bottom,"
                                 " document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === n]; })()")
        self.assertEqual(notice[0], False)
        self.assertIn("już otwarty", notice[1])
        self.assertEqual(notice[2:], [True, True], "the notice is not on the picture")
        self.page = second
        try:
            self.assertEqual(self.download(), stored)
        finally:
            self.page = first
        self.assertEqual(self.page.evaluate("vyxPage.state"), "running")
        self.page.send("Page.close")
        self.assertTrue(second.wait_for("vyxPage.state === 'running' && vyxPage.firstPictureMs !== null"),
                        "the second tab never started")
        self.assertTrue(second.evaluate("document.getElementById('notice').hidden"), "the notice stayed")

    def test_the_manifest_names_an_id_and_icons_of_their_sizes(self):
        self.open_page()
        found = self.page.evaluate("""(async () => {
          const manifest = await (await fetch('manifest.webmanifest')).json();
          const icons = [];
          for (const icon of manifest.icons.filter((icon) => icon.type === 'image/png')) {
            const image = await createImageBitmap(await (await fetch(icon.src)).blob());
            const pixels = new OffscreenCanvas(image.width, image.height).getContext('2d');
            pixels.drawImage(image, 0, 0);
            icons.push([icon.sizes, icon.type, icon.purpose || 'any', image.width + 'x' + image.height,
                        pixels.getImageData(0, 0, 1, 1).data[3]]);
          }
          return {id: manifest.id, icons};
        })()""")
        self.assertTrue(found["id"], found)
        png = {sizes: shown for sizes, kind, purpose, shown, corner in found["icons"] if kind == "image/png"}
        for sizes in ("192x192", "512x512"):
            self.assertEqual(png.get(sizes), sizes, found)
        maskable = [icon for icon in found["icons"] if "maskable" in icon[2]]
        self.assertTrue(maskable, "no maskable icon")
        for sizes, kind, purpose, shown, corner in maskable:
            self.assertEqual((sizes, corner), (shown, 255), "a maskable icon must fill its square")

    def test_a_network_that_never_answers_gets_the_kept_site(self):
        self.open_page()
        self.assertTrue(self.page.wait_for(SITE_KEPT), "the site was not kept")
        port = self.server.server.server_address[1]
        self.server.close()
        silent = SilentServer(port)
        self.addCleanup(silent.close)
        self.page.send("Page.navigate", {"url": self.server.url + "?seed=1"})
        self.assertTrue(self.page.wait_for("typeof vyxPage === 'object' && vyxPage.firstPictureMs !== null", 30),
                        "nothing drawn while the network does not answer")
        self.assertTrue(silent.held, "the page did not ask the network")

    def test_a_new_version_that_comes_late_is_announced_in_one_line(self):
        site = self.serve_a_copy_of_the_site()
        # A new page on a network that answers after the kept copy has: the kept page
        # plays, and says once that the new one starts next time.
        with open(os.path.join(site, "index.html"), "a") as f:
            f.write('<p id="new-version"></p>\n')
        port = self.server.server.server_address[1]
        self.server.close()
        self.server = SiteServer(site, port, {"/": 5})
        self.addCleanup(self.server.close)
        self.visit_again()
        self.wait_until_running("Vyx")
        self.assertFalse(self.page.evaluate("document.getElementById('new-version') !== null"), "not the kept page")
        self.assertTrue(self.page.wait_for("vyxPage.newVersion === true", 20), "no new version announced")
        self.assertEqual(self.page.evaluate("document.getElementById('message').textContent"),
                         "Jest nowa wersja Vyx: zacznie działać przy następnym uruchomieniu strony.")
        self.server.close()
        self.server = SiteServer(site, port)
        self.visit_again()
        self.assertTrue(self.page.wait_for("document.getElementById('new-version') !== null"), "the old page again")

    def test_the_site_plays_offline_and_a_new_version_replaces_it(self):
        site = self.serve_a_copy_of_the_site()
        # A new version on the server: the next visit shows it.
        with open(os.path.join(site, "index.html"), "a") as f:
            f.write('<p id="new-version"></p>\n')
        self.visit_again()
        self.assertTrue(self.page.wait_for("document.getElementById('new-version') !== null"), "the old site")
        self.wait_until_running("Vyx")
        self.assertTrue(self.page.wait_for(SITE_KEPT), self.page.evaluate(
            "caches.open('vyx-site').then((cache) => cache.keys()).then((keys) => keys.map((k) => k.url).join(' '))"))
        # No server and no network: the kept site plays a word.
        self.server.close()
        self.page.send("Network.enable")
        self.page.send("Network.emulateNetworkConditions",
                       {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.visit_again()
        self.wait_until_running("Vyx")
        self.assertTrue(self.page.evaluate("document.getElementById('new-version') !== null"))
        self.skip_title()
        self.page.type(["a", "A", "l", "a", "Enter", "O", "l", "a", "Enter"])
        self.expect_picture("game-screen", timeout=25)


if __name__ == "__main__":
    unittest.main()
