#!/usr/bin/env python3
"""The page's speed and size in one browser engine (Chromium by default, or Firefox ESR or
WebKit, driven as the page's tests drive them: tests/window/web/browser.py), timed with the
page's own clock:

- a whole-year search (key 3A5F00C29B17E4D8, BAG, 2026), from the click on Search to the status
  line's final text, and to the next frame after it: median of many runs, at the window's usual
  time slice; then without any event pass, the search's own time; and once with a slice of 0
  (an event pass at every candidate), which must find the same lines;
- opening the file to the first keystroke taking effect: navigation start to the page's
  "zorvane-ready" mark, plus one keystroke's key derivation, median of several fresh loads;
- the file's size and its gzip size.

Usage: bench/web_bench.py [--engine chromium|firefox|webkit] build/web/src/window/web/zorvane.html [RUNS]
WebKit's MiniBrowser needs a display: run it under `xvfb-run -a`."""
import gzip
import os
import shutil
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window", "web"))
import browser  # noqa: E402

SEARCH = """
var done = arguments[arguments.length - 1];
var status = document.getElementById('Status'), go = document.getElementById('GO');
var start = 0, settled = 0;
var observer = new MutationObserver(function () {
  if (!/^\\d+ minutes? in /.test(status.textContent) || settled) return;
  settled = performance.now();
  observer.disconnect();
  requestAnimationFrame(function () {
    setTimeout(function () {
      done({status: settled - start, frame: performance.now() - start, text: status.textContent,
            lines: document.getElementById('Results').value});
    }, 0);
  });
});
observer.observe(status, {childList: true, characterData: true, subtree: true});
start = performance.now();
go.click();
"""

OPENED = """
var ready = performance.getEntriesByName('zorvane-ready')[0].startTime;
var phrase = document.getElementById('PassPhrase'), key = document.getElementById('HexCode');
var start = performance.now();
phrase.value = 'a';
phrase.dispatchEvent(new Event('input'));
if (!key.value) return null;
return {ready: ready, keystroke: performance.now() - start};
"""


def main(page, runs=41, engine="chromium"):
    folder, url = browser.page_copy(page)
    driver = browser.start(engine)
    try:
        browser.open_page(driver, url)
        driver.run("""
            function put(id, text) {
              var e = document.getElementById(id);
              e.value = text;
              e.dispatchEvent(new Event('input'));
            }
            put('HexCode', '3A5F00C29B17E4D8'); put('Ytext', '2026'); put('StMntext', '1');
            put('EnMnText', '12'); put('Triad', 'BAG');""")
        driver.run_async(SEARCH)  # warm-up
        results = [driver.run_async(SEARCH) for _ in range(runs)]
        lines = results[0]["lines"]
        print("%s: whole-year search (%s), %d runs: click to status %.2f ms median (min %.2f, max %.2f); "
              "to the next frame %.2f ms median" % (
                  engine, results[0]["text"], runs, statistics.median(r["status"] for r in results),
                  min(r["status"] for r in results), max(r["status"] for r in results),
                  statistics.median(r["frame"] for r in results)))
        driver.run("window.Zorvane.setEventSlice(60000)")
        alone = [driver.run_async(SEARCH) for _ in range(runs)]
        print("the same search without any event pass (a slice of a minute): %.2f ms median" % (
            statistics.median(r["status"] for r in alone)))
        driver.run("window.Zorvane.setEventSlice(0)")
        zero = driver.run_async(SEARCH)
        print("slice 0 (an event pass at every candidate): %.0f ms, %s, lines %s" % (
            zero["status"], zero["text"], "the same" if zero["lines"] == lines else "DIFFERENT"))
        if zero["lines"] != lines:
            sys.exit("slice 0 found other lines")

        opened = []
        for _ in range(9):
            driver.get("about:blank")
            browser.open_page(driver, url)
            opened.append(driver.run(OPENED))
        print("open to first keystroke: %.1f ms median (ready %.1f ms + keystroke %.2f ms), %d loads" % (
            statistics.median(o["ready"] + o["keystroke"] for o in opened),
            statistics.median(o["ready"] for o in opened),
            statistics.median(o["keystroke"] for o in opened), len(opened)))
    finally:
        driver.quit()
        shutil.rmtree(folder, ignore_errors=True)
    data = open(page, "rb").read()
    print("zorvane.html: %d bytes (%.1f KiB), gzip -9 %d bytes (%.1f KiB)" % (
        len(data), len(data) / 1024, len(gzip.compress(data, 9)), len(gzip.compress(data, 9)) / 1024))


if __name__ == "__main__":
    arguments = sys.argv[1:]
    chosen = "chromium"
    if arguments[:1] == ["--engine"]:
        chosen, arguments = arguments[1], arguments[2:]
    main(arguments[0], *(int(a) for a in arguments[1:]), engine=chosen)
