# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serving the browser build from 127.0.0.1 and driving it in headless Chromium.

Shared by the browser tests (tests/web/browser_test.py) and the browser
figures (bench/web_figures.py). Everything here is Debian's: chromium,
chromium-driver, python3-selenium, python3-pil and tesseract-ocr.
"""

import functools
import http.server
import io
import os
import shutil
import subprocess
import tempfile
import threading
import time

from PIL import Image, ImageOps
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
VIEWPORT = (1024, 768)

# A tablet as the page sees it: Qt opens the on-screen keyboard through a
# hidden input element only where it believes it runs on a touch device.
TABLET_USER_AGENT = ("Mozilla/5.0 (Linux; Android 13; SM-X200) AppleWebKit/537.36 "
                     "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36")


class _Handler(http.server.SimpleHTTPRequestHandler):
    # A browser compiles a .wasm while it downloads only when it comes with
    # this type; every school's server must send it too.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


class Site:
    """The folder served over HTTP on a free port of 127.0.0.1."""

    def __init__(self, folder):
        handler = functools.partial(_Handler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """A fresh headless Chromium with its own profile folder, removed at close."""

    def __init__(self, touch=False, user_agent=None):
        self.profile = tempfile.mkdtemp(prefix="tamsel-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--hide-scrollbars",
                     "--window-size=%d,%d" % VIEWPORT,
                     "--user-data-dir=" + self.profile):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_page_load_timeout(120)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": VIEWPORT[0], "height": VIEWPORT[1], "deviceScaleFactor": 1,
                  "mobile": False})
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if user_agent:
            self.cdp("Emulation.setUserAgentOverride", {"userAgent": user_agent})

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def close(self):
        try:
            # Kept for a failure report: what the page showed at the end.
            self.last_shot = self.screenshot()
        except Exception:  # a browser that is gone has nothing to show
            self.last_shot = None
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def console(self):
        try:
            return [entry["message"] for entry in self.driver.get_log("browser")]
        except Exception:  # the log is a help for failures, never a result
            return []

    def screenshot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    # Input as the browser's own input pipeline delivers it, at page pixels.
    def mouse_click(self, x, y, clicks=1):
        # A real mouse arrives before it presses, and a click takes a moment.
        self.mouse_move(x, y)
        time.sleep(0.05)
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent",
                     {"type": kind, "x": x, "y": y, "button": "left", "clickCount": clicks,
                      "pointerType": "mouse"})
            time.sleep(0.05)

    def mouse_move(self, x, y):
        self.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})

    def tap(self, x, y):
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def swipe(self, x, y0, y1, steps=8):
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y0}]})
        for i in range(1, steps + 1):
            y = y0 + (y1 - y0) * i / steps
            self.cdp("Input.dispatchTouchEvent",
                     {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
            time.sleep(0.03)
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def key(self, key, code, key_code, modifiers=0, text=None):
        base = {"key": key, "code": code, "windowsVirtualKeyCode": key_code,
                "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        down = dict(base, type="keyDown" if text else "rawKeyDown")
        if text:
            down["text"] = text
        self.cdp("Input.dispatchKeyEvent", down)
        self.cdp("Input.dispatchKeyEvent", dict(base, type="keyUp"))

    def type_text(self, text):
        for char in text:
            if char == " ":
                self.key(" ", "Space", 32, text=" ")
            elif char.isdigit():
                self.key(char, "Digit" + char, ord(char), text=char)
            elif char.isalpha():
                shift = 8 if char.isupper() else 0
                self.key(char, "Key" + char.upper(), ord(char.upper()), shift, text=char)
            else:
                codes = {"+": ("Equal", 187), "-": ("Minus", 189), "=": ("Equal", 187),
                         "?": ("Slash", 191), ":": ("Semicolon", 186), "*": ("Digit8", 56)}
                code, key_code = codes[char]
                self.key(char, code, key_code, 8 if char in "+?:*" else 0, text=char)


def ocr(image, whitelist=None, scale=4, threshold=None, psm=7):
    """The text in a crop of the screen, read by tesseract from Debian."""
    gray = ImageOps.grayscale(image)
    gray = gray.resize((gray.width * scale, gray.height * scale), Image.LANCZOS)
    if threshold is not None:
        gray = gray.point(lambda value: 0 if value < threshold else 255)
    gray = ImageOps.expand(gray, border=20, fill=255)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "crop.png")
        gray.save(path)
        command = ["tesseract", path, "stdout", "--psm", str(psm), "-l", "eng"]
        if whitelist:
            command += ["-c", "tessedit_char_whitelist=" + whitelist]
        result = subprocess.run(command, capture_output=True, text=True, check=True)
    return " ".join(result.stdout.split())


def wait_for(condition, timeout=60.0, interval=0.2, what="a condition"):
    """Polls until condition() returns something true; returns it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        last = condition()
        if last:
            return last
        time.sleep(interval)
    raise AssertionError("waited %.0f s for %s" % (timeout, what))
