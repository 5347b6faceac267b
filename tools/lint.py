#!/usr/bin/env python3
"""Checks the include floors, that every source folder is built, and the message files."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# A file includes its own floor and those below; docs/architecture.md has the picture.
FLOORS = {
    "platform/": 1,
    "core/": 2, "database/": 2, "scripting/bridge/": 2,
    "forms/": 3, "controls/": 3,
    "reporting/": 4, "services/": 4, "scripting/": 4,
    "finance/": 5, "production/": 5,
    "stock/": 6,
    "trade/": 7,
    "sales_conditions/": 8, "agreement_selection/": 8, "stock_transfers/": 8, "suggestion_orders/": 8,
    "document_labels/": 8, "combination_entry/": 8,
    "dashboards/": 9,
    "module/": 10,
}
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
PLACEHOLDER = re.compile(r"%%|%(?:\d+:)?-?\d*(?:\.\d+)?[sdufgnmx]")
LONGEST_MESSAGE = 256


def floor_of(path):
    return next((floor for prefix, floor in FLOORS.items() if path.startswith(prefix)), None)


def sources(folder):
    return sorted(path for path in (ROOT / folder).rglob("*") if path.suffix in {".h", ".cpp"})


def check_floors():
    for path in sources("src"):
        name = path.relative_to(ROOT / "src").as_posix()
        floor = floor_of(name)
        if floor is None:
            yield f"src/{name}: lies on no floor"
            continue
        for include in INCLUDE.findall(path.read_text()):
            included = floor_of(include)
            if included is None:
                yield f'src/{name}: "{include}" is not a path under src/'
            elif included > floor:
                yield f'src/{name}: floor {floor} includes "{include}" of floor {included}'


def check_folders_are_built():
    folders = {p.parent for top in ("src", "suite", "tests") for p in sources(top) if p.suffix == ".cpp"}
    for folder in sorted(folders):
        if not (folder / "CMakeLists.txt").exists():
            yield f"{folder.relative_to(ROOT)}: has sources but no CMakeLists.txt"


def placeholders(text):
    return [found for found in PLACEHOLDER.findall(text) if found != "%%"]


def check_messages():
    for path in sorted((ROOT / "suite/messages").glob("*.tsv")):
        seen = set()
        for line_number, line in enumerate(path.read_text().splitlines(), 1):
            if line.startswith("#"):
                continue
            place = f"{path.relative_to(ROOT)}:{line_number}"
            cells = line.split("\t")
            if len(cells) != 3 or not cells[0].isdigit() or not all(cells):
                yield f"{place}: expected a number, a Turkish and an English text, with tabs between"
                continue
            number, turkish, english = int(cells[0]), cells[1], cells[2]
            if number in seen:
                yield f"{place}: message {number} is defined twice"
            seen.add(number)
            if placeholders(turkish) != placeholders(english):
                yield f"{place}: the placeholders of the two languages differ"
            if max(len(turkish), len(english)) > LONGEST_MESSAGE:
                yield f"{place}: a text holds at most {LONGEST_MESSAGE} characters"


def main():
    problems = [*check_floors(), *check_folders_are_built(), *check_messages()]
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
