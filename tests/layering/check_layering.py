#!/usr/bin/env python3
"""Checks the #include "..." lines of src/ against the folder layering in layers.txt.

Usage: check_layering.py SRC_DIR LAYERS_TXT
Prints one line per include that goes up or sideways ("src/stacking/X.cpp:12: ...") and exits
with 1 when there is any; exits with 0 and one summary line otherwise. Folders named in the table
but absent from the tree (src/gui before it exists) are simply not scanned.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TOP = "(src)"  # the files directly in src/ (main.cpp)


def read_table(path):
    """{folder: set of folders it may include besides itself}, in the order of the file."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            folder, uses = words[0], set(words[1:])
            if folder in table:
                raise ValueError(f"{path}:{number}: {folder} is listed twice")
            table[folder] = uses
    for folder, uses in table.items():
        unknown = sorted(u for u in uses if u not in table)
        if unknown:
            raise ValueError(f"{path}: {folder} may include {' '.join(unknown)}, which has no line of its own")
    return table


def unit_of(parts):
    """The layering unit of a path below src/ given as its parts: "stacking", "stacking/ui" or TOP."""
    if len(parts) == 1:
        return TOP
    if len(parts) > 2 and parts[1] == "ui":
        return parts[0] + "/ui"
    return parts[0]


def split_unit(unit):
    """("stacking", True) for "stacking/ui"."""
    if unit.endswith("/ui"):
        return unit[:-3], True
    return unit, False


def verdict(table, source, target):
    """None when `source` may include `target`, else the reason it may not."""
    if source == target:
        return None
    if target == "cli":
        return "nothing includes cli"
    if source == TOP:
        return None
    if target == "gui":
        return "only the files directly in src/ include gui"
    base, is_ui = split_unit(source)
    if base not in table:
        return f"src/{base} has no line in the layering table"
    target_base, target_is_ui = split_unit(target)
    if base == "gui":
        return None if target_base in table["gui"] else f"gui may not include {target}"
    if not is_ui:
        if target_is_ui:
            return "engine code never includes ui/ code"
        if target_base not in table[base]:
            return f"{base} may include only {' '.join(sorted(table[base])) or 'itself'}"
        return None
    # A ui/ folder sits over its own engine folder and what that may use, plus their ui/ folders.
    reachable = table[base] | {base}
    if target_base not in reachable:
        return f"{source} may include only {' '.join(sorted(reachable))} and their ui/ folders"
    return None


def resolve(src_dir, including_file, name, known):
    """The unit an include names, or None for a header from outside src/. Like the compiler, the
    including file's own folder is searched before src/."""
    local = os.path.normpath(os.path.join(os.path.dirname(including_file), name))
    if os.path.isfile(local) and os.path.commonpath([local, src_dir]) == src_dir:
        return unit_of(os.path.relpath(local, src_dir).split(os.sep))
    parts = name.split("/")
    if len(parts) > 1 and (parts[0] in known or os.path.isdir(os.path.join(src_dir, parts[0]))):
        return unit_of(parts)
    return None


def check(src_dir, table):
    """[(path relative to src's parent, line, include, reason)] for every include against the table."""
    src_dir = os.path.abspath(src_dir)
    known = set(table) | {"cli", "gui"}
    problems = []
    scanned = 0
    for root, dirs, files in os.walk(src_dir):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src_dir).split(os.sep)
            source = unit_of(rel)
            scanned += 1
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(src_dir, path, m.group(1), known)
                    if target is None:
                        continue
                    reason = verdict(table, source, target)
                    if reason:
                        shown = "/".join(["src"] + rel)
                        problems.append((shown, number, m.group(1), reason))
    return problems, scanned


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    src_dir, table_path = argv[1], argv[2]
    table = read_table(table_path)
    problems, scanned = check(src_dir, table)
    for path, number, include, reason in problems:
        print(f'{path}:{number}: #include "{include}": {reason}')
    if problems:
        print(f"{len(problems)} include(s) against the layering in {os.path.basename(table_path)}")
        return 1
    print(f"layering ok: {scanned} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
