#!/usr/bin/env bash
# The save tool end to end: a real race writes a save; the tool shows, checks and
# re-imports it, and answers missing, unreadable and malformed input with its exit codes.
set -uo pipefail
game=$1
tool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { # expect CODE command...
  local want=$1; shift
  "$@" >"$dir/out" 2>"$dir/err"; local got=$?
  [[ $got == "$want" ]] || fail "'$*' exited $got, expected $want: $(cat "$dir/err")"
}

expect 2 "$tool" --data-dir "$dir/save" show
"$game" --headless --level 3 --race --seed 3 --data-dir "$dir/save" >/dev/null 2>&1 || fail "the race did not run"
[[ -f "$dir/save/info.dat" ]] || fail "the race wrote no save"
expect 0 "$tool" --data-dir "$dir/save" show
cp "$dir/out" "$dir/save.json"
grep -q '"PROGRESS"' "$dir/save.json" || fail "show printed no progress section"
expect 0 "$tool" --data-dir "$dir/save" check
expect 6 "$tool" --data-dir "$dir/save" import "$dir/save.json"
expect 0 "$tool" --data-dir "$dir/save" import "$dir/save.json" --force
expect 0 "$tool" --data-dir "$dir/save" show
cmp -s "$dir/out" "$dir/save.json" || fail "the imported save does not show as it was"
echo '{"PROGRESS":{"v":1,"d":{"c":1}}}' >"$dir/bad.json"
expect 5 "$tool" --data-dir "$dir/other" import "$dir/bad.json"
[[ ! -e "$dir/other/info.dat" ]] || fail "a refused import wrote a file"
printf 'not base64 at all' >"$dir/save/info.dat"
expect 3 "$tool" --data-dir "$dir/save" show
echo "cannonhill-save: all cases passed"
