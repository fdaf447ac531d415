#!/usr/bin/env python3
"""Checks that every include in src/ points down the layers of src/layers.txt.

A file may include headers of its own folder and of the folders listed
above its own; main.cpp may include anything. A folder two below a
subsystem (games/maze/core) belongs to a room of it, and no room includes
another room of the same subsystem, whatever their lines; any other folder
reaches into a room only when it is listed after the whole room (the
games menu, the main menu), so that what rooms share lives outside them. Every core folder must come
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


def room_of(folder):
    """The room a folder belongs to ("games/maze" for games/maze/core), or None."""
    parts = folder.split("/")
    return "/".join(parts[:2]) if len(parts) == 3 else None


def room_fault(own, target, rank):
    """Why an include from folder own into folder target breaks a room, or None."""
    a, b = room_of(own), room_of(target)
    if b is None or a == b:
        return None
    if a is not None and a.split("/")[0] == b.split("/")[0]:
        return f"{a} and {b} are rooms of their own"
    last = max(i for folder, i in rank.items() if room_of(folder) == b)
    if rank[own] < last:
        return f"{own} comes before the end of the room {b}; only folders after it reach into it"
    return None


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
                    elif why := room_fault(own, target, rank):
                        faults.append(f"src/{path}:{number}: includes {match.group(1)}; {why}")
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
