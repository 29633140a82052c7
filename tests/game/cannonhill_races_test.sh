#!/usr/bin/env bash
# The whole game loop headless, three times over on one save: each race's JSON line must
# agree with what the save holds after it (coins, keys, level), the first start must show
# the terms, every race must pass the start, race and level-end screens, and a second run
# must carry on from the save the first one left.
set -uo pipefail
game=$1
tool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# One race at a time, so that the save can be read after each; the data folder carries over.
for race in 1 2 3; do
  "$game" --headless --races 1 --seed "$race" --region Unknown --data-dir "$dir/save" >"$dir/line$race" 2>"$dir/err$race" ||
    fail "race $race: the run failed: $(tail -3 "$dir/err$race")"
  [[ $(wc -l <"$dir/line$race") == 1 ]] || fail "race $race: expected one JSON line, got: $(cat "$dir/line$race")"
  "$tool" --data-dir "$dir/save" show >"$dir/save$race.json" 2>/dev/null || fail "race $race: the save does not show"
  python3 - "$dir/line$race" "$dir/save$race.json" "$race" <<'PY' || exit 1
import json, sys
line = json.load(open(sys.argv[1]))
save = json.load(open(sys.argv[2]))["PROGRESS"]["d"]
race = int(sys.argv[3])
def check(what, ok):
    if not ok:
        print(f"FAIL: race {race}: {what}: line {json.dumps({k: line.get(k) for k in ('coinsAfter','keysAfter','levelAfter','screens')})}, save co={save['co']} k={save['k']} cl={save['cl']}", file=sys.stderr)
        sys.exit(1)
check("coinsAfter is the saved coins", line["coinsAfter"] == save["co"])
check("keysAfter is the saved keys", line["keysAfter"] == save["k"])
check("levelAfter is the saved level", line["levelAfter"] == save["cl"])
check("the line names the selected car", line["car"] == "car_01" and save["scm"] == 2)
check("the level played is the one before", line["level"] == (save["cl"] - 1 if line["win"] else save["cl"]))
screens = line["screens"]
check("the first start shows the terms", (race == 1) == ("Terms" in screens))
for screen in ("PressPlayToStart", "Gameplay", "Progress"):
    check(f"{screen} is among the screens", screen in screens)
check("the screens come in the loop's order", screens.index("PressPlayToStart") < screens.index("Gameplay") < screens.index("Progress"))
check("a race ended", [s["state"] for s in line["states"]][-1] == "End")
PY
done
python3 - "$dir" <<'PY' || exit 1
import json, sys
lines = [json.load(open(f"{sys.argv[1]}/line{race}")) for race in (1, 2, 3)]
for before, after in zip(lines, lines[1:]):
    # Each run starts where the previous one left the save.
    if after["level"] != before["levelAfter"]:
        print(f"FAIL: a run played level {after['level']} after the save was left at {before['levelAfter']}", file=sys.stderr)
        sys.exit(1)
PY

# --races N in one run gives N lines; after every third race the loop visits the garage
# from the start screen and buys the cheapest car for coins when the coins pay for it.
"$game" --headless --races 4 --seed 9 --data-dir "$dir/four" >"$dir/four.out" 2>"$dir/four.err" || fail "--races 4 failed: $(tail -3 "$dir/four.err")"
[[ $(grep -c '^{' "$dir/four.out") == 4 ]] || fail "--races 4 printed $(grep -c '^{' "$dir/four.out") lines"
"$tool" --data-dir "$dir/four" show >"$dir/four.json" 2>/dev/null || fail "the four-race save does not show"
python3 - "$dir/four.out" "$dir/four.json" <<'PY' || exit 1
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
save = json.load(open(sys.argv[2]))["PROGRESS"]["d"]
def check(what, ok):
    if not ok:
        print(f"FAIL: --races 4: {what}: " + json.dumps([{k: l.get(k) for k in ('car', 'coinsAfter', 'screens')} for l in lines]), file=sys.stderr)
        sys.exit(1)
visits = [i for i, l in enumerate(lines) if "Inventory" in l["screens"]]
check("only the fourth race comes after a garage visit", visits == [3])
screens = lines[3]["screens"]
check("the garage is entered from the start screen and left back to it",
      screens.index("PressPlayToStart") < screens.index("Inventory") < len(screens) - 1 - screens[::-1].index("PressPlayToStart"))
check("the first races drive the first car", all(l["car"] == "car_01" for l in lines[:3]))
# car_05 at 400 coins is the cheapest car sold for coins.
bought = lines[2]["coinsAfter"] >= 400
check("the fourth race drives the car bought in the garage" if bought else "nothing affordable: the car stays",
      lines[3]["car"] == ("car_05" if bought else "car_01"))
order = ["NONE", "START"] + [f"car_{i:02d}" for i in range(1, 15)] + [f"rally_{i}a" for i in range(1, 5)] + \
        [f"monstertruck_{i}a" for i in range(9, 13)] + [f"racecar_{i}a" for i in range(5, 9)]
check("the save's selected car is the line's", order[save["scm"]] == lines[3]["car"])
check("a bought car is owned", not bought or order.index("car_05") in json.loads(save["ucms"]))
PY
echo "cannonhill --races: all cases passed"
