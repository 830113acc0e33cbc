#!/usr/bin/python3
"""First paint of the web edition against an empty page from the same server, in headless Chromium.

    first_paint.py SITE-DIR RUNS

Prints one line: the medians in milliseconds from navigation start,
"PAGE-FP EMPTY-FP PAGE-FCP EMPTY-FCP PAGE-LCP EMPTY-LCP", then the single runs on standard error.
LCP is the largest contentful paint: for the page, the title card's picture, which is drawn after the
first frame; for the empty page, its line of text. The two pages are loaded in turn, each first every
other round, with the browser's cache and the page's service worker bypassed, so both come over the
loopback every time.
"""

import functools
import os
import http.server
import shutil
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# The least a page can be and still paint: one line of text.
EMPTY_PAGE = b"<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Empty page</title><p>Empty page</p>"


class Handler(http.server.SimpleHTTPRequestHandler):
    """Serves the site, and /empty.html from a file of its own the same way."""

    empty_file = None
    # As any web server does: a response written in pieces goes out at once, not after the
    # client's delayed acknowledgement of the piece before.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def translate_path(self, path):
        if path == "/empty.html":
            return Handler.empty_file
        return super().translate_path(path)


# The largest contentful paint is the last candidate once the page's images are drawn.
PAINTS = """
const done = arguments[arguments.length - 1];
let largest = null;
new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
        largest = entry;
    }
}).observe({type: "largest-contentful-paint", buffered: true});
const read = () => {
    const paints = Object.fromEntries(performance.getEntriesByType("paint").map((e) => [e.name, e.startTime]));
    const images = Array.from(document.images);
    const drawn = largest !== null && images.every((img) => img.complete && img.naturalWidth > 0) &&
        (images.length === 0 || largest.element instanceof HTMLImageElement);
    if ("first-paint" in paints && "first-contentful-paint" in paints && drawn) {
        done([paints["first-paint"], paints["first-contentful-paint"], largest.startTime]);
    } else {
        setTimeout(read, 20);
    }
};
read();
"""


def main():
    site, runs = sys.argv[1], int(sys.argv[2])
    with tempfile.NamedTemporaryFile(suffix=".html", delete=False) as empty:
        empty.write(EMPTY_PAGE)
    Handler.empty_file = empty.name
    try:
        measure(site, runs)
    finally:
        os.remove(empty.name)


def measure(site, runs):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f"http://127.0.0.1:{server.server_port}"
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                     "--window-size=800,600", "--no-first-run", "--disable-extensions",
                     "--disable-background-networking", "--disable-component-update"]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        # Past the page's service worker too: every load is a first visit's, over the loopback.
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        driver.set_script_timeout(30)
        times = {"page": [], "empty": []}

        def load(which):
            driver.get("about:blank")
            driver.get(f"{origin}/" if which == "page" else f"{origin}/empty.html")
            times[which].append(driver.execute_async_script(PAINTS))

        # One round first, so that both find the same warm browser.
        load("page")
        load("empty")
        times = {"page": [], "empty": []}
        for run in range(runs):
            for which in (("page", "empty") if run % 2 == 0 else ("empty", "page")):
                load(which)
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()

    def median(which, index):
        return statistics.median(run[index] for run in times[which])

    print(" ".join(f"{median(which, index):.1f}" for index in range(3) for which in ("page", "empty")))
    for which in ("page", "empty"):
        print(which, " ".join(f"{fp:.1f}/{fcp:.1f}/{lcp:.1f}" for fp, fcp, lcp in times[which]), file=sys.stderr)


if __name__ == "__main__":
    main()
