#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# usage: check-install.sh MSI ZIP WORK_DIR GEOMETRY LISTENER   (under xvfb-run)
# Meets the Windows packages as a school PC would, in fresh Wine prefixes:
#   1. msiexec /i MSI /qn installs Program Files\Tamsel2, the Start-menu
#      shortcut and the "Apps & features" entry; the shortcut starts the
#      program and a pupil does one exercise in it; the exe started from its
#      installed path shows its window as well; msiexec /x /qn removes it all,
#      and neither the files, the shortcut nor a registry key of Tamsel2 stay;
#   2. the portable ZIP, unpacked, starts and does the same exercise.
# What the window shows is read the ways the program offers a pupil: its
# text fields give their text to the clipboard (Ctrl+A, Ctrl+C), the
# pictures on the screen are compared with the pictures in res/, and what the
# program says to a screen reader (the task, the verdict, the value) is heard
# by the live-region listener LISTENER (tests/windows), as a Windows screen
# reader would read it. The value after "OK" must solve the task said, and
# the status bar's panels must be written or empty as the verdict asks.
# Where the controls lie comes from GEOMETRY, the file the Linux build writes
# from the window itself (packaging/geometry.sh).
# Needs wine64, xdotool, xclip, ImageMagick (import, convert, compare),
# unzip and python3.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
msi=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
zip=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mkdir -p "$3" && cd "$3" && pwd)
geometry=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
listener=$(cd "$(dirname "$5")" && pwd)/$(basename "$5")
TAMSEL_ROOT=$src
# shellcheck source=../geometry.sh
. "$src/packaging/geometry.sh"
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

# wait_for SECONDS DESCRIPTION COMMAND...: polls COMMAND every 0.2 s. A
# COMMAND that reads the screen leaves what it read last in $seen.
wait_for() {
    seconds=$1
    what=$2
    shift 2
    tries=$((seconds * 5))
    seen=""
    until "$@"; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ]; then
            [ -z "$seen" ] || what="$what (read last: '$seen')"
            fail "no $what within $seconds s"
        fi
        sleep 0.2
    done
}

# Wine's drive Z: is the Unix root.
# shellcheck disable=SC1003 # a backslash, not a quote
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

fresh_prefix() {
    end_wine
    export WINEPREFIX="$work/$1"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
}

# --- Where the controls lie ----------------------------------------------

# In pixels from the client area's top left corner, below the menu bar.
client_height=$(geometry_value "$geometry" client height)
first_row_x=$(geometry_value "$geometry" blockList firstRow x)
first_row_y=$(geometry_value "$geometry" blockList firstRow y)
first_row_width=$(geometry_value "$geometry" blockList firstRow width)
row_height=$(geometry_value "$geometry" blockList rowHeight)
dialog_height=$(geometry_value "$geometry" dialog height)

# place NAME: sets px py pw ph, the place of a control of the main window.
place() {
    px=$(geometry_value "$geometry" controls "$1" x)
    py=$(geometry_value "$geometry" controls "$1" y)
    pw=$(geometry_value "$geometry" controls "$1" width)
    ph=$(geometry_value "$geometry" controls "$1" height)
}

# --- The window ----------------------------------------------------------

visible_window() { # TITLE_REGEX
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
no_visible_window() { ! visible_window "$1"; }

# Sets x0 y0 (the client area's top left) and width height of the main
# window. Qt's menu bar is part of the window, and its height follows the
# face Wine gives it; the client area is the window's lower part.
# shellcheck disable=SC2153 # X, Y, WIDTH and HEIGHT come from xdotool's eval
main_window() {
    wait_for 60 "main window \"Tamsel2\"" visible_window '^Tamsel2$'
    main=$window
    eval "$(xdotool getwindowgeometry --shell "$main")"
    x0=$X
    y0=$((Y + HEIGHT - client_height))
    width=$WIDTH
    height=$HEIGHT
}

click() { # CLIENT_X CLIENT_Y
    xdotool mousemove --sync $((x0 + $1)) $((y0 + $2)) click 1
    sleep 0.3
}
click_on() { # NAME: the middle of a control
    place "$1"
    click $((px + pw / 2)) $((py + ph / 2))
}
click_row() { # N: the middle of the list's row N, from 0
    click $((first_row_x + first_row_width / 2)) $((first_row_y + row_height * $1 + row_height / 2))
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

# Every reading of the screen runs in this shell, never in $(...), so that
# an error of ImageMagick ends the check with its message
# instead of counting as "not yet" in a wait_for.
screen() {
    magick_said=$(import -window root "$work/screen.png" 2>&1) ||
        fail "import of the screen failed: $magick_said"
}

# crop LEFT TOP RIGHT BOTTOM FILE [CONVERT_OPTION...]: a part of the last
# screen, in client coordinates, through the options into FILE.
crop() {
    left=$1 top=$2 right=$3 bottom=$4 file=$5
    shift 5
    magick_said=$(convert "$work/screen.png" \
        -crop "$((right - left))x$((bottom - top))+$((x0 + left))+$((y0 + top))" +repage \
        "$@" "$file" 2>&1) || fail "convert of $file failed: $magick_said"
}

# pixels_differing PICTURE REFERENCE: sets differing, the number of pixels
# that differ by more than 8%. compare exits 1 when the pictures differ,
# as they do here; 2 is an error.
pixels_differing() {
    compared=0
    differing=$(compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1) || compared=$?
    [ "$compared" -le 1 ] || fail "compare of $1 with $2 failed: $differing"
    case "$differing" in
    '' | *[!0-9]*) fail "compare of $1 with $2 gave no count of pixels: '$differing'" ;;
    esac
}

# picture_is NAME OTHER: the picture place shows res/NAME.png, not
# res/OTHER.png. Qt on Windows smooths the picture's edges a little unlike
# on Linux, so the test is which of the two it is far nearer to: fewer than
# a third of the pixels that differ from the other.
picture_is() {
    screen
    place Image1
    crop "$px" "$py" $((px + pw)) $((py + ph)) "$work/picture.png" -alpha off
    pixels_differing "$work/picture.png" "$src/res/$1.png"
    near=$differing
    pixels_differing "$work/picture.png" "$src/res/$2.png"
    far=$differing
    seen="$near pixels differ from $1, $far from $2"
    [ $((near * 3)) -lt "$far" ]
}

# --- What the program says ---------------------------------------------------

# Wine has no screen reader, but the live-region listener hears what a
# Windows screen reader would read: every sentence of the program's
# announcer, exactly as the program gives it ("Aufgabe: x + 12 = 20",
# "falsch. …", "OK. Wert: 8"). tesseract misreads the status bar's small
# digits too often to judge a value by.
start_listener() {
    said="$work/said-$(basename "$WINEPREFIX").txt"
    rm -f "$said"
    setsid "$wine" "$(windows_path "$listener")" "$(windows_path "$said")" >/dev/null 2>&1 &
    listener_pid=$!
    listener_ready() { grep -q '^#' "$said" 2>/dev/null; }
    wait_for 30 "live-region listener" listener_ready
}
# The listener would keep the prefix's Wine alive, and msiexec's end
# waits for every program of the prefix.
stop_listener() {
    kill "$listener_pid" 2>/dev/null || true
    wait "$listener_pid" 2>/dev/null || true
}
# last_said: sets seen, the last sentence the listener heard.
last_said() {
    seen=$(grep -v '^#' "$said" 2>/dev/null | tail -n 1 | cut -f7)
}
said_is() { # SENTENCE
    last_said
    [ "$seen" = "$1" ]
}

# task_said: the task after "Neu", "Aufgabe: x + A = B" or "A + x = B",
# sets equation, a and b.
task_said() {
    last_said
    equation=${seen#Aufgabe: }
    a=$(printf '%s\n' "$equation" | sed -n 's/^x + \([0-9]\{1,\}\) = [0-9]\{1,\}$/\1/p
        s/^\([0-9]\{1,\}\) + x = [0-9]\{1,\}$/\1/p')
    b=$(printf '%s\n' "$equation" | sed -n 's/^[0-9x +]* = \([0-9]\{1,\}\)$/\1/p')
    [ -n "$a" ] && [ -n "$b" ]
}

# value_said: "OK. Wert: N" was said; sets x.
value_said() {
    last_said
    x=$(printf '%s\n' "$seen" | sed -n 's/^OK\. Wert: \([0-9]\{1,\}\)$/\1/p')
    [ -n "$x" ]
}

# panel_blank NAME: not a dark pixel in a status panel, inside its frame.
panel_blank() {
    screen
    place "$1"
    crop $((px + 3)) $((py + 1)) $((px + pw - 4)) $((py + ph + 1)) "$work/panel.png" \
        -colorspace Gray -threshold 50%
    darkest=$(identify -format '%[fx:minima]' "$work/panel.png" 2>&1) ||
        fail "identify of $work/panel.png failed: $darkest"
    seen="darkest pixel $darkest in $1"
    [ "$darkest" = 1 ]
}
panel_written() { ! panel_blank "$1"; }

# One exercise in direction Gleichung-->Wortform with Addition only, as a
# pupil does it: Neu (the equation, read off the screen), two blocks, Prüfe
# ("falsch", no value, the grim picture), Hilfe (the dialog lists the right
# answers), Zurück, Wiederhole, the first right answer into the answer line,
# Prüfe ("OK", the happy picture and the value that solves the equation).
exercise() {
    main_window
    echo "main window $main at $x0,$y0 (window $width x $height)"
    start_listener
    click_on bNeu
    wait_for 20 "addition task said after Neu" task_said
    echo "task said: '$seen'"
    click_row 0
    click_row 1
    click_on lWortform
    copy_field
    answer=$text
    echo "answer line after two blocks: '$answer'"
    case "$answer" in
    *?" "?*" ") ;;
    *) fail "two blocks did not give two words, each with its blank: '$answer'" ;;
    esac
    click_on bPruefe
    wait_for 20 "grim picture after a wrong answer" picture_is image2 image1
    wait_for 20 "\"falsch\" said after a wrong answer" said_is \
        'falsch. Unter „Hilfe“ stehen die richtigen Antworten.'
    verdict_sentence=$seen
    wait_for 20 "the verdict in the status bar after a wrong answer" panel_written StatusPanel0
    panel_blank StatusPanel2 || fail "the value panel is written after a wrong answer ($seen)"
    echo "wrong answer judged: said '$verdict_sentence', the verdict panel written," \
        "the value panel empty"

    click_on bHilfe
    wait_for 30 "solutions dialog" visible_window 'gliche Antwort'
    dialog=$window
    # Wine draws the caption above the dialog's client area, so the list of
    # right answers is found from the bottom.
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    answers_x=$(geometry_value "$geometry" dialog controls rAntworten x)
    answers_y=$(geometry_value "$geometry" dialog controls rAntworten y)
    answers_width=$(geometry_value "$geometry" dialog controls rAntworten width)
    answers_height=$(geometry_value "$geometry" dialog controls rAntworten height)
    xdotool mousemove --sync $((X + answers_x + answers_width / 2)) \
        $((Y + HEIGHT - dialog_height + answers_y + answers_height / 2)) click 1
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
    # The wording names the task's two numbers, in their order.
    named=$(printf '%s\n' "$first" | grep -o '[0-9][0-9]*' | tr '\n' ' ')
    [ "$named" = "$a $b " ] ||
        fail "the task said was '$equation', but the right answer names $named"
    # Zurück by keyboard: it follows the list in the tab order. Wine draws
    # the dialog's caption into its window, so a click's place would depend
    # on Wine's frame.
    xdotool key --clearmodifiers Tab space
    wait_for 20 "dialog closed by Zurück" no_visible_window 'gliche Antwort'

    click_on bWiederhole
    click_on lWortform
    xdotool type --delay 20 "$first "
    copy_field
    [ "$text" = "$first " ] || fail "the answer line holds '$text', not the typed answer"
    click_on bPruefe
    wait_for 20 "happy picture after the right answer" picture_is image1 image2
    wait_for 20 "\"OK. Wert: N\" said after the right answer" value_said
    verdict_sentence=$seen
    wait_for 20 "the verdict in the status bar after the right answer" panel_written StatusPanel0
    wait_for 20 "the value in the status bar after the right answer" panel_written StatusPanel2
    expected=$((b - a))
    [ "$x" = "$expected" ] ||
        fail "the program said '$verdict_sentence', but x = $expected solves $equation"
    echo "right answer judged: said '$verdict_sentence', both panels written;" \
        "x = $x solves $equation"

    xdotool key --clearmodifiers alt+e # menu "Ende"
    wait_for 30 "end of the program after Ende" no_visible_window '^Tamsel2$'
    stop_listener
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
program=$!
main_window
echo "window shown: $width x $height"
xdotool key --clearmodifiers alt+e
wait_for 30 "end of the program after Ende" no_visible_window '^Tamsel2$'
wait "$program"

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
program=$!
exercise
wait "$program"
echo "the MSI and the portable program passed"
