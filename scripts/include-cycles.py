#!/usr/bin/env python3
"""Report include cycles between folders of Classes/.

Headers are included by their bare name, so every `#include "X.h"` is resolved
through a table of header names to the folder that holds the header. The
folders are the nodes, an include from a file in one folder of a header in
another is an edge, and every strongly connected group of two or more folders
is a cycle that ties those folders together.

  scripts/include-cycles.py [--level N] [--edges FOLDER] [--root DIR]

--level N   cut folder paths after N components below Classes/ (1: model,
            project, ...; default: the full folder, e.g. model/task)
--edges F   also list the includes that leave folder F (a prefix)
--root DIR  the Classes folder to read (default: this checkout's)
Exits 1 when a cycle is found.
"""
import argparse
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "Classes")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path, level):
    rel = os.path.relpath(os.path.dirname(path), ROOT)
    parts = rel.split(os.sep)
    return "/".join(parts[:level] if level else parts)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--level", type=int, default=0)
    ap.add_argument("--edges", default=None)
    ap.add_argument("--root", default=None)
    args = ap.parse_args()
    global ROOT
    if args.root:
        ROOT = os.path.abspath(args.root)

    files = []
    headers = {}
    for dirpath, _, names in os.walk(ROOT):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(dirpath, name)
                files.append(path)
                if name.endswith(".h"):
                    headers[name] = path

    graph = defaultdict(set)
    witness = defaultdict(list)
    for path in files:
        src = folder_of(path, args.level)
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = headers.get(os.path.basename(m.group(1)))
                if not target:
                    continue
                dst = folder_of(target, args.level)
                if dst != src:
                    graph[src].add(dst)
                    witness[(src, dst)].append(
                        os.path.relpath(path, ROOT) + " -> " + os.path.basename(target))

    # Tarjan's strongly connected components.
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(set(graph) | {w for ws in graph.values() for w in ws}):
        if v not in index:
            visit(v)

    if args.edges:
        for (src, dst), lines in sorted(witness.items()):
            if src.startswith(args.edges) and not dst.startswith(args.edges):
                print(f"{src} -> {dst} ({len(lines)})")
                for line in lines[:5]:
                    print("    " + line)

    for group in groups:
        print("cycle: " + " <-> ".join(group))
        for src in group:
            for dst in sorted(graph[src] & set(group)):
                print(f"    {src} -> {dst}: {witness[(src, dst)][0]}"
                      + (f" (+{len(witness[(src, dst)]) - 1})" if len(witness[(src, dst)]) > 1 else ""))
    if not groups:
        print("no include cycle between folders")
    return 1 if groups else 0


if __name__ == "__main__":
    sys.exit(main())
