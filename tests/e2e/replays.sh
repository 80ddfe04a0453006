#!/usr/bin/env bash
# Recorded games play again: every scripted game (the autoplayer, items, the music show,
# pauses, a player's own thumbs, the back key) on a scratch record, then each replay
# kept beside it is played again with --replay --check, which must print "match" and
# exit 0. Then files that are cut short, garbled, too large or no file at all: exit 2
# with a reason. Usage: replays.sh BIN SCRIPTS_DIR WORK GAMES [FIRST_SEED] [CHECK_BIN]
# (CHECK_BIN plays the replays: another build of the game, such as the browser's).
set -uo pipefail
bin=$1 scripts=$2 work=$3 games=$4 seed=${5:-1} checker=${6:-$1}
rm -rf "$work"
mkdir -p "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fails=0 played=0 checked=0
echo "$games games from seed $seed"
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }

# Each plan: script, extra arguments, record entries set first.
plans=(
  "replay_menu_bot.txt||"
  "replay_items.txt|--scene GameScene|WIND_COUNT 2 UMBERLLA_COUNT 2 BIG_POOP_NEDDLE_COUNT 1 TOILET_COUNT 1"
  "replay_music_show.txt|--scene GameScene|MUSIC_COUNT 1 POOPOO_GAMELEVEL 3"
  "replay_pauses.txt|--scene GameScene|POOPOO_GAMELEVEL 2"
  "replay_touch.txt|--scene GameScene|POOPOO_GAMELEVEL 4"
  "replay_back_key.txt|--scene GameScene --platform android --ad-fill 0|POOPOO_GAMELEVEL 5"
)
for ((n = 0; n < games; ++n)); do
  IFS='|' read -r script args entries <<< "${plans[n % ${#plans[@]}]}"
  dir=$work/game$n
  mkdir -p "$dir"
  store=$dir/progress.db
  $bin prefs set VACCINE_COUNT int 5 --store "$store" > /dev/null || fail "prefs set"
  set -- $entries
  while [ $# -ge 2 ]; do
    $bin prefs set "$1" int "$2" --store "$store" > /dev/null || fail "prefs set $1"
    shift 2
  done
  # shellcheck disable=SC2086
  if ! timeout 300 $bin --headless --script "$scripts/$script" --seed $((seed + n)) --store "$store" $args \
      > "$dir/run.txt" 2>&1; then
    fail "game $n ($script, seed $((seed + n))) did not run to its end: $(tail -3 "$dir/run.txt")"
    continue
  fi
  for replay in "$dir"/replays/2*.pireplay; do
    [ -f "$replay" ] || { fail "game $n ($script, seed $((seed + n))) kept no replay"; continue; }
    played=$((played + 1))
    out=$(timeout 120 $checker --replay "$replay" --check --headless 2>&1)
    rc=$?
    if [ $rc -ne 0 ] || [[ $out != *$'\nmatch'* ]]; then
      fail "replay of game $n ($script, seed $((seed + n))) exit $rc: $out"
    else
      checked=$((checked + 1))
    fi
  done
done
echo "$checked of $played replays played to the same outcome and digest"
[ "$played" -ge "$games" ] || fail "only $played replays for $games games"

# Files that are no replay: a clear reason and exit 2, never a match.
first=$(ls "$work"/game0/replays/2*.pireplay | head -1)
bad=$work/bad
mkdir -p "$bad"
head -c 100 "$first" > "$bad/cut.pireplay"
cp "$first" "$bad/garbled.pireplay"
size=$(stat -c %s "$first")
printf '\x5a' | dd of="$bad/garbled.pireplay" bs=1 seek=$((size / 2)) conv=notrunc status=none
head -c 2000000 /dev/zero > "$bad/huge.pireplay"
: > "$bad/empty.pireplay"
mkdir -p "$bad/folder.pireplay"
for f in cut garbled huge empty folder missing; do
  out=$(timeout 60 $checker --replay "$bad/$f.pireplay" --check --headless 2>&1)
  rc=$?
  [ $rc -eq 2 ] || fail "$f file: exit $rc, expected 2: $out"
  [[ $out == *"cannot"* || $out == *"not a"* || $out == *"too large"* ]] || fail "$f file: no reason given: $out"
  [[ $out != *$'\nmatch'* && $out != match* ]] || fail "$f file: reported as a match: $out"
done
exit $((fails > 0))
