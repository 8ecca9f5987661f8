#!/usr/bin/env bash
# Installs the Debian packages that building and playing need; with --tests also
# what the tests, the benchmarks and the web build add (tmux, Xvfb, clang with its
# format and tidy tools, emscripten, chromium, the package's builders and validators,
# XTEST and a window manager, and the word-list sources).
# Skips what is already there. Run as root on Debian.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libncurses-dev libsdl2-dev zlib1g-dev
  libgtest-dev
  hershey-fonts-data console-setup-linux
)
tests=false
if [[ "${1:-}" == "--tests" ]]; then
  tests=true
  packages+=(
    tmux xvfb xauth xdotool xclip libxtst-dev openbox
    clang clang-format clang-tidy
    emscripten chromium python3 node-qrcode-generator nats-server
    dpkg-dev debhelper file lintian desktop-file-utils appstream man-db
    wpolish libmorfologik-stemming-java hunspell-pl fortunes-pl dict-freedict-eng-pol dict-freedict-pol-eng
  )
fi

updated=false
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! $updated; then
    apt-get update -qq
    updated=true
  fi
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"
if $tests; then
  # libFuzzer and the sanitizer runtimes of the clang that is installed.
  clang_major=$(clang -dumpversion | cut -d. -f1)
  install_missing "libclang-rt-${clang_major}-dev"

  # The word-list sources that are no Debian package of their own, for the test
  # that remakes the word lists (a few megabytes, fetched once).
  # npm fetches one of them; a machine with Node.js from elsewhere has its own npm.
  command -v npm >/dev/null || install_missing npm
  here=$(cd "$(dirname "$0")" && pwd)
  sh "$here/wordlists/fetch_sources.sh" "${VYX_WORD_SOURCES:-/var/cache/vyx/word-sources}"

  # The page's NATS client for remote play, at the version and with the integrity
  # tools/npm/package-lock.json pins; the web build copies it from there.
  npm_dir=${VYX_NPM_DIR:-/var/cache/vyx/npm}
  if ! cmp -s "$here/npm/package-lock.json" "$npm_dir/package-lock.json" ||
     [[ ! -f "$npm_dir/node_modules/nats.ws/esm/nats.js" ]]; then
    mkdir -p "$npm_dir"
    cp "$here/npm/package.json" "$here/npm/package-lock.json" "$npm_dir/"
    (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund)
  fi
fi
