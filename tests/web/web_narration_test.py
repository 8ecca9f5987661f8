"""The page's descriptions for a screen reader, read from chromium's accessibility
tree: the texts of the running program in the live regions, in order and in Polish
with its diacritics, questions in the assertive one; the repeat key and button; a
program's last words not told twice; nothing with the switch off; the canvas
unchanged with it on."""
import time
import unittest

from web_page import WebTest

CREDITS = ["Ilmar Bodrun", "Prezentuje", "Grę", "Vyx", "1996", "C++", "20"]
MAIN_MENU = ["Vyx", "Autor: Ilmar Bodrun", "A - Start", "B - Ustawienia", "C - Lista wyników",
             "ESC - Wyjście"]
SETUP_BAR = ["O - Opcje", "U - Ustawienia", "I - Instrukcja", "W - Wyjście"]
SETUP_SCREEN = SETUP_BAR + ["Vyx", "Autor: Ilmar Bodrun", "PC 1996 3", "Ustawienia parametrów gry"]
QUIT_QUESTION = "Czy na pewno chcesz zakończyć grę ? [T\\N]"
COUNTERS = ("Ala: pieniądze 0 złotych, zostały 3 czerwone kule. "
            "Ola: pieniądze 0 złotych, zostały 3 czerwone kule.")


class NarrationInThePage(WebTest):
    def live_texts(self, politeness):
        """The texts of the live region of `politeness`, in the tree's order."""
        nodes = self.page.send("Accessibility.getFullAXTree")["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}
        region = next((node for node in nodes if not node.get("ignored") and any(
            p["name"] == "live" and p["value"]["value"] == politeness for p in node.get("properties", []))
            and node.get("role", {}).get("value") != "StaticText"
            and not any(p["name"] == "live" for p in by_id.get(node.get("parentId"), {}).get("properties", []))),
            None)
        if region is None:
            return None
        texts = []

        def walk(node):
            if node.get("ignored"):
                pass
            elif node.get("role", {}).get("value") == "StaticText":
                texts.append(node.get("name", {}).get("value", ""))
                return
            for child in node.get("childIds", []):
                if child in by_id:
                    walk(by_id[child])

        walk(region)
        return texts

    def wait_for_texts(self, politeness, ending, timeout=30):
        """The region's texts once they end with `ending`."""
        deadline = time.monotonic() + timeout
        while True:
            texts = self.live_texts(politeness) or []
            if texts[-len(ending):] == ending:
                return texts
            if time.monotonic() > deadline:
                self.fail("%s region: %r, not ending with %r" % (politeness, texts, ending))
            time.sleep(0.2)

    def switch_on(self):
        """The switch turned on, and the page reloaded: it is remembered."""
        self.open_page()
        self.assertFalse(self.page.evaluate("document.getElementById('narration-switch').checked"))
        self.page.click_element("#narration-switch")
        self.assertTrue(self.page.wait_for("document.getElementById('narration-switch').checked"))
        self.page.send("Accessibility.enable")
        self.open_page()
        self.assertTrue(self.page.evaluate("document.getElementById('narration-switch').checked"))

    def test_credits_and_main_menu_in_order_and_the_picture_unchanged(self):
        self.switch_on()
        texts = self.wait_for_texts("polite", MAIN_MENU, timeout=30)
        self.assertEqual(texts, ["Ładowanie programu Vyx…", "Działa: Vyx"] + CREDITS + MAIN_MENU)
        self.expect_picture("main-menu")
        self.assertEqual(self.live_texts("assertive"), [])

    def test_a_guess_row_the_repeat_key_and_the_quit_question(self):
        """Seed 1 with the players Ala and Ola: Ola begins, the word is REJON."""
        self.switch_on()
        self.skip_title()
        self.page.type(["a", "A", "l", "a", "Enter", "O", "l", "a", "Enter"])
        self.expect_picture("game-screen", timeout=25)
        self.wait_for_texts("polite", ["Hasło rozpoczyna Ola", "Pierwsza litera R", COUNTERS,
                                       "Próba 1, zostało 5 wierszy"])
        self.page.type(["e", "j", "k", "o", "Enter"])
        row = "R na miejscu, E na miejscu, J na miejscu, K nie ma, O jest w haśle"
        self.wait_for_texts("polite", ["E", "J", "K", "O", row, "Próba 2, zostały 4 wiersze"])
        state = ["Hasło numer 1. Teraz gra Ola, próba 2, zostały 4 wiersze.", "Pierwsza litera R.",
                 "Próba 1: " + row + ".", "Ala: pieniądze 0 złotych, zostały 3 czerwone kule.",
                 "Ola: pieniądze 0 złotych, zostały 3 czerwone kule."]
        self.page.press("F2")  # the shortcut no program reads
        self.wait_for_texts("polite", state)
        self.page.click_element("#narration-repeat")
        self.assertEqual(self.wait_for_texts("polite", state + state)[-len(state) * 2:], state + state)
        self.assertEqual(self.page.evaluate("document.activeElement.id"), "screen")  # the keys go to the game
        self.page.press("Escape")
        self.assertEqual(self.wait_for_texts("assertive", [QUIT_QUESTION]), [QUIT_QUESTION])

    def test_setup_top_menu_and_the_switch_off_stays_silent(self):
        self.switch_on()
        self.leave_vyx()
        self.start_program("SETUP")
        self.expect_picture("setup-main")
        texts = self.wait_for_texts("polite", ["Ustawienia parametrów gry"])
        # Vyx's end, as the page reports it, then SETUP's screen from its menu bar down.
        ended = texts.index("Program Vyx zakończył działanie, kod wyjścia 0.")
        start = texts.index("O - Opcje")
        self.assertLess(ended, texts.index("Działa: SETUP"))
        self.assertLess(texts.index("Działa: SETUP"), start)
        self.assertEqual(texts[start:start + 4], SETUP_BAR)
        # A menu and back: the screen is told again; the repeat key tells it as it stands.
        self.page.press("u")
        self.wait_for_texts("polite", ["Powrót", "Wskaźnik: Ilość graczy"])
        self.page.press("Escape")
        self.wait_for_texts("polite", SETUP_SCREEN)
        self.page.press("F2")
        self.wait_for_texts("polite", SETUP_SCREEN * 2)
        # Off: the regions are emptied and stay silent while the program goes on.
        self.page.click_element("#narration-switch")
        self.assertTrue(self.page.wait_for("!document.getElementById('narration-switch').checked"))
        self.page.press("o")
        time.sleep(1.5)  # the options menu drawn meanwhile
        self.assertEqual(self.live_texts("polite"), [])
        self.assertEqual(self.live_texts("assertive"), [])

    def test_a_programs_last_words_are_told_once(self):
        """SETUP left with "Tak": its goodbye on the text screen, which the page also reports."""
        self.switch_on()
        self.leave_vyx()
        self.start_program("SETUP")
        self.wait_for_texts("polite", ["Ustawienia parametrów gry"])
        self.page.type(["w", "Enter"])
        goodbye = "Uruchom Vyx.EXE aby rozpocząć grę."
        texts = self.wait_for_texts("polite", ["Program SETUP zakończył działanie, kod wyjścia 0."])
        self.assertEqual(self.page.evaluate("document.getElementById('report').textContent"),
                         "Uruchom Vyx.EXE aby rozpoczac gre.")
        self.assertEqual(texts.count(goodbye), 1)
        self.assertNotIn("Uruchom Vyx.EXE aby rozpoczac gre.", texts)

    def test_off_by_default_nothing_is_told(self):
        self.open_page()
        self.page.send("Accessibility.enable")
        self.skip_title()
        time.sleep(1)
        self.assertEqual(self.live_texts("polite"), [])
        self.assertEqual(self.live_texts("assertive"), [])
        self.assertTrue(self.page.evaluate("document.getElementById('narration-repeat').hidden"))


if __name__ == "__main__":
    unittest.main()
