#!/usr/bin/env bash
# Starts the real program in a start directory of its own under an X server: its main window
# appears; a second copy shows its message, ends on its own once it is answered, and leaves
# one main window; a copy killed outright does not stop the next start.
set -euo pipefail
program=$1

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/Kat" "$work/run"
chmod 700 "$work/run"
printf 'Pozycja\xb60\r\n \xb6 \r\n \xb6 \r\n' > "$work/Kat/Filmy.kw"
export XDG_RUNTIME_DIR="$work/run"
cd "$work"

# The ids of the mapped top-level windows whose title matches the pattern.
windows() {
    xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "\(.*\)": .*/\1 \2/p' |
        while read -r id title; do
            if [[ $title =~ $1 ]] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; then
                echo "$id"
            fi
        done
}

main_windows() {
    windows '^Kwib 2$' | wc -l
}

# Waits (up to about half a minute on a busy machine) until such a window is on screen.
wait_for_window() {
    for _ in $(seq 300); do
        if [ -n "$(windows "$1")" ]; then
            return 0
        fi
        sleep 0.1
    done
    echo "no window titled '$1' among:" >&2
    xwininfo -root -children >&2
    return 1
}

"$program" &
first=$!
wait_for_window '^Kwib 2$'
[ "$(main_windows)" -eq 1 ]

"$program" &
second=$!
wait_for_window '^Information'
box=$(windows '^Information' | head -n1)
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 300); do
    kill -0 "$second" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$second" 2>/dev/null; then
    echo "the second copy did not end" >&2
    exit 1
fi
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
