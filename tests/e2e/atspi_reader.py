"""Reads the running program through AT-SPI, as a screen reader does.

atspi_reader.py PROGRAM LOG VERSE REFERENCE

Starts PROGRAM (its output going to LOG) once it listens for the pictures'
state changes, so that the program hears of the listener as it starts, and
checks, with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same session bus:
- the main window, once active, holds the focus itself and has the verse,
  then its reference, as its description: what a screen reader announces
  when the window comes up;
- pressing "Notizie" through the Action interface returns, and the about box
  opens after;
- while the box is open "Notizie" and "Chiudi" are not sensitive, and each
  says so in a state-changed event; after the box is closed they are
  sensitive again and say so;
- pressing "Chiudi" through the Action interface ends the program with
  status 0.
Prints "ok" or a line starting with "FAIL:" and exits non-zero.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The application on the bus goes by Qt's application name, the
# executable's; its main window by the program's title.
APP_NAME = "orvalia"
TITLE = "Orvalia"
BOX_TITLE = " Informazioni sul programma"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, seconds, check):
    """Runs check every 50 ms, delivering AT-SPI events in between, until it
    returns something true."""
    deadline = time.monotonic() + seconds
    while True:
        while GLib.MainContext.default().iteration(False):
            pass
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("no " + what + " within %d s" % seconds)
        time.sleep(0.05)


def states(accessible):
    return accessible.getState()


def descendants(root, role, name):
    found = pyatspi.findAllDescendants(
        root, lambda x: x is not None and x.getRole() == role and x.name == name)
    return found


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def top_window(app, role, name):
    for child in app:
        if child is not None and child.getRole() == role and child.name == name:
            if states(child).contains(pyatspi.STATE_SHOWING):
                return child
    return None


def press(accessible):
    action = accessible.queryAction()
    for index in range(action.nActions):
        if action.getName(index) == "Press":
            action.doAction(index)
            return
    fail("%s has no Press action" % accessible.name)


def main():
    program, log, verse, reference = sys.argv[1:5]
    sensitivity = []

    def heard(event):
        if event.source is not None and event.source.name in ("Notizie", "Chiudi"):
            sensitivity.append((event.source.name, event.detail1))

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:sensitive")
    with open(log, "w") as output:
        running = subprocess.Popen([program], stdout=output, stderr=output)

    app = wait_for("application on the accessibility bus", 30, application)
    window = wait_for("main window", 30, lambda: top_window(app, pyatspi.ROLE_FRAME, TITLE))
    wait_for("active main window", 30, lambda: states(window).contains(pyatspi.STATE_ACTIVE))

    # What the screen reader speaks as the window comes up: its name, then
    # its description; the focused object is the window itself.
    if window.description != verse + "\n" + reference:
        fail("the window's description is %r" % window.description)
    wait_for("focus on the main window", 10,
             lambda: states(window).contains(pyatspi.STATE_FOCUSED))

    pictures = {}
    for name in ("Notizie", "Chiudi"):
        found = descendants(window, pyatspi.ROLE_PUSH_BUTTON, name)
        if len(found) != 1:
            fail("%d buttons named %s" % (len(found), name))
        pictures[name] = found[0]
        if not states(found[0]).contains(pyatspi.STATE_SENSITIVE):
            fail(name + " is not sensitive before the box opens")

    press(pictures["Notizie"])
    box = wait_for("about box", 30, lambda: top_window(app, pyatspi.ROLE_DIALOG, BOX_TITLE))
    for name, picture in pictures.items():
        if states(picture).contains(pyatspi.STATE_SENSITIVE):
            fail(name + " is sensitive while the about box is open")
    wait_for("events that the pictures turned insensitive", 10,
             lambda: {("Notizie", 0), ("Chiudi", 0)} <= set(sensitivity))

    sensitivity.clear()
    ok_buttons = descendants(box, pyatspi.ROLE_PUSH_BUTTON, "OK")
    if len(ok_buttons) != 1:
        fail("%d OK buttons in the about box" % len(ok_buttons))
    press(ok_buttons[0])
    wait_for("about box closed", 30, lambda: top_window(app, pyatspi.ROLE_DIALOG, BOX_TITLE) is None)
    wait_for("events that the pictures turned sensitive again", 10,
             lambda: {("Notizie", 1), ("Chiudi", 1)} <= set(sensitivity))
    for name, picture in pictures.items():
        if not states(picture).contains(pyatspi.STATE_SENSITIVE):
            fail(name + " is not sensitive after the about box closed")

    press(pictures["Chiudi"])
    try:
        status = running.wait(timeout=10)
    except subprocess.TimeoutExpired:
        running.kill()
        fail("the program did not end when Chiudi was pressed")
    if status != 0:
        fail("the program ended with status %d" % status)
    print("ok")


main()
