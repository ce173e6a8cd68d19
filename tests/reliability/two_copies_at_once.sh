#!/usr/bin/env bash
# Starts two copies of the real program at the same moment under an X server: one keeps its main
# window, the other shows its message and ends once it is answered. Then the survivor is killed
# outright, its lock stays on disk, and the next start still brings up the main window.
set -euo pipefail
source "$(dirname "$0")/../support/x11-session.sh"

"$program" &
a=$!
"$program" &
b=$!
wait_for_window '^Kwib 2$'
answer_message

# Exactly one of the two ends; which one is up to the race.
for _ in $(seq 600); do
    if ! kill -0 "$a" 2>/dev/null || ! kill -0 "$b" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if ! kill -0 "$a" 2>/dev/null; then
    loser=$a survivor=$b
elif ! kill -0 "$b" 2>/dev/null; then
    loser=$b survivor=$a
else
    fail "both copies still run after the message was answered"
fi
wait "$loser" || fail "the copy that gave way failed"
kill -0 "$survivor" || fail "no copy kept running"
[ "$(main_windows)" -eq 1 ] || fail "expected one main window, found $(main_windows)"
[ -n "$(windows '^Information')" ] && fail "a message is still on screen"

lock="$work/run/Kwib 2.lock"
[ -f "$lock" ] || fail "the running copy holds no lock at $lock"
kill -9 "$survivor"
wait "$survivor" 2>/dev/null || true
wait_for_end "$survivor" || fail "the killed copy still runs"
[ -f "$lock" ] || fail "the killed copy's lock is gone; nothing stale was tested"
# The X server takes the killed copy's window down only once it sees the connection gone.
wait_for_no_window '^Kwib 2$'

"$program" &
next=$!
wait_for_window '^Kwib 2$'
[ "$(main_windows)" -eq 1 ] || fail "expected one main window after the restart"
[ -z "$(windows '^Information')" ] || fail "the restart was refused"
kill -0 "$next" || fail "the restarted copy ended"
[ "$(ls "$work/Kat")" = "Filmy.kw" ] || fail "the category directory changed"
echo "two copies at once passed"
