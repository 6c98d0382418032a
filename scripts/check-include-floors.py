#!/usr/bin/env python3
"""Checks that every quoted include in src/ runs down the floors, never up, and that the targets
link as the floors say.

Each folder names the floors right below it; a file may include its own folder and anything that
lies below it through that table. A folder missing from the table fails the check, so a new folder
gets its floor when it is made; so does a folder of the table that the README's layout leaves out.
Each folder is one target of its CMakeLists.txt: it links every floor the table puts right below it
and no library of the tree that lies above it or beside it.

Usage: check-include-floors.py [root]   (root defaults to the repository holding this script)
"""
import re
import sys
from pathlib import Path

FLOORS = {
    "os": [],
    "rtl": ["os"],
    "util": ["rtl"],
    "recfile": ["util"],
    "structs": ["recfile"],
    "nsi": ["structs"],
    "messages/core": ["recfile"],
    "draw": [],
    "controls/core": ["draw", "rtl"],
    "ui": ["draw", "rtl"],
    "controls/drivefolder": ["rtl"],
    "controls": ["controls/core", "controls/drivefolder", "ui", "messages/core", "recfile"],
    "messages": ["controls"],
    "grid": ["structs", "controls/core"],
    "grid/win": ["grid", "controls"],
    "menu": ["grid/win"],
    "extctl/dates": ["util"],
    "extctl": ["extctl/dates", "controls", "messages"],
    "wizard/engine": ["structs", "controls/core"],
    "wizard/destination": ["rtl"],
    "wizard": ["wizard/engine", "wizard/destination", "grid/win", "messages"],
    "resources": [],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ADD_LIBRARY = re.compile(r"\badd_library\(\s*([\w:]+)")
LINK = re.compile(r"\btarget_link_libraries\(\s*([\w:]+)([^)]*)\)")


def floor_of(path):
    """The longest folder of the table that holds path (a path relative to src/), or None."""
    parts = Path(path).parts[:-1]
    for n in range(len(parts), 0, -1):
        folder = "/".join(parts[:n])
        if folder in FLOORS:
            return folder
    return None


def below(folder):
    seen, todo = set(), list(FLOORS[folder])
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo.extend(FLOORS[f])
    return seen


def link_faults(src):
    """What the targets' link lists say against the table: a library of the tree a folder links that
    its floor does not allow, and a floor of the table the folder does not link."""
    folder_of, links = {}, {}
    for cmake in sorted(src.rglob("CMakeLists.txt")):
        folder = cmake.parent.relative_to(src).as_posix()
        text = re.sub(r"#.*", "", cmake.read_text(encoding="utf-8"))
        for target in ADD_LIBRARY.findall(text):
            folder_of[target] = folder
        for target, libs in LINK.findall(text):
            links.setdefault(target, []).extend(libs.split())
    faults = [f"src/{f}: no target is made in its CMakeLists.txt" for f in FLOORS if f not in folder_of.values()]
    for target, folder in sorted(folder_of.items(), key=lambda t: t[1]):
        if folder not in FLOORS:
            continue
        linked = {folder_of[lib] for lib in links.get(target, []) if lib in folder_of} - {folder}
        faults += [f"src/{folder}: {target} links {f}, which its floor does not allow"
                   for f in sorted(linked - below(folder))]
        faults += [f"src/{folder}: stands on {f} by the table, but {target} does not link it"
                   for f in FLOORS[folder] if f not in linked]
    return faults


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    src = root / "src"
    faults = [f"table: {f} stands on {g}, which has no floor" for f, gs in FLOORS.items() for g in gs if g not in FLOORS]
    if faults:
        print("\n".join(faults))
        return 1
    readme = (root / "README.md").read_text(encoding="utf-8")
    faults += [f"README.md: the layout does not name src/{f}/" for f in FLOORS if f"src/{f}/" not in readme]
    faults += link_faults(src)
    allowed = {f: below(f) | {f} for f in FLOORS}
    for file in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
        rel = file.relative_to(src).as_posix()
        mine = floor_of(rel)
        if mine is None:
            faults.append(f"src/{rel}: its folder has no floor in {Path(__file__).name}")
            continue
        for no, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            theirs = floor_of(m.group(1))
            if theirs is None:
                faults.append(f"src/{rel}:{no}: \"{m.group(1)}\" names no folder of a floor")
            elif theirs not in allowed[mine]:
                faults.append(f"src/{rel}:{no}: {mine} includes \"{m.group(1)}\" from {theirs}, a floor above it")
    print("\n".join(faults) if faults else "every include in src/ runs down the floors, every target links its floors")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
