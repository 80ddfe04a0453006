#!/usr/bin/env bash
# Builds the .deb of the build tree into a scratch folder and checks it as a distribution
# would: lintian finds no error or warning, nor (in a tree built with Debian's hardening
# flags, HARDENED=ON) a missing hardening flag; the metainfo
# validates with nothing above pedantic remarks; the man page shows its Korean example
# in a UTF-8 terminal.
set -euo pipefail
build=$1 app_id=$2 hardened=$3
source "$(dirname "$0")/build_deb.sh"

# lintian: errors and warnings, and the hardening tags it gives only as information.
status=0
lintian --display-info --fail-on error,warning "$deb" > "$scratch/lintian.txt" 2> "$scratch/lintian.err" || status=$?
cat "$scratch/lintian.txt"
grep -v 'running with root privileges' "$scratch/lintian.err" >&2 || true
! grep -qE '^(E|W): ' "$scratch/lintian.txt" || fail "lintian reports errors or warnings"
[ $status -eq 0 ] || fail "lintian could not check the package (exit $status)"
if [ "$hardened" = ON ] && grep -qE ': hardening-' "$scratch/lintian.txt"; then
  fail "the program lacks Debian's hardening flags"
fi

root=$scratch/root
dpkg -x "$deb" "$root"
share=$root/usr/share

# AppStream: nothing above pedantic.
appstreamcli validate --no-net --pedantic "$share/metainfo/$app_id.metainfo.xml" > "$scratch/appstream.txt" 2>&1 || true
cat "$scratch/appstream.txt"
if grep -qE '^(E|W|I): ' "$scratch/appstream.txt"; then fail "appstreamcli reports more than pedantic remarks"; fi
grep -q '<project_license>MIT</project_license>' "$share/metainfo/$app_id.metainfo.xml" || fail "metainfo has no project licence"

# The man page as a UTF-8 terminal shows it: the Korean nickname of its example.
page=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --local-file "$share/man/man6/poopisland.6.gz" 2>&1) ||
  fail "man could not render the page: $page"
[[ $page == *'poopisland prefs set NICK_NAME string "똥침왕"'* ]] ||
  fail "the man page's Korean example does not render: $(grep NICK_NAME <<<"$page")"

# The copyright file is machine-readable and names what comes from others.
copyright=$share/doc/poopisland/copyright
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
for license in Expat OFL-1.1 GPL-2 Zlib FTL libpng-2.0; do
  grep -qx "License: $license" "$copyright" || fail "copyright has no text of $license"
done
for from_others in 'NAVER Corporation' 'Noto Color Emoji' 'TimGM6mb'; do
  grep -q "$from_others" "$copyright" || fail "copyright does not name $from_others"
done
echo "ok: lintian, appstreamcli and the man page of $(basename "$deb")"
