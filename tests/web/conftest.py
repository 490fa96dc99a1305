# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the browser tests get from pytest: the page, served, the main window's
places and fresh browsers that are closed after each test.

    /usr/bin/python3 -m pytest tests/web --site build/web/site \\
        --geometry build/dev/geometry.json [-k NAME]

A test that fails leaves what the page showed at its end as NAME.png in
browser-failures/ beside the site folder.
"""

import json
import os
import shutil

import pytest

from webpage import Browser, Site


def pytest_addoption(parser):
    group = parser.getgroup("tamsel2", "the browser build of Tamsel2")
    group.addoption("--site", metavar="FOLDER",
                    help="the page as the browser build leaves it (build/web/site)")
    group.addoption("--geometry", metavar="FILE",
                    help="the main window's geometry as the Linux build writes it "
                         "(build/dev/geometry.json)")


def pytest_configure(config):
    # The checks are plain asserts: pytest rewrites them into code of its own,
    # which python3 -O keeps. Without the rewriting -O would drop them all.
    if config.getoption("assertmode") != "rewrite":
        raise pytest.UsageError("the browser tests need pytest's assertion rewriting, "
                                "not --assert=%s" % config.getoption("assertmode"))


def _required(config, option):
    value = config.getoption(option)
    if not value:
        raise pytest.UsageError("--%s is missing; see %s" % (option, __file__))
    return value


@pytest.fixture(scope="session")
def site(pytestconfig):
    served = Site(_required(pytestconfig, "site"))
    yield served
    served.close()


@pytest.fixture(scope="session")
def geometry(pytestconfig):
    with open(_required(pytestconfig, "geometry"), encoding="utf-8") as file:
        return json.load(file)


@pytest.fixture(scope="session")
def failures(pytestconfig):
    folder = os.path.join(os.path.dirname(os.path.abspath(_required(pytestconfig, "site"))),
                          "browser-failures")
    shutil.rmtree(folder, ignore_errors=True)
    return folder


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    # Kept on the test, so its fixtures learn at their end whether it failed.
    outcome = yield
    report = outcome.get_result()
    setattr(item, "report_" + report.when, report)


@pytest.fixture
def open_browser(request, failures):
    """Opens a fresh headless Chromium; each is closed after the test."""
    opened = []

    def open_one(**options):
        browser = Browser(**options)
        opened.append(browser)
        return browser

    yield open_one
    for browser in opened:
        browser.close()
    report = getattr(request.node, "report_call", None)
    if report is not None and report.failed:
        for number, browser in enumerate(opened):
            if browser.last_shot:
                os.makedirs(failures, exist_ok=True)
                name = request.node.name + ("-%d" % number if number else "") + ".png"
                path = os.path.join(failures, name)
                browser.last_shot.save(path)
                print("what the page showed: %s" % path)
