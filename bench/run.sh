#!/usr/bin/env bash
# Every figure of the three programs in one table (printed, never pass/fail):
# idle CPU of each wait, the paced waits against their specified lengths,
# start-up times, peak memory, the headless speed of a whole tournament, and the
# web page (weight, first picture, idle CPU, title pace) and remote play (the other
# phone's picture, 1,000 rooms on one relay, a tournament's bytes) when build-web has its site.
#   bench/run.sh [build-dir]     (default: build; needs the programs and bench/programs built)
# Takes about six minutes: every CPU figure is read over 10 s of a real run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
for program in game/Vyx game/SETUP game/ZORDAN bench/programs/tournament_bench bench/programs/resume_bench \
  bench/programs/game_waits_bench \
  bench/window/window_bench bench/window/key_latency bench/window/first_picture; do
  [[ -x "$build/$program" ]] || { echo "build $program first: cmake --build $build" >&2; exit 1; }
done
for tool in xvfb-run xdotool tmux python3 openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/install-deps.sh)" >&2; exit 1; }
done

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
for file in EGAVGA.BGI TRIP.CHR SANS.CHR Vyx1.dat Vyx2.dat SETUP.GRA; do cp "$build/game/$file" "$folder/"; done

# Each window run gets its own display; 1024x768 holds the 640x480 window.
on_display() { xvfb-run -a -s "-screen 0 1024x768x24" "$@"; }
value() { awk -v key="$1" '$1 == key { $1 = ""; sub(/^ /, ""); print }'; }
rows=()
row() { rows+=("$1"$'\x1f'"$2"$'\x1f'"$3"); }

# The rows of the window backend's, the game shell's and the web page's own benchmark
# tables (run on build, or on the given folder), cut at the columns of their headers;
# a value wider than its column keeps its line's rest.
take_table() {
  local script="$1" folder="${2:-$build}" figure measured goal
  [[ -x "$script" ]] || { row "${script#"$root"/} missing" "n/a" ""; return; }
  while IFS=$'\x1f' read -r figure measured goal; do
    row "$figure" "$measured" "$goal"
  done < <("$script" "$folder" | awk '
    function rtrim(text) { sub(/ +$/, "", text); return text }
    NR == 1 { m = index($0, "measured"); g = index($0, "goal"); next }
    {
      if (length($0) >= g && substr($0, g - 2, 2) == "  ") {
        measured = rtrim(substr($0, m, g - m)); goal = substr($0, g)
      } else {
        measured = rtrim(substr($0, m)); goal = ""
      }
      printf "%s\x1f%s\x1f%s\n", rtrim(substr($0, 1, m - 1)), measured, goal
    }')
}
take_table "$root/bench/window/run.sh"
take_table "$root/bench/vyx/run.sh"
if [[ -f "$root/build-web/site/index.html" ]]; then
  take_table "$root/bench/web/run.sh" "$root/build-web"
  take_table "$root/bench/remote/run.sh" "$root/build-web"
else
  row "web page figures (build the site: build-web)" "n/a" ""
fi

waits="$root/bench/programs/vyx_waits.py"
for state in letter-entry score-list settings-menu; do
  out="$(on_display python3 "$waits" "$build/game/Vyx" "$folder" "$state")"
  key="${state//-/_}"
  row "Vyx waiting 10 s in the ${state/-/ }, % of one core" "$(value "${key}_cpu_percent" <<<"$out")" "under 0.3"
  [[ "$state" == letter-entry ]] && peak="$(value letter_entry_peak_rss_kib <<<"$out")"
done
out="$(on_display python3 "$waits" "$build/bench/programs/game_waits_bench" "$folder" draw-command)"
row "Vyx waiting 10 s at the draw command, % of one core" "$(value draw_command_cpu_percent <<<"$out")" "under 0.3"
out="$(cd "$folder" && on_display "$build/bench/programs/game_waits_bench" guess-row)"
row "ShowGuessRow, wall ms, the five rows of a word" "$(value guess_row_ms <<<"$out")" "1500 (within 1 %)"

out="$(python3 "$root/bench/programs/text_programs.py" "$build/game/SETUP" "$build/game/ZORDAN" "$folder")"
row "SETUP polling 10 s at its menu bar in tmux, % of one core" "$(value setup_menu_bar_cpu_percent <<<"$out")" "under 0.3"
row "SETUP key to screen output in tmux, ms, median p99: menu bar" "$(value setup_menu_bar_key_ms <<<"$out")" "under 10"
row "  the same in a menu (Down)" "$(value setup_menu_key_ms <<<"$out")" "under 10"
row "SETUP start to its main screen in tmux, ms" "$(value setup_first_screen_ms <<<"$out")" ""
row "ZORDAN start to its question in tmux, ms" "$(value zordan_first_screen_ms <<<"$out")" ""
row "peak resident memory, KiB: Vyx in a word; SETUP; ZORDAN" \
  "$peak; $(value setup_peak_rss_kib <<<"$out"); $(value zordan_peak_rss_kib <<<"$out")" "Vyx under 25600; 5120"
row "  shared libraries SETUP; ZORDAN map in the terminal" \
  "$(value setup_libraries <<<"$out"); $(value zordan_libraries <<<"$out")" ""
row "--version, wall ms, median of 50: SETUP; ZORDAN" \
  "$(value setup_version_ms <<<"$out"); $(value zordan_version_ms <<<"$out")" "under 3"

out="$(cd "$folder" && "$build/bench/programs/tournament_bench" 5)"
row "headless tournaments per second (one core, virtual clock)" "$(value tournaments_per_second <<<"$out")" ""
row "  virtual minutes of play per tournament" "$(value virtual_minutes_per_tournament <<<"$out")" ""
out="$(cd "$folder" && "$build/bench/programs/resume_bench" 20)"
row "resume of a tournament stopped at word 20, ms, median max" "$(value resume_last_word_ms <<<"$out")" "under 300"

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(uname -srm), nproc $(nproc),"   \
  "$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), build $(basename "$build")"
echo
printf '%-62s %-36s %s\n' "figure" "measured" "goal"
for entry in "${rows[@]}"; do
  IFS=$'\x1f' read -r figure measured goal <<<"$entry"
  printf '%-62s %-36s %s\n' "$figure" "$measured" "$goal"
done
