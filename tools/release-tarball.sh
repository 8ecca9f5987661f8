#!/usr/bin/env bash
# The release tarball vyx-VERSION.tar.xz of a commit (a tag such as v1.1.0, or
# HEAD), written into OUT-FOLDER: git archive of the tree, so the same commit
# always gives the same bytes, and everything the build needs is inside it.
#   tools/release-tarball.sh [REF [OUT-FOLDER]]
set -euo pipefail
ref=${1:-HEAD}
out=${2:-.}
here=$(cd "$(dirname "$0")/.." && pwd)
version=$(git -C "$here" show "$ref:CMakeLists.txt" | sed -n 's/^project(Vyx VERSION \([0-9.]*\) .*/\1/p')
[[ -n $version ]] || { echo "release-tarball.sh: no project version in $ref:CMakeLists.txt" >&2; exit 1; }
tarball=$out/vyx-$version.tar.xz
git -C "$here" archive --format=tar --prefix="vyx-$version/" "$ref" | xz -9 -T1 > "$tarball"
echo "$tarball"
