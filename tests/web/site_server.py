"""The site served from 127.0.0.1 on a free port, from a thread of the test, by the
server of `python3 -m http.server`."""
import functools
import http.server
import socket
import threading
import time


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class SlowHandler(QuietHandler):
    """Answers the paths of `delays` (path: seconds) that much later: a slow network."""
    delays = {}

    def do_GET(self):
        time.sleep(self.delays.get(self.path.split("?")[0], 0))
        super().do_GET()


class SiteServer:
    def __init__(self, folder, port=0, delays=None):
        handler = functools.partial(type("Handler", (SlowHandler,), {"delays": delays or {}}), directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class SilentServer:
    """Takes connections on `port` and never answers them: a captive or one-bar network."""

    def __init__(self, port):
        self.socket = socket.socket()
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.socket.bind(("127.0.0.1", port))
        self.socket.listen(64)
        self.held = []
        self.thread = threading.Thread(target=self._take, daemon=True)
        self.thread.start()

    def _take(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.held.append(connection)

    def close(self):
        self.socket.close()
        for connection in self.held:
            connection.close()
