"""The picture on phones, a tablet and desktops: the largest 4:3 area the page
leaves it, on whole device pixels; the canvas holds it by whole steps, and the
screen shows by whole steps every device pixel as its picture pixel, and scaled
otherwise every picture row and column with device pixels of its own colours."""
import unittest

from phone_page import PhonePage
from web_page import SITE, SharedBrowserTest

# width, height, device scale, mobile, full screen
SCREENS = [
    (390, 844, 3, True, False),
    (844, 390, 3, True, False),
    (768, 1024, 2, True, False),
    (1366, 768, 1, False, True),
    (1920, 1080, 1, False, False),
    (1280, 960, 1, False, True),  # whole steps: twice the picture
]

# In the page: how the canvas stands against the stage, what it holds, and what the
# screen shows of it (the screenshot's device pixels over the canvas's area): picture
# pixels without a device pixel of their own colour, device pixels unlike their picture.
CHECK = """(async (shot) => {
  const fit = vyxPage.fit, canvas = document.getElementById('screen');
  const ratio = devicePixelRatio, rect = canvas.getBoundingClientRect();
  const stage = document.getElementById('stage').getBoundingClientRect();
  const held = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const picture = vyxPage.picture.getContext('2d').getImageData(0, 0, 640, 480).data;
  const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + shot)).blob());
  const copy = new OffscreenCanvas(image.width, image.height).getContext('2d');
  copy.drawImage(image, 0, 0);
  const shown = copy.getImageData(fit.left, fit.top, fit.width, fit.height).data;
  // The canvas holds the picture by whole steps, each pixel a square of its own colour.
  let unlikeHeld = 0;
  const scale = canvas.width / 640;
  for (let v = 0; v < canvas.height; ++v)
    for (let u = 0; u < canvas.width; ++u) {
      const i = (v * canvas.width + u) * 4, j = (Math.floor(v / scale) * 640 + Math.floor(u / scale)) * 4;
      if (held[i] !== picture[j] || held[i + 1] !== picture[j + 1] || held[i + 2] !== picture[j + 2]) ++unlikeHeld;
    }
  const step = fit.width / 640;
  const same = (i, j) => shown[i] === picture[j] && shown[i + 1] === picture[j + 1] && shown[i + 2] === picture[j + 2];
  // A device pixel scaled smoothly lies within the colours of the picture pixels it covers.
  let unlikePicture = 0, withoutOwn = 0, outside = 0;
  const within = (u, v) => {
    const i = (v * fit.width + u) * 4;
    const x0 = Math.max(0, Math.floor(u / step - 0.5)), x1 = Math.min(639, Math.floor((u + 1) / step + 0.5));
    const y0 = Math.max(0, Math.floor(v / step - 0.5)), y1 = Math.min(479, Math.floor((v + 1) / step + 0.5));
    for (let c = 0; c < 3; ++c) {
      let low = 255, high = 0;
      for (let y = y0; y <= y1; ++y)
        for (let x = x0; x <= x1; ++x) {
          const p = picture[(y * 640 + x) * 4 + c];
          low = Math.min(low, p);
          high = Math.max(high, p);
        }
      if (shown[i + c] < low - 1 || shown[i + c] > high + 1) return false;
    }
    return true;
  };
  for (let y = 0; y < 480; ++y)
    for (let x = 0; x < 640; ++x) {
      const j = (y * 640 + x) * 4;
      let own = false;
      for (let v = Math.floor(y * step); v < Math.ceil((y + 1) * step) && !own; ++v)
        for (let u = Math.floor(x * step); u < Math.ceil((x + 1) * step) && !own; ++u)
          own = same((v * fit.width + u) * 4, j);
      if (!own) ++withoutOwn;
    }
  for (let v = 0; v < fit.height; ++v)
    for (let u = 0; u < fit.width; ++u) {
      if (fit.smooth) {
        if (!within(u, v)) ++outside;
      } else if (!same((v * fit.width + u) * 4, (Math.floor(v / step) * 640 + Math.floor(u / step)) * 4)) {
        ++unlikePicture;
      }
    }
  return {fit, css: [rect.left * ratio, rect.top * ratio, rect.width * ratio, rect.height * ratio],
          room: [Math.floor(stage.right * ratio) - Math.ceil(stage.left * ratio),
                 Math.floor(stage.bottom * ratio) - Math.ceil(stage.top * ratio)],
          size: [fit.width, fit.height], held: [canvas.width, canvas.height], unlikeHeld, unlikePicture, withoutOwn,
          outside};
})"""


# The canvas's pixels unlike the whole picture drawn afresh by its whole steps.
UNLIKE_WHOLE_DRAWING = """(() => {
  const canvas = document.getElementById('screen');
  const fresh = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d', { alpha: false });
  fresh.imageSmoothingEnabled = false;
  fresh.drawImage(vyxPage.picture, 0, 0, canvas.width, canvas.height);
  const want = fresh.getImageData(0, 0, canvas.width, canvas.height).data;
  const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let unlike = 0;
  for (let i = 0; i < got.length; i += 4)
    if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) ++unlike;
  return unlike;
})()"""


class PictureFit(SharedBrowserTest):
    def test_the_picture_fills_its_area_sharply(self):
        for width, height, scale, mobile, full_screen in SCREENS:
            with self.subTest(screen=(width, height, scale)):
                self.page.send("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
                self.open_page()
                self.skip_title()
                if full_screen:
                    self.page.send("Runtime.evaluate", {"expression": "document.getElementById('fullscreen').click()",
                                                        "userGesture": True})
                    self.assertTrue(self.page.wait_for("document.fullscreenElement !== null"), "no full screen")
                    self.page.wait_for("document.getElementById('stage').getBoundingClientRect().height >= %d"
                                       % height)
                self.page.evaluate("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")
                shot = self.page.send("Page.captureScreenshot", {"format": "png"})["data"]
                found = self.page.evaluate("%s(%s)" % (CHECK, repr(shot)), timeout=60)
                fit, size, room = found["fit"], found["size"], found["room"]
                # The largest 4:3 area of the stage, on whole device pixels.
                unit = scale  # whole CSS pixels: lengths the layout keeps exactly
                self.assertTrue(room[0] - size[0] < 4 * unit * 3 or room[1] - size[1] < 3 * unit * 3, found)
                self.assertLessEqual(abs(size[0] * 3 - size[1] * 4), 4, found)
                for got, want in zip(found["css"], (fit["left"], fit["top"], *size)):
                    self.assertAlmostEqual(got, want, delta=0.01, msg=found)
                # Where the area is not a whole step, the canvas is enlarged past it by whole steps.
                want_held = 640 if not fit["smooth"] else 640 * max(1, -(-size[0] // 640))
                self.assertEqual(found["held"], [want_held, want_held * 3 // 4], found)
                self.assertEqual(found["unlikeHeld"], 0, found)
                self.assertEqual(found["unlikePicture"], 0, found)
                self.assertEqual(found["outside"], 0, found)
                if fit["step"] >= 2:  # then each picture pixel keeps a device pixel of its own
                    self.assertEqual(found["withoutOwn"], 0, found)
                if full_screen:
                    self.assertEqual(size[1], height * scale, "full screen leaves rows unused")
                    self.assertEqual(fit["smooth"], height % 480 != 0)
                    self.page.evaluate("document.exitFullscreen()")

    def test_each_change_draws_what_a_whole_drawing_draws(self):
        # Each change draws only its box: after menus came and went, the canvas holds
        # what the whole picture drawn afresh by its whole steps gives.
        for width, height, scale in ((390, 844, 3), (1280, 1024, 1)):  # smooth, whole steps
            with self.subTest(screen=(width, height, scale)):
                self.page.send("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": scale > 1})
                self.open_page()
                self.skip_title()
                for key, picture in (("b", "settings-menu"), ("a", None), ("Escape", "settings-menu"),
                                     ("Escape", "main-menu")):
                    drawn = self.page.evaluate("vyxPage.drawnMs")
                    self.page.press(key)
                    if picture:
                        self.expect_picture(picture)
                    self.assertTrue(self.page.wait_for("vyxPage.drawnMs !== %r" % drawn), "nothing drawn after " + key)
                self.page.evaluate("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")
                self.assertEqual(self.page.evaluate("vyxPage.fit.smooth"), scale > 1)
                self.assertEqual(self.page.evaluate(UNLIKE_WHOLE_DRAWING), 0,
                                 "a picture drawn in parts differs from the whole picture drawn afresh")

    def test_the_picture_shrinks_when_the_bar_grows(self):
        self.page.send("Emulation.setDeviceMetricsOverride",
                       {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        self.open_page()
        before = self.page.evaluate("vyxPage.fit.height")
        self.page.evaluate("document.getElementById('report').textContent = 'wiersz\\n'.repeat(12)")
        self.assertTrue(self.page.wait_for(
            "(() => { const c = document.getElementById('screen').getBoundingClientRect();"
            " const s = document.getElementById('stage').getBoundingClientRect();"
            " return vyxPage.fit.height < %d && c.bottom <= s.bottom && c.top >= s.top; })()" % before),
            "the canvas kept its size under a taller bar")

    def test_a_file_page_says_it_needs_a_web_server(self):
        self.page.navigate("file://" + SITE + "/index.html")
        status = self.page.evaluate("document.getElementById('status').textContent")
        self.assertIn("serwera WWW", status)
        self.assertIn("python3 -m http.server", status)


# The picture and the page's keys on phones and a tablet (touch only): where they lie.
PLACES = """(() => {
  const c = document.getElementById('screen').getBoundingClientRect();
  const keys = [...document.querySelectorAll('#keys button:not(.unanswered)')].map((b) => {
    const r = b.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height - 2);
    return [r.left, r.top, r.right, r.bottom, hit === b || b.contains(hit)];
  });
  return {canvas: [c.width, c.height], keys, view: [innerWidth, innerHeight]};
})()"""


class PictureFirstOnPhones(PhonePage, SharedBrowserTest):
    def test_the_picture_comes_first_and_every_key_fits(self):
        for width, height, scale in ((360, 640, 2), (390, 844, 3), (844, 390, 3), (768, 1024, 2)):
            with self.subTest(screen=(width, height, scale)):
                self.use_phone((width, height, scale))
                self.open_page()
                places = self.page.evaluate(PLACES)
                portrait = height > width
                side = places["canvas"][0] if portrait else places["canvas"][1]
                # The full width or height, less what whole device pixels of a 4:3 picture leave.
                self.assertGreaterEqual(side, (width if portrait else height) - 4, places["canvas"])
                for left, top, right, bottom, on_top in places["keys"]:
                    self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height, places)
                    self.assertGreaterEqual(bottom - top, 36)
                    self.assertTrue(on_top, "a key under another element")
                # The text field raises the phone's keyboard, which cuts the view (a portrait
                # view stays portrait): the picture keeps its size, the field is scrolled into view.
                self.tap("#typing")
                cut = max(height - 300, width + 20) if portrait else height - 150
                self.page.send("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": cut, "deviceScaleFactor": scale, "mobile": True})
                self.page.evaluate("new Promise((d) => requestAnimationFrame(() => requestAnimationFrame(d)))")
                self.assertEqual(self.page.evaluate(PLACES)["canvas"], places["canvas"])
                field = self.page.evaluate("(() => { const r = document.getElementById('typing')"
                                           ".getBoundingClientRect(); return [r.top, r.bottom, innerHeight]; })()")
                self.assertTrue(0 <= field[0] and field[1] <= field[2], field)
                self.page.evaluate("document.getElementById('typing').blur()")
                # A program's end (its longer report) leaves the picture as it was.
                self.use_phone((width, height, scale))
                self.tap_key("Enter")
                self.tap_key("Escape")
                self.wait_until_ended()
                self.page.evaluate("new Promise((d) => requestAnimationFrame(() => requestAnimationFrame(d)))")
                self.assertEqual(self.page.evaluate(PLACES)["canvas"], places["canvas"])


if __name__ == "__main__":
    unittest.main()
