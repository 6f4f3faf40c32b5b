"""The page in one browser engine (ZORVANE_ENGINE: chromium, firefox or webkit; see browser.py),
opened from file:// as a copy alone in an empty folder: the key fields, searches compared line
for line with the native zorvane-cli, Stop, a second Search, the keyboard, the window's
scenarios, the layouts of a phone, a desktop and a zoomed window in the light and the dark
scheme (with a screenshot of each), axe-core's WCAG 2.1 A and AA rules, that the page loads and
stores nothing, and that it refuses a frame of another origin.

Environment: ZORVANE_PAGE (the built zorvane.html), ZORVANE_CLI (a native zorvane-cli),
ZORVANE_LAYOUT (form/layout.h, whose table the boxes, flags and orders are checked against),
ZORVANE_SCENARIOS (tests/window/scenarios.txt), ZORVANE_SHOTS (where the screenshots go)."""
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

import browser
import scenarios

ENGINE = os.environ.get("ZORVANE_ENGINE", "chromium")
PAGE = os.environ["ZORVANE_PAGE"]
CLI = os.environ["ZORVANE_CLI"]
LAYOUT = browser.parse_layout(os.environ["ZORVANE_LAYOUT"])
SCENARIOS = os.environ["ZORVANE_SCENARIOS"]
SHOTS = os.environ.get("ZORVANE_SHOTS") or tempfile.mkdtemp(prefix="zorvane-shots-")
AXE = os.path.join(browser.NODE_MODULES, "axe-core", "axe.min.js")
CLIENT_WIDTH, CLIENT_HEIGHT, TWIPS_PER_PIXEL = browser.parse_client_size(os.environ["ZORVANE_LAYOUT"])
# The controls that take the focus, in tab order.
TAB_ORDER = [c["name"] for c in sorted((c for c in LAYOUT if c["kind"] != "Label" and c["tab"] is not None),
                                       key=lambda c: c["tab"])]
KEY = "3A5F00C29B17E4D8"
# A key that is not 16 digits adds how it was read: ", under a key of 8 of 16 digits".
FOUND = r"\d+ minutes? in \d{4}, months \d+ to \d+(, under .+)?"
STOPPED = "Stopped after " + FOUND

# The text of a control, with CR LF between the lines of a multi-line field where asked.
TEXT = """var e = document.getElementById(arguments[0]);
return e.tagName === 'DIV' ? e.textContent :
    e.tagName === 'TEXTAREA' && arguments[1] ? e.value.replace(/\\n/g, '\\r\\n') : e.value;"""

# Writes a control's text as a script (or an extension) would, with the input event it raises.
WRITE = """var e = document.getElementById(arguments[0]); e.value = arguments[1];
e.dispatchEvent(new Event('input'));"""


def cli(*args):
    if not os.access(CLI, os.X_OK):
        raise AssertionError("no native zorvane-cli at %s: build the ci preset first" % CLI)
    done = subprocess.run([CLI, *args], capture_output=True, text=True)
    return done.stdout.splitlines()


def serve(folder):
    """A static web server for the folder on 127.0.0.1 at a free port: (server, base address)."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class PageDriver:
    """The scenarios' driver (see scenarios.Runner): the page, driven with keys and clicks. The
    page has no command line, and keeps its key bytes to itself."""

    def __init__(self, test):
        self.test, self.browser = test, test.browser

    def open(self, command_line):
        if command_line:
            raise ValueError("the page has no command line")
        browser.open_page(self.browser, self.test.url)
        return self.browser.run("return new Date().getFullYear()")

    def type(self, control, text):
        self.browser.type(control, text.replace("\r", "\n"))

    def put(self, control, text):
        self.browser.run(WRITE, control, text)

    def erase(self, control):
        for _ in range(len(self.text(control))):
            self.browser.key(control, "Backspace")

    def click(self, control):
        self.browser.click(control)

    def press(self, control):
        self.browser.click(control)
        self.wait_for_the_search()

    def key(self, control, key):
        self.browser.key(control, key)
        self.wait_for_the_search()

    def wait_for_the_search(self):
        end = time.monotonic() + 120
        while self.text("Status") == "Searching..." and time.monotonic() < end:
            time.sleep(0.01)

    def tab(self, control):
        # Tab pressed in the control before it in the tab order.
        self.browser.key(TAB_ORDER[TAB_ORDER.index(control) - 1], "Tab")

    def set_slice(self, milliseconds):
        self.browser.run("window.Zorvane.setEventSlice(arguments[0])", milliseconds)

    def at_first_line(self, events, watched):
        # Results takes each batch of lines by setRangeText; once the first has come, the texts
        # are noted and the events dispatched in the task the search then yields to.
        self.browser.run("""
            var results = document.getElementById('Results'), events = arguments[0];
            var watched = arguments[1], append = results.setRangeText, armed = true;
            function text(id) {
              var e = document.getElementById(id);
              return e.tagName === 'DIV' ? e.textContent :
                  e.tagName === 'TEXTAREA' ? e.value.replace(/\\n/g, '\\r\\n') : e.value;
            }
            window.zorvaneFirstLine = {};
            results.setRangeText = function () {
              append.apply(this, arguments);
              if (!armed) return;
              armed = false;
              Promise.resolve().then(function () {
                watched.forEach(function (id) { window.zorvaneFirstLine[id] = text(id); });
                events.forEach(function (event) {
                  var e = document.getElementById(event[1]);
                  if (event[0] === 'press') e.click();
                  if (event[0] === 'put') {
                    e.value = event[2];
                    e.dispatchEvent(new Event('input'));
                  }
                  if (event[0] === 'key') {
                    e.dispatchEvent(new KeyboardEvent('keydown', {key: event[2], bubbles: true}));
                  }
                });
              });
            };""", [list(e) for e in events], watched)

    def seen_at_first_line(self):
        return self.browser.run("return window.zorvaneFirstLine || {}")

    def text(self, control):
        return self.browser.run(TEXT, control, True)

    def caption(self):
        return self.browser.title()

    def enabled(self, control):
        return not self.browser.run("return document.getElementById(arguments[0]).disabled", control)

    def focused(self, control):
        return self.browser.run("return document.activeElement.id") == control

    def first_line_in_view(self, control):
        return self.browser.run(
            "return document.getElementById(arguments[0]).scrollTop === 0", control)

    def caret(self, control):
        return self.browser.run(
            "return document.getElementById(arguments[0]).selectionEnd", control)

    def tooltip(self, control):
        return self.browser.run("return document.getElementById(arguments[0]).title", control)

    def key_bytes(self):
        return None

    @functools.lru_cache(maxsize=None)
    def key_line(self, phrase):
        done = subprocess.run([CLI, "key", "-"], input=phrase + "\n", capture_output=True,
                              text=True)
        return done.stdout.strip()

    @functools.lru_cache(maxsize=None)
    def results(self, key, triad, year, first, last):
        return cli("find", "--key", key, "--year", year, "--months", "%s-%s" % (first, last),
                   triad)


class PageTest(unittest.TestCase):
    """The functional checks, in one browser session of the engine for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.folder, cls.url = browser.page_copy(PAGE)
        cls.browser = browser.start(ENGINE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.browser.set_viewport(1024, 768)
        browser.open_page(self.browser, self.url)

    # Helpers.
    def text(self, control):
        return self.browser.run(TEXT, control, False)

    def enabled(self, control):
        return not self.browser.run("return document.getElementById(arguments[0]).disabled", control)

    def replace_text(self, control, text):
        self.browser.key(control, "SelectAll")
        self.browser.key(control, "Delete")
        if text:
            self.browser.type(control, text)

    def results(self):
        return self.text("Results").splitlines()

    def wait_status(self, pattern, timeout=60):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            status = self.text("Status")
            if re.fullmatch(pattern, status):
                return status
            time.sleep(0.01)
        self.fail("status line %r never matched %r" % (self.text("Status"), pattern))

    def set_slice(self, milliseconds):
        self.browser.run("window.Zorvane.setEventSlice(arguments[0])", milliseconds)

    def search(self, key, triad, year, first, last):
        self.replace_text("HexCode", key)
        self.replace_text("Ytext", str(year))
        self.replace_text("StMntext", str(first))
        self.replace_text("EnMnText", str(last))
        self.replace_text("Triad", triad)
        self.browser.click("GO")
        self.wait_status(FOUND)

    # Key fields.
    def test_pass_phrase_shows_its_key(self):
        for phrase in ["a", "my pass phrase", "trailing blank ", "Grüße, 東京"]:
            with self.subTest(phrase=phrase):
                browser.open_page(self.browser, self.url)
                self.browser.type("PassPhrase", phrase)
                done = subprocess.run([CLI, "key", "-"], input=phrase + "\n",
                                      capture_output=True, text=True)
                self.assertEqual(self.text("HexCode"), done.stdout.strip() + "\n")

    def test_lenient_hex_keys_search_as_the_plain_key(self):
        expected = cli("find", "--key", KEY, "--year", "2026", "--months", "3", "BAG")
        self.assertTrue(expected)
        for typed, shown in [("3a5f00c29b17e4d8", "3a5f00c29b17e4d8"),
                             ("3A5F 00C2 9B17 E4D8", "3A5F00C29B17E4D8"),
                             (" 3A5F00C29B17E4D8 trailing", "3A5F00C29B17E4D8trailing")]:
            with self.subTest(typed=typed):
                browser.open_page(self.browser, self.url)
                self.search(typed, "BAG", 2026, 3, 3)
                self.assertEqual(self.text("HexCode"), shown)
                self.assertEqual(self.results(), expected)

    def test_an_over_long_key_text_is_refused_whole(self):
        for field in ["PassPhrase", "HexCode"]:
            with self.subTest(field=field):
                browser.open_page(self.browser, self.url)
                self.browser.type(field, "3A5F00C29B17E4D8")
                before = self.text(field)
                key = self.text("HexCode")
                # A paste, which the field's length cap cuts one beyond what the form takes.
                self.browser.run(
                    "var e = document.getElementById(arguments[0]); e.focus(); e.select();"
                    "document.execCommand('insertText', false, 'B'.repeat(70000));", field)
                self.assertEqual(self.text(field), before)
                self.assertEqual(self.text("HexCode"), key)
                self.assertIn("not changed", self.text("Status"))
                self.assertNotIn("B", self.text("Status"))

    # The window's scenarios, which every binding's suite runs.
    def test_scenarios(self):
        driver = PageDriver(self)
        for scenario in scenarios.scenarios_for(SCENARIOS, "web"):
            with self.subTest(scenario=scenario["name"]):
                failures = scenarios.Runner(scenario, driver).run()
                self.assertEqual(failures, [])

    # Searches.
    def test_lower_case_triad_finds_what_zorvane_cli_finds(self):
        for triad, year, first, last in [("bag", 2026, 1, 12), ("tok", 2016, 2, 2),
                                         ("zyx", 2015, 2, 2)]:
            with self.subTest(triad=triad, year=year):
                browser.open_page(self.browser, self.url)
                self.search(KEY, triad, year, first, last)
                expected = cli("find", "--key", KEY, "--year", str(year), "--months",
                               "%d-%d" % (first, last), triad)
                self.assertEqual(self.text("Triad"), triad.upper())
                self.assertEqual(self.results(), expected)
                self.assertEqual(self.text("Status"), "%d minutes in %d, months %d to %d" % (
                    len(expected), year, first, last))
                self.assertFalse(self.enabled("PassPhrase"))
                self.assertFalse(self.enabled("HexCode"))

    def test_stop_during_a_search_keeps_what_was_found(self):
        self.set_slice(0)  # an event pass at every candidate: a year takes seconds
        self.replace_text("HexCode", KEY)
        self.replace_text("Triad", "BAG")
        self.browser.click("GO")
        time.sleep(0.3)
        self.assertEqual(self.text("Status"), "Searching...")
        self.browser.click("Finish")
        status = self.wait_status(STOPPED)
        found = self.results()
        self.assertTrue(status.startswith("Stopped after %d minute" % len(found)), status)
        year = self.text("Ytext").strip()
        everything = cli("find", "--key", KEY, "--year", year, "BAG")
        self.assertLess(len(found), len(everything))
        self.assertEqual(found, everything[:len(found)])

    def test_typing_and_scrolling_stay_live_during_a_search(self):
        self.set_slice(0)
        self.replace_text("HexCode", KEY)
        self.replace_text("Triad", "BAG")
        place = ("var e = document.getElementById('Results');"
                 "return [e.scrollTop, e.scrollHeight - e.clientHeight]")

        def wait_lines(count):
            end = time.monotonic() + 60
            while len(self.results()) < count:
                self.assertLess(time.monotonic(), end, "fewer than %d lines came" % count)
                time.sleep(0.05)

        # Results follows the arriving lines, and when the search ends shows its first line.
        self.browser.click("GO")
        self.browser.type("Ytext", "7")
        self.assertTrue(self.text("Ytext").endswith("7"))
        self.replace_text("Ytext", "2026")
        wait_lines(60)
        # Lines keep coming between two frames: the view is seen at the bottom within a while.
        line = self.browser.run("var e = document.getElementById('Results');"
                                "return e.scrollHeight / e.value.split('\\n').length")
        deadline = time.monotonic() + 5
        while True:
            top, end = self.browser.run(place)
            if top >= end - line or time.monotonic() > deadline:
                break
            time.sleep(0.02)
        self.assertGreater(end, 0)
        self.assertGreaterEqual(top, end - line)
        self.browser.click("Finish")
        self.wait_status(STOPPED)
        time.sleep(0.1)
        self.assertEqual(self.browser.run(place)[0], 0)

        # Once the wheel (or, where the driver has none, the keyboard) moves a reader up,
        # arriving lines leave the reader there.
        self.browser.click("GO")
        wait_lines(60)
        bottom = self.browser.run(place)[1]
        if self.browser.can_wheel:
            self.browser.wheel("Results", -5000)
        else:
            self.browser.key("Results", "PageUp")
        time.sleep(0.3)
        lines = len(self.results())
        top = self.browser.run(place)[0]
        # A few more lines, however slowly a loaded machine lets them come.
        wait_lines(lines + 3)
        self.assertLess(top, bottom)
        self.assertEqual(self.browser.run(place)[0], top)
        self.assertEqual(self.text("Status"), "Searching...")
        # Nor does the search's end move that reader.
        self.browser.click("Finish")
        self.wait_status(STOPPED)
        time.sleep(0.1)
        self.assertEqual(self.browser.run(place)[0], top)

    def test_second_search_during_a_search_starts_over(self):
        self.set_slice(0)
        self.replace_text("HexCode", KEY)
        self.replace_text("Ytext", "2026")
        self.replace_text("EnMnText", "1")
        self.replace_text("Triad", "BAG")
        self.browser.click("GO")
        time.sleep(0.2)
        self.replace_text("Triad", "tok")
        self.browser.click("GO")
        self.wait_status(FOUND, timeout=120)
        self.assertEqual(self.results(), cli("find", "--key", KEY, "--year", "2026", "--months", "1", "TOK"))

    # One limit for a secret, counted in UTF-16 units as the command line counts it: a phrase of
    # 65,536 two-byte characters is taken, one more character refused whole.
    def test_a_pass_phrase_at_the_limit_is_taken_and_one_past_it_refused_whole(self):
        at_limit = "\u00e9" * 65536
        self.browser.run(WRITE, "PassPhrase", at_limit)
        self.assertEqual(len(self.text("PassPhrase")), 65536)
        done = subprocess.run([CLI, "key", "-"], input=at_limit + "\n", capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        key = done.stdout.strip() + "\n"
        self.assertEqual(self.text("HexCode"), key)
        self.browser.run(WRITE, "PassPhrase", at_limit + "e")
        self.assertEqual(len(self.text("PassPhrase")), 65536)
        self.assertEqual(self.text("HexCode"), key)
        self.assertEqual(self.text("Status"),
                         "Pass phrase not changed: the text was longer than 65,536 characters")

    # The lock at the first Search.
    def test_locked_key_fields_keep_their_texts_whatever_a_script_writes(self):
        self.browser.type("PassPhrase", "blue harbour lantern")
        key = self.text("HexCode")
        expected = cli("find", "--key", key.strip(), "--year", "2016", "--months", "2", "BAG")
        self.assertTrue(expected)
        for field, text in [("Ytext", "2016"), ("StMntext", "2"), ("EnMnText", "2"), ("Triad", "BAG")]:
            self.replace_text(field, text)
        # During the search: once its first line has come, a script writes both key fields, and
        # the search is stopped there.
        self.set_slice(0)
        self.browser.run("""
            var results = document.getElementById('Results'), append = results.setRangeText;
            results.setRangeText = function () {
              append.apply(this, arguments);
              results.setRangeText = append;
              ['PassPhrase', 'HexCode'].forEach(function (id) {
                var e = document.getElementById(id);
                e.value = 'changed';
                e.dispatchEvent(new Event('input'));
              });
              window.zorvaneDuring = [document.getElementById('PassPhrase').value,
                                      document.getElementById('HexCode').value];
              document.getElementById('Finish').click();
            };""")
        self.browser.click("GO")
        self.wait_status(STOPPED)
        self.assertEqual(self.browser.run("return window.zorvaneDuring"), ["blue harbour lantern", key])
        found = self.results()
        self.assertTrue(found)
        self.assertEqual(found, expected[:len(found)])
        # After it: the fields keep their texts and the next search the first key.
        self.set_slice(4)
        for field in ["PassPhrase", "HexCode"]:
            self.browser.run(WRITE, field, "changed")
            self.assertEqual(self.text("PassPhrase"), "blue harbour lantern")
            self.assertEqual(self.text("HexCode"), key)
            self.assertIn("The key is locked", self.text("Status"))
        self.browser.click("GO")
        self.wait_status(FOUND)
        self.assertEqual(self.results(), expected)

    # The menu bar.
    def choose(self, menu, command):
        self.browser.click("menu-" + menu)
        self.browser.click("menu-" + command)

    def dialog(self):
        return self.browser.run("""
            var d = document.getElementById('dialog');
            return d.open ? {title: document.getElementById('dialog-title').textContent,
                             body: document.getElementById('dialog-body').innerText,
                             buttons: Array.prototype.map.call(
                                 document.querySelectorAll('#dialog-buttons button'),
                                 function (b) { return b.textContent; })} : null;""")

    def test_the_menu_bar_is_the_menu_table_and_the_keyboard_moves_in_it(self):
        got = self.browser.run("""
            return Array.prototype.map.call(document.querySelectorAll('#menubar > li'), function (li) {
              var top = li.querySelector('[role=menuitem]'), menu = li.querySelector('[role=menu]');
              return [top.textContent, Array.prototype.map.call(menu.children, function (e) {
                return e.getAttribute('role') === 'separator' ? '-' : e.firstChild.textContent +
                    (e.getAttribute('aria-keyshortcuts') ? ' ' + e.getAttribute('aria-keyshortcuts') : '');
              })];
            });""")
        # A browser tab keeps Ctrl+N and Ctrl+W for itself: those items show no shortcut.
        self.assertEqual(got, [
            ["File", ["Save Results As... Control+S", "Print... Control+P", "-", "New Window", "-", "Close"]],
            ["Edit", ["Copy Control+C", "Select All Control+A"]],
            ["Help", ["Timecode Letters F1", "-", "About Zorvane"]]])
        active = "var e = document.activeElement; return [e.id, e.getAttribute('aria-expanded')];"
        self.browser.key("PassPhrase", "F10")
        self.assertEqual(self.browser.run(active), ["menu-File", "false"])
        for key, want in [("ArrowRight", ["menu-Edit", "false"]), ("ArrowDown", ["menu-Copy", None]),
                          ("ArrowDown", ["menu-SelectAll", None]), ("ArrowDown", ["menu-Copy", None]),
                          ("ArrowRight", ["menu-ShowLetters", None]), ("End", ["menu-ShowAbout", None]),
                          ("Escape", ["menu-Help", "false"]), ("Escape", ["PassPhrase", None])]:
            self.browser.key(None, key)
            self.assertEqual(self.browser.run(active), want, key)
        # Enter on an item chooses it: About, whose dialog OK closes.
        self.browser.key(None, "F10")
        self.browser.key(None, "ArrowLeft")
        self.browser.key(None, "ArrowUp")
        self.browser.key(None, "Enter")
        about = self.dialog()
        self.assertEqual(about["title"], "About Zorvane")
        self.assertIn("Zorvane 1.00", about["body"])
        self.assertIn("never leaves this computer", about["body"])
        self.assertEqual(about["buttons"], ["OK"])
        self.browser.key(None, "Enter")
        self.assertIsNone(self.dialog())
        self.assertEqual(self.browser.run(active)[0], "PassPhrase")

    def test_f1_shows_the_letters(self):
        self.browser.shortcut("F1")
        letters = self.dialog()
        self.assertEqual(letters["title"], "Timecode Letters")
        self.assertIn("B C D F G H J K L M N P R T V W X Z", letters["body"])
        self.assertIn("A E I O U Y", letters["body"])
        # Escape closes the dialog and nothing else.
        self.browser.key(None, "Escape")
        self.assertIsNone(self.dialog())

    def test_save_makes_the_lines_shown_in_the_page(self):
        # The download is caught where the page hands it to the browser.
        catch = """
            window.zorvaneSaved = [];
            var make = URL.createObjectURL;
            URL.createObjectURL = function (blob) { window.zorvaneBlob = blob; return make.call(URL, blob); };
            HTMLAnchorElement.prototype.click = function () {
              var blob = window.zorvaneBlob, name = this.download;
              blob.text().then(function (text) { window.zorvaneSaved.push([name, text]); });
            };"""
        saved = """
            var done = arguments[arguments.length - 1];
            (function wait() { if (window.zorvaneSaved.length) done(window.zorvaneSaved.pop()); else setTimeout(wait, 5); })();"""
        self.browser.run(catch)
        self.browser.shortcut("Ctrl+S")
        self.assertIsNone(self.dialog())
        self.assertEqual(self.text("Status"), "Nothing to save yet: search first")
        self.search(KEY, "BAG", 2016, 2, 2)
        lines = cli("find", "--key", KEY, "--year", "2016", "--months", "2", "BAG")
        self.browser.shortcut("Ctrl+S")
        offer = self.dialog()
        self.assertEqual(offer["title"], "Save Results As")
        self.assertEqual(offer["buttons"], ["Lines as shown (*.txt)", "CSV, one minute column (*.csv)", "Cancel"])
        self.browser.key(None, "Enter")  # the first format has the focus
        self.assertEqual(self.browser.run_async(saved),
                         ["timecode-BAG-2016.txt", "".join(line + "\r\n" for line in lines)])
        self.assertEqual(self.text("Status"), "Results saved")
        self.choose("File", "SaveResults")
        self.browser.run("document.querySelectorAll('#dialog-buttons button')[1].click()")
        name, csv = self.browser.run_async(saved)
        self.assertEqual(name, "timecode-BAG-2016.csv")
        self.assertEqual(csv.split("\r\n")[:2], ["minute", lines[0].replace("/", "-").replace("   ", " ")])
        # Cancel saves nothing and says nothing.
        self.browser.run("document.getElementById('Status').textContent = ''")
        self.choose("File", "SaveResults")
        self.browser.key(None, "Escape")
        self.assertIsNone(self.dialog())
        self.assertEqual(self.browser.run("return window.zorvaneSaved.length"), 0)
        self.assertEqual(self.text("Status"), "")

    def test_print_prints_the_heading_and_the_lines_never_the_key(self):
        self.browser.run("""
            window.zorvanePrinted = [];
            window.print = function () {
              var out = document.getElementById('printout');
              window.zorvanePrinted.push([document.title, Array.prototype.map.call(out.children, function (e) {
                return e.textContent;
              }).join('\\n')]);
            };""")
        self.browser.type("PassPhrase", "secret phrase")
        key = self.text("HexCode").strip()
        self.replace_text("Ytext", "2016")
        self.replace_text("StMntext", "2")
        self.replace_text("EnMnText", "2")
        self.replace_text("Triad", "BAG")
        self.browser.click("GO")
        status = self.wait_status(FOUND)
        lines = cli("find", "--key", key, "--year", "2016", "--months", "2", "BAG")
        self.browser.shortcut("Ctrl+P")
        title, printed = self.browser.run("return window.zorvanePrinted.pop()")
        self.assertEqual(title, "Zorvane: timecode BAG")
        self.assertEqual(printed.splitlines(), ["Dates for timecode BAG", status] + lines)
        self.assertNotIn(key, printed)
        self.assertEqual(self.browser.title(), "Dates for a specified Timecode")
        # The browser says nothing of the printer, and neither does the status line.
        self.assertEqual(self.text("Status"), status)
        if ENGINE == "chromium":
            # On paper, the printout alone: no control of the window, the key fields among them.
            self.browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            try:
                shown = self.browser.run("""
                    return Array.prototype.filter.call(document.querySelectorAll('body *'), function (e) {
                      return e.getClientRects().length > 0;
                    }).map(function (e) { return e.id || e.tagName; });""")
            finally:
                self.browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
            self.assertEqual(shown, ["printout", "H2", "P", "PRE"])

    def test_edit_selects_and_copies_the_results(self):
        self.search(KEY, "BAG", 2016, 2, 2)
        self.browser.run("""
            window.zorvaneCopied = [];
            document.execCommand = function (command) {
              var e = document.activeElement;
              window.zorvaneCopied.push([command, e.id, e.value.substring(e.selectionStart, e.selectionEnd)]);
              return true;
            };""")
        self.choose("Edit", "SelectAll")
        self.choose("Edit", "Copy")
        self.assertEqual(self.browser.run("return window.zorvaneCopied"),
                         [["copy", "Results", self.text("Results")]])
        # In a field, Ctrl+A is the field's own.
        self.browser.key("Triad", "SelectAll")
        self.assertEqual(self.browser.run("return document.activeElement.id"), "Triad")

    @unittest.skipUnless(ENGINE == "chromium", "the driver's window handles show the new tab")
    def test_new_window_opens_the_page_afresh_in_a_new_tab(self):
        driver = self.browser.driver
        self.browser.type("PassPhrase", "secret phrase")
        first = driver.current_window_handle
        self.choose("File", "NewWindow")
        end = time.monotonic() + 20
        while len(driver.window_handles) < 2 and time.monotonic() < end:
            time.sleep(0.05)
        fresh = [h for h in driver.window_handles if h != first]
        self.assertEqual(len(fresh), 1)
        driver.switch_to.window(fresh[0])
        try:
            self.browser.run_async(browser.READY)
            self.assertEqual(self.browser.run("return location.href"), self.url)
            self.assertEqual([self.text("PassPhrase"), self.text("HexCode")], ["", ""])
            self.assertIsNone(self.browser.run("return window.opener"))
            # Close closes a tab the page opened.
            self.choose("File", "CloseWindow")
            end = time.monotonic() + 10
            while len(driver.window_handles) > 1 and time.monotonic() < end:
                time.sleep(0.05)
            self.assertEqual(driver.window_handles, [first])
        finally:
            driver.switch_to.window(first)
        self.assertEqual(self.text("PassPhrase"), "secret phrase")

    # Keyboard.
    def test_tab_goes_through_the_controls_in_table_order(self):
        order = TAB_ORDER
        active = "return document.activeElement.id"
        seen = [self.browser.run(active)]
        for _ in order[1:]:
            self.browser.key(None, "Tab")
            seen.append(self.browser.run(active))
        self.assertEqual(seen, order)

    def test_phone_keyboards_follow_the_flags(self):
        # What a phone's keyboard offers for each field, from its row's flags.
        for c in LAYOUT:
            if c["kind"] not in ("LineField", "MultiLineField"):
                continue
            with self.subTest(control=c["name"]):
                got = self.browser.run("""
                    var e = document.getElementById(arguments[0]);
                    return [e.getAttribute('inputmode'), e.getAttribute('autocapitalize'),
                            e.getAttribute('autocomplete'), e.spellcheck, e.getAttribute('autocorrect')];""",
                                       c["name"])
                self.assertEqual(got[0], "numeric" if "Numeric" in c["flags"] else None)
                self.assertEqual(got[1], "characters" if "TypedInCapitals" in c["flags"] else "off")
                self.assertEqual(got[2:], ["off", False, "off"])

    # Privacy.
    def test_the_page_loads_nothing_and_stores_nothing(self):
        browser.open_page(self.browser, self.url)
        self.browser.requests()
        history = self.browser.run("return history.length")
        self.browser.type("PassPhrase", "secret phrase")
        self.search(KEY, "bag", 2026, 1, 2)
        # Chromium and Firefox tell every request; WebKit's driver cannot, and the page's own
        # count of what it loaded stands for it below.
        requests = self.browser.requests()
        if requests is not None:
            self.assertEqual([u for u in requests if u != self.url and not u.startswith("data:")], [])
        stored = self.browser.run("""
            return {resources: performance.getEntriesByType('resource').map(function (e) { return e.name; }),
                    local: localStorage.length, session: sessionStorage.length,
                    cookie: document.cookie, history: history.length, url: location.href};""")
        self.assertEqual(stored["resources"], [])
        self.assertEqual((stored["local"], stored["session"], stored["cookie"]), (0, 0, ""))
        self.assertEqual(stored["history"], history)
        self.assertEqual(stored["url"], self.url)

    def test_a_page_of_another_origin_cannot_frame_it(self):
        site = tempfile.mkdtemp(prefix="zorvane-site-")
        other = tempfile.mkdtemp(prefix="zorvane-other-")
        shutil.copy(PAGE, site)
        servers = []
        try:
            server, base = serve(site)
            servers.append(server)
            for name, host in [("other", other), ("same", site)]:
                with open(os.path.join(host, "framing-%s.html" % name), "w") as f:
                    f.write('<!DOCTYPE html><title>Framing</title>'
                            '<iframe src="%szorvane.html" width="800" height="600"></iframe>' % base)
            server, other_base = serve(other)
            servers.append(server)
            state = """
                var done = arguments[arguments.length - 1], end = Date.now() + 20000;
                (function wait() {
                  var framed = document.getElementById('framed');
                  if (framed && !framed.hidden) return done('refused: ' + framed.textContent);
                  if (document.documentElement.classList.contains('ready')) return done('running');
                  if (Date.now() > end) return done('neither');
                  setTimeout(wait, 10);
                })();"""
            for host, want in [(other_base + "framing-other.html", "refused"),
                               (base + "framing-same.html", "running")]:
                with self.subTest(host=host):
                    self.browser.get(host)
                    time.sleep(0.2)
                    self.browser.frame(True)
                    try:
                        got = self.browser.run_async(state)
                        self.assertTrue(got.startswith(want), got)
                        if want == "refused":
                            self.assertIn("another site", got)
                            self.assertIsNone(self.browser.run("return document.getElementById('PassPhrase')"))
                    finally:
                        self.browser.frame(False)
        finally:
            for server in servers:
                server.shutdown()
                server.server_close()
            shutil.rmtree(site, ignore_errors=True)
            shutil.rmtree(other, ignore_errors=True)


class LayoutTest(unittest.TestCase):
    """The layouts from the table's rows, in the light scheme and, in a session of its own, the
    dark one: a phone (360 px) and a desktop at 1024, 1280 and 1600 px, a 1024 and a 1280 px
    window zoomed to 200 % (as 512 and 640 px), a screenshot of each after a search, and
    axe-core's verdict at start, after a search and after an invalid triad."""

    dark = False

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="zorvane-layout-")
        shutil.copy(PAGE, cls.folder)
        # A frame the width of a phone, for an engine whose window cannot be that narrow.
        with open(os.path.join(cls.folder, "narrow.html"), "w") as f:
            f.write('<!DOCTYPE html><title>Narrow</title><style>body{margin:0}iframe{border:0;'
                    'display:block}</style><iframe src="zorvane.html" width="360" height="740"></iframe>')
        cls.server, cls.base = serve(cls.folder)
        cls.url = cls.base + "zorvane.html"
        cls.browser = browser.start(ENGINE, dark=cls.dark)
        cls.scheme = "dark" if cls.dark else "light"

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def tearDown(self):
        self.browser.frame(False)

    def show(self, width, height):
        """Opens the page at that viewport; False where the engine took a frame for it."""
        if self.browser.set_viewport(width, height):
            browser.open_page(self.browser, self.url)
            return True
        self.browser.set_viewport(width + 120, height)
        self.browser.get(self.base + "narrow.html")
        self.browser.frame(True)
        self.browser.run_async(browser.READY)
        return False

    def search(self, triad="bag"):
        self.browser.run("""
            function put(id, text) {
              var e = document.getElementById(id);
              e.value = text;
              e.dispatchEvent(new Event('input'));
            }
            put('HexCode', arguments[0]); put('Ytext', '2026'); put('Triad', arguments[1]);""", KEY, triad)
        self.browser.click("GO")
        # Done when the status line tells what was found, or Results why nothing was searched;
        # with an event pass at every candidate, once the search is under way.
        done = ("var s = document.getElementById('Status').textContent;"
                "if (window.zorvaneSlowSearch) return s === 'Searching...';"
                "return s !== 'Searching...' && (s !== '' || document.getElementById('Results').value !== '');")
        end = time.monotonic() + 60
        while not self.browser.run(done) and time.monotonic() < end:
            time.sleep(0.01)

    def measure(self):
        return self.browser.run("""
            var client = document.getElementById('client').getBoundingClientRect(), boxes = {};
            document.querySelectorAll('#client > *').forEach(function (e) {
              var r = e.getBoundingClientRect(), range = document.createRange(), style = getComputedStyle(e);
              range.selectNodeContents(e);
              var t = range.getBoundingClientRect();
              boxes[e.id] = {box: [r.left + scrollX, r.top + scrollY, r.width, r.height],
                             text: [t.left + scrollX, t.top + scrollY, t.width, t.height],
                             lines: range.getClientRects().length, fontSize: parseFloat(style.fontSize),
                             overflow: style.overflow, position: style.position};
            });
            return {boxes: boxes, order: Array.prototype.map.call(
                        document.getElementById('client').children, function (e) { return e.id; }), client: [client.left + scrollX, client.top + scrollY, client.width, client.height],
                    viewport: [document.documentElement.clientWidth, innerHeight],
                    scrollsSideways: document.documentElement.scrollWidth > document.documentElement.clientWidth};""")

    def shoot(self, width, framed):
        path = os.path.join(SHOTS, "page-%s-%d-%s.png" % (ENGINE, width, self.scheme))
        os.makedirs(SHOTS, exist_ok=True)
        # Two frames drawn, so that the picture shows what the page now holds; where a frame
        # stands for the viewport, the page around it too (WebKit's driver cuts a frame's own
        # picture at the wrong place).
        self.browser.run_async("var done = arguments[0];"
                               "requestAnimationFrame(function () { requestAnimationFrame(done); });")
        time.sleep(0.1)
        if framed:
            self.browser.frame(False)
        self.browser.screenshot(path)
        if framed:
            self.browser.frame(True)

    def assert_no_overlap(self, got):
        def overlap(a, b):
            return a[0] < b[0] + b[2] - 0.5 and b[0] < a[0] + a[2] - 0.5 and \
                a[1] < b[1] + b[3] - 0.5 and b[1] < a[1] + a[3] - 0.5
        boxes = got["boxes"]
        # Labels are checked by their text: the table's boxes of Label1 and HexCode share a
        # pixel row, which Label1's text leaves empty.
        shapes = [(c["name"], boxes[c["name"]]["text" if c["kind"] == "Label" else "box"]) for c in LAYOUT]
        for i, (a, box_a) in enumerate(shapes):
            for b, box_b in shapes[i + 1:]:
                self.assertFalse(overlap(box_a, box_b), "%s overlaps %s" % (a, b))

    def check_desktop(self, width, height):
        got = self.measure()
        unit = got["client"][2] / CLIENT_WIDTH
        self.assertFalse(got["scrollsSideways"])
        self.assertGreaterEqual(unit, 1.0)
        # Grown by half.
        if width >= 1280 and height >= 800:
            grown = 1.5
            self.assertGreaterEqual(unit, grown)
            results = [c for c in LAYOUT if c["name"] == "Results"][0]
            self.assertGreaterEqual(got["boxes"]["Results"]["box"][2], grown * results["twips"][2] / TWIPS_PER_PIXEL)
        # Centred across.
        self.assertAlmostEqual(got["client"][0] + got["client"][2] / 2, got["viewport"][0] / 2, delta=2)
        for c in LAYOUT:
            box = got["boxes"][c["name"]]["box"]
            at = [box[0] - got["client"][0], box[1] - got["client"][1], box[2], box[3]]
            for have, want in zip(at, c["twips"]):
                self.assertAlmostEqual(have, want / TWIPS_PER_PIXEL * unit, delta=0.6 * unit, msg=c["name"])
        # A label's text is whole when nothing cuts it off and it stays in the window.
        cx, cy, cw, ch = got["client"]
        for c in LAYOUT:
            if c["kind"] == "Label" and c["name"] != "Status":
                label = got["boxes"][c["name"]]
                self.assertEqual(label["overflow"], "visible", c["name"])
                x, y, w, h = label["text"]
                self.assertTrue(cx <= x and x + w <= cx + cw and cy <= y and y + h <= cy + ch, c["name"])
        self.assert_no_overlap(got)
        return got

    def check_one_column(self):
        got = self.measure()
        boxes = got["boxes"]
        self.assertFalse(got["scrollsSideways"])
        # One column, top to bottom in the table's reading order; the status line, which stays
        # in view at the foot of the screen, is last in the page's order.
        order = browser.reading_order(LAYOUT)
        self.assertEqual(got["order"], order)
        tops = [boxes[name]["box"][1] for name in order if boxes[name]["position"] != "sticky"]
        self.assertEqual(tops, sorted(tops), order)
        inner = got["client"][2] - 24
        for c in LAYOUT:
            box = boxes[c["name"]]
            self.assertGreaterEqual(box["fontSize"], 16, c["name"])
            self.assertGreaterEqual(box["box"][0], 0, c["name"])
            self.assertLessEqual(box["box"][0] + box["box"][2], got["viewport"][0], c["name"])
            if c["kind"] != "Label":
                self.assertGreaterEqual(box["box"][3], 44, c["name"])
                self.assertGreaterEqual(box["box"][2], inner - 1, c["name"] + " is not the full width")
        # Each label stands above its field.
        for c in LAYOUT:
            if c["names"]:
                self.assertLessEqual(boxes[c["name"]]["box"][1] + boxes[c["name"]]["box"][3],
                                     boxes[c["names"]]["box"][1] + 0.5, c["name"])
        self.assert_no_overlap(got)
        return got

    def reachable(self, controls):
        # Each can be scrolled to and is then the element under its own centre.
        for name in controls:
            hit = self.browser.run("""
                var e = document.getElementById(arguments[0]);
                e.scrollIntoView({block: 'center'});
                var r = e.getBoundingClientRect();
                return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === e;""", name)
            self.assertTrue(hit, name + " cannot be reached")

    def axe(self, when):
        with open(AXE, encoding="utf-8") as f:
            source = f.read()
        violations = self.browser.run_async(source + """
            ;var done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})
              .then(function (r) {
                done(r.violations.map(function (v) {
                  return v.id + ': ' + v.nodes.map(function (n) { return n.target.join(' '); }).join(', ');
                }));
              }, function (e) { done(['axe failed: ' + e]); });""")
        self.assertEqual(violations, [], "%s, %s: %s" % (when, self.scheme, violations))

    def test_a_phone(self):
        framed = not self.show(360, 740)
        self.check_one_column()
        # After a search Results fills the screen below its button, the status line in view.
        self.search()
        self.assertRegex(self.browser.run(TEXT, "Status", False), FOUND)
        seen = self.browser.run("""
            var s = document.getElementById('Status').getBoundingClientRect();
            var r = document.getElementById('Results').getBoundingClientRect();
            return [s.top, s.bottom, r.top, r.height, innerHeight];""")
        self.assertGreaterEqual(seen[0], 0)
        self.assertLessEqual(seen[1], seen[4] + 0.5)
        self.assertGreaterEqual(seen[2], -0.5)
        self.assertGreaterEqual(seen[3], seen[4] / 2)
        self.shoot(360, framed)
        self.reachable(["GO", "Finish", "Status"])
        # The menu bar is one button there, whose menu holds every item of the table.
        self.reachable(["menubutton"])
        self.browser.click("menubutton")
        items = self.browser.run("""
            var menu = document.getElementById('menubutton').nextElementSibling;
            return [document.getElementById('menubar').offsetParent === null,
                    Array.prototype.filter.call(menu.querySelectorAll('[role=menuitem]'), function (e) {
                      return e.getBoundingClientRect().height >= 44;
                    }).map(function (e) { return e.firstChild.textContent; })];""")
        self.assertEqual(items, [True, ["Save Results As...", "Print...", "New Window", "Close", "Copy",
                                        "Select All", "Timecode Letters", "About Zorvane"]])
        self.browser.click("menubutton")
        self.assertTrue(self.browser.run("return document.getElementById('menubutton').nextElementSibling.hidden"))

    def test_desktops(self):
        for width, height in [(1024, 768), (1280, 800), (1600, 900)]:
            with self.subTest(width=width):
                self.show(width, height)
                self.check_desktop(width, height)
                self.search()
                self.assertRegex(self.browser.run(TEXT, "Status", False), FOUND)
                status = self.check_desktop(width, height)["boxes"]["Status"]
                # A search's count, under a key of 16 digits, never wraps at 1024 and wider.
                self.assertEqual(status["lines"], 1, "the count wraps")
                if width != 1280:
                    self.shoot(width, False)
        # Nor does the longest count, that of a stopped search, in the window's classic text.
        self.show(1024, 768)
        self.browser.run("window.Zorvane.setEventSlice(0); window.zorvaneSlowSearch = true")
        self.search()
        time.sleep(0.3)
        self.browser.click("Finish")
        end = time.monotonic() + 30
        while not re.fullmatch(STOPPED, self.browser.run(TEXT, "Status", False)) and time.monotonic() < end:
            time.sleep(0.01)
        time.sleep(0.1)  # the status line is fitted before the next frame
        status = self.check_desktop(1024, 768)["boxes"]["Status"]
        self.assertEqual(status["lines"], 1)
        self.assertGreaterEqual(status["fontSize"], 11)

    def test_every_status_text_fits_the_status_line(self):
        # Each text the form can show, written where the form writes it, is whole in the status
        # line's two lines: nothing below or beside its box, and no smaller than 90 % of the
        # window's classic text.
        if self.dark:
            self.skipTest("the light scheme's fonts and boxes")
        for width, height in [(360, 740), (1024, 768), (1600, 900)]:
            with self.subTest(width=width):
                self.show(width, height)
                got = self.browser.run_async("""
                    var done = arguments[arguments.length - 1], texts = window.Zorvane.statusTexts();
                    var status = document.getElementById('Status'), at = 0, clipped = [], smallest = 1;
                    function next() {
                      if (at === texts.length) return done({count: texts.length, clipped: clipped, smallest: smallest});
                      status.textContent = texts[at];
                      // Measured in the frame that fits it, after the page's own observer.
                      Promise.resolve().then(function () { requestAnimationFrame(function () {
                        if (status.scrollHeight > status.clientHeight || status.scrollWidth > status.clientWidth) {
                          clipped.push(texts[at]);
                        }
                        smallest = Math.min(smallest, parseFloat(getComputedStyle(status).getPropertyValue('--fit') || 1));
                        ++at;
                        next();
                      }); });
                    }
                    next();""")
                self.assertGreater(got["count"], 50)
                self.assertEqual(got["clipped"], [])
                self.assertGreaterEqual(got["smallest"], 0.9)

    def test_zoomed_to_200_percent(self):
        # A 1024x768 window at 200 % is 512x384 CSS pixels: one column; a 1280x800 one is
        # 640x400: the classic window at its own size, scrolled down to.
        # The status line is checked once it has something to say.
        self.show(512, 384)
        self.check_one_column()
        self.search()
        self.reachable(["GO", "Finish", "Status"])
        self.show(640, 400)
        self.check_desktop(640, 400)
        self.search()
        self.reachable(["GO", "Finish", "Status"])

    def test_axe_finds_no_violation(self):
        self.show(1024, 768)
        self.axe("at start")
        self.search()
        self.axe("after a search")
        browser.open_page(self.browser, self.url)
        self.search("aaa")
        self.assertEqual(self.browser.run(TEXT, "Results", False), "Invalid Triad")
        self.axe("after an invalid triad")
        framed = not self.show(360, 740)
        self.search()
        self.axe("on a phone after a search")


class DarkLayoutTest(LayoutTest):
    dark = True


@unittest.skipUnless(ENGINE == "chromium", "Chromium's own protocol reads its accessibility tree and manifest")
class ChromiumOnlyTest(unittest.TestCase):
    """What only Chromium's DevTools protocol can show: the accessibility tree, the page in a
    browser without SIMD, and the app's manifest and service worker when served."""

    @classmethod
    def setUpClass(cls):
        cls.folder, cls.url = browser.page_copy(PAGE)
        cls.browser = browser.start("chromium")
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        browser.open_page(self.browser, self.url)

    def accessible(self, control):
        """The browser's own accessibility node of a control: its role, name and properties."""
        document = self.driver.execute_cdp_cmd("DOM.getDocument", {})
        node = self.driver.execute_cdp_cmd("DOM.querySelector", {
            "nodeId": document["root"]["nodeId"], "selector": "#" + control})
        tree = self.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "nodeId": node["nodeId"], "fetchRelatives": False})
        ax = tree["nodes"][0]
        return {"role": ax["role"]["value"], "name": ax.get("name", {}).get("value"),
                "description": ax.get("description", {}).get("value"),
                "properties": {p["name"]: p["value"].get("value") for p in ax.get("properties", [])}}

    def test_controls_are_named_by_their_labels_and_described_by_their_tooltips(self):
        # Each field's accessible name is its label's caption, as the table ties them.
        captions = {c["names"]: c["text"] for c in LAYOUT if c["names"]}
        for c in LAYOUT:
            with self.subTest(control=c["name"]):
                ax = self.accessible(c["name"])
                if c["name"] in captions:
                    self.assertEqual(ax["name"], captions[c["name"]])
                if c["kind"] == "Button":
                    self.assertEqual((ax["role"], ax["name"]), ("button", c["text"]))
                title = self.browser.run("return document.getElementById(arguments[0]).title", c["name"])
                self.assertEqual(title or None, c["tooltip"])
                if c["tooltip"]:
                    self.assertEqual(ax["description"], c["tooltip"])
        self.assertEqual(self.accessible("Status")["role"], "status")
        self.assertEqual(self.accessible("Status")["properties"].get("live"), "polite")
        results = self.accessible("Results")
        self.assertEqual(results["name"], "Results")
        self.assertNotIn("live", results["properties"])
        self.assertTrue(results["properties"].get("readonly"))

    def test_no_error_is_logged(self):
        self.driver.get_log("browser")
        browser.open_page(self.browser, self.url)
        self.browser.type("PassPhrase", "secret phrase")
        self.browser.type("Triad", "bag")
        self.browser.click("GO")
        errors = [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def test_a_browser_without_simd_or_webassembly_gets_a_message(self):
        for breaking in ["WebAssembly.validate = function () { return false; };",
                         "delete window.WebAssembly;"]:
            with self.subTest(breaking=breaking):
                script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                     {"source": breaking})
                try:
                    self.driver.get(self.url)
                    shown = self.browser.run("""
                        var e = document.getElementById('unsupported');
                        return [!e.hidden, e.textContent, document.getElementById('PassPhrase') === null];""")
                    self.assertTrue(shown[0])
                    self.assertIn("Firefox", shown[1])
                    self.assertTrue(shown[2])
                finally:
                    self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                                {"identifier": script["identifier"]})

    def test_installable_and_opens_offline_when_served(self):
        folder = tempfile.mkdtemp(prefix="zorvane-site-")
        for name in ["zorvane.html", "zorvane.webmanifest", "zorvane-sw.js"]:
            shutil.copy(os.path.join(os.path.dirname(PAGE), name), folder)
        server, base = serve(folder)
        served = browser.start("chromium")
        try:
            url = base + "zorvane.html"
            browser.open_page(served, url)
            served.run_async(
                "var done = arguments[0];"
                "navigator.serviceWorker.ready.then(function () {"
                "  if (navigator.serviceWorker.controller) return done();"
                "  navigator.serviceWorker.addEventListener('controllerchange', function () { done(); });"
                "});")
            manifest = served.driver.execute_cdp_cmd("Page.getAppManifest", {})
            self.assertEqual(manifest["errors"], [])
            self.assertEqual(json.loads(manifest["data"])["start_url"], "zorvane.html")
            self.assertEqual(served.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"], [])
            server.shutdown()
            server.server_close()
            served.driver.execute_cdp_cmd("Network.enable", {})
            served.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            browser.open_page(served, url)
            served.type("PassPhrase", "a")
            self.assertEqual(len(served.run("return document.getElementById('HexCode').value").strip()), 16)
        finally:
            served.quit()
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
