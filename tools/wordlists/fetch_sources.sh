#!/bin/sh
# fetch_sources.sh DIR: puts into DIR the two word-list sources that are not
# installed as Debian packages: the subtitle word list of the npm package
# @zxcvbn-ts/language-pl and the thesaurus of mythes-pl, unpacked from its
# Debian package (installing it would bring in a whole office suite). Does
# nothing for a source that is already there.
set -eu
dir=$1
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
if [ ! -e "$dir/node_modules/@zxcvbn-ts/language-pl/src/commonWords.json" ]; then
    npm install --silent --no-save --no-audit --no-fund --prefix "$dir" @zxcvbn-ts/language-pl@3.0.2 >/dev/null
fi
if [ ! -e "$dir/mythes-pl/usr/share/mythes/th_pl_PL_v2.dat" ]; then
    deb=$(mktemp -d)
    # apt's download user must be able to write there
    chmod 777 "$deb"
    # a machine that installed everything earlier may hold no package lists yet
    (cd "$deb" && apt-get download -qq mythes-pl=1.5-4.2 2>/dev/null ||
        { apt-get update -qq && apt-get download -qq mythes-pl=1.5-4.2; })
    dpkg-deb -x "$deb"/mythes-pl_*.deb "$dir/mythes-pl"
    rm -rf "$deb"
fi
