#!/usr/bin/env bash
# Prints the game's libraries (one per folder of src/) with what each depends on, read from the
# gd_module lines of CMakeLists.txt, lowest layer first, and says whether any dependency points
# upward or round in a cycle. Also lists the folders of src/ that are not a library.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 - <<'PY'
import os, re, sys
text = open("CMakeLists.txt").read()
deps = {}
for name, rest in re.findall(r"^gd_module\((\w+)(.*?)\)", text, re.M | re.S):
    deps[name] = [d[3:] for d in rest.split() if d.startswith("gd_")]
depth = {}
def layer(name, seen=()):
    if name in seen:
        sys.exit(f"cycle: {' -> '.join(seen + (name,))}")
    if name not in depth:
        depth[name] = 1 + max((layer(d, seen + (name,)) for d in deps.get(name, []) if d in deps),
                              default=-1)
    return depth[name]
for name in deps:
    layer(name)
width = max(map(len, deps))
for name in sorted(deps, key=lambda n: (depth[n], n)):
    below = ", ".join(deps[name]) or "-"
    print(f"{depth[name]}  {name:<{width}}  -> {below}")
loose = sorted(d for d in os.listdir("src") if os.path.isdir(os.path.join("src", d)) and d not in deps)
print("no cycles; folders of src/ that are not a library:", ", ".join(loose) or "none")
PY
