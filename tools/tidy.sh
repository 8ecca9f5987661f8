#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over every source a build
# compiles; exits 1 when it finds anything.
#   tools/tidy.sh BUILD_DIR [JOBS]
# The build must be configured with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON. The layer
# probes are sources that must not compile, so they are left out.
set -euo pipefail
build=${1:?usage: tools/tidy.sh BUILD_DIR [JOBS]}
jobs=${2:-4}
[[ -f "$build/compile_commands.json" ]] || { echo "$build has no compile_commands.json" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f -- "$log"' EXIT
run-clang-tidy -p "$build" -j "$jobs" -quiet '^(?!.*/tests/layers/layer_probe_).*' > "$log" 2>&1 || true
findings=$(grep -E '(warning|error): ' "$log" | sort -u || true)
if [[ -n "$findings" ]]; then
  printf '%s\n' "$findings"
  echo "$(printf '%s\n' "$findings" | wc -l) clang-tidy findings" >&2
  exit 1
fi
