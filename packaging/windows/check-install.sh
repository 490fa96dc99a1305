#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# usage: check-install.sh MSI ZIP WORK_DIR GEOMETRY   (run under xvfb-run)
# Meets the Windows packages as a school PC would, in fresh Wine prefixes:
#   1. msiexec /i MSI /qn installs Program Files\Tamsel2, the Start-menu
#      shortcut and the "Apps & features" entry; the shortcut starts the
#      program and a pupil does one exercise in it; the exe started from its
#      installed path shows its window as well; msiexec /x /qn removes it all,
#      and neither the files, the shortcut nor a registry key of Tamsel2 stay;
#   2. the portable ZIP, unpacked, starts and does the same exercise.
# What the window shows is read the ways the program offers a pupil: its
# text fields give their text to the clipboard (Ctrl+A, Ctrl+C), the
# pictures on the screen are compared with the pictures in res/, and the
# equation and the status bar, which give no text, are read by tesseract.
# The verdict and the value are judged against the screen, never against the
# program: the value after "OK" must solve the equation read from the window.
# Where the controls lie comes from GEOMETRY, the file the Linux build writes
# from the window itself (packaging/geometry.sh).
# Needs wine64, xdotool, xclip, ImageMagick (import, convert, compare),
# tesseract, unzip and python3.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
msi=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
zip=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mkdir -p "$3" && cd "$3" && pwd)
geometry=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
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
# an error of ImageMagick or tesseract ends the check with its message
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

# ocr SCALE WHITELIST LEFT TOP RIGHT BOTTOM [CONVERT_OPTION...]: sets read,
# the text tesseract finds in a part of the last screen, scaled up, grey,
# with a white border, as the browser tests read the page (tests/web).
ocr() {
    scale=$1 whitelist=$2 box_left=$3 box_top=$4 box_right=$5 box_bottom=$6
    shift 6
    crop "$box_left" "$box_top" "$box_right" "$box_bottom" "$work/ocr.png" -colorspace Gray \
        -filter Lanczos -resize "${scale}00%" "$@" -bordercolor white -border 20
    if [ -n "$whitelist" ]; then
        read=$(tesseract "$work/ocr.png" stdout --psm 7 -l eng \
            -c "tessedit_char_whitelist=$whitelist" 2>"$work/ocr.log") ||
            fail "tesseract failed: $(cat "$work/ocr.log")"
    else
        read=$(tesseract "$work/ocr.png" stdout --psm 7 -l eng 2>"$work/ocr.log") ||
            fail "tesseract failed: $(cat "$work/ocr.log")"
    fi
    # The words, joined by single blanks.
    read=$(printf '%s' "$read" | tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//')
}

# The equation, which grows to the right of its label within its box.
read_equation() {
    screen
    place GroupBox1
    group_right=$((px + pw))
    place lTerm
    ocr 2 "0123456789x+-=: " "$px" $((py + 2)) $((group_right - 1)) $((py + ph - 1))
    equation=$read
}

# addition_equation: reads "x + A = B" or "A + x = B" and sets a and b.
addition_equation() {
    read_equation
    seen=$equation
    compact=$(printf '%s' "$equation" | tr -d ' ')
    a=$(printf '%s\n' "$compact" | sed -n 's/^x+\([0-9]\{1,\}\)=[0-9]\{1,\}$/\1/p
        s/^\([0-9]\{1,\}\)+x=[0-9]\{1,\}$/\1/p')
    b=$(printf '%s\n' "$compact" | sed -n 's/^[0-9x+]*=\([0-9]\{1,\}\)$/\1/p')
    [ -n "$a" ] && [ -n "$b" ]
}

# The status panels' text, without their sunken frames; the value's panel
# only as far as "Wert: " and a number reach.
read_verdict() {
    screen
    place StatusPanel0
    ocr 5 "" $((px + 2)) $((py + 1)) $((px + pw - 4)) $((py + ph + 1))
    verdict=$read
    seen=$verdict
}
verdict_is() { read_verdict && [ "$verdict" = "$1" ]; }

# The status bar's small text: the reading most of three passes agree on,
# since a single pass now and then doubles a digit.
value_pass() { # SCALE
    ocr "$1" "Wert: 0123456789" $((px + 3)) $((py + 1)) $((px + 286)) $((py + ph + 1)) \
        -threshold 50%
}
read_value() {
    screen
    place StatusPanel2
    value_pass 3
    first_pass=$read
    value_pass 4
    second_pass=$read
    value_pass 6
    if [ "$second_pass" = "$read" ] && [ "$first_pass" != "$read" ]; then
        value=$read
    else
        value=$first_pass
    fi
    seen=$value
}
# value_blank: not a dark pixel in the value's panel. tesseract makes
# letters of nothing, so an empty panel is told by its pixels.
value_blank() {
    screen
    place StatusPanel2
    crop $((px + 3)) $((py + 1)) $((px + 286)) $((py + ph + 1)) "$work/value.png" \
        -colorspace Gray -threshold 50%
    darkest=$(identify -format '%[fx:minima]' "$work/value.png" 2>&1) ||
        fail "identify of $work/value.png failed: $darkest"
    [ "$darkest" = 1 ]
}
value_shown() {
    read_value
    x=$(printf '%s\n' "$value" | sed -n 's/^Wert:\{0,1\} *\([0-9]\{1,\}\)$/\1/p')
    [ -n "$x" ]
}

# One exercise in direction Gleichung-->Wortform with Addition only, as a
# pupil does it: Neu (the equation, read off the screen), two blocks, Prüfe
# ("falsch", no value, the grim picture), Hilfe (the dialog lists the right
# answers), Zurück, Wiederhole, the first right answer into the answer line,
# Prüfe ("OK", the happy picture and the value that solves the equation).
exercise() {
    main_window
    echo "main window $main at $x0,$y0 (window $width x $height)"
    click_on bNeu
    wait_for 20 "addition equation after Neu" addition_equation
    echo "equation on the screen: '$equation'"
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
    wait_for 20 "verdict \"falsch\" in the status bar after a wrong answer" verdict_is falsch
    value_blank || {
        read_value
        fail "the value panel shows '$value' after a wrong answer, not nothing"
    }
    echo "wrong answer judged: the verdict panel reads '$verdict', the value panel is empty"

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
    # The wording names the equation's two numbers, in their order: what
    # tesseract read is checked against text the program gives exactly.
    named=$(printf '%s\n' "$first" | grep -o '[0-9][0-9]*' | tr '\n' ' ')
    [ "$named" = "$a $b " ] ||
        fail "the equation read on the screen is '$equation', but the right answer names $named"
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
    wait_for 20 "verdict \"OK\" in the status bar after the right answer" verdict_is OK
    wait_for 20 "\"Wert: N\" in the status bar after the right answer" value_shown
    expected=$((b - a))
    [ "$x" = "$expected" ] ||
        fail "the value panel reads '$value', but x = $expected solves $equation"
    echo "right answer judged: the verdict panel reads '$verdict', the value panel '$value';" \
        "x = $x solves $equation"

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
