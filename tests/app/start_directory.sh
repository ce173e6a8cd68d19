#!/usr/bin/env bash
# Starts the real program from one directory with another named on its command line: the categories
# it opens are those under the named one. A second copy given yet another directory still only brings
# the first forward. Given a category file, the program starts above its Kat and opens it.
set -euo pipefail
source "$(dirname "$0")/../support/x11-session.sh"

# Double-clicks the first item of the main window, given the category to click first (or none), and
# prints what reached the clipboard. A category loads behind a wait window; until it has, the item
# list is empty and the clicks miss.
copy_first_item() {
    local main copied=
    main=$(windows '^Kwib 2$' | head -n1)
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ "$1" = "click category" ] && xdotool mousemove $((X + 364)) $((Y + 58)) click 1
    for _ in $(seq 60); do
        xdotool mousemove $((X + 28)) $((Y + 35)) click 1 click --repeat 2 --delay 80 1
        copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
        [ -n "$copied" ] && break
        sleep 0.5
    done
    printf '%s' "$copied"
}

mkdir -p "$work/inny/Kat"
printf 'Z innego katalogu\xb60\r\n \xb6 \r\n \xb6 \r\n' > "$work/inny/Kat/Inne.kw"

"$program" inny &
first=$!
wait_for_window '^Kwib 2$'
[ "$(readlink "/proc/$first/cwd")" = "$(cd "$work/inny" && pwd -P)" ] || fail "the program is not in inny"

# Open the first category, then double-click its first item: the item's name goes to the clipboard.
copied=$(copy_first_item "click category")
[ "$copied" = "Z innego katalogu" ] || fail "the clipboard holds '$copied', not the item from inny/Kat"

"$program" "$work" &
second=$!
answer_message
wait_for_end "$second" || fail "the second copy did not end"
wait "$second" || fail "the second copy failed"
kill -0 "$first" || fail "the first copy ended"
[ "$(main_windows)" -eq 1 ] || fail "expected one main window, found $(main_windows)"
[ "$(ls "$work/Kat")" = "Filmy.kw" ] && [ "$(ls "$work/inny/Kat")" = "Inne.kw" ] ||
    fail "a category directory changed"

# A category file, as a file manager opens one: the program starts above its Kat and opens it, so a
# double click on its first item copies it without a click on the category.
kill "$first"
wait "$first" || true
wait_for_no_window '^Kwib 2$'
cd /
"$program" "$work/inny/Kat/Inne.kw" &
third=$!
wait_for_window '^Kwib 2$'
[ "$(readlink "/proc/$third/cwd")" = "$(cd "$work/inny" && pwd -P)" ] || fail "the program is not in inny"
printf '' | xclip -selection clipboard
copied=$(copy_first_item "category open")
[ "$copied" = "Z innego katalogu" ] || fail "the category named on the command line is not open: '$copied'"
echo "start directory passed"
