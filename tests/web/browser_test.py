#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole exercises with the browser build of Tamsel2 in headless Chromium.

    tests/web/browser_test.py build/web/site

The page is served from 127.0.0.1 and driven with the browser's own mouse,
touch and key events. Qt 6.4 puts nothing of the window into the page's DOM,
so what the program shows is read back from screenshots: the texts by
tesseract (equation, blocks, answer line, status panels), and every value is
checked against the screen itself, never against the program's state: the
value after "OK" must solve the equation read from the window.
"""

import difflib
import os
import re
import shutil
import sys
import time
import traceback

from webpage import TABLET_USER_AGENT, Browser, Site, ocr, wait_for

# The main window's layout, in pixels from the top left corner of its client
# area (below the menu bar), as the program lays it out.
MENU_BAR = 24
PANEL1_CORNER = (8, 17)
BNEU = (188, 68)
BPRUEFE = (300, 192)
BWIEDERHOLE = (560, 192)
BHILFE = (560, 296)
TERM = (296, 42, 656, 76)
MEMO = (258, 34, 647, 119)
LIST = (16, 160, 233, 337)
ROW_HEIGHT = 29
ANSWER = (12, 397, 640, 452)
STATUS_VERDICT = (4, 481, 48, 495)
STATUS_VALUE = (117, 481, 400, 495)
# The solutions dialog, from the top left corner of its client area.
DIALOG_SIZE = (311, 270)
DIALOG_LABEL = (8, 4, 150, 22)
DIALOG_ZURUECK = (149, 252)

# The word blocks besides the task's two numbers, as a pupil sees them.
WORD_BLOCKS = ["addieren", "subtrahieren", "multiplizieren", "dividieren", "zu", "zur", "von",
               "mit", "durch", "die Zahl", "der Zahl", "Zahl", "muss man", "welche Zahl",
               "welcher Zahl", "um", "zu erhalten", "?", "erhalten"]
DIGITS = "0123456789"
EQUATION_CHARS = DIGITS + "x+-=: "


# The page of the test that runs, for a screenshot when it fails.
current = {}


class Page:
    """The program in one browser tab, seen through screenshots."""

    def __init__(self, browser, url):
        self.browser = browser
        current["browser"] = browser
        started = time.monotonic()
        browser.driver.get(url)
        self.origin = wait_for(self._find_window, timeout=180, interval=0.5,
                               what="the main window on the page")
        self.load_seconds = time.monotonic() - started

    def _find_window(self):
        # The page centres the canvas, Qt's screen, and the window covers it;
        # the window is up once Panel1's frame is drawn at its place.
        rect = self.browser.driver.execute_script(
            "const c = document.getElementById('qtcanvas');"
            "if (c.style.display !== 'block') return null;"
            "const r = c.getBoundingClientRect(); return [r.left, r.top];")
        if not rect:
            return None
        origin = (round(rect[0]), round(rect[1]) + MENU_BAR)
        shot = self.browser.screenshot()
        frame = shot.getpixel((origin[0] + PANEL1_CORNER[0] + 20, origin[1] + PANEL1_CORNER[1]))
        return origin if max(frame) < 200 else None

    def at(self, point):
        return (self.origin[0] + point[0], self.origin[1] + point[1])

    def crop(self, box, shot=None):
        shot = shot or self.browser.screenshot()
        x, y = self.origin
        return shot.crop((x + box[0], y + box[1], x + box[2], y + box[3]))

    def click(self, point, clicks=1):
        x, y = self.at(point)
        self.browser.mouse_click(x, y, clicks)

    def tap(self, point):
        x, y = self.at(point)
        self.browser.tap(x, y)

    def row_center(self, row):
        return (LIST[0] + 100, LIST[1] + 2 + ROW_HEIGHT * row + ROW_HEIGHT // 2)

    def read_row(self, row, shot=None, whitelist=None):
        top = LIST[1] + 2 + ROW_HEIGHT * row
        return ocr(self.crop((LIST[0] + 2, top + 2, LIST[2] - 20, top + ROW_HEIGHT - 2), shot),
                   whitelist=whitelist, scale=2)

    def read_rows(self, count, whitelist=None):
        shot = self.browser.screenshot()
        return [self.read_row(row, shot, whitelist) for row in range(count)]

    def read_answer(self, whitelist=None, psm=6):
        crop = self.crop(ANSWER)
        # An empty field: tesseract would make letters of its faint edge.
        if min(crop.convert("L").getdata()) > 150:
            return ""
        return ocr(crop, whitelist=whitelist, scale=3, psm=psm)

    def read_term(self):
        return ocr(self.crop(TERM), whitelist=EQUATION_CHARS, scale=2)

    def read_memo(self):
        return ocr(self.crop(MEMO), scale=3, psm=6)

    def read_verdict(self):
        return ocr(self.crop(STATUS_VERDICT), scale=5)

    def read_value(self):
        # The status bar's small text: the reading most of three passes agree on,
        # since a single pass now and then doubles a digit.
        crop = self.crop(STATUS_VALUE)
        readings = [ocr(crop, whitelist="Wert: " + DIGITS, scale=scale, threshold=128)
                    for scale in (3, 4, 6)]
        return max(readings, key=readings.count)

    def dialog_origin(self):
        # The dialog opens centred over the main window.
        main_width, main_height = 665, 496
        return (self.origin[0] + (main_width - DIALOG_SIZE[0]) // 2,
                self.origin[1] + (main_height - DIALOG_SIZE[1]) // 2 - 10)

    def dialog_shown(self):
        shot = self.browser.screenshot()
        x, y = self.dialog_origin()
        for dy in range(-30, 31, 2):
            label = shot.crop((x + DIALOG_LABEL[0], y + dy + DIALOG_LABEL[1],
                               x + DIALOG_LABEL[2], y + dy + DIALOG_LABEL[3]))
            if "Deine" in ocr(label, scale=4):
                return (x, y + dy)
        return None


def closest(text, candidates):
    """The candidate that the text read off the screen is most like."""
    return max(candidates, key=lambda c: difflib.SequenceMatcher(None, text, c).ratio())


def block_of(text, numbers=()):
    return closest(text, WORD_BLOCKS + [str(n) for n in numbers])


def parse_equation(text):
    """(a, b, x_first) from an equation read off the screen, or None."""
    compact = text.replace(" ", "")
    match = re.fullmatch(r"x\+(\d+)=(\d+)", compact)
    if match:
        return int(match.group(1)), int(match.group(2)), True
    match = re.fullmatch(r"(\d+)\+x=(\d+)", compact)
    if match:
        return int(match.group(1)), int(match.group(2)), False
    return None


def wording(a, b, x_first):
    # One of the accepted wordings of an addition task, as a pupil types it.
    if x_first:
        return "zu welcher Zahl muss man die Zahl %d addieren um die Zahl %d zu erhalten ? " % (a, b)
    return "welche Zahl muss man zu der Zahl %d addieren um die Zahl %d zu erhalten ? " % (a, b)


def check_value(page, a, b):
    """After "OK": the value shown must be the x that solves a + x = b."""
    text = wait_for(lambda: (lambda t: t if "Wert" in t else None)(page.read_value()),
                    timeout=20, what='"Wert: N" in the status bar')
    match = re.search(r"Wert:?\s*(\d+)", text)
    assert match, "no value in %r" % text
    value = int(match.group(1))
    assert a + value == b, "x = %d does not solve the equation with %d and %d" % (value, a, b)
    return value


# --- the tests ------------------------------------------------------------

def test_page_loads(site):
    browser = Browser()
    try:
        page = Page(browser, site.url)
        print("    page and window after %.1f s" % page.load_seconds)
        title = browser.driver.title
        assert "Tamsel2" in title, title
        assert browser.driver.execute_script("return typeof WebAssembly") == "object"
    finally:
        browser.close()


def test_whole_exercise_with_mouse_and_keys(site):
    """Words to equation by clicks, equation to words by typing, a wrong answer, the dialog."""
    browser = Browser()
    try:
        page = Page(browser, site.url)
        # Alt+A opens "Aufgabenart", W takes "Wortform-->Gleichung".
        browser.key("a", "KeyA", 65, modifiers=1)
        time.sleep(0.5)
        browser.key("w", "KeyW", 87)
        time.sleep(0.5)

        page.click(BNEU)
        memo = wait_for(lambda: (lambda t: t if len(re.findall(r"\d+", t)) >= 2 else None)(
            page.read_memo()), timeout=20, what="the question after Neu")
        numbers = [int(n) for n in re.findall(r"\d+", memo)]
        a, b = numbers[0], numbers[1]
        x_first = memo.lstrip().lower().startswith("zu")
        print("    question: %r" % memo)

        rows = page.read_rows(5, EQUATION_CHARS)
        print("    blocks: %r" % rows)
        wanted = ["x", "+", str(a), "=", str(b)] if x_first else [str(a), "+", "x", "=", str(b)]
        order = []
        for block in wanted:
            matches = [i for i, text in enumerate(rows) if text.strip() == block and i not in order]
            assert matches, "block %r not among %r" % (block, rows)
            order.append(matches[0])
        for row in order:
            page.click(page.row_center(row))
            time.sleep(0.2)
        expected = " ".join(wanted)
        answer = wait_for(lambda: (lambda t: t if t.replace(" ", "") == expected.replace(" ", "")
                                   else None)(page.read_answer(EQUATION_CHARS, psm=7)),
                          timeout=10, what="the answer line %r" % expected)
        print("    answer line: %r" % answer)

        page.click(BPRUEFE)
        wait_for(lambda: page.read_verdict() == "OK", timeout=20, what='"OK"')
        value = check_value(page, a, b)
        print("    OK, Wert: %d" % value)

        # A wrong answer, typed: "falsch", then the dialog.
        page.click(BNEU)
        time.sleep(1.0)
        page.click((ANSWER[0] + 200, ANSWER[1] + 20))
        browser.type_text("x = 0")
        page.click(BPRUEFE)
        wait_for(lambda: page.read_verdict() == "falsch", timeout=20, what='"falsch"')
        print("    falsch")
        check_dialog(page, browser)
    finally:
        browser.close()


def check_dialog(page, browser):
    page.click(BHILFE)
    origin = wait_for(page.dialog_shown, timeout=20, what="the solutions dialog")
    print("    dialog open at %r" % (origin,))
    browser.mouse_click(origin[0] + DIALOG_ZURUECK[0], origin[1] + DIALOG_ZURUECK[1])
    wait_for(lambda: not page.dialog_shown(), timeout=20, what="the dialog to close")
    print("    dialog closed by Zurück")
    # The focus is back on "Hilfe": Enter and Space open the dialog again.
    browser.key("Enter", "Enter", 13, text="\r")
    wait_for(page.dialog_shown, timeout=20, what='Enter on "Hilfe" to open the dialog again')
    browser.key("Escape", "Escape", 27)
    wait_for(lambda: not page.dialog_shown(), timeout=20, what="Escape to close the dialog")
    browser.key(" ", "Space", 32, text=" ")
    origin = wait_for(page.dialog_shown, timeout=20,
                      what='Space on "Hilfe" to open the dialog again')
    print("    Enter and Space on \"Hilfe\" open it again, Escape closes it")
    browser.mouse_click(origin[0] + DIALOG_ZURUECK[0], origin[1] + DIALOG_ZURUECK[1])
    wait_for(lambda: not page.dialog_shown(), timeout=20, what="the dialog to close")


def test_click_beside_the_open_dialog(site):
    """While the dialog is open the main window takes no input and the dialog stays on top."""
    browser = Browser()
    try:
        page = Page(browser, site.url)
        page.click(BNEU)
        wait_for(lambda: parse_equation(page.read_term()), timeout=20, what="an equation")
        page.click((ANSWER[0] + 200, ANSWER[1] + 20))
        browser.type_text("x = 0")
        page.click(BPRUEFE)
        wait_for(lambda: page.read_verdict() == "falsch", timeout=20, what='"falsch"')
        page.click(BHILFE)
        wait_for(page.dialog_shown, timeout=20, what="the solutions dialog")
        term = page.read_term()
        page.click(BNEU)
        time.sleep(1.0)
        assert page.read_term() == term, "Neu ran behind the dialog"
        # Qt 6.4 in the browser raises the clicked main window over the dialog;
        # the program puts the dialog back on top, and the keys go to it.
        wait_for(page.dialog_shown, timeout=10,
                 what="the dialog on top after a click on the main window")
        browser.key("Escape", "Escape", 27)
        wait_for(lambda: not page.dialog_shown(), timeout=20, what="Escape to close the dialog")
        # And the focus is back on "Hilfe": Enter opens the dialog again.
        browser.key("Enter", "Enter", 13, text="\r")
        origin = wait_for(page.dialog_shown, timeout=20,
                          what='Enter on "Hilfe" to open the dialog again')
        browser.mouse_click(origin[0] + DIALOG_ZURUECK[0], origin[1] + DIALOG_ZURUECK[1])
        wait_for(lambda: not page.dialog_shown(), timeout=20, what="Zurück to close the dialog")
    finally:
        browser.close()


def test_equation_to_words_typed(site):
    """The default direction: a block click appends once, a typed wording is "OK"."""
    browser = Browser()
    try:
        page = Page(browser, site.url)
        page.click(BNEU)
        term = wait_for(lambda: parse_equation(page.read_term()), timeout=20,
                        what="an addition equation after Neu")
        a, b, x_first = term
        print("    equation: %s" % ("x + %d = %d" % (a, b) if x_first else "%d + x = %d" % (a, b)))
        first = block_of(page.read_row(0), (a, b))
        once, twice, thrice = first, first + " " + first, " ".join([first] * 3)
        page.click(page.row_center(0))
        answer = wait_for(lambda: page.read_answer() or None, timeout=10, what="a block appended")
        assert closest(answer, [once, twice]) == once, "one click on %r gave %r" % (first, answer)
        # A click on the entry already selected appends again, once.
        page.click(page.row_center(0))
        time.sleep(0.5)
        answer = page.read_answer()
        assert closest(answer, [once, twice, thrice]) == twice, \
            "a second click on %r gave %r" % (first, answer)
        # A new task empties the answer line; the wording is typed this time.
        page.click(BNEU)
        wait_for(lambda: page.read_answer() == "", timeout=10, what="an empty answer line")
        a, b, x_first = wait_for(lambda: parse_equation(page.read_term()), timeout=20,
                                 what="the next equation")
        print("    next equation: %s" % ("x + %d = %d" % (a, b) if x_first else "%d + x = %d" % (a, b)))
        page.click((ANSWER[0] + 200, ANSWER[1] + 20))
        browser.type_text(wording(a, b, x_first))
        page.click(BPRUEFE)
        wait_for(lambda: page.read_verdict() == "OK", timeout=20, what='"OK"')
        print("    OK, Wert: %d" % check_value(page, a, b))
        # Nothing of the exercise stays in the browser.
        stored = browser.driver.execute_script(
            "return [localStorage.length, sessionStorage.length, document.cookie.length]")
        assert stored == [0, 0, 0], "the page stored something: %r" % stored
    finally:
        browser.close()


def test_touch(site):
    """On a tablet: a tap appends a block once, a swipe scrolls, the keyboard opens."""
    browser = Browser(touch=True, user_agent=TABLET_USER_AGENT)
    try:
        page = Page(browser, site.url)
        page.tap(BNEU)
        a, b, _ = wait_for(lambda: parse_equation(page.read_term()), timeout=20,
                           what="the equation")
        rows = page.read_rows(6)
        block = block_of(rows[1], (a, b))
        page.tap(page.row_center(1))
        answer = wait_for(lambda: page.read_answer() or None, timeout=10, what="a tapped block")
        assert closest(answer, [block, block + " " + block]) == block, \
            "a tap on %r gave %r" % (block, answer)
        # A swipe up scrolls the list and chooses nothing.
        x, y0 = page.at(page.row_center(5))
        browser.swipe(x, y0, y0 - 3 * ROW_HEIGHT)
        time.sleep(1.0)
        after = page.read_rows(6)
        assert after != rows, "the swipe did not scroll the list"
        assert page.read_answer() == answer, "the swipe changed the answer line"
        # The on-screen keyboard: Qt focuses its input element for the answer line.
        page.tap((ANSWER[0] + 200, ANSWER[1] + 20))
        focused = wait_for(lambda: browser.driver.execute_script(
            "const e = document.activeElement; return e && e.tagName === 'INPUT' ? e.type : null"),
            timeout=10, what="the input element of the on-screen keyboard to take the focus")
        print("    keyboard input element focused (%s)" % focused)
    finally:
        browser.close()


TESTS = [test_page_loads, test_equation_to_words_typed, test_whole_exercise_with_mouse_and_keys,
         test_click_beside_the_open_dialog, test_touch]
# Faults of the browser build that are known and not yet mended: they run and
# say whether the fault is still there, without failing the run. A test that
# passes here belongs in TESTS.
KNOWN_FAULTS = []


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    site = Site(sys.argv[1])
    failures = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "browser-failures")
    shutil.rmtree(failures, ignore_errors=True)
    failed = []
    try:
        for test in TESTS:
            if len(sys.argv) > 2 and test.__name__ not in sys.argv[2:]:
                continue
            print("  %s" % test.__name__, flush=True)
            started = time.monotonic()
            current.clear()
            try:
                test(site)
                print("  ok %s (%.1f s)" % (test.__name__, time.monotonic() - started), flush=True)
            except Exception:  # every test runs; each failure is reported
                traceback.print_exc()
                shot = getattr(current.get("browser"), "last_shot", None)
                if shot:
                    os.makedirs(failures, exist_ok=True)
                    path = os.path.join(failures, test.__name__ + ".png")
                    shot.save(path)
                    print("  what the page showed: %s" % path)
                print("  FAIL %s" % test.__name__, flush=True)
                failed.append(test.__name__)
        for test in KNOWN_FAULTS:
            if len(sys.argv) > 2 and test.__name__ not in sys.argv[2:]:
                continue
            try:
                test(site)
                print("  known fault gone: %s passes now; move it to TESTS" % test.__name__)
            except AssertionError as error:
                print("  known fault still there: %s: %s" % (test.__name__, error))
    finally:
        site.close()
    print("%d of %d browser tests passed" % (len(TESTS) - len(failed), len(TESTS)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
