#!/usr/bin/env bash
# Builds the .deb of the build tree into a scratch folder, unpacks it into a scratch
# root and checks what a desktop needs: the files, their validators, the declared
# dependencies, the man page, the completion, and that the installed game runs.
set -euo pipefail
build=$1 app_id=$2 version=$3
source "$(dirname "$0")/build_deb.sh"

[ "$(dpkg-deb -f "$deb" Package)" = poopisland ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), expected $version"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libbox2d2 libsqlite3-0 \
         fonts-nanum fonts-noto-color-emoji timgm6mb-soundfont; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
share=$root/usr/share
[ -x "$root/usr/games/poopisland" ] || fail "no /usr/games/poopisland"
for f in applications/$app_id.desktop metainfo/$app_id.metainfo.xml man/man6/poopisland.6.gz \
         bash-completion/completions/poopisland; do
  [ -s "$share/$f" ] || fail "missing /usr/share/$f"
done
for size in 16 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  # PNG signature, then the IHDR chunk with the width and height.
  want=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size")
  [ "$(head -c 24 "$icon" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "$want" ] || fail "icon $size is not a ${size}x${size} PNG"
done
unexpected=$(cd "$root" && find . -type f | grep -v -e '^./usr/games/' -e '^./usr/share/' || true)
[ -z "$unexpected" ] || fail "files outside /usr/games and /usr/share: $unexpected"

desktop-file-validate "$share/applications/$app_id.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;ArcadeGame;' "$share/applications/$app_id.desktop" || fail "categories"
grep -qx "Icon=$app_id" "$share/applications/$app_id.desktop" || fail "icon name"
grep -qx "Exec=/usr/games/poopisland" "$share/applications/$app_id.desktop" || fail "the menu entry does not start /usr/games/poopisland"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
for control in touch gamepad keyboard; do
  grep -q "<control>$control</control>" "$share/metainfo/$app_id.metainfo.xml" || fail "metainfo lacks $control"
done
grep -q '<screenshot' "$share/metainfo/$app_id.metainfo.xml" || fail "metainfo has no screenshots"

man=$(gzip -dc "$share/man/man6/poopisland.6.gz")
[[ $man == *'.TH POOPISLAND "6"'* ]] || fail "man page is not in section 6"
[[ $man == *'\-\-scene'* && $man == *'progress.db'* ]] || fail "man page lacks the options or the files"

# The completion offers options, commands, scenes and prefs keys.
complete_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _poopisland
           echo "${COMPREPLY[*]}"' _ "$share/bash-completion/completions/poopisland" "$@"
}
[[ " $(complete_words poopisland --sce) " == *" --scene "* ]] || fail "completion of --sce"
[[ " $(complete_words poopisland --scene Game) " == *" GameScene "* ]] || fail "completion of scene names"
[[ " $(complete_words poopisland pr) " == " prefs " ]] || fail "completion of commands"
[[ " $(complete_words poopisland prefs get NICK) " == " NICK_NAME " ]] || fail "completion of prefs keys"

# The installed game runs: its version, and a short headless game on a scratch record.
[ "$("$root/usr/games/poopisland" --version)" = "poopisland $version" ] || fail "--version"
printf 'wait scene StartGame 5\nwait 0.5\nexpect scene StartGame\nquit\n' > "$scratch/play.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$root/usr/games/poopisland" --headless --store "$scratch/record/progress.db" --script "$scratch/play.txt" ||
  fail "the installed game did not run"
[ -s "$scratch/record/progress.db" ] || fail "the installed game kept no record"
echo "ok: $(basename "$deb")"
