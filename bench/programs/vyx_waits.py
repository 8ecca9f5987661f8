#!/usr/bin/env python3
"""Share of one core while Vyx waits, in a real window, as "name value" lines.

  vyx_waits.py VYX FOLDER STATE     STATE: letter-entry, score-list, settings-menu
  vyx_waits.py BENCH FOLDER draw-command   (BENCH: game_waits_bench)

Vyx runs with control mode KeyboardAndMouse and two players; it is led to the state
with xdotool and its CPU time is read from /proc over 10 s. FOLDER holds the driver,
the fonts and the word lists. Run on a display (bench/run.sh starts Xvfb).
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "vyx"))
from vyx_bench import cpu_seconds, finish, start, wait_for_window, write_settings, xdotool  # noqa: E402

MEASURE_S = 10.0


def measure(process):
    cpu, wall = cpu_seconds(process.pid), time.monotonic()
    time.sleep(MEASURE_S)
    cpu, wall = cpu_seconds(process.pid) - cpu, time.monotonic() - wall
    return 100.0 * cpu / wall


def keys(*names, pause=0.3):
    for name in names:
        xdotool("key", name)
        time.sleep(pause)


def type_text(text):
    xdotool("type", "--delay", "50", text)
    time.sleep(0.3)


def report(state, percent, process, peak):
    print(f"{state}_cpu_percent {percent:.2f}")
    print(f"{state}_exit_code {process.returncode}")
    print(f"{state}_peak_rss_kib {peak}")


def vyx_state(vyx, folder, state):
    write_settings(folder, 2)
    process = start(vyx, folder)
    window = wait_for_window()
    xdotool("windowfocus", "--sync", window)
    keys("Return")
    time.sleep(2.0)  # the title ends at its first skip check
    if state == "letter-entry":
        keys("a")
        type_text("Ala")
        keys("Return")
        type_text("Ola")
        keys("Return")
        # Who begins (2 s), the banner (3 s), both boards dealt (3 s), who starts the word (2 s).
        time.sleep(13.0)
        percent = measure(process)
        keys("Escape", pause=1.5)
        keys("t", pause=3.0)  # ends the game: back to the main menu
    elif state == "score-list":
        keys("c", pause=1.0)
        percent = measure(process)
        keys("space", pause=1.0)
    elif state == "settings-menu":
        keys("b", pause=1.0)
        percent = measure(process)
        keys("Escape", pause=1.0)
    else:
        sys.exit(__doc__)
    report(state.replace("-", "_"), percent, process, finish(process, lambda: keys("Escape"), timeout=20.0))


def draw_command(bench, folder):
    process = subprocess.Popen([bench, "draw-command"], cwd=folder, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    if process.stdout.readline().strip() != "ready":
        sys.exit("game_waits_bench did not reach the draw command")
    window = wait_for_window()
    xdotool("windowfocus", "--sync", window)
    time.sleep(1.0)
    percent = measure(process)
    # Two draws (the second may not come after a red ball); the program ends after them.
    keys("space", pause=8.0)
    report("draw_command", percent, process, finish(process, lambda: keys("space"), timeout=20.0))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, folder, state = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    if state == "draw-command":
        draw_command(program, folder)
    else:
        vyx_state(program, folder, state)


if __name__ == "__main__":
    main()
