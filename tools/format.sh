#!/usr/bin/env bash
# Formats the C++ sources with the checked-in .clang-format.
#   tools/format.sh           formats every tracked .cpp and .h in place
#   tools/format.sh --check   lists the files it would change; exits 1 when there are any
# The tables laid out by hand (code page, glyphs) are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

kept_as_written=(common/platform/cp437.cpp common/platform/font_glyphs_8x8.cpp
                 common/platform/font_glyphs_8x16.cpp)

files=()
while IFS= read -r file; do
  for kept in "${kept_as_written[@]}"; do
    [[ "$file" == "$kept" ]] && continue 2
  done
  files+=("$file")
done < <(git ls-files '*.cpp' '*.h')

if [[ "${1:-}" == "--check" ]]; then
  changed=0
  for file in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$file" > /dev/null 2>&1; then
      echo "$file"
      changed=$((changed + 1))
    fi
  done
  echo "$changed of ${#files[@]} files would change" >&2
  [[ $changed -eq 0 ]]
else
  clang-format -i "${files[@]}"
fi
