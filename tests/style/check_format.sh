#!/usr/bin/env bash
# Every C++ file of the project is as clang-format writes it (.clang-format at the root):
# lists the files that are not, and fails. Build trees are left out.
#   tests/style/check_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
mapfile -d '' files < <(find app ads bench content core game items platform presentation scenes screens server tests \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
clang-format-14 --style=file --dry-run --Werror "${files[@]}"
echo "${#files[@]} files as clang-format writes them"
