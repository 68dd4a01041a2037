#!/usr/bin/python3
"""Reads and works the real window through the system's accessibility client (AT-SPI), as a
screen reader does: the window is a frame named by its title; Convert and Quit are push buttons
whose action runs them; the text box is one multi-line text named "Converted lines"; no object
that takes the focus is without a name or a size. Pressing Convert through the interface opens
"Select a Morvo file", where the old file's path is set and Open pressed, again through the
interface; the message is a modal dialog whose text, symbol ("Information") and OK button a reader
finds, OK (framed) announced as the focus as the message opens, and no nameless object that takes
the focus; the text box holds the new file's lines right away. OK closes the message and Quit ends
the program with exit status 0.

The reader listens before the program starts, as a screen reader runs before the programs it
reads: the program learns from the accessibility registry, as it starts, which events a reader
listens for.

Usage: screen-reader.py PROGRAM OLD_FILE EXPECTED_NEW_FILE TREE_FILE LOG_FILE
The tree as the reader saw it at each step is written to TREE_FILE for a person to read; the
program's output goes to LOG_FILE.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Morvo51 / 52 / 53 to Morvo54 Ini Converter"
WAIT_SECONDS = 20

program, old_file, expected_file, tree_file, log_file = sys.argv[1:6]
tree_out = open(tree_file, "w", encoding="utf-8")
running = None


def fail(message):
    print(f"FAILED: {message}", file=sys.stderr)
    if running:
        running.kill()
    sys.exit(1)


# The objects announced as taking the focus, latest last, as a screen reader hears them, each
# with its role and name as heard then.
focus_events = []


def heard_focus(event):
    if event.detail1 == 1:
        try:
            said = f"{event.source.getRoleName()} \"{event.source.name}\""
        except Exception:  # gone already
            said = "?"
        focus_events.append((event.source, said))


pyatspi.Registry.registerEventListener(heard_focus, "object:state-changed:focused")


def hear_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, find):
    end = time.time() + WAIT_SECONDS
    while time.time() < end:
        hear_events()
        try:
            found = find()
        except Exception:  # an object may go away while it is read: look again
            found = None
        if found:
            return found
        time.sleep(0.2)
    shown = [f"{w.getRoleName()} \"{w.name}\" {sorted(states(w))}"
             for app in pyatspi.Registry.getDesktop(0) if app is not None for w in app if w is not None]
    heard = [said for _, said in focus_events]
    fail(f"{what} did not appear; the windows are {shown}; the focus was announced on {heard}")


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def size(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.width, extents.height


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def write_tree(heading, root):
    tree_out.write(f"== {heading}\n")

    def node(accessible, depth):
        width, height = size(accessible)
        line = f"{'  ' * depth}{accessible.getRoleName()} \"{accessible.name}\" {width}x{height}"
        line += f" [{', '.join(sorted(states(accessible)))}]"
        if actions(accessible):
            line += f" actions={actions(accessible)}"
        text = text_of(accessible)
        if text:
            line += f" text={text[:60]!r}{'...' if len(text) > 60 else ''}"
        tree_out.write(line + "\n")
        for child in accessible:
            if child is not None:
                node(child, depth + 1)

    node(root, 0)
    tree_out.flush()


def program_window(title, roles):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == title and window.getRoleName() in roles \
                    and "showing" in states(window):
                return window
    return None


def find(root, role, name):
    return [a for a in walk(root) if a.getRoleName() == role and a.name == name and "showing" in states(a)]


def press(accessible, what):
    names = actions(accessible)
    if not names:
        fail(f"{what} has no action")
    if not accessible.queryAction().doAction(0):
        fail(f"{what}'s action \"{names[0]}\" failed")


# ---- The window, as the reader meets it.
hear_events()
running = subprocess.Popen([program], stdout=open(log_file, "w"), stderr=subprocess.STDOUT)
frame = wait_for(f"the frame \"{TITLE}\"", lambda: program_window(TITLE, {"frame"}))
write_tree("the window", frame)
buttons = {}
for name in ("Convert", "Quit"):
    found = find(frame, "push button", name)
    if len(found) != 1:
        fail(f"{len(found)} push buttons named \"{name}\"")
    buttons[name] = found[0]
    if actions(found[0])[:1] != ["Press"]:
        fail(f"\"{name}\" offers {actions(found[0])}, not Press")
memos = [a for a in walk(frame) if a.getRoleName() == "text"]
if [m.name for m in memos] != ["Converted lines"]:
    fail(f"the text objects are {[m.name for m in memos]}, not one \"Converted lines\"")
memo = memos[0]
if "multi line" not in states(memo) or text_of(memo) is None:
    fail(f"\"Converted lines\" is not a multi-line text: {states(memo)}")


def check_focusable_named(root):
    for accessible in walk(root):
        if "focusable" in states(accessible) and (not accessible.name or 0 in size(accessible)):
            fail(f"a focusable {accessible.getRoleName()} \"{accessible.name}\" of {size(accessible)}")


check_focusable_named(frame)

# ---- Convert, pressed through the interface, asks for the old file.
press(buttons["Convert"], "Convert")
chooser = wait_for("\"Select a Morvo file\"", lambda: program_window("Select a Morvo file", {"dialog", "file chooser"}))
name_box = wait_for("the file name box", lambda: [a for a in walk(chooser)
                                                  if a.getRoleName() == "text" and "focused" in states(a)])[0]
name_box.queryEditableText().setTextContents(old_file)
opened = find(chooser, "push button", "Open")
if not opened:
    fail("\"Select a Morvo file\" has no Open button")
press(opened[0], "Open")

# ---- The message: a modal dialog with its text and its button.
message = wait_for("the message \"Information\"", lambda: program_window("Information", {"dialog", "alert"}))
if "modal" not in states(message):
    fail(f"the message is not modal: {states(message)}")
texts = [text_of(a) for a in walk(message) if a.getRoleName() == "label"]
if "Saved as Morvo54.ini" not in texts:
    fail(f"the message's texts are {texts}")
symbols = [a.name for a in walk(message) if a.getRoleName() == "image"]
if symbols != ["Information"]:
    fail(f"the message's pictures are named {symbols}, not \"Information\"")
ok = find(message, "push button", "OK")
if len(ok) != 1 or actions(ok[0])[:1] != ["Press"]:
    fail("the message has no OK push button with Press")
wait_for("the message taking the focus", lambda: "active" in states(message))
wait_for("OK announced as the focus", lambda: focus_events and focus_events[-1][0] == ok[0])
if "focused" not in states(ok[0]):
    fail(f"OK is announced but not focused: {sorted(states(ok[0]))}")
check_focusable_named(message)
write_tree("the message", message)

# ---- The text box holds the new file's lines as soon as the message shows.
with open(expected_file, "rb") as expected:
    lines = expected.read().decode("cp1252").split("\r\n")[:-1]
shown = text_of(memo).split("\n")
if shown != [line.replace("\r", "") for line in lines]:
    fail(f"\"Converted lines\" reads {len(shown)} lines, not the {len(lines)} of the new file")

press(ok[0], "OK")
wait_for("the message closing", lambda: program_window("Information", {"dialog", "alert"}) is None or None)
write_tree("after the message", frame)
press(buttons["Quit"], "Quit")
try:
    status = running.wait(WAIT_SECONDS)
except subprocess.TimeoutExpired:
    fail("Quit did not end the program")
running = None
if status != 0:
    fail(f"the program ended with exit status {status}")
print(f"screen reader: {len(shown)} lines read, Convert, Open, OK and Quit pressed; "
      f"the focus announced on {[said for _, said in focus_events]}")
