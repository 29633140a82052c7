#!/usr/bin/env bash
# The game and the save tool from the outside, as a player's shell or a script runs them:
# exit codes and messages for a broken command line, a missing save cipher, data that
# cannot be played, a save that cannot be written (a folder in the way, a file-size
# limit), a data folder already in use, saves nested far too deep or holding values out
# of range, and quiet shutdowns.
set -uo pipefail
game=$1
tool=$2
assets=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { # expect CODE command...
  local want=$1; shift
  "$@" >"$dir/out" 2>"$dir/err"; local got=$?
  [[ $got == "$want" ]] || fail "'$*' exited $got, expected $want: $(tail -5 "$dir/err")"
}
has() { grep -qF -- "$2" "$dir/$1" || fail "$1 lacks '$2': $(tail -5 "$dir/$1")"; }
lacks() { ! grep -qF -- "$2" "$dir/$1" || fail "$1 has '$2'"; }
race() { "$game" --headless --level 2 --race --seed 3 "$@"; }
# Writes a save object (JSON text) as the game would, encrypted with the game's cipher.
write_save() { # write_save JSON FILE
  local keys
  keys=$(python3 - "$assets/settings/save_cipher.json" <<'EOF'
import hashlib, json, sys
s = json.load(open(sys.argv[1]))
d = hashlib.pbkdf2_hmac("sha1", "".join(s["passwordPieces"]).encode(), s["salt"].encode(), 1000, 48)
print(d[:32].hex(), d[32:].hex())
EOF
)
  mkdir -p "$(dirname "$2")"
  printf '\xEF\xBB\xBF' >"$2"
  printf '%s' "$1" | openssl enc -aes-256-cbc -K "${keys% *}" -iv "${keys#* }" -base64 -A >>"$2"
}
listing() { (cd "$1" && ls -A && md5sum info.dat); }

# An empty folder name is a usage error, never the filesystem root.
root_had_save=$([[ -e /info.dat ]] && echo yes || echo no)
race --data-dir '' >"$dir/out" 2>"$dir/err"
got=$?
[[ $root_had_save == yes || ! -e /info.dat ]] || { rm -f /info.dat; fail "the game wrote /info.dat"; }
[[ $got == 64 ]] || fail "a race on --data-dir '' exited $got, expected 64"
has err "--data-dir: the folder name is empty"
expect 1 "$tool" --data-dir '' show
has err "--data-dir: the folder name is empty"
expect 64 "$game" --headless --no-such-flag
expect 0 "$game" --help

# Without the save cipher the game stops at start and touches no file.
expect 0 race --data-dir "$dir/player"
# What a headless run stores carries today's date, not the manual clock's.
"$tool" --data-dir "$dir/player" show >"$dir/player.json" || fail "show of a good save failed"
python3 - "$dir/player.json" <<'EOF' || fail "the race stored another day than today"
import datetime, json, sys
d = json.load(open(sys.argv[1]))["PROGRESS"]["d"]
day = lambda binary: (datetime.datetime(1, 1, 1) + datetime.timedelta(microseconds=(binary & ((1 << 62) - 1)) // 10)).date()
today = datetime.datetime.now(datetime.timezone.utc).date()
sys.exit(0 if day(d["lp"]) == today else 1)
EOF
listing "$dir/player" >"$dir/before"
mkdir "$dir/assets-nocipher" "$dir/assets-badcipher"
cp -r "$assets"/. "$dir/assets-nocipher"
cp -r "$assets"/. "$dir/assets-badcipher"
rm "$dir/assets-nocipher/settings/save_cipher.json"
echo '{"passwordPieces": ["Qz4r"], "salt": "short"}' >"$dir/assets-badcipher/settings/save_cipher.json"
for broken in nocipher badcipher; do
  expect 4 env CANNONHILL_ASSETS="$dir/assets-$broken" "$game" --headless --level 2 --race --data-dir "$dir/player"
  has err "save cipher setting 'settings/save_cipher'"
  has err "no file was touched"
  lacks err "game's key"
  listing "$dir/player" | cmp -s - "$dir/before" || fail "a run without the cipher ($broken) touched the save folder"
  expect 4 env CANNONHILL_ASSETS="$dir/assets-$broken" "$tool" --data-dir "$dir/player" check
done

# Data the game cannot be played with stops it at start, naming the file and the member,
# before the save is touched.
broken_assets() { # broken_assets NAME FILE PYTHON-STATEMENT-ON-j
  rm -rf "$dir/assets-$1"; mkdir "$dir/assets-$1"; cp -r "$assets"/. "$dir/assets-$1"
  python3 - "$dir/assets-$1/$2" "$3" <<'EOF'
import json, sys
j = json.load(open(sys.argv[1]))
exec(sys.argv[2])
json.dump(j, open(sys.argv[1], "w"))
EOF
}
broken_assets nospawn levels/level01.json 'j["SpawnPoints"] = []'
broken_assets nolevels settings/game_settings.json 'j["m_levelTypes"] = []'
broken_assets nocars cars/catalogue.json 'for m in j["Models"]: m["Allowed"] = False'
broken_assets emptycatalogue cars/catalogue.json 'j["Models"] = []'
broken_assets wideroad levels/level01.json 'j["Road"]["Width"] = 1e308'
broken_assets noballs settings/game_settings.json 'j["CannonBallsColors"] = []'
broken_assets blinddrivers cars/ai/aiconfig01.json 'j["LookAhead"] = -1e308'
for broken in "nospawn|levels/level01.json: SpawnPoints: the level needs a PlayerCar spawn point" \
              "nolevels|settings/game_settings.json: m_levelTypes: the level table needs at least one level" \
              "nocars|cars/catalogue.json: Models: no model is allowed" \
              "emptycatalogue|cars/catalogue.json: Models: the catalogue needs at least one model" \
              "wideroad|levels/level01.json: Road.Width: expected a finite number" \
              "noballs|settings/game_settings.json: CannonBallsColors: the cannon needs at least one ball colour" \
              "blinddrivers|cars/ai/aiconfig01.json: LookAhead: expected a finite number"; do
  name=${broken%%|*}
  expect 4 env CANNONHILL_ASSETS="$dir/assets-$name" "$game" --headless --level 2 --race --data-dir "$dir/player"
  has err "${broken#*|}"
  has err "the game's data cannot be played"
  lacks out '"level"'
  listing "$dir/player" | cmp -s - "$dir/before" || fail "a run on unplayable data ($name) touched the save"
  expect 4 env CANNONHILL_ASSETS="$dir/assets-$name" "$game" --headless --level 2 --race
  expect 4 env CANNONHILL_ASSETS="$dir/assets-$name" "$game" --headless --frames 1 --data-dir "$dir/unplayable"
done

# A race whose save cannot be written prints its line and says so in its exit code.
mkdir -p "$dir/blocked/info.dat/in-the-way"
expect 3 race --data-dir "$dir/blocked"
has out '"level":2'
has err "was not saved to '$dir/blocked'"
# So does a headless play run on the player's folder.
expect 3 "$game" --headless --frames 5 --data-dir "$dir/blocked"
has err "the run was not saved to '$dir/blocked': rename: Is a directory"
expect 0 "$game" --headless --frames 5 --data-dir "$dir/played"
# Under a file-size limit the write fails with EFBIG instead of the signal killing the game.
# Output goes through a pipe: a file would be under the limit too.
limited() { # limited COMMAND...: runs it under ulimit -f 0; output and "exit=N" in $dir/all
  (ulimit -f 0; "$@" 2>&1; echo "exit=$?") | cat >"$dir/all"
}
limited race --data-dir "$dir/limited"
has all "exit=3"
has all '"level":2'
has all "File too large"
"$tool" --data-dir "$dir/player" show >"$dir/player.json" || fail "show of a good save failed"
limited "$tool" --data-dir "$dir/limited2" import "$dir/player.json"
has all "exit=7"
has all "File too large"

# One writer per data folder: a second game or an import is refused while one holds it.
expect 5 flock -n "$dir/player" "$game" --headless --level 2 --race --data-dir "$dir/player"
has err "is in use by another Cannonhill"
expect 5 flock -n "$dir/player" "$game" --headless --frames 1 --data-dir "$dir/player"
expect 0 flock -n "$dir/player" "$game" --headless --level 2 --race --seed 3  # in memory: no lock
expect 8 flock -n "$dir/player" "$tool" --data-dir "$dir/player" import "$dir/player.json" --force
expect 0 flock -n "$dir/player" "$tool" --data-dir "$dir/player" check
listing "$dir/player" | cmp -s - "$dir/before" || fail "a refused run touched the save folder"

# A save nested 100,000 deep is refused by the tool and kept aside by the game, no crash.
deep="{\"PROGRESS\":{\"v\":1,\"d\":{\"co\":5}},\"EXTRA\":$(printf '[%.0s' {1..100000})$(printf ']%.0s' {1..100000})}"
write_save "$deep" "$dir/deep/info.dat"
expect 3 "$tool" --data-dir "$dir/deep" show
has err "nests deeper than 64 levels"
expect 3 "$tool" --data-dir "$dir/deep" check
printf '%s' "$deep" >"$dir/deep.json"
expect 5 "$tool" --data-dir "$dir/deep-import" import "$dir/deep.json"
expect 0 race --data-dir "$dir/deep"
ls "$dir/deep" | grep -q '^info.dat.unreadable-' || fail "the deep save was not kept aside"
expect 0 "$tool" --data-dir "$dir/deep" check

# Values the game keeps as stored but that break its rules fail the check and the import.
base='"vib":true,"ie":true,"cl":3,"n":"P","scm":2,"co":10,"lcbsize":1,"lcspeed":1,"lboost":1,"k":2,"ucms":"[2]","rate":"[]","lp":0,"ldr":0'
write_save "{\"PROGRESS\":{\"v\":1,\"d\":{$base}}}" "$dir/range/info.dat"
expect 0 "$tool" --data-dir "$dir/range" check
for value in '"co":-1' '"k":4' '"cl":0' '"lboost":0'; do
  data=$(sed "s/${value%%:*}:[^,]*/$value/" <<<"$base")
  write_save "{\"PROGRESS\":{\"v\":1,\"d\":{$data}}}" "$dir/range/info.dat"
  expect 5 "$tool" --data-dir "$dir/range" check
  has out "Out of range (1)"
  key=${value%%:*}
  has out "'${key//\"/}' is ${value#*:}, outside"
  printf '{"PROGRESS":{"v":1,"d":{%s}}}' "$data" >"$dir/range.json"
  expect 5 "$tool" --data-dir "$dir/range-import" import "$dir/range.json"
done

# Shutdown lines are Info lines: a run at --log-level None prints nothing of them.
expect 0 "$game" --headless --level 2 --race --seed 3 --log-level None
lacks err "Singleton instance removed"
lacks err "Application is quitting"
# A race without screens asks for none: a plain race run logs no error at all.
expect 0 "$game" --headless --level 2 --race --seed 3 --data-dir "$dir/plain"
lacks err "[ERR]"
echo "cannonhill cli: all cases passed"
