#!/usr/bin/env python3
"""Fails when a source file includes a header its folder has no arrow to.

Usage: check_includes.py SOURCE_FOLDER

The arrows come from the README's "Folders" table. A row's first column names
a folder (`ui/`, `tools/convert/`) or a header that is a header-only target of
its own (`desktop/StartupTrace.h`); its links column names what the row links:
the folders by their names (ui, courseware) and the rows with a slash in
backticks (`tools/convert/`, `desktop/StartupTrace.h`); the rest of the column
is prose ("Qt only", "xcb private"). A file belongs to the row of its own
header-only target, else to the deepest folder row above it; it may include
the headers of its own row, of the rows its row links and of what those link
in turn. Every #include "..." of every C++ file outside tests/ and bench/
(which may include any folder's headers) is checked; a file in no row of the
table is refused too. Each refused include is printed with its file and line
and what the table allows there.
"""
import os
import re
import sys

EXEMPT = {"tests/", "bench/"}
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_table(readme):
    """The rows of the "Folders" table: {key: set of linked keys}, keys as written."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = lines.index("## Folders")
    except ValueError:
        raise SystemExit("check_includes: the README has no \"## Folders\" section")
    rows = []
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if not line.startswith("| `"):
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        key = re.match(r"`([^`]+)`", cells[0]).group(1)
        rows.append((key, cells[-1] if len(cells) >= 3 else ""))
    if not rows:
        raise SystemExit("check_includes: the \"Folders\" table has no rows")
    keys = {key for key, _ in rows}
    folders = {key.rstrip("/") for key in keys if key.endswith("/") and key.count("/") == 1}
    table = {}
    for key, links in rows:
        linked = set()
        for quoted in re.findall(r"`([^`]+)`", links):
            if quoted not in keys:
                raise SystemExit(f"check_includes: the row {key} links `{quoted}`, which has no row of its own")
            linked.add(quoted)
        prose = re.sub(r"`[^`]*`", " ", links)
        linked |= {word + "/" for word in re.findall(r"(?<![\w/-])[a-z]+(?![\w/-])", prose) if word in folders}
        table[key] = linked
    return table


def row_of(path, table):
    """The row a file or an included header belongs to, or None."""
    if path in table:
        return path
    folders = [key for key in table if key.endswith("/") and path.startswith(key)]
    return max(folders, key=len) if folders else None


def reach(key, table):
    allowed, todo = set(), [key]
    while todo:
        current = todo.pop()
        if current not in allowed:
            allowed.add(current)
            todo.extend(table.get(current, ()))
    return allowed


def sources(root):
    for folder, dirs, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        if relative == ".":
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build")
                             and d + "/" not in EXEMPT)
        else:
            dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(relative, name)).replace(os.sep, "/")


def check(root):
    table = read_table(os.path.join(root, "README.md"))
    refused = []
    checked = 0
    for path in sources(root):
        row = row_of(path, table)
        if row is None:
            refused.append(f"{path}: the \"Folders\" table has no row for this file")
            continue
        allowed = reach(row, table)
        with open(os.path.join(root, path), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                checked += 1
                header = match.group(1)
                if "/" not in header:
                    header = os.path.normpath(os.path.join(os.path.dirname(path), header)).replace(os.sep, "/")
                target = row_of(header, table)
                if target in allowed:
                    continue
                where = f"{target}" if target else "no row of the table"
                refused.append(f"{path}:{number}: #include \"{match.group(1)}\" reaches {where}; "
                               f"{row} may include {', '.join(sorted(allowed))}")
    return checked, refused


def main(arguments):
    if len(arguments) != 1:
        print("usage: check_includes.py SOURCE_FOLDER", file=sys.stderr)
        return 2
    checked, refused = check(arguments[0])
    for line in refused:
        print(line)
    if refused:
        print(f"check_includes: {len(refused)} of {checked} includes refused")
        return 1
    print(f"check_includes: all {checked} includes follow the \"Folders\" table")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
