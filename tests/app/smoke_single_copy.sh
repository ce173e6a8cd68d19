#!/usr/bin/env bash
# Starts the real program in a start directory of its own under an X server: its main window
# appears; minimised with its "_" button, it comes back when a second copy starts, which shows its
# message and ends on its own once it is answered; "X" ends the program normally; a copy killed
# outright does not stop the next start. $2 stands in for the window manager's part in minimising.
set -euo pipefail
source "$(dirname "$0")/../support/x11-session.sh"
iconify=$2

"$program" &
first=$!
wait_for_window '^Kwib 2$'
[ "$(main_windows)" -eq 1 ]
main=$(windows '^Kwib 2$')

"$iconify" > "$work/iconify.out" &
iconifier=$!
for _ in $(seq 600); do
    grep -q ready "$work/iconify.out" && break
    sleep 0.1
done
click "$main" 536 9
wait_for_end "$iconifier" || fail "the main window did not ask to be minimised"
wait "$iconifier" || fail "minimising failed"
[ "$(main_windows)" -eq 0 ] || fail "the minimised main window is still on screen"

"$program" &
second=$!
answer_message
wait_for_end "$second" || fail "the second copy did not end"
wait "$second"
wait_for_window '^Kwib 2$'
[ "$(windows '^Kwib 2$')" = "$main" ] || fail "not the first copy's window came back"
for _ in $(seq 600); do
    [ "$(xdotool getwindowfocus)" -eq "$((main))" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowfocus)" -eq "$((main))" ] || fail "the first copy did not take the keyboard"
kill -0 "$first"
[ "$(ls "$work/Kat")" = "Filmy.kw" ]

click "$main" 552 9
wait_for_end "$first" || fail "X did not end the program"
status=0
wait "$first" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status after X"

"$program" &
killed=$!
wait_for_window '^Kwib 2$'
kill -9 "$killed"
wait "$killed" || true
# The X server takes the killed copy's window down only once it sees the connection gone.
wait_for_no_window '^Kwib 2$'
"$program" &
wait_for_window '^Kwib 2$'
[ "$(main_windows)" -eq 1 ]
echo "smoke run passed"
