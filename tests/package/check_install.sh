#!/usr/bin/env bash
# Installs the build tree under a scratch prefix as `make install` does and checks that
# it lays out a game: the program in games/, a menu entry that starts it by that path,
# the man page in section 6, the completion, the licence and the changelog.
set -euo pipefail
build=$1 app_id=$2 version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; fail "cmake --install"; }
program=$prefix/games/poopisland
[ -x "$program" ] || fail "no games/poopisland under the prefix"
[ ! -e "$prefix/bin/poopisland" ] || fail "the program is in bin/ too"
desktop=$prefix/share/applications/$app_id.desktop
grep -qx "Exec=$program" "$desktop" || fail "the menu entry does not start $program: $(grep '^Exec' "$desktop")"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
gzip -dc "$prefix/share/man/man6/poopisland.6.gz" | grep -q '^\.TH POOPISLAND "6"' || fail "no man page in section 6"
grep -q 'complete .*_poopisland.* poopisland' "$prefix/share/bash-completion/completions/poopisland" ||
  fail "the completion is not for the poopisland command"
grep -q '^License: Expat' "$prefix/share/doc/poopisland/copyright" || fail "no copyright file"
gzip -dc "$prefix/share/doc/poopisland/changelog.gz" | head -n1 | grep -q "^poopisland ($version) " ||
  fail "the changelog's latest entry is not $version"
[ "$("$program" --version)" = "poopisland $version" ] || fail "the installed program does not run"
echo "ok: make install lays out the game under $prefix"
