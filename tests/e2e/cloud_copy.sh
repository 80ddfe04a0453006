#!/usr/bin/env bash
# The cloud copy against the server's own PostgreSQL (scripts/online-sandbox in a scratch
# folder): a record backed up and restored into a fresh one gives the same entries; a copy
# updated is restored at its newest; a wrong code is 404 and changes nothing; a stored copy
# that does not parse is refused and changes nothing; the game itself backs up while it runs.
#   cloud_copy.sh POOPISLAND POOPISLAND-SERVER SOURCE-DIR
set -uo pipefail
bin=$1 server=$2 src=$3
scratch=$(mktemp -d)
export POOPISLAND_SERVER=$server SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
trap '"$src/scripts/online-sandbox" stop "$scratch/sandbox" >/dev/null 2>&1; rm -rf "$scratch"' EXIT
fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }
run() {
  timeout 60 "$bin" "$@" > "$scratch/out" 2> "$scratch/err" < /dev/null
  rc=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
}
expect_rc() { [ "$rc" -eq "$1" ] || fail "$2: exit $rc, expected $1 (stderr: $err)"; }
has() { [[ $1 == *"$2"* ]] || fail "$3: no \"$2\" in: $1"; }
progress() { "$bin" prefs list --store "$1" | grep -v '^ONLINE_'; }
same() { diff <(progress "$1") <(progress "$2") > "$scratch/diff" || fail "$3: the entries differ: $(cat "$scratch/diff")"; }

mkdir -p "$scratch/sandbox"
url=$("$src/scripts/online-sandbox" start "$scratch/sandbox") || { echo "FAIL: no sandbox"; exit 1; }
db=$(cat "$scratch/sandbox/database.uri")

# A record of every kind of value: what the game writes, and what a player may set.
a=$scratch/a/progress.db
while read -r key type value; do
  "$bin" prefs set --store "$a" --force "$key" "$type" -- "$value" > /dev/null || fail "prefs set $key"
done <<'VALUES'
POOPOO_GAMELEVEL int 6
COIN_COUNT int 2147483647
PARTS_COUNT int 5
VACCINE_COUNT int -1
PLAYER_UPGRADE_PERCENT float 0.1
POOP_NEDDLE_POWER float 1e-45
SCORING_RATE float 3.4e38
MUSIC_VOLUME float 0.30000001
NICK_NAME string 똥침왕 "quote" \back
OWN_KEY string 
VALUES
"$bin" prefs set ONLINE_SCORES int 1 --store "$a" > /dev/null 2>&1 || true

run online backup --server "$url" --store "$a"
expect_rc 0 "backup"
code=$out
[[ $code =~ ^[0-9A-Z]{5}-[0-9A-Z]{5}-[0-9A-Z]{5}-[0-9A-Z]{5}$ ]] || fail "backup printed \"$code\""
[[ $err != *"$code"* ]] || fail "the code is on the console's diagnostics"
grep -q "$code" "$scratch/a/poopisland.log" 2> /dev/null && fail "the code is in the log"
psql "$db" -Atc "SELECT entries FROM save_versions" | grep -q ONLINE_ && fail "the copy holds the device's keys"

# Restored into a fresh record: the same entries, the device's keys its own.
b=$scratch/b/progress.db
run online restore "$(echo "$code" | tr 'A-Z' 'a-z' | tr -d -)" --server "$url" --store "$b" --yes
expect_rc 0 "restore into a fresh record"
has "$out" "stage 6, coins 2147483647, ship parts 5/9" "what the copy holds"
same "$a" "$b" "native -> native"
[ "$("$bin" prefs get ONLINE_RECOVERY_CODE --store "$b")" = "$code" ] || fail "the restored record does not keep the code"
"$bin" prefs get ONLINE_SCORES --store "$b" > /dev/null 2>&1 && fail "a device key travelled"

# An update: the same code, the newest copy comes back; the replaced record is kept whole.
"$bin" prefs set COIN_COUNT int 31 --store "$a" > /dev/null
run online backup --server "$url" --store "$a"
expect_rc 0 "second backup"
[ "$out" = "$code" ] || fail "an update gave another code: $out"
run online restore "$code" --server "$url" --store "$b" --yes
expect_rc 0 "restore of the update"
[ "$("$bin" prefs get COIN_COUNT --store "$b")" = 31 ] || fail "the restore is not of the newest copy"
keptWhole=0
for kept in "$scratch/b/replaced-records/"*.db; do
  [ "$("$bin" prefs get COIN_COUNT --store "$kept" 2> /dev/null)" = 2147483647 ] && keptWhole=1
done
[ "$keptWhole" = 1 ] || fail "the replaced record was not kept"

# A wrong code: 404, nothing changes.
before=$("$bin" prefs list --store "$b")
keptBefore=$(ls "$scratch/b/replaced-records" | wc -l)
run online restore ZZZZZ-ZZZZZ-ZZZZZ-ZZZZZ --server "$url" --store "$b" --yes
expect_rc 1 "a wrong code"
has "$err" "no copy is kept under that code" "a wrong code"
[ "$("$bin" prefs list --store "$b")" = "$before" ] || fail "a wrong code changed the record"
[ "$(ls "$scratch/b/replaced-records" | wc -l)" = "$keptBefore" ] || fail "a wrong code kept a copy"

# A stored copy that does not parse, or breaks the limits: refused, nothing changes.
for bad in '[{"key":"COIN_COUNT","type":"int","value":' '[{"key":"COIN_COUNT","type":"int","value":4294967296}]'; do
  psql "$db" -qc "UPDATE save_versions SET entries = \$\$${bad}\$\$" || fail "cannot spoil the copy"
  run online restore "$code" --server "$url" --store "$b" --yes
  [ "$rc" -ne 0 ] || fail "a copy that does not parse was restored ($bad)"
  [ "$("$bin" prefs list --store "$b")" = "$before" ] || fail "a copy that does not parse changed the record"
done

# The game backs up while it runs, once "Back up progress" is on.
g=$scratch/g/progress.db
"$bin" prefs set ONLINE_BACKUP int 1 --store "$g" > /dev/null
"$bin" prefs set NICK_NAME string "게임 Game" --store "$g" > /dev/null
run --headless --seconds 20 --store "$g" --online-server "$url"
expect_rc 0 "a game with backup on"
gcode=$("$bin" prefs get ONLINE_RECOVERY_CODE --store "$g" 2> /dev/null)
[ -n "$gcode" ] || fail "the game made no copy (log: $(grep 'cloud copy' "$scratch/g/poopisland.log"))"
run online restore "$gcode" --server "$url" --store "$scratch/h/progress.db" --yes
expect_rc 0 "restore of the game's copy"
same "$g" "$scratch/h/progress.db" "the game's own backup"
# Restored through the settings panel: the copy's values, not those the menu held before.
m=$scratch/m/progress.db
for kv in "FIRST_GAME_RUN int 1" "VACCINE_COUNT int 9" "COIN_COUNT int 55"; do
  "$bin" prefs set --store "$scratch/mc/progress.db" $kv > /dev/null
done
run online backup --server "$url" --store "$scratch/mc/progress.db"
mcode=$out
"$bin" prefs set --store "$m" VACCINE_COUNT int 2 > /dev/null
cat > "$scratch/restore.txt" <<SCRIPT
wait 0.5
tap btn_Settings
tap btn_RestoreFromCode
type $mcode
wait 0.1
tap btn_FetchCopy
wait visible go_RestoreConfirmPanel 600
print txt_CopyHolds
tap btn_ConfirmRestore
wait 0.5
wait visible go_RestoreNotice 5
print txt_VaccineCount
print txt_RestoreNotice
prefs
quit
SCRIPT
run --headless --store "$m" --online-server "$url" --script "$scratch/restore.txt"
expect_rc 0 "a restore through the settings panel"
has "$out" "txt_VaccineCount: 9" "the menu after the restore"
has "$out" "Progress restored" "the notice after the restore"
has "$out" $'VACCINE_COUNT\tint\t9' "the restored record"
has "$out" $'COIN_COUNT\tint\t55' "the restored record"
[ "$(ls "$scratch/m/replaced-records" | wc -l)" = 1 ] || fail "the panel's restore kept no replaced record"

# Off: the game sends nothing, and makes no copy.
o=$scratch/o/progress.db
"$bin" prefs set ONLINE_BACKUP int 0 --store "$o" > /dev/null
run --headless --seconds 5 --store "$o" --online-server "$url"
"$bin" prefs get ONLINE_RECOVERY_CODE --store "$o" > /dev/null 2>&1 && fail "the game backed up with the switch off"

[ "$fails" -eq 0 ] && echo "cloud copy: backup, update, restore, wrong code and spoiled copy as expected"
exit $((fails > 0))
