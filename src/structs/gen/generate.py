#!/usr/bin/env python3
"""Regenerates the record classes, their layout table and the screen-to-structure map.

Usage: generate.py          write the checked-in files
       generate.py --check  fail when a checked-in file differs from what the scripts make
"""
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent.parent
OUTPUTS = {
    "gen_record_classes.py": ["src/structs/BoibClasses.h", "tools/zol5pack/BoibLayouts.cpp"],
    "gen_screen_map.py": ["src/structs/ScreenStructMap.cpp"],
}


def run(target_of):
    for script, outputs in OUTPUTS.items():
        subprocess.run([sys.executable, str(HERE / script)] + [str(target_of(o)) for o in outputs], check=True)


def main():
    if sys.argv[1:] != ["--check"]:
        run(lambda o: ROOT / o)
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        run(lambda o: Path(tmp) / Path(o).name)
        stale = [o for outs in OUTPUTS.values() for o in outs
                 if (Path(tmp) / Path(o).name).read_bytes() != (ROOT / o).read_bytes()]
    for o in stale:
        print(f"{o} is not what src/structs/gen makes of its input: run src/structs/gen/generate.py")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
