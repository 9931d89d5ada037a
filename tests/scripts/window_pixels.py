#!/usr/bin/env python3
"""Checks the pixels of the window's screenshots of the game scene.

usage: window_pixels.py BEFORE.png AFTER.png VIEWS.json SCENE.json ASSETS_DIR CELL_X CELL_Y REF_X REF_Y LABEL

BEFORE is the fresh board, AFTER the same board after two taps placed a tile on cell
(CELL_X, CELL_Y); REF is a cell that held a tile of the same number from the start. VIEWS is
the driver's answer to "views" in the AFTER state; SCENE the scene layout, read for the camera
and for the colour of the label named LABEL.
"""
import json
import os
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit(f"{path}: unexpected PNG format (depth {depth}, colour type {colour})")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


class Picture:
    def __init__(self, path):
        self.path = path
        self.width, self.height, self.channels, self.rows = read_png(path)

    def pixel(self, x, y):
        row, c = self.rows[int(y)], self.channels
        return tuple(row[int(x) * c:int(x) * c + 3])

    def box(self, cx, cy, half_w, half_h):
        x0, x1 = max(0, int(cx - half_w)), min(self.width, int(cx + half_w))
        y0, y1 = max(0, int(cy - half_h)), min(self.height, int(cy + half_h))
        return [self.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)]


def mean(pixels):
    n = max(1, len(pixels))
    return tuple(sum(p[i] for p in pixels) / n for i in range(3))


def distance(a, b):
    return sum((a[i] - b[i]) ** 2 for i in range(3)) ** 0.5


def find_view(views, name):
    for v in views:
        if v["name"] == name:
            return v
    sys.exit(f"no view named {name} in the scene")


def find_label_colour(layout, assets, name):
    """The label colour of the named view, through included layout parts."""
    stack = list(layout.get("views", []))
    while stack:
        v = stack.pop()
        if "include" in v:
            with open(os.path.join(assets, v["include"])) as f:
                stack.extend(json.load(f).get("views", []))
            continue
        if v.get("name") == name and "label" in v:
            return [255 * c for c in v["label"].get("color", [1, 1, 1, 1])[:3]], v["label"]
        stack.extend(v.get("children", []))
    sys.exit(f"no label {name} in the scene layout")


failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def main():
    before, after = Picture(sys.argv[1]), Picture(sys.argv[2])
    with open(sys.argv[3]) as f:
        views = json.load(f)["views"]
    with open(sys.argv[4]) as f:
        layout = json.load(f)
    assets = sys.argv[5]
    cell, ref = (int(sys.argv[6]), int(sys.argv[7])), (int(sys.argv[8]), int(sys.argv[9]))
    label_name = sys.argv[10]

    ortho = layout.get("camera", {}).get("size", 5)
    k = after.width / 720.0  # picture pixels per screen point
    unit = 1280.0 / (2 * ortho) * k  # picture pixels per world unit

    def at(view):
        return after.width / 2 + view["x"] * unit, after.height / 2 - view["y"] * unit

    # The board: its cells are 0.64 units apart, column x to the right and row y downwards,
    # placed from the tapped cell's tile. Inside, the ground is drawn, which is neither the
    # window's backdrop nor the scene's background beside the board.
    cell_px = 0.64 * unit
    px, py = at(find_view(views, f"jew_{cell[0]}_{cell[1]}"))

    def centre(x, y):
        return px + (x - cell[0]) * cell_px, py + (y - cell[1]) * cell_px

    left, top = (c - cell_px / 2 for c in centre(0, 0))
    right, bottom = (c + cell_px / 2 for c in centre(5, 5))
    check(0 <= left and right <= after.width and 0 <= top and bottom <= after.height,
          f"the board lies on the screen ({left:.0f},{top:.0f})-({right:.0f},{bottom:.0f})")
    inside = mean(before.box(*centre(2, 2), cell_px / 4, cell_px / 4))  # kept empty
    beside = mean(before.box(left / 2, (top + bottom) / 2, left / 4, cell_px))
    check(distance(inside, beside) > 20,
          f"the board's ground {inside} differs from the scene beside it {beside}")

    # The placed tile: its cell changed from the ground to the colour of a tile of its number.
    placed = px, py
    other = at(find_view(views, f"jew_{ref[0]}_{ref[1]}"))
    was = mean(before.box(*placed, cell_px / 3, cell_px / 3))
    now = mean(after.box(*placed, cell_px / 3, cell_px / 3))
    same_kind = mean(after.box(*other, cell_px / 3, cell_px / 3))
    check(distance(was, now) > 30, f"the tapped cell changed: {was} -> {now}")
    check(distance(now, same_kind) < 12,
          f"the placed tile {now} has the colour of the same tile elsewhere {same_kind}")

    # The label: pixels of its colour within its box, and far fewer beside it.
    colour, label_desc = find_label_colour(layout, assets, label_name)
    label = find_view(views, label_name)
    size = label_desc.get("size", 0.3) * unit
    half_w = max(1, len(label["text"].strip())) * size * 0.35
    lx, ly = at(label)
    if label_desc.get("align") == "left":
        lx += half_w
    elif label_desc.get("align") == "right":
        lx -= half_w

    def inked(pixels):
        return sum(1 for p in pixels if distance(p, colour) < 24)

    ink = inked(after.box(lx, ly, half_w, size * 0.6))
    below = inked(after.box(lx, ly + 2.5 * size, half_w, size * 0.6))
    area = 4 * half_w * size * 0.6
    check(ink > 0.05 * area and ink > 3 * below,
          f"label {label_name} \"{label['text']}\" drawn: {ink} pixels of its colour, {below} below it")

    if failures:
        sys.exit(f"{len(failures)} pixel check(s) failed")


main()
