#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# usage: check-install.sh MSI ZIP WORK_DIR   (run under xvfb-run)
# Meets the Windows packages as a school PC would, in fresh Wine prefixes:
#   1. msiexec /i MSI /qn installs Program Files\Tamsel2, the Start-menu
#      shortcut and the "Apps & features" entry; the shortcut starts the
#      program and a pupil does one exercise in it; the exe started from its
#      installed path shows its window as well; msiexec /x /qn removes it all,
#      and neither the files, the shortcut nor a registry key of Tamsel2 stay;
#   2. the portable ZIP, unpacked, starts and does the same exercise.
# What the window shows is read the ways the program offers a pupil: its
# text fields give their text to the clipboard (Ctrl+A, Ctrl+C), and the
# pictures on the screen are compared with the pictures in res/.
# Needs wine64, xdotool, xclip, ImageMagick (import, convert, compare), unzip.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
msi=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
zip=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mkdir -p "$3" && cd "$3" && pwd)
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

step() { printf '\n== %s  %s\n' "$(date +%H:%M:%S)" "$*"; }
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    if [ -n "${WINEPREFIX:-}" ] && command -v import >/dev/null; then
        import -window root "$work/failure.png" 2>/dev/null &&
            echo "the screen at the failure: $work/failure.png" >&2
    fi
    exit 1
}
end_wine() {
    if [ -n "${WINEPREFIX:-}" ]; then
        "$wineserver" -k 2>/dev/null || true
        "$wineserver" -w 2>/dev/null || true
    fi
}
trap end_wine EXIT

# wait_for SECONDS DESCRIPTION COMMAND...: polls COMMAND every 0.2 s.
wait_for() {
    seconds=$1
    what=$2
    shift 2
    tries=$((seconds * 5))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "no $what within $seconds s"
        sleep 0.2
    done
}

# Wine's drive Z: is the Unix root.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

fresh_prefix() {
    end_wine
    export WINEPREFIX="$work/$1"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
}

# --- The window ----------------------------------------------------------

visible_window() { # TITLE_REGEX
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
no_visible_window() { ! visible_window "$1"; }

# Sets x0 y0 (the client area's top left) and width height of the main
# window. Qt's menu bar is part of the window; the client area below it
# is 665 x 496 pixels, its controls at fixed places.
main_window() {
    wait_for 60 "main window \"Tamsel2\"" visible_window '^Tamsel2$'
    main=$window
    eval "$(xdotool getwindowgeometry --shell "$main")"
    x0=$X
    y0=$((Y + HEIGHT - 496))
    width=$WIDTH
    height=$HEIGHT
}

click() { # CLIENT_X CLIENT_Y
    xdotool mousemove --sync $((x0 + $1)) $((y0 + $2)) click 1
    sleep 0.3
}

# The clipboard after Ctrl+A, Ctrl+C in the focused text field.
copy_field() {
    printf '%s' "-nothing copied-" | xclip -selection clipboard -i
    xdotool key --clearmodifiers ctrl+a ctrl+c
    copied_text() {
        text=$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r') &&
            [ "$text" != "-nothing copied-" ]
    }
    wait_for 20 "text on the clipboard" copied_text
}

screen() { import -window root "$work/screen.png"; }

# picture_is NAME OTHER: the 200 x 200 picture place shows res/NAME.png, not
# res/OTHER.png. Qt on Windows smooths the picture's edges a little unlike
# on Linux, so the test is which of the two it is far nearer to: fewer than
# a third of the pixels that differ from the other.
picture_is() {
    screen
    convert "$work/screen.png" -crop "200x200+$((x0 + 248))+$((y0 + 144))" +repage \
        -alpha off "$work/picture.png"
    near=$(compare -metric AE -fuzz 8% "$work/picture.png" "$src/res/$1.png" null: 2>&1 || true)
    far=$(compare -metric AE -fuzz 8% "$work/picture.png" "$src/res/$2.png" null: 2>&1 || true)
    awk "BEGIN { exit !(${near%%.*} * 3 < ${far%%.*}) }"
}

# How much of a status panel is ink: 0 for an empty panel. The panels are
# 50 pixels wide from the left (verdict, spare) and the rest (value, from
# pixel 114).
panel_ink() { # X WIDTH
    screen
    convert "$work/screen.png" -crop "$(($2 - 8))x11+$((x0 + $1 + 4))+$((y0 + 496 - 15))" \
        +repage -colorspace Gray -threshold 50% -negate -format '%[fx:mean]' info:
}
panel_written() { awk "BEGIN { exit !($(panel_ink "$1" "$2") > 0.02) }"; }

# One exercise in direction Gleichung-->Wortform with Addition only, as a
# pupil does it: Neu, two blocks, Prüfe (falsch, the grim picture), Hilfe
# (the dialog lists the right answers), Zurück, Wiederhole, the first right
# answer into the answer line, Prüfe (OK, the happy picture, a value).
exercise() {
    main_window
    echo "main window $main at $x0,$y0 (window $width x $height)"
    click 184 72 # Neu
    click 120 168 # the first block of the list
    click 120 184 # the second block
    click 300 420 # into the answer line
    copy_field
    answer=$text
    echo "answer line after two blocks: '$answer'"
    case "$answer" in
    *?" "?*" ") ;;
    *) fail "two blocks did not give two words, each with its blank: '$answer'" ;;
    esac
    click 300 192 # Prüfe
    wait_for 20 "grim picture after a wrong answer" picture_is image2 image1
    wait_for 20 "verdict in the status bar after a wrong answer" panel_written 0 50

    click 560 296 # Hilfe
    wait_for 30 "solutions dialog" visible_window 'gliche Antwort'
    dialog=$window
    # The list of right answers, 104 to 233 pixels down the dialog's 270;
    # Wine draws the caption above, so the place is taken from the bottom.
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove --sync $((X + 150)) $((Y + HEIGHT - 270 + 160)) click 1
    sleep 0.3
    copy_field
    solutions=$text
    echo "right answers:"
    echo "$solutions" | sed 's/^/  /'
    first=$(echo "$solutions" | head -n 1)
    case "$first" in
    *[a-z]*" "*[0-9]*) ;;
    *) fail "the dialog's list of right answers is not a wording: '$first'" ;;
    esac
    # Zurück by keyboard: it follows the list in the tab order. Wine draws
    # the dialog's caption into its window, so a click's place would depend
    # on Wine's frame.
    xdotool key --clearmodifiers Tab space
    wait_for 20 "dialog closed by Zurück" no_visible_window 'gliche Antwort'

    click 560 192 # Wiederhole
    click 300 420
    xdotool type --delay 20 "$first "
    copy_field
    [ "$text" = "$first " ] || fail "the answer line holds '$text', not the typed answer"
    click 300 192 # Prüfe
    wait_for 20 "happy picture after the right answer" picture_is image1 image2
    # Only the start of the value panel, where "Wert: " and the number stand:
    # across the whole panel a short value is too little ink to tell.
    wait_for 20 "value of x in the status bar after the right answer" panel_written 114 108
    echo "right answer judged OK: the happy picture is shown and the value panel is written"

    xdotool key --clearmodifiers alt+e # menu "Ende"
    wait_for 30 "end of the program after Ende" no_visible_window '^Tamsel2$'
}

# --- 1. The MSI ------------------------------------------------------------

rm -rf "$work"
mkdir -p "$work"
step "Installing $(basename "$msi") with msiexec /i /qn in a fresh prefix"
fresh_prefix msi
"$wine" msiexec /i "$(windows_path "$msi")" /qn ||
    fail "msiexec /i failed"
"$wineserver" -w
installed="$WINEPREFIX/drive_c/Program Files/Tamsel2"
for file in tamsel2.exe LICENSE.txt LICENSE-Qt.txt; do
    [ -f "$installed/$file" ] || fail "no $installed/$file"
done
# Windows puts a per-machine shortcut into the common Start menu; Wine puts
# it into the user's.
shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Tamsel2.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut Tamsel2.lnk"
product=$(find "$WINEPREFIX/drive_c/windows/Installer" -maxdepth 1 -name '{*}' -type d 2>/dev/null |
    head -n 1 | xargs -r basename)
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
entry=$("$wine" reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ {key=$0} /DisplayName.*Tamsel2/ {print key}')
[ -n "$entry" ] || fail "no entry Tamsel2 under $uninstall_key"
"$wine" reg query "HKLM${entry#HKEY_LOCAL_MACHINE}" 2>/dev/null | tr -d '\r' | grep -i \
    -e DisplayVersion -e Publisher -e UninstallString
echo "installed: $installed, shortcut $shortcut, entry $entry ${product:+($product)}"

step "Starting Tamsel2 from its Start-menu shortcut and doing one exercise"
"$wine" start /unix "$shortcut" >/dev/null 2>&1 || fail "the shortcut does not start"
exercise

step "Starting the installed exe from its path"
setsid "$wine" "C:\\Program Files\\Tamsel2\\tamsel2.exe" >/dev/null 2>&1 &
main_window
echo "window shown: $width x $height"
xdotool key --clearmodifiers alt+e
wait_for 30 "end of the program after Ende" no_visible_window '^Tamsel2$'
wait

step "Uninstalling with msiexec /x /qn"
"$wine" msiexec /x "$(windows_path "$msi")" /qn || fail "msiexec /x failed"
"$wineserver" -w
[ ! -e "$installed" ] || fail "$installed is still there"
left=$(find "$WINEPREFIX/drive_c" -iname '*tamsel*' | head -n 5)
[ -z "$left" ] || fail "left behind: $left"
"$wine" reg query "HKLM${entry#HKEY_LOCAL_MACHINE}" >/dev/null 2>&1 && fail "the uninstall entry stays"
"$wine" reg query 'HKLM\Software\Tamsel2' >/dev/null 2>&1 && fail "HKLM\\Software\\Tamsel2 stays"
end_wine
if grep -il tamsel "$WINEPREFIX"/*.reg; then
    fail "the registry still names Tamsel2"
fi
echo "nothing of Tamsel2 is left in the prefix"

# --- 2. The portable zip -----------------------------------------------------

step "Unpacking $(basename "$zip") and doing one exercise in it"
fresh_prefix portable
stick="$WINEPREFIX/drive_c/stick"
mkdir -p "$stick"
unzip -q "$zip" -d "$stick"
[ -f "$stick/Tamsel2/tamsel2.exe" ] || fail "the zip holds no Tamsel2/tamsel2.exe"
setsid "$wine" "C:\\stick\\Tamsel2\\tamsel2.exe" >/dev/null 2>&1 &
exercise
wait
echo "the MSI and the portable program passed"
