#!/usr/bin/env python3
"""Checks that every source of the project is compiled with the project's
options (Orvalia::CompileOptions): a target that links neither one of the
libraries nor the options themselves is built without the warnings, or
without the sanitizer of a sanitizer build, and its faults go unseen.

Usage: check_compile_options.py <compile_commands.json> <flag>...
"""
import json
import shlex
import sys


def main() -> int:
    commands = json.load(open(sys.argv[1]))
    required = sys.argv[2:]
    faults = []
    for entry in commands:
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        lacking = [flag for flag in required if flag not in arguments]
        if lacking:
            faults.append(f"{entry['file']}: built without {' '.join(lacking)}")
    for fault in faults:
        print(fault)
    print(f"{len(commands)} sources, {len(faults)} built without the project's options")
    return 1 if faults or not commands else 0


if __name__ == "__main__":
    sys.exit(main())
