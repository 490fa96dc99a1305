# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind pupil's exercise in the browser, keys only, with Debian's screen
reader Orca reading Chromium: on a private desktop (tests/a11y/session.py),
Chromium with its accessibility switched on shows the page of the browser
build, and Orca's debug log records what it says and what it puts on a
braille display.

    /usr/bin/python3 -m pytest tests/web --site build/web/site \\
        --geometry build/dev/geometry.json -k orca

Orca says where the focus goes; the program's sentences reach it through the
page's live region, which Orca shows on the braille display (its speech of
such messages stays off when it speaks into a log, as here). Orca refuses to
run twice for one user: CI runs this after the Linux screen-reader tests;
on a developer's machine the test reports itself skipped while another Orca
runs, and fails under CI.
"""

import os
import re
import shutil
import sys
import tempfile

import pytest

from webpage import CHROMIUM

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
import session  # noqa: E402

EQUATION = r"(x|\d+) ([-+*:]) (x|\d+) = (\d+)"


def solves(equation, x):
    left, sign, right, result = re.fullmatch(EQUATION, equation).groups()
    a = x if left == "x" else int(left)
    b = x if right == "x" else int(right)
    if sign == ":":
        return b != 0 and a % b == 0 and a // b == int(result)
    return {"+": a + b, "-": a - b, "*": a * b}[sign] == int(result)


def require_desktop():
    """Skips where the tools are missing or another Orca runs, except under
    CI, which must run this test: there the same is a failure."""
    reason = session.unable_to_run(programs=[CHROMIUM])
    if reason is None:
        return
    if os.environ.get("CI") == "true":
        pytest.fail("CI must run this test, but " + reason)
    pytest.skip(reason)


def chromium(url, profile):
    """Chromium on the private desktop, with its accessibility on for Orca."""
    return [CHROMIUM, "--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
            "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--password-store=basic",
            # WebGL without a graphics card, as in the headless tests.
            "--enable-unsafe-swiftshader",
            "--window-size=1024,768", "--user-data-dir=" + profile, url]


def brailled(s, pattern, what):
    """Waits until a new braille line matches; returns the match."""
    regex = re.compile(pattern)
    start = brailled.seen

    def shown():
        lines = s.braille()
        for index in range(start, len(lines)):
            match = regex.search(lines[index])
            if match:
                brailled.seen = index + 1
                return match
        return None

    return session.wait_for(shown, what)


def correct_answers():
    """The lines of the solutions dialog, as Chromium offers them."""
    import pyatspi
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        field = pyatspi.findDescendant(
            application, lambda o: o.name == "Richtige Antworten" and
            o.getRole() == pyatspi.ROLE_ENTRY)
        if field is None:
            continue
        lines = []
        for index in range(field.childCount):
            text = field.getChildAtIndex(index).queryText()
            lines.append(text.getText(0, text.characterCount))
        return lines
    raise AssertionError("no solutions dialog found in Chromium")


def test_whole_exercise_with_orca(site):
    require_desktop()
    profile = tempfile.mkdtemp(prefix="tamsel-orca-chromium-")
    brailled.seen = 0
    try:
        with session.Session(chromium(site.url, profile)) as s:
            listen(s)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def listen(s):
    s.expect(r"^Neu push button", 'the focus on "Neu" once the page is up')
    heard = " ".join(s.speech())
    assert "Translate" not in heard, "Chromium offered a translation: " + heard

    s.key("Return")
    equation = brailled(s, r"Aufgabe: (" + EQUATION + r")$", "the task").group(1)
    print("    braille: Aufgabe: " + equation)
    for stop in (r"^Addition check box checked", r"^Subtraktion check box not checked",
                 r"^Multiplikation check box", r"^Division check box",
                 r"^Bausteine List with 21 items"):
        s.key("Tab")
        s.expect(stop)
    s.key("Down")
    block = brailled(s, r"(\S.*) angehängt$", "the chosen block").group(1)
    print("    braille: %s angehängt" % block)
    s.key("Tab")
    s.expect(r"^Deine Antwort", "the focus on the answer line")
    s.key("Tab")
    s.expect(r"^Prüfe push button")
    s.key("Return")
    s.expect(r"^Wiederhole push button", 'the focus on "Wiederhole" after the check')
    brailled(s, r"falsch\. Unter „Hilfe“ stehen die richtigen Antworten\.$", "the verdict")

    s.key("Tab")
    s.expect(r"^Hilfe push button")
    s.key("Return")
    s.expect(r"^Mögliche Antwort\(en\): dialog", "the dialog")
    s.expect(r"^Richtige Antworten", "the focus on the correct answers")
    answers = correct_answers()
    assert len(answers) in (4, 6), answers
    print("    dialog: %d answers, the first %r" % (len(answers), answers[0]))
    s.key("Escape")
    s.expect(r"^Hilfe push button", 'the focus back on "Hilfe"')

    s.key("shift+Tab")
    s.expect(r"^Wiederhole push button")
    s.key("space")
    brailled(s, r"Antwort gelöscht, Bausteine neu gemischt\.$", "the blocks shuffled")
    s.key("shift+Tab")
    s.key("shift+Tab")
    s.expect(r"^Deine Antwort", "the focus on the answer line")
    s.type(answers[0] + " ")
    s.key("Tab")
    s.expect(r"^Prüfe push button")
    s.key("Return")
    s.expect(r"^Wiederhole push button", 'the focus on "Wiederhole" after the check')
    value = int(brailled(s, r"OK\. Wert: (\d+)$", "the verdict and the value").group(1))
    print("    braille: OK. Wert: %d" % value)
    assert solves(equation, value), (equation, value)
