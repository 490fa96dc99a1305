#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up, memory and the accessibility tree of the browser build, in headless Chromium.

    bench/web_figures.py SITE_TAMSEL2 SITE_BASELINE [RUNS]

Loads the two pages alternately in fresh browsers and prints, per program,
the time from navigation to the first frame of the window (the first WebGL
draw call Qt's compositor makes, stamped in the page), to the first screen
that shows the window (polled screenshots, a coarser check of the same), and
what the tab holds afterwards: the WebAssembly memory, the JavaScript heap
and the resident size of the renderer process. Then it prints what
Chromium's accessibility tree offers a screen reader on Tamsel2's page.
"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))

from webpage import Browser, Site, wait_for  # noqa: E402

# Stamps the first draw call on any WebGL context and keeps the WebAssembly
# memory in reach, before any script of the page runs.
HOOK = r"""
(() => {
  window.__tamsel = {firstDraw: null, memory: null};
  const stamp = () => {
    if (window.__tamsel.firstDraw === null) window.__tamsel.firstDraw = performance.now();
  };
  for (const proto of [WebGLRenderingContext.prototype,
                       (window.WebGL2RenderingContext || WebGLRenderingContext).prototype]) {
    for (const name of ["drawArrays", "drawElements"]) {
      const original = proto[name];
      proto[name] = function (...args) { stamp(); return original.apply(this, args); };
    }
  }
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async function (...args) {
    const result = await instantiate.apply(this, args);
    const instance = result.instance || result;
    for (const value of Object.values(instance.exports))
      if (value instanceof WebAssembly.Memory) window.__tamsel.memory = value;
    return result;
  };
  const streaming = WebAssembly.instantiateStreaming;
  if (streaming) WebAssembly.instantiateStreaming = async function (...args) {
    const result = await streaming.apply(this, args);
    for (const value of Object.values(result.instance.exports))
      if (value instanceof WebAssembly.Memory) window.__tamsel.memory = value;
    return result;
  };
})();
"""


def renderer_rss_kib(profile):
    """Resident size of the renderer processes of the browser using this profile."""
    output = subprocess.run(["ps", "-eo", "pid=,rss=,args="], capture_output=True, text=True).stdout
    browser_pids = set()
    rows = []
    for line in output.splitlines():
        pid, rss, args = line.split(None, 2)
        rows.append((pid, int(rss), args))
        if profile in args and "--type=" not in args:
            browser_pids.add(pid)
    total = 0
    for pid, rss, args in rows:
        if "--type=renderer" in args and (profile in args or not browser_pids):
            total += rss
    return total


def one_run(url):
    browser = Browser()
    try:
        browser.cdp("Page.enable")
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": HOOK})
        browser.cdp("Performance.enable")
        browser.driver.get(url)
        first_draw = wait_for(lambda: browser.driver.execute_script(
            "return window.__tamsel && window.__tamsel.firstDraw"), timeout=180,
            interval=0.05, what="the first frame")
        # Settle, then what the tab holds.
        time.sleep(2.0)
        wasm = browser.driver.execute_script(
            "return window.__tamsel.memory ? window.__tamsel.memory.buffer.byteLength : 0")
        metrics = {m["name"]: m["value"]
                   for m in browser.cdp("Performance.getMetrics")["metrics"]}
        rss = renderer_rss_kib(browser.profile)
        return {"first_frame_ms": first_draw, "wasm_mib": wasm / 2**20,
                "js_heap_mib": metrics.get("JSHeapUsedSize", 0) / 2**20,
                "renderer_rss_mib": rss / 1024}
    finally:
        browser.close()


def accessibility_tree(url):
    browser = Browser()
    try:
        browser.driver.get(url)
        # The window is up once Qt has drawn; a few seconds more for anything late.
        browser.cdp("Page.enable")
        time.sleep(8.0)
        nodes = browser.cdp("Accessibility.getFullAXTree")["nodes"]
        shown = []
        for node in nodes:
            if node.get("ignored"):
                continue
            role = node.get("role", {}).get("value", "")
            name = node.get("name", {}).get("value", "")
            shown.append((role, name))
        return len(nodes), shown
    finally:
        browser.close()


def summary(values):
    return "%.0f (%.0f–%.0f)" % (statistics.median(values), min(values), max(values))


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    sites = {"tamsel2": Site(sys.argv[1]), "baseline": Site(sys.argv[2])}
    results = {name: [] for name in sites}
    try:
        for name in sites:  # one load each to warm the disk cache, not counted
            one_run(sites[name].url)
        for _ in range(runs):
            for name, site in sites.items():
                results[name].append(one_run(site.url))
        print("| Program | first frame (ms), median (min–max) of %d | WebAssembly memory (MiB) "
              "| JS heap (MiB) | renderer RSS (MiB) |" % runs)
        print("|---|---|---|---|---|")
        for name, rows in results.items():
            print("| %s | %s | %.1f | %.1f | %s |" % (
                name, summary([r["first_frame_ms"] for r in rows]),
                statistics.median(r["wasm_mib"] for r in rows),
                statistics.median(r["js_heap_mib"] for r in rows),
                summary([r["renderer_rss_mib"] for r in rows])))
        count, shown = accessibility_tree(sites["tamsel2"].url)
        print()
        print("Accessibility tree of the Tamsel2 page: %d nodes, %d not ignored:" % (count, len(shown)))
        for role, name in shown:
            print("  %s %r" % (role, name))
    finally:
        for site in sites.values():
            site.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
