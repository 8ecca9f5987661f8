#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests through CTest:
# the normal build with the web site beside it, the same suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a bounded run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --tests
jobs=$(nproc)

echo "== web site (emscripten)"
emcmake cmake -S . -B build-web -DVYX_WERROR=ON
cmake --build build-web -j"$jobs"

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYX_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure --timeout 300

echo "== sanitizers (address, undefined behaviour)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVYX_SANITIZE=ON -DVYX_WERROR=ON
cmake --build build-sanitize -j"$jobs"
# The terminal programs run sanitized in tmux too. The real-window and browser runs
# are covered above: here the display server's libraries would only add their own leaks.
ctest --test-dir build-sanitize -j"$jobs" --output-on-failure --timeout 600 -LE 'window|web|remote'

echo "== fuzzing"
# Each fuzzer runs this long; the four run side by side where cores allow.
fuzz_seconds=${VYX_FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DVYX_FUZZ=ON -DVYX_SANITIZE=ON \
  -DVYX_FUZZ_SECONDS="$fuzz_seconds" -DVYX_WERROR=ON
cmake --build build-fuzz -j"$jobs" --target fuzz_settings fuzz_words fuzz_keys fuzz_draw
ctest --test-dir build-fuzz -L fuzz -j"$jobs" --output-on-failure --timeout $((fuzz_seconds + 120))
