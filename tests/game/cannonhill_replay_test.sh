#!/usr/bin/env bash
# Replays from the outside: a race recorded with --record plays again with --replay to the
# same result line (on a new player's record and on a played save, which the replay never
# touches), and a replay cut short, changed by hand, of another game version or missing
# is refused with its reason and exit code 6; the command line refuses what cannot go
# together.
set -uo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { # expect CODE command...
  local want=$1; shift
  "$@" >"$dir/out" 2>"$dir/err"; local got=$?
  [[ $got == "$want" ]] || fail "'$*' exited $got, expected $want: $(tail -5 "$dir/err")"
}
has() { grep -qF -- "$2" "$dir/$1" || fail "$1 lacks '$2': $(tail -5 "$dir/$1")"; }

# A new player's race, recorded and replayed: the same line, byte for byte.
expect 0 "$game" --headless --race --level 5 --seed 11 --record "$dir/new.replay"
cp "$dir/out" "$dir/recorded.line"
has err "written to $dir/new.replay"
expect 0 "$game" --headless --replay "$dir/new.replay"
cmp -s "$dir/out" "$dir/recorded.line" || fail "the replay's line differs: $(cat "$dir/out")"
has err "the replay ended as the race was recorded"

# A race on a played save: the replay brings the save with it and leaves the player's alone.
expect 0 "$game" --headless --race --level 2 --seed 5 --data-dir "$dir/player"
expect 0 "$game" --headless --race --level 3 --seed 6 --data-dir "$dir/player" --record "$dir/played.replay"
cp "$dir/out" "$dir/recorded.line"
sum=$(md5sum <"$dir/player/info.dat")
expect 0 "$game" --headless --replay "$dir/played.replay"
cmp -s "$dir/out" "$dir/recorded.line" || fail "the played save's replay differs: $(cat "$dir/out")"
[[ $(md5sum <"$dir/player/info.dat") == "$sum" ]] || fail "the replay touched the player's save"
# A replay recorded again is the same replay.
expect 0 "$game" --headless --replay "$dir/played.replay" --record "$dir/again.replay"
cmp -s "$dir/played.replay" "$dir/again.replay" || fail "a replay recorded again differs from its recording"

# Refused, each with its reason.
size=$(stat -c %s "$dir/new.replay")
head -c $((size / 2)) "$dir/new.replay" >"$dir/cut.replay"
expect 6 "$game" --headless --replay "$dir/cut.replay"
has err "cannot be played: it is damaged or cut short"
sed 's/"seed":11,/"seed":12,/' "$dir/new.replay" >"$dir/edited.replay"
cmp -s "$dir/new.replay" "$dir/edited.replay" && fail "the edit did not change the file"
expect 6 "$game" --headless --replay "$dir/edited.replay"
has err "checksum does not match"
version=$("$game" --version | cut -d' ' -f2)
sed "s/\"game\":\"$version\"/\"game\":\"0.0.1-old\"/" "$dir/new.replay" >"$dir/old.replay"
expect 6 "$game" --headless --replay "$dir/old.replay"
has err "recorded by Cannonhill 0.0.1-old, and this is Cannonhill $version"
expect 6 "$game" --headless --replay "$dir/none.replay"
has err "cannot be read"
: >"$dir/empty.replay"
expect 6 "$game" --headless --replay "$dir/empty.replay"

# What cannot go together.
expect 64 "$game" --headless --record "$dir/x.replay"
has err "--record needs --race or --replay"
expect 64 "$game" --headless --replay "$dir/new.replay" --level 3
expect 64 "$game" --headless --replay "$dir/new.replay" --race
echo "replay command line: all passed"
