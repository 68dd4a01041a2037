#!/usr/bin/env python3
"""Draws the program's larger pictures: the button glyphs at 27 and 36 pixels and the window icon
at 48 and 64, for screens 1.5 and 2 times as dense as 96 pixels per inch.

Each picture is described once as shapes on the grid of its hand-drawn 1x picture
(resources/btnconvert.xpm, btnquit.xpm, mainicon.xpm): a pixel there is the square [x, x+1) x
[y, y+1). Drawing at a scale places every edge on the finer grid, so outlines stay 1 pixel thin at
1.5x and become 2 at 2x, text lines stay 1 pixel, and the diagonals of the arrows and the folded
corners step one pixel at a time. Only the colours of the 1x picture are used and nothing is
blended: a glyph's bottom-left colour is its transparent colour.

The 1x pictures stay as they were drawn; `--check` draws the shapes at 1x and lists the pixels
that differ from them, to see that the shapes still follow the original.

Usage: scripts/draw-pictures.py [--check]   (writes resources/*-27.xpm, *-36.xpm, *-48.xpm, *-64.xpm)
"""

import math
import os
import sys

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "resources")


class Canvas:
    """A picture of side * scale pixels, drawn in the coordinates of the 1x grid."""

    def __init__(self, side, scale, paper):
        self.scale = scale
        self.size = round(side * scale)
        self.pixels = [[paper] * self.size for _ in range(self.size)]
        # Outlines 1 pixel below 2x, 2 from 2x.
        self.line = max(1, int(scale))

    def at(self, v):
        """A grid edge on the finer grid."""
        return math.floor(v * self.scale + 0.5)

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the grid rectangle [x0, x1) x [y0, y1)."""
        for y in range(self.at(y0), self.at(y1)):
            for x in range(self.at(x0), self.at(x1)):
                self.put(x, y, colour)

    def thin_rect(self, x0, y0, x1, y1, colour, across=None):
        """A line one grid pixel high (or wide) drawn `across` pixels thick at its top (left)."""
        across = across or self.line
        if y1 - y0 == 1:
            top = self.at(y0)
            for y in range(top, top + across):
                for x in range(self.at(x0), self.at(x1)):
                    self.put(x, y, colour)
        else:
            left = self.at(x0)
            for y in range(self.at(y0), self.at(y1)):
                for x in range(left, left + across):
                    self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour, sides="tlbr"):
        """The outline just inside the grid rectangle, on the sides named (top, left, bottom, right)."""
        t = self.line
        X0, Y0, X1, Y1 = self.at(x0), self.at(y0), self.at(x1), self.at(y1)
        for y in range(Y0, Y1):
            for x in range(X0, X1):
                if (("t" in sides and y < Y0 + t) or ("b" in sides and y >= Y1 - t)
                        or ("l" in sides and x < X0 + t) or ("r" in sides and x >= X1 - t)):
                    self.put(x, y, colour)

    def polygon(self, points, colour, outline=None, edges=()):
        """Fills a polygon (grid coordinates) by pixel centres; the edges numbered in `edges`
        (edge i runs from point i to point i+1) get an outline inside the polygon, as thick across
        a row or column as a straight outline is."""
        pts = [(x * self.scale, y * self.scale) for x, y in points]
        n = len(pts)
        for py in range(self.size):
            for px in range(self.size):
                cx, cy = px + 0.5, py + 0.5
                if not inside(pts, cx, cy):
                    continue
                colour_here = colour
                if outline is not None:
                    for i in edges:
                        a, b = pts[i], pts[(i + 1) % n]
                        if l1_distance(cx, cy, a, b) < self.line:
                            colour_here = outline
                            break
                if colour_here is not None:
                    self.put(px, py, colour_here)


def inside(pts, x, y):
    result = False
    n = len(pts)
    for i in range(n):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def l1_distance(x, y, a, b):
    """The distance from (x, y) to the segment a-b counted along rows and columns: a diagonal
    outline then covers as many pixels per row as a straight one does per column."""
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    candidates = [0.0, 1.0]
    if dx:
        candidates.append((x - ax) / dx)
    if dy:
        candidates.append((y - ay) / dy)
    best = math.inf
    for t in candidates:
        t = min(1.0, max(0.0, t))
        best = min(best, abs(x - (ax + t * dx)) + abs(y - (ay + t * dy)))
    return best


# ---- The pictures ----------------------------------------------------------------------------

def arrow(c, left, top, back, tip, mid, outline, fill):
    """A right-pointing arrow on the grid: the shaft from column `left`, its top row `top`, the
    head's back at column `back`, its point at column `tip` in the middle row `mid`; the slopes are
    at 45 degrees, so the head reaches tip - back rows above and below the middle."""
    h = tip - back
    bottom = 2 * mid - top + 1
    points = [(left, top), (back, top), (back, mid - h), (back + 0.5, mid - h), (tip + 1, mid + 0.5),
              (back + 0.5, mid + h + 1), (back, mid + h + 1), (back, bottom), (left, bottom)]
    # Outlined all round but for the head's back, which the shaft covers.
    c.polygon(points, fill, outline, [0, 2, 3, 4, 5, 7, 8])


def btnconvert(scale):
    c = Canvas(18, scale, "F")
    # The page, its top right corner folded in.
    c.rect(1, 0, 10, 16, "w")
    c.rect(10, 3, 13, 16, "w")
    c.frame(1, 0, 10, 16, "k", "tl")
    c.frame(1, 3, 13, 16, "k", "rb")
    c.thin_rect(9, 0, 10, 4, "k")
    c.thin_rect(9, 3, 13, 4, "k")
    c.polygon([(10, 0.5), (12.5, 3), (10, 3)], "s")
    # Lines of text.
    for y, right in ((5, 11), (7, 11), (9, 8), (11, 5), (13, 5)):
        c.thin_rect(3, y, right, y + 1, "a", 1)
    # The green arrow leaving the page.
    arrow(c, 5, 10, 12, 16, 12, "g", "G")
    return c


def btnquit(scale):
    c = Canvas(18, scale, "F")
    # The doorway and its frame.
    c.rect(1, 1, 12, 17, "n")
    c.frame(1, 1, 12, 17, "k", "tl")
    # The door, swung open.
    c.polygon([(9, 2), (11.5, 2), (13, 3.5), (13, 14.5), (10.5, 17), (9, 17)], "o", "k", [1, 2, 3])
    c.thin_rect(9, 16, 12, 17, "k")
    # The red arrow going out through it.
    arrow(c, 3, 7, 12, 16, 9, "r", "R")
    return c


def mainicon(scale):
    c = Canvas(32, scale, ".")
    # The old page, silver with grey lines, its corner folded over.
    c.rect(1, 1, 13, 23, "s")
    c.rect(13, 6, 18, 23, "s")
    c.frame(1, 1, 13, 23, "k", "tlb")
    c.thin_rect(12, 1, 13, 7, "k")
    c.thin_rect(12, 6, 18, 7, "k")
    c.frame(12, 6, 18, 23, "k", "r")
    c.polygon([(13, 1.5), (17.5, 6), (13, 6)], "w")
    for y in (9, 11, 13, 15, 17, 19):
        c.thin_rect(3, y, 13, y + 1, "a", 1)
    # The new page in front, white with a title bar and blue lines, its corner folded too.
    c.rect(13, 8, 26, 31, "w")
    c.rect(26, 13, 31, 31, "w")
    c.frame(13, 8, 26, 31, "n", "tlb")
    c.frame(25, 13, 31, 31, "n", "rb")
    c.thin_rect(25, 8, 26, 14, "n")
    c.thin_rect(25, 13, 31, 14, "n")
    c.polygon([(26, 8.5), (30.5, 13), (26, 13)], "s")
    c.rect(15, 10, 24, 12, "n")
    for y, right in ((17, 29), (19, 29), (21, 26), (23, 29), (25, 29), (27, 26)):
        c.thin_rect(15, y, right, y + 1, "B", 1)
    # The arrow from the old page into the new one.
    arrow(c, 4, 15, 17, 23, 18, "g", "G")
    return c


PICTURES = {
    "btnconvert": (btnconvert, "btnconvert.xpm"),
    "btnquit": (btnquit, "btnquit.xpm"),
    "mainicon": (mainicon, "mainicon.xpm"),
}


# ---- XPM files ---------------------------------------------------------------------------------

def read_xpm(path):
    with open(path) as f:
        rows = [line.strip().rstrip(",").strip('"') for line in f if line.strip().startswith('"')]
    width, height, colours, _ = map(int, rows[0].split())
    palette = [row for row in rows[1:1 + colours]]
    return palette, rows[1 + colours:1 + colours + height]


def write_xpm(path, variable, palette, pixels, origin):
    size = len(pixels)
    used = [entry for entry in palette if any(entry[0] in row for row in pixels)]
    with open(path, "w") as f:
        f.write("/* XPM */\n")
        f.write(f"static const char* const {variable}[] = {{\n")
        f.write(f"/* {origin} drawn at {size} x {size} by scripts/draw-pictures.py. */\n")
        f.write(f'"{size} {size} {len(used)} 1",\n')
        for entry in used:
            f.write(f'"{entry}",\n')
        f.write(",\n".join(f'"{"".join(row)}"' for row in pixels))
        f.write("\n};\n")


def main():
    check = "--check" in sys.argv[1:]
    for name, (draw, source) in PICTURES.items():
        palette, original = read_xpm(os.path.join(RESOURCES, source))
        base = len(original)
        if check:
            drawn = draw(1).pixels
            wrong = [(x, y, original[y][x], drawn[y][x]) for y in range(base) for x in range(base)
                     if original[y][x] != drawn[y][x]]
            print(f"{name}: {len(wrong)} pixels differ from {source}", wrong[:20])
            for row in drawn:
                print("   ", "".join(row))
            continue
        for scale in (1.5, 2):
            canvas = draw(scale)
            out = f"{name}-{canvas.size}"
            write_xpm(os.path.join(RESOURCES, out + ".xpm"), out.replace("-", "_") + "_xpm", palette,
                      canvas.pixels, source)


if __name__ == "__main__":
    main()
