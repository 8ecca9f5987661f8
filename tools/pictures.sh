#!/usr/bin/env bash
# Remakes the README's pictures in docs/pictures/, drawn headless by the real code:
# Vyx's main menu, a word in the middle of its play, SETUP's main screen.
#   tools/pictures.sh [build-dir]     (default: build, configured already)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cmake --build "$build" --target vyx-shot bgi_driver stroked_fonts default_settings >/dev/null

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
for file in EGAVGA.BGI TRIP.CHR SANS.CHR SETUP.GRA; do cp "$build/game/$file" "$folder/"; done
mkdir -p "$root/docs/pictures"
for shot in main-menu:main-menu mid-word:mid-word setup-main:setup; do
  (cd "$folder" && "$build/tools/vyx-shot" "${shot%%:*}" "$root/docs/pictures/${shot#*:}.png")
  echo "docs/pictures/${shot#*:}.png"
done
