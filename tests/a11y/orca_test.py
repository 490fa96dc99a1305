#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind pupil's exercises, keys only, with Debian's screen reader Orca
listening: in both directions a wrong answer, the solutions and back, then the
right answer typed in. Asserts what Orca says and shows on a braille
display, as its debug log records it.

usage: orca_test.py PATH-TO-tamsel2"""

import re
import sys

import session
import spoken
from spoken import solves


def correct_answers():
    """The lines of the solutions dialog, read through the accessibility bus."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None or application.name != 'Tamsel2':
            continue
        field = pyatspi.findDescendant(
            application, lambda o: o.name == 'Richtige Antworten' and o.getRole() ==
            pyatspi.ROLE_TEXT)
        if field is not None:
            text = field.queryText()
            return text.getText(0, text.characterCount).split('\n')
    raise AssertionError('no solutions dialog found')


def notification(s, pattern, what=None):
    """Orca says a notification's message, which also reaches the braille
    display whole, and with it the list of past notifications. Returns the
    match of the message."""
    match = s.expect(pattern, what)
    s.expect_braille(match.group(0).rstrip('.'))
    return match


def words(text):
    """A spoken line's words, without the full stop Orca may add."""
    return text.rstrip('. ').split()


def wrong_answer_then_solutions(s):
    """From "Neu": one block chosen in the list, checked, wrong; the
    solutions read and closed. Returns the correct answers."""
    s.focus(r'^List with \d+ items')
    s.key('Down')
    notification(s, spoken.CHOSEN, 'the chosen block to be spoken')
    s.focus(r'^Prüfe push button')
    s.key('Return')
    s.expect(r'^Wiederhole push button', 'the focus on "Wiederhole" after the check')
    notification(s, spoken.WRONG)
    s.focus(r'^Hilfe push button')
    s.key('Return')
    s.expect(r'^Mögliche Antwort\(en\): dialog', 'the dialog title')
    s.expect(r'^Richtige Antwort\(en\): text', 'the focus on the correct answers')
    answers = correct_answers()
    # Each answer is heard whole: the first as the dialog opens, the second
    # once Down has brought the caret to it, however either wraps.
    first = s.expect(r'^(.+?)\.?$', 'the first answer').group(1)
    assert words(first) == words(answers[0]), (first, answers)
    if len(answers) > 1:
        for _ in range(8):
            s.key('Down')
            heard = s.expect(r'^(.+?)\.?$', 'a line after Down').group(1)
            if words(heard) != words(answers[0]):
                break
        assert words(heard) == words(answers[1]), (heard, answers)
    s.key('Escape')
    s.expect(r'^Hilfe push button', 'the focus back on "Hilfe"')
    return answers


def right_answer(s, answer):
    """From "Hilfe": again, the answer typed in, checked, right."""
    s.focus(r'^Wiederhole push button', key='shift+Tab')
    s.key('space')
    notification(s, spoken.AGAIN)
    s.focus(r'^Deine Antwort text', key='shift+Tab')
    s.type(answer + ' ')
    s.focus(r'^Prüfe push button')
    s.key('Return')
    s.expect(r'^Wiederhole push button', 'the focus on "Wiederhole" after the check')
    return notification(s, spoken.RIGHT, 'the verdict and the value').group(1)


def main():
    reason = session.unable_to_run()
    if reason:
        return session.skip(reason)
    with session.Session(sys.argv[1]) as s:
        s.expect(r'^Neu push button', 'the focus on "Neu" at start')
        # Division ticked beside Addition, so a task may be of any of their
        # kinds, the largest values of x included.
        s.focus(r'^Division check box')
        s.key('space')
        s.expect(r'(?<!not )\bchecked\b', 'Division ticked')
        s.focus(r'^Neu push button', key='shift+Tab')

        # Equation to words, the task asked for with Enter on "Neu".
        s.key('Return')
        equation = notification(s, spoken.TASK_EQUATION).group(1)
        answers = wrong_answer_then_solutions(s)
        assert len(answers) in (4, 6), answers
        value = right_answer(s, answers[0])
        assert solves(equation, int(value)), (equation, value)

        # Words to equation, switched and asked for through the menu.
        s.chord('alt', 'a')
        s.expect(r'^Gleichung-->Wortform')
        s.key('w')
        s.expect(r'^Wiederhole push button', 'the focus told again after the menu')
        s.chord('alt', 'n')
        # The focus, which was on a button that the new task hides, is told
        # first, then the question.
        s.expect(r'^Neu push button', 'the focus on "Neu", not on a hidden button')
        question = notification(s, spoken.TASK_QUESTION).group(1)
        answers = wrong_answer_then_solutions(s)
        assert len(answers) == 1 and re.fullmatch(spoken.EQUATION, answers[0]), answers
        value = right_answer(s, answers[0])
        assert solves(answers[0], int(value)), (answers[0], value)
        print('Orca spoke the question:', question)
    print('passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
