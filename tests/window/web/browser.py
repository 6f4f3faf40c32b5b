"""Headless Chromium from the distribution, driven through chromedriver: a fresh profile, no
background traffic, every host name unresolvable, and the page's own network log."""
import os
import re
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = os.environ.get("ZORVANE_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("ZORVANE_CHROMEDRIVER", "/usr/bin/chromedriver")


def start_browser(width=1024, height=768):
    profile = tempfile.mkdtemp(prefix="zorvane-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--user-data-dir=" + profile,
                 "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", "--window-size=%d,%d" % (width, height)):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    options.add_experimental_option("perfLoggingPrefs", {"enableNetwork": True, "enablePage": False})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.zorvane_profile = profile
    return driver


def stop_browser(driver):
    driver.quit()
    shutil.rmtree(driver.zorvane_profile, ignore_errors=True)


def set_viewport(driver, width, height=800, mobile=False):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1,
                            "mobile": mobile})


def page_copy(built_page):
    """The page copied alone into an empty folder, as a file:// address."""
    folder = tempfile.mkdtemp(prefix="zorvane-page-")
    shutil.copy(built_page, folder)
    return folder, "file://" + os.path.join(folder, os.path.basename(built_page))


def open_page(driver, url):
    driver.get(url)
    driver.execute_script("""
        return new Promise(function (done) {
          (function wait() {
            if (document.documentElement.classList.contains('ready')) done();
            else setTimeout(wait, 5);
          })();
        });""")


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
    tooltip, caption or initial text, and the field a label captions."""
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
        controls.append({"name": name, "kind": kind, "twips": box,
                         "tab": None if tab == "kNoTabPlace" else int(tab),
                         "tooltip": tooltip.group(1) if tooltip else None,
                         "text": text.group(1) if text else "",
                         "names": names.group(1) if names else None})
    return controls
