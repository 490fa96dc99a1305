# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader hears after each command, as patterns: the sentences
of the `spoken` table in ui/tamsel_u1.cpp. The Orca test on Linux and the
live-region check under Wine (packaging/windows/check_speech.py) compare
with these, so both hear the same program.

A screen reader may end a sentence with a full stop of its own, so each
pattern allows one."""

import re

EQUATION = r'(x|\d+) ([-+*:]) (x|\d+) = (\d+)'

# "Neu": the equation (group 1), or in the other direction the question.
TASK_EQUATION = r'^Aufgabe: (' + EQUATION + r')\.?$'
TASK_QUESTION = r'^Aufgabe: (.+ \?)\.?$'
# A block chosen in the list.
CHOSEN = r'^.+ angehängt\.?$'
# "Prüfe": wrong, or right with the value of x (group 1).
WRONG = r'^falsch\. Unter „Hilfe“ stehen die richtigen Antworten\.?$'
RIGHT = r'^OK\. Wert: (\d+)\.?$'
# "Wiederhole".
AGAIN = r'^Antwort gelöscht, Bausteine neu gemischt\.?$'


def solves(equation, x):
    """Whether x makes one of the program's equations true, put back in; a
    division must come out whole. Every kind, also x : a = b with x up to
    99,980,001, is judged the same way."""
    left, sign, right, result = re.fullmatch(EQUATION, equation).groups()
    a = x if left == 'x' else int(left)
    b = x if right == 'x' else int(right)
    if sign == ':':
        return b != 0 and a % b == 0 and a // b == int(result)
    return {'+': a + b, '-': a - b, '*': a * b}[sign] == int(result)
