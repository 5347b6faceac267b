#!/usr/bin/env python3
"""Sums up what the tests ran of src/ and suite/, and names the functions that write to a database and that no
test ran.

usage: coverage.py EXPORT.json OUT_FOLDER

EXPORT.json is what `llvm-cov export` gives of the coverage build's libraries. Prints the share of lines and
functions run for each room (src/stock, suite/tsql, ...) and writes, into OUT_FOLDER, folders.txt (the same for
each folder) and unrun-writes.txt (one function a line: file:line name).
"""
import json
import re
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TOP = ("src/", "suite/")
BUILD = "build/coverage/"
# A text of SQL that writes: INSERT INTO, UPDATE X SET, DELETE FROM, MERGE INTO, at the start of a literal or
# after a space in it.
WRITE = re.compile(r'"(?:[^"\\]|\\.)*?(?:^|[\s"(])(?:INSERT\s+INTO|UPDATE\s|DELETE\s+(?:FROM\s)?|MERGE\s+INTO)')
LITERAL_START = re.compile(r'"(?:INSERT|UPDATE|DELETE|MERGE)\b')


def relative(path):
    # The build names its sources relative to the root (-ffile-prefix-map), and llvm-cov puts its own folder
    # before them; a generated source keeps a second one.
    name = path.removeprefix(BUILD)
    if Path(name).is_absolute():
        try:
            return Path(name).relative_to(ROOT).as_posix()
        except ValueError:
            return name
    return name.removeprefix("./")


def room_of(name):
    parts = name.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def demangle(names):
    if not names:
        return []
    result = subprocess.run(["c++filt", "-p"], input="\n".join(names), capture_output=True, text=True, check=False)
    lines = result.stdout.splitlines()
    return lines if len(lines) == len(names) else names


def main(export, out):
    data = json.loads(Path(export).read_text())["data"][0]
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)

    lines = defaultdict(lambda: [0, 0])  # folder: run, all
    functions = defaultdict(lambda: [0, 0])
    for file in data["files"]:
        name = relative(file["filename"])
        if not name.startswith(TOP):
            continue
        folder = name.rsplit("/", 1)[0]
        summary = file["summary"]
        lines[folder][0] += summary["lines"]["covered"]
        lines[folder][1] += summary["lines"]["count"]
        functions[folder][0] += summary["functions"]["covered"]
        functions[folder][1] += summary["functions"]["count"]

    def share(pair):
        return f"{100.0 * pair[0] / pair[1]:5.1f}%" if pair[1] else "    -"

    def table(keys, of):
        rows = []
        for key in keys:
            line, function = of(key)
            rows.append(f"{key:<44} {share(line)} of {line[1]:>7} lines  {share(function)} of {function[1]:>6} functions")
        return rows

    rooms = defaultdict(lambda: ([0, 0], [0, 0]))
    for folder in lines:
        line, function = rooms[room_of(folder + "/x")]
        for pair, add in ((line, lines[folder]), (function, functions[folder])):
            pair[0] += add[0]
            pair[1] += add[1]
    total = ([sum(v[0] for v in lines.values()), sum(v[1] for v in lines.values())],
             [sum(v[0] for v in functions.values()), sum(v[1] for v in functions.values())])
    print("What the tests ran, by room:")
    print("\n".join(table(sorted(rooms), lambda room: rooms[room])))
    print("\n".join(table(["all of src/ and suite/"], lambda _: total)))
    (out / "folders.txt").write_text(
        "\n".join(table(sorted(lines), lambda folder: (lines[folder], functions[folder]))) + "\n")

    # The functions that no test ran and whose text holds SQL that writes.
    unrun = {}
    texts = {}
    for function in data["functions"]:
        if function["count"] != 0 or not function["regions"]:
            continue
        name = relative(function["filenames"][0])
        if not name.startswith(TOP):
            continue
        # The regions of the function's own file: [line, column, end line, end column, count, file, ...].
        own = [region for region in function["regions"] if region[5] == 0]
        if not own:
            continue
        first, last = min(r[0] for r in own), max(r[2] for r in own)
        if name not in texts:
            path = ROOT / name
            texts[name] = path.read_text(errors="replace").splitlines() if path.exists() else []
        body = "\n".join(texts[name][first - 1:last])
        if WRITE.search(body) or LITERAL_START.search(body):
            unrun.setdefault((name, first), function["name"])
    keys = sorted(unrun)
    # A function of internal linkage is named "file.cpp:mangled".
    names = demangle([unrun[key].rsplit(":", 1)[-1] for key in keys])
    listed = [f"{name}:{line} {function}" for (name, line), function in zip(keys, names)]
    (out / "unrun-writes.txt").write_text("\n".join(listed) + ("\n" if listed else ""))
    print(f"\nFunctions that send an INSERT, UPDATE, DELETE or MERGE and that no test ran: {len(listed)}")
    print("\n".join(listed))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
