#!/usr/bin/env bash
# The web page's figures in Debian's headless chromium, printed as a table (never pass/fail).
#   bench/web/run.sh [web-build-dir] [commit]     (default: build-web; needs its site built)
# With a commit, the page's own files as they were there (web/site/, the same programs)
# are measured beside this site, interleaved: the figures the page's drawing sets.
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
# A phone-class CPU: chromium's CPU throttling at 4x; the first picture by the page's
# figure and by the frame that shows it, 10 fresh browsers.
slow_firsts=() slow_frames=()
for _ in 1 2 3 4 5 6 7 8 9 10; do
  first="$(run first-picture --throttle)"
  slow_firsts+=("$(value first_picture_ms <<<"$first")")
  slow_frames+=("$(value first_frame_ms <<<"$first")")
done
under=0
for ms in "${slow_frames[@]}"; do (( ms < 400 )) && under=$((under + 1)); done
slow_menu="$(run menu-cpu 0 --throttle | value menu_cpu_percent)"
taps="$(run tap --throttle)"
guess_taps="$(run tap-guess --throttle)"
memory="$(run memory)"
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
printf '%-62s %-20s %s\n' "web first picture, CPU 4x slower, ms, 10 fresh browsers" "${slow_firsts[*]}" "under 400"
printf '%-62s %-20s %s\n' "  the frame that shows it, ms; how many under 400" "${slow_frames[*]}; $under" "9 of 10"
printf '%-62s %-20s %s\n' "web main menu waiting 10 s, CPU 4x slower, % of a core" "$slow_menu" "under 0.5"
printf '%-62s %-20s %s\n' "web tap on a page key to its picture drawn, menus, CPU 4x, median; p99 ms" \
  "$(value tap_median_ms <<<"$taps"); $(value tap_p99_ms <<<"$taps")" "7 or better"
printf '%-62s %-20s %s\n' "  to the frame that shows it, median; p99 ms" \
  "$(value tap_frame_median_ms <<<"$taps"); $(value tap_frame_p99_ms <<<"$taps")" "under 15; under 30"
printf '%-62s %-20s %s\n' "web tap on a letter key in a guess to its frame, CPU 4x, median; most" \
  "$(value tap_guess_frame_median_ms <<<"$guess_taps"); $(value tap_guess_frame_most_ms <<<"$guess_taps")" "most under 220"
printf '%-62s %-20s %s\n' "web renderer PSS; private; written, phone 390x844 at 3, menu, MB" \
  "$(value renderer_pss_mb <<<"$memory"); $(value renderer_private_mb <<<"$memory"); $(value renderer_written_mb <<<"$memory")" "PSS under 40"
printf '%-62s %-20s %s\n' "  a minute later, the service worker stopped, MB" \
  "$(value renderer_pss_later_mb <<<"$memory"); $(value renderer_private_later_mb <<<"$memory"); $(value renderer_written_later_mb <<<"$memory")" "PSS under 40"
printf '%-62s %-20s %s\n' "web resume of a tournament stopped at word 20, CPU 4x, ms" "${resumes[*]:-build/ first}" "under 1000"

# The page as it was at the commit beside this one: each figure taken in turn, 3 times.
if [[ -n "${2:-}" ]]; then
  older="$(mktemp -d)"
  trap 'rm -rf "$journal" "$older"' EXIT
  cp -r "$site"/. "$older"/
  # The page's own files from the commit; what the build writes stays this site's.
  for file in $(git -C "$root" ls-tree -r --name-only HEAD web/site/); do rm -f "$older/${file#web/site/}"; done
  for file in $(git -C "$root" ls-tree -r --name-only "$2" web/site/); do
    mkdir -p "$(dirname "$older/${file#web/site/}")"
    git -C "$root" show "$2:$file" >"$older/${file#web/site/}"
  done
  older_run() { PYTHONDONTWRITEBYTECODE=1 python3 "$root/bench/web/web_bench.py" "$older" "$@"; }
  before_drawn=() now_drawn=() before_frames=() now_frames=() before_memory=() now_memory=() before_later=() now_later=()
  for _ in 1 2 3; do
    taps="$(older_run tap --throttle)"
    before_drawn+=("$(value tap_median_ms <<<"$taps")") before_frames+=("$(value tap_frame_median_ms <<<"$taps")")
    taps="$(run tap --throttle)"
    now_drawn+=("$(value tap_median_ms <<<"$taps")") now_frames+=("$(value tap_frame_median_ms <<<"$taps")")
    memory="$(older_run memory)"
    before_memory+=("$(value renderer_written_mb <<<"$memory")") before_later+=("$(value renderer_written_later_mb <<<"$memory")")
    memory="$(run memory)"
    now_memory+=("$(value renderer_written_mb <<<"$memory")") now_later+=("$(value renderer_written_later_mb <<<"$memory")")
  done
  printf '\n%-62s %-20s %-20s %s\n' "the page at $2 against this one" "before" "now" "goal"
  printf '%-62s %-20s %-20s %s\n' "web tap on a page key to its picture drawn, menus, CPU 4x, median ms" \
    "${before_drawn[*]}" "${now_drawn[*]}" "7 or better"
  printf '%-62s %-20s %-20s %s\n' "web tap on a page key to its frame, menus, CPU 4x, median ms" \
    "${before_frames[*]}" "${now_frames[*]}" "smaller"
  printf '%-62s %-20s %-20s %s\n' "web renderer memory written, phone 390x844 at 3, main menu, MB" \
    "${before_memory[*]}" "${now_memory[*]}" "smaller"
  printf '%-62s %-20s %-20s %s\n' "  a minute later, MB" "${before_later[*]}" "${now_later[*]}" "smaller"
fi
