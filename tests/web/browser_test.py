#!/usr/bin/python3
"""The web edition in headless Chromium: the page as the window, its bytes against the command line's,
Save, Print, the journal, and what it asks of the network.

    browser_test.py --site DIR --cli PATH [--screenshot FILE] [unittest options]
"""

import argparse
import base64
import functools
import http.server
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from urllib.parse import urlsplit

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.print_page_options import PrintOptions
from selenium.webdriver.support.ui import WebDriverWait

ARGS = None
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

TYPES = ["Patron One", "Patron Two", "Random", "Rumor", "Animal"]

# Which group labels (3 .. 7) and boxes each type enables, as the window does.
TERMS = [8, 9, 10, 11]
ENABLED = {
    "Patron One": ({3, 4, 5, 6}, {3, 4, 6, 7, *TERMS, 17}),
    "Patron Two": ({3, 5, 6}, {1, 2, 3, 5, *TERMS, 17}),
    "Random": ({5, 6}, {*TERMS, 17}),
    "Rumor": (set(), set()),
    "Animal": ({6, 7}, {12, 13, 14, 15, 16, *range(18, 40)}),
}

# One encounter of every type: the boxes ticked in the page and the same ticks on the command line.
ENCOUNTERS = [
    ("Patron One", 101, [6, 9, 17], ["patron-one", "-s", "admin-1", "-t", "marines", "-w", "population-9+"]),
    ("Patron Two", 202, [1, 5, 11], ["patron-two", "-c", "army,noble", "-t", "scouts"]),
    ("Random", 303, [8, 10, 17], ["random", "-t", "army,navy", "-w", "population-9+"]),
    ("Rumor", 18446744073709551615, [], ["rumor"]),
    ("Animal", 505, [12, 16, 18, 30, 39], ["animal", "-w", "size-9+,atmosphere-5-", "-T", "beach,mountain,swamp"]),
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site and notes every path asked for."""

    requested = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        QuietHandler.requested.append(urlsplit(self.path).path)
        super().do_GET()


class FolderHandler(http.server.SimpleHTTPRequestHandler):
    """Serves whichever folder its server holds at the moment of each request."""

    def log_message(self, *args):
        pass

    def translate_path(self, path):
        self.directory = self.server.folder
        return super().translate_path(path)


class SiteServer(http.server.ThreadingHTTPServer):
    """A server of its own origin, so of its own service worker and caches, that can swap the folder it
    serves. A browser opens connections ahead of use; a swap closes every open one, so that none goes
    on serving the old folder, and each request reads the folder afresh."""

    daemon_threads = True

    def __init__(self, folder):
        self.folder = folder
        self.connections = set()
        self.lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), FolderHandler)
        self.origin = f"http://127.0.0.1:{self.server_port}"
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def process_request(self, request, client_address):
        with self.lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def serve(self, folder):
        self.folder = folder
        with self.lock:
            for connection in self.connections:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    def stop(self):
        self.shutdown()
        self.server_close()


def cli(*arguments):
    return subprocess.run([ARGS.cli, *arguments], check=True, stdout=subprocess.PIPE).stdout


class WebEditionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=ARGS.site)
        )
        cls.server_thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.server_thread.start()
        cls.origin = f"http://127.0.0.1:{cls.server.server_port}"
        cls.downloads = tempfile.mkdtemp(prefix="mirabolt-web-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        # Root in a container: no sandbox, and /dev/shm may be too small for the renderer.
        for argument in ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                         "--window-size=800,600", "--no-first-run", "--disable-extensions",
                         "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--disable-default-apps",
                         "--force-device-scale-factor=1", f"--user-data-dir={cls.downloads}/profile"]:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        cls.driver = None
        try:
            cls.driver = webdriver.Chrome(service=service, options=options)
            cls.driver.execute_cdp_cmd(
                "Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": cls.downloads}
            )
        except Exception:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        # Stops the browser and its driver, and the server: the test leaves no process behind.
        if cls.driver is not None:
            cls.driver.quit()
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.downloads, ignore_errors=True)

    # --- Driving the page ------------------------------------------------------------------------

    def open(self, query="", origin=None):
        self.driver.get(f"{origin or self.origin}/{query}")
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.documentElement.dataset.engine") == "ready"
        )

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def click(self, name):
        self.element(name).click()

    def choose(self, type_name):
        for option in self.driver.find_elements(By.CSS_SELECTOR, "#List1 [role=option]"):
            if option.text == type_name:
                option.click()
                return
        self.fail(f"{type_name} is not in the list")

    def roll(self, type_name, ticks, thumb=False):
        """Rolls an encounter with clicks, or with taps where thumb is true."""
        press = self.tap if thumb else self.click
        press("Command1")
        (self.tap_type if thumb else self.choose)(type_name)
        for number in ticks:
            press(f"Check{number}")
        if type_name != "Rumor":
            press("Command2")

    def press_print(self):
        """Print Encounter. A headless browser cannot show the print dialog, so the page's call to it
        is counted instead, and the page is then printed through WebDriver."""
        self.driver.execute_script("window.printCalls = 0; window.print = () => ++window.printCalls;")
        self.click("Command4")
        self.assertEqual(self.driver.execute_script("return window.printCalls;"), 1)

    def box_text(self):
        return self.element("Text1").get_property("value")

    def state(self):
        """Every control's state as the page shows it."""
        return self.driver.execute_script(
            """
            const byId = (id) => document.getElementById(id);
            const state = {
                picture: !byId("Picture1").hidden && byId("Picture1").offsetParent !== null,
                label2: byId("Label2").textContent,
                list: Array.from(byId("List1").children, (o) => o.textContent),
                listEnabled: byId("List1").getAttribute("aria-disabled") !== "true",
                highlighted: Array.from(byId("List1").querySelectorAll("[aria-selected=true]"),
                                        (o) => o.textContent),
                activeOption: byId(byId("List1").getAttribute("aria-activedescendant"))?.textContent ?? null,
                focus: document.activeElement.id,
                commands: [1, 2, 3, 4, 5].map((n) => !byId("Command" + n).disabled),
                labels: {},
                boxes: [],
                ticked: [],
            };
            for (const n of [1, 3, 4, 5, 6, 7]) {
                state.labels[n] = byId("Label" + n).getAttribute("aria-disabled") !== "true";
            }
            for (let n = 1; n <= 39; ++n) {
                if (!byId("Check" + n).disabled) state.boxes.push(n);
                if (byId("Check" + n).checked) state.ticked.push(n);
            }
            return state;
            """
        )

    def saved_file(self, press=None, suffix=".txt"):
        """What Save Encounter downloads, pressed by press (a click on the button unless given)."""
        before = set(os.listdir(self.downloads))
        (press or (lambda: self.click("Command3")))()
        deadline = time.time() + 20
        while time.time() < deadline:
            new = [name for name in set(os.listdir(self.downloads)) - before
                   if name.endswith(suffix)]
            if new:
                path = os.path.join(self.downloads, new[0])
                time.sleep(0.2)
                with open(path, "rb") as file:
                    contents = file.read()
                os.remove(path)
                return new[0], contents
            time.sleep(0.1)
        self.fail("Save Encounter downloaded nothing")

    def printed_text(self, width, height, layout=True):
        """The page as printed on paper of this size (centimetres), through pdftotext."""
        options = PrintOptions()
        options.page_width = width
        options.page_height = height
        pdf = base64.b64decode(self.driver.print_page(options))
        with tempfile.NamedTemporaryFile(suffix=".pdf", dir=self.downloads, delete=False) as file:
            file.write(pdf)
        try:
            arguments = ["pdftotext", "-layout"] if layout else ["pdftotext", "-bbox"]
            text = subprocess.run([*arguments, file.name, "-"], check=True, stdout=subprocess.PIPE).stdout
            fonts = subprocess.run(["pdffonts", file.name], check=True, stdout=subprocess.PIPE).stdout
        finally:
            os.remove(file.name)
        return text.decode("utf-8"), fonts.decode("utf-8")

    # --- The window --------------------------------------------------------------------------------

    def test_start_shows_the_title_card_over_the_controls(self):
        self.open()
        state = self.state()
        self.assertTrue(state["picture"])
        self.assertEqual(state["commands"], [True, False, False, False, True])
        self.assertEqual(state["list"], [])
        self.assertFalse(state["listEnabled"])
        self.assertEqual(state["boxes"], [])
        self.assertEqual(self.box_text(), " \n")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Command1")
        # A click inside the card reaches the card, not the list beneath it.
        hit = self.driver.execute_script(
            "const r = document.getElementById('List1').getBoundingClientRect();"
            "return document.elementFromPoint(r.left + 10, r.top + 10).closest('[id]').id;"
        )
        self.assertEqual(hit, "Picture1")
        # The card's picture follows the first frame: drawn whole, at the card's inside size.
        picture = self.driver.execute_async_script(
            "const done = arguments[0]; const img = document.querySelector('#Picture1 img');"
            "img.decode().then(() => done([img.naturalWidth, img.naturalHeight, img.width, img.height]),"
            " () => done(null));"
        )
        self.assertEqual(picture, [503, 319, 503, 319])

    def test_places_sizes_and_captions_follow_the_layout(self):
        self.open()
        geometry = self.driver.execute_script(
            """
            const form = document.getElementById("Form1").getBoundingClientRect();
            const place = (id) => {
                const e = document.getElementById(id);
                const r = (e.type === "checkbox" ? e.parentElement : e).getBoundingClientRect();
                return [r.left - form.left, r.top - form.top, r.width, r.height];
            };
            return {form: [form.width, form.height], List1: place("List1"), Text1: place("Text1"),
                    Picture1: place("Picture1"), Command1: place("Command1"), Command5: place("Command5"),
                    Check18: place("Check18"), Label9: place("Label9"),
                    caption18: document.getElementById("Check18").parentElement.textContent,
                    font: getComputedStyle(document.getElementById("Text1")).fontFamily};
            """
        )
        # Twips / 15: one CSS pixel per pixel of the window.
        self.assertEqual(geometry["form"], [523, 392])
        self.assertEqual(geometry["List1"], [8, 24, 89, 69])
        self.assertEqual(geometry["Text1"], [112, 24, 401, 73])
        self.assertEqual(geometry["Picture1"], [8, 8, 505, 321])
        self.assertEqual(geometry["Command1"], [8, 336, 90, 17])
        self.assertEqual(geometry["Command5"], [424, 336, 89, 17])
        self.assertEqual(geometry["Check18"], [216, 128, 145, 17])
        self.assertEqual(geometry["Label9"], [256, 368, 257, 17])
        self.assertEqual(geometry["caption18"], "Beach (Shore, Sea Edge)")
        self.assertIn("Liberation Mono", geometry["font"])

    def test_the_shipped_faces_are_loaded_once_the_page_is_parsed(self):
        # Read as the page is parsed, before its first layout: the faces are loaded, not loading. Also
        # where a browser has no Uint8Array.fromBase64 (made so here before the page's scripts run).
        watch = (
            "document.addEventListener('DOMContentLoaded', () => (window.facesAtParse = Array.from(document.fonts)"
            ".filter((f) => f.status === 'loaded').map((f) => f.family + ' ' + f.weight)));"
        )
        for decoder in ("native", "fallback"):
            with self.subTest(decoder):
                source = watch + ("delete Uint8Array.fromBase64;" if decoder == "fallback" else "")
                stub = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
                try:
                    self.driver.get(f"{self.origin}/")
                    loaded = self.driver.execute_script("return window.facesAtParse;")
                    self.assertEqual(
                        sorted(loaded), ["Liberation Mono 400", "Liberation Sans 400", "Liberation Sans 700"]
                    )
                finally:
                    self.driver.execute_cdp_cmd(
                        "Page.removeScriptToEvaluateOnNewDocument", {"identifier": stub["identifier"]}
                    )

    def test_state_table_through_every_type(self):
        for type_name in TYPES:
            with self.subTest(type_name):
                self.open()
                self.click("Command1")
                state = self.state()
                self.assertFalse(state["picture"])
                self.assertEqual(state["list"], TYPES)
                self.assertTrue(state["listEnabled"])
                self.assertEqual(state["commands"], [True, False, False, False, True])
                self.assertEqual(state["labels"], {"1": True, "3": False, "4": False, "5": False, "6": False,
                                                   "7": False})
                self.assertEqual(state["label2"], "Instructions")
                self.assertEqual(self.box_text(), "Select type of encounter.")

                self.choose(type_name)
                labels, boxes = ENABLED[type_name]
                state = self.state()
                self.assertEqual(state["list"], [type_name])
                self.assertFalse(state["listEnabled"])
                self.assertEqual(state["boxes"], sorted(boxes))
                self.assertEqual({int(n) for n, on in state["labels"].items() if on}, labels)
                if type_name == "Rumor":
                    self.assertEqual(state["commands"], [True, False, True, True, True])
                    self.assertEqual(state["label2"], "Encounter Details")
                    continue
                self.assertEqual(state["commands"], [True, True, False, False, True])
                self.assertEqual(self.box_text(),
                                 "Select Encounter Modification variables. Select View Encounter when complete.")
                first = min(boxes)
                self.click(f"Check{first}")
                self.assertEqual(self.state()["ticked"], [first])

                self.click("Command2")
                state = self.state()
                self.assertEqual(state["commands"], [True, False, True, True, True])
                self.assertEqual(state["boxes"], [])
                self.assertEqual(state["ticked"], [])
                self.assertEqual({int(n) for n, on in state["labels"].items() if on}, set())
                self.assertEqual(state["label2"], "Encounter Details")

        # New Encounter while modifying forgets the type and every tick.
        self.open()
        self.click("Command1")
        self.choose("Animal")
        self.click("Check18")
        self.click("Command1")
        state = self.state()
        self.assertEqual(state["list"], TYPES)
        self.assertEqual(state["ticked"], [])
        self.assertEqual(state["boxes"], [])

    def test_tab_order(self):
        def order(count):
            ids = [self.driver.switch_to.active_element.get_attribute("id")]
            for _ in range(count):
                ActionChains(self.driver).send_keys(Keys.TAB).perform()
                ids.append(self.driver.switch_to.active_element.get_attribute("id"))
            return ids

        self.open()
        # At start the list is disabled; the result box is enabled though hidden under the card.
        self.assertEqual(order(3), ["Command1", "Command5", "Text1", "Picture1"])

        self.click("Command1")
        self.choose("Patron One")
        self.element("Command1").send_keys("")  # focus New Encounter
        self.assertEqual(
            order(12),
            ["Command1", "Command2", "Command5", "Check3", "Check4", "Check6", "Check7", "Check8", "Check9",
             "Check10", "Check11", "Check17", "Text1"],
        )
        self.click("Command1")
        self.choose("Animal")
        self.element("Check16").send_keys("")
        self.assertEqual(order(3), ["Check16", "Text1", "Check18", "Check19"])

    def press(self, key, modifier=None):
        """A key pressed where the focus is."""
        chord = ActionChains(self.driver)
        if modifier:
            chord.key_down(modifier)
        chord.send_keys(key)
        if modifier:
            chord.key_up(modifier)
        chord.perform()

    def test_keyboard_alone_chooses_every_type(self):
        # The list's keys move its highlight and choose nothing on the way; Enter or Space chooses the
        # highlighted type and leaves the page as a click on that type does.
        cases = [
            ([Keys.ENTER], "Patron One"),
            ([Keys.END, Keys.HOME, Keys.ARROW_DOWN, Keys.SPACE], "Patron Two"),
            (["r", Keys.ENTER], "Random"),
            ([Keys.ARROW_DOWN] * 3 + [Keys.ENTER], "Rumor"),
            ([Keys.PAGE_DOWN, Keys.ARROW_UP, Keys.SPACE], "Rumor"),
            ([Keys.PAGE_DOWN, Keys.PAGE_UP, Keys.END, Keys.ENTER], "Animal"),
        ]
        # In both layouts: the phone's one column keeps the window's keys.
        for layout in ("wide", "phone"):
            if layout == "phone":
                self.on_a_phone()
            for keys, type_name in cases if layout == "wide" else cases[::2]:
                with self.subTest(type_name, keys=len(keys), layout=layout):
                    self.open("?seed=5")
                    self.press(Keys.SPACE)  # New Encounter, which has the focus at start
                    self.assertEqual(self.state()["highlighted"], [])  # nothing before the list has the focus
                    self.press(Keys.TAB, Keys.SHIFT)
                    for key in keys:
                        state = self.state()
                        self.assertEqual(state["focus"], "List1")
                        self.assertEqual(state["list"], TYPES)  # nothing chosen on the way
                        self.assertEqual(len(state["highlighted"]), 1)
                        self.assertEqual(state["activeOption"], state["highlighted"][0])
                        self.press(key)
                    by_keyboard = dict(self.state(), text=self.box_text())
                    self.assertEqual(by_keyboard["list"], [type_name])
                    self.assertEqual(by_keyboard["focus"], "Command1")  # the list is disabled; the next takes over

                    self.open("?seed=5")
                    if layout == "phone":
                        self.tap("Command1")
                        self.tap_type(type_name)
                    else:
                        self.click("Command1")
                        self.choose(type_name)
                    self.assertEqual(dict(self.state(), text=self.box_text()), by_keyboard)

    def test_the_highlight_is_seen_and_follows_the_focus_in(self):
        self.open()
        self.click("Command1")
        self.press(Keys.TAB, Keys.SHIFT)
        state = self.state()
        self.assertEqual(state["focus"], "List1")
        self.assertEqual(state["highlighted"], ["Patron One"])
        self.press(Keys.ARROW_DOWN)
        colours = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#List1 [role=option]'),"
            " (o) => getComputedStyle(o).backgroundColor);"
        )
        self.assertEqual(len(set(colours)), 2)  # the highlighted type stands out from the rest
        self.assertNotEqual(colours[1], colours[0])
        # Away and back by keyboard: the highlight stays where it was.
        self.press(Keys.TAB)
        self.assertEqual(self.state()["focus"], "Command1")
        self.press(Keys.TAB, Keys.SHIFT)
        self.assertEqual(self.state()["highlighted"], ["Patron Two"])

    def test_boxes_are_announced_with_their_group(self):
        self.open()
        self.click("Command1")  # the boxes come out from under the title card
        for box, name, group in [("Check1", "Army", "Characters"), ("Check8", "Army", "Terms 5+"),
                                 ("Check7", "Streetwise-1", "Skills"), ("Check36", "Sea Cave (Sea Cavern)",
                                                                        "Terrain Types")]:
            with self.subTest(box):
                element = self.element(box)
                self.assertEqual(element.accessible_name, name)
                holder = element.find_element(By.XPATH, "ancestor::*[@role='group'][1]")
                self.assertEqual(holder.aria_role, "group")
                self.assertEqual(holder.accessible_name, group)

    def test_view_with_the_keyboard_hands_the_focus_on(self):
        self.open()
        self.click("Command1")
        self.choose("Random")
        self.element("Command2").send_keys(Keys.SPACE)
        self.assertTrue(self.state()["commands"][2])
        # View is disabled now; the focus moved to the next control that can take it.
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Command3")

    def test_keyboard_shortcuts_view_and_save(self):
        self.open("?seed=11")
        self.click("Command1")
        self.choose("Random")
        chord = ActionChains(self.driver).key_down(Keys.CONTROL)
        chord.send_keys(Keys.ENTER).key_up(Keys.CONTROL).perform()
        self.assertEqual(self.state()["commands"], [True, False, True, True, True])
        self.assertEqual(self.element("Command3").get_attribute("title"), "Save Encounter (Ctrl+S)")
        _, saved = self.saved_file(
            lambda: ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("s").key_up(Keys.CONTROL).perform()
        )
        self.assertEqual(saved, cli("--seed", "11", "--crlf", "random"))

    # --- The same bytes as the command line -----------------------------------------------------

    def test_every_type_rolls_the_command_lines_bytes_and_saves_them(self):
        for type_name, seed, ticks, arguments in ENCOUNTERS:
            with self.subTest(type_name):
                self.open(f"?seed={seed}")
                self.roll(type_name, ticks)
                expected = cli("--seed", str(seed), "--crlf", *arguments)
                self.assertEqual(self.box_text().replace("\n", "\r\n") + "\r\n", expected.decode("ascii"))
                name, saved = self.saved_file()
                self.assertTrue(name.endswith(".txt"), name)
                self.assertEqual(saved, expected)
                # The next New Encounter rolls with the next seed, modulo 2^64, as --count does.
                self.roll(type_name, ticks)
                following = cli("--seed", str((seed + 1) % 2**64), "--crlf", *arguments)
                self.assertEqual(self.box_text().replace("\n", "\r\n") + "\r\n", following.decode("ascii"))

    def test_saved_file_holds_what_was_typed(self):
        self.open("?seed=7")
        self.roll("Rumor", [])
        rumour = self.box_text()
        text = self.element("Text1")
        text.send_keys(Keys.CONTROL, Keys.END)
        text.send_keys(Keys.ENTER, "Notes: caf\u00e9 \u20ac5\u00a0each")
        # The Tab key moves the focus on, so a TAB comes into the box pasted, as may a line break of
        # another kind.
        self.driver.execute_script("arguments[0].value += '\\tand more\\u2028last';", text)
        _, saved = self.saved_file()
        expected = (rumour + "\r\nNotes: caf\u00e9 \u20ac5\u00a0each\tand more\r\nlast\r\n").encode("utf-8")
        self.assertEqual(saved, expected)
        # Typing changed nothing else: Save and Print stay, the text stays through a second save.
        self.assertEqual(self.state()["commands"], [True, False, True, True, True])
        self.assertEqual(self.saved_file()[1], expected)

    def test_invalid_seed_is_told_and_encounters_still_roll(self):
        self.open("?seed=18446744073709551616")
        notice = self.element("Notice")
        self.assertTrue(notice.is_displayed())
        self.assertIn("18446744073709551616", notice.text)
        self.roll("Rumor", [])
        self.assertTrue(self.box_text().strip())
        self.assertTrue(self.state()["commands"][2])

    def test_unseeded_encounters_differ(self):
        self.open()
        texts = set()
        for _ in range(3):
            self.roll("Animal", [18, 19, 20])
            texts.add(self.box_text())
        self.assertEqual(len(texts), 3)

    # --- Installed and offline ------------------------------------------------------------------

    def wait_for_worker(self):
        """Until the service worker has kept the folder and serves this page."""
        self.driver.set_script_timeout(30)
        self.driver.execute_async_script(
            "const done = arguments[0];"
            "navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ? done() :"
            " navigator.serviceWorker.addEventListener('controllerchange', () => done(), {once: true}));"
        )

    def kept(self):
        """The caches of this origin and the paths each holds."""
        return self.driver.execute_async_script(
            "const done = arguments[0];"
            "(async () => { const kept = {};"
            " for (const name of await caches.keys()) {"
            "  kept[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname); }"
            " return kept; })().then(done);"
        )

    def site_files(self, folder=None):
        return sorted(os.listdir(folder or ARGS.site))

    def test_the_page_is_installable_with_its_own_icons(self):
        with open(os.path.join(ARGS.site, "manifest.webmanifest"), encoding="utf-8") as file:
            manifest = json.load(file)
        self.assertEqual((manifest["start_url"], manifest["scope"], manifest["display"]), ("./", "./", "standalone"))
        self.assertTrue(manifest["theme_color"] and manifest["background_color"])
        icons = {(icon["sizes"], icon["purpose"]): icon["src"] for icon in manifest["icons"]}
        self.assertEqual(set(icons), {("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")})
        for (sizes, _), name in icons.items():
            with open(os.path.join(ARGS.site, name), "rb") as file:
                header = file.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual("x".join(map(str, struct.unpack(">II", header[16:24]))), sizes)
        self.open()
        self.wait_for_worker()
        self.assertEqual(self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"], [])

    def test_after_one_visit_the_page_loads_and_rolls_offline(self):
        server = SiteServer(ARGS.site)
        try:
            self.open(origin=server.origin)
            self.wait_for_worker()
            # One cache, named by this build, holding every file of the folder and the start address.
            kept = self.kept()
            self.assertEqual(len(kept), 1, kept)
            self.assertEqual(sorted(next(iter(kept.values()))), sorted(["/", *("/" + f for f in self.site_files())]))
        finally:
            # The server is gone and the network is off.
            server.stop()
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd(
            "Network.emulateNetworkConditions",
            {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1},
        )
        try:
            for type_name, seed, ticks, arguments in ENCOUNTERS:
                with self.subTest(type_name):
                    self.open(f"?seed={seed}", origin=server.origin)
                    self.roll(type_name, ticks)
                    expected = cli("--seed", str(seed), "--crlf", *arguments).decode("ascii")
                    self.assertEqual(self.box_text().replace("\n", "\r\n") + "\r\n", expected)
            self.open(origin=server.origin)  # the start address itself
            self.roll("Rumor", [])
            self.assertTrue(self.state()["commands"][2])
        finally:
            self.driver.execute_cdp_cmd(
                "Network.emulateNetworkConditions",
                {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1},
            )

    def changed_build(self):
        """A copy of the folder whose page differs, with its service worker written anew by the
        build's own step: the next build as a server would have it."""
        folder = os.path.join(tempfile.mkdtemp(dir=self.downloads), "site")
        shutil.copytree(ARGS.site, folder)
        with open(os.path.join(folder, "index.html"), "r+", encoding="utf-8") as file:
            page = file.read().replace("</body>", '<div id="ChangedBuild" hidden></div>\n</body>')
            file.seek(0)
            file.write(page)
        files = ",".join(name for name in self.site_files(folder) if name != "sw.js")
        subprocess.run(
            [ARGS.cmake, f"-DSITE={folder}", f"-DFILES={files}",
             f"-DTEMPLATE={os.path.join(SOURCE, 'src/web/page/sw.js.in')}",
             "-P", os.path.join(SOURCE, "src/web/WriteServiceWorker.cmake")],
            check=True,
        )
        return folder

    def test_a_new_build_is_offered_and_reload_gives_it(self):
        changed = self.changed_build()
        server = SiteServer(ARGS.site)
        try:
            self.open(origin=server.origin)
            self.wait_for_worker()
            old = set(self.kept())
            self.assertFalse(self.element("Update").is_displayed())

            server.serve(changed)
            self.open(origin=server.origin)
            # Still the old page, served by the old worker, until the user asks.
            self.assertEqual(self.driver.find_elements(By.ID, "ChangedBuild"), [])
            WebDriverWait(self.driver, 15).until(lambda d: self.element("Update").is_displayed())
            self.assertEqual(self.element("Update").text, "A new version is ready Reload")
            reload = self.element("Reload")
            self.assertEqual((reload.aria_role, reload.accessible_name), ("button", "Reload"))
            reload.click()
            WebDriverWait(self.driver, 15).until(lambda d: d.find_elements(By.ID, "ChangedBuild"))
            WebDriverWait(self.driver, 20).until(
                lambda d: d.execute_script("return document.documentElement.dataset.engine") == "ready"
            )
            self.assertFalse(self.element("Update").is_displayed())
            # The old cache is gone; the one left holds the new build.
            kept = self.kept()
            self.assertEqual(len(kept), 1, kept)
            self.assertNotIn(next(iter(kept)), old)
            with open(os.path.join(changed, "sw.js"), encoding="utf-8") as file:
                version = re.search(r'const Version = "([0-9a-f]+)"', file.read()).group(1)
            self.assertTrue(next(iter(kept)).endswith(version))
        finally:
            server.stop()

    # --- Journal -----------------------------------------------------------------------------------

    ENTRY_SUFFIX = re.compile(r',"id":"([0-9a-f]{32})","time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z","origin":"web"\}$')

    def fresh_journal(self):
        self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": self.origin, "storageTypes": "indexeddb"})

    def journal_view(self, count=None, open_it=None):
        """The journal view's entries, newest first, once it lists count of them (or has read them all):
        [id, type, text]."""
        (open_it or (lambda: self.click("JournalOpen")))()
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.documentElement.dataset.journal")
            == (str(count) if count is not None else d.execute_script(
                "return document.documentElement.dataset.journal ?? 'none'")))
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#JournalList [role=option]'), (o) => {"
            " o.click(); return [o.dataset.id, o.children[1].textContent,"
            " document.getElementById('JournalEntry').textContent]; });")

    def roll_two_and_edit_one(self):
        """Patron One with seed 11, then a rumour with seed 12 whose text the referee adds a line to before
        New Encounter. Returns the rumour's text as typed."""
        self.fresh_journal()
        self.open("?seed=11")
        self.roll(ENCOUNTERS[0][0], ENCOUNTERS[0][2])
        self.roll("Rumor", [])
        typed = self.box_text() + "\nThe referee's note."
        self.driver.execute_script("arguments[0].value = arguments[1];", self.element("Text1"), typed)
        self.click("Command1")
        return typed

    def test_the_journal_keeps_what_was_shown_and_typed_across_a_reload_and_shows_it_again(self):
        typed = self.roll_two_and_edit_one()
        patron = cli("--seed", "11", *ENCOUNTERS[0][3]).decode()
        # Reloaded the instant after New Encounter, the page still has both, and what was typed.
        self.driver.refresh()
        self.open("?seed=11")
        # By keyboard alone: Ctrl+H opens the view with the focus in its search field, newest first.
        view = self.journal_view(2, lambda: self.press("h", Keys.CONTROL))
        self.assertEqual([(t, text) for _, t, text in view], [("Rumor", typed + "\n"), ("Patron One", patron)])
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "JournalSearch")
        self.element("JournalSearch").send_keys("referee's")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#JournalList [role=option]")), 1)
        self.element("JournalSearch").clear()
        self.element("JournalSearch").send_keys(" ")  # filters as one types: all again
        self.press(Keys.ARROW_DOWN)
        self.press(Keys.ARROW_DOWN)
        self.press(Keys.ENTER)
        # Show in Window: the entry's text in the result box, its type alone in the list, Save and Print.
        WebDriverWait(self.driver, 10).until(lambda d: not self.element("Journal").is_displayed())
        state = self.state()
        self.assertEqual((state["list"], state["listEnabled"], state["commands"]),
                         (["Patron One"], False, [True, False, True, True, True]))
        self.assertEqual(self.box_text() + "\n", patron)
        _, saved = self.saved_file()
        self.assertEqual(saved, patron.replace("\n", "\r\n").encode())
        # What is typed over an entry shown again is kept for that entry when the page is left.
        self.element("Text1").send_keys(Keys.CONTROL + Keys.END + Keys.NULL + "\nMet at the starport.")
        self.assertEqual(self.box_text() + "\n", patron + "Met at the starport.\n")
        self.driver.refresh()
        self.open()
        again = self.journal_view(2)
        self.assertEqual(again[1][0], view[1][0])
        self.assertEqual(again[1][2], patron + "Met at the starport.\n")

    def test_export_imports_into_the_desktop_journal_and_back_skipping_ids_already_there(self):
        typed = self.roll_two_and_edit_one()
        view = self.journal_view(2)
        name, exported = self.saved_file(lambda: self.click("JournalExport"), suffix=".jsonl")
        self.assertEqual(name, "journal.jsonl")
        lines = exported.decode().splitlines(keepends=True)
        # The entries' lines: the command line's JSON objects for the same seeds, with id, time, origin.
        rolled = [cli("--seed", "11", "--format", "json", *ENCOUNTERS[0][3]), cli("--seed", "12", "--format", "json", "rumor")]
        self.assertEqual([self.ENTRY_SUFFIX.sub("}", line.rstrip("\n")) + "\n" for line in lines[:2]],
                         [r.decode() for r in rolled])
        self.assertEqual(json.loads(lines[2])["edited"], typed.replace("\n", "\r\n") + "\r\n")
        with tempfile.TemporaryDirectory(dir=self.downloads) as state:
            path = os.path.join(state, "journal.jsonl")
            with open(path, "wb") as file:
                file.write(exported)
            environment = dict(os.environ, XDG_STATE_HOME=state)
            run = functools.partial(subprocess.run, check=True, stdout=subprocess.PIPE, env=environment)
            self.assertEqual(run([ARGS.cli, "journal", "import", path]).stdout, b"imported 2 entries, skipped 0\n")
            kept = [json.loads(line) for line in run([ARGS.cli, "journal", "--format", "json"]).stdout.splitlines()]
            self.assertEqual(sorted((o["id"], o["text"].replace("\r", "")) for o in kept),
                             sorted((i, text) for i, _, text in view))
            with open(os.path.join(state, "quorvane-mirabolt", "journal.jsonl"), "rb") as file:
                self.assertEqual(file.read(), exported)
            # The other way round: the desktop's journal with one entry more, of no origin, into the page.
            extra = json.loads(rolled[0])
            extra.update(id="0123456789abcdef0123456789abcdef", time="2026-01-02T03:04:05.678Z")
            with open(path, "wb") as file:
                file.write(exported + json.dumps(extra, separators=(",", ":")).encode() + b"\n")
            self.element("JournalFile").send_keys(path)
            WebDriverWait(self.driver, 20).until(
                lambda d: d.execute_script("return document.documentElement.dataset.journal") == "3")
            self.assertEqual(self.element("JournalStatus").text, "Imported 1 entry, skipped 2.")
            _, again = self.saved_file(lambda: self.click("JournalExport"), suffix=".jsonl")
            self.assertEqual(json.loads(again.decode().splitlines()[-1])["origin"], "import")

    # --- Dark --------------------------------------------------------------------------------------

    def in_scheme(self, scheme):
        """The browser's colour scheme as the user's settings would ask for it, until the test ends."""
        self.driver.execute_cdp_cmd(
            "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]}
        )
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.setEmulatedMedia", {"features": []})

    # Contrast ratios as WCAG 2.1 defines them, of what the page shows: each colour against every colour
    # it may stand on (a gradient's stops, or the first opaque background behind it).
    CONTRAST = """
        const rgb = (text) => Array.from(text.matchAll(/rgba?\\(([^)]*)\\)/g), (m) => m[1].split(/[ ,\\/]+/).map(Number));
        const luminance = ([r, g, b]) => [r, g, b].map((c) => c / 255)
            .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
            .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
        const ratio = (a, b) => { const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x);
                                  return (l1 + 0.05) / (l2 + 0.05); };
        const behind = (e) => {
            for (; e; e = e.parentElement) {
                const style = getComputedStyle(e);
                const stops = rgb(style.backgroundImage);
                if (stops.length) return stops;
                const [colour] = rgb(style.backgroundColor);
                if (colour && (colour.length < 4 || colour[3] === 1)) return [colour];
            }
            return [[255, 255, 255]];
        };
        const worst = (colour, e) => Math.min(...behind(e).map((b) => ratio(rgb(colour)[0], b)));
        const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
        const disabled = (e) => e.closest(":disabled, [aria-disabled=true], label:has(:disabled)") !== null;
        const name = (e) => e.id || e.textContent.trim().slice(0, 20) || e.className;
        const result = {text: [], edges: [], greyed: [], enabled: []};
        for (const e of document.querySelectorAll("body *")) {
            const text = e.matches("textarea") || Array.from(e.childNodes).some((n) => n.nodeType === 3 && n.data.trim());
            if (!text || !shown(e) || e.closest("#Picture1")) continue;
            const colour = getComputedStyle(e).color;
            if (disabled(e)) { result.greyed.push(colour); continue; }
            result.enabled.push(colour);
            result.text.push([name(e), worst(colour, e)]);
        }
        for (const e of document.querySelectorAll("button:enabled, #List1:not([aria-disabled=true]), textarea")) {
            if (!shown(e) || e.id === "Close") continue;
            result.edges.push([name(e), worst(getComputedStyle(e).borderTopColor, e.parentElement)]);
        }
        return {...result, ratio: result.greyed.length ? Math.min(...result.greyed.flatMap(
            (g) => result.enabled.map((c) => ratio(rgb(g)[0], rgb(c)[0])))) : null};
    """

    def focus_ring(self):
        """The contrast of the focus ring of the control that has the focus, against what is around it."""
        return self.driver.execute_script(
            self.CONTRAST.replace("const result =", "const unused =").split("const unused =")[0]
            + "const e = document.activeElement; const style = getComputedStyle(e);"
            "return [e.id, style.outlineStyle, Math.min(worst(style.outlineColor, e), worst(style.outlineColor, e.parentElement))];"
        )

    def box_contrast(self, name):
        """The strongest contrast between a check box as drawn and the face it stands on, read from the
        screen's own pixels."""
        rect = self.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return {x: r.left, y: r.top, width: r.width, height: r.height, scale: 1};", name
        )
        png = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"clip": rect})["data"]
        return self.driver.execute_async_script(
            self.CONTRAST.split("const shown")[0]
            + """
            const [png, name, done] = arguments;
            const face = behind(document.getElementById(name).parentElement)[0];
            const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
            createImageBitmap(new Blob([bytes], {type: "image/png"})).then((bitmap) => {
                const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
                const context = canvas.getContext("2d");
                context.drawImage(bitmap, 0, 0);
                const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
                let best = 1;
                for (let i = 0; i < pixels.length; i += 4) best = Math.max(best, ratio([pixels[i], pixels[i + 1], pixels[i + 2]], face));
                done(best);
            });
            """,
            png, name,
        )

    def assert_contrast(self, where):
        with self.subTest(where):
            found = self.driver.execute_script(self.CONTRAST)
            self.assertTrue(found["text"])
            self.assertEqual([t for t in found["text"] if t[1] < 4.5], [], "text under 4.5:1")
            self.assertEqual([e for e in found["edges"] if e[1] < 3], [], "control edges under 3:1")
            if found["ratio"] is not None:
                # Greyed text stands apart from every enabled text.
                self.assertGreaterEqual(found["ratio"], 2, "disabled controls look enabled")

    def test_dark_when_asked_with_aa_contrast_in_both_layouts(self):
        self.in_scheme("dark")
        for layout in ("wide", "phone"):
            with self.subTest(layout):
                if layout == "phone":
                    self.on_a_phone()
                self.open("?seed=77")
                self.assertEqual(
                    self.driver.execute_script("return getComputedStyle(document.documentElement).colorScheme;"),
                    "dark",
                )
                # The page is dark, and the title card keeps its own picture.
                page = self.driver.execute_script(self.CONTRAST.split("const shown")[0] +
                                                  "return luminance(behind(document.getElementById('Form1'))[0]);")
                self.assertLess(page, 0.1)
                self.assertEqual(self.driver.execute_script(
                    "return [document.querySelector('#Picture1 img'), document.getElementById('Picture1')]"
                    ".map((e) => getComputedStyle(e).filter + getComputedStyle(e).opacity);"), ["none1", "none1"])
                self.assert_contrast(f"{layout}: start")
                self.click("Command1")
                self.assert_contrast(f"{layout}: types")
                self.choose("Animal")
                self.assert_contrast(f"{layout}: animal")
                self.assertGreaterEqual(self.box_contrast("Check18"), 3)
                self.click("Check18")
                self.assertGreaterEqual(self.box_contrast("Check18"), 3)
                # Focus rings: on a button, a box, the result box.
                for name in ("Command2", "Check18", "Text1"):
                    # Reached by the keyboard, as a focus ring is shown for.
                    self.element(name).send_keys("")
                    self.press(Keys.TAB, Keys.SHIFT)
                    self.press(Keys.TAB)
                    ring = self.focus_ring()
                    self.assertEqual(ring[0], name)
                    self.assertNotEqual(ring[1], "none")
                    self.assertGreaterEqual(ring[2], 3, name)
                self.click("Command2")
                self.assert_contrast(f"{layout}: encounter")
                self.journal_view()
                self.assert_contrast(f"{layout}: journal")

    def test_printing_is_black_on_white_in_the_dark(self):
        self.in_scheme("dark")
        self.open("?seed=4")
        for what in ("window", "encounter"):
            with self.subTest(what):
                if what == "encounter":
                    self.roll("Rumor", [])
                    self.press_print()
                options = PrintOptions()
                pdf = base64.b64decode(self.driver.print_page(options))
                with tempfile.TemporaryDirectory(dir=self.downloads) as folder:
                    with open(os.path.join(folder, "page.pdf"), "wb") as file:
                        file.write(pdf)
                    subprocess.run(["pdftoppm", "-gray", "-r", "100", "-f", "1", "-l", "1",
                                    os.path.join(folder, "page.pdf"), os.path.join(folder, "page")], check=True)
                    [image] = [name for name in os.listdir(folder) if name.endswith(".pgm")]
                    with open(os.path.join(folder, image), "rb") as file:
                        data = file.read()
                header = data.split(maxsplit=4)
                pixels = header[4]
                mean = sum(pixels) / len(pixels)
                self.assertGreater(mean, 200)  # a white page
                self.assertLess(min(pixels), 100)  # with dark print on it

    # --- Accessibility ------------------------------------------------------------------------------

    AXE_VERSION = "4.14.1"

    def axe_source(self):
        """axe-core, installed from npm into the build tree for the tests only, once."""
        if not ARGS.axe:
            self.skipTest("no --axe")
        script = os.path.join(ARGS.axe, "node_modules", "axe-core", "axe.min.js")
        if not os.path.exists(script):
            os.makedirs(ARGS.axe, exist_ok=True)
            # Its download cache stays in the build tree too, and npm asks nothing more of the network.
            environment = dict(os.environ, npm_config_cache=os.path.join(ARGS.axe, "cache"),
                               npm_config_update_notifier="false", npm_config_fund="false",
                               npm_config_audit="false")
            subprocess.run(["npm", "install", "--prefix", ARGS.axe, "--no-save", "--no-package-lock",
                            f"axe-core@{self.AXE_VERSION}"], check=True, env=environment,
                           stdout=subprocess.DEVNULL)
        with open(script, encoding="utf-8") as file:
            return file.read()

    def test_no_serious_accessibility_violation_in_either_layout_or_scheme(self):
        source = self.axe_source()
        self.driver.set_script_timeout(60)
        for scheme in ("light", "dark"):
            for layout in ("wide", "phone"):
                self.driver.execute_cdp_cmd(
                    "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]}
                )
                if layout == "phone":
                    self.on_a_phone()
                for moment in ("start", "encounter", "journal"):
                    with self.subTest(scheme=scheme, layout=layout, moment=moment):
                        self.open("?seed=31")
                        if moment != "start":
                            self.roll("Animal", [16, 18, 30], thumb=layout == "phone")
                        if moment == "journal":
                            self.journal_view()
                        self.driver.execute_script(source)
                        found = self.driver.execute_async_script(
                            "const done = arguments[0];"
                            "axe.run(document, {resultTypes: ['violations']}).then((r) => done({"
                            " passed: r.passes.map((p) => p.id), violations: r.violations"
                            ".filter((v) => ['serious', 'critical'].includes(v.impact))"
                            ".map((v) => [v.id, v.nodes.map((n) => n.target.join(' '))])}));"
                        )
                        self.assertEqual(found["violations"], [])
                        # The rules that matter here were run and met.
                        for rule in ("color-contrast", "label", "button-name", "aria-allowed-role"):
                            self.assertIn(rule, found["passed"])
                if layout == "phone":
                    self.doCleanups()
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    # --- Print -----------------------------------------------------------------------------------

    def test_printed_rows_stay_on_one_line_on_a4_and_letter(self):
        seed = 9001
        self.open(f"?seed={seed}")
        ticks = [18, 22, 30, 31, 35]
        self.roll("Animal", ticks)
        self.press_print()
        expected = cli("--seed", str(seed), "animal", "-T", "beach,chasm,mountain,prairie,sargasso").decode()
        rows = [line for line in expected.split("\n") if re.match(r"^[1-6]\t", line)]
        self.assertEqual(len(rows), 30)
        for paper, (width, height) in {"A4": (21.0, 29.7), "Letter": (21.59, 27.94)}.items():
            with self.subTest(paper):
                text, fonts = self.printed_text(width, height)
                printed = [" ".join(line.split()) for line in text.splitlines()]
                for row in rows:
                    self.assertIn(" ".join(row.split()), printed, f"{paper}: a row is broken: {row!r}")
                self.assertIn("ENCOUNTER TABLE, BEACH TERRAIN", printed)
                # Only the result is printed, in the fixed-pitch face.
                self.assertNotIn("New Encounter", text)
                self.assertRegex(fonts, r"LiberationMono")
                self.assertNotRegex(fonts, r"LiberationSans")

        # One empty line comes first: the first word stands a line below the top margin.
        bbox, _ = self.printed_text(21.0, 29.7, layout=False)
        first = re.search(r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">ENCOUNTER', bbox)
        self.assertIsNotNone(first)
        margin = 4 / 25.4 * 72
        self.assertGreater(float(first.group(2)), margin + 8)
        self.assertLess(float(first.group(2)), margin + 2 * 8 * 1.15 + 2)
        # 8 points: 119 characters of the widest row fit in the width of the page inside its margins.
        self.assertLess(float(first.group(1)), margin + 1)

    # --- Network, scaling, quitting, screenshot --------------------------------------------------

    def test_no_request_leaves_the_page_and_every_one_is_its_own_file(self):
        self.driver.get_log("performance")  # forget earlier pages
        QuietHandler.requested.clear()
        self.open("?seed=3")
        self.roll("Animal", [18, 39])
        self.saved_file()
        self.press_print()
        time.sleep(0.5)
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        self.assertTrue(urls)
        for url in urls:
            if url.startswith(("blob:", "data:")):
                continue
            self.assertTrue(url.startswith(self.origin + "/"), url)
        site = set()
        for folder, _, files in os.walk(ARGS.site):
            site.update("/" + os.path.relpath(os.path.join(folder, f), ARGS.site) for f in files)
        for path in QuietHandler.requested:
            self.assertIn("/index.html" if path == "/" else path, site)

    def test_the_folder_is_at_most_600_kb(self):
        size = sum(
            os.path.getsize(os.path.join(folder, name)) for folder, _, files in os.walk(ARGS.site) for name in files
        )
        self.assertLessEqual(size, 600 * 1000)

    def test_a_narrow_screen_has_one_column_instead_of_a_scaled_window(self):
        try:
            self.driver.set_window_size(360, 640)
            self.open()
            width, viewport, zoom = self.driver.execute_script(
                "return [document.getElementById('Frame').getBoundingClientRect().width,"
                " document.documentElement.clientWidth, document.getElementById('Frame').style.zoom];"
            )
            self.assertEqual((width, zoom), (viewport, ""))
            self.roll("Rumor", [])
            self.assertTrue(self.state()["commands"][2])
        finally:
            self.driver.set_window_size(800, 600)
        self.open()
        width = self.driver.execute_script("return document.getElementById('Frame').getBoundingClientRect().width;")
        self.assertEqual(width, 525)

    # --- A phone -----------------------------------------------------------------------------------

    def on_a_phone(self):
        """A 390 by 844 screen with touch, as a phone's, until the test ends."""
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
        )
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

        def back():
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

        self.addCleanup(back)

    def tap(self, name=None, element=None):
        """A thumb's tap in the middle of the control, brought into the middle of the screen first."""
        element = element or self.element(name)
        x, y = self.driver.execute_script(
            "const e = arguments[0].type === 'checkbox' ? arguments[0].parentElement : arguments[0];"
            "e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];",
            element,
        )
        point = {"x": x, "y": y, "radiusX": 5, "radiusY": 5}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap_type(self, type_name):
        options = [o for o in self.driver.find_elements(By.CSS_SELECTOR, "#List1 [role=option]") if o.text == type_name]
        self.assertEqual(len(options), 1)
        self.tap(element=options[0])

    PHONE_CHECK = """
        const small = [];
        const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
        const pressable = "#Close, #Reload, #Form1 button, #List1 [role=option], .check, #Ended a, #JournalOpen," +
                          " .journal button, #JournalSearch, #JournalList [role=option]";
        for (const e of document.querySelectorAll(pressable)) {
            const r = e.getBoundingClientRect();
            if (visible(e) && (r.width < 44 || r.height < 44)) small.push(`${e.id || e.textContent}: ${r.width}x${r.height}`);
        }
        const tiny = [];
        for (const e of document.querySelectorAll("body *")) {
            const text = e.matches("textarea") || Array.from(e.childNodes).some((n) => n.nodeType === 3 && n.data.trim());
            const size = parseFloat(getComputedStyle(e).fontSize);
            if (text && visible(e) && size < 16) tiny.push(`${e.id || e.className || e.tagName}: ${size}`);
        }
        const bar = document.querySelector("#Form1 > .commands").getBoundingClientRect();
        return {small, tiny, sideways: document.documentElement.scrollWidth - innerWidth,
                bar: [Math.round(bar.bottom), innerHeight], scale: visualViewport.scale};
    """

    def assert_fits_a_thumb(self, where):
        with self.subTest(where):
            # The update notice and its Reload are measured too.
            self.driver.execute_script("document.getElementById('Update').hidden = false;")
            check = self.driver.execute_script(self.PHONE_CHECK)
            self.driver.execute_script("document.getElementById('Update').hidden = true;")
            self.assertEqual(check["small"], [])
            self.assertEqual(check["tiny"], [])
            self.assertLessEqual(check["sideways"], 0)
            self.assertEqual(check["bar"][0], check["bar"][1])  # the bar at the bottom of the screen
            self.assertEqual(check["scale"], 1)

    def test_on_a_phone_every_control_fits_a_thumb_and_taps_roll_the_command_lines_bytes(self):
        self.on_a_phone()
        seed = 2024
        self.open(f"?seed={seed}")
        self.assertEqual(self.driver.execute_script("return innerWidth;"), 390)
        self.assert_fits_a_thumb("start")
        self.tap("Command1")
        self.assert_fits_a_thumb("types")
        # One column: the type list, the groups in order, the result box, each under the one before.
        tops = self.driver.execute_script(
            "return ['List1', 'Check1', 'Check6', 'Check8', 'Check12', 'Check18', 'Text1'].map((id) =>"
            " document.getElementById(id).getBoundingClientRect().top);"
        )
        self.assertEqual(tops, sorted(tops))
        self.tap_type("Animal")
        self.assert_fits_a_thumb("animal")
        for number in range(18, 40):
            self.tap(f"Check{number}")
        self.assertEqual(self.state()["ticked"], list(range(18, 40)))
        self.tap("Command2")
        # The result is brought into sight.
        self.assertTrue(self.driver.execute_script(
            "const r = document.getElementById('Text1').getBoundingClientRect();"
            " return r.top >= 0 && r.bottom <= document.querySelector('.commands').getBoundingClientRect().top;"))
        expected = cli("--seed", str(seed), "--crlf", "animal", "-T", "all")
        self.assertEqual(self.box_text().replace("\n", "\r\n") + "\r\n", expected.decode("ascii"))
        # The wide rows scroll inside the result box, not the page; focusing it zooms nothing.
        self.tap("Text1")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Text1")
        self.assert_fits_a_thumb("encounter")
        self.assertGreater(self.driver.execute_script("const t = document.getElementById('Text1');"
                                                      " return t.scrollWidth - t.clientWidth;"), 0)
        _, saved = self.saved_file(lambda: self.tap("Command3"))
        self.assertEqual(saved, expected)
        self.journal_view(open_it=lambda: self.tap("JournalOpen"))
        self.assert_fits_a_thumb("journal")

    def test_quit_ends_the_program(self):
        self.open()
        self.click("Command1")
        self.click("Command5")
        self.assertFalse(self.element("Frame").is_displayed())
        self.assertTrue(self.element("Ended").is_displayed())

    def test_screenshot(self):
        if not ARGS.screenshot:
            self.skipTest("no --screenshot")
        self.open("?seed=42")
        self.roll("Animal", [18, 23, 30])
        self.driver.execute_script("document.activeElement.blur()")
        png = self.element("Frame").screenshot_as_png
        with open(ARGS.screenshot, "wb") as file:
            file.write(png)
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--screenshot")
    parser.add_argument("--axe", help="where the tests install axe-core from npm (in the build tree)")
    parser.add_argument("--cmake", default="cmake", help="writes the service worker of a changed build")
    ARGS, rest = parser.parse_known_args()
    ARGS.site = os.path.abspath(ARGS.site)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
