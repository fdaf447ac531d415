#!/usr/bin/env python3
"""Checks that every include in src/ points down the layers of src/layers.txt.

A file may include headers of its own folder and of the folders listed
above its own; main.cpp may include anything. Every core folder must come
before every screens folder. Prints one line per fault and exits 1 when
there is any, 0 when the layering holds.

    check_layers.py [SRC_DIR]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(src):
    with open(os.path.join(src, "layers.txt"), encoding="utf-8") as f:
        return [line.strip() for line in f if line[:1].isalpha()]


def folder_of(path):
    """The folder part of a path relative to src/ ("" for main.cpp)."""
    return os.path.dirname(path).replace(os.sep, "/")


def order_faults(layers):
    faults = []
    seen_screens = None
    for folder in layers:
        if folder.endswith("/screens") and seen_screens is None:
            seen_screens = folder
        if folder.endswith("/core") and seen_screens:
            faults.append(f"layers.txt: core {folder} is listed after screens {seen_screens}")
    return faults


def include_faults(src, layers):
    rank = {folder: i for i, folder in enumerate(layers)}
    faults = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(root, name), src)
            own = folder_of(path)
            if own == "":
                continue  # main.cpp sits above everything
            if own not in rank:
                faults.append(f"src/{path}: folder {own} is not a line of layers.txt")
                continue
            with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = folder_of(match.group(1))
                    if target not in rank:
                        faults.append(f"src/{path}:{number}: includes {match.group(1)}, "
                                      f"which is in no layer")
                    elif rank[target] > rank[own]:
                        faults.append(f"src/{path}:{number}: includes {match.group(1)}; "
                                      f"{target} is above {own}")
    return faults


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    layers = read_layers(src)
    faults = order_faults(layers) + include_faults(src, layers)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
