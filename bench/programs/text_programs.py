#!/usr/bin/env python3
"""SETUP and ZORDAN in a real terminal (tmux, 80x25), as "name value" lines.

  text_programs.py SETUP ZORDAN FOLDER

SETUP: time from start to its main screen, share of one core over 10 s while it
polls at its menu bar, the time from a key sent to the first screen output it
causes (median and 99th percentile of 200 keys, at the menu bar and in a menu),
peak memory (VmHWM), the shared libraries it maps. ZORDAN: time to its question,
peak memory, the libraries. Both: the wall time of --version (median of 50 runs).
FOLDER holds SETUP.GRA; each program runs in its own tmux server.
"""
import os
import select
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "vyx"))
from vyx_bench import peak_kib  # noqa: E402

MEASURE_S = 10.0
LATENCY_KEYS = 200


class Terminal:
    def __init__(self, program, folder):
        self.socket = f"vyx-bench-{os.getpid()}"
        self.started = time.monotonic()
        self.tmux("new-session", "-d", "-x", "80", "-y", "25", "-c", folder, f"exec {program}")
        self.pid = int(self.tmux("display-message", "-p", "#{pane_pid}"))

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, *args], capture_output=True, text=True).stdout.strip()

    def wait_for(self, text, timeout=10.0):
        """Milliseconds from the start until the screen shows `text`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.tmux("capture-pane", "-p"):
                return 1000 * (time.monotonic() - self.started)
            time.sleep(0.002)
        sys.exit(f"the screen never showed {text!r}")

    def keys(self, *keys):
        self.tmux("send-keys", *keys)

    def wait_for_end(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while os.path.exists(f"/proc/{self.pid}") and time.monotonic() < deadline:
            time.sleep(0.05)

    def close(self):
        self.tmux("kill-server")


class ControlClient:
    """A tmux control-mode client on a terminal's session: it sends keys and sees
    the pane's output the moment tmux receives it."""

    def __init__(self, terminal):
        # The session keeps its 80x25 although the control client has no size.
        terminal.tmux("set-option", "-g", "window-size", "manual")
        self.process = subprocess.Popen(["tmux", "-L", terminal.socket, "-C", "attach"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        os.set_blocking(self.process.stdout.fileno(), False)
        self.pending = b""
        self.quiet(0.3)

    def read(self, timeout):
        ready, _, _ = select.select([self.process.stdout], [], [], max(0.0, timeout))
        if ready:
            self.pending += self.process.stdout.read(65536) or b""

    def quiet(self, seconds):
        """Reads until the pane has sent nothing for `seconds`."""
        while True:
            before = len(self.pending)
            self.read(seconds)
            if len(self.pending) == before:
                self.pending = b""
                return

    def key_to_output_ms(self, key):
        """Milliseconds from sending `key` to the first output of the pane."""
        self.pending = b""
        self.process.stdin.write(f"send-keys {key}\n".encode())
        started = time.monotonic()
        while b"%output" not in self.pending:
            if time.monotonic() - started > 5.0:
                sys.exit(f"no output after the key {key}")
            self.read(5.0)
        return 1000 * (time.monotonic() - started)

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def percentiles(samples):
    ordered = sorted(samples)
    p99 = ordered[min(len(ordered) - 1, int(0.99 * len(ordered)))]
    return f"{statistics.median(ordered):.2f} {p99:.2f}"


def samples(client, key, settle_s, back=None):
    """LATENCY_KEYS times: `key` and the quiet after it, then `back` (unmeasured)."""
    taken = []
    for _ in range(LATENCY_KEYS):
        taken.append(client.key_to_output_ms(key))
        client.quiet(settle_s)
        if back:
            client.key_to_output_ms(back)
            client.quiet(settle_s)
    return taken


def key_latencies(terminal):
    """At the menu bar "o" opens the options menu (Esc closes it again); in that
    menu Down moves the marker."""
    client = ControlClient(terminal)
    try:
        at_bar = samples(client, "o", 0.05, back="Escape")
        client.key_to_output_ms("o")
        client.quiet(0.05)
        in_menu = samples(client, "Down", 0.02)
        client.key_to_output_ms("Escape")
        client.quiet(0.05)
    finally:
        client.close()
    print(f"setup_menu_bar_key_ms {percentiles(at_bar)}")
    print(f"setup_menu_key_ms {percentiles(in_menu)}")


def cpu_seconds(pid):
    """Time on a core so far, to the nanosecond (the scheduler's own count; the
    clock ticks of /proc/PID/stat are too coarse for a program that waits)."""
    with open(f"/proc/{pid}/schedstat") as stat:
        return int(stat.read().split()[0]) / 1e9


def libraries_mapped(pid):
    """The shared libraries in the process's memory map (the dynamic loader too)."""
    with open(f"/proc/{pid}/maps") as maps:
        return len({line.split()[-1] for line in maps if ".so" in line.split()[-1]})


def version_ms(program, runs=50):
    """Median wall time of `program --version`, from the start to the end of the process."""
    times = []
    for _ in range(runs):
        started = time.monotonic()
        subprocess.run([program, "--version"], stdout=subprocess.DEVNULL, check=True)
        times.append(1000 * (time.monotonic() - started))
    return statistics.median(times)


def setup(program, folder):
    terminal = Terminal(program, folder)
    try:
        print(f"setup_first_screen_ms {terminal.wait_for('Instrukcja'):.0f}")
        time.sleep(1.0)
        busy, wall = cpu_seconds(terminal.pid), time.monotonic()
        time.sleep(MEASURE_S)
        busy, wall = cpu_seconds(terminal.pid) - busy, time.monotonic() - wall
        print(f"setup_menu_bar_cpu_percent {100.0 * busy / wall:.3f}")
        key_latencies(terminal)
        print(f"setup_peak_rss_kib {peak_kib(terminal.pid)}")
        print(f"setup_libraries {libraries_mapped(terminal.pid)}")
        terminal.keys("w", "Enter")
        terminal.wait_for_end()
    finally:
        terminal.close()


def zordan(program, folder):
    terminal = Terminal(program, folder)
    try:
        print(f"zordan_first_screen_ms {terminal.wait_for('Czy napewno'):.0f}")
        print(f"zordan_peak_rss_kib {peak_kib(terminal.pid)}")
        print(f"zordan_libraries {libraries_mapped(terminal.pid)}")
        terminal.keys("n")
        terminal.wait_for_end()
    finally:
        terminal.close()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    setup_program, zordan_program = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    setup(setup_program, sys.argv[3])
    zordan(zordan_program, sys.argv[3])
    print(f"setup_version_ms {version_ms(setup_program):.2f}")
    print(f"zordan_version_ms {version_ms(zordan_program):.2f}")


if __name__ == "__main__":
    main()
