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

# Each run gets its own display; 1024x768 gives a 640x480 window, a bigger screen
# a bigger start scale (the window fits in 80 % of it).
run() { (cd "$folder" && xvfb-run -a -s "-screen 0 ${2:-1024x768}x24" "$bench" "$1"); }
screen_for_scale() { echo "$((640 * $1 * 5 / 4 + 64))x$((480 * $1 * 5 / 4 + 48))"; }
value() { awk -v key="$1" '$1 == key { print $2 }'; }

delays=()
for _ in 1 2 3 4 5; do delays+=("$(run delay | value delay_ms)"); done
poll="$(run poll)"
presents=()
for scale in 1 2 3; do presents+=("$(run present "$(screen_for_scale "$scale")")"); done
accelerated="$(VYX_RENDERER=accelerated run present "$(screen_for_scale 3)")"
present_row() {  # the three figures of one present run
  echo "$(value whole_picture_us <<<"$1"); $(value one_letter_us <<<"$1"); $(value nothing_drawn_us <<<"$1")"
}

printf '%-58s %-36s %s\n' "figure" "measured" "goal"
printf '%-58s %-36s %s\n' "100 x (Rectangle, Delay(10)), wall ms, 5 runs" "${delays[*]}" "1000 (within 1 %)"
printf '%-58s %-36s %s\n' "KeyPressed without pause for 10 s, % of one core" "$(value cpu_percent <<<"$poll")" "under 0.3"
printf '%-58s %-36s %s\n' "  polls per second in that loop" "$(value polls_per_second <<<"$poll")" ""
for scale in 1 2 3; do
  printf '%-58s %-36s %s\n' "present at scale $scale, us: whole picture; a letter; nothing" \
    "$(present_row "${presents[$((scale - 1))]}")" "$([[ $scale == 3 ]] && echo "under 2000")"
done
printf '%-58s %-36s %s\n' "  the same at scale 3, VYX_RENDERER=accelerated" "$(present_row "$accelerated")" ""
