#!/usr/bin/env python3
"""Draws the page's icons (tools/web/page/icon-192.png and icon-512.png) for its manifest.

Pure Python 3, with the signed-distance raster of scripts/make-sprites (imported from there),
so the pictures are the same on every machine. Each size is drawn from the shapes at its own
resolution (not scaled down), so the small one stays crisp.

The motif: the game's notebook, open on a cream page with names written on its lines, its red
ribbon hanging out and a black pen at the last line, on a dark navy rounded square. The icons
are "any maskable": everything that matters lies inside the central 80 % (a circle of 40 % of
the size around the centre), which any mask keeps; the navy runs to the edges around it.

Usage: tools/web/make_icons.py [--out DIR] (default: tools/web/page next to this script)
"""
import argparse
import importlib.machinery
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def load_sprites():
    path = os.path.join(ROOT, "scripts", "make-sprites")
    loader = importlib.machinery.SourceFileLoader("make_sprites", path)
    spec = importlib.util.spec_from_loader("make_sprites", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


sp = load_sprites()
hexc, circle, rrect, capsule, polygon, grow = sp.hexc, sp.circle, sp.rrect, sp.capsule, sp.polygon, sp.grow

NAVY = hexc("#1d2340")
NAVY_GLOW = hexc("#3a4578")
COVER = hexc("#0e1122")
PAGE = hexc("#FBF4E2")
PAGE_SHADE = hexc("#E9DFC6")
LINE = hexc("#9FB6DA")
MARGIN = hexc("#E57373")
WRITING = hexc("#1B2350")
RIBBON = hexc("#E53935")
RIBBON_DARK = hexc("#B71C1C")
PEN = hexc("#14161d")
PEN_SHINE = hexc("#4a5068")
PEN_BAND = hexc("#C9CED8")
RIM = hexc("#FFFFFF", 0.92)

SAFE = 0.40  # the radius of the safe zone, as a share of the size


def bbox_capsule(ax, ay, bx, by, r):
    return (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)


def draw(n, motif=True):
    """The icon at n x n pixels; shapes are laid out on a 512 grid and scaled by n / 512."""
    k = n / 512.0
    c = sp.Canvas(n, n)

    def P(x, y):
        return (x * k, y * k)

    # The navy square (rounded like a phone's icon), lit from above by a soft glow.
    square = rrect(0, 0, n, n, 0.2 * n)
    c.fill(square, NAVY)
    glow = circle(256 * k, 150 * k, 120 * k)
    # The glow is soft inside and ends at the square's edge (its own edge is one pixel wide).
    c.fill(lambda x, y: max(glow(x, y) / (260 * k), square(x, y)), (NAVY_GLOW[0], NAVY_GLOW[1], NAVY_GLOW[2], 0.55))
    if not motif:
        return c

    # The notebook: a dark cover, its shadow, and the page.
    x0, y0, x1, y1 = 150 * k, 118 * k, 362 * k, 392 * k
    c.fill(rrect(x0 - 6 * k, y0 + 4 * k, x1 + 18 * k, y1 + 22 * k, 26 * k), (0, 0, 0, 0.45), soft=26 * k)
    c.fill(rrect(x0 - 12 * k, y0 - 12 * k, x1 + 12 * k, y1 + 12 * k, 24 * k), COVER)
    c.fill(rrect(x0, y0, x1, y1, 14 * k), PAGE)
    c.fill(rrect(x0, y1 - 14 * k, x1, y1, 10 * k), PAGE_SHADE, (x0, y1 - 16 * k, x1, y1))
    for i in range(4):
        y = (196 + i * 60) * k
        c.fill(rrect(x0 + 14 * k, y - 2.6 * k, x1 - 14 * k, y + 2.6 * k, 2 * k), LINE, (x0, y - 5 * k, x1, y + 5 * k))
    mx = 188 * k
    c.fill(rrect(mx - 3 * k, y0, mx + 3 * k, y1, 1.5 * k), MARGIN, (mx - 5 * k, y0, mx + 5 * k, y1))

    # Names written on the lines: wavy strokes, the last one where the pen is.
    def writing(xa, xb, base):
        steps = max(4, int((xb - xa) / 12))
        pts = []
        for s in range(steps + 1):
            x = xa + (xb - xa) * s / steps
            pts.append((x, base - 17 - 10 * abs(math.sin((x - xa) / 15.0))))
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            ax, ay, bx, by = ax * k, ay * k, bx * k, by * k
            r = 8.5 * k
            c.fill(capsule(ax, ay, bx, by, r), WRITING, bbox_capsule(ax, ay, bx, by, r))

    writing(206, 322, 196)
    writing(206, 292, 256)
    writing(206, 244, 316)

    # The ribbon: out of the top of the notebook and past its bottom, with a notched end.
    rx0, rx1, rtop, rbottom = 306, 340, 100, 436
    mid = (rx0 + rx1) / 2
    ribbon = polygon([P(rx0, rtop), P(rx1, rtop), P(rx1, rbottom), P(mid, rbottom - 20), P(rx0, rbottom)])
    c.fill(ribbon, RIBBON, (rx0 * k, rtop * k, rx1 * k, rbottom * k))
    c.fill(rrect(rx0 * k, rtop * k, (rx0 + 9) * k, y0, 2 * k), RIBBON_DARK, (rx0 * k, rtop * k, (rx0 + 9) * k, y0))
    c.fill(rrect(rx0 * k, y1, rx1 * k, (y1 + 12) * k, 0), RIBBON_DARK, (rx0 * k, y1, rx1 * k, (y1 + 12) * k))

    # The pen: from the last line's end up past the page's corner, rimmed so it reads on navy.
    tip = (250, 306)
    end = (374, 144)
    dx, dy = end[0] - tip[0], end[1] - tip[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length  # along the pen, tip to end
    vx, vy = -uy, ux  # across

    def at(t, s):
        return P(tip[0] + ux * t + vx * s, tip[1] + uy * t + vy * s)

    half = 21
    body = polygon([at(46, -half), at(length, -half), at(length, half), at(46, half)])
    cone = polygon([at(0, -2), at(46, -half), at(46, half), at(0, 2)])
    box = (min(tip[0], end[0]) * k - 40 * k, min(tip[1], end[1]) * k - 40 * k, max(tip[0], end[0]) * k + 40 * k,
           max(tip[1], end[1]) * k + 40 * k)
    rim = 8 * k
    c.fill(grow(body, rim), RIM, box)
    c.fill(grow(cone, rim), RIM, box)
    c.fill(grow(body, 2 * k), PEN, box)
    c.fill(cone, PEN_BAND, box)
    c.fill(polygon([at(0, -2), at(16, -6.5), at(16, 6.5), at(0, 2)]), PEN, box)
    c.fill(polygon([at(46, -half), at(60, -half), at(60, half), at(46, half)]), PEN_BAND, box)
    c.fill(polygon([at(70, -half + 5), at(length - 12, -half + 5), at(length - 12, -half + 10), at(70, -half + 10)]),
           PEN_SHINE, box)
    clip = polygon([at(length - 70, half), at(length - 16, half), at(length - 16, half + 9), at(length - 70, half + 9)])
    c.fill(grow(clip, rim), RIM, box)
    c.fill(clip, PEN_BAND, box)
    return c


def outside_safe_zone(n, icon):
    """Pixels outside the safe zone that differ from the bare background (should be none)."""
    bare = draw(n, motif=False)
    r2 = (SAFE * n) ** 2
    bad = 0
    for y in range(n):
        for x in range(n):
            if (x + 0.5 - n / 2) ** 2 + (y + 0.5 - n / 2) ** 2 <= r2:
                continue
            a, b = icon.px[y * n + x], bare.px[y * n + x]
            if max(abs(a[i] - b[i]) for i in range(4)) > 1.5 / 255:
                bad += 1
    return bad


def main():
    parser = argparse.ArgumentParser(description="Draws the page's icons.")
    parser.add_argument("--out", default=os.path.join(HERE, "page"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for n in (192, 512):
        icon = draw(n)
        bad = outside_safe_zone(n, icon)
        if bad:
            raise SystemExit("icon-%d: %d pixels of the motif lie outside the central %d %%" % (n, bad, SAFE * 200))
        path = os.path.join(args.out, "icon-%d.png" % n)
        with open(path, "wb") as f:
            f.write(icon.png())
        print(path)


if __name__ == "__main__":
    main()
