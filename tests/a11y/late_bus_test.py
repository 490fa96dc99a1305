#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil starts the program while Orca runs, on a machine so busy that the
window is shown and activated before Qt has connected to the accessibility
bus. Orca must still hear the window's focus, and then the program's
messages, without a key pressed.

usage: late_bus_test.py PATH-TO-tamsel2"""

import sys
import time

import session


def main():
    reason = session.unable_to_run()
    if reason:
        return session.skip(reason)
    with session.Session(sys.argv[1], late_bus=True) as s:
        session.wait_for(lambda: s.active_window_name() == 'Tamsel2',
                         'the window to be active before the accessibility bus is known')
        # Long enough for the program to have taken the activation and the
        # focus itself; connected earlier, it would have told them anyway.
        time.sleep(1)
        s.release_bus()
        s.expect(r'^Neu push button', 'the focus on "Neu" once the bus is known')
        s.key('Return')
        s.expect(r'^Aufgabe: ', 'the task after "Neu"')
    print('passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
