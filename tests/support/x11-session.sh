# Sourced by the tests that run the real program under an X server (xvfb-run): a start directory
# of its own with one category, a runtime directory of its own for the single-copy lock, a data
# directory of its own for the trash, and ways to wait for windows and processes without hanging on a
# busy machine. $1 is the program.
program=$1

work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/Kat" "$work/run"
chmod 700 "$work/run"
printf 'Pozycja\xb60\r\n \xb6 \r\n \xb6 \r\n' > "$work/Kat/Filmy.kw"
export XDG_RUNTIME_DIR="$work/run"
export XDG_DATA_HOME="$work/data"
cd "$work"

fail() {
    echo "$1" >&2
    xwininfo -root -children >&2 || true
    exit 1
}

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

# Waits, up to about a minute, until such a window is on screen.
wait_for_window() {
    for _ in $(seq 600); do
        [ -n "$(windows "$1")" ] && return 0
        sleep 0.1
    done
    fail "no window titled '$1' appeared"
}

# Waits, up to about a minute, until no such window is on screen.
wait_for_no_window() {
    for _ in $(seq 600); do
        [ -z "$(windows "$1")" ] && return 0
        sleep 0.1
    done
    fail "a window titled '$1' stayed"
}

# The pop-up menus on screen, whatever their titles.
popups() {
    xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | while read -r id; do
        if xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' &&
            xwininfo -id "$id" | grep -q 'Override Redirect State: yes'; then
            echo "$id"
        fi
    done
}

wait_for_popup() {
    for _ in $(seq 600); do
        [ -n "$(popups)" ] && return 0
        sleep 0.1
    done
    fail "no menu opened"
}

# Waits until the keyboard is in the window, as the program itself left it.
wait_for_focus() {
    for _ in $(seq 600); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ] && return 0
        sleep 0.1
    done
    fail "the keyboard did not come back to $1"
}

# Clicks the left button at x, y within the window.
click() {
    local origin
    origin=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left [XY]: *\(-*[0-9]*\)$/\1/p' | paste -sd' ')
    set -- "$1" $(($2 + ${origin% *})) $(($3 + ${origin#* }))
    xdotool mousemove --sync "$2" "$3" click 1
}

# Gives the window the keyboard, as a window manager does for the window a person works in.
focus() {
    xdotool windowfocus --sync "$1"
}

# Waits for the process to end; true when it did.
wait_for_end() {
    for _ in $(seq 600); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Answers the message box a second copy shows; the window manager sees its title exactly.
answer_message() {
    wait_for_window '^Information$'
    local box
    box=$(windows '^Information$' | head -n1)
    focus "$box"
    xdotool key Return
}
