#!/usr/bin/env python3
"""Fails when a C++ source of the project is not as .clang-format lays it out.

Usage: check_format.py SOURCE-ROOT [CLANG-FORMAT]

Every tracked .cpp and .h file (git ls-files; every such file below the root
where there is no git checkout) is given to clang-format with --dry-run
--Werror; the files it would change are listed with its first complaint.
The layout differs between clang-format's major versions, so a
clang-format other than the one .clang-format is written for (14) makes the
check skip (exit 77) rather than report a difference that is no fault."""

import os
import re
import shutil
import subprocess
import sys

MAJOR = 14
SKIP = 77


def sources(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.cpp", "*.h"], check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        return sorted(name for name in out.decode().split("\0") if name)
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
            found += [os.path.relpath(os.path.join(folder, f), root) for f in files if f.endswith((".cpp", ".h"))]
        return sorted(found)


def main():
    root = sys.argv[1]
    tool = sys.argv[2] if len(sys.argv) > 2 else (shutil.which("clang-format-%d" % MAJOR) or shutil.which("clang-format"))
    if not tool:
        print("check_format: clang-format is not installed (scripts/install-deps installs it)")
        return SKIP
    version = subprocess.run([tool, "--version"], stdout=subprocess.PIPE, text=True).stdout
    match = re.search(r"version (\d+)\.", version)
    if not match or int(match.group(1)) != MAJOR:
        print("check_format: %s is not clang-format %d: %s" % (tool, MAJOR, version.strip()))
        return SKIP
    files = sources(root)
    unformatted = []
    for i in range(0, len(files), 50):
        batch = files[i:i + 50]
        result = subprocess.run([tool, "--dry-run", "--Werror", "--style=file"] + batch, cwd=root,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if result.returncode != 0:
            for line in result.stderr.splitlines():
                m = re.match(r"(.+?):(\d+):\d+: (?:error|warning): code should be clang-formatted", line)
                if m and m.group(1) not in [u for u, _ in unformatted]:
                    unformatted.append((m.group(1), m.group(2)))
            if not any(m for m in unformatted if m[0] in batch) and result.stderr.strip():
                print(result.stderr.strip())
                return 1
    for name, line in unformatted:
        print("%s:%s: not as .clang-format lays it out" % (name, line))
    if unformatted:
        print("check_format: %d of %d files need clang-format -i (from the source root)" % (len(unformatted), len(files)))
        return 1
    print("check_format: %d files as .clang-format lays them out" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
