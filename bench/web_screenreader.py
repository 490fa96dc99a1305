#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the browser's screen-reader view costs, in headless Chromium.

    bench/web_screenreader.py SITE [SITE_WITHOUT_VIEW] [RUNS]

SITE is the browser build's page (build/web/site); SITE_WITHOUT_VIEW, if
given, the same page built from a commit before the view, to compare with.
Pages are loaded alternately in fresh browsers. For each it prints the time
from navigation to the first frame, and for "Neu" pressed with Enter five
times a load: the time from the key to the next frame drawn, and, where the
page has the view, to its sentence in the live region and the time the page
side spends on each update of the view (ui/screenreader_web.js; the
program's walk over its accessibility interfaces is not in it).
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))

from webpage import Browser, Site, wait_for  # noqa: E402
from web_figures import HOOK  # noqa: E402

# Stamps each key, the first frame drawn after it and the first sentence
# after it, and times every update of the view, before the page's scripts run.
COMMAND_HOOK = r"""
(() => {
  const m = window.__view = {key: null, draw: null, sentence: null, updates: []};
  document.addEventListener("keydown", () => {
    m.key = performance.now(); m.draw = null; m.sentence = null;
  }, true);
  for (const proto of [WebGLRenderingContext.prototype,
                       (window.WebGL2RenderingContext || WebGLRenderingContext).prototype]) {
    for (const name of ["drawArrays", "drawElements"]) {
      const original = proto[name];
      proto[name] = function (...args) {
        if (m.key !== null && m.draw === null) m.draw = performance.now();
        return original.apply(this, args);
      };
    }
  }
  new MutationObserver(() => {
    const live = document.querySelector("[aria-live]");
    if (live && live.textContent && m.key !== null && m.sentence === null)
      m.sentence = performance.now();
  }).observe(document, {subtree: true, childList: true, characterData: true});
  // The view's page side is set on the module as "tamselMirror"; its update
  // is wrapped where it is set.
  Object.defineProperty(Object.prototype, "tamselMirror", {
    configurable: true,
    set(view) {
      const update = view.update;
      view.update = function (json) {
        const start = performance.now();
        const result = update.call(this, json);
        m.updates.push(performance.now() - start);
        return result;
      };
      Object.defineProperty(this, "tamselMirror",
                            {value: view, writable: true, enumerable: true, configurable: true});
    },
  });
})();
"""

PRESSES = 5


def one_run(url):
    browser = Browser()
    try:
        browser.cdp("Page.enable")
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": HOOK})
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": COMMAND_HOOK})
        browser.driver.get(url)
        first = wait_for(lambda: browser.driver.execute_script(
            "return window.__tamsel && window.__tamsel.firstDraw"), timeout=180,
            interval=0.05, what="the first frame")
        time.sleep(2.0)
        viewed = browser.driver.execute_script(
            "return document.querySelector('[aria-live]') !== null")
        result = {"first": first, "draw": [], "sentence": [], "updates": []}
        for _ in range(PRESSES):
            before = browser.driver.execute_script("return window.__view.updates.length")
            browser.key("Enter", "Enter", 13, text="\r")
            stamps = wait_for(lambda: browser.driver.execute_script(
                "const m = window.__view;"
                "return m.draw !== null && (!arguments[0] || m.sentence !== null)"
                "  ? [m.key, m.draw, m.sentence] : null;", viewed),
                timeout=30, interval=0.05, what="the frame after Enter")
            # Whatever else the command updates, before the next key.
            time.sleep(0.5)
            result["draw"].append(stamps[1] - stamps[0])
            if viewed:
                result["sentence"].append(stamps[2] - stamps[0])
            result["updates"].extend(browser.driver.execute_script(
                "return window.__view.updates.slice(arguments[0])", before))
        return result
    finally:
        browser.close()


def summary(values, digits=0):
    if not values:
        return "–"
    form = "%%.%df (%%.%df–%%.%df)" % (digits, digits, digits)
    return form % (statistics.median(values), min(values), max(values))


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    sites = {"with the view": Site(sys.argv[1])}
    if len(sys.argv) > 2:
        sites["without"] = Site(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    results = {name: [] for name in sites}
    try:
        for site in sites.values():  # one load each to warm the disk cache, not counted
            one_run(site.url)
        for _ in range(runs):
            for name, site in sites.items():
                results[name].append(one_run(site.url))
    finally:
        for site in sites.values():
            site.close()
    print("| Page | first frame (ms) | Enter on Neu to the next frame (ms) "
          "| to the sentence (ms) | one update of the view, page side (ms) | updates a command |")
    print("|---|---|---|---|---|---|")
    for name, rows in results.items():
        updates = [u for row in rows for u in row["updates"]]
        print("| %s, %d loads | %s | %s | %s | %s | %s |" % (
            name, runs, summary([row["first"] for row in rows]),
            summary([d for row in rows for d in row["draw"]]),
            summary([s for row in rows for s in row["sentence"]]),
            summary(updates, 2),
            "%.1f" % (len(updates) / (runs * PRESSES)) if updates else "–"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
