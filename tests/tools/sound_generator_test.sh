#!/usr/bin/env bash
# The sound generator end to end: two runs make the same bytes (WAV and Ogg), every clip
# of the catalogue is made and has sound in it, and a bad request is refused.
set -uo pipefail
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for format in wav ogg; do
  for run in 1 2; do
    "$tool" --out "$dir/$format$run" --format "$format" || fail "run $run ($format) exited $?"
  done
  diff -r "$dir/${format}1" "$dir/${format}2" >/dev/null || fail "two $format runs differ"
done

"$tool" --list >"$dir/list" || fail "--list exited $?"
[[ $(wc -l <"$dir/list") -ge 20 ]] || fail "the catalogue lists too few clips"
cmp -s "$dir/list" "$dir/wav1/clips.txt" || fail "clips.txt does not list the catalogue"
while read -r clip; do
  for format in wav ogg; do
    [[ -s "$dir/${format}1/$clip.$format" ]] || fail "$clip.$format was not made"
  done
  # A clip whose samples are all zero would play nothing: the data chunk must not be.
  size=$(stat -c %s "$dir/wav1/$clip.wav")
  zeros=$(tail -c +45 "$dir/wav1/$clip.wav" | tr -d '\0' | wc -c)
  [[ $zeros -gt $(( (size - 44) / 4 )) ]] || fail "$clip is (nearly) silent"
done <"$dir/list"
[[ -z $(find "$dir" -name '*.part') ]] || fail "temporary files were left behind"

"$tool" --out "$dir/only" --format wav --only cannon_shot --only click || fail "--only exited $?"
[[ $(ls "$dir/only" | wc -l) == 3 ]] || fail "--only made other clips"
cmp -s "$dir/only/cannon_shot.wav" "$dir/wav1/cannon_shot.wav" || fail "a clip made alone differs"
"$tool" --out "$dir/bad" --only no_such_clip 2>/dev/null && fail "an unknown clip was accepted"
"$tool" 2>/dev/null && fail "a run without --out was accepted"
echo "sound generator: deterministic, complete"
