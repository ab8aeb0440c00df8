#!/usr/bin/env python3
"""Checks that the sources include across the layers only as the design
allows, and prints every include that does not.

  check_includes.py SOURCE_ROOT QTCORE_INCLUDE_DIR

- The layers: app may include skin, labels, credits and framework; skin,
  labels and credits only framework and themselves; framework nothing above
  it; the Bible helper (bible) nothing of the program.
- Inside the framework the concerns build on each other in one direction:
  core, then io and text, paint, bitmap, screen, and controls on top.
- The errors and events of core, io and text need QtCore alone: they include
  no other Qt module and nothing of the framework but each other.
- Every X11 header (X11, xcb and Qt's native X11 interface) is included in
  framework/screen only.
"""
import os
import re
import sys

LAYERS = {
    "app": {"app", "skin", "labels", "credits", "framework"},
    "skin": {"skin", "framework"},
    "labels": {"labels", "framework"},
    "credits": {"credits", "framework"},
    "framework": {"framework"},
    "bible": {"bible"},
}

CONCERNS = {
    "core": {"core"},
    "io": {"core", "io"},
    "text": {"core", "io", "text"},
    "paint": {"core", "io", "text", "paint"},
    "bitmap": {"core", "io", "text", "paint", "bitmap"},
    "screen": {"core", "io", "text", "paint", "bitmap", "screen"},
    "controls": {"core", "io", "text", "paint", "bitmap", "screen", "controls"},
}

# Of core, what the QtCore-only part holds; the application is above it.
CORE_ONLY = {"core/errortext", "core/events", "core/exceptions", "core/systemerror"}

X11 = re.compile(r"^(X11/|xcb/|QtGui/qguiapplication_platform\.h$)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def core_only(relative):
    """Whether a file under src/framework needs QtCore alone."""
    stem = os.path.splitext(relative)[0]
    return stem in CORE_ONLY or relative.split("/")[0] in ("io", "text")


def check_file(root, path, qtcore):
    faults = []
    relative = os.path.relpath(path, root)
    layer = relative.split("/")[0]
    inside = os.path.relpath(path, os.path.join(root, "framework")) if layer == "framework" else None
    concern = inside.split("/")[0] if inside and "/" in inside else None
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, name = match.groups()
            where = f"{relative}:{number}: {line.strip()}"
            if quote == '"' and "/" in name:
                target = name.split("/")[0]
                if target in LAYERS and target not in LAYERS.get(layer, set()):
                    faults.append(f"{where}: {layer} may not include {target}")
                if layer == "framework" and target == "framework" and concern in CONCERNS:
                    parts = name.split("/")
                    to = parts[1] if len(parts) > 2 else None
                    if to and to not in CONCERNS[concern]:
                        faults.append(f"{where}: framework/{concern} may not include framework/{to}")
                    if to and core_only(inside) and not core_only("/".join(parts[1:])):
                        faults.append(f"{where}: {inside} needs QtCore alone")
            if quote == "<":
                if X11.match(name) and not (layer == "framework" and concern == "screen"):
                    faults.append(f"{where}: X11 is included in framework/screen only")
                if (layer == "framework" and inside and core_only(inside)
                        and re.match(r"^(Qt[A-Za-z]*/)?Q[A-Z]", name)):
                    header = name.split("/")[-1]
                    if not os.path.exists(os.path.join(qtcore, header)):
                        faults.append(f"{where}: {inside} needs QtCore alone")
    return faults


def main():
    root, qtcore = sys.argv[1], sys.argv[2]
    faults = []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                faults += check_file(root, os.path.join(folder, name), qtcore)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) across the layers' rules")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
