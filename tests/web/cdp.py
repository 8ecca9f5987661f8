"""Debian's chromium, headless, driven over its DevTools protocol through a pipe
(--remote-debugging-pipe: JSON messages ended by a NUL byte on fds 3 and 4)."""
import base64
import fcntl
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

CHROMIUM = "/usr/bin/chromium"


class ProtocolError(Exception):
    pass


class Browser:
    def __init__(self, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="vyx-chromium-")
        # The browser's ends, above 4, become its fds 3 and 4.
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        ends = [fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10) for fd in (to_browser_read, from_browser_write)]
        os.close(to_browser_read)
        os.close(from_browser_write)

        def child_fds():
            os.dup2(ends[0], 3)
            os.dup2(ends[1], 4)

        args = [CHROMIUM, "--headless=new", "--remote-debugging-pipe",
                "--user-data-dir=" + self.profile, "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-features=Translate,MediaRouter", "--mute-audio", "--window-size=1280,1024"]
        # The sandbox cannot start as root; as any other user it stays on.
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        self.process = subprocess.Popen(args + list(extra_args) + ["about:blank"], preexec_fn=child_fds,
                                        close_fds=False, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for fd in ends:
            os.close(fd)
        self._next_id = 0
        self._lock = threading.Lock()
        self._replies = {}
        self._reply_ready = threading.Condition(self._lock)
        self._events = queue.Queue()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        self._replies[message["id"]] = message
                        self._reply_ready.notify_all()
                else:
                    self._events.put(message)
        with self._lock:
            self._replies[None] = {"error": {"message": "the browser went away"}}
            self._reply_ready.notify_all()

    def send(self, method, params=None, session=None, timeout=30):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._replies and None not in self._replies:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise ProtocolError(method + ": no answer in %d s" % timeout)
                self._reply_ready.wait(left)
            reply = self._replies.pop(ident, None) or self._replies[None]
        if "error" in reply:
            raise ProtocolError(method + ": " + reply["error"].get("message", str(reply["error"])))
        return reply.get("result", {})

    def events(self, timeout):
        """Yields protocol events until `timeout` seconds have passed."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            try:
                yield self._events.get(timeout=left)
            except queue.Empty:
                return

    def new_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session, target)

    def renderer_pids(self):
        """The browser's renderer processes (the pages' code runs there; idle tabs too)."""
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    cmdline = f.read()  # chromium rewrites it: not always split by NUL
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            if b"--type=renderer" in cmdline and self._descends(parent):
                pids.append(int(entry))
        return pids

    def _descends(self, pid):
        while pid > 1:
            if pid == self.process.pid:
                return True
            try:
                with open("/proc/%d/stat" % pid) as f:
                    pid = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                return False
        return False

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except ProtocolError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


# Keys as a keyboard sends them: DOM key, DOM code, Windows key code, typed text.
KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, ""),
    "Backspace": ("Backspace", "Backspace", 8, ""),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""),
    "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "F2": ("F2", "F2", 113, ""),
    "Ą": ("Ą", "KeyA", 65, "Ą"),  # Polish keyboard: AltGr+Shift+A
}


def key_of(name):
    if name in KEYS:
        return KEYS[name]
    if len(name) == 1 and name.isalpha():
        return (name, "Key" + name.upper(), ord(name.upper()), name)
    if len(name) == 1 and name.isdigit():
        return (name, "Digit" + name, ord(name), name)
    if name == " ":
        return (" ", "Space", 32, " ")
    raise KeyError(name)


class Page:
    def __init__(self, browser, session, target):
        self.browser = browser
        self.session = session
        self.target = target
        self.send("Page.enable")
        self.send("Runtime.enable")

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, params, self.session, timeout)

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})
        self.wait_for("document.readyState === 'complete'")

    def reload(self):
        self.send("Page.reload", {"ignoreCache": True})
        time.sleep(0.2)
        self.wait_for("document.readyState === 'complete'")

    def evaluate(self, expression, timeout=30):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise ProtocolError(expression + ": " + json.dumps(result["exceptionDetails"])[:500])
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20):
        """Waits until `expression` is true in the page; returns False on timeout."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return True
            except ProtocolError:
                pass
            time.sleep(0.05)
        return False

    def press(self, name, modifiers=0):
        key, code, vk, text = key_of(name)
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": vk, "modifiers": modifiers}
        if text and not modifiers & 2:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": vk, "modifiers": modifiers})

    def type(self, keys):
        for name in keys:
            self.press(name)

    def canvas_rect(self):
        return self.evaluate("(() => { const r = document.getElementById('screen')"
                             ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")

    def mouse(self, kind, x, y, buttons=0):
        params = {"type": kind, "x": x, "y": y, "buttons": buttons}
        if kind in ("mousePressed", "mouseReleased"):
            params.update(button="left", clickCount=1)
        self.send("Input.dispatchMouseEvent", params)

    def click_picture(self, x, y, hold=0.1):
        """Clicks the picture pixel (x, y) with the left button, at the canvas's scale."""
        left, top, width, height = self.canvas_rect()
        px, py = left + (x + 0.5) * width / 640, top + (y + 0.5) * height / 480
        self.mouse("mouseMoved", px, py)
        time.sleep(hold)  # a hand reaches the place before it presses
        self.mouse("mousePressed", px, py, 1)
        time.sleep(hold)
        self.mouse("mouseReleased", px, py)

    def click_element(self, selector):
        box = self.evaluate("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                            " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(selector))
        self.mouse("mouseMoved", *box)
        self.mouse("mousePressed", *box, 1)
        self.mouse("mouseReleased", *box)

    def canvas_rgb(self):
        """The program's 640x480 picture as bytes R, G, B."""
        encoded = self.evaluate(
            "(() => { const d = vyxPage.picture.getContext('2d')"
            ".getImageData(0, 0, 640, 480).data; const rgb = new Uint8Array(640 * 480 * 3);"
            " for (let i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i + 1];"
            " rgb[j++] = d[i + 2]; } let s = ''; for (let i = 0; i < rgb.length; i += 0x8000)"
            " s += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000)); return btoa(s); })()")
        return base64.b64decode(encoded)
