#!/usr/bin/env bash
# Starts the real program in a start directory of its own under an X server: its main window
# appears; a second copy shows its message, ends on its own once it is answered, and leaves
# one main window; a copy killed outright does not stop the next start.
set -euo pipefail
source "$(dirname "$0")/../support/x11-session.sh"

"$program" &
first=$!
wait_for_window '^Kwib 2$'
[ "$(main_windows)" -eq 1 ]

"$program" &
second=$!
answer_message
wait_for_end "$second" || fail "the second copy did not end"
wait "$second"
kill -0 "$first"
[ "$(main_windows)" -eq 1 ]
[ "$(ls "$work/Kat")" = "Filmy.kw" ]

kill -9 "$first"
wait "$first" || true
"$program" &
wait_for_window '^Kwib 2$'
[ "$(main_windows)" -eq 1 ]
echo "smoke run passed"
