#!/usr/bin/env python3
"""Remakes docs/pictures/phone-portrait.png and phone-landscape.png: the web page on
an emulated phone (390x844 CSS px at scale 2), its keys under or beside Vyx's game
screen, reached by taps on the page's keys.

  tools/phone-pictures.py [web-build-dir]     (default: build-web, its site built)
"""
import base64
import json
import os
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "web"))
from cdp import Browser  # noqa: E402
from site_server import SiteServer  # noqa: E402

site = os.path.join(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-web")), "site")
server = SiteServer(site)
browser = Browser()
page = browser.new_page()


def tap(code, key):
    x, y = page.evaluate("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                         " return [r.left + r.width / 2, r.top + r.height / 2]; })()"
                         % json.dumps("#keys button[data-code='%s'][data-key='%s']" % (code, key)))
    page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    time.sleep(0.1)


try:
    for name, width, height in (("phone-portrait", 390, 844), ("phone-landscape", 844, 390)):
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page.navigate(server.url + "?seed=1")
        page.wait_for("vyxPage.firstPictureMs !== null")
        tap("Enter", "Enter")
        time.sleep(1)
        tap("KeyA", "a")
        for player in ("Ala", "Ola"):
            for ch in player:
                if ch.isupper():
                    tap("ShiftLeft", "Shift")
                tap("Key" + ch.upper(), ch)
            tap("Enter", "Enter")
        time.sleep(10)  # the boards dealt, who begins said
        for ch in "kot":
            tap("Key" + ch.upper(), ch)
        time.sleep(1)
        data = page.send("Page.captureScreenshot", {"format": "png"})["data"]
        path = os.path.join(root, "docs", "pictures", name + ".png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        print(os.path.relpath(path, root))
finally:
    browser.close()
    server.close()
