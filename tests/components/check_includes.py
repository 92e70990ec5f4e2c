#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""The component layer's include graph: a file pair (x.h with x.cpp) is one
node, and an include of another pair's header an edge. Fails when a file of
the layer includes a header from outside it in quotes, or when the pairs
form a cycle; otherwise prints the pairs in layers, lowest first. With
--readme, also fails when that file's table of the layers (the rows
"| layer | pairs |" under "## The files, in layers") lists other layers.

    check_includes.py [--readme README] COMPONENTS_DIR [OTHER_FILE...]

Each OTHER_FILE (a test helper that must stand on the layer alone) may
include only the layer's headers and its own."""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
TABLE_HEADING = "## The files, in layers"
TABLE_ROW = re.compile(r"^\|\s*(\d+)\s*\|(.*)\|\s*$")


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8"))


def cycle_in(left):
    """One cycle among pairs that each include another of them."""
    path = [min(left)]
    while path[-1] not in path[:-1]:
        path.append(min(left[path[-1]] & left.keys()))
    return path[path.index(path[-1]):]


def readme_layers(path):
    """The layers the README's table lists, lowest first, or None when it
    has no such table."""
    lines = path.read_text(encoding="utf-8").splitlines()
    if TABLE_HEADING not in lines:
        return None
    levels = {}
    for line in lines[lines.index(TABLE_HEADING) + 1:]:
        if line.startswith("#"):
            break
        row = TABLE_ROW.match(line)
        if row:
            levels[int(row.group(1))] = sorted(re.findall(r"`([^`]+)`", row.group(2)))
    if not levels:
        return None
    return [levels.get(n, []) for n in range(max(levels) + 1)]


def table_faults(path, levels):
    listed = readme_layers(path)
    if listed is None:
        return [f"{path.name} has no table of the layers under \"{TABLE_HEADING}\""]
    faults = []
    for number in range(max(len(listed), len(levels))):
        have = listed[number] if number < len(listed) else []
        want = levels[number] if number < len(levels) else []
        if have != want:
            faults.append(f"{path.name} lists layer {number} as [{' '.join(have)}], "
                          f"the includes give [{' '.join(want)}]")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--readme", type=pathlib.Path)
    parser.add_argument("components", type=pathlib.Path)
    parser.add_argument("others", type=pathlib.Path, nargs="*")
    arguments = parser.parse_args()
    layer = arguments.components
    headers = {p.name for p in layer.glob("*.h")}
    faults = []
    edges = {}
    for path in sorted(layer.glob("*.h")) + sorted(layer.glob("*.cpp")):
        node = path.stem
        edges.setdefault(node, set())
        for name in includes(path):
            if name not in headers:
                faults.append(f"{path.name} includes {name}, which is not the layer's")
            elif pathlib.Path(name).stem != node:
                edges[node].add(pathlib.Path(name).stem)
    for other in arguments.others:
        own = other.with_suffix(".h").name
        for name in includes(other):
            if name not in headers and name != own:
                faults.append(f"{other.name} includes {name}, which is not the layer's")

    # Peel off the pairs that include no pair left; what never peels is a cycle.
    levels = []
    left = dict(edges)
    while left:
        ready = sorted(n for n, to in left.items() if not (to & left.keys()))
        if not ready:
            faults.append(f"these pairs include each other in a cycle: {' -> '.join(cycle_in(left))}")
            break
        levels.append(ready)
        for n in ready:
            del left[n]
    # With a cycle there are no layers to hold the table against.
    if arguments.readme and not left:
        faults += table_faults(arguments.readme, levels)

    for number, level in enumerate(levels):
        print(f"{number}: {' '.join(level)}")
    for fault in faults:
        print(f"FAIL: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
