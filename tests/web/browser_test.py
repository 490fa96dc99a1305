# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole exercises with the browser build of Tamsel2 in headless Chromium.

    /usr/bin/python3 -m pytest tests/web --site build/web/site \
        --geometry build/dev/geometry.json

The page is served from 127.0.0.1 and driven with the browser's own mouse,
touch and key events. Qt 6.4 puts nothing of the window into the page's DOM,
so what the program shows is read back from screenshots: the texts by
tesseract (equation, blocks, answer line, status panels), and every value is
checked against the screen itself, never against the program's state: the
value after "OK" must solve the equation read from the window. Where the
controls lie comes from the geometry file the Linux build writes from the
window itself (tests/geometry).

A fault of the browser build that is known and not yet mended is marked
@pytest.mark.xfail(strict=True, reason=...): it runs, and the run fails as
soon as it passes, so the mark goes when the fault does.
"""

import difflib
import re
import time

import pytest

from webpage import TABLET_USER_AGENT, ocr, wait_for

# The word blocks besides the task's two numbers, as a pupil sees them.
WORD_BLOCKS = ["addieren", "subtrahieren", "multiplizieren", "dividieren", "zu", "zur", "von",
               "mit", "durch", "die Zahl", "der Zahl", "Zahl", "muss man", "welche Zahl",
               "welcher Zahl", "um", "zu erhalten", "?", "erhalten"]
DIGITS = "0123456789"
EQUATION_CHARS = DIGITS + "x+-=: "


def _box(place):
    """(left, top, right, bottom) of a place in the geometry file."""
    return (place["x"], place["y"], place["x"] + place["width"], place["y"] + place["height"])


def _centre(place):
    return (place["x"] + place["width"] // 2, place["y"] + place["height"] // 2)


class Layout:
    """The main window's places, in pixels from the top left corner of its
    client area (below the menu bar), and where the tests look in them; the
    solutions dialog's from the top left corner of its client area."""

    def __init__(self, geometry):
        controls = geometry["controls"]
        self.client = (geometry["client"]["width"], geometry["client"]["height"])
        panel1 = _box(controls["Panel1"])
        # A point on the top line of Panel1's frame, drawn dark.
        self.panel1_frame = (panel1[0] + 20, panel1[1] + 1)
        self.bneu = _centre(controls["bNeu"])
        self.bpruefe = _centre(controls["bPruefe"])
        self.bwiederhole = _centre(controls["bWiederhole"])
        self.bhilfe = _centre(controls["bHilfe"])
        # The equation grows to the right within its box.
        term = _box(controls["lTerm"])
        self.term = (term[0], term[1] + 2, _box(controls["GroupBox1"])[2] - 1, term[3] - 1)
        memo = _box(controls["Memo"])
        self.memo = (memo[0] + 2, memo[1] + 2, memo[2] - 2, memo[3] - 2)
        self.list = _box(controls["lbAuswahl"])
        self.row_height = geometry["blockList"]["rowHeight"]
        self.first_row_top = geometry["blockList"]["firstRow"]["y"]
        answer = _box(controls["lWortform"])
        self.answer = (answer[0] - 4, answer[1] + 5, answer[2] - 9, answer[3] - 5)
        # A click well inside the answer line.
        self.into_answer = (self.answer[0] + 200, self.answer[1] + 20)
        # The status panels' text, without their sunken frames; the value's
        # panel only as far as "Wert: " and a number reach.
        verdict = _box(controls["StatusPanel0"])
        self.status_verdict = (verdict[0] + 2, verdict[1] + 1, verdict[2] - 4, verdict[3] + 1)
        value = _box(controls["StatusPanel2"])
        self.status_value = (value[0] + 3, value[1] + 1, value[0] + 286, value[3] + 1)
        dialog = geometry["dialog"]
        self.dialog_size = (dialog["width"], dialog["height"])
        label = _box(dialog["controls"]["Label1"])
        self.dialog_label = (label[0], label[1] - 4, label[0] + 142, label[3] + 1)
        self.dialog_zurueck = _centre(dialog["controls"]["bZurueck"])


@pytest.fixture(scope="session")
def layout(geometry):
    return Layout(geometry)


class Page:
    """The program in one browser tab, seen through screenshots."""

    def __init__(self, browser, url, layout):
        self.browser = browser
        self.layout = layout
        started = time.monotonic()
        browser.driver.get(url)
        self.origin = wait_for(self._find_window, timeout=180, interval=0.5,
                               what="the main window on the page")
        self.load_seconds = time.monotonic() - started

    def _find_window(self):
        # The page centres the canvas, Qt's screen, and the window covers it;
        # its client area is the canvas's lower part, below the menu bar. The
        # window is up once Panel1's frame is drawn at its place: where it is
        # not, the canvas is not the window's size.
        rect = self.browser.driver.execute_script(
            "const c = document.getElementById('qtcanvas');"
            "if (c.style.display !== 'block') return null;"
            "const r = c.getBoundingClientRect(); return [r.left, r.bottom];")
        if not rect:
            return None
        origin = (round(rect[0]), round(rect[1]) - self.layout.client[1])
        shot = self.browser.screenshot()
        frame = shot.getpixel(self.at(self.layout.panel1_frame, origin))
        return origin if max(frame) < 200 else None

    def at(self, point, origin=None):
        x, y = origin or self.origin
        return (x + point[0], y + point[1])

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

    def row_top(self, row):
        return self.layout.first_row_top + self.layout.row_height * row

    def row_center(self, row):
        return (self.layout.list[0] + 100, self.row_top(row) + self.layout.row_height // 2)

    def read_row(self, row, shot=None, whitelist=None):
        top = self.row_top(row)
        box = (self.layout.list[0] + 2, top + 2, self.layout.list[2] - 20,
               top + self.layout.row_height - 2)
        return ocr(self.crop(box, shot), whitelist=whitelist, scale=2)

    def read_rows(self, count, whitelist=None):
        shot = self.browser.screenshot()
        return [self.read_row(row, shot, whitelist) for row in range(count)]

    def read_answer(self, whitelist=None, psm=6):
        crop = self.crop(self.layout.answer)
        # An empty field: tesseract would make letters of its faint edge.
        if min(crop.convert("L").getdata()) > 150:
            return ""
        return ocr(crop, whitelist=whitelist, scale=3, psm=psm)

    def read_term(self):
        return ocr(self.crop(self.layout.term), whitelist=EQUATION_CHARS, scale=2)

    def read_memo(self):
        return ocr(self.crop(self.layout.memo), scale=3, psm=6)

    def read_verdict(self):
        return ocr(self.crop(self.layout.status_verdict), scale=5)

    def read_value(self):
        # The status bar's small text: the reading most of three passes agree on,
        # since a single pass now and then doubles a digit.
        crop = self.crop(self.layout.status_value)
        readings = [ocr(crop, whitelist="Wert: " + DIGITS, scale=scale, threshold=128)
                    for scale in (3, 4, 6)]
        return max(readings, key=readings.count)

    def dialog_origin(self):
        # The dialog opens centred over the main window.
        main_width, main_height = self.layout.client
        dialog_width, dialog_height = self.layout.dialog_size
        return (self.origin[0] + (main_width - dialog_width) // 2,
                self.origin[1] + (main_height - dialog_height) // 2 - 10)

    def dialog_shown(self):
        shot = self.browser.screenshot()
        x, y = self.dialog_origin()
        left, top, right, bottom = self.layout.dialog_label
        for dy in range(-30, 31, 2):
            label = shot.crop((x + left, y + dy + top, x + right, y + dy + bottom))
            if "Deine" in ocr(label, scale=4):
                return (x, y + dy)
        return None

    def click_zurueck(self, origin):
        x, y = self.layout.dialog_zurueck
        self.browser.mouse_click(origin[0] + x, origin[1] + y)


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

def test_page_loads(site, layout, open_browser):
    browser = open_browser()
    page = Page(browser, site.url, layout)
    print("    page and window after %.1f s" % page.load_seconds)
    title = browser.driver.title
    assert "Tamsel2" in title, title
    assert browser.driver.execute_script("return typeof WebAssembly") == "object"


def test_whole_exercise_with_mouse_and_keys(site, layout, open_browser):
    """Words to equation by clicks, equation to words by typing, a wrong answer, the dialog."""
    browser = open_browser()
    page = Page(browser, site.url, layout)
    # Alt+A opens "Aufgabenart", W takes "Wortform-->Gleichung".
    browser.key("a", "KeyA", 65, modifiers=1)
    time.sleep(0.5)
    browser.key("w", "KeyW", 87)
    time.sleep(0.5)

    page.click(layout.bneu)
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

    page.click(layout.bpruefe)
    wait_for(lambda: page.read_verdict() == "OK", timeout=20, what='"OK"')
    value = check_value(page, a, b)
    print("    OK, Wert: %d" % value)

    # A wrong answer, typed: "falsch", then the dialog.
    page.click(layout.bneu)
    time.sleep(1.0)
    page.click(layout.into_answer)
    browser.type_text("x = 0")
    page.click(layout.bpruefe)
    wait_for(lambda: page.read_verdict() == "falsch", timeout=20, what='"falsch"')
    print("    falsch")
    check_dialog(page, browser)


def check_dialog(page, browser):
    page.click(page.layout.bhilfe)
    origin = wait_for(page.dialog_shown, timeout=20, what="the solutions dialog")
    print("    dialog open at %r" % (origin,))
    page.click_zurueck(origin)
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
    page.click_zurueck(origin)
    wait_for(lambda: not page.dialog_shown(), timeout=20, what="the dialog to close")


def test_click_beside_the_open_dialog(site, layout, open_browser):
    """While the dialog is open the main window takes no input and the dialog stays on top."""
    browser = open_browser()
    page = Page(browser, site.url, layout)
    page.click(layout.bneu)
    wait_for(lambda: parse_equation(page.read_term()), timeout=20, what="an equation")
    page.click(layout.into_answer)
    browser.type_text("x = 0")
    page.click(layout.bpruefe)
    wait_for(lambda: page.read_verdict() == "falsch", timeout=20, what='"falsch"')
    page.click(layout.bhilfe)
    wait_for(page.dialog_shown, timeout=20, what="the solutions dialog")
    term = page.read_term()
    page.click(layout.bneu)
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
    page.click_zurueck(origin)
    wait_for(lambda: not page.dialog_shown(), timeout=20, what="Zurück to close the dialog")


def test_equation_to_words_typed(site, layout, open_browser):
    """The default direction: a block click appends once, a typed wording is "OK"."""
    browser = open_browser()
    page = Page(browser, site.url, layout)
    page.click(layout.bneu)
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
    page.click(layout.bneu)
    wait_for(lambda: page.read_answer() == "", timeout=10, what="an empty answer line")
    a, b, x_first = wait_for(lambda: parse_equation(page.read_term()), timeout=20,
                             what="the next equation")
    print("    next equation: %s" % ("x + %d = %d" % (a, b) if x_first else "%d + x = %d" % (a, b)))
    page.click(layout.into_answer)
    browser.type_text(wording(a, b, x_first))
    page.click(layout.bpruefe)
    wait_for(lambda: page.read_verdict() == "OK", timeout=20, what='"OK"')
    print("    OK, Wert: %d" % check_value(page, a, b))
    # Nothing of the exercise stays in the browser.
    stored = browser.driver.execute_script(
        "return [localStorage.length, sessionStorage.length, document.cookie.length]")
    assert stored == [0, 0, 0], "the page stored something: %r" % stored


def test_touch(site, layout, open_browser):
    """On a tablet: a tap appends a block once, a swipe scrolls, the keyboard opens."""
    browser = open_browser(touch=True, user_agent=TABLET_USER_AGENT)
    page = Page(browser, site.url, layout)
    page.tap(layout.bneu)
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
    browser.swipe(x, y0, y0 - 3 * layout.row_height)
    time.sleep(1.0)
    after = page.read_rows(6)
    assert after != rows, "the swipe did not scroll the list"
    assert page.read_answer() == answer, "the swipe changed the answer line"
    # The on-screen keyboard: Qt focuses its input element for the answer line.
    page.tap(layout.into_answer)
    focused = wait_for(lambda: browser.driver.execute_script(
        "const e = document.activeElement; return e && e.tagName === 'INPUT' ? e.type : null"),
        timeout=10, what="the input element of the on-screen keyboard to take the focus")
    print("    keyboard input element focused (%s)" % focused)
