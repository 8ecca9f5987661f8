#!/usr/bin/env python3
"""Figures of the web page in Debian's headless chromium, printed as "name value" lines.

  web_bench.py SITE weight            bytes of all the site's files, and gzip-compressed (-9)
  web_bench.py SITE first-picture     ms from the start of the page's load to its first picture,
                                      as the page counts it and to the frame that shows it
  web_bench.py SITE menu-cpu MODE     share of one core the renderer uses while Vyx waits
                                      10 s in its main menu (control-mode byte MODE)
  web_bench.py SITE title             ms from the first picture to the end of Vyx with ESC
                                      pressed every 100 ms: the title sequence's length
  web_bench.py SITE tap               ms from a tap on a page key (the touch event's own time)
                                      to the changed picture drawn onto the shown canvas (tap_)
                                      and to the frame that shows it (tap_frame_), on an emulated
                                      phone in Vyx's menus: median and 99th percentile
  web_bench.py SITE tap-guess         the same for letter keys in a guess (the letter entry
                                      polls every 200 ms): median, 99th percentile and the most
  web_bench.py SITE memory            MB of the page's renderer's proportional set size (PSS), of
                                      its private memory and of what of that it wrote (the page's
                                      own data), on an emulated phone in Vyx's main menu: as it
                                      starts, and a minute later (_later_: the service worker,
                                      which stores the site for offline play, stopped)
  web_bench.py SITE resume FOLDER     ms from the tap on "Wznów turniej" to the resumed word's
                                      picture, for the journal and SETUP.GRA in FOLDER (made
                                      by bench/programs/resume_bench journal): a tournament
                                      stopped at its last word

"Drawn" is the end of the drawing onto the shown canvas, whatever way the page draws;
"the frame that shows it" is the end of the animation frame that drew it, or for a drawing
made outside a frame, the start of the next one: what no page can make sooner. Each
figure but weight takes --throttle: the CPU slowed 4x (a phone-class CPU); menu-cpu then
counts the main thread's task time, as the throttler itself keeps a core busy.
"""
import base64
import gzip
import json
import statistics
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp import Browser  # noqa: E402
from site_server import SiteServer  # noqa: E402
from web_page import settings_record  # noqa: E402


def weight(site):
    plain = packed = 0
    for folder, _, names in os.walk(site):
        for name in sorted(names):
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            plain += len(data)
            packed += len(gzip.compress(data, 9))
    print(f"site_bytes {plain}")
    print(f"site_gzip_bytes {packed}")


THROTTLE = "--throttle" in sys.argv


# In the page before its own scripts: the touch events' own times, the boxes of the
# picture the page was given, the end of each drawing onto the shown canvas, and the
# frame that shows it: the end of the animation frame that drew it, or for a drawing
# made outside one, the start of the next frame (whose commit carries the canvas).
WATCH = """(() => {
  const bench = window.vyxBench = { touchMs: null, boxes: [], draws: [], frames: [], firstShownMs: null };
  const keep = (list, item) => { list.push(item); if (list.length > 400) list.shift(); };
  addEventListener('touchstart', (event) => { bench.touchMs = event.timeStamp; }, { capture: true, passive: true });
  const frame = window.requestAnimationFrame;
  let inFrame = false, drewInFrame = false, framePending = false;
  const shownInFrame = (time) => {
    keep(bench.frames, time);
    if (bench.firstShownMs === null) bench.firstShownMs = time;
  };
  const drew = () => {
    keep(bench.draws, performance.now());
    if (inFrame) drewInFrame = true;
    else if (!framePending) {
      framePending = true;
      frame.call(window, () => { framePending = false; shownInFrame(performance.now()); });
    }
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (this.canvas.id === 'screen') drew();
    else keep(bench.boxes, [performance.now(), ...args.slice(3, 7)]);
  };
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    draw.apply(this, args);
    if (this.canvas.id === 'screen') drew();
  };
  window.requestAnimationFrame = (callback) => frame.call(window, (time) => {
    inFrame = true;
    drewInFrame = false;
    try {
      callback(time);
    } finally {
      inFrame = false;
    }
    if (drewInFrame) shownInFrame(performance.now());
  });
})()"""

# After the touch: the end of the first drawing onto the shown canvas of a box of the
# picture within [x0, y0, x1, y1], and the frame that shows it, as ms after the touch;
# null while there is none.
SHOWN_AFTER_TOUCH = """((area) => {
  const touch = vyxBench.touchMs;
  const box = vyxBench.boxes.find(([t, x, y, w, h]) => t >= touch && x < area[2] && x + w > area[0] &&
                                                     y < area[3] && y + h > area[1]);
  const drawn = box && vyxBench.draws.find((t) => t >= box[0]);
  const shown = drawn && vyxBench.frames.find((t) => t >= drawn);
  return shown === undefined ? null : [drawn - touch, shown - touch];
})"""


class Session:
    def __init__(self, site):
        self.server = SiteServer(site)
        self.browser = Browser()
        self.page = self.browser.new_page()
        self.page.send("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        if THROTTLE:
            self.page.send("Emulation.setCPUThrottlingRate", {"rate": 4})

    def open(self):
        self.page.navigate(self.server.url)
        if not self.page.wait_for("vyxPage.firstPictureMs !== null", 60):
            sys.exit("the page showed no picture")

    def close(self):
        self.browser.close()
        self.server.close()


def first_picture(site):
    session = Session(site)
    try:
        session.open()
        session.page.wait_for("vyxBench.firstShownMs !== null")
        print(f"first_picture_ms {session.page.evaluate('vyxPage.firstPictureMs'):.0f}")
        print(f"first_frame_ms {session.page.evaluate('vyxBench.firstShownMs'):.0f}")
    finally:
        session.close()


def renderer_ticks(browser):
    total = 0
    for pid in browser.renderer_pids():
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    return total


def task_seconds(page):
    """Seconds the page's main thread has spent on its tasks."""
    metrics = page.send("Performance.getMetrics")["metrics"]
    return next(metric["value"] for metric in metrics if metric["name"] == "TaskDuration")


def menu_cpu(site, mode):
    session = Session(site)
    page = session.page
    try:
        session.open()
        if mode != 0:  # leave, load the settings with this control mode, start again
            page.press("Enter")
            time.sleep(2.0)
            page.press("Escape")
            page.wait_for("vyxPage.state === 'ended'")
            path = os.path.join(session.browser.profile, "SETUP.GRA")
            with open(path, "wb") as f:
                f.write(settings_record(control=mode))
            document = page.send("DOM.getDocument")["root"]["nodeId"]
            node = page.send("DOM.querySelector", {"nodeId": document, "selector": "#upload"})["nodeId"]
            page.send("DOM.setFileInputFiles", {"nodeId": node, "files": [path]})
            page.wait_for("document.getElementById('message').textContent !== ''")
            page.click_element("#choices button[data-program='Vyx']")
            page.wait_for("vyxPage.state === 'running'")
        page.press("Enter")
        time.sleep(2.0)  # the title ends at its first skip check, 1 s in
        if THROTTLE:
            # The throttler keeps a core busy itself: count the page's own tasks instead.
            page.send("Performance.enable")
            busy, wall = task_seconds(page), time.monotonic()
            time.sleep(10.0)
            busy, wall = task_seconds(page) - busy, time.monotonic() - wall
        else:
            ticks, wall = renderer_ticks(session.browser), time.monotonic()
            time.sleep(10.0)
            ticks, wall = renderer_ticks(session.browser) - ticks, time.monotonic() - wall
            busy = ticks / os.sysconf('SC_CLK_TCK')
        print(f"menu_cpu_percent {100.0 * busy / wall:.2f}")
    finally:
        session.close()


def title(site):
    session = Session(site)
    page = session.page
    try:
        session.open()
        # Each skip check drops one ESC; the first the main menu takes leaves Vyx.
        while page.evaluate("vyxPage.state") == "running":
            page.press("Escape")
            time.sleep(0.1)
        print(f"title_ms {page.evaluate('vyxPage.endedMs - vyxPage.firstPictureMs'):.0f}")
        print(f"exit_code {page.evaluate('vyxPage.exitCode')}")
    finally:
        session.close()


def key_middles(page, codes):
    return {code: page.evaluate("(() => { const r = document.querySelector(\"#keys button[data-code='%s']\")"
                                ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];"
                                " })()" % code) for code in codes}


def tap_delays(page, places, taps, area=(0, 0, 640, 480), timeout=5):
    """ms from each tap at places[i % len(places)] to the drawing of its change in area onto
    the shown canvas, and to the frame that shows it: two sorted lists."""
    delays = []
    phases = random.Random(1)
    for i in range(taps):
        x, y = places[i % len(places)]
        page.evaluate("vyxBench.touchMs = Infinity")
        page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        found = "%s(%s)" % (SHOWN_AFTER_TOUCH, list(area))
        if not page.wait_for(found + " !== null", timeout):
            sys.exit("tap %d: no change shown" % i)
        delays.append(page.evaluate(found))
        time.sleep(0.3)  # the picture settles before the next tap
    return sorted(drawn for drawn, _ in delays), sorted(shown for _, shown in delays)


def print_delays(name, delays):
    print(f"{name}_median_ms {statistics.median(delays):.1f}")
    print(f"{name}_p99_ms {delays[min(len(delays) - 1, int(len(delays) * 0.99))]:.1f}")
    print(f"{name}_most_ms {delays[-1]:.1f}")


def open_main_menu(session):
    """The page on an emulated phone, in Vyx's main menu."""
    phone(session.page)
    session.open()
    session.page.press("Enter")
    time.sleep(3.0)  # the title ends at its first skip check, 1 s in


def tap(site):
    session = Session(site)
    page = session.page
    try:
        open_main_menu(session)
        keys = key_middles(page, ("KeyB", "Escape"))
        # the settings menu and back to the main menu, each a new picture
        drawn, shown = tap_delays(page, [keys["KeyB"], keys["Escape"]], 40)
        print_delays("tap", drawn)
        print_delays("tap_frame", shown)
    finally:
        session.close()


# Vyx's letter panel on the picture: a guess waits for its letters.
PANEL_SHOWN = ("(() => { const d = vyxPage.picture.getContext('2d').getImageData(10, 190, 3, 25).data;"
               " return d[0] === 255 && d[1] === 255 && d[2] === 255 && d[(24 * 3 + 2) * 4] === 0xAA; })()")


def tap_guess(site):
    session = Session(site)
    page = session.page
    try:
        phone(page)
        session.open()
        keys = key_middles(page, ["Enter", "KeyA", "Backspace", "KeyO", "KeyL", "KeyE"])
        tap = lambda code: (page.send("Input.dispatchTouchEvent", {"type": "touchStart",
                                                                   "touchPoints": [dict(zip("xy", keys[code]))]}),
                            page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []}),
                            time.sleep(0.3))
        tap("Enter")  # the title skipped
        time.sleep(2.0)
        tap("KeyA")  # a tournament of two players, Ala and Ola
        time.sleep(1.0)
        for name in ("ala", "ola"):
            for letter in name:
                tap("Key" + letter.upper())
            tap("Enter")
            time.sleep(1.0)
        if not page.wait_for(PANEL_SHOWN, 30):
            sys.exit("no guess")
        # A letter typed into the guess row and taken back, each a new picture in it; the
        # first pair waits for the guess to take letters (the word's start still plays).
        strip = (240, 20, 420, 60)
        tap_delays(page, [keys["KeyE"], keys["Backspace"]], 2, strip, 30)
        drawn, shown = tap_delays(page, [keys["KeyE"], keys["Backspace"]], 30, strip)
        print_delays("tap_guess", drawn)
        print_delays("tap_guess_frame", shown)
    finally:
        session.close()


def phone(page):
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def page_renderer(session):
    """The renderer that runs the page: the one whose CPU time a busy script raises."""
    def ticks():
        found = {}
        for pid in session.browser.renderer_pids():
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            found[pid] = int(fields[11]) + int(fields[12])
        return found
    before = ticks()
    session.page.evaluate("(() => { const end = performance.now() + 500; while (performance.now() < end); })()")
    after = ticks()
    return max(after, key=lambda pid: after[pid] - before.get(pid, 0))


def rollup_kib(pid):
    """The process's Pss; its private memory (what no other process shares); and of that
    what it wrote: the page's own data (heaps, canvases, the programs' memory), which
    unlike the other two does not count chromium's code pages, whose share in a process
    moves with how many other chromium processes touch them."""
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        fields = {line.split(":")[0]: int(line.split()[1]) for line in rollup if line.endswith("kB\n")}
    return fields["Pss"], fields["Private_Clean"] + fields["Private_Dirty"], fields["Private_Dirty"]


def memory(site):
    """In the main menu as the page has just started (its service worker is storing the
    site for offline play, in the page's own renderer), then a minute on: the service
    worker stopped, as it is through a game."""
    session = Session(site)
    try:
        open_main_menu(session)
        renderer = page_renderer(session)
        for suffix in ("", "_later"):
            if suffix:
                time.sleep(60)
            pss, private, written = rollup_kib(renderer)
            print(f"renderer_pss{suffix}_mb {pss / 1024:.1f}")
            print(f"renderer_private{suffix}_mb {private / 1024:.1f}")
            print(f"renderer_written{suffix}_mb {written / 1024:.1f}")
    finally:
        session.close()


def resume(site, folder):
    files = {}
    for name in ("SETUP.GRA", "TURNIEJ.JRN"):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = base64.b64encode(f.read()).decode()
    session = Session(site)
    page = session.page
    try:
        # As the page keeps its files when it goes: taken at its start as the newest.
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "if (!sessionStorage.getItem('vyx-bench')) { sessionStorage.setItem('vyx-bench', '1');"
            " localStorage.setItem('vyx-kept-files', JSON.stringify({stamp: 4102444800000, files: %s})); }"
            % json.dumps(files))})
        session.open()
        page.wait_for("!document.getElementById('resume').hidden", 20)
        drawn = page.evaluate("vyxPage.drawnMs")
        page.evaluate("document.getElementById('resume').click()")
        page.wait_for("vyxPage.drawnMs !== %r && vyxPage.drawnMs > vyxPage.keyMs" % drawn, 30)
        print(f"resume_ms {page.evaluate('vyxPage.drawnMs - vyxPage.keyMs'):.0f}")
    finally:
        session.close()


if __name__ == "__main__":
    site, figure = sys.argv[1], sys.argv[2]
    if figure == "weight":
        weight(site)
    elif figure == "first-picture":
        first_picture(site)
    elif figure == "menu-cpu":
        menu_cpu(site, int(sys.argv[3]))
    elif figure == "title":
        title(site)
    elif figure == "tap":
        tap(site)
    elif figure == "tap-guess":
        tap_guess(site)
    elif figure == "memory":
        memory(site)
    elif figure == "resume":
        resume(site, sys.argv[3])
    else:
        sys.exit("unknown figure " + figure)
