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
    let engineModule = null;

    // The engine loads while the window is already on screen; an action taken before it is ready
    // waits for it.
    const ready = new Promise((resolve, reject) => {
        if (typeof createMiraboltEngine !== "function" || typeof WebAssembly !== "object") {
            reject(new Error("no engine"));
            return;
        }
        createMiraboltEngine().then((engine) => {
            engineModule = engine;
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
            journal.shown();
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

    // The journal: every encounter shown is kept in the browser's IndexedDB as the desktop program
    // keeps it in its file, one JSON Lines line a record, appended only: an entry (the command line's
    // JSON object of the encounter with "id", "time" and "origin"), an "edited" line when the referee
    // leaves an encounter whose text they changed, a "deleted" line for Delete. Export writes these
    // lines as they are, so the desktop program and the command line import them.
    const journal = (() => {
        const Store = "journal";
        const database = new Promise((resolve) => {
            if (typeof indexedDB !== "object" || indexedDB === null) {
                resolve(null);
                return;
            }
            const request = indexedDB.open("quorvane-mirabolt", 1);
            request.onupgradeneeded = () => request.result.createObjectStore(Store, { autoIncrement: true });
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => resolve(null);
        });
        let failed = false;
        function tellFailure() {
            if (!failed) {
                failed = true;
                notice("The journal cannot be kept in this browser; encounters are shown, saved and printed as ever.");
            }
        }
        // Lines are added in the order they were made, each batch in one transaction.
        let writing = Promise.resolve();
        let persistAsked = false;
        function append(lines) {
            if (!persistAsked && navigator.storage && navigator.storage.persist) {
                persistAsked = true;
                navigator.storage.persist().catch(() => {});
            }
            writing = writing.then(() =>
                database.then(
                    (db) =>
                        new Promise((resolve) => {
                            if (db === null) {
                                tellFailure();
                                resolve();
                                return;
                            }
                            const transaction = db.transaction(Store, "readwrite");
                            const store = transaction.objectStore(Store);
                            lines.forEach((line) => store.add(line));
                            // Committed at once rather than when the page next idles: a page that is
                            // closed or reloaded the next instant still keeps the lines.
                            transaction.commit?.();
                            transaction.oncomplete = () => resolve();
                            transaction.onerror = transaction.onabort = () => {
                                tellFailure();
                                resolve();
                            };
                        })
                )
            );
            return writing;
        }
        function readLines() {
            return writing.then(() =>
                database.then(
                    (db) =>
                        new Promise((resolve) => {
                            if (db === null) {
                                resolve([]);
                                return;
                            }
                            const request = db.transaction(Store).objectStore(Store).getAll();
                            request.onsuccess = () => resolve(request.result.map(String));
                            request.onerror = () => resolve([]);
                        })
                )
            );
        }

        const newId = () => Array.from(crypto.getRandomValues(new Uint8Array(16)), (b) => b.toString(16).padStart(2, "0")).join("");
        const now = () => new Date().toISOString(); // UTC, YYYY-MM-DDTHH:MM:SS.mmmZ
        const parse = (line) => {
            try {
                return JSON.parse(line);
            } catch {
                return null;
            }
        };
        // The kinds of line, told apart by their members, as the desktop program reads them.
        function kindOf(o) {
            if (o === null || typeof o !== "object" || Array.isArray(o) || typeof o.id !== "string" || typeof o.time !== "string") {
                return "other";
            }
            if ("edited" in o) {
                return typeof o.edited === "string" ? "edited" : "other";
            }
            if ("deleted" in o) {
                return o.deleted === true ? "deleted" : "other";
            }
            return typeof o.text === "string" && typeof o.type === "string" ? "entry" : "other";
        }
        // An object's line with one member more before its closing brace, the rest left byte for byte.
        function withMember(line, name, value) {
            const close = line.lastIndexOf("}");
            const empty = line.slice(line.indexOf("{") + 1, close).trim() === "";
            return line.slice(0, close) + (empty ? "" : ",") + JSON.stringify(name) + ":" + JSON.stringify(value) + line.slice(close);
        }
        // The entries in the store's order, deleted ones left out, each with its current text (its last
        // "edited", else its rolled "text").
        function entriesOf(lines) {
            const byId = new Map();
            const deleted = new Set();
            lines.forEach((line) => {
                const o = parse(line);
                const kind = kindOf(o);
                if (kind === "entry" && !byId.has(o.id)) {
                    byId.set(o.id, { id: o.id, time: o.time, type: o.type, text: o.text });
                } else if (kind === "edited" && byId.has(o.id)) {
                    byId.get(o.id).text = o.edited;
                } else if (kind === "deleted") {
                    deleted.add(o.id);
                }
            });
            return [...byId.values()].filter((entry) => !deleted.has(entry.id));
        }

        // The box's text as a saved file has it, which is what an "edited" line keeps.
        const savedForm = () => boxLines().join("\r\n") + "\r\n";
        // The entry shown in the result box, and its text as shown then or as last kept.
        let current = null;
        function shown() {
            const object = session.EncounterJson();
            if (object === "") {
                current = null; // the box holds no encounter now: instructions, or a kept one
                return;
            }
            current = { id: newId(), text: savedForm() };
            const line = [["id", current.id], ["time", now()], ["origin", "web"]].reduce((l, [n, v]) => withMember(l, n, v), object);
            append([line]);
        }
        // The referee leaves the encounter shown: what they typed over it is kept.
        function leave() {
            if (current === null) {
                return;
            }
            const typed = savedForm();
            if (typed !== current.text) {
                current.text = typed;
                // Members in the order the desktop program writes them.
                append([JSON.stringify({ edited: typed, id: current.id, time: now() })]);
            }
        }
        function showKept(entry) {
            leave();
            // The box shows the text without its last line end, as a rolled result, so that saving it
            // gives the kept text back.
            const kept = entry.text.replace(/\r?\n/g, "\r\n").replace(/\r\n$/, "");
            act(() => session.ShowKept(entry.type, kept));
            ready.then(() => (current = { id: entry.id, text: savedForm() }));
        }
        function remove(entry) {
            if (current !== null && current.id === entry.id) {
                current = null;
            }
            return append([JSON.stringify({ deleted: true, id: entry.id, time: now() })]);
        }
        // Imports a file's lines as the desktop program does: entries of ids the journal does not hold
        // yet, "origin": "import" added where a line has none, and the edited and deleted lines of
        // those ids. Resolves to [imported, skipped].
        function importLines(incoming) {
            return readLines().then((lines) => {
                const known = new Set();
                lines.forEach((line) => {
                    const o = parse(line);
                    if (kindOf(o) === "entry") {
                        known.add(o.id);
                    }
                });
                const fresh = new Set();
                const added = [];
                let skipped = 0;
                incoming.forEach((line) => {
                    const o = parse(line);
                    const kind = kindOf(o);
                    if (kind === "entry") {
                        if (known.has(o.id) || fresh.has(o.id)) {
                            ++skipped;
                            return;
                        }
                        fresh.add(o.id);
                        added.push("origin" in o ? line : withMember(line, "origin", "import"));
                    } else if (kind === "edited" || kind === "deleted") {
                        if (fresh.has(o.id)) {
                            added.push(line);
                        }
                    } else if (line !== "") {
                        ++skipped;
                    }
                });
                return (added.length ? append(added) : Promise.resolve()).then(() => [fresh.size, skipped]);
            });
        }
        return { shown, leave, showKept, remove, importLines, readLines, entriesOf };
    })();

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
        if (session !== null) {
            journal.leave();
        }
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
            () => {
                journal.leave();
                session.NewEncounter(...takeSeed());
            },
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
            journal.leave();
            save();
        }
    });
    commands[3].addEventListener("click", () => {
        if (session && session.State().Command4Enabled) {
            journal.leave();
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
        if (key === "h" && (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey && !ended) {
            // The browser's History, where the browser lets the page have the key.
            event.preventDefault();
            openJournal();
            return;
        }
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

    // A page that is closed, reloaded or put away keeps what was typed over the encounter shown.
    addEventListener("pagehide", () => session !== null && journal.leave());
    document.addEventListener("visibilitychange", () => document.hidden && session !== null && journal.leave());

    // The journal view: the entries newest first, a search over their whole text, the entry chosen in
    // full, and what can be done with it. A dialog beside the window, which keeps its place.
    const view = {
        dialog: byId("Journal"),
        search: byId("JournalSearch"),
        list: byId("JournalList"),
        entry: byId("JournalEntry"),
        status: byId("JournalStatus"),
        file: byId("JournalFile"),
    };
    let entries = []; // newest first
    let listed = [];
    let chosen = -1;
    const boxText = (entry) => entry.text.replace(/\r/g, "");
    const firstLine = (entry) => boxText(entry).split("\n").map((line) => line.trim()).find((line) => line !== "") || "";
    const two = (n) => String(n).padStart(2, "0");
    function localTime(time) {
        const moment = new Date(time);
        if (Number.isNaN(moment.getTime())) {
            return time;
        }
        return `${moment.getFullYear()}-${two(moment.getMonth() + 1)}-${two(moment.getDate())} ` +
            `${two(moment.getHours())}:${two(moment.getMinutes())}`;
    }
    let captionOf = (name) => name;
    ready.then(() => (captionOf = (name) => engineModule.TypeCaption(name)), () => {});

    function choose(index) {
        chosen = listed.length ? Math.max(0, Math.min(index, listed.length - 1)) : -1;
        Array.from(view.list.children).forEach((option, i) => option.setAttribute("aria-selected", String(i === chosen)));
        if (chosen >= 0) {
            const option = view.list.children[chosen];
            view.list.setAttribute("aria-activedescendant", option.id);
            option.scrollIntoView({ block: "nearest" });
            view.entry.textContent = boxText(listed[chosen]);
        } else {
            view.list.removeAttribute("aria-activedescendant");
            view.entry.textContent = "";
        }
        for (const name of ["JournalShow", "JournalCopy", "JournalDelete"]) {
            byId(name).disabled = chosen < 0;
        }
    }
    function filter() {
        const words = view.search.value.trim().toLowerCase();
        const keep = chosen >= 0 ? listed[chosen] : null;
        listed = entries.filter((entry) => !words || boxText(entry).toLowerCase().includes(words) ||
                                           captionOf(entry.type).toLowerCase().includes(words));
        view.list.replaceChildren(
            ...listed.map((entry, i) => {
                const option = document.createElement("div");
                option.id = `JournalEntry-${i + 1}`;
                option.setAttribute("role", "option");
                option.dataset.id = entry.id;
                for (const part of [localTime(entry.time), captionOf(entry.type), firstLine(entry)]) {
                    const cell = document.createElement("span");
                    cell.textContent = part;
                    option.append(cell);
                }
                return option;
            })
        );
        choose(keep && listed.includes(keep) ? listed.indexOf(keep) : 0);
    }
    function refresh() {
        return journal.readLines().then((lines) => {
            const found = journal.entriesOf(lines);
            // Newest first by time; of equal times the later one first.
            entries = found.map((entry, i) => [entry, i])
                .sort(([a, i], [b, j]) => (a.time < b.time ? 1 : a.time > b.time ? -1 : j - i))
                .map(([entry]) => entry);
            filter();
            document.documentElement.dataset.journal = String(entries.length);
        });
    }
    function tell(message) {
        view.status.textContent = message;
    }
    function openJournal() {
        if (ended || view.dialog.open) {
            return;
        }
        journal.leave();
        tell("");
        delete document.documentElement.dataset.journal;
        view.dialog.showModal();
        view.search.focus();
        refresh();
    }
    function download(name, bytes, type) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type }));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    byId("JournalOpen").addEventListener("click", openJournal);
    byId("JournalClose").addEventListener("click", () => view.dialog.close());
    view.search.addEventListener("input", filter);
    view.search.addEventListener("keydown", (event) => {
        if (event.key === "ArrowDown") {
            event.preventDefault();
            view.list.focus();
        }
    });
    view.list.addEventListener("keydown", (event) => {
        const moves = { ArrowDown: chosen + 1, ArrowUp: chosen - 1, Home: 0, End: listed.length - 1,
                        PageDown: chosen + 10, PageUp: chosen - 10 };
        if (event.key in moves) {
            choose(moves[event.key]);
        } else if (event.key === "Enter") {
            byId("JournalShow").click();
        } else {
            return;
        }
        event.preventDefault();
    });
    view.list.addEventListener("click", (event) => {
        const option = event.target.closest('[role="option"]');
        if (option) {
            choose(Array.from(view.list.children).indexOf(option));
        }
    });
    view.list.addEventListener("dblclick", () => byId("JournalShow").click());
    byId("JournalShow").addEventListener("click", () => {
        if (chosen >= 0) {
            const entry = listed[chosen];
            view.dialog.close();
            journal.showKept(entry);
            act(() => {}, () => text.focus());
        }
    });
    byId("JournalCopy").addEventListener("click", () => {
        if (chosen >= 0 && navigator.clipboard) {
            navigator.clipboard.writeText(boxText(listed[chosen])).then(
                () => tell("The entry is copied."),
                () => tell("The browser did not let the page copy the entry.")
            );
        }
    });
    byId("JournalExport").addEventListener("click", () =>
        journal.readLines().then((lines) => {
            download("journal.jsonl", new TextEncoder().encode(lines.map((line) => line + "\n").join("")), "application/jsonl");
            tell(`${lines.length} ${lines.length === 1 ? "line" : "lines"} exported to journal.jsonl.`);
        })
    );
    byId("JournalImport").addEventListener("click", () => view.file.click());
    view.file.addEventListener("change", () => {
        const [file] = view.file.files;
        view.file.value = "";
        if (!file) {
            return;
        }
        file.text().then(
            (contents) =>
                journal.importLines(contents.split("\n").map((line) => line.replace(/\r$/, ""))).then(([imported, skipped]) => {
                    tell(`Imported ${imported} ${imported === 1 ? "entry" : "entries"}, skipped ${skipped}.`);
                    return refresh();
                }),
            () => tell(`${file.name} cannot be read.`)
        );
    });
    byId("JournalDelete").addEventListener("click", () => {
        if (chosen >= 0) {
            const at = chosen;
            journal.remove(listed[chosen]).then(refresh).then(() => {
                choose(at);
                tell("The entry is deleted.");
            });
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
