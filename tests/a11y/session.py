# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for one accessibility test: an X server, a window
manager, a D-Bus session with its accessibility bus, the screen reader Orca
with its speech written to a log instead of a sound card, and the program.

Every wait polls a condition against a generous limit, so a slow machine
makes a test slower, never flaky."""

import importlib.util
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

SKIPPED = 77  # ctest reports this exit code as a skipped test
BUS_LAUNCHER = '/usr/libexec/at-spi-bus-launcher'
TOOLS = ['Xvfb', 'openbox', 'orca', 'xdotool', 'xprop', 'dbus-daemon', 'dbus-send']
LIMIT = 60.0  # seconds; far beyond what any step takes on a loaded machine

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(\{'established'.*)?$")
# What Orca puts on the braille display, one line at a time.
BRAILLE = re.compile(r"BRAILLE LINE:  '(.*)'$")
# What Orca says when the focus arrives somewhere: a role, or a list.
FOCUS_SPOKEN = re.compile(r'\b(push button|check box|text|dialog)\b|^List with \d+ items')


def missing_tools():
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if not os.path.exists(BUS_LAUNCHER):
        missing.append(BUS_LAUNCHER)
    for module, package in (('pyatspi', 'python3-pyatspi'), ('dbus', 'python3-dbus'),
                            ('gi', 'python3-gi')):
        if importlib.util.find_spec(module) is None:
            missing.append(package)
    return missing


def unable_to_run(screen_reader=True, programs=()):
    """Why this machine cannot run the test now: the tools (and the given
    programs, by path) that are missing, or, for a test with the screen
    reader, an Orca that already runs. None when it can."""
    missing = missing_tools() + [path for path in programs if not os.path.exists(path)]
    if missing:
        return 'not installed: ' + ', '.join(missing)
    if screen_reader and orca_running():
        return 'Orca already runs for this user'
    return None


def skip(reason):
    """A machine without the tools reports the test skipped, with the
    reason. CI must run every test: there the same is a failure, so a green
    run never hides a screen-reader test that did not run."""
    if os.environ.get('CI') == 'true':
        print(f'FAILED: CI must run this test, but {reason}', file=sys.stderr)
        return 1
    print(f'skipped: {reason}')
    return SKIPPED


def orca_running():
    """Orca refuses to start beside another Orca of the same user, and a
    test must never stop a pupil's or developer's own screen reader."""
    return subprocess.run(['pgrep', '-u', str(os.getuid()), '-x', 'orca'],
                          stdout=subprocess.DEVNULL).returncode == 0


def wait_for(condition, what, limit=LIMIT):
    deadline = time.monotonic() + limit
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f'timed out after {limit:.0f} s waiting for {what}')
        time.sleep(0.05)


class Session:
    """Use as a context manager; everything started is stopped on exit."""

    def __init__(self, program, screen_reader=True, late_bus=False):
        # The program's path, or a whole command line (a browser with the
        # page of the browser build).
        self.command = [program] if isinstance(program, str) else list(program)
        self.screen_reader = screen_reader
        # The program on a session bus of its own whose launcher gives the
        # accessibility bus's address only after release_bus().
        self.late_bus = late_bus
        self.processes = []
        self.dir = tempfile.mkdtemp(prefix='tamsel2-a11y-')
        self.log = os.path.join(self.dir, 'orca.log')
        self.app_log = os.path.join(self.dir, 'tamsel2.log')
        self.read_upto = 0  # speech lines already consumed by expect()
        self.spoken = []  # every line Orca has spoken, in order
        self.brailled = []  # every line Orca has shown in braille, in order
        self.partial = ''  # the debug output after its last complete line
        self.lock = threading.Lock()
        self._terminal_writer = None  # Orca's end of its debug terminal
        self.env = self._environment()
        # This process's own display and bus, which _start() points at the
        # private desktop for pyatspi, and __exit__() puts back: a browser
        # the same process opens afterwards must not look for the desktop
        # that is gone.
        self.outer = {key: os.environ.get(key) for key in ('DISPLAY', 'DBUS_SESSION_BUS_ADDRESS')}

    def _environment(self):
        runtime = os.path.join(self.dir, 'run')
        os.makedirs(runtime, mode=0o700)
        env = {key: os.environ[key] for key in ('PATH', 'PYTHONPATH') if key in os.environ}
        env.update(HOME=self.dir, XDG_RUNTIME_DIR=runtime, LANG='C.UTF-8',
                   XDG_CONFIG_HOME=os.path.join(self.dir, 'config'),
                   XDG_DATA_HOME=os.path.join(self.dir, 'data'),
                   XDG_CACHE_HOME=os.path.join(self.dir, 'cache'))
        return env

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        failed = bool(exc) and exc[0] is not None
        if failed:
            self._report_program()
        # Each process leads a group of its own, which takes along what it
        # started (the registry beside the accessibility bus, for one).
        for process in reversed(self.processes):
            self._signal_group(process, signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._signal_group(process, signal.SIGKILL)
                process.wait()
        if self._terminal_writer is not None:
            os.close(self._terminal_writer)
        if failed and os.path.exists(self.log):
            print('--- what Orca said ---', file=sys.stderr)
            for line in self.speech():
                print(line, file=sys.stderr)
            print('--- what Orca showed in braille ---', file=sys.stderr)
            for line in self.braille():
                print(line, file=sys.stderr)
            # Orca's whole debug log, to see which events it ignored and why.
            kept = os.path.abspath('orca-debug.log')
            shutil.copyfile(self.log, kept)
            print(f'--- Orca\'s debug log: {kept}', file=sys.stderr)
        shutil.rmtree(self.dir, ignore_errors=True)
        for key, value in self.outer.items():
            if value is None:
                os.environ.pop(key, None)
            else:
                os.environ[key] = value
        return False

    def _spawn(self, args, env=None, **kwargs):
        process = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    @staticmethod
    def _signal_group(process, number):
        try:
            os.killpg(process.pid, number)
        except ProcessLookupError:
            pass

    def _start(self):
        # The X server picks a free display itself and tells which.
        xvfb = self._spawn(['Xvfb', '-displayfd', '1', '-screen', '0', '1280x1024x24',
                            '-nolisten', 'tcp'], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
        display = xvfb.stdout.readline().decode().strip()
        if not display:
            raise RuntimeError('Xvfb did not start')
        self.env['DISPLAY'] = ':' + display

        bus = self._spawn(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                          stdout=subprocess.PIPE)
        self.env['DBUS_SESSION_BUS_ADDRESS'] = bus.stdout.readline().decode().strip()
        os.environ['DBUS_SESSION_BUS_ADDRESS'] = self.env['DBUS_SESSION_BUS_ADDRESS']
        os.environ['DISPLAY'] = self.env['DISPLAY']

        self._spawn([BUS_LAUNCHER, '--launch-immediately'],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Programs start their accessibility bridge only when the desktop
        # says that assistive technology is in use.
        wait_for(lambda: self._run_ok(
            ['dbus-send', '--session', '--print-reply', '--dest=org.a11y.Bus', '/org/a11y/bus',
             'org.freedesktop.DBus.Properties.Set', 'string:org.a11y.Status',
             'string:IsEnabled', 'variant:boolean:true']), 'the accessibility bus')

        self._start_window_manager()

        if self.screen_reader:
            self._start_orca()
        app_env = dict(self.env)
        if self.late_bus:
            app_env['DBUS_SESSION_BUS_ADDRESS'] = self._start_late_bus()
        with open(self.app_log, 'w') as app_log:
            self.app = self._spawn(self.command, stdout=subprocess.DEVNULL, stderr=app_log,
                                   env=app_env)

    def _start_late_bus(self):
        """A second session bus for the program alone, with late_bus.py in
        the launcher's place; returns its address."""
        reply = subprocess.run(
            ['dbus-send', '--session', '--print-reply=literal', '--dest=org.a11y.Bus',
             '/org/a11y/bus', 'org.a11y.Bus.GetAddress'],
            env=self.env, capture_output=True, text=True, check=True)
        a11y_address = reply.stdout.strip()
        bus = self._spawn(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                          stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        env = dict(self.env, DBUS_SESSION_BUS_ADDRESS=address)
        self._spawn([sys.executable, os.path.join(os.path.dirname(__file__), 'late_bus.py'),
                     a11y_address, self._release_file()], env=env)
        wait_for(lambda: subprocess.run(
            ['dbus-send', '--session', '--print-reply', '--dest=org.freedesktop.DBus',
             '/org/freedesktop/DBus', 'org.freedesktop.DBus.NameHasOwner',
             'string:org.a11y.Bus'], env=env, capture_output=True, text=True).stdout.find(
                 'boolean true') >= 0, 'the late launcher')
        return address

    def _release_file(self):
        return os.path.join(self.dir, 'release-accessibility-bus')

    def release_bus(self):
        """Lets the late launcher tell the program the accessibility bus."""
        with open(self._release_file(), 'w'):
            pass

    def active_window_name(self):
        result = subprocess.run(['xdotool', 'getactivewindow', 'getwindowname'], env=self.env,
                                capture_output=True, text=True)
        return result.stdout.strip() if result.returncode == 0 else None

    def _report_program(self):
        """When a test fails, whether the program was still there, which
        window had the keyboard, and what the program wrote: a wait that
        timed out says only what it waited for."""
        app = getattr(self, 'app', None)
        if app is None:
            print('--- the program was not started', file=sys.stderr)
            return
        code = app.poll()
        state = 'still running' if code is None else f'ended with exit code {code}'
        active = subprocess.run(['xdotool', 'getactivewindow', 'getwindowname'], env=self.env,
                                capture_output=True, text=True)
        window = active.stdout.strip() if active.returncode == 0 else 'none'
        print(f'--- the program: {state}; active window: {window}', file=sys.stderr)
        with open(self.app_log, encoding='utf-8', errors='replace') as log:
            written = log.read()
        if written:
            print('--- what the program wrote ---', file=sys.stderr)
            print(written, file=sys.stderr, end='' if written.endswith('\n') else '\n')

    def _start_window_manager(self):
        wm_log = os.path.join(self.dir, 'openbox.log')
        for attempt in range(3):
            wm = self._spawn(['openbox'], stdout=subprocess.DEVNULL, stderr=open(wm_log, 'w'))
            try:
                wait_for(lambda: wm.poll() is not None or self._run_ok(
                    ['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], expect='window id'),
                    'the window manager', limit=LIMIT / 3)
            except AssertionError:
                pass
            if wm.poll() is None and self._run_ok(
                    ['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], expect='window id') \
                    and self._window_manager_answers():
                return
            # It ended, never took over the screen or never answered: say why,
            # and try anew.
            with open(wm_log) as log:
                print(f'openbox, attempt {attempt + 1}:', log.read(), file=sys.stderr)
            self._signal_group(wm, signal.SIGKILL)
            wm.wait()
        raise AssertionError('no window manager would start')

    def _window_manager_answers(self):
        """openbox claims the screen early in its start, but takes windows
        over as new ones, with the focus, only once its event loop runs; a
        window mapped before that is adopted like one it found at start and
        gets no focus, so no key would reach the program. A request that only
        the event loop answers shows that it runs: one desktop more."""
        try:
            desktops = wait_for(lambda: self._desktop_count(), 'the desktops',
                                limit=LIMIT / 3)
            subprocess.run(['xdotool', 'set_num_desktops', str(desktops + 1)], env=self.env,
                           check=True)
            wait_for(lambda: self._desktop_count() == desktops + 1,
                     'the window manager to answer', limit=LIMIT / 3)
        except AssertionError:
            return False
        return True

    def _desktop_count(self):
        result = subprocess.run(['xprop', '-root', '_NET_NUMBER_OF_DESKTOPS'], env=self.env,
                                capture_output=True, text=True)
        count = result.stdout.rpartition('=')[2].strip()
        return int(count) if result.returncode == 0 and count.isdigit() else None

    def _start_orca(self):
        prefs = os.path.join(self.dir, 'orca')
        os.makedirs(prefs)
        self._spawn(['orca', '-d', 'speech', '-u', prefs, '--debug-file', self._debug_terminal()],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: 'Startup complete' in self._log_text(), 'Orca to start')

    def _debug_terminal(self):
        """Orca writes its debug log through a buffer that a file would
        receive only every few kilobytes, so a quiet moment would hide the last
        things said. Written to a terminal, it arrives line by line; a thread
        copies it into the log."""
        reader, writer = pty.openpty()
        tty.setraw(writer)
        name = os.ttyname(writer)
        self._terminal_writer = writer
        threading.Thread(target=self._copy_debug_output, args=(reader,), daemon=True).start()
        return name

    def _copy_debug_output(self, reader):
        with open(self.log, 'ab') as log:
            while True:
                try:
                    chunk = os.read(reader, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                log.write(chunk)
                log.flush()
                self._collect_speech(chunk.decode('utf-8', errors='replace'))

    def _collect_speech(self, text):
        with self.lock:
            lines = (self.partial + text).split('\n')
            self.partial = lines.pop()
            for line in lines:
                match = SPEECH.search(line)
                if match:
                    self.spoken.append(match.group(1))
                match = BRAILLE.search(line)
                if match:
                    self.brailled.append(match.group(1))

    def _run_ok(self, args, expect=None):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True)
        return result.returncode == 0 and (expect is None or expect in result.stdout)

    def _log_text(self):
        try:
            with open(self.log, encoding='utf-8', errors='replace') as log:
                return log.read()
        except FileNotFoundError:
            return ''

    def speech(self):
        """Every line Orca has spoken so far, in order."""
        with self.lock:
            return list(self.spoken)

    def braille(self):
        """Every line Orca has shown on the braille display so far, in order."""
        with self.lock:
            return list(self.brailled)

    def expect_braille(self, text):
        """Waits until the braille display shows a line with this text."""
        wait_for(lambda: any(text in line for line in self.braille()),
                 f'the braille display to show {text!r}')

    def key(self, *keys):
        subprocess.run(['xdotool', 'key', '--clearmodifiers', *keys], env=self.env, check=True)

    def chord(self, modifier, key):
        """A modifier held while a key is pressed, as a person does it: an
        Alt released in the same instant as its letter can reach the program
        before the letter, through the screen reader's detour for keys, and
        then opens or closes the menu bar by itself."""
        subprocess.run(['xdotool', 'keydown', modifier], env=self.env, check=True)
        time.sleep(0.15)
        subprocess.run(['xdotool', 'key', key], env=self.env, check=True)
        time.sleep(0.15)
        subprocess.run(['xdotool', 'keyup', modifier], env=self.env, check=True)

    def type(self, text):
        subprocess.run(['xdotool', 'type', '--delay', '20', text], env=self.env, check=True)

    def expect(self, pattern, what=None):
        """Waits until Orca says something matching pattern, after what an
        earlier expect() consumed; returns the match."""
        regex = re.compile(pattern)

        def spoken():
            lines = self.speech()
            for index in range(self.read_upto, len(lines)):
                match = regex.search(lines[index])
                if match:
                    self.read_upto = index + 1
                    return match
            return None

        return wait_for(spoken, what or f'Orca to say {pattern!r}')

    def focus(self, pattern, key='Tab', presses=16):
        """Presses key until Orca reports the focus on what matches pattern."""
        regex = re.compile(pattern)
        for _ in range(presses):
            start = len(self.speech())
            self.key(key)
            wait_for(lambda: any(FOCUS_SPOKEN.search(line) for line in self.speech()[start:]),
                     f'the focus to move after {key}')
            if any(regex.search(line) for line in self.speech()[start:]):
                self.read_upto = len(self.speech())
                return
        raise AssertionError(f'{key} never brought the focus to {pattern!r}')
