# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds on the browser build's page, read from Chromium's
own accessibility tree (DevTools protocol: Accessibility.getFullAXTree) after
each command.

    /usr/bin/python3 -m pytest tests/web --site build/web/site \\
        --geometry build/dev/geometry.json -k screenreader

The page carries a view of the window for screen readers, invisible to the
eye (ui/screenreader_web.cpp and .js). These tests check what the tree
offers: every control's German name, hint, role and state as the desktop
program gives them to Orca, the node that has the focus, the sentence in the
live region after each command, the solutions dialog, and that a screen
reader's focus and its activation of an element reach the window. Where the
elements lie is checked against the geometry file of the Linux build.
"""

import re

import pytest

from webpage import wait_for

HINT_RECHENART = "Auswahl der Rechenart"
HINT_BLOCKS = ("Klicke diese Bausteine zur Zusammenstellung der Antwort an! Jede Auswahl, mit "
               "der Maus oder mit den Pfeiltasten, hängt den Baustein an deine Antwort an.")

# Every control a pupil can reach at the start, as Orca hears it on Linux:
# role, name, hint, and the states that must be set (True) or unset (False).
AT_START = [
    ("region", "Tamsel2", "", {}),
    ("button", "Neu", "Erstellt eine neue Aufgabe", {"focusable": True, "focused": True}),
    ("checkbox", "Addition", HINT_RECHENART, {"checked": "true", "focusable": True}),
    ("checkbox", "Subtraktion", HINT_RECHENART, {"checked": "false"}),
    ("checkbox", "Multiplikation", HINT_RECHENART, {"checked": "false"}),
    ("checkbox", "Division", HINT_RECHENART, {"checked": "false"}),
    ("group", "Rechenarten", "", {}),
    ("group", "Aufgabe:", "Hier erscheint die Aufgabe", {}),
    ("group", "Wähle aus:", "", {}),
    ("listbox", "Bausteine", HINT_BLOCKS, {"focusable": True}),
    ("group", "Die Wortform lautet:", "Hier erscheint deine zusammengestellte Antwort", {}),
    ("textbox", "Deine Antwort", "", {"focusable": True, "readonly": False}),
    ("group", "Statusleiste", "Zur Kontrolle: 'OK' oder 'falsch', Termwert", {}),
    ("StaticText", "Ergebnis", "", {}),
    ("StaticText", "Wert", "", {}),
    ("menubar", "Menüleiste", "", {}),
    ("menuitem", "Ende", "", {}),
    ("menuitem", "Neu", "", {}),
    ("menuitem", "Prüfe", "", {"disabled": True}),
    ("menuitem", "Wiederhole", "", {"disabled": True}),
    ("menuitem", "Aufgabenart", "", {}),
]

# Hidden until a task has been checked, or until the other direction.
HIDDEN_AT_START = [("button", "Prüfe"), ("button", "Wiederhole"), ("button", "Hilfe"),
                   ("image", "Fröhlicher Kürbis"), ("image", "Grimmiger Kürbis"),
                   ("textbox", "Aufgabentext"), ("dialog", "Mögliche Antwort(en):")]

# Each control's element and the control it must lie over, by name.
OVER = {("button", "Neu"): "bNeu", ("listbox", "Bausteine"): "lbAuswahl",
        ("textbox", "Deine Antwort"): "lWortform", ("group", "Aufgabe:"): "GroupBox1",
        ("group", "Wähle aus:"): "GroupBox2", ("group", "Die Wortform lautet:"): "GroupBox3",
        ("group", "Rechenarten"): "Panel1", ("group", "Statusleiste"): "StatusBar",
        ("checkbox", "Addition"): "cbAdd", ("checkbox", "Subtraktion"): "cbSub",
        ("checkbox", "Multiplikation"): "cbMult", ("checkbox", "Division"): "cbDiv",
        ("button", "Prüfe"): "bPruefe", ("button", "Wiederhole"): "bWiederhole",
        ("button", "Hilfe"): "bHilfe"}

WRONG = "falsch. Unter „Hilfe“ stehen die richtigen Antworten."
AGAIN = "Antwort gelöscht, Bausteine neu gemischt."
NO_OPERATION = "Keine Rechenart gewählt."
EQUATION = re.compile(r"(x|\d+) ([-+*:]) (x|\d+) = (\d+)")

KEYS = {"Tab": ("Tab", "Tab", 9, None), "Enter": ("Enter", "Enter", 13, "\r"),
        "Space": (" ", "Space", 32, " "), "Down": ("ArrowDown", "ArrowDown", 40, None),
        "Escape": ("Escape", "Escape", 27, None)}


class Tree:
    """One reading of Chromium's accessibility tree, without ignored nodes."""

    def __init__(self, nodes):
        self.all = {node["nodeId"]: node for node in nodes}
        self.nodes = [node for node in nodes if not node.get("ignored")]

    @staticmethod
    def role(node):
        return node["role"]["value"]

    @staticmethod
    def name(node):
        return node.get("name", {}).get("value", "")

    @staticmethod
    def description(node):
        return node.get("description", {}).get("value", "")

    @staticmethod
    def states(node):
        return {p["name"]: p["value"].get("value") for p in node.get("properties", [])}

    def find(self, role, name=None):
        return [node for node in self.nodes
                if self.role(node) == role and (name is None or self.name(node) == name)]

    def one(self, role, name):
        found = self.find(role, name)
        assert len(found) == 1, "%d nodes %s %r in %s" % (len(found), role, name, self.outline())
        return found[0]

    def within(self, ancestor, role, name):
        """The nodes of this role and name below the ancestor."""
        found = []
        for child in ancestor.get("childIds", []):
            child = self.all.get(child)
            if child is None:
                continue
            if not child.get("ignored") and self.role(child) == role and self.name(child) == name:
                found.append(child)
            found.extend(self.within(child, role, name))
        return found

    def focused(self):
        """The node a screen reader presents as focused."""
        found = [node for node in self.nodes if self.states(node).get("focused")
                 and self.role(node) != "RootWebArea"]
        assert len(found) <= 1, "more than one focused node: %s" % found
        if not found:
            return None
        # A list presents its current entry, which it names as its active
        # descendant, as focused.
        for prop in found[0].get("properties", []):
            if prop["name"] == "activedescendant":
                related = prop["value"]["relatedNodes"][0]["backendDOMNodeId"]
                found = [node for node in self.nodes if node.get("backendDOMNodeId") == related]
        return (self.role(found[0]), self.name(found[0]))

    def text(self, node):
        """The text inside a node, line by line (a StaticText a line)."""
        lines = []
        for child in node.get("childIds", []):
            child = self.all.get(child)
            if child is None:
                continue
            if self.role(child) == "StaticText" and not child.get("ignored"):
                lines.append(self.name(child))
            elif self.role(child) != "StaticText":
                lines.extend(self.text(child))
        return lines

    def live(self):
        """The live region and what it says: (node id of its text, sentence)."""
        regions = [node for node in self.nodes if self.states(node).get("live") == "polite"]
        assert len(regions) == 1, "%d polite live regions" % len(regions)
        states = self.states(regions[0])
        assert states.get("atomic") is True, "the live region is not atomic: %s" % states
        texts = self.text(regions[0])
        return (regions[0].get("childIds"), " ".join(texts))

    def outline(self):
        return "; ".join("%s %r" % (self.role(n), self.name(n)) for n in self.nodes
                         if self.role(n) not in ("generic", "InlineTextBox", "StaticText"))


class Reader:
    """The page as a screen reader reads it."""

    def __init__(self, browser, url):
        self.browser = browser
        browser.driver.get(url)
        wait_for(lambda: self.tree().focused() == ("button", "Neu"), timeout=180,
                 what='the page to offer "Neu" with the focus')

    def tree(self):
        return Tree(self.browser.cdp("Accessibility.getFullAXTree")["nodes"])

    def key(self, name, shift=False):
        key, code, key_code, text = KEYS[name]
        self.browser.key(key, code, key_code, modifiers=8 if shift else 0, text=text)

    def wait(self, condition, what, timeout=30):
        """Polls the tree until condition(tree) is true; returns that tree and the value."""
        result = {}

        def check():
            tree = self.tree()
            value = condition(tree)
            if value:
                result["tree"], result["value"] = tree, value
            return value

        try:
            wait_for(check, timeout=timeout, what=what)
        except AssertionError as timeout_error:
            active = self.browser.driver.execute_script(
                "const e = document.activeElement;"
                "return e ? e.outerHTML.slice(0, 160) : 'nothing';")
            raise AssertionError("%s; the page's focus: %s; the tree offers: %s" % (
                timeout_error, active, self.tree().outline())) from None
        return result["tree"], result["value"]

    def wait_focus(self, role, name):
        return self.wait(lambda t: t.focused() == (role, name), "the focus on %s %r" % (role, name))[0]

    def wait_sentence(self, pattern, after=None):
        """Waits for a sentence in the live region, a new one after `after`
        (the region's reading before the command); returns its match."""
        regex = re.compile(pattern)

        def said(tree):
            children, sentence = tree.live()
            if after is not None and children == after[0]:
                return None
            return regex.fullmatch(sentence)

        return self.wait(said, "the live region to say %r" % pattern)[1]

    def click(self, role, name):
        """What a screen reader does to press an element: a click on it."""
        self.browser.driver.execute_script(
            "const found = [...document.querySelectorAll('[role=\"' + arguments[0] + '\"]')]"
            "  .filter(e => e.getAttribute('aria-label') === arguments[1] && !e.closest('[hidden]'));"
            "if (found.length !== 1) throw new Error(found.length + ' elements ' + arguments[1]);"
            "found[0].click();", role, name)

    def focus(self, role, name):
        """What a screen reader does when it moves to an element."""
        self.browser.driver.execute_script(
            "const found = [...document.querySelectorAll('[role=\"' + arguments[0] + '\"]')]"
            "  .filter(e => e.getAttribute('aria-label') === arguments[1] && !e.closest('[hidden]'));"
            "if (found.length !== 1) throw new Error(found.length + ' elements ' + arguments[1]);"
            "found[0].focus();", role, name)


def states_fit(tree, node, wanted):
    states = tree.states(node)
    return {key: states.get(key, False) for key in wanted} == wanted


def answer_of(tree):
    return " ".join(tree.text(tree.one("textbox", "Deine Antwort"))).strip()


# --- the tests ------------------------------------------------------------

def test_page_and_controls_at_start(site, geometry, open_browser):
    """The page is German and untranslated; every control is offered with its
    name, hint, role and state; what is hidden is not offered; each element
    lies over its control and cannot be seen or touched."""
    browser = open_browser()
    reader = Reader(browser, site.url)
    page = browser.driver.execute_script(
        "const h = document.documentElement;"
        "return [h.lang, h.getAttribute('translate'),"
        "        document.getElementById('qtcanvas').getAttribute('aria-hidden')]")
    assert page == ["de", "no", "true"], page

    tree = reader.tree()
    problems = []
    for role, name, hint, wanted in AT_START:
        found = tree.find(role, name)
        if len(found) != 1:
            problems.append("%d nodes %s %r" % (len(found), role, name))
            continue
        if tree.description(found[0]) != hint:
            problems.append("%s %r: hint %r" % (role, name, tree.description(found[0])))
        if not states_fit(tree, found[0], wanted):
            problems.append("%s %r: states %s" % (role, name, tree.states(found[0])))
    for role, name in HIDDEN_AT_START:
        if tree.find(role, name):
            problems.append("%s %r is offered although hidden" % (role, name))
    assert not problems, "; ".join(problems) + "\nthe tree: " + tree.outline()
    _, sentence = tree.live()
    assert sentence == "", "the live region says %r before any command" % sentence

    # Over its control, exactly: the check boxes as far as a click ticks them.
    client = geometry["client"]
    rects = browser.driver.execute_script(
        "const c = document.getElementById('qtcanvas').getBoundingClientRect();"
        "const out = {canvas: [c.left, c.bottom]};"
        "for (const e of document.querySelectorAll('[role][aria-label]')) {"
        "  const r = e.getBoundingClientRect(); const s = getComputedStyle(e);"
        "  out[e.getAttribute('role') + ' ' + e.getAttribute('aria-label')] ="
        "    [r.left, r.top, r.width, r.height, s.color, s.pointerEvents, s.outlineStyle,"
        "     s.backgroundColor, e.hidden]; }"
        "return out;")
    left, bottom = rects.pop("canvas")
    top = bottom - client["height"]
    checked = 0
    for (role, name), control in OVER.items():
        place = geometry["controls"][control]
        key = "%s %s" % (role, name)
        if key not in rects or rects[key][8]:
            continue
        x, y, width, height = rects[key][:4]
        want = (left + place["x"], top + place["y"], place["width"], place["height"])
        if role == "checkbox":
            inside = (x == want[0] and y == want[1] and height == want[3] and
                      0 < width <= want[2])
            assert inside, "%s lies at %r, its control at %r" % (key, (x, y, width, height), want)
        else:
            assert (x, y, width, height) == want, \
                "%s lies at %r, its control at %r" % (key, (x, y, width, height), want)
        checked += 1
    assert checked >= 10, "only %d elements were found over their controls" % checked
    for key, (_, _, _, _, color, pointer, outline, background, _) in rects.items():
        assert (color, pointer, outline, background) == \
            ("rgba(0, 0, 0, 0)", "none", "none", "rgba(0, 0, 0, 0)"), \
            "%s could be seen or touched: %r" % (key, (color, pointer, outline, background))


def test_exercise_by_keys(site, open_browser):
    """A whole exercise with the keys: after each command the focused node
    and the live region's sentence, and the dialog with one answer a line."""
    reader = Reader(open_browser(), site.url)

    reader.key("Enter")
    equation = reader.wait_sentence(r"Aufgabe: (.+)").group(1)
    assert EQUATION.fullmatch(equation), equation
    tree = reader.wait_focus("button", "Neu")
    term = tree.one("group", "Aufgabe:")
    assert tree.text(term) == [equation], (tree.text(term), equation)
    assert tree.find("button", "Prüfe") and not tree.find("button", "Wiederhole")
    assert not tree.states(tree.one("menuitem", "Prüfe")).get("disabled")
    assert len(tree.find("option")) == 21, tree.outline()

    for _ in range(5):
        reader.key("Tab")
    tree = reader.wait(lambda t: t.focused() and t.focused()[0] == "option",
                       'the focus in "Bausteine"')[0]
    listbox = tree.one("listbox", "Bausteine")
    before = tree.live()
    reader.key("Down")
    block = reader.wait_sentence(r"(.+) angehängt", before).group(1)
    tree = reader.wait(lambda t: answer_of(t) == block, "the block in the answer line")[0]
    selected = [tree.name(n) for n in tree.find("option") if tree.states(n).get("selected")]
    assert selected == [block], selected
    assert tree.focused() == ("option", block), tree.focused()
    assert listbox["nodeId"] == tree.one("listbox", "Bausteine")["nodeId"]

    reader.key("Tab")
    reader.wait_focus("textbox", "Deine Antwort")
    reader.key("Tab")
    reader.wait_focus("button", "Prüfe")
    before = reader.tree().live()
    reader.key("Enter")
    reader.wait_sentence(re.escape(WRONG), before)
    tree = reader.wait_focus("button", "Wiederhole")
    for role, name in (("StaticText", "Ergebnis: falsch"), ("image", "Grimmiger Kürbis"),
                       ("button", "Hilfe")):
        assert tree.find(role, name), "%s %r not offered: %s" % (role, name, tree.outline())
    assert not tree.find("button", "Prüfe") and not tree.find("image", "Fröhlicher Kürbis")

    reader.key("Tab")
    reader.wait_focus("button", "Hilfe")
    reader.key("Enter")
    tree = reader.wait_focus("textbox", "Richtige Antworten")
    answers = check_dialog(tree, block, equation)
    reader.key("Escape")
    tree = reader.wait_focus("button", "Hilfe")
    assert not tree.find("dialog"), "the dialog is still offered"

    # "Wiederhole" twice: the same sentence is said again.
    reader.key("Tab", shift=True)
    reader.wait_focus("button", "Wiederhole")
    for _ in range(2):
        before = reader.tree().live()
        reader.key("Space")
        reader.wait_sentence(re.escape(AGAIN), before)
    tree = reader.wait(lambda t: answer_of(t) == "", "an empty answer line")[0]

    # The right answer typed into the answer line.
    reader.key("Tab", shift=True)
    reader.key("Tab", shift=True)
    reader.wait_focus("textbox", "Deine Antwort")
    reader.browser.type_text(answers[0] + " ")
    reader.wait(lambda t: answer_of(t) == answers[0], "the typed answer")
    reader.key("Tab")
    reader.wait_focus("button", "Prüfe")
    before = reader.tree().live()
    reader.key("Enter")
    value = int(reader.wait_sentence(r"OK\. Wert: (\d+)", before).group(1))
    tree = reader.wait_focus("button", "Wiederhole")
    assert solves(equation, value), (equation, value)
    assert tree.find("StaticText", "Ergebnis: OK") and \
        tree.find("StaticText", "Wert: %d" % value), tree.outline()
    assert tree.find("image", "Fröhlicher Kürbis"), tree.outline()


def check_dialog(tree, answer, equation):
    """The solutions dialog: modal, named, the pupil's answer and every
    correct answer a line of its own. Returns the answers."""
    dialog = tree.one("dialog", "Mögliche Antwort(en):")
    assert tree.states(dialog).get("modal") is True, tree.states(dialog)
    inside = tree.within(dialog, "textbox", "Deine Antwort")
    assert len(inside) == 1 and " ".join(tree.text(inside[0])).strip() == answer, tree.outline()
    answers = tree.text(tree.one("textbox", "Richtige Antworten"))
    numbers = re.findall(r"\d+", equation)
    assert len(answers) in (4, 6), answers
    for answer in answers:
        assert re.findall(r"\d+", answer) and set(re.findall(r"\d+", answer)) <= set(numbers), \
            "%r is no wording of %r" % (answer, equation)
    assert len(set(answers)) == len(answers), answers
    assert tree.find("button", "Zurück"), tree.outline()
    return answers


def solves(equation, x):
    left, sign, right, result = EQUATION.fullmatch(equation).groups()
    a = x if left == "x" else int(left)
    b = x if right == "x" else int(right)
    if sign == ":":
        return b != 0 and a % b == 0 and a // b == int(result)
    return {"+": a + b, "-": a - b, "*": a * b}[sign] == int(result)


def test_activation_by_click(site, open_browser):
    """A screen reader presses an element with a click: check boxes, buttons,
    blocks (the same one twice appends twice), the menu and the dialog."""
    reader = Reader(open_browser(), site.url)
    reader.click("checkbox", "Addition")
    reader.wait(lambda t: t.states(t.one("checkbox", "Addition")).get("checked") == "false",
                "Addition unticked")
    reader.click("button", "Neu")
    reader.wait_sentence(re.escape(NO_OPERATION))
    reader.click("checkbox", "Addition")
    reader.wait(lambda t: t.states(t.one("checkbox", "Addition")).get("checked") == "true",
                "Addition ticked")
    before = reader.tree().live()
    reader.click("button", "Neu")
    equation = reader.wait_sentence(r"Aufgabe: (.+)", before).group(1)

    first = reader.tree().find("option")[0]
    block = Tree.name(first)
    for times in (1, 2):
        before = reader.tree().live()
        reader.click("option", block)
        reader.wait_sentence(re.escape(block) + " angehängt", before)
        reader.wait(lambda t: answer_of(t) == " ".join([block] * times),
                    "%r %d times in the answer line" % (block, times))

    reader.click("button", "Prüfe")
    reader.wait_sentence(re.escape(WRONG))
    reader.click("button", "Hilfe")
    tree = reader.wait_focus("textbox", "Richtige Antworten")
    check_dialog(tree, block + " " + block, equation)
    # The window below the dialog takes no input meanwhile.
    reader.click("button", "Wiederhole")
    reader.click("button", "Zurück")
    tree = reader.wait_focus("button", "Hilfe")
    assert not tree.find("dialog")
    assert tree.find("StaticText", "Ergebnis: falsch"), "Wiederhole ran behind the dialog"

    # The menu: words to equation, then a new task from the menu bar.
    reader.click("menuitem", "Aufgabenart")
    tree = reader.wait(lambda t: t.find("menuitemcheckbox", "Gleichung-->Wortform"),
                       "the menu Aufgabenart")[0]
    marks = {tree.name(n): tree.states(n).get("checked") for n in tree.find("menuitemcheckbox")}
    assert marks == {"Gleichung-->Wortform": "true", "Wortform-->Gleichung": "false"}, marks
    reader.click("menuitemcheckbox", "Wortform-->Gleichung")
    reader.wait(lambda t: t.find("textbox", "Aufgabentext") and t.find("group", "Die Gleichung lautet:"),
                "the question's field")
    before = reader.tree().live()
    reader.click("menuitem", "Neu")
    question = reader.wait_sentence(r"Aufgabe: (.+ \?)", before).group(1)
    tree = reader.tree()
    assert " ".join(tree.text(tree.one("textbox", "Aufgabentext"))) == question


def test_screen_reader_moves_the_focus(site, open_browser):
    """Where a screen reader moves the page's focus, the window's focus
    follows, so keys typed next reach that control."""
    reader = Reader(open_browser(), site.url)
    reader.focus("checkbox", "Subtraktion")
    reader.wait_focus("checkbox", "Subtraktion")
    reader.key("Space")
    reader.wait(lambda t: t.states(t.one("checkbox", "Subtraktion")).get("checked") == "true",
                "Subtraktion ticked by Space")
    reader.focus("textbox", "Deine Antwort")
    reader.wait_focus("textbox", "Deine Antwort")
    reader.browser.type_text("x = 1")
    reader.wait(lambda t: answer_of(t) == "x = 1", "the typed text in the answer line")
    # Tab goes on from there as in the window.
    reader.key("Tab", shift=True)
    reader.wait(lambda t: t.focused() and t.focused()[0] in ("listbox", "option"),
                'the focus on "Bausteine"')
    # An element the window cannot focus: the focus goes back to the window's.
    reader.focus("menuitem", "Ende")
    reader.wait(lambda t: t.focused() and t.focused()[0] in ("listbox", "option"),
                'the focus back on "Bausteine"')


@pytest.mark.parametrize("keys", ["Enter", "Space"])
def test_keys_on_an_element_press_its_control(site, open_browser, keys):
    """Enter and Space on a focused element press the control, once."""
    reader = Reader(open_browser(), site.url)
    reader.key(keys)
    equation = reader.wait_sentence(r"Aufgabe: (.+)").group(1)
    # The Tab is handled after anything the key did: a second press would
    # have posed another task by then.
    reader.key("Tab")
    tree = reader.wait_focus("checkbox", "Addition")
    assert tree.text(tree.one("group", "Aufgabe:")) == [equation], "the key pressed twice"
