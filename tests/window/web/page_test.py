"""The page in headless Chromium, opened from file:// as a copy alone in an empty folder: the
key fields, searches compared line for line with the native zorvane-cli, Stop, a second Search,
the keyboard, the layout at several widths, and that the page loads and stores nothing.

Environment: ZORVANE_PAGE (the built zorvane.html), ZORVANE_CLI (a native zorvane-cli),
ZORVANE_LAYOUT (form/layout.h, whose table the boxes and the tab order are checked against)."""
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

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import scenarios

PAGE = os.environ["ZORVANE_PAGE"]
CLI = os.environ["ZORVANE_CLI"]
LAYOUT = browser.parse_layout(os.environ["ZORVANE_LAYOUT"])
SCENARIOS = os.environ["ZORVANE_SCENARIOS"]
CLIENT_WIDTH, CLIENT_HEIGHT, TWIPS_PER_PIXEL = browser.parse_client_size(os.environ["ZORVANE_LAYOUT"])
KEY = "3A5F00C29B17E4D8"
# A key that is not 16 digits adds how it was read: ", under a key of 8 of 16 digits".
FOUND = r"\d+ minutes? in \d{4}, months \d+ to \d+(, under .+)?"
STOPPED = "Stopped after " + FOUND


def cli(*args):
    if not os.access(CLI, os.X_OK):
        raise AssertionError("no native zorvane-cli at %s: build the ci preset first" % CLI)
    done = subprocess.run([CLI, *args], capture_output=True, text=True)
    return done.stdout.splitlines()


class PageDriver:
    """The scenarios' driver (see scenarios.Runner): the page, driven with keys and clicks. The
    page has no command line, and keeps its key bytes to itself."""

    # The text of a control, with CR LF between the lines of a multi-line field.
    TEXT = ("var e = document.getElementById(arguments[0]);"
            "return e.tagName === 'DIV' ? e.textContent :"
            "  e.tagName === 'TEXTAREA' ? e.value.replace(/\\n/g, '\\r\\n') : e.value;")

    def __init__(self, test):
        self.test, self.driver = test, test.driver

    def open(self, command_line):
        if command_line:
            raise ValueError("the page has no command line")
        browser.open_page(self.driver, self.test.url)
        return self.driver.execute_script("return new Date().getFullYear()")

    def el(self, control):
        return self.driver.find_element(By.ID, control)

    def type(self, control, text):
        for c in text:
            self.el(control).send_keys(Keys.ENTER if c in "\r\n" else c)

    def put(self, control, text):
        self.driver.execute_script(
            "var e = document.getElementById(arguments[0]); e.value = arguments[1];"
            "e.dispatchEvent(new Event('input'));", control, text)

    def erase(self, control):
        self.el(control).send_keys(Keys.BACKSPACE * len(self.text(control)))

    def click(self, control):
        self.el(control).click()

    def press(self, control):
        self.el(control).click()
        self.wait_for_the_search()

    def key(self, control, key):
        self.el(control).send_keys(Keys.ENTER if key == "Enter" else Keys.ESCAPE)
        self.wait_for_the_search()

    def wait_for_the_search(self):
        end = time.monotonic() + 120
        while self.text("Status") == "Searching..." and time.monotonic() < end:
            time.sleep(0.01)

    def set_slice(self, milliseconds):
        self.driver.execute_script("window.Zorvane.setEventSlice(arguments[0])", milliseconds)

    def at_first_line(self, events, watched):
        # Results takes each batch of lines by setRangeText; once the first has come, the texts
        # are noted and the events dispatched in the task the search then yields to.
        self.driver.execute_script("""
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
        return self.driver.execute_script("return window.zorvaneFirstLine || {}")

    def text(self, control):
        return self.driver.execute_script(self.TEXT, control)

    def caption(self):
        return self.driver.title

    def enabled(self, control):
        return self.el(control).is_enabled()

    def focused(self, control):
        return self.driver.switch_to.active_element.get_attribute("id") == control

    def first_line_in_view(self, control):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).scrollTop === 0", control)

    def caret(self, control):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).selectionEnd", control)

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
    @classmethod
    def setUpClass(cls):
        cls.folder, cls.url = browser.page_copy(PAGE)
        cls.driver = browser.start_browser()

    @classmethod
    def tearDownClass(cls):
        browser.stop_browser(cls.driver)
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        browser.set_viewport(self.driver, 1024, 768)
        browser.open_page(self.driver, self.url)

    # Helpers.
    def el(self, control):
        return self.driver.find_element(By.ID, control)

    def text(self, control):
        return self.driver.execute_script(
            "var e = document.getElementById(arguments[0]);"
            "return e.tagName === 'DIV' ? e.textContent : e.value;", control)

    def replace_text(self, control, text):
        field = self.el(control)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        if text:
            field.send_keys(text)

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
        self.driver.execute_script("window.Zorvane.setEventSlice(arguments[0])", milliseconds)

    def search(self, key, triad, year, first, last):
        self.replace_text("HexCode", key)
        self.replace_text("Ytext", str(year))
        self.replace_text("StMntext", str(first))
        self.replace_text("EnMnText", str(last))
        self.replace_text("Triad", triad)
        self.el("GO").click()
        self.wait_status(FOUND)

    # Key fields.
    def test_pass_phrase_shows_its_key(self):
        for phrase in ["a", "my pass phrase", "trailing blank ", "Grüße, 東京"]:
            with self.subTest(phrase=phrase):
                browser.open_page(self.driver, self.url)
                self.el("PassPhrase").send_keys(phrase)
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
                browser.open_page(self.driver, self.url)
                self.search(typed, "BAG", 2026, 3, 3)
                self.assertEqual(self.text("HexCode"), shown)
                self.assertEqual(self.results(), expected)

    def test_an_over_long_key_text_is_refused_whole(self):
        for field in ["PassPhrase", "HexCode"]:
            with self.subTest(field=field):
                browser.open_page(self.driver, self.url)
                self.el(field).send_keys("3A5F00C29B17E4D8")
                before = self.text(field)
                key = self.text("HexCode")
                # A paste, which the field's length cap cuts one beyond what the form takes.
                self.driver.execute_script(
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
                browser.open_page(self.driver, self.url)
                self.search(KEY, triad, year, first, last)
                expected = cli("find", "--key", KEY, "--year", str(year), "--months",
                               "%d-%d" % (first, last), triad)
                self.assertEqual(self.text("Triad"), triad.upper())
                self.assertEqual(self.results(), expected)
                self.assertEqual(self.text("Status"), "%d minutes in %d, months %d to %d" % (
                    len(expected), year, first, last))
                self.assertFalse(self.el("PassPhrase").is_enabled())
                self.assertFalse(self.el("HexCode").is_enabled())

    def test_stop_during_a_search_keeps_what_was_found(self):
        self.set_slice(0)  # an event pass at every candidate: a year takes seconds
        self.replace_text("HexCode", KEY)
        self.replace_text("Triad", "BAG")
        self.el("GO").click()
        time.sleep(0.3)
        self.assertEqual(self.text("Status"), "Searching...")
        self.el("Finish").click()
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
        results = self.el("Results")
        place = "return [arguments[0].scrollTop, arguments[0].scrollHeight - arguments[0].clientHeight]"

        def wait_lines(count):
            while len(self.results()) < count:
                time.sleep(0.05)

        # Results follows the arriving lines: stopped, it shows the last of them.
        self.el("GO").click()
        self.el("Ytext").send_keys("7")
        self.assertTrue(self.text("Ytext").endswith("7"))
        self.replace_text("Ytext", "2026")
        wait_lines(60)
        self.el("Finish").click()
        self.wait_status(STOPPED)
        time.sleep(0.1)
        top, end = self.driver.execute_script(place, results)
        self.assertGreater(end, 0)
        self.assertGreaterEqual(top, end - 1)

        # Once the wheel moves a reader up, arriving lines leave the reader there.
        self.el("GO").click()
        wait_lines(60)
        bottom = self.driver.execute_script(place, results)[1]
        ActionChains(self.driver).scroll_from_origin(ScrollOrigin.from_element(results), 0, -5000).perform()
        time.sleep(0.3)
        lines = len(self.results())
        top = self.driver.execute_script(place, results)[0]
        time.sleep(0.5)
        self.assertGreater(len(self.results()), lines)
        self.assertLess(top, bottom)
        self.assertEqual(self.driver.execute_script(place, results)[0], top)
        self.assertEqual(self.text("Status"), "Searching...")
        self.el("Finish").click()
        self.wait_status(STOPPED)

    def test_second_search_during_a_search_starts_over(self):
        self.set_slice(0)
        self.replace_text("HexCode", KEY)
        self.replace_text("Ytext", "2026")
        self.replace_text("EnMnText", "1")
        self.replace_text("Triad", "BAG")
        self.el("GO").click()
        time.sleep(0.2)
        self.replace_text("Triad", "tok")
        self.el("GO").click()
        self.wait_status(FOUND, timeout=120)
        self.assertEqual(self.results(), cli("find", "--key", KEY, "--year", "2026", "--months", "1", "TOK"))

    # Keyboard.
    def test_tab_goes_through_the_controls_in_table_order(self):
        order = [c["name"] for c in sorted(LAYOUT, key=lambda c: c["tab"] if c["tab"] is not None else 99)
                 if c["kind"] != "Label" and c["tab"] is not None]
        seen = [self.driver.switch_to.active_element.get_attribute("id")]
        for _ in order[1:]:
            self.driver.switch_to.active_element.send_keys(Keys.TAB)
            seen.append(self.driver.switch_to.active_element.get_attribute("id"))
        self.assertEqual(seen, order)

    # Layout.
    def boxes(self):
        return self.driver.execute_script("""
            var client = document.getElementById('client').getBoundingClientRect();
            var unit = client.width / arguments[0], boxes = {};
            document.querySelectorAll('#client > *').forEach(function (e) {
              var r = e.getBoundingClientRect(), range = document.createRange();
              range.selectNodeContents(e);
              var t = range.getBoundingClientRect();
              boxes[e.id] = {box: [(r.left - client.left) / unit, (r.top - client.top) / unit,
                                   r.width / unit, r.height / unit],
                             text: [(t.left - client.left) / unit, (t.top - client.top) / unit,
                                    t.width / unit, t.height / unit],
                             overflow: getComputedStyle(e).overflow,
                             tag: e.tagName};
            });
            return {boxes: boxes, unit: unit,
                    scrollsSideways: document.documentElement.scrollWidth > document.documentElement.clientWidth};
            """, CLIENT_WIDTH)

    def test_layout_at_several_widths(self):
        def overlap(a, b):
            return a[0] < b[0] + b[2] - 0.5 and b[0] < a[0] + a[2] - 0.5 and \
                a[1] < b[1] + b[3] - 0.5 and b[1] < a[1] + a[3] - 0.5
        # 512 is a window 1024 wide at a zoom of 200%.
        for width, mobile in [(1024, False), (512, False), (360, True)]:
            with self.subTest(width=width):
                browser.set_viewport(self.driver, width, 740, mobile)
                browser.open_page(self.driver, self.url)
                got = self.boxes()
                self.assertFalse(got["scrollsSideways"])
                self.assertLessEqual(got["unit"], 1.0)
                for c in LAYOUT:
                    box = got["boxes"][c["name"]]["box"]
                    for have, want in zip(box, c["twips"]):
                        self.assertAlmostEqual(have, want / TWIPS_PER_PIXEL, delta=0.6, msg=c["name"])
                labels = [c["name"] for c in LAYOUT if c["kind"] == "Label" and c["name"] != "Status"]
                # A label's text is whole when nothing cuts it off, it stays in the window and
                # it runs into no other control.
                for name in labels:
                    label = got["boxes"][name]
                    self.assertEqual(label["overflow"], "visible", name)
                    x, y, w, h = label["text"]
                    self.assertTrue(0 <= x and x + w <= CLIENT_WIDTH and 0 <= y and y + h <= CLIENT_HEIGHT, name)
                    for other in LAYOUT:
                        if other["name"] != name:
                            self.assertFalse(overlap(label["text"], got["boxes"][other["name"]]["box"]),
                                             "%s runs into %s" % (name, other["name"]))
                # Labels are checked by their text above: the table's boxes of Label1 and
                # HexCode share a pixel row, which Label1's text leaves empty.
                controls = [c for c in LAYOUT if c["kind"] != "Label"]
                for i, a in enumerate(controls):
                    for b in controls[i + 1:]:
                        self.assertFalse(overlap(got["boxes"][a["name"]]["box"], got["boxes"][b["name"]]["box"]),
                                         "%s overlaps %s" % (a["name"], b["name"]))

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
                self.assertEqual(self.el(c["name"]).get_attribute("title") or None, c["tooltip"])
                if c["tooltip"]:
                    self.assertEqual(ax["description"], c["tooltip"])
        self.assertEqual(self.accessible("Status")["role"], "status")
        self.assertEqual(self.accessible("Status")["properties"].get("live"), "polite")
        results = self.accessible("Results")
        self.assertEqual(results["name"], "Results")
        self.assertNotIn("live", results["properties"])
        self.assertTrue(results["properties"].get("readonly"))

    # Privacy.
    def test_the_page_loads_nothing_and_stores_nothing(self):
        self.driver.get_log("performance")
        self.driver.get_log("browser")
        browser.open_page(self.driver, self.url)
        history = self.driver.execute_script("return history.length")
        self.el("PassPhrase").send_keys("secret phrase")
        self.search(KEY, "bag", 2026, 1, 2)
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        self.assertEqual([u for u in requests if u != self.url and not u.startswith("data:")], [])
        stored = self.driver.execute_script("""
            return {resources: performance.getEntriesByType('resource').map(function (e) { return e.name; }),
                    local: localStorage.length, session: sessionStorage.length,
                    cookie: document.cookie, history: history.length, url: location.href};""")
        self.assertEqual(stored["resources"], [])
        self.assertEqual((stored["local"], stored["session"], stored["cookie"]), (0, 0, ""))
        self.assertEqual(stored["history"], history)
        self.assertEqual(stored["url"], self.url)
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
                    message = self.el("unsupported")
                    self.assertTrue(message.is_displayed())
                    self.assertIn("Firefox", message.text)
                    self.assertEqual(self.driver.find_elements(By.ID, "PassPhrase"), [])
                finally:
                    self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                                {"identifier": script["identifier"]})


class ServedPageTest(unittest.TestCase):
    """The page served from a web site with its two app files: installable, and opening
    offline once its service worker has kept it."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="zorvane-site-")
        for name in ["zorvane.html", "zorvane.webmanifest", "zorvane-sw.js"]:
            shutil.copy(os.path.join(os.path.dirname(PAGE), name), self.folder)
        handler = functools.partial(QuietHandler, directory=self.folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/zorvane.html" % self.server.server_address[1]
        self.driver = browser.start_browser()

    def tearDown(self):
        browser.stop_browser(self.driver)
        self.server.shutdown()
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_installable_and_opens_offline(self):
        browser.open_page(self.driver, self.url)
        self.driver.set_script_timeout(30)
        self.driver.execute_async_script(
            "var done = arguments[0];"
            "navigator.serviceWorker.ready.then(function () {"
            "  if (navigator.serviceWorker.controller) return done();"
            "  navigator.serviceWorker.addEventListener('controllerchange', function () { done(); });"
            "});")
        manifest = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(json.loads(manifest["data"])["start_url"], "zorvane.html")
        self.assertEqual(self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"], [])
        self.server.shutdown()
        self.server.server_close()
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        browser.open_page(self.driver, self.url)
        self.driver.find_element(By.ID, "PassPhrase").send_keys("a")
        self.assertEqual(len(self.driver.find_element(By.ID, "HexCode").get_attribute("value").strip()), 16)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


if __name__ == "__main__":
    unittest.main(verbosity=2)
