#!/usr/bin/env bash
# SIGTERM and SIGHUP end the real program as closing it does, exit status 0, in the middle of an
# import: during its paced steps, and during the save itself, where a preloaded library sends SIGTERM
# as the temporary file is synced. The save under way is finished, the new category is whole or
# absent, and no temporary file is left. A SIGHUP ignored from the start, as nohup leaves it, stays
# ignored.
set -euo pipefail
source "$(dirname "$0")/../support/x11-session.sh"
signal_in_save=$2

# Some 250 kB, so the import's steps take a quarter of a second each.
for _ in $(seq 10000); do printf 'Pozycja\xb60\r\n \xb6 \r\n \xb6 \r\n'; done > "$work/zrodlo.kw"

# Imports zrodlo.kw as "Nowa" through the category list's menu and its dialogs.
start_import() {
    wait_for_window '^Kwib 2$'
    local main
    main=$(windows '^Kwib 2$')
    focus "$main"
    # The pointer may still be where the last run clicked, and a move there would wait for ever.
    xdotool mousemove 0 0
    click "$main" 364 58
    wait_for_no_window '^Proszę czekać$'
    wait_for_focus "$main"
    xdotool key shift+F10
    wait_for_popup
    xdotool key Up Up Up Return
    wait_for_window '^Otwórz$'
    focus "$(windows '^Otwórz$')"
    xdotool type "$work/zrodlo.kw"
    # A first Return may only close the completion list under the file name.
    for _ in $(seq 10); do
        xdotool key Return
        sleep 0.5
        [ -z "$(windows '^Otwórz$')" ] && break
    done
    wait_for_window '^Importuj kategorie$'
    focus "$(windows '^Importuj kategorie$')"
    xdotool type Nowa
    xdotool key Return
}

# The program ended with status 0 and left no temporary file, and the import whole or not at all.
ended_cleanly() {
    wait_for_end "$1" || fail "$2: the program did not end"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "$2: exit status $status"
    local left
    left=$(ls -A Kat | grep -v -x -e Filmy.kw -e Nowa.kw || true)
    [ -z "$left" ] || fail "$2: Kat holds $left"
    [ ! -e Kat/Nowa.kw ] || cmp -s Kat/Nowa.kw zrodlo.kw || fail "$2: the imported category is not whole"
}

for signal in TERM HUP; do
    "$program" &
    pid=$!
    start_import
    # Once the import writes.
    for _ in $(seq 600); do
        ls -A Kat | grep -q -e '^Nowa\.kw$' -e '^\.kwib-' && break
        sleep 0.1
    done
    kill -"$signal" "$pid"
    ended_cleanly "$pid" "SIG$signal during the import's steps"
    rm -f Kat/Nowa.kw
done

LD_PRELOAD=$signal_in_save ASAN_OPTIONS=verify_asan_link_order=0 "$program" &
pid=$!
start_import
ended_cleanly "$pid" "SIGTERM during the import's save"
[ -e Kat/Nowa.kw ] || fail "the save under way when SIGTERM came was not finished"

(trap '' HUP && exec "$program") &
pid=$!
wait_for_window '^Kwib 2$'
kill -HUP "$pid"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "an ignored SIGHUP ended the program"
kill -TERM "$pid"
wait_for_end "$pid" || fail "the program did not end on SIGTERM"
wait "$pid" || fail "the program ended on SIGTERM with status $?"
echo "end on signal passed"
