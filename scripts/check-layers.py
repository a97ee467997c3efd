#!/usr/bin/env python3
"""Fails when a file under src/ includes a folder its layer may not include (docs/layers.txt).

Prints one line per offending include: the file and line, the include, and the rule it breaks. A
forward declaration of a class that only such a folder defines counts as including it: the
dependency is there all the same. The layer table of docs/architecture.md is made from the rules,
and the check fails when it is out of date; `--write-docs` writes it.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RULES = ROOT / "docs" / "layers.txt"
ARCHITECTURE = ROOT / "docs" / "architecture.md"
SRC = ROOT / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
DEFINITION = re.compile(r"^(?:class|struct) (\w+)\b[^;]*\{")
DECLARATION = re.compile(r"^(?:class|struct) (\w+);")
TABLE_START = "<!-- made from layers.txt by scripts/check-layers.py --write-docs -->"
TABLE_END = "<!-- end of the table made from layers.txt -->"


class Rules:
    """The folders in file order; for each, what it may include as written and expanded, and its note."""

    def __init__(self, path):
        self.order, self.written, self.notes, self.lines, self.problems = [], {}, {}, {}, []
        for number, raw in enumerate(path.read_text().splitlines(), 1):
            line, _, note = (part.strip() for part in raw.partition("#"))
            if not line:
                continue
            folder, sep, rest = (part.strip() for part in line.partition(":"))
            if not sep or not folder:
                self.problems.append(f"docs/{path.name}:{number}: expected 'folder: folders it may include'")
                continue
            if folder in self.written:
                self.problems.append(f"docs/{path.name}:{number}: {folder} has a rule already")
            self.order.append(folder)
            self.written[folder] = rest.split()
            self.notes[folder] = note
            self.lines[folder] = number
        platform = {f for f in self.order if f.startswith("platform/")}
        self.allowed = {}
        for folder in self.order:
            names = set()
            for name in self.written[folder]:
                names |= platform if name == "platform" else {name}
            for name in sorted(names):
                if name not in self.written:
                    self.problems.append(f"docs/{path.name}: {folder} may include {name}, which has no rule")
                elif self.order.index(name) >= self.order.index(folder):
                    self.problems.append(f"docs/{path.name}: {folder} may include {name}, which is not below it")
            self.allowed[folder] = names

    def rule(self, folder):
        may = " ".join(self.written[folder]) or "(its own folder only)"
        return f'"{folder}: {may}" (docs/layers.txt:{self.lines[folder]})'

    def table(self):
        rows = [TABLE_START, "", "| folder | may include | what it holds |", "|---|---|---|"]
        for folder in self.order:
            may = ", ".join(f"src/{name}" for name in self.written[folder]) or "its own files only"
            rows.append(f"| src/{folder} | {may} | {self.notes[folder]} |")
        return "\n".join(rows + ["", TABLE_END])


def layer_of(relative, folders):
    """The nearest folder with a rule that holds a path under src/, or None."""
    parts = Path(relative).parts[:-1] if relative.endswith((".h", ".cpp")) else Path(relative).parts
    for n in range(len(parts), 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in folders:
            return candidate
    return None


def sources(folders):
    """Each source file under src/: its path there, its layer and its lines."""
    for path in sorted(SRC.rglob("*")):
        if path.suffix in (".h", ".cpp") and path.is_file():
            relative = path.relative_to(SRC).as_posix()
            yield relative, layer_of(relative, folders), path.read_text(errors="replace").splitlines()


def include_problems(rules):
    folders = set(rules.order)
    tops = {f.split("/")[0] for f in rules.order}
    defined_in = {}  # class name -> the layers that define a class of that name
    for _, own, lines in sources(folders):
        for text in lines:
            m = DEFINITION.match(text)
            if m and own:
                defined_in.setdefault(m.group(1), set()).add(own)
    problems = []
    for relative, own, lines in sources(folders):
        if own is None:
            problems.append(f"src/{relative}: its folder has no rule in docs/layers.txt")
            continue
        for number, text in enumerate(lines, 1):
            d = DECLARATION.match(text)
            homes = defined_in.get(d.group(1), set()) if d else set()
            if homes and own not in homes and not homes & rules.allowed[own]:
                problems.append(f"src/{relative}:{number}: declares {d.group(1)}, a class of "
                                f"{' '.join(sorted(homes))}, against the rule {rules.rule(own)}")
            m = INCLUDE.match(text)
            if not m or m.group(1).split("/")[0] not in tops:
                continue
            target = layer_of(m.group(1), folders)
            if target is None:
                problems.append(f"src/{relative}:{number}: includes \"{m.group(1)}\", a folder with no rule")
            elif target != own and target not in rules.allowed[own]:
                problems.append(f"src/{relative}:{number}: includes \"{m.group(1)}\" ({target}), "
                                f"against the rule {rules.rule(own)}")
    return problems


def docs_problems(text, wanted):
    start, end = text.find(TABLE_START), text.find(TABLE_END)
    if start < 0 or end < start:
        return ["docs/architecture.md: the markers of the layer table are missing"]
    if text[start:end + len(TABLE_END)] != wanted:
        return ["docs/architecture.md: the layer table differs from docs/layers.txt: "
                "run scripts/check-layers.py --write-docs"]
    return []


def main():
    rules = Rules(RULES)
    text = ARCHITECTURE.read_text()
    if sys.argv[1:] == ["--write-docs"]:
        start, end = text.find(TABLE_START), text.find(TABLE_END)
        if start >= 0 and end > start:
            ARCHITECTURE.write_text(text[:start] + rules.table() + text[end + len(TABLE_END):])
        text = ARCHITECTURE.read_text()
    problems = rules.problems + include_problems(rules) + docs_problems(text, rules.table())
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problem(s) with the layering of docs/layers.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
