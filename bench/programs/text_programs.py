#!/usr/bin/env python3
"""SETUP and ZORDAN in a real terminal (tmux, 80x25), as "name value" lines.

  text_programs.py SETUP ZORDAN FOLDER

SETUP: time from start to its main screen, share of one core over 10 s while it
polls at its menu bar, peak memory. ZORDAN: time to its question, peak memory.
FOLDER holds SETUP.GRA; each program runs in its own tmux server.
"""
import os
import subprocess
import sys
import time

MEASURE_S = 10.0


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


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def setup(program, folder):
    terminal = Terminal(program, folder)
    try:
        print(f"setup_first_screen_ms {terminal.wait_for('Instrukcja'):.0f}")
        time.sleep(1.0)
        ticks, wall = cpu_ticks(terminal.pid), time.monotonic()
        time.sleep(MEASURE_S)
        ticks, wall = cpu_ticks(terminal.pid) - ticks, time.monotonic() - wall
        print(f"setup_menu_bar_cpu_percent {100.0 * ticks / os.sysconf('SC_CLK_TCK') / wall:.2f}")
        print(f"setup_peak_rss_kib {peak_kib(terminal.pid)}")
        terminal.keys("w", "Enter")
        terminal.wait_for_end()
    finally:
        terminal.close()


def zordan(program, folder):
    terminal = Terminal(program, folder)
    try:
        print(f"zordan_first_screen_ms {terminal.wait_for('Czy napewno'):.0f}")
        print(f"zordan_peak_rss_kib {peak_kib(terminal.pid)}")
        terminal.keys("n")
        terminal.wait_for_end()
    finally:
        terminal.close()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    setup(os.path.abspath(sys.argv[1]), sys.argv[3])
    zordan(os.path.abspath(sys.argv[2]), sys.argv[3])


if __name__ == "__main__":
    main()
