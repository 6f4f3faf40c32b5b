"""The window's scenarios (tests/window/scenarios.txt) for the page's suite: the table read into
steps, and a runner that plays them through a driver and says which expectations failed, as
tests/window/scenario.h does for the native windows."""
import re

_WORD = re.compile(r'"((?:[^"\\]|\\.)*)"|(\S+)')
_ESCAPE = re.compile(r'\\(u[0-9a-fA-F]{4}|.)')


class Word(str):
    """A word of a step; `quoted` tells a text from a name."""

    def __new__(cls, text, quoted):
        word = super().__new__(cls, text)
        word.quoted = quoted
        return word


def _unescape(text):
    def one(match):
        code = match.group(1)
        if code[0] == "u" and len(code) == 5:
            return chr(int(code[1:], 16))
        return {"r": "\r", "n": "\n"}.get(code, code)
    return _ESCAPE.sub(one, text)


def read_scenarios(table):
    """The scenarios of the table: dicts of name, only (the bindings it is kept to) and steps,
    each step a dict of line, words and, for each-keystroke, its expectations."""
    scenarios, block = [], None
    for number, line in enumerate(table.splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        words = [Word(_unescape(m.group(1)), True) if m.group(1) is not None
                 else Word(m.group(2), False) for m in _WORD.finditer(line)]
        if words[0] == "scenario":
            scenarios.append({"name": words[1], "only": [], "steps": []})
            block = None
        elif words[0] == "only":
            scenarios[-1]["only"] = list(words[1:])
        elif words[0] == "end":
            block = None
        elif block is not None:
            block["each"].append({"line": number, "words": words})
        else:
            step = {"line": number, "words": words, "each": []}
            scenarios[-1]["steps"].append(step)
            if words[0] == "each-keystroke":
                block = step
    return scenarios


def scenarios_for(path, binding):
    with open(path, encoding="utf-8") as table:
        return [s for s in read_scenarios(table.read()) if not s["only"] or binding in s["only"]]


class Runner:
    """Plays a scenario through a driver, which has: open(command_line) -> year, type, put,
    erase, click, press, key(control, "Enter" or "Escape"), tab(control), set_slice(ms),
    at_first_line(events, watched) with events as (verb, control, argument) and watched the
    controls whose texts to note, seen_at_first_line() -> {control: text}, text, caption,
    enabled, focused, first_line_in_view, caret, tooltip, key_bytes (None where it cannot be
    read); and
    values(): key_line(phrase), results(key, triad, year, first, last), found(...)."""

    def __init__(self, scenario, driver):
        self.scenario, self.driver, self.failures = scenario, driver, []
        self.year, self.pending = 0, []

    def run(self):
        for step in self.scenario["steps"]:
            try:
                self.do(step)
            except Exception as e:  # a step that cannot run fails, and the next still runs
                self.fail(step, "%s: %s" % (type(e).__name__, e))
        return self.failures

    def fail(self, step, what):
        self.failures.append("scenarios.txt line %d: %s" % (step["line"], what))

    def do(self, step):
        w = step["words"]
        if w[0] == "open":
            self.year = self.driver.open(w[1] if len(w) > 1 else "")
        elif w[0] == "slice":
            self.driver.set_slice(int(w[1]))
        elif w[0] == "at-first-line":
            self.pending.append((w[1], w[2], w[3] if len(w) > 3 else None))
        elif w[0] == "each-keystroke":
            typed = ""
            for c in w[2]:
                self.driver.type(w[1], c)
                typed += c
                for expectation in step["each"]:
                    self.expect(expectation, typed)
        elif w[0] == "expect":
            self.expect(step, "")
        elif w[0] == "expect-at-first-line":
            seen = self.driver.seen_at_first_line()
            want = self.value(w, 3, "")
            if w[1] not in seen:
                self.fail(step, "%s was never seen at a first result line" % w[1])
            elif seen[w[1]] != want:
                self.fail(step, "%s was %r, not %r" % (w[1], seen[w[1]], want))
        else:
            if self.pending:
                watched = self.watched_after(step)
                self.driver.at_first_line(self.pending, watched)
                self.pending = []
            self.act(w)

    def watched_after(self, trigger):
        steps = self.scenario["steps"]
        later = steps[steps.index(trigger):]
        return [s["words"][1] for s in later if s["words"][0] == "expect-at-first-line"]

    def act(self, w):
        verb = w[0]
        if verb in ("type", "put"):
            getattr(self.driver, verb)(w[1], w[2])
        elif verb in ("erase", "click", "press", "tab"):
            getattr(self.driver, verb)(w[1])
        elif verb == "key":
            self.driver.key(w[1], w[2])
        else:
            raise ValueError("no such step: " + verb)

    def value(self, w, at, typed):
        v = w[at]
        if v.quoted:
            return str(v)
        if v == "typed":
            return typed
        if v == "year-line":
            return " %d" % self.year
        if v == "key-line":
            return self.driver.key_line(self.value(w, at + 1, typed)) + "\r\n"
        search = [str(a) for a in w[at + 1:at + 6]]
        if v == "results":
            return "".join(line + "\r\n" for line in self.driver.results(*search))
        if v == "first-result":
            return self.driver.results(*search)[0] + "\r\n"
        if v == "found":
            count = len(self.driver.results(*search))
            return "%d minute%s in %04d, months %s to %s" % (
                count, "" if count == 1 else "s", int(search[2]), search[3], search[4])
        raise ValueError("no such value: " + v)

    def expect(self, step, typed):
        w = step["words"]
        control, what = w[1], w[2]
        if what == "=":
            want = self.value(w, 3, typed)
            if control == "key":
                got = self.driver.key_bytes()
                if got is not None and got != self.driver.key_bytes_of(want):
                    self.fail(step, "the key is not %r" % want)
                return
            got = self.driver.caption() if control == "caption" else self.driver.text(control)
            if got != want:
                self.fail(step, "%s shows %r, not %r" % (control, got, want))
        elif what in ("enabled", "disabled"):
            if self.driver.enabled(control) != (what == "enabled"):
                self.fail(step, "%s is not %s" % (control, what))
        elif what == "focused":
            if not self.driver.focused(control):
                self.fail(step, "%s does not have the focus" % control)
        elif what == "first-line-in-view":
            if not self.driver.first_line_in_view(control):
                self.fail(step, "%s does not show its first line" % control)
        elif what == "tooltip":
            tip = self.driver.tooltip(control)
            if tip != str(w[3]):
                self.fail(step, "%s's tip is %r" % (control, tip))
        elif what == "caret":
            caret = self.driver.caret(control)
            if caret != int(w[3]):
                self.fail(step, "%s's caret stands at %d" % (control, caret))
        else:
            raise ValueError("no such expectation: " + what)
