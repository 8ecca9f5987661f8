#!/usr/bin/env bash
# The web page's figures in Debian's headless chromium, printed as a table (never pass/fail).
#   bench/web/run.sh [web-build-dir]     (default: build-web; needs its site built)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
site="$(cd "${1:-$root/build-web}" && pwd)/site"
[[ -f "$site/index.html" ]] || { echo "build the site first: emcmake cmake -S . -B build-web && cmake --build build-web" >&2; exit 1; }
[[ -x /usr/bin/chromium ]] || { echo "chromium is not installed (tools/install-deps.sh --tests)" >&2; exit 1; }

run() { PYTHONDONTWRITEBYTECODE=1 python3 "$root/bench/web/web_bench.py" "$site" "$@"; }
value() { awk -v key="$1" '$1 == key { print $2 }'; }

weight="$(run weight)"
firsts=() titles=()
for _ in 1 2 3; do firsts+=("$(run first-picture | value first_picture_ms)"); done
keyboard="$(run menu-cpu 0 | value menu_cpu_percent)"
both="$(run menu-cpu 2 | value menu_cpu_percent)"
for _ in 1 2 3; do titles+=("$(run title | value title_ms)"); done
# A phone-class CPU: chromium's CPU throttling at 4x.
slow_firsts=()
for _ in 1 2 3; do slow_firsts+=("$(run first-picture --throttle | value first_picture_ms)"); done
slow_menu="$(run menu-cpu 0 --throttle | value menu_cpu_percent)"
taps="$(run tap --throttle)"
# A tournament stopped at its last word, its journal made by the native resume_bench.
journal="$(mktemp -d)"
trap 'rm -rf "$journal"' EXIT
native="$root/build"
resumes=()
if [[ -x "$native/bench/programs/resume_bench" ]]; then
  for file in EGAVGA.BGI TRIP.CHR SANS.CHR Vyx1.dat Vyx2.dat; do cp "$native/game/$file" "$journal/"; done
  (cd "$journal" && "$native/bench/programs/resume_bench" journal)
  for _ in 1 2 3; do resumes+=("$(run resume "$journal" --throttle | value resume_ms)"); done
fi

kib() { awk -v bytes="$1" 'BEGIN { printf "%.0f KiB", bytes / 1024 }'; }
printf '%-62s %-20s %s\n' "figure" "measured" "goal"
printf '%-62s %-20s %s\n' "web page, all files; gzip -9" \
  "$(kib "$(value site_bytes <<<"$weight")"); $(kib "$(value site_gzip_bytes <<<"$weight")")" "under 1 MB compressed"
printf '%-62s %-20s %s\n' "web page load to the first picture, ms, 3 fresh browsers" "${firsts[*]}" "under 300"
printf '%-62s %-20s %s\n' "web main menu waiting 10 s, % of a core (renderer), Keyboard" "$keyboard" "under 2"
printf '%-62s %-20s %s\n' "web main menu waiting 10 s, % of a core (renderer), K+M" "$both" "under 2"
printf '%-62s %-20s %s\n' "web title sequence without a skip, wall ms, 3 runs" "${titles[*]}" "15000 (within 1 %)"
printf '%-62s %-20s %s\n' "web first picture, CPU 4x slower, ms, 3 fresh browsers" "${slow_firsts[*]}" "under 400"
printf '%-62s %-20s %s\n' "web main menu waiting 10 s, CPU 4x slower, % of a core" "$slow_menu" "under 0.5"
printf '%-62s %-20s %s\n' "web tap on a page key to the new picture, CPU 4x, median; p99 ms" \
  "$(value tap_median_ms <<<"$taps"); $(value tap_p99_ms <<<"$taps")" "under 50; under 50"
printf '%-62s %-20s %s\n' "web resume of a tournament stopped at word 20, CPU 4x, ms" "${resumes[*]:-build/ first}" "under 1000"
