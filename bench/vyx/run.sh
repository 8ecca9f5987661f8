#!/usr/bin/env bash
# Vyx's figures in a real window under Xvfb, printed as a table (never pass/fail).
#   bench/vyx/run.sh [build-dir]     (default: build; needs Vyx and the game folder built)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
vyx="$build/game/Vyx"
[[ -x "$vyx" ]] || { echo "build Vyx first: cmake --build $build --target Vyx" >&2; exit 1; }
for tool in xvfb-run xdotool python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$build/game/EGAVGA.BGI" "$build/game/TRIP.CHR" "$build/game/SANS.CHR" "$folder/"

# Each run gets its own display; 1024x768 gives a 640x480 window.
run() { xvfb-run -a -s "-screen 0 1024x768x24" python3 "$root/bench/vyx/vyx_bench.py" "$vyx" "$folder" "$@"; }
value() { awk -v key="$1" '$1 == key { print $2 }'; }

keyboard="$(run menu-cpu 0)"
both="$(run menu-cpu 2)"
titles=() firsts=() peaks=()
for _ in 1 2 3; do
  out="$(run title)"
  titles+=("$(value title_ms <<<"$out")")
  firsts+=("$(value first_picture_ms <<<"$out")")
  peaks+=("$(value peak_rss_kib <<<"$out")")
done

printf '%-62s %-20s %s\n' "figure" "measured" "goal"
printf '%-62s %-20s %s\n' "main menu waiting 10 s, % of one core, Keyboard mode" "$(value menu_cpu_percent <<<"$keyboard")" "under 2"
printf '%-62s %-20s %s\n' "main menu waiting 10 s, % of one core, KeyboardAndMouse mode" "$(value menu_cpu_percent <<<"$both")" "under 2"
printf '%-62s %-20s %s\n' "title sequence without a skip, wall ms, 3 runs" "${titles[*]}" "15000 (within 1 %)"
printf '%-62s %-20s %s\n' "start to the first picture in the window, ms, 3 runs" "${firsts[*]}" ""
printf '%-62s %-20s %s\n' "peak resident memory, KiB (menu runs; title runs)" \
  "$(value peak_rss_kib <<<"$keyboard") $(value peak_rss_kib <<<"$both"); ${peaks[*]}" ""
