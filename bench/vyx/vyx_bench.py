#!/usr/bin/env python3
"""Figures of the built Vyx in a real window, printed as "name value" lines.

  vyx_bench.py VYX FOLDER menu-cpu MODE   share of one core while the main menu waits 10 s
                                          (control-mode byte MODE), and peak memory
  vyx_bench.py VYX FOLDER title           wall time of the title sequence without a skip
                                          (from the window's showing), peak memory
  vyx_bench.py VYX FOLDER fullscreen      peak memory after Alt+Enter in the main menu
  vyx_bench.py VYX FOLDER latency TOOL    key press to picture in the settings menu
                                          (TOOL: key_latency), median and 99th percentile

Run on a display (bench/vyx/run.sh starts Xvfb); FOLDER holds the driver and the fonts.
"""
import os
import subprocess
import sys
import time

SETTINGS = "SETUP.GRA"


def write_settings(folder, control_mode):
    # The default record, as ZORDAN writes it, with the given control-mode byte.
    record = bytearray(190)
    for place, score in enumerate((3000, 2000, 1500, 1300, 1100)):
        record[13 * place:13 * place + 2] = score.to_bytes(2, "little")
        record[13 * place + 2] = 4
        record[13 * place + 3:13 * place + 7] = b"Ktos"
    record[68] = control_mode
    record[69] = 13
    record[70:83] = b"Pusta notatka"
    with open(os.path.join(folder, SETTINGS), "wb") as out:
        out.write(record)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def wait_for_window(timeout=20.0):
    """The window's id once it is visible, polled as fast as xdotool answers."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = xdotool("search", "--onlyvisible", "--name", "^Vyx$")
        if found:
            return found.split()[0]
        time.sleep(0.002)
    sys.exit("no window titled Vyx")


def cpu_seconds(pid):
    """CPU time of all the process's threads, to the nanosecond (the scheduler's
    own count; the clock ticks of /proc/PID/stat would give 0.1 % steps over 10 s)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total / 1e9


def start(vyx, folder):
    return subprocess.Popen([vyx], cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def peak_kib(pid):
    """The program's own peak resident memory so far, KiB (VmHWM); 0 once it has
    ended. Not ru_maxrss: a child's counts the Python process it was forked from."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def finish(process, ending=None, timeout=None):
    """Calls `ending` (what makes the program leave), waits for the end (killing a
    run still going after `timeout` s) and returns the peak memory, read before
    `ending` and until the end: VmHWM only grows, and goes with the process."""
    peak = peak_kib(process.pid)
    if ending:
        ending()
    deadline = None if timeout is None else time.monotonic() + timeout
    while True:
        peak = max(peak, peak_kib(process.pid))
        pid, status = os.waitpid(process.pid, os.WNOHANG)
        if pid:
            break
        if deadline is not None and time.monotonic() > deadline:
            process.kill()
            _, status = os.waitpid(process.pid, 0)
            break
        time.sleep(0.002)
    process.returncode = os.waitstatus_to_exitcode(status)
    return peak


def enter_menu(vyx, folder, mode=0):
    """Vyx started and past its title, in the main menu; the process and its window."""
    write_settings(folder, mode)
    process = start(vyx, folder)
    window = wait_for_window()
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "Return")
    time.sleep(2.0)  # the title ends at its first skip check, 1 s in
    return process, window


def menu_cpu(vyx, folder, mode):
    process, _ = enter_menu(vyx, folder, mode)
    cpu, wall = cpu_seconds(process.pid), time.monotonic()
    time.sleep(10.0)
    cpu, wall = cpu_seconds(process.pid) - cpu, time.monotonic() - wall
    peak = finish(process, lambda: xdotool("key", "Escape"))
    print(f"menu_cpu_percent {100.0 * cpu / wall:.2f}")
    print(f"exit_code {process.returncode}")
    print(f"peak_rss_kib {peak}")


def title(vyx, folder):
    write_settings(folder, 0)
    process = start(vyx, folder)
    window = wait_for_window()
    shown = time.monotonic()
    xdotool("windowfocus", "--sync", window)
    # ESC over and over: each skip check drops one, the rest wait in the key
    # buffer until the main menu takes one and leaves, the moment the title ends.
    keys = subprocess.Popen(["xdotool", "key", "--delay", "100", "--repeat", "200", "Escape"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak = finish(process)
    ended = time.monotonic()
    keys.kill()
    keys.wait()
    print(f"title_ms {1000 * (ended - shown):.0f}")
    print(f"exit_code {process.returncode}")
    print(f"peak_rss_kib {peak}")


def fullscreen(vyx, folder):
    process, window = enter_menu(vyx, folder)
    xdotool("key", "alt+Return")
    time.sleep(2.0)
    print(f"fullscreen_size {xdotool('getwindowgeometry', window).split()[-1]}")
    peak = finish(process, lambda: xdotool("key", "Escape"))
    print(f"exit_code {process.returncode}")
    print(f"peak_rss_kib {peak}")


def latency(vyx, folder, tool):
    process, window = enter_menu(vyx, folder)
    xdotool("key", "b")  # the settings menu: its option menus come and go at once
    time.sleep(1.0)
    result = subprocess.run([tool, window, "a", "Escape", "40"], capture_output=True, text=True)
    sys.stdout.write(result.stdout)
    xdotool("key", "Escape")
    time.sleep(0.5)
    xdotool("key", "Escape")
    time.sleep(0.5)
    xdotool("key", "Escape")
    finish(process)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    vyx, folder, figure = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    if figure == "menu-cpu" and len(sys.argv) == 5:
        menu_cpu(vyx, folder, int(sys.argv[4]))
    elif figure == "title":
        title(vyx, folder)
    elif figure == "fullscreen":
        fullscreen(vyx, folder)
    elif figure == "latency" and len(sys.argv) == 5:
        latency(vyx, folder, sys.argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
