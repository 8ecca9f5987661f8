#!/usr/bin/env python3
"""Figures of the web page in Debian's headless chromium, printed as "name value" lines.

  web_bench.py SITE weight            bytes of all the site's files, and gzip-compressed (-9)
  web_bench.py SITE first-picture     ms from the start of the page's load to its first picture
  web_bench.py SITE menu-cpu MODE     share of one core the renderer uses while Vyx waits
                                      10 s in its main menu (control-mode byte MODE)
  web_bench.py SITE title             ms from the first picture to the end of Vyx with ESC
                                      pressed every 100 ms: the title sequence's length
  web_bench.py SITE tap               ms from a tap on a page key to the canvas's changed
                                      picture, on an emulated phone: median and 99th percentile
  web_bench.py SITE resume FOLDER     ms from the tap on "Wznów turniej" to the resumed word's
                                      picture, for the journal and SETUP.GRA in FOLDER (made
                                      by bench/programs/resume_bench journal): a tournament
                                      stopped at its last word

Each figure but weight takes --throttle: the CPU slowed 4x (a phone-class CPU); menu-cpu
then counts the main thread's task time, as the throttler itself keeps a core busy.
"""
import base64
import gzip
import json
import statistics
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp import Browser  # noqa: E402
from site_server import SiteServer  # noqa: E402
from web_page import settings_record  # noqa: E402


def weight(site):
    plain = packed = 0
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        plain += len(data)
        packed += len(gzip.compress(data, 9))
    print(f"site_bytes {plain}")
    print(f"site_gzip_bytes {packed}")


THROTTLE = "--throttle" in sys.argv


class Session:
    def __init__(self, site):
        self.server = SiteServer(site)
        self.browser = Browser()
        self.page = self.browser.new_page()
        if THROTTLE:
            self.page.send("Emulation.setCPUThrottlingRate", {"rate": 4})

    def open(self):
        self.page.navigate(self.server.url)
        self.page.wait_for("vyxPage.firstPictureMs !== null")

    def close(self):
        self.browser.close()
        self.server.close()


def first_picture(site):
    session = Session(site)
    try:
        session.open()
        print(f"first_picture_ms {session.page.evaluate('vyxPage.firstPictureMs'):.0f}")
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


def tap(site):
    session = Session(site)
    page = session.page
    try:
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        session.open()
        page.press("Enter")
        time.sleep(2.0)
        boxes = {code: page.evaluate("(() => { const r = document.querySelector(\"#keys button[data-code='%s']\")"
                                     ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];"
                                     " })()" % code) for code in ("KeyB", "Escape")}
        delays = []
        for i in range(40):  # the settings menu and back to the main menu, each a new picture
            x, y = boxes["KeyB" if i % 2 == 0 else "Escape"]
            drawn = page.evaluate("vyxPage.drawnMs")
            page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
            page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            page.wait_for("vyxPage.drawnMs !== %r && vyxPage.drawnMs > vyxPage.keyMs" % drawn, 5)
            time.sleep(0.3)  # the picture settles before the next tap
            delays.append(page.evaluate("vyxPage.drawnMs - vyxPage.keyMs"))
        delays.sort()
        print(f"tap_median_ms {statistics.median(delays):.1f}")
        print(f"tap_p99_ms {delays[min(len(delays) - 1, int(len(delays) * 0.99))]:.1f}")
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
    elif figure == "resume":
        resume(site, sys.argv[3])
    else:
        sys.exit("unknown figure " + figure)
