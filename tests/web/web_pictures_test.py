"""The page draws what the native programs draw: screens reached with real keys,
clicks and taps in headless chromium equal the golden pictures of the native
headless runs, pixel for pixel (seed 1, as there)."""
import time
import unittest

from web_page import WebTest, settings_record


class GoldenPicturesInThePage(WebTest):
    def test_main_menu_and_settings_menu(self):
        self.open_page()
        self.skip_title()
        self.page.press("b")
        self.expect_picture("settings-menu")
        self.page.press("Escape")
        self.expect_picture("main-menu")

    def test_game_screen(self):
        self.open_page()
        self.skip_title()
        # "Ąla" is typed as "Ala": the letters with diacritics as their base letters.
        self.page.type(["a", "Ą", "l", "a", "Enter", "O", "l", "a", "Enter"])
        self.expect_picture("game-screen", timeout=25)

    def test_setup_main_screen_after_vyx(self):
        self.open_page()
        self.leave_vyx()
        self.start_program("SETUP")
        self.expect_picture("setup-main")

    def test_setup_answers_a_click_on_its_menu_bar(self):
        self.open_page()
        self.leave_vyx()
        self.start_program("SETUP")
        self.expect_picture("setup-main")
        # "Instrukcja": cells 48 to 55 of the bar's row, 2; the text screen starts 40 pixels down.
        self.page.click_picture(50 * 8 + 4, 40 + 16 + 8)
        self.page.press("Enter")  # its first entry: page 1 of "Zasady gry"
        self.expect_picture("setup-instructions")

    def test_mouse_click_and_touch_tap_at_other_scales(self):
        # Vyx reads the mouse in the control mode Keyboard and mouse.
        self.open_page()
        self.leave_vyx()
        message, kind = self.upload(settings_record(control=2))
        self.assertNotEqual(kind, "refused", message)
        for tap, viewport in ((False, (1400, 1100)), (True, (900, 640))):
            with self.subTest(tap=tap, viewport=viewport):
                self.page.send("Emulation.setDeviceMetricsOverride",
                               {"width": viewport[0], "height": viewport[1], "deviceScaleFactor": 1,
                                "mobile": False})
                self.start_program("Vyx")
                self.skip_title()
                left, top, width, height = self.page.canvas_rect()
                scale = width / 640
                self.assertAlmostEqual(height, 480 * scale, delta=1)
                # "C - Lista wynikow" spans y 280..310, x 200..400 of the picture.
                if tap:
                    x, y = left + 300.5 * scale, top + 295.5 * scale
                    self.page.send("Input.dispatchTouchEvent",
                                   {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
                    self.page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
                else:
                    self.page.click_picture(300, 295)
                self.expect_picture("score-list")
                self.page.press("Enter")
                self.expect_picture("main-menu")
                self.page.press("Escape")
                self.assertEqual(self.wait_until_ended()[0], 0)


if __name__ == "__main__":
    unittest.main()
