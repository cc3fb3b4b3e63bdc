#!/usr/bin/env python3
"""Fails when a program holds code or media of a layer it must not link.

Usage: check_layering.py NAME=PROGRAM ...   (NAME: course, forms, convert)

Each program is read with nm (its defined symbols, demangled) and readelf
(the libraries it needs); what each may not hold is in FORBIDDEN below.
"""
import re
import subprocess
import sys

# The namespaces of the trainer's engine, its windows, its widget kit and its
# sound; the course player's window; the course library and the courseware.
TRAINER_SIDE = ["trainer", "ui", "widgets", "sound"]
FORBIDDEN = {
    # The course player: nothing of the trainer, its sounds or their device.
    "course": {"namespaces": TRAINER_SIDE, "resources": ["paltsekhod_sounds", "paltsekhod_pictures"],
               "libraries": ["libasound"]},
    # The forms tool: the course library and the platform, no window of any program.
    "forms": {"namespaces": TRAINER_SIDE + ["player", "desktop"],
              "resources": ["paltsekhod_sounds", "paltsekhod_pictures", "paltsekhod_icon"],
              "libraries": ["libasound", "libxcb.so"]},
    # The build's form converter: the object model and the form stream. Of
    # rtf/ it holds the Windows-1251 table the stream's strings are kept in,
    # never the RTF reader or writer (rtf/ shares the platform:: namespace,
    # so those are told by their names).
    "convert": {"namespaces": TRAINER_SIDE + ["player", "desktop", "course", "courseware"],
                "symbols": [r"\bplatform::(\w+::)*\w*Rtf\w*"],
                "resources": ["paltsekhod_sounds", "paltsekhod_pictures", "paltsekhod_icon"],
                "libraries": ["libasound", "libxcb.so"]},
}


def defined_symbols(program):
    out = subprocess.run(["nm", "-C", "--defined-only", program], check=True, capture_output=True, text=True).stdout
    return [line.split(" ", 2)[2] for line in out.splitlines() if line.count(" ") >= 2]


def needed_libraries(program):
    out = subprocess.run(["readelf", "-d", program], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def faults(kind, program):
    rules = FORBIDDEN[kind]
    found = []
    symbols = defined_symbols(program)
    for namespace in rules["namespaces"]:
        pattern = re.compile(r"(^|[^\w:])" + namespace + r"::")
        hits = [s for s in symbols if pattern.search(s)]
        if hits:
            found.append(f"{len(hits)} symbols of {namespace}::, such as {hits[0][:160]}")
    for symbol in rules.get("symbols", []):
        pattern = re.compile(symbol)
        hits = [s for s in symbols if pattern.search(s)]
        if hits:
            found.append(f"{len(hits)} symbols matching {symbol}, such as {hits[0][:160]}")
    for resource in rules["resources"]:
        hits = [s for s in symbols if re.search(r"\b\w*Resources_" + resource + r"\b", s)]
        if hits:
            found.append(f"the resources {resource} ({hits[0]})")
    for library in needed_libraries(program):
        if any(library.startswith(name) for name in rules["libraries"]):
            found.append(f"needs {library}")
    return found


def main(arguments):
    failed = False
    for argument in arguments:
        kind, _, program = argument.partition("=")
        if kind not in FORBIDDEN or not program:
            print(f"usage: check_layering.py {{{','.join(FORBIDDEN)}}}=PROGRAM ...", file=sys.stderr)
            return 2
        problems = faults(kind, program)
        for problem in problems:
            print(f"{program}: {problem}")
        if not problems:
            print(f"{program}: holds nothing of the layers it may not link")
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
