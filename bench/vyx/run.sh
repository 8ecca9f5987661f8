#!/usr/bin/env bash
# Vyx's figures in a real window under Xvfb, printed as a table (never pass/fail).
#   bench/vyx/run.sh [build-dir]     (default: build; needs Vyx and the game folder built)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
vyx="$build/game/Vyx"
[[ -x "$vyx" ]] || { echo "build Vyx first: cmake --build $build --target Vyx" >&2; exit 1; }
latency_tool="$build/bench/window/key_latency"
first_picture="$build/bench/window/first_picture"
for tool in "$latency_tool" "$first_picture"; do
  [[ -x "$tool" ]] || { echo "build $(basename "$tool") first: cmake --build $build --target $(basename "$tool")" >&2; exit 1; }
done
for tool in xvfb-run xdotool python3 openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$build/game/EGAVGA.BGI" "$build/game/TRIP.CHR" "$build/game/SANS.CHR" "$folder/"

# Each run gets its own display; 1024x768 gives a 640x480 window.
run() { xvfb-run -a -s "-screen 0 1024x768x24" python3 "$root/bench/vyx/vyx_bench.py" "$vyx" "$folder" "$@"; }
value() { awk -v key="$1" '$1 == key { print $2 }'; }

# Full screen needs a window manager; openbox is a small one.
on_big_desktop() {
  xvfb-run -a -s "-screen 0 1920x1440x24" bash -c 'openbox >/dev/null 2>&1 & sleep 1; "$@"' on_big_desktop \
    python3 "$root/bench/vyx/vyx_bench.py" "$vyx" "$folder" "$@"
}

keyboard="$(run menu-cpu 0)"
fullscreen="$(on_big_desktop fullscreen)"
latency="$(run latency "$latency_tool")"
both="$(run menu-cpu 2)"
titles=() firsts=() peaks=()
for _ in 1 2 3; do
  out="$(run title)"
  titles+=("$(value title_ms <<<"$out")")
  peaks+=("$(value peak_rss_kib <<<"$out")")
done
# The title runs left a SETUP.GRA (Keyboard mode) in the folder.
for _ in 1 2 3 4 5; do
  firsts+=("$(cd "$folder" && xvfb-run -a -s "-screen 0 1024x768x24" "$first_picture" "$vyx" | value first_picture_ms)")
done

printf '%-62s %-36s %s\n' "figure" "measured" "goal"
printf '%-62s %-36s %s\n' "main menu waiting 10 s, % of one core, Keyboard mode" "$(value menu_cpu_percent <<<"$keyboard")" "under 0.3"
printf '%-62s %-36s %s\n' "main menu waiting 10 s, % of one core, KeyboardAndMouse mode" "$(value menu_cpu_percent <<<"$both")" "under 0.3"
printf '%-62s %-36s %s\n' "title sequence without a skip, wall ms, 3 runs" "${titles[*]}" "15000 (within 1 %)"
printf '%-62s %-36s %s\n' "start to the first picture in the window, ms, 5 runs" "${firsts[*]}" "under 40"
printf '%-62s %-36s %s\n' "peak resident memory, KiB (menu runs; title runs)" \
  "$(value peak_rss_kib <<<"$keyboard") $(value peak_rss_kib <<<"$both"); ${peaks[*]}" "under 25600"
printf '%-62s %-36s %s\n' "  the same in full screen at 1920x1440 (main menu)" "$(value peak_rss_kib <<<"$fullscreen")" \
  "under 25600"
printf '%-62s %-36s %s\n' "key press to picture, settings menu, ms: median; 99th pct" \
  "$(value latency_median_ms <<<"$latency"); $(value latency_p99_ms <<<"$latency")" "under 10"
