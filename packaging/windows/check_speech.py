#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""usage: check_speech.py MSI LISTENER WORK_DIR   (run under xvfb-run)

What a blind pupil's Windows screen reader is told by the installed program.
Installs the MSI into a fresh Wine prefix, starts the live-region listener
(tests/windows/liveregion_listener.cpp) in a process of its own, as a screen
reader runs, then the installed program, and does the exercise of the Orca
test by keys alone, in both directions: "Neu", a block chosen in the list,
"Prüfe" with a wrong answer, "Hilfe" and Escape, "Wiederhole" twice, the
right answer typed in and checked. The right answers are read from the
solutions dialog through the clipboard, as check-install.sh reads them.

Every sentence must come as a live-region change from one window of no
size inside the program's main window, in the order of the commands, with
the name a screen reader reads matching the patterns the Orca test expects
(tests/a11y/spoken.py); the repeated sentence must come twice; nothing else
may come. The region must ask for a polite live setting: Wine does not keep
the property, but says that it was asked for, with the window, the property
and the value, in its log of the accessibility library. Prints the
listener's transcript. Needs Wine, openbox, xdotool, xprop and xclip."""

import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tests', 'a11y'))
import spoken  # noqa: E402  (the sentences the Orca test expects)
from session import wait_for  # noqa: E402  (polls against a generous limit)

WINE = '/usr/lib/wine/wine64'
WINESERVER = '/usr/lib/wine/wineserver64'
PROGRAM = r'C:\Program Files\Tamsel2\tamsel2.exe'
MAIN_WINDOW = '^Tamsel2$'
# "Mögliche Antwort(en)", found by the ASCII part of its caption.
DIALOG = 'gliche Antwort'
NOTHING_COPIED = '-nothing copied-'

# What the program asks of Windows for its live region: the UI Automation
# property LiveSetting, value polite (1), on the region's client object.
# Wine logs the request as a "fixme" of oleacc, the window as a pointer.
SET_HWND_PROP = re.compile(r'AccPropServices_SetHwndProp \((\w+) (\d+) (\d+) (\{[-0-9a-f]+\}) '
                           r'(?:\w+ )?\{VT_I4: (-?\d+)\}\)')
LIVE_SETTING = '{c12bcd8e-2a8e-4950-8ae7-3625111d58eb}'
OBJID_CLIENT = 0xFFFFFFFC  # -4 as Wine prints it, unsigned
POLITE = 1

arguments = {}


def windows_path(path):
    """Wine's drive Z: is the Unix root."""
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


def xdotool(*args):
    return subprocess.run(['xdotool', *args], capture_output=True, text=True).stdout.split()


def key(*keys):
    subprocess.run(['xdotool', 'key', '--clearmodifiers', '--delay', '50', *keys], check=True)


def type_text(text):
    subprocess.run(['xdotool', 'type', '--clearmodifiers', '--delay', '20', text], check=True)


def start_window_manager(log):
    """openbox, as a desktop has one: it gives the keyboard to the window
    that Windows activates, the solutions dialog among them; with no window
    manager, Wine leaves the keyboard where the pointer is. openbox claims
    the screen early in its start but adopts new windows only once its
    event loop runs, so the start waits for an answer that only the loop
    gives: one desktop more."""
    manager = subprocess.Popen(['openbox', '--sm-disable'], stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)

    def desktops():
        result = subprocess.run(['xprop', '-root', '_NET_NUMBER_OF_DESKTOPS'],
                                capture_output=True, text=True)
        count = result.stdout.rpartition('=')[2].strip()
        return int(count) if result.returncode == 0 and count.isdigit() else None
    count = wait_for(desktops, 'the window manager')
    subprocess.run(['xdotool', 'set_num_desktops', str(count + 1)], check=True)
    wait_for(lambda: desktops() == count + 1, 'the window manager to answer')
    return manager


def visible_window(name):
    found = xdotool('search', '--onlyvisible', '--name', name)
    return found[0] if found else None


def has_keyboard(window):
    """Whether the window's X window has the keyboard focus."""
    return xdotool('getwindowfocus') == [window]


class Prefix:
    """A fresh Wine prefix of the check's own, with the MSI installed."""

    def __init__(self, path, msi):
        self.processes = []
        self.environment = dict(os.environ, WINEPREFIX=path, WINEDEBUG='-all',
                                WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe=')
        subprocess.run(['rm', '-rf', path], check=True)
        os.makedirs(path)
        self._run(WINE, 'wineboot', '--init')
        self._run(WINESERVER, '-w')
        self._run(WINE, 'msiexec', '/i', windows_path(msi), '/qn')
        self._run(WINESERVER, '-w')

    def _run(self, *args):
        subprocess.run(args, env=self.environment, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def start(self, args, log, debug='-all'):
        self.processes.append(
            subprocess.Popen([WINE, *args], env=dict(self.environment, WINEDEBUG=debug),
                             stdout=log, stderr=subprocess.STDOUT, start_new_session=True))

    def end(self):
        """Ends every program of the prefix, the listener among them."""
        subprocess.run([WINESERVER, '-k'], env=self.environment, stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, '-w'], env=self.environment, stderr=subprocess.DEVNULL)
        for process in self.processes:
            process.wait()


class Transcript:
    """The listener's transcript, read line by line as it grows."""

    COLUMNS = ('event', 'window', 'class', 'size', 'top_level', 'role', 'name')

    def __init__(self, path):
        self.path = path
        self.read_upto = 0

    def _lines(self):
        try:
            with open(self.path, encoding='utf-8') as file:
                text = file.read()
        except FileNotFoundError:
            return []
        # A line still being written has no line break yet.
        return text.split('\n')[:-1]

    def text(self):
        return '\n'.join(self._lines())

    def ready(self):
        """The listener writes its heading once it is hooked in."""
        return any(line.startswith('#') for line in self._lines())

    def entries(self):
        return [dict(zip(self.COLUMNS, line.split('\t'))) for line in self._lines()
                if not line.startswith('#')]

    def expect(self, pattern, what):
        """The next sentence, which must match the pattern."""
        index = self.read_upto

        def arrived():
            entries = self.entries()
            return entries if len(entries) > index else None
        entries = wait_for(arrived, what)
        self.read_upto += 1
        name = entries[index]['name']
        match = re.search(pattern, name)
        assert match, f'{what}: the region said {name!r}, not {pattern}'
        return match


def copy_focused_field():
    """The focused text field's text, through the clipboard (Ctrl+A, Ctrl+C)."""
    subprocess.run(['xclip', '-selection', 'clipboard', '-i'], input=NOTHING_COPIED, text=True,
                   check=True)
    key('ctrl+a', 'ctrl+c')

    def copied():
        text = subprocess.run(['xclip', '-selection', 'clipboard', '-o'], capture_output=True,
                              text=True).stdout.replace('\r', '')
        return text if text and text != NOTHING_COPIED else None
    return wait_for(copied, 'the right answers on the clipboard')


class SpeechUnderWine(unittest.TestCase):

    def setUp(self):
        work = arguments['work']
        os.makedirs(work, exist_ok=True)
        self.prefix = Prefix(os.path.join(work, 'prefix'), arguments['msi'])
        self.addCleanup(self.prefix.end)
        self.transcript = Transcript(os.path.join(work, 'transcript.tsv'))
        self.program_log = os.path.join(work, 'program.log')
        logs = [open(os.path.join(work, name), 'w')
                for name in ('openbox.log', 'listener.log', 'program.log')]
        for log in logs:
            self.addCleanup(log.close)
        manager = start_window_manager(logs[0])
        self.addCleanup(manager.wait)
        self.addCleanup(manager.terminate)
        if os.path.exists(self.transcript.path):
            os.remove(self.transcript.path)
        self.prefix.start([arguments['listener'], windows_path(self.transcript.path)], logs[1])
        wait_for(self.transcript.ready, 'the listener to be hooked in')
        # Wine's log of the accessibility library records the live setting.
        self.prefix.start([PROGRAM], logs[2], debug='-all,fixme+oleacc')
        self.main = wait_for(lambda: visible_window(MAIN_WINDOW), 'the main window')
        wait_for(lambda: has_keyboard(self.main), 'the main window to have the keyboard')

    def wrong_answer_then_solutions(self, tabs_to_list):
        """From "Neu": one block chosen in the list, checked, wrong; the
        solutions copied and the dialog closed with Escape. Returns the
        correct answers."""
        key(*['Tab'] * tabs_to_list)
        key('Down')
        self.transcript.expect(spoken.CHOSEN, 'the chosen block')
        key('Tab', 'Tab')  # the answer line, then "Prüfe"
        key('Return')
        self.transcript.expect(spoken.WRONG, 'the verdict "falsch"')
        key('Tab')  # "Hilfe", after "Wiederhole", which has the focus now
        key('Return')
        dialog = wait_for(lambda: visible_window(DIALOG), 'the solutions dialog')
        wait_for(lambda: has_keyboard(dialog), 'the dialog to have the keyboard')
        # The focus is on the list of right answers, one answer a line.
        answers = [line for line in copy_focused_field().split('\n') if line]
        key('Escape')
        wait_for(lambda: not visible_window(DIALOG), 'the dialog to close on Escape')
        wait_for(lambda: has_keyboard(self.main), 'the main window to have the keyboard again')
        return answers

    def right_answer(self, answer):
        """From "Hilfe": "Wiederhole" twice, the answer typed in, checked,
        right. Returns the value of x."""
        key('shift+Tab')
        key('space')
        self.transcript.expect(spoken.AGAIN, '"Wiederhole"')
        key('space')
        self.transcript.expect(spoken.AGAIN, 'the same sentence again at "Wiederhole" again')
        key('shift+Tab', 'shift+Tab')  # "Prüfe", then the answer line
        type_text(answer + ' ')
        key('Tab', 'Return')
        return self.transcript.expect(spoken.RIGHT, 'the verdict and the value').group(1)

    def test_every_outcome_reaches_a_screen_reader_through_the_live_region(self):
        try:
            # Equation to words; "Neu" has the focus at the start.
            key('Return')
            equation = self.transcript.expect(spoken.TASK_EQUATION, 'the task').group(1)
            # Addition only: the four operations lie between "Neu" and the list.
            answers = self.wrong_answer_then_solutions(tabs_to_list=5)
            value = self.right_answer(answers[0])
            self.assertTrue(spoken.solves(equation, int(value)), (equation, value))

            # Words to equation, switched and asked for through the menu.
            key('alt+a')
            key('w')
            key('alt+n')
            self.transcript.expect(spoken.TASK_QUESTION, 'the question')
            # "Neu" hid "Wiederhole", which had the focus, so "Neu" has it;
            # the question lies in the tab order before the list.
            answers = self.wrong_answer_then_solutions(tabs_to_list=6)
            self.assertEqual(len(answers), 1, answers)
            self.assertRegex(answers[0], '^' + spoken.EQUATION + '$')
            value = self.right_answer(answers[0])
            self.assertTrue(spoken.solves(answers[0], int(value)), (answers[0], value))

            key('alt+e')
            wait_for(lambda: not visible_window(MAIN_WINDOW), 'the end of the program')
        finally:
            print('The listener heard:')
            print(self.transcript.text())

        entries = self.transcript.entries()
        # Five sentences in each direction, one of them twice; nothing more.
        self.assertEqual(len(entries), 12, 'sentences heard')
        regions = {entry['window'] for entry in entries}
        self.assertEqual(len(regions), 1, 'one live region for the whole run')
        for entry in entries:
            self.assertEqual(entry['event'], 'live region')
            self.assertEqual(entry['class'].lower(), 'static')
            self.assertEqual(entry['size'], '0x0', 'the region shows nothing')
            self.assertEqual(entry['top_level'], 'Tamsel2', 'the region lies in the main window')

        with open(self.program_log, encoding='utf-8', errors='replace') as log:
            requests = SET_HWND_PROP.findall(log.read())
        print("Wine's log of the request for the live setting:", *requests)
        self.assertEqual(len(requests), 1, 'one request for the live setting')
        window, object_id, child, prop, value = requests[0]
        self.assertEqual(int(window, 16), int(regions.pop(), 16), 'on the region')
        self.assertEqual((int(object_id), int(child)), (OBJID_CLIENT, 0), 'on its client object')
        self.assertEqual((prop, int(value)), (LIVE_SETTING, POLITE), 'LiveSetting: polite')


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__.split('\n')[0])
    arguments.update(msi=sys.argv[1], listener=sys.argv[2], work=sys.argv[3])
    unittest.main(argv=sys.argv[:1], verbosity=2)
