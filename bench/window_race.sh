#!/usr/bin/env bash
# The player's window under Xvfb with Mesa's software GL: `cannonhill --race --level 1` in a
# 540 x 960 window, 1200 frames (20 s at the frame-rate cap of 60), RUNS times, each on a
# fresh X server, settings folder and data folder. For each run /usr/bin/time gives the
# wall time from launch, the CPU seconds (user + system, llvmpipe's drawing included) and
# the peak resident memory; the frames a second are the 1200 frames over that wall time
# (start-up included, so a run held to 60 reads a little under 60; an unpaced one far
# more). Printed: each run, then min / median / max.
#
#   bench/window_race.sh [RUNS] [BUILD_DIR] [LEVEL] [FRAMES]   # defaults: 3, build, 1, 1200
#
# The bars the game is held to: 60 frames a second, at most 20 CPU seconds and 146 MB.
# LP_NUM_THREADS (llvmpipe's drawing threads) is left as the environment has it.
set -euo pipefail
runs=${1:-3}
build=${2:-build}
level=${3:-1}
frames=${4:-1200}
game=$(realpath "$build/cannonhill")
[[ -x $game ]] || { echo "window_race: build $build/cannonhill first" >&2; exit 2; }
command -v Xvfb > /dev/null || { echo "window_race: Xvfb is not installed (package xvfb)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "window_race: /usr/bin/time is not installed (package time)" >&2; exit 2; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for run in $(seq 1 "$runs"); do
  folder=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$folder/display" > /dev/null 2>&1 &
  server=$!
  for _ in $(seq 1 50); do [[ -s $folder/display ]] && break; sleep 0.1; done
  display=:$(cat "$folder/display")
  set +e
  DISPLAY=$display XDG_CONFIG_HOME=$folder/config /usr/bin/time -v -o "$folder/time" \
    "$game" --race --level "$level" --seed 42 --data-dir "$folder/data" --windowed --width 540 --height 960 \
    --fps 60 --frames "$frames" > /dev/null 2> "$folder/log"
  code=$?
  set -e
  kill "$server" 2> /dev/null || true
  wait "$server" 2> /dev/null || true
  if ((code != 0)); then
    echo "window_race: run $run failed (exit $code):" >&2
    tail -5 "$folder/log" >&2
    rm -rf "$folder"
    exit 1
  fi
  python3 - "$folder/time" "$frames" "$run" >> "$results" << 'PY'
import re, sys
text = open(sys.argv[1]).read()
def field(name):
    return re.search(re.escape(name) + r":\s*(\S+)", text)[1]
clock = field("Elapsed (wall clock) time (h:mm:ss or m:ss)").split(":")
wall = sum(float(part) * 60 ** i for i, part in enumerate(reversed(clock)))
cpu = float(field("User time (seconds)")) + float(field("System time (seconds)"))
peak = float(field("Maximum resident set size (kbytes)")) / 1024
frames = int(sys.argv[2])
print(f"{wall:.2f} {cpu:.2f} {peak:.1f} {frames / wall:.1f}")
print(f"  run {sys.argv[3]}: {frames} frames in {wall:.2f} s from launch ({frames / wall:.1f} a second), "
      f"{cpu:.2f} CPU seconds, peak memory {peak:.1f} MB", file=sys.stderr)
PY
  rm -rf "$folder"
done
python3 - "$results" "$runs" "$level" << 'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
print(f"window race, level {sys.argv[3]}, 540 x 960, {sys.argv[2]} runs: min / median / max")
for i, (name, unit, bar) in enumerate((("wall from launch", "s", ""), ("CPU seconds", "s", "  (bar 20)"),
                                       ("peak memory", "MB", "  (bar 146)"), ("frames a second", "", "  (cap 60)"))):
    values = [row[i] for row in rows]
    print(f"  {name:18} {min(values):g} / {statistics.median(values):g} / {max(values):g} {unit}{bar}")
PY
