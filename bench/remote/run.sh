#!/usr/bin/env bash
# Remote play's figures, printed as a table (never pass/fail):
#   bench/remote/run.sh [web-build-dir]     (default: build-web; needs its site built)
# The page's key to the other phone's picture through a relay with 80 ms added each
# way, 1,000 simulated rooms on one nats-server, and the bytes of a whole tournament.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
site="$(cd "${1:-$root/build-web}" && pwd)/site"
[[ -f "$site/index.html" ]] || { echo "build the site first: emcmake cmake -S . -B build-web && cmake --build build-web" >&2; exit 1; }
command -v nats-server >/dev/null || { echo "nats-server is not installed (tools/install-deps.sh --tests)" >&2; exit 1; }

run() { GAME_DIR="$root/build/game" VYX_GAME_DIR="$root/build/game" VYX_GOLDEN_DIR="$root/tests/golden/pictures" \
        PYTHONDONTWRITEBYTECODE=1 python3 "$root/bench/remote/remote_bench.py" "$site" "$@"; }
value() { awk -v key="$1" '$1 == key { print $2 }'; }

keys="$(run latency)"
# 1,000 rooms of two devices on one server: its client port only, on 127.0.0.1.
folder="$(mktemp -d)"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'listen: 127.0.0.1:%s\n' "$port" >"$folder/relay.conf"
nats-server -c "$folder/relay.conf" >"$folder/relay.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$folder"' EXIT
sleep 1
ulimit -n 8192
load="$(node "$root/bench/remote/load.js" "$port" 1000 20)"
field() { sed -n "s/.*\"$1\":\"\\{0,1\\}\\([0-9.]*\\).*/\\1/p" <<<"$load"; }
bytes="$(run bytes)"

printf '%-62s %-20s %s\n' "figure" "measured" "goal"
printf '%-62s %-20s %s\n' "remote key to the other phone's picture, +80 ms each way, median; p99 ms" \
  "$(value remote_key_median_ms <<<"$keys"); $(value remote_key_p99_ms <<<"$keys")" "under 250; under 250"
printf '%-62s %-20s %s\n' "1,000 rooms on one nats-server, messages/s; median; p99 ms" \
  "$(field perSecond); $(field medianMs); $(field p99Ms)" "p99 under 50"
printf '%-62s %-20s %s\n' "bytes sent per tournament, first device; second device" \
  "$(value remote_tournament_bytes_host <<<"$bytes"); $(value remote_tournament_bytes_guest <<<"$bytes")" ""
