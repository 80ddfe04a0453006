#!/usr/bin/env bash
# The engine names neither the game nor its goods: the game gives it its identity and its
# rewards at start. Lists what names them in platform/ and fails.
#   tests/layering/check_engine_names.sh SOURCE_DIR
set -euo pipefail
if found=$(grep -rniE "poop.?island|vaccine" "$1/platform"); then
  echo "platform/ names the game:"
  echo "$found"
  exit 1
fi
echo "platform/ names no game"
