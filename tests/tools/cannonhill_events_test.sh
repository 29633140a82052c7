#!/usr/bin/env bash
# The services end to end: a headless run of 600 frames with --data-dir leaves the
# start-up events in the services database, the consent file and no crash log, and the
# events tool lists them; missing and unreadable databases get their exit codes.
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

expect 2 "$tool" --data-dir "$dir/run" events
"$game" --headless --frames 600 --data-dir "$dir/run" --region NotInEEA >/dev/null 2>"$dir/game.err" ||
  fail "the headless run failed: $(tail -5 "$dir/game.err")"
[[ -f "$dir/run/services.db" ]] || fail "no services database"
[[ -f "$dir/run/consent.json" ]] || fail "no consent file"
ls "$dir/run" | grep -q '^crash-' && fail "a crash log was left"
expect 0 "$tool" --data-dir "$dir/run" events
grep -q '^1 queued analytics event(s), 0 dropped' "$dir/out" || fail "events: $(cat "$dir/out")"
grep -q 'Analytics .*"analytics":1' "$dir/out" || fail "no start-up Analytics event: $(cat "$dir/out")"
expect 0 "$tool" --data-dir "$dir/run" --json events
grep -q '"name": "Analytics"' "$dir/out" || fail "events --json: $(cat "$dir/out")"
expect 0 "$tool" --data-dir "$dir/run" reminders
grep -q '^0 scheduled reminder(s)' "$dir/out" || fail "reminders: $(cat "$dir/out")"
expect 0 "$tool" --data-dir "$dir/run" crashes
grep -q '^0 crash log(s)' "$dir/out" || fail "crashes: $(cat "$dir/out")"
expect 0 "$tool" --data-dir "$dir/run" all
expect 1 "$tool" --data-dir "$dir/run"
"$game" --headless --frames 1 --region Mars >/dev/null 2>&1 && fail "an unknown region was accepted"
# A game that dies of SIGSEGV leaves its crash log with the last log lines (a sanitizer
# build reports crashes itself and installs no handler).
if ! grep -q __asan_init "$game"; then
  "$game" --headless --frames 100000000 --data-dir "$dir/crash" --log-level Info >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    sqlite3 "$dir/crash/services.db" 'select count(*) from events' 2>/dev/null | grep -q '^[1-9]' && break
    sleep 0.05
  done
  sleep 0.2
  kill -SEGV "$pid"
  { wait "$pid"; } 2>/dev/null
  status=$?
  [[ $status == 139 ]] || fail "the crashed game exited $status, not 139 (SIGSEGV)"
  log=$(ls "$dir/crash"/crash-*.log 2>/dev/null | head -1)
  [[ -n "$log" ]] || fail "no crash log after SIGSEGV"
  grep -q 'signal: SIGSEGV' "$log" || fail "the crash log does not name the signal: $(head -3 "$log")"
  grep -q '^  \[INFO\] ' "$log" || fail "the crash log lacks the last log lines"
  grep -q '^backtrace:' "$log" || fail "the crash log has no backtrace"
  expect 0 "$tool" --data-dir "$dir/crash" crashes
  grep -q '^1 crash log(s)' "$dir/out" || fail "crashes after SIGSEGV: $(cat "$dir/out")"
fi
printf 'not a database, just some text of a certain length' >"$dir/run/services.db"
rm -f "$dir/run/services.db-wal" "$dir/run/services.db-shm"
expect 3 "$tool" --data-dir "$dir/run" events
echo "cannonhill-events: all cases passed"
