"""Prints what the running program shows, read through AT-SPI.

atspi_texts.py box
atspi_texts.py menu COMMAND...
atspi_texts.py verse TEXT

box: waits for the program's message box and prints its texts, one line
each: "text: ..." for its labels and "button: ..." for its buttons.
menu: runs COMMAND, which opens the context menu (or one of its submenus)
and moves to its first item, and prints the menu's items, one line each:
"item: NAME<TAB>SHORTCUT", with " [x]" after the name of a ticked item.
verse: waits until the main window's description, what a screen reader
announces for it, is TEXT (the verse, a line break, its reference), and
prints it.

Qt lists no pop-up among the application's windows: the menu is met as a
screen reader meets it, through its item that takes the focus.

Exits non-zero, printing a line starting with "FAIL:", when there is
nothing to read within 30 seconds.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "orvalia"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, check):
    deadline = time.monotonic() + 30
    while True:
        while GLib.MainContext.default().iteration(False):
            pass
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("no " + what)
        time.sleep(0.05)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def find(root, roles):
    return pyatspi.findAllDescendants(
        root, lambda x: x is not None and x.getRole() in roles and showing(x))


def message_box(app):
    for window in app:
        if window is not None and window.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) \
                and showing(window) and find(window, (pyatspi.ROLE_PUSH_BUTTON,)):
            return window
    return None


def shortcut(item):
    try:
        action = item.queryAction()
    except NotImplementedError:
        return ""
    for index in range(action.nActions):
        binding = action.getKeyBinding(index)
        if binding:
            return binding
    return ""


def main():
    what = sys.argv[1]
    focused = []

    def heard(event):
        if event.detail1 and event.source is not None and \
                event.source.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM):
            focused.append(event.source)

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
    app = wait_for("application on the accessibility bus", application)
    if what == "box":
        box = wait_for("message box", lambda: message_box(app))
        for label in find(box, (pyatspi.ROLE_LABEL,)):
            if label.name:
                print("text: " + label.name)
        for button in find(box, (pyatspi.ROLE_PUSH_BUTTON,)):
            print("button: " + button.name)
    elif what == "verse":
        def described():
            for window in app:
                if window is not None and window.getRole() == pyatspi.ROLE_FRAME and \
                        showing(window) and window.description == sys.argv[2]:
                    return window.description
            return None
        print(wait_for("main window described as %r" % sys.argv[2], described))
    else:
        subprocess.run(sys.argv[2:], check=True)
        item = wait_for("focused menu item", lambda: focused[-1] if focused else None)
        for sibling in item.parent:
            if sibling is not None and sibling.getRole() in (pyatspi.ROLE_MENU_ITEM,
                                                             pyatspi.ROLE_CHECK_MENU_ITEM):
                ticked = " [x]" if sibling.getState().contains(pyatspi.STATE_CHECKED) else ""
                print("item: %s%s\t%s" % (sibling.name, ticked, shortcut(sibling)))


if __name__ == "__main__":
    main()
