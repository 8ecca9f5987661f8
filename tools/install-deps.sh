#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; skips
# what is already there. Run as root on Debian.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libncurses-dev libsdl2-dev zlib1g-dev
  libgtest-dev
  hershey-fonts-data console-setup-linux
  tmux xvfb xauth xdotool x11-apps imagemagick
  wpolish
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
