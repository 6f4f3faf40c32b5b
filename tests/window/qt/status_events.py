"""The Qt window's status line as a screen reader hears it: zorvane runs on a display with the
accessibility bus of a private session bus, and this script, an AT-SPI client like Orca, types
into its fields and presses Search through AT-SPI, and listens for the events a screen reader
speaks. Each new status text must arrive once as a notification shown
(object:state-changed:showing, which Orca speaks for a notification that does not have the
focus), named by that text. Given Orca, Orca runs too and must say each text once.

Run as: xvfb-run -a dbus-run-session -- python3 status_events.py ZORVANE [ORCA]
Exits 77 (skipped) only where the accessibility bus cannot be started."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SKIP = 77

CONSONANTS = "B C D F G H J K L M N P R T V W X Z"
# What each step does through AT-SPI, and the status text a screen reader must then hear.
STEPS = [
    ("Pass Phrase", "\u043f\u0430\u0440\u043e\u043b\u044c",
     "6 characters of the pass phrase count as '?': phrases differing only in them give the "
     "same key"),
    ("Hex Key", "0123ABCD", "Hex key: 8 of 16 digits read, the other 8 count as 0"),
    ("Timecode hash", "SOT", None),
    ("Search", None, "First letter not allowed: use a consonant, " + CONSONANTS),
    ("Timecode hash", "BAG", None),
    ("Year", "2016", None),
    ("Start Month (1 -12)", "2", None),
    ("End Month", "2", None),
    ("Search", None, "45 minutes in 2016, months 2 to 2, under a key of 8 of 16 digits"),
    ("Timecode hash", "BQB", None),
    ("Search", None, "Middle letter not allowed: use a vowel, A E I O U Y"),
]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(condition, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        pump(0.1)
    fail("no " + what + " within %d s" % seconds)


def pump(seconds):
    """Lets pyatspi deliver the events that arrived, for about `seconds`."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def main():
    if len(sys.argv) < 2:
        fail("usage: status_events.py ZORVANE [ORCA]")
    zorvane = sys.argv[1]
    orca = sys.argv[2] if len(sys.argv) > 2 else None
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not os.environ.get("DISPLAY"):
        fail("run under a display and a session bus: xvfb-run -a dbus-run-session -- ...")
    if not os.path.exists(BUS_LAUNCHER):
        print("SKIP: no " + BUS_LAUNCHER + " (Debian's at-spi2-core) on this machine")
        sys.exit(SKIP)
    # A runtime folder of its own, where the readers' servers put their sockets.
    runtime = tempfile.mkdtemp(prefix="zorvane-runtime-")
    os.environ["XDG_RUNTIME_DIR"] = runtime
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"])
    children = [launcher]
    try:
        try:
            import pyatspi
        except ImportError:
            fail("no pyatspi for /usr/bin/python3: install python3-pyatspi (scripts/install-deps)")
        run(pyatspi, zorvane, orca, children, runtime)
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()
        shutil.rmtree(runtime, ignore_errors=True)


def run(pyatspi, zorvane, orca, children, runtime):
    heard = []  # (event type, role, name when the event came)
    def listen(event):
        try:
            role = event.source.getRole()
            name = event.source.name
        except Exception:  # an object already gone
            return
        if role == pyatspi.ROLE_NOTIFICATION:
            heard.append((event.type, event.detail1, name))
    pyatspi.Registry.registerEventListener(
        listen, "object:state-changed:showing", "object:property-change:accessible-name")
    pump(1)

    orca_log = None
    if orca:
        orca_log = tempfile.NamedTemporaryFile(prefix="orca-", suffix=".log", delete=False).name
        # Settings of its own, never the user's.
        home = tempfile.mkdtemp(prefix="orca-home-", dir=runtime)
        orca_env = dict(os.environ, XDG_DATA_HOME=home, XDG_CONFIG_HOME=home)
        children.append(subprocess.Popen([orca, "--replace", "--debug-file", orca_log],
                                         env=orca_env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL))
        pump(5)

    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    children.append(subprocess.Popen([zorvane], env=env))

    def find_window():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == "zorvane":
                return app
        return None
    app = wait_for(find_window, 30, "zorvane on the accessibility bus")

    def find(predicate):
        return pyatspi.findDescendant(app, predicate)
    status = wait_for(lambda: find(lambda x: x.getRole() == pyatspi.ROLE_NOTIFICATION), 20,
                      "status line with the notification role")
    pump(2)  # what the window says as it opens is not this test's
    heard.clear()

    inputs = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PUSH_BUTTON)
    expected = []
    for control, text, announced in STEPS:
        target = wait_for(lambda: find(lambda x: x.name == control and x.getRole() in inputs), 10,
                          "control " + control)
        if text is None:
            action = target.queryAction()
            action.doAction(0)
        else:
            target.queryEditableText().setTextContents(text)
        if announced is not None:
            expected.append(announced)
            wait_for(lambda: status.name == announced, 20, "status text %r" % announced)
            # Told once, after the line has stood still for a moment.
            pump(1.5)
    pump(1)

    shown = [name for kind, detail, name in heard
             if kind == "object:state-changed:showing" and detail == 1]
    named = [name for kind, _, name in heard if kind == "object:property-change:accessible-name"]
    print("status texts announced (shown): %r" % shown)
    for text in expected:
        if shown.count(text) != 1:
            fail("%r was announced %d times, not once" % (text, shown.count(text)))
        if text not in named:
            fail("%r never came as the status line's name" % text)
    if len(shown) != len(expected):
        fail("texts announced beyond the steps': %r" % [s for s in shown if s not in expected])

    if orca_log:
        pump(3)
        reader = children.pop(1)
        reader.terminate()
        try:
            reader.wait(15)
        except subprocess.TimeoutExpired:
            reader.kill()
        with open(orca_log, encoding="utf-8", errors="replace") as log:
            lines = [line.strip() for line in log if "SPEECH OUTPUT:" in line]
        os.unlink(orca_log)
        print("Orca said:\n  " + "\n  ".join(lines))
        # Orca writes its log through a buffer that it does not empty as it ends: what it said
        # last may be missing, so the last step is there to push the others out.
        for text in expected[:-1]:
            if sum(text in line for line in lines) != 1:
                fail("Orca said %r %d times, not once" % (text, sum(text in line for line in lines)))
        print("Orca said each status text once, the last one aside")
    print("PASS: each status text came once as a notification shown")


if __name__ == "__main__":
    main()
