#!/bin/sh
# Remakes data/words/easy.txt and hard.txt from the sources named in
# data/words/README.md. Needs python3 and the Debian packages
# libmorfologik-stemming-java, hunspell-pl, wpolish, fortunes-pl,
# dict-freedict-eng-pol and dict-freedict-pol-eng. The two other sources are
# taken from $VYX_WORD_SOURCES as fetch_sources.sh filled it; without that
# variable they are fetched into a temporary folder, deleted afterwards.
# Extra arguments go to make_wordlists.py (--out DIR, --review FILE).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ -n "${VYX_WORD_SOURCES:-}" ]; then
    sources=$VYX_WORD_SOURCES
else
    sources=$(mktemp -d)
    trap 'rm -rf "$sources"' EXIT INT TERM
    sh "$here/fetch_sources.sh" "$sources"
fi
python3 "$here/make_wordlists.py" --sources "$sources" "$@"
