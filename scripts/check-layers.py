#!/usr/bin/env python3
"""Fails when a file under src/ includes a folder its layer may not include (docs/layers.txt).

Prints one line per offending include: the file and line, the include, and the rule it breaks. A
forward declaration of a class that only such a folder defines counts as including it: the
dependency is there all the same.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RULES = ROOT / "docs" / "layers.txt"
SRC = ROOT / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
DEFINITION = re.compile(r"^(?:class|struct) (\w+)\b[^;]*\{")
DECLARATION = re.compile(r"^(?:class|struct) (\w+);")


def read_rules(path):
    """The folders in file order, each with the set of folders it may include."""
    order, allowed, written, problems = [], {}, {}, []
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        folder, sep, rest = line.partition(":")
        folder = folder.strip()
        if not sep or not folder:
            problems.append(f"docs/{path.name}:{number}: expected 'folder: folders it may include', got '{raw}'")
            continue
        if folder in allowed:
            problems.append(f"docs/{path.name}:{number}: {folder} has a rule already")
        order.append(folder)
        allowed[folder] = rest.split()
        written[folder] = f"\"{folder}: {' '.join(allowed[folder]) or '(its own folder only)'}\" (docs/{path.name}:{number})"
    platform = {f for f in order if f.startswith("platform/")}
    for folder in order:
        names = set()
        for name in allowed[folder]:
            names |= platform if name == "platform" else {name}
        for name in sorted(names):
            if name not in allowed:
                problems.append(f"docs/{path.name}: {folder} may include {name}, which has no rule")
            elif order.index(name) >= order.index(folder):
                problems.append(f"docs/{path.name}: {folder} may include {name}, which is not below it")
        allowed[folder] = names
    return order, allowed, written, problems


def layer_of(relative, folders):
    """The nearest folder with a rule that holds a path under src/, or None."""
    parts = Path(relative).parts[:-1] if relative.endswith((".h", ".cpp")) else Path(relative).parts
    for n in range(len(parts), 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in folders:
            return candidate
    return None


def sources(folders):
    """Each source file under src/ with its path there, its layer and its lines."""
    for path in sorted(SRC.rglob("*")):
        if path.suffix in (".h", ".cpp") and path.is_file():
            relative = path.relative_to(SRC).as_posix()
            yield relative, layer_of(relative, folders), path.read_text(errors="replace").splitlines()


def main():
    order, allowed, written, problems = read_rules(RULES)
    folders = set(order)
    tops = {f.split("/")[0] for f in order}
    defined_in = {}  # class name -> the layers that define a class of that name
    for _, own, lines in sources(folders):
        for text in lines:
            m = DEFINITION.match(text)
            if m and own:
                defined_in.setdefault(m.group(1), set()).add(own)
    for relative, own, lines in sources(folders):
        if own is None:
            problems.append(f"src/{relative}: its folder has no rule in docs/layers.txt")
            continue
        for number, text in enumerate(lines, 1):
            d = DECLARATION.match(text)
            homes = defined_in.get(d.group(1), set()) if d else set()
            if homes and own not in homes and not homes & allowed[own]:
                problems.append(
                    f"src/{relative}:{number}: declares {d.group(1)}, a class of {' '.join(sorted(homes))}, "
                    f"against the rule {written[own]}")
            m = INCLUDE.match(text)
            if not m or m.group(1).split("/")[0] not in tops:
                continue
            target = layer_of(m.group(1), folders)
            if target is None:
                problems.append(f"src/{relative}:{number}: includes \"{m.group(1)}\", a folder with no rule")
            elif target != own and target not in allowed[own]:
                problems.append(
                    f"src/{relative}:{number}: includes \"{m.group(1)}\" ({target}), "
                    f"against the rule {written[own]}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problem(s) with the layering of docs/layers.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
