#!/usr/bin/env bash
# The desktop settings file from the outside, in a real window: a member at fault is said
# on stderr and only that member takes its default; the window's size and place are kept
# at the end of a run; the command line's --width, --height and --fps hold for one run and
# are not written back; --fullscreen and --windowed cannot both be asked for.
set -uo pipefail
game=$1
if [[ -z ${DISPLAY:-} ]]; then
  echo "SKIP: no display to open a window on (run under xvfb-run)"
  exit 77
fi
# Under the address sanitizer the leak check is left to the unit tests: the GL driver that a
# real window loads leaves a few allocations behind in modules it has already unloaded,
# where no stack can name them.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
file=$dir/config/cannonhill/settings.json
member() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(json.dumps(d[sys.argv[2]][sys.argv[3]]))' "$file" "$1" "$2"; }
run() { XDG_CONFIG_HOME=$dir/config "$game" --data-dir "$dir/data" --seed 1 --frames 20 "$@" >"$dir/out" 2>"$dir/err"; }

mkdir -p "$(dirname "$file")"
cat >"$file" <<'JSON'
{"_mine": "set by hand", "window": {"width": 600, "height": 800},
 "display": {"frameRateCap": 30, "showFps": true}, "gamepad": {"deadZone": "soft"}}
JSON
run || fail "a windowed run exited $?: $(tail -5 "$dir/err")"
grep -qF "gamepad.deadZone: expected a number" "$dir/err" || fail "no warning for the bad member: $(tail -5 "$dir/err")"
grep -qF "the others are kept" "$dir/err" || fail "the warning does not say what holds"
[[ $(member window width) == 600 && $(member window height) == 800 ]] || fail "the window's size was not kept"
[[ $(member window x) =~ ^-?[0-9]+$ && $(member window y) =~ ^-?[0-9]+$ ]] || fail "the window's place was not kept"
[[ $(member display frameRateCap) == 30 && $(member display showFps) == true ]] || fail "a good member was lost"
[[ $(member gamepad deadZone) == 0.19 ]] || fail "the bad member did not take its default"
grep -qF '"_mine": "set by hand"' "$file" || fail "the player's note was lost"

# One run's flags: used, not written back.
run --width 700 --height 500 --fps 90 --windowed || fail "a run with flags exited $?: $(tail -5 "$dir/err")"
[[ $(member window width) == 600 && $(member window height) == 800 ]] || fail "--width/--height were written back"
[[ $(member display frameRateCap) == 30 ]] || fail "--fps was written back"

run --fullscreen --windowed
[[ $? == 64 ]] || fail "--fullscreen with --windowed was not a usage error"
echo "settings from the outside: OK"
