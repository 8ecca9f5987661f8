#!/usr/bin/env bash
# The window backend's figures under Xvfb, printed as a table (never pass/fail).
#   bench/window/run.sh [build-dir]     (default: build; needs window_bench built)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
bench="$build/bench/window/window_bench"
[[ -x "$bench" ]] || { echo "build window_bench first: cmake --build $build --target window_bench" >&2; exit 1; }

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$build/game/EGAVGA.BGI" "$build/game/TRIP.CHR" "$build/game/SANS.CHR" "$folder/"

# Each run gets its own display; 1024x768 gives a 640x480 window.
run() { (cd "$folder" && xvfb-run -a -s "-screen 0 1024x768x24" "$bench" "$1"); }
value() { awk -v key="$1" '$1 == key { print $2 }'; }

delays=()
for _ in 1 2 3 4 5; do delays+=("$(run delay | value delay_ms)"); done
poll="$(run poll)"

printf '%-58s %-22s %s\n' "figure" "measured" "goal"
printf '%-58s %-22s %s\n' "100 x (Rectangle, Delay(10)), wall ms, 5 runs" "${delays[*]}" "1000 (within 1 %)"
printf '%-58s %-22s %s\n' "KeyPressed without pause for 10 s, % of one core" "$(value cpu_percent <<<"$poll")" "under 2"
printf '%-58s %-22s %s\n' "  polls per second in that loop" "$(value polls_per_second <<<"$poll")" ""
