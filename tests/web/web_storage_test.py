"""SETUP.GRA in the browser's storage: what the programs save survives a reload,
the page's download gives it back, a bad upload is refused and changes nothing,
and a data file missing from the site ends Vyx as it ends natively."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from web_page import GAME_DIR, SITE, WebTest, settings_record

UPLOADED = settings_record(scores=((9000, "Ala"), (700, "Ola"), (600, "Ela"), (500, "Iza"), (400, "Ula")),
                           note="Notatka z pliku")


class SettingsInTheBrowsersStorage(WebTest):
    def test_settings_menu_and_score_list_survive_a_reload(self):
        self.open_page("")
        self.leave_vyx()
        message, kind = self.upload(UPLOADED)
        self.assertNotEqual(kind, "refused", message)
        self.start_program("Vyx")
        self.skip_title()
        # Settings: hard words, against the computer, SUPER !; back, and leave.
        self.page.type(["b", "a", "b", "b", "b", "c", "d", "Escape", "Escape"])
        self.assertEqual(self.wait_until_ended()[0], 0)
        self.page.reload()  # at once: the save is complete when the program has ended
        self.wait_until_running("Vyx")
        self.assertEqual(self.download(), settings_record(
            scores=((9000, "Ala"), (700, "Ola"), (600, "Ela"), (500, "Iza"), (400, "Ula")),
            players=1, words=1, iq=3, note="Notatka z pliku"))

    def test_a_save_in_setup_survives_a_reload_at_once(self):
        self.open_page("")
        self.leave_vyx()
        saves = self.page.evaluate("vyxPage.saves")
        self.start_program("SETUP")
        self.expect_picture("setup-main")
        # Opcje, "Sterowanie gra": keyboard and mouse; Opcje, "Zapisanie ustawien setupu".
        self.page.type(["o", "Enter", "ArrowDown", "ArrowDown", "Enter",
                        "o", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "Enter"])
        self.assertTrue(self.page.wait_for("vyxPage.saves === %d" % (saves + 1)), self.state())
        self.page.reload()  # SETUP still runs
        self.wait_until_running("Vyx")
        self.assertEqual(self.download(), settings_record(control=2))

    def test_a_storage_cleared_while_playing_is_opened_again(self):
        self.open_page("")
        self.skip_title()
        # The site's storage cleared from the browser's settings: its connections close.
        self.page.send("Storage.clearDataForOrigin",
                       {"origin": self.server.url.rstrip("/"), "storageTypes": "indexeddb"})
        # Settings: hard words, against the computer, SUPER !; back, and leave: a save.
        self.page.type(["b", "a", "b", "b", "b", "c", "d", "Escape", "Escape"])
        self.assertEqual(self.wait_until_ended(), (0, ""))
        changed = settings_record(players=1, words=1, iq=3)
        self.assertEqual(self.download(), changed)
        # The next run's save too, and both are in the storage after a reload.
        self.start_program("Vyx")
        self.skip_title()
        self.page.type(["b", "c", "c", "Escape", "Escape"])
        self.assertEqual(self.wait_until_ended(), (0, ""))
        self.page.reload()
        self.wait_until_running("Vyx")
        self.assertEqual(self.download(), settings_record(players=1, words=1, iq=2))

    def test_a_save_the_storage_refuses_leaves_the_stored_record(self):
        self.open_page("")
        self.leave_vyx()
        self.upload(UPLOADED)
        self.start_program("SETUP")
        self.expect_picture("setup-main")
        self.page.evaluate("IDBObjectStore.prototype.put = function() {"
                           " throw new DOMException('full', 'QuotaExceededError'); }")
        # Opcje, "Sterowanie gra": keyboard and mouse; Opcje, "Zapisanie ustawien setupu".
        self.page.type(["o", "Enter", "ArrowDown", "ArrowDown", "Enter",
                        "o", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "Enter"])
        self.assertEqual(self.wait_until_ended(), (101, "Runtime error 101 at Close(SETUP.GRA)."))
        self.assertEqual(self.download(), UPLOADED)

    def test_a_pasted_note_is_its_first_line_only(self):
        self.open_page("")
        self.leave_vyx()
        self.upload(UPLOADED)
        self.start_program("SETUP")
        self.expect_picture("setup-main")
        # Opcje, "Utworzenie notatki": a paste whose later lines, typed, would reset
        # the score list ("o", down, Enter, "Tak") and leave ("w", "Tak").
        self.page.type(["o", "ArrowDown", "ArrowDown", "ArrowDown", "Enter"])
        time.sleep(0.5)
        self.page.evaluate("(() => { const data = new DataTransfer();"
                           " data.setData('text/plain', 'Wklejona\\rw\\r\\nw\\r');"
                           " document.getElementById('typing').dispatchEvent("
                           "new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true})); })()")
        self.page.type([" ", "i", "Enter"])
        # Opcje, "Zapisanie ustawien setupu".
        saves = self.page.evaluate("vyxPage.saves")
        self.page.type(["o", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "Enter"])
        self.assertTrue(self.page.wait_for("vyxPage.saves === %d" % (saves + 1)), self.state())
        expected = bytearray(UPLOADED)
        expected[69:80] = bytes([10]) + b"Wklejona i"
        self.assertEqual(self.download(), expected)

    def test_zordan_writes_the_defaults_and_says_so(self):
        self.open_page("")
        self.leave_vyx()
        self.upload(UPLOADED)
        self.start_program("ZORDAN")
        self.expect_picture("zordan-question")
        self.page.press("t")
        self.assertEqual(self.wait_until_ended(), (0, "Koniec programu."))
        self.assertIn("kod wyjścia 0", self.page.evaluate("document.getElementById('status').textContent"))
        self.assertEqual(self.download(), settings_record())

    def test_without_a_storage_a_save_fails_as_a_full_disk(self):
        for case, script in (("refused", "Object.defineProperty(window, 'indexedDB', {get() {"
                                          " throw new Error('no IndexedDB'); }});"),
                             ("missing", "delete window.indexedDB; delete Window.prototype.indexedDB;"
                                         " Object.defineProperty(window, 'indexedDB', {value: undefined});")):
            with self.subTest(case=case):
                self.start_browser(SITE)
                self.page.send("Page.addScriptToEvaluateOnNewDocument", {"source": script})
                self.open_page("")
                self.assertIn("niedostępna", self.page.evaluate("document.getElementById('message').textContent"))
                self.skip_title()
                self.page.press("Escape")
                self.assertEqual(self.wait_until_ended(), (101, "Runtime error 101 at Close(SETUP.GRA)."))
                # The download still offers a record: the site's default, as nothing was stored.
                self.assertEqual(self.download(), settings_record())

    def test_a_bad_upload_is_refused_and_the_stored_file_kept(self):
        self.open_page("")
        self.leave_vyx()
        stored = self.download()
        garbage = bytes((i * 151 + 7) % 256 for i in range(4096))
        long_name = bytearray(UPLOADED)
        long_name[2] = 200
        long_note = bytearray(UPLOADED)
        long_note[69] = 121
        cases = [("empty", b"", "za krótki"), ("short", UPLOADED[:189], "za krótki"),
                 ("garbage", garbage, "za długi"), ("a name longer than its place", bytes(long_name), "imię"),
                 ("a note longer than its place", bytes(long_note), "notatka")]
        for what, data, reason in cases:
            with self.subTest(what):
                message, kind = self.upload(data, name=what.replace(" ", "-") + ".GRA")
                self.assertEqual(kind, "refused", message)
                self.assertIn(reason, message)
                self.assertIn("bez zmian", message)
                self.assertEqual(self.download(), stored)
        # The stored file is the one the next program reads.
        self.page.reload()
        self.wait_until_running("Vyx")
        self.assertEqual(self.download(), stored)


def native_run(missing):
    """Vyx in a copy of the native game folder without `missing`: exit code and error line."""
    folder = tempfile.mkdtemp(prefix="vyx-native-")
    try:
        for name in os.listdir(GAME_DIR):
            if name != missing and os.path.isfile(os.path.join(GAME_DIR, name)):
                shutil.copy(os.path.join(GAME_DIR, name), folder)
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        environment["SDL_VIDEODRIVER"] = "dummy"
        run = subprocess.run(["./Vyx"], cwd=folder, env=environment, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=30)
        return run.returncode, run.stderr.decode().strip().splitlines()[-1]
    finally:
        shutil.rmtree(folder)


class MissingDataFile(WebTest):
    def setUp(self):
        pass  # each case serves its own site

    def test_vyx_ends_with_the_native_error_and_exit_code(self):
        if not os.path.exists(os.path.join(GAME_DIR, "Vyx")):
            self.skipTest("no native game folder")
        for missing in ("SETUP.GRA", "EGAVGA.BGI"):
            with self.subTest(missing=missing):
                code, error = native_run(missing)
                self.assertNotEqual(code, 0)
                site = tempfile.mkdtemp(prefix="vyx-site-")
                self.addCleanup(shutil.rmtree, site, True)
                shutil.copytree(SITE, site, dirs_exist_ok=True)
                os.remove(os.path.join(site, missing))
                self.start_browser(site)
                self.page.navigate(self.server.url)
                self.assertEqual(self.wait_until_ended(), (code, error))
                self.assertIn(str(code), self.page.evaluate("document.getElementById('status').textContent"))
                self.assertIn(error, self.page.evaluate("document.getElementById('report').textContent"))


if __name__ == "__main__":
    unittest.main()
