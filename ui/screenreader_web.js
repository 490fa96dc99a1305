// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's side of the browser's screen-reader view (screenreader_web.cpp
// says what it is for, and that it goes with Qt 6.5). Emscripten puts this
// file into tamsel2.js, before the program starts.
//
// The program hands over its windows as a tree of ARIA roles, names, hints,
// states and places; here each becomes an element that lies over its control
// on the canvas, transparent and without pointer events, so the pupil who
// sees the window sees and touches the canvas alone. The page's focus follows
// the window's focus, and back: a screen reader that moves to an element
// moves the window's focus there. Keys typed on an element go on to the
// canvas, where Qt listens for them; a click on an element, the way a screen
// reader presses it, does what the control does. The sentences the program
// says go to a polite live region.
Module["tamselMirror"] = (function () {
    "use strict";

    const styles =
        ".tamsel-vorleser, .tamsel-vorleser * { position: absolute; box-sizing: border-box;" +
        " margin: 0; padding: 0; border: 0; overflow: hidden; background: transparent;" +
        " color: transparent; caret-color: transparent; outline: none;" +
        " pointer-events: none; user-select: none; -webkit-user-select: none;" +
        " font: 11px sans-serif; white-space: pre-wrap; }" +
        ".tamsel-vorleser { left: 0; top: 0; width: 100%; height: 100%; }" +
        ".tamsel-vorleser .tamsel-zeile { position: static; }" +
        ".tamsel-vorleser .tamsel-ansage { left: 0; top: 0; width: 1px; height: 1px; }";

    let canvas = null;
    let view = null;
    let live = null;
    const elements = new Map();
    let focusId = 0;
    let applying = false;
    let sentences = 0;
    // What an update hides or removes goes a frame after the focus has
    // moved on, as the window does it: a screen reader whose focus
    // disappears under it goes to the next element by itself and then keeps
    // quiet about the focus that follows, and Chromium reports a removal
    // before a change of focus made in the same frame.
    let leaving = [];
    let generation = 0;

    function attach() {
        const screens = Module["qtContainerElements"] || Module["qtCanvasElements"];
        canvas = screens[0];
        // The canvas is a picture of what the elements say; offered as well,
        // it would be an unnamed object in the screen reader's way.
        canvas.setAttribute("aria-hidden", "true");
        const style = document.createElement("style");
        style.textContent = styles;
        document.head.appendChild(style);
        view = document.createElement("div");
        view.className = "tamsel-vorleser";
        live = document.createElement("div");
        live.className = "tamsel-ansage";
        live.setAttribute("aria-live", "polite");
        live.setAttribute("aria-atomic", "true");
        view.appendChild(live);
        // The page puts the canvas into a box of its size for this.
        canvas.after(view);

        view.addEventListener("keydown", forwardKey);
        view.addEventListener("keyup", forwardKey);
        view.addEventListener("click", activate);
        view.addEventListener("focusin", focusFromPage);
        // A text field's element is editable, as the field is, so that a
        // screen reader treats it as one; what is typed there goes to the
        // field through the keys, and the element changes only with it.
        view.addEventListener("beforeinput", (event) => event.preventDefault());
        for (const type of ["cut", "copy", "paste"]) {
            view.addEventListener(type, forwardClipboard);
        }
        // A click on the canvas takes the page's focus there; the screen
        // reader stays with the control that has the window's focus.
        canvas.addEventListener("focus", followFocus);
    }

    // Qt listens for keys on the canvas alone, so a key typed on an element
    // is passed on as the same key; what Qt takes, the browser leaves alone.
    function forwardKey(event) {
        if (event.defaultPrevented || !canvas) {
            return;
        }
        const copy = new KeyboardEvent(event.type, {
            key: event.key, code: event.code, location: event.location,
            ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey,
            metaKey: event.metaKey, repeat: event.repeat, isComposing: event.isComposing,
            bubbles: true, cancelable: true, composed: true,
        });
        if (!canvas.dispatchEvent(copy)) {
            event.preventDefault();
        }
    }

    // Qt takes cut, copy and paste from the document in Chromium, and from
    // the canvas in other browsers, where they are passed on like the keys.
    function forwardClipboard(event) {
        if (window.chrome !== undefined || !canvas) {
            return;
        }
        const copy = new ClipboardEvent(event.type, {
            clipboardData: event.clipboardData, bubbles: true, cancelable: true,
        });
        if (!canvas.dispatchEvent(copy)) {
            event.preventDefault();
        }
    }

    function idOf(target) {
        const element = target instanceof Element ? target.closest("[data-tamsel]") : null;
        return element ? Number(element.dataset.tamsel) : 0;
    }

    function activate(event) {
        const id = idOf(event.target);
        if (id) {
            event.preventDefault();
            Module["tamselMirrorActivate"](id);
        }
    }

    function focusFromPage(event) {
        const id = idOf(event.target);
        if (!applying && id && id !== focusId) {
            Module["tamselMirrorFocus"](id);
        }
    }

    // Only from the page's own places: Qt's input element for a touch
    // screen's keyboard keeps the focus it was given.
    function followFocus() {
        let target = elements.get(focusId);
        if (target && target.getAttribute("role") === "option") {
            target = target.parentElement;
        }
        if (!target || target.hidden || target.closest("[hidden]")) {
            return;
        }
        const now = document.activeElement;
        const ours = !now || now === document.body || now === canvas || view.contains(now);
        if (!ours || now === target) {
            return;
        }
        applying = true;
        try {
            target.focus({preventScroll: true});
        } finally {
            applying = false;
        }
        if (now === canvas) {
            // Chromium offers an aria-hidden element while it has the focus,
            // and goes on offering it until the attribute changes.
            canvas.removeAttribute("aria-hidden");
            canvas.setAttribute("aria-hidden", "true");
        }
    }

    // The page's caret where the field's caret is, so the screen reader
    // reads the line, the word or the letter the pupil moves to. Not when
    // the focus arrives, where the browser puts the caret itself: a caret
    // placed then reaches the screen reader before the focus does, and the
    // dialog around the field would go unnamed.
    function placeCaret(element) {
        if (element !== document.activeElement || element.dataset.caret === undefined) {
            return;
        }
        let offset = Number(element.dataset.caret);
        for (const line of element.children) {
            const length = line.textContent.length;
            if (offset <= length) {
                const text = line.firstChild;
                window.getSelection().collapse(text || line, text ? offset : 0);
                return;
            }
            offset -= length + 1;
        }
    }

    function set(element, attribute, value) {
        if (value === undefined || value === null || value === false) {
            if (element.hasAttribute(attribute)) {
                element.removeAttribute(attribute);
            }
        } else if (element.getAttribute(attribute) !== String(value)) {
            element.setAttribute(attribute, String(value));
        }
    }

    function elementFor(node, seen) {
        let element = elements.get(node.id);
        if (!element) {
            element = document.createElement("div");
            element.id = "tamsel-" + node.id;
            element.dataset.tamsel = String(node.id);
            // Never shown, so nothing to wait for.
            element.hidden = Boolean(node.hidden);
            elements.set(node.id, element);
        }
        seen.add(node.id);
        const text = node.role === "text";
        set(element, "role", text ? null : node.role);
        set(element, "aria-label", text ? null : node.name);
        set(element, "aria-description", node.description);
        set(element, "tabindex", node.focusable ? "-1" : null);
        set(element, "aria-disabled", node.disabled ? "true" : null);
        set(element, "aria-readonly", node.readonly ? "true" : null);
        set(element, "aria-modal", node.modal ? "true" : null);
        set(element, "aria-multiline", node.multiline ? "true" : null);
        set(element, "aria-checked", "checked" in node ? String(node.checked) : null);
        set(element, "aria-selected", "selected" in node ? String(node.selected) : null);
        set(element, "aria-activedescendant", node.current ? "tamsel-" + node.current : null);
        const editable = node.role === "textbox" && !node.readonly;
        set(element, "contenteditable", editable ? "true" : null);
        set(element, "spellcheck", editable ? "false" : null);
        element.tamselSeen = generation;
        element.tamselHidden = Boolean(node.hidden);
        if (node.hidden && !element.hidden) {
            leaving.push(() => {
                if (element.tamselHidden) {
                    element.hidden = true;
                }
            });
        } else if (!node.hidden && element.hidden) {
            element.hidden = false;
        }
        const place = node.x + "px," + node.y + "px," + node.width + "px," + node.height + "px";
        if (element.dataset.place !== place) {
            element.dataset.place = place;
            element.style.left = node.x + "px";
            element.style.top = node.y + "px";
            element.style.width = node.width + "px";
            element.style.height = node.height + "px";
        }
        if (text) {
            if (element.textContent !== (node.name || "")) {
                element.textContent = node.name || "";
            }
        } else if (node.lines) {
            // Each line of a text field a line of its own, as a screen
            // reader reads the field line by line.
            const lines = node.lines.join("\n");
            const caret = String(node.caret);
            if (element.dataset.lines !== lines || element.dataset.caret !== caret) {
                if (element.dataset.lines !== lines) {
                    element.dataset.lines = lines;
                    element.replaceChildren(...node.lines.map((line) => {
                        const row = document.createElement("div");
                        row.className = "tamsel-zeile";
                        row.textContent = line;
                        return row;
                    }));
                }
                element.dataset.caret = caret;
                placeCaret(element);
            }
        } else {
            arrange(element, (node.children || []).map((child) => elementFor(child, seen)), 0);
        }
        return element;
    }

    // Puts the children in order after the first `from` ones, moving only
    // what is out of place, so an element keeps the focus it has.
    function arrange(parent, children, from) {
        children.forEach((child, index) => {
            const at = parent.children[from + index];
            if (at !== child) {
                parent.insertBefore(child, at || null);
            }
        });
        for (const extra of Array.from(parent.children).slice(from + children.length)) {
            leaving.push(() => {
                if (extra.tamselSeen !== generation) {
                    extra.remove();
                }
            });
        }
    }

    // A sentence is shown anew each time, also the same one twice in a row:
    // the region is emptied first and filled on a later frame, with a new
    // element, so that the screen reader sees a change each time.
    function say(sentence) {
        const number = ++sentences;
        live.replaceChildren();
        afterNextFrame(() => {
            if (number !== sentences) {
                return;
            }
            const line = document.createElement("div");
            line.className = "tamsel-zeile";
            line.textContent = sentence;
            live.replaceChildren(line);
        });
    }

    // Once the page has been drawn with what it shows now, and its
    // accessibility tree sent on with it.
    function afterNextFrame(then) {
        requestAnimationFrame(() => requestAnimationFrame(then));
    }

    function update(json) {
        const state = JSON.parse(json);
        generation += 1;
        const seen = new Set();
        arrange(view, state.windows.map((node) => elementFor(node, seen)), 1);
        for (const id of Array.from(elements.keys())) {
            if (!seen.has(id)) {
                elements.delete(id);
            }
        }
        focusId = state.focus;
        followFocus();
        if (leaving.length) {
            const leave = leaving;
            leaving = [];
            afterNextFrame(() => leave.forEach((step) => step()));
        }
        if (typeof state.sentence === "string") {
            say(state.sentence);
        }
    }

    return {attach: attach, update: update};
})();
