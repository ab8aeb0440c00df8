#!/usr/bin/python3
"""Checks a catalogue's .ts files against the sources its texts come from.

    check_catalogue.py LUPDATE SOURCE_LANGUAGE INCLUDE_DIR SOURCE_LIST TS...

Each .ts file must say which language it is written from (SOURCE_LANGUAGE)
and into (its name's suffix), and, once lupdate has read the sources again
into a copy of it, hold a finished translation of every text the sources
mark, and nothing the sources no longer hold. A translation keeps what the
program fills in or acts on: the same %1, %2 ... markers, as many keyboard
accelerators (&) and line breaks, and the same spaces at either end.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def markers(text):
    return sorted(re.findall(r"%\d", text))


def accelerators(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def ends(text):
    return (len(text) - len(text.lstrip(" ")), len(text) - len(text.rstrip(" ")))


def check(lupdate, source_language, include_dir, source_list, ts_file, scratch):
    problems = []
    root = ET.parse(ts_file).getroot()
    language = os.path.splitext(os.path.basename(ts_file))[0].rsplit("_", 1)[1]
    if root.get("sourcelanguage") != source_language:
        problems.append(f"source language {root.get('sourcelanguage')!r}, not {source_language!r}")
    if not (root.get("language") or "").startswith(language):
        problems.append(f"language {root.get('language')!r}, not {language!r}")

    copy = os.path.join(scratch, os.path.basename(ts_file))
    shutil.copyfile(ts_file, copy)
    run = subprocess.run([lupdate, "-silent", "-source-language", source_language,
                          "-I", include_dir, "@" + source_list, "-ts", copy],
                         capture_output=True, text=True)
    if run.returncode != 0:
        problems.append(f"lupdate failed: {run.stderr}")
        return problems

    count = 0
    for context in ET.parse(copy).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source") or ""
            translation = message.find("translation")
            text = translation.text or ""
            where = f"{name}: {source!r}"
            kind = translation.get("type")
            if kind in ("unfinished", "vanished", "obsolete"):
                problems.append(f"{kind}: {where}")
                continue
            if not text.strip():
                problems.append(f"empty translation: {where}")
                continue
            if markers(text) != markers(source):
                problems.append(f"markers {markers(text)} for {markers(source)}: {where}")
            if accelerators(text) != accelerators(source):
                problems.append(f"{accelerators(text)} accelerators for "
                                f"{accelerators(source)}: {where}")
            if text.count("\n") != source.count("\n"):
                problems.append(f"{text.count(chr(10))} line breaks for "
                                f"{source.count(chr(10))}: {where}")
            if ends(text) != ends(source):
                problems.append(f"spaces at the ends differ: {where} -> {text!r}")
    if count == 0:
        problems.append("no texts at all")
    return problems


def main():
    lupdate, source_language, include_dir, source_list, *ts_files = sys.argv[1:]
    failed = 0
    with tempfile.TemporaryDirectory() as scratch:
        for ts_file in ts_files:
            problems = check(lupdate, source_language, include_dir, source_list, ts_file, scratch)
            for problem in problems:
                print(f"FAIL {os.path.basename(ts_file)}: {problem}")
            failed += bool(problems)
            if not problems:
                print(f"ok {os.path.basename(ts_file)}")
    print(f"{len(ts_files) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
