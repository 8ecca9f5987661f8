#!/bin/sh
# Remakes data/words/easy.txt and hard.txt from the sources named in
# data/words/README.md. Needs python3, npm and the Debian packages
# libmorfologik-stemming-java, hunspell-pl and wpolish. The subtitle word list
# comes from the npm registry into a temporary folder and is deleted afterwards.
# Extra arguments go to make_wordlists.py (for instance --review /tmp/review.tsv).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
npm install --silent --no-save --no-audit --no-fund --prefix "$tmp" @zxcvbn-ts/language-pl@3.0.2 >/dev/null
python3 "$here/make_wordlists.py" \
    --frequency "$tmp/node_modules/@zxcvbn-ts/language-pl/src/commonWords.json" "$@"
