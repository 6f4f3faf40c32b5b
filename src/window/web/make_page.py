#!/usr/bin/env python3
"""Makes the one offline page: the template with the module's script, its WebAssembly (gzip
compressed, in base64), the icon and the version inlined, and a Content-Security-Policy that admits exactly
the page's own scripts and style. With --manifest, makes the web app manifest instead, its icons
inlined."""
import base64
import gzip
import hashlib
import json
import re
import sys


def digest(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def main(template_path, module_path, wasm_path, icon_path, version, output_path):
    page = open(template_path, encoding="utf-8").read().replace("@VERSION@", version)
    module = open(module_path, encoding="utf-8").read()
    # Compressed, the module takes a third of its size; the browser unpacks it in a moment.
    wasm = base64.b64encode(gzip.compress(open(wasm_path, "rb").read(), 9, mtime=0)).decode()
    page = page.replace("@WASM@", wasm)
    icon = base64.b64encode(open(icon_path, "rb").read()).decode()
    page = page.replace("@ICON@", "data:image/svg+xml;base64," + icon)
    page = page.replace("@MODULE@", checked_module(module))
    scripts = re.findall(r"<script>(.*?)</script>", page, re.S)
    styles = re.findall(r"<style>(.*?)</style>", page, re.S)
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(digest(s) for s in scripts) + " 'wasm-unsafe-eval'",
        "style-src " + " ".join(digest(s) for s in styles),
        "img-src data:",
        "connect-src 'none'",
        "manifest-src 'self'",
        "worker-src 'self'",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = page.replace("@CSP@", policy)
    open(output_path, "w", encoding="utf-8").write(page)


def checked_module(module):
    # The module must not end the inline script early.
    if "</script" in module:
        sys.exit("make_page: the module contains </script")
    return module


def manifest(caption, svg_icon, png_icon, output_path):
    def inline(path, kind):
        return "data:%s;base64,%s" % (kind, base64.b64encode(open(path, "rb").read()).decode())
    app = {
        "name": "Zorvane",
        "short_name": "Zorvane",
        "description": caption,
        "start_url": "zorvane.html",
        "scope": "./",
        "display": "standalone",
        "background_color": "#ececec",
        "theme_color": "#000080",
        "icons": [
            {"src": inline(png_icon, "image/png"), "sizes": "256x256", "type": "image/png"},
            {"src": inline(svg_icon, "image/svg+xml"), "sizes": "any", "type": "image/svg+xml"},
        ],
    }
    open(output_path, "w", encoding="utf-8").write(json.dumps(app, indent=1) + "\n")


if __name__ == "__main__":
    if sys.argv[1] == "--manifest":
        manifest(*sys.argv[2:])
    else:
        main(*sys.argv[1:])
