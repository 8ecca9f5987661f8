"""Remote play's relay for the tests: Debian's nats-server with its WebSocket listener
on 127.0.0.1, on free ports, alone or as one node of a cluster. Killed by its PID."""
import os
import shutil
import socket
import subprocess
import tempfile
import time

NATS_SERVER = shutil.which("nats-server") or "/usr/bin/nats-server"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listening(port):
    with socket.socket() as s:
        s.settimeout(0.2)
        return s.connect_ex(("127.0.0.1", port)) == 0


class Relay:
    """One nats-server; `routes` are the cluster ports of the other nodes."""

    def __init__(self, cluster_port=None, routes=()):
        self.ws_port = free_port()
        self.cluster_port = cluster_port
        self.routes = list(routes)
        self.folder = tempfile.mkdtemp(prefix="vyx-relay-")
        self.process = None
        self.start()

    @property
    def url(self):
        return "ws://127.0.0.1:%d" % self.ws_port

    def start(self):
        config = ["listen: 127.0.0.1:-1",
                  "websocket { listen: \"127.0.0.1:%d\"\n no_tls: true }" % self.ws_port]
        if self.cluster_port:
            config.append("cluster { name: vyx\n listen: 127.0.0.1:%d\n routes: [%s] }" % (
                self.cluster_port, ", ".join("nats://127.0.0.1:%d" % port for port in self.routes)))
        path = os.path.join(self.folder, "relay.conf")
        with open(path, "w") as f:
            f.write("\n".join(config) + "\n")
        with open(os.path.join(self.folder, "relay.log"), "ab") as log:
            self.process = subprocess.Popen([NATS_SERVER, "-c", path], stdout=subprocess.DEVNULL, stderr=log)
        deadline = time.monotonic() + 10
        while not listening(self.ws_port):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("nats-server did not start: see " + self.folder)
            time.sleep(0.05)

    def kill(self):
        """Killed by its PID, as a crash would end it."""
        if self.process and self.process.poll() is None:
            os.kill(self.process.pid, 9)
            self.process.wait()

    def restart(self):
        self.kill()
        self.start()

    def close(self):
        self.kill()
        shutil.rmtree(self.folder, ignore_errors=True)


def available():
    return os.access(NATS_SERVER, os.X_OK)
