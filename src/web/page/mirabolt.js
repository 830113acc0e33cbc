// The web page's side of the window: it turns clicks into the engine session's actions and copies the
// session's window state after each, as the desktop window does. Save and Print work on the result
// box's contents as the user left them.
"use strict";

(() => {
    const byId = (id) => document.getElementById(id);
    // From the layout table, by the page tool: how many boxes and buttons, and the labels the
    // session enables and disables.
    const { BoxCount, CommandCount, SwitchedLabels } = MiraboltLayout;
    const SeedLimit = (1n << 64n) - 1n;

    const picture = byId("Picture1");
    const list = byId("List1");
    const text = byId("Text1");
    const checks = Array.from({ length: BoxCount }, (_, i) => byId(`Check${i + 1}`));
    const commands = Array.from({ length: CommandCount }, (_, i) => byId(`Command${i + 1}`));

    // Seeds. With ?seed=N the first New Encounter rolls with N, the next with N + 1 and so on, modulo
    // 2^64, as the command line's --seed N --count does; otherwise every seed comes from the browser's
    // own random source.
    let nextSeed = null;
    const seedText = new URLSearchParams(location.search).get("seed");
    if (seedText !== null) {
        if (/^[0-9]+$/.test(seedText) && BigInt(seedText) <= SeedLimit) {
            nextSeed = BigInt(seedText);
        } else {
            notice(`The seed "${seedText}" in the address is not a whole number from 0 to ${SeedLimit}; ` +
                "encounters are rolled at random.");
        }
    }

    function takeSeed() {
        if (nextSeed === null) {
            const words = crypto.getRandomValues(new Uint32Array(2));
            return [words[0], words[1]];
        }
        const seed = nextSeed;
        nextSeed = BigInt.asUintN(64, nextSeed + 1n);
        return [Number(seed >> 32n), Number(seed & 0xffffffffn)];
    }

    function notice(message) {
        const line = byId("Notice");
        line.textContent = message;
        line.hidden = false;
    }

    let session = null;

    // The engine loads while the window is already on screen; an action taken before it is ready
    // waits for it.
    const ready = new Promise((resolve, reject) => {
        if (typeof createMiraboltEngine !== "function" || typeof WebAssembly !== "object") {
            reject(new Error("no engine"));
            return;
        }
        createMiraboltEngine().then((engine) => {
            session = new engine.EncounterSession();
            resolve(session);
        }, reject);
    });
    ready.catch(() => notice("This browser cannot run the encounter engine (it needs WebAssembly)."));

    let shownVersion = -1;
    const oneColumn = matchMedia("(width < 540px)");

    // The type list is a listbox. Its keys move a highlight, the active option, and choose nothing on
    // the way; Enter or Space chooses the highlighted type, and a click chooses the clicked one at once.
    let highlighted = -1;
    const listOptions = () => Array.from(list.children);
    const unavailable = (control) => control.disabled || control.getAttribute("aria-disabled") === "true";

    function highlight(index) {
        highlighted = index;
        listOptions().forEach((option, i) => option.setAttribute("aria-selected", String(i === index)));
        if (index >= 0) {
            list.setAttribute("aria-activedescendant", list.children[index].id);
        } else {
            list.removeAttribute("aria-activedescendant");
        }
    }

    function setListItems(items) {
        const shown = listOptions().map((option) => option.textContent);
        if (shown.length === items.length && shown.every((item, i) => item === items[i])) {
            return;
        }
        list.replaceChildren(
            ...items.map((item, i) => {
                const option = document.createElement("div");
                option.id = `List1-${i + 1}`;
                option.setAttribute("role", "option");
                option.textContent = item;
                return option;
            })
        );
        highlight(-1);
    }

    function setListEnabled(enabled) {
        list.setAttribute("aria-disabled", String(!enabled));
        list.tabIndex = enabled ? 0 : -1; // out of the tab order while disabled
    }

    function chooseHighlighted() {
        const option = list.children[highlighted];
        if (option && !unavailable(list)) {
            act(() => session.ChooseType(option.textContent));
        }
    }

    // Typing a name's first letters highlights the next type whose name starts with them; the same
    // letter again steps on to the next name with that letter.
    const TypingPause = 400; // milliseconds after which a letter starts a new search
    let typed = "";
    let typedAt = -Infinity;
    function typeAhead(letter) {
        const now = performance.now();
        typed = now - typedAt > TypingPause ? letter : typed + letter;
        typedAt = now;
        const sameLetter = [...typed].every((c) => c === typed[0]);
        const search = sameLetter ? typed[0] : typed;
        const names = listOptions().map((option) => option.textContent.toLowerCase());
        const start = sameLetter ? highlighted + 1 : Math.max(highlighted, 0);
        for (let step = 0; step < names.length; ++step) {
            const i = (start + step) % names.length;
            if (names[i].startsWith(search)) {
                highlight(i);
                return;
            }
        }
    }

    // Copies the session's window state into the controls, as Form1 does after every action.
    function showState() {
        const state = session.State();
        picture.hidden = !state.Picture1Shown;
        for (const n of SwitchedLabels) {
            byId(`Label${n}`).setAttribute("aria-disabled", String(!state[`Label${n}Enabled`]));
        }
        byId("Label2").textContent = state.Label2Caption;
        setListItems(state.List1Items);
        setListEnabled(state.List1Enabled);
        checks.forEach((box, i) => {
            box.checked = state.CheckTicked[i];
            box.disabled = !state.CheckEnabled[i];
        });
        commands[1].disabled = !state.Command2Enabled;
        commands[2].disabled = !state.Command3Enabled;
        commands[3].disabled = !state.Command4Enabled;
        // Only a new result replaces the box, so that what the user typed survives everything else.
        if (state.Text1Version !== shownVersion) {
            text.value = state.Text1.replace(/\r\n/g, "\n");
            shownVersion = state.Text1Version;
            // In the one column the result box is below the boxes: a new encounter is brought into
            // sight, and a fresh start shows the type list from the top.
            if (oneColumn.matches) {
                if (state.Command3Enabled) {
                    text.scrollIntoView({ block: "center" });
                } else {
                    scrollTo(0, 0);
                }
            }
        }
        keepFocus();
    }

    // A control that is disabled while it has the focus hands it on to the next one in tab order that
    // can take it, as on the desktop.
    let focused = null;
    document.addEventListener("focusin", (event) => (focused = event.target));
    function keepFocus() {
        if (!focused || !unavailable(focused)) {
            return;
        }
        const order = Array.from(byId("Form1").querySelectorAll("textarea, input, button, [tabindex]"));
        const start = order.indexOf(focused);
        for (let step = 1; step < order.length; ++step) {
            const next = order[(start + step) % order.length];
            if (!unavailable(next) && next.offsetParent !== null) {
                next.focus();
                return;
            }
        }
    }

    let ended = false;
    function act(action, then = () => {}) {
        ready.then(() => {
            if (!ended) {
                action();
                showState();
                then();
            }
        });
    }

    // The box's lines as the desktop program reads them: CR LF, a lone CR and the Unicode line and
    // paragraph separators each end a line.
    function boxLines() {
        return text.value.replace(/\r\n/g, "\n").replace(/[\r\u2028\u2029]/g, "\n").split("\n");
    }

    function save() {
        // The saved file: the box's lines, each ended by CR LF, and one CR LF more, in UTF-8.
        const bytes = new TextEncoder().encode(boxLines().join("\r\n") + "\r\n");
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
        link.download = "encounter.txt";
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    function fillPrintout() {
        const lines = boxLines();
        // A final line break leaves no line of its own on paper.
        if (lines.length > 1 && lines[lines.length - 1] === "") {
            lines.pop();
        }
        byId("Printout").textContent = "\n" + lines.join("\n");
    }

    // The browser's own Print command prints the result as Print Encounter does once there is one,
    // and the window otherwise.
    addEventListener("beforeprint", () => {
        const printable = session !== null && !commands[3].disabled;
        document.body.classList.toggle("print-result", printable);
        if (printable) {
            fillPrintout();
        }
    });

    function quit() {
        ended = true;
        ready.then((created) => created.delete(), () => {});
        session = null;
        byId("Frame").hidden = true;
        byId("Notice").hidden = true;
        byId("Ended").hidden = false;
        // Closes the tab where the browser lets a page do so.
        window.close();
    }

    commands[0].addEventListener("click", () =>
        // The list holds the five types afresh: nothing is highlighted until the keyboard enters it.
        act(
            () => session.NewEncounter(...takeSeed()),
            () => highlight(document.activeElement === list ? 0 : -1)
        )
    );
    list.addEventListener("focus", () => {
        // Arriving by keyboard, the user sees at once which type Enter would choose. A click highlights
        // the clicked type itself.
        if (highlighted < 0 && list.children.length > 0 && list.matches(":focus-visible")) {
            highlight(0);
        }
    });
    list.addEventListener("keydown", (event) => {
        if (unavailable(list) || event.ctrlKey || event.metaKey || event.altKey) {
            return;
        }
        const last = list.children.length - 1;
        // The list shows every type at once, so a page is the whole list; with nothing highlighted yet,
        // every move lands on the first type.
        const moves = {
            ArrowDown: Math.min(highlighted + 1, last),
            ArrowUp: Math.max(highlighted - 1, 0),
            Home: 0,
            End: last,
            PageUp: 0,
            PageDown: last,
        };
        if (event.key in moves) {
            highlight(highlighted < 0 ? 0 : moves[event.key]);
        } else if (event.key === "Enter" || event.key === " ") {
            chooseHighlighted();
        } else if (/^\p{L}$/u.test(event.key)) {
            typeAhead(event.key.toLowerCase());
        } else {
            return;
        }
        event.preventDefault();
    });
    list.addEventListener("click", (event) => {
        const option = event.target.closest('[role="option"]');
        if (option && !unavailable(list)) {
            highlight(listOptions().indexOf(option));
            chooseHighlighted();
        }
    });
    commands[1].addEventListener("click", () =>
        act(() => {
            checks.forEach((box, i) => session.SetTicked(i + 1, box.checked));
            session.ViewEncounter();
        })
    );
    commands[2].addEventListener("click", () => {
        if (session && session.State().Command3Enabled) {
            save();
        }
    });
    commands[3].addEventListener("click", () => {
        if (session && session.State().Command4Enabled) {
            fillPrintout();
            document.body.classList.add("print-result");
            window.print();
        }
    });
    commands[4].addEventListener("click", quit);
    byId("Close").addEventListener("click", quit);

    // The desktop window's shortcuts that a browser leaves to the page: Ctrl+Return views, Ctrl+S
    // saves. Ctrl+P is the browser's own Print, which prints the result once there is one; Ctrl+N and
    // Ctrl+Q belong to the browser.
    const shortcuts = new Map([
        ["Enter", [commands[1], "Ctrl+Enter"]],
        ["s", [commands[2], "Ctrl+S"]],
    ]);
    for (const [button, keys] of [...shortcuts.values(), [commands[3], "Ctrl+P"]]) {
        button.title = `${button.textContent} (${keys})`;
    }
    document.addEventListener("keydown", (event) => {
        const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
        const shortcut = shortcuts.get(key);
        if (!shortcut || !(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey || ended) {
            return;
        }
        // Never the browser's own Save Page, even while there is nothing to save.
        event.preventDefault();
        if (!shortcut[0].disabled) {
            shortcut[0].click();
        }
    });

    // Offline after the first visit: the service worker keeps the folder. A new build installs beside
    // the running one and waits; the page offers it, and Reload lets it take over and loads the page
    // anew from it. A page opened from a file has no worker.
    if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
        const offer = () => (byId("Update").hidden = false);
        let reloadAsked = false;
        navigator.serviceWorker.addEventListener("controllerchange", () => {
            if (reloadAsked) {
                location.reload();
            }
        });
        navigator.serviceWorker.register("sw.js").then(
            (registration) => {
                // A worker that installs while another serves the page is a new version.
                const watch = (worker) =>
                    worker &&
                    worker.addEventListener("statechange", () => {
                        if (worker.state === "installed" && navigator.serviceWorker.controller) {
                            offer();
                        }
                    });
                if (registration.waiting && navigator.serviceWorker.controller) {
                    offer();
                }
                watch(registration.installing);
                registration.addEventListener("updatefound", () => watch(registration.installing));
                byId("Reload").addEventListener("click", () => {
                    reloadAsked = true;
                    if (registration.waiting) {
                        registration.waiting.postMessage("take-over");
                    } else {
                        location.reload();
                    }
                });
                // Looks for a new build now, not only at the browser's next check.
                registration.update().catch(() => {});
            },
            () => {}
        );
    }

    ready.then(() => {
        if (!ended) {
            showState();
            document.documentElement.dataset.engine = "ready";
        }
    }, () => {});
})();
