#!/usr/bin/env python3
"""Checks that no include in station/ runs from a lower library up to a higher one.

The layers are the folders station/CMakeLists.txt adds, bottom first. A file belongs to the
folder with the longest matching path; it may include headers of its own folder and of folders
added before it. Tests and test helpers (tests/, testing/) may include anything: they wire whole
stations together.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
STATION = ROOT / "station"


def layers():
    text = (STATION / "CMakeLists.txt").read_text()
    return ["station/" + d for d in re.findall(r"^add_subdirectory\(([\w/]+)\)", text, re.M)]


def folder_of(path, order):
    best = None
    for folder in order:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    order = layers()
    rank = {folder: i for i, folder in enumerate(order)}
    problems = []
    for source in sorted(STATION.rglob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        relative = source.relative_to(ROOT).as_posix()
        if "/tests/" in relative or "/testing/" in relative:
            continue
        own = folder_of(relative, order)
        if own is None:
            problems.append(f"{relative}: in no library folder of station/CMakeLists.txt")
            continue
        for number, line in enumerate(source.read_text().splitlines(), 1):
            match = re.match(r'\s*#include "(station/[^"]+)"', line)
            if not match:
                continue
            target = folder_of(match.group(1), order)
            if target is None:
                problems.append(f"{relative}:{number}: {match.group(1)} is in no library folder")
            elif rank[target] > rank[own]:
                problems.append(
                    f"{relative}:{number}: {own} includes {match.group(1)} of {target}, "
                    "which is built on top of it")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
