#!/usr/bin/env bash
# The command line as a user meets it, run against the real binary in a scratch HOME:
# where the record and the log go, what the console shows, and the refusals.
set -uo pipefail
bin=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME POOPISLAND_DATA_DIR
mkdir -p "$HOME"
real=$HOME/.local/share/poopisland
fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }
# run NAME ARGS...: runs the binary (never longer than 60 s); sets rc, out, err.
run() {
  timeout 60 "$bin" "$@" > "$scratch/out" 2> "$scratch/err"
  rc=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
}
expect_rc() { [ "$rc" -eq "$1" ] || fail "$2: exit $rc, expected $1 (stderr: $err)"; }
has() { [[ $1 == *"$2"* ]] || fail "$3: no \"$2\" in: $1"; }
lacks() { [[ $1 != *"$2"* ]] || fail "$3: \"$2\" in: $1"; }

run --version
expect_rc 0 "--version"
[ "$out" = "poopisland $version" ] || fail "--version printed \"$out\""

# A game started away from the menu on the real record says so; the console shows only
# that note and the run's summary, the log file has the rest.
run --headless --scene GameScene --seconds 0.5
expect_rc 0 "--scene GameScene"
has "$err" "starting in GameScene uses your real record ($real/progress.db)" "real-record note"
has "$err" "played 0.5 s of game time" "summary line"
has "$err" "log $real/poopisland.log" "summary names the log"
[ "$(grep -c . "$scratch/err")" -eq 2 ] || fail "console lines without --verbose: $err"
[ -s "$real/progress.db" ] || fail "no record in $real"
grep -q "poopisland: started in GameScene" "$real/poopisland.log" || fail "the log file lacks the start line"

run --headless --seconds 0.5 --store "$scratch/own.db" --verbose
expect_rc 0 "--verbose"
has "$err" "poopisland: started in StartGame" "--verbose shows diagnostics"
lacks "$err" "real record" "a run on its own record"
grep -q "started in StartGame" "$scratch/poopisland.log" || fail "the log sits beside --store's record"

# A headless run ends at the frame (1/60 s) that reaches --seconds: a whole number of
# frames ends there exactly, a length between frames at the next frame.
for case in "2:2" "0.25:0.25" "0.51:0.5166667"; do
  run --headless --seconds "${case%%:*}" --store "$scratch/length.db"
  has "$err" "played ${case##*:} s of game time" "--seconds ${case%%:*}"
done

# A mistyped scene lists the real ones and leaves the record alone.
rm -rf "$HOME/.local"
run --headless --scene GameScen
expect_rc 2 "unknown scene"
has "$err" "no scene named GameScen (scenes: GameFinish, GameGuide, GameRank, GameScene" "scene list"
[ ! -e "$real" ] || fail "an unknown scene made $real"

# Options before or after the command.
"$bin" --store "$scratch/p.db" prefs set NICK_NAME string "똥침왕" || fail "prefs set"
run prefs list --store "$scratch/p.db"
expect_rc 0 "prefs list --store"
has "$out" $'NICK_NAME\tstring\t똥침왕' "prefs list --store"
run --store "$scratch/p.db" prefs get NICK_NAME
[ "$out" = "똥침왕" ] || fail "--store before prefs: $out"

# Twenty prefs commands at once wait for one another: every one of them is stored.
pids=()
for i in $(seq 1 20); do
  "$bin" prefs set "KEY_$i" int "$i" --force --store "$scratch/many.db" 2> "$scratch/many-$i.err" & pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || fail "prefs set $((i + 1)) of 20 at once: $(cat "$scratch/many-$((i + 1)).err")"
done
run prefs list --store "$scratch/many.db"
[ "$(grep -c '^KEY_' <<< "$out")" -eq 20 ] || fail "20 prefs set at once stored: $out"

# Refusals: a wrong type for a known key, options of another command, bad numbers.
run prefs set COIN_COUNT float 5 --store "$scratch/p.db"
expect_rc 2 "COIN_COUNT float"
has "$err" "COIN_COUNT holds an int" "type refusal"
run --games 3
expect_rc 2 "--games outside balance"
has "$err" "--games is an option of balance only" "balance option"
for bad in "--seconds inf" "--seconds nan" "--seconds 1e300" "--seed 18446744073709551616" "--seed -1"; do
  # shellcheck disable=SC2086
  run --headless --store "$scratch/p.db" $bad
  expect_rc 2 "$bad"
done

# A script that is a folder or a FIFO is refused at once (a FIFO would block the game).
mkdir "$scratch/folder"
mkfifo "$scratch/fifo"
for script in folder fifo; do
  run --headless --store "$scratch/p.db" --script "$scratch/$script"
  expect_rc 2 "--script $script"
  has "$err" "is not a regular file" "--script $script"
done

# What the game keeps beside the record never reaches others' files: a link planted at the
# log's path is not written through, and --picture-cache removes only folders it made.
mkdir -p "$scratch/planted" "$scratch/pics/art-holiday-photos"
echo "keep me" > "$scratch/victim.txt"
ln -s "$scratch/victim.txt" "$scratch/planted/poopisland.log"
echo "a photo" > "$scratch/pics/art-holiday-photos/beach.jpg"
run --headless --seconds 0.1 --store "$scratch/planted/p.db" --picture-cache "$scratch/pics"
expect_rc 0 "a link at the log's path"
[ "$(cat "$scratch/victim.txt")" = "keep me" ] || fail "the game wrote through a link at the log's path"
has "$err" "not writing the log to $scratch/planted/poopisland.log (it is a symbolic link)" "log link refusal"
[ -f "$scratch/pics/art-holiday-photos/beach.jpg" ] || fail "--picture-cache removed a folder it did not make"
ls -d "$scratch"/pics/art-*-* >/dev/null 2>&1 || fail "--picture-cache kept no pictures"

run --help
expect_rc 0 "--help"
for word in "Scenes" "StoreScene" "Script commands" "key down|up KEY" "Key names" "space" "--ad-fill" "prefs"; do
  has "$out" "$word" "--help"
done
run help scripts
has "$out" "focus lost|gained" "help scripts"
lacks "$out" "--headless" "help scripts"

[ "$fails" -eq 0 ] && echo ok
exit $((fails > 0))
