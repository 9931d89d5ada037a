#!/usr/bin/env python3
"""Cuts the game's font down to the characters the game can show, for the web download.

    font_subset.py FONT OUT ROOT...

Kept: every printable ASCII character (scores, coins, names and whatever a label is given at
run time are made of these), and every other character found in any file under the ROOTs (the
layouts and templates, the texts in the sources, in whichever language). Outlines, hinting,
metrics and kerning of what is kept stay as they are, so text looks and measures the same.
Characters the font itself lacks are listed: they show as boxes in every build."""
import os
import re
import sys

from fontTools import subset, ttLib

SOURCES = (".json", ".cpp", ".h", ".js", ".html")
# "\u2026" and "\xe2\x80\xa6" in C++ and JavaScript literals.
ESCAPED_U = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
ESCAPED_BYTES = re.compile(r"(?:\\x[0-9a-fA-F]{2})+")


def characters(text):
    found = {ord(c) for c in text if ord(c) > 0x7E}
    for m in ESCAPED_U.finditer(text):
        found.add(int(m.group(1) or m.group(2), 16))
    for m in ESCAPED_BYTES.finditer(text):
        raw = bytes(int(h, 16) for h in m.group(0).split("\\x")[1:])
        found.update(ord(c) for c in raw.decode("utf-8", "ignore") if ord(c) > 0x7E)
    return found


def wanted(roots):
    found = set(range(0x20, 0x7F))
    for root in roots:
        for folder, _, names in os.walk(root):
            for name in names:
                if name.endswith(SOURCES):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                        found |= characters(f.read())
    # A byte that was not UTF-8, and the noncharacters code uses as bounds: nothing anyone reads.
    found -= {0xFFFD, 0xFFFE, 0xFFFF}
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font, out, roots = sys.argv[1], sys.argv[2], sys.argv[3:]
    chars = wanted(roots)
    cmap = ttLib.TTFont(font).getBestCmap()
    missing = sorted(c for c in chars if c not in cmap and c >= 0x20)
    if missing:
        shown = " ".join(f"U+{c:04X} {chr(c)}" for c in missing)
        print(f"font_subset: {os.path.basename(font)} has no glyph for {shown}", file=sys.stderr)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = True
    sub = ttLib.TTFont(font)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[c for c in chars if c in cmap])
    subsetter.subset(sub)
    kept = set(sub.getBestCmap())
    lost = sorted(c for c in chars if c in cmap and c not in kept)
    if lost:
        sys.exit(f"font_subset: lost glyphs for {' '.join(f'U+{c:04X}' for c in lost)}")
    tmp = out + ".tmp"
    sub.save(tmp)
    os.replace(tmp, out)
    print(f"font_subset: {len(kept)} characters, {os.path.getsize(font)} -> "
          f"{os.path.getsize(out)} bytes")


if __name__ == "__main__":
    main()
