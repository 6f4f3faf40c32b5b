"""The browsers the page is tested in, behind one small interface: headless Chromium through
chromedriver and Selenium, Firefox ESR over WebDriver BiDi through puppeteer-core (a Node
process, firefox_bridge.mjs), and WebKit, WebKitGTK's MiniBrowser through WebKitWebDriver and
Selenium on the virtual display the test runs on. Each is a fresh profile that makes no
background traffic; none is ever downloaded. Controls are named by their element's id."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CHROMIUM = os.environ.get("ZORVANE_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("ZORVANE_CHROMEDRIVER", "/usr/bin/chromedriver")
FIREFOX = os.environ.get("ZORVANE_FIREFOX", "/usr/bin/firefox-esr")
MINIBROWSER = os.environ.get("ZORVANE_MINIBROWSER",
                             "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
WEBKITDRIVER = os.environ.get("ZORVANE_WEBKITDRIVER", "/usr/bin/WebKitWebDriver")
ENGINES = ("chromium", "firefox", "webkit")
# The npm packages of package-lock.json, as scripts/install-deps installs them.
NODE_MODULES = os.path.join(HERE, "node_modules")

# Polls until the page's module has built the window.
READY = """
var done = arguments[arguments.length - 1];
(function wait() {
  if (document.documentElement.classList.contains('ready')) done(true);
  else setTimeout(wait, 5);
})();"""


class SeleniumEngine:
    """Chromium or WebKit through their WebDriver servers."""

    KEYS = None
    can_wheel = True  # whether wheel() turns a mouse wheel; WebKit's driver has none

    def __init__(self, driver):
        from selenium.webdriver.common.keys import Keys
        self.driver = driver
        self.KEYS = {"Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Backspace": Keys.BACKSPACE,
                     "Tab": Keys.TAB, "Delete": Keys.DELETE, "PageUp": Keys.PAGE_UP,
                     "F10": Keys.F10, "End": Keys.END, "ArrowUp": Keys.ARROW_UP,
                     "ArrowDown": Keys.ARROW_DOWN, "ArrowLeft": Keys.ARROW_LEFT,
                     "ArrowRight": Keys.ARROW_RIGHT}
        driver.set_script_timeout(300)  # a search with an event pass at every candidate is slow

    def el(self, control):
        from selenium.webdriver.common.by import By
        return self.driver.find_element(By.ID, control)

    def get(self, url):
        self.driver.get(url)

    def run(self, body, *args):
        return self.driver.execute_script(body, *args)

    def run_async(self, body, *args):
        return self.driver.execute_async_script(body, *args)

    def type(self, control, text):
        from selenium.webdriver.common.keys import Keys
        self.el(control).send_keys(text.replace("\n", Keys.ENTER))

    def key(self, control, name):
        from selenium.webdriver.common.keys import Keys
        target = self.el(control) if control else self.driver.switch_to.active_element
        if name == "SelectAll":
            target.send_keys(Keys.CONTROL, "a")
        else:
            target.send_keys(self.KEYS[name])

    def click(self, control):
        self.el(control).click()

    def shortcut(self, keys):
        """Presses a shortcut as the menu table writes it ("Ctrl+S", "F1") wherever the focus is."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        *modifiers, key = keys.split("+")
        key = getattr(Keys, key) if len(key) > 1 else key.lower()
        chain = ActionChains(self.driver)
        for modifier in modifiers:
            chain.key_down(getattr(Keys, modifier.upper().replace("CTRL", "CONTROL")))
        chain.send_keys(key)
        for modifier in reversed(modifiers):
            chain.key_up(getattr(Keys, modifier.upper().replace("CTRL", "CONTROL")))
        chain.perform()

    def wheel(self, control, dy):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
        ActionChains(self.driver).scroll_from_origin(
            ScrollOrigin.from_element(self.el(control)), 0, dy).perform()

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def title(self):
        return self.driver.title

    def frame(self, inside):
        if inside:
            self.driver.switch_to.frame(0)
        else:
            self.driver.switch_to.default_content()

    def requests(self):
        return None


class ChromiumEngine(SeleniumEngine):
    name = "chromium"

    def __init__(self, width, height, dark):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="zorvane-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", "--user-data-dir=" + self.profile,
                     "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                     "--window-size=%d,%d" % (width, height)):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        options.add_experimental_option("perfLoggingPrefs", {"enableNetwork": True, "enablePage": False})
        super().__init__(webdriver.Chrome(service=Service(CHROMEDRIVER), options=options))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
        self.set_viewport(width, height)

    def set_viewport(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
        return True

    def requests(self):
        seen = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                seen.append(message["params"]["request"]["url"])
        return seen

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKitEngine(SeleniumEngine):
    """MiniBrowser's window has a tool bar above the page and is never narrower than its tool
    bar: set_viewport says False for a width it cannot give."""
    name = "webkit"
    can_wheel = False

    def __init__(self, width, height, dark):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        if dark:
            options.add_argument("--dark-mode")
        self.too_narrow = set()
        super().__init__(webdriver.WebKitGTK(executable_path=WEBKITDRIVER, options=options))
        self.set_viewport(width, height)

    def set_viewport(self, width, height):
        outer = self.driver.get_window_rect()
        inner = self.driver.execute_script("return [innerWidth, innerHeight]")
        self.driver.set_window_rect(width=width + outer["width"] - inner[0],
                                    height=height + outer["height"] - inner[1])
        # A loaded machine's window manager may take a moment to give the page its new size; a
        # width the window could not take once is not waited for again.
        end = time.monotonic() + (0 if width in self.too_narrow else 3)
        while self.driver.execute_script("return [innerWidth, innerHeight]") != [width, height]:
            if time.monotonic() > end:
                self.too_narrow.add(width)
                return False
            time.sleep(0.05)
        return True

    def quit(self):
        self.driver.quit()


class FirefoxEngine:
    name = "firefox"
    can_wheel = True

    def __init__(self, width, height, dark):
        if not os.path.isdir(os.path.join(NODE_MODULES, "puppeteer-core")):
            raise RuntimeError("no puppeteer-core in %s: run scripts/install-deps web" % NODE_MODULES)
        # The bridge imports puppeteer-core from the node_modules beside it.
        self.process = subprocess.Popen(
            ["node", os.path.join(HERE, "firefox_bridge.mjs"), FIREFOX,
             "dark" if dark else "light", str(width), str(height)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env=dict(os.environ, PUPPETEER_SKIP_DOWNLOAD="1"))
        self.viewport = (width, height)

    def ask(self, op, **fields):
        self.process.stdin.write(json.dumps(dict(fields, op=op)) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("Firefox's bridge ended")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError("Firefox: " + answer["error"])
        return answer["value"]

    def get(self, url):
        self.ask("goto", url=url)

    def run(self, body, *args):
        return self.ask("run", body=body, args=list(args))

    def run_async(self, body, *args):
        return self.ask("runAsync", body=body, args=list(args))

    def type(self, control, text):
        self.ask("type", id=control, text=text)

    def key(self, control, name):
        self.ask("key", id=control, name=name)

    def click(self, control):
        self.ask("click", id=control)

    def shortcut(self, keys):
        self.ask("shortcut", keys=keys)

    def wheel(self, control, dy):
        self.ask("wheel", id=control, dy=dy)

    def set_viewport(self, width, height):
        self.ask("viewport", width=width, height=height)
        return True

    def screenshot(self, path):
        self.ask("screenshot", path=path)

    def title(self):
        return self.ask("title")

    def frame(self, inside):
        self.ask("frame", inside=inside)

    def requests(self):
        return self.ask("requests")

    def quit(self):
        try:
            self.process.stdin.write(json.dumps({"op": "quit"}) + "\n")
            self.process.stdin.close()
            self.process.wait(timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()


def start(engine, width=1024, height=768, dark=False):
    """A fresh browser of the engine, its page area width x height, in the light or dark scheme."""
    return {"chromium": ChromiumEngine, "firefox": FirefoxEngine,
            "webkit": WebKitEngine}[engine](width, height, dark)


def open_page(browser, url):
    """Opens the page and waits until its window is built."""
    browser.get(url)
    browser.run_async(READY)


def page_copy(built_page):
    """The page copied alone into an empty folder, as a file:// address."""
    folder = tempfile.mkdtemp(prefix="zorvane-page-")
    shutil.copy(built_page, folder)
    return folder, "file://" + os.path.join(folder, os.path.basename(built_page))


def parse_client_size(layout_header):
    """The client area's width and height in CSS pixels, from form/layout.h's twips."""
    text = open(layout_header, encoding="utf-8").read()
    def constant(name):
        return int(re.search(r"\b%s = (\d+);" % name, text).group(1))
    twips_per_pixel = constant("kTwipsPerInch") // constant("kPixelsPerInch")
    return (constant("kClientWidthTwips") // twips_per_pixel,
            constant("kClientHeightTwips") // twips_per_pixel, twips_per_pixel)


def parse_layout(layout_header):
    """The controls of the window's layout table (form/layout.h): name, kind, twips box, tab,
    tooltip, caption or initial text, the field a label captions, and the flags."""
    text = open(layout_header, encoding="utf-8").read()
    controls = []
    for block in re.findall(r"\{\.name = \"\w+\".*?\}\}?,?\n(?=\s*\{\.name|\}\};)", text, re.S):
        name = re.search(r'\.name = "(\w+)"', block).group(1)
        kind = re.search(r"\.kind = ControlKind::(\w+)", block).group(1)
        box = tuple(int(v) for v in re.search(r"\.twips = \{(\d+), (\d+), (\d+), (\d+)\}", block).groups())
        tab = re.search(r"\.tab = (-?\d+|kNoTabPlace)", block).group(1)
        tooltip = re.search(r'\.tooltip = u"([^"]*)"', block)
        text = re.search(r'\.text = u"([^"]*)"', block)
        names = re.search(r"\.names = Field::(\w+)", block)
        flags = re.search(r"\.flags = ([\w:| ]+)", block)
        controls.append({"flags": re.findall(r"ControlFlags::(\w+)", flags.group(1)) if flags else [],
                         "name": name, "kind": kind, "twips": box,
                         "tab": None if tab == "kNoTabPlace" else int(tab),
                         "tooltip": tooltip.group(1) if tooltip else None,
                         "text": text.group(1) if text else "",
                         "names": names.group(1) if names else None})
    return controls


def reading_order(controls):
    """The names of the controls in the order the page makes them: those that take the focus in
    tab order, each field after the label that captions it, then the rest in the table's order."""
    focusable = sorted((c for c in controls if c["kind"] != "Label" and c["tab"] is not None),
                       key=lambda c: c["tab"])
    order = []
    for c in focusable:
        order += [l["name"] for l in controls if l["names"] == c["name"]] + [c["name"]]
    return order + [c["name"] for c in controls if c["name"] not in order]
