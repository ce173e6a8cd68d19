#!/usr/bin/env bash
# The real program under an X server, met from the keyboard as far as it goes: both keys open a
# list's menu and Escape closes it, F1 opens the info menu, Ctrl+F the search of every category,
# every box and dialog reaches the window manager under its own title alone ("Information",
# "Confirm", "Kwib 2", the file dialog's, which is Polish), and when a dialog or a box closes the
# keyboard is back where it belongs without anyone handing it over.
set -euo pipefail
source "$(dirname "$0")/../support/x11-session.sh"

wait_for_no_popup() {
    for _ in $(seq 600); do
        [ -z "$(popups)" ] && return 0
        sleep 0.1
    done
    fail "a menu stayed open"
}

"$program" &
wait_for_window '^Kwib 2$'
main=$(windows '^Kwib 2$')
focus "$main"

# A click on the first category opens it; the keyboard comes back once the wait window is gone.
click "$main" 364 58
wait_for_no_window '^Proszę czekać$'
wait_for_focus "$main"

for key in Menu shift+F10 F1; do
    xdotool key "$key"
    wait_for_popup
    xdotool key Escape
    wait_for_no_popup
done

# The category menu's last entry but one and Ctrl+F open the search of every category; Escape
# closes it.
for keys in "shift+F10 Up Up Return" "ctrl+f"; do
    for key in $keys; do
        xdotool key "$key"
        [ "$key" = shift+F10 ] && wait_for_popup
    done
    wait_for_window '^Szukaj we wszystkich kategoriach$'
    focus "$(windows '^Szukaj we wszystkich kategoriach$')"
    xdotool key Escape
    wait_for_no_window '^Szukaj we wszystkich kategoriach$'
    wait_for_focus "$main"
done

# The last entry imports a CSV file; giving up its file choice ends it without a question.
xdotool key shift+F10
wait_for_popup
xdotool key Up Return
wait_for_window '^Otwórz$'
focus "$(windows '^Otwórz$')"
xdotool key Escape
wait_for_no_window '^Otwórz$'
wait_for_focus "$main"

# The entry before the search imports a category file; giving up the file choice asks first.
xdotool key shift+F10
wait_for_popup
xdotool key Up Up Up Return
wait_for_window '^Otwórz$'
focus "$(windows '^Otwórz$')"
xdotool key Escape
wait_for_window '^Information$'
focus "$(windows '^Information$')"
xdotool key Return
wait_for_no_window '^Importuj kategorie$'
wait_for_focus "$main"

# The category button "Usuń" asks; Escape declines.
click "$main" 488 155
wait_for_window '^Confirm$'
focus "$(windows '^Confirm$')"
xdotool key Escape
wait_for_no_window '^Confirm$'
wait_for_focus "$main"

# A name no file may have is reported in an error box titled like the main window.
click "$main" 392 155
wait_for_window '^Dodaj kategorię$'
dialog=$(windows '^Dodaj kategorię$')
focus "$dialog"
xdotool type 'a/b'
xdotool key Tab space
for _ in $(seq 600); do
    [ "$(main_windows)" -eq 2 ] && break
    sleep 0.1
done
error=$(windows '^Kwib 2$' | grep -v "^$main$") || fail "no error box titled 'Kwib 2'"
focus "$error"
xdotool key Return
for _ in $(seq 600); do
    [ "$(main_windows)" -eq 1 ] && break
    sleep 0.1
done
wait_for_focus "$dialog"
xdotool key Escape
wait_for_no_window '^Dodaj kategorię$'
wait_for_focus "$main"

[ "$(ls "$work/Kat")" = "Filmy.kw" ] || fail "the category directory changed"
echo "titles and keys passed"
