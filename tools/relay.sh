#!/usr/bin/env bash
# tools/relay.sh [PORT] [ADDRESS]: a relay for remote play on this machine: Debian's
# nats-server with its WebSocket listener on ADDRESS:PORT (127.0.0.1:4224 unless
# given; the site's remote/config.json names ws://127.0.0.1:4224). Its client port is
# a free one on 127.0.0.1. It runs in the foreground until Ctrl-C.
set -euo pipefail
port=${1:-4224}
address=${2:-127.0.0.1}
if ! command -v nats-server >/dev/null; then
  echo "relay.sh: nats-server is missing: apt-get install nats-server (or bash tools/install-deps.sh --tests)" >&2
  exit 1
fi
config=$(mktemp --suffix=.conf)
trap 'rm -f "$config"' EXIT
cat >"$config" <<CONF
listen: 127.0.0.1:-1
# A room's messages are a few hundred bytes; nothing is kept.
max_payload: 65536
websocket {
  listen: "$address:$port"
  no_tls: true
}
CONF
echo "relay.sh: remote play's relay at ws://$address:$port (the page: ?relay=ws://$address:$port)"
nats-server -c "$config" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$config"' EXIT INT TERM
wait "$server"
