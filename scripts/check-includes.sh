#!/usr/bin/env bash
# Include circles in src/, printed one a line, on three levels: files (a
# file depends on each file it includes), modules (a header with its source
# files, foo.h, foo.cc and foo_windows.cc: module A depends on module B when
# a file of A includes B's header) and folders (a folder depends on another
# when a file in it includes a file there). Any circle fails (exit 1).
#
# One edge is not counted between folders: a subfolder's use of the folder
# above it. A program's folder holds its run record and its flow; the flow
# calls the subfolders, and they take the record. Between sibling folders,
# and between the rooms of src/, every edge counts.
#   bash scripts/check-includes.sh
set -uo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'EOF'
import os, re, sys

include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

def module_of(path):
    stem, _ = os.path.splitext(path)
    return stem[: -len("_windows")] if stem.endswith("_windows") else stem

files, modules, folders = {}, {}, {}
for root, _, names in os.walk("src"):
    for name in sorted(names):
        if not name.endswith((".h", ".cc")):
            continue
        path = os.path.join(root, name)[len("src/"):]
        with open(os.path.join("src", path), encoding="utf-8", errors="replace") as f:
            targets = [m.group(1) for m in map(include.match, f) if m]
        for target in targets:
            if not os.path.exists(os.path.join("src", target)):
                continue  # not one of ours
            files.setdefault(path, set()).add(target)
            a, b = module_of(path), module_of(target)
            if a != b:
                modules.setdefault(a, set()).add(b)
            fa, fb = os.path.dirname(path), os.path.dirname(target)
            if fa != fb and not fa.startswith(fb + "/"):
                folders.setdefault(fa, set()).add(fb)

def circles(graph):
    """The strongly connected groups of more than one node (Tarjan), each
    given as one circle through its members, smallest name first."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v); on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w); low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = set()
            while True:
                w = stack.pop(); on_stack.discard(w); group.add(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)
    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    found = []
    for group in groups:
        start = min(group)
        # The shortest way back to the start inside the group.
        paths, seen = [[start]], {start}
        while paths:
            path = paths.pop(0)
            nexts = sorted(w for w in graph.get(path[-1], ()) if w in group)
            if start in nexts:
                found.append(path + [start]); break
            for w in nexts:
                if w not in seen:
                    seen.add(w); paths.append(path + [w])
        found[-1].append(f"({len(group)} in the circle: {', '.join(sorted(group))})")
    return sorted(found)

status = 0
for level, graph in (("file", files), ("module", modules), ("folder", folders)):
    for circle in circles(graph):
        print(f"{level} circle: " + " -> ".join(circle[:-1]) + " " + circle[-1])
        status = 1
sys.exit(status)
EOF
