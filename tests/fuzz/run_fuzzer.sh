#!/bin/sh
# run_fuzzer.sh FUZZER SEED_DIR SECONDS: fuzzes from a scratch copy of the seeds.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$2" "$work/corpus"
cd "$work"
"$1" -max_total_time="$3" -max_len=400 -timeout=20 -print_final_stats=1 "$work/corpus"
