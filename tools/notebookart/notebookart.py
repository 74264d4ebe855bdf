#!/usr/bin/env python3
"""Draws the notebook's sprites (action icons, page, buttons, badge, hand, hints) as small PNGs.

Every picture is a list of flat shapes (circles, rounded boxes, polygons, strokes) rendered
with 4x4 supersampling, so edges are smooth; the output is byte-for-byte repeatable. Only the
standard library is used. Usage:

    tools/notebookart/notebookart.py [OUTPUT_CONTENT_DIR]   (default: content/)

Writes <dir>/Resources/Sprites/Notebook/*.png and <dir>/Resources/Sprites/Notebook/Icons/*.png.
"""
import math
import os
import struct
import sys
import zlib

SS = 4  # supersampling per axis


def png_bytes(width, height, rgba_rows):
    """rgba_rows: list of bytes objects, top row first."""
    raw = b"".join(b"\x00" + row for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# ---- shapes: each answers whether a point (in picture units, y down) is inside ----

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def box(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        if radius <= 0:
            return True
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def stroke(points, width):
    half = width / 2.0

    def seg_dist(x, y, a, b):
        ax, ay = a
        bx, by = b
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx, ay + t * dy
        return math.hypot(x - px, y - py)

    def inside(x, y):
        return any(seg_dist(x, y, points[i], points[i + 1]) <= half for i in range(len(points) - 1))
    return inside


def render(size, layers):
    """layers: list of (shape, (r, g, b, a)) drawn in order; returns PNG bytes."""
    w, h = size
    rows = []
    for py in range(h):
        row = bytearray()
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    r = g = b = a = 0.0
                    for shape, (cr, cg, cb, ca) in layers:
                        if shape(x, y):
                            ca /= 255.0
                            r = cr * ca + r * (1 - ca)
                            g = cg * ca + g * (1 - ca)
                            b = cb * ca + b * (1 - ca)
                            a = ca + a * (1 - ca)
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes([round(acc[0] / n / alpha), round(acc[1] / n / alpha), round(acc[2] / n / alpha),
                              round(alpha * 255)])
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(bytes(row))
    return png_bytes(w, h, rows)


INK = (30, 40, 110, 255)
WHITE = (255, 255, 255, 255)
DARK = (40, 40, 48, 255)
GOLD = (245, 190, 40, 255)
RED = (220, 50, 50, 255)
SKIN = (240, 200, 160, 255)


def icon(*shapes):
    """An action icon: a white disc with the picture in ink on it (128 x 128)."""
    return (128, 128), [(circle(64, 64, 60), WHITE), (ring(64, 64, 60, 55), INK)] + list(shapes)


ICONS = {
    "Poison": icon((box(52, 22, 76, 44, 3), INK), (polygon([(40, 56), (88, 56), (92, 104), (36, 104)]), (90, 170, 60, 255)),
                   (box(46, 40, 82, 58, 6), (90, 170, 60, 255)), (circle(64, 78, 10), WHITE),
                   (stroke([(50, 94), (78, 94)], 5), WHITE)),
    "Van": icon((box(22, 44, 98, 86, 8), (70, 130, 200, 255)), (polygon([(98, 54), (110, 66), (110, 86), (98, 86)]), (70, 130, 200, 255)),
                (box(30, 52, 58, 66, 3), WHITE), (circle(42, 90, 10), DARK), (circle(92, 90, 10), DARK)),
    "Beam": icon((polygon([(20, 70), (100, 38), (108, 52), (28, 84)]), (200, 90, 40, 255)),
                 (stroke([(64, 16), (64, 50)], 4), DARK), (stroke([(24, 77), (104, 45)], 3), (150, 60, 20, 255))),
    "Piano": icon((box(24, 40, 104, 92, 4), DARK), (box(30, 60, 98, 88), WHITE),
                  *[(box(38 + 12 * i, 60, 44 + 12 * i, 76), DARK) for i in range(5)]),
    "Heart": icon((circle(48, 54, 18), RED), (circle(80, 54, 18), RED), (polygon([(31, 60), (97, 60), (64, 100)]), RED),
                  (stroke([(26, 70), (46, 70), (54, 58), (64, 84), (72, 66), (102, 66)], 4), WHITE)),
    "Gunman": icon((box(28, 46, 96, 62, 3), DARK), (polygon([(40, 60), (58, 60), (52, 96), (36, 96)]), DARK),
                   (box(92, 42, 100, 50), DARK), (stroke([(58, 66), (62, 76)], 4), DARK)),
    "Boulder": icon((polygon([(34, 96), (26, 64), (44, 36), (78, 30), (100, 56), (96, 92)]), (130, 120, 110, 255)),
                    (stroke([(46, 56), (60, 66), (74, 52)], 4), (90, 80, 70, 255)),
                    (stroke([(10, 100), (118, 100)], 4), DARK)),
    "MonsterTruck": icon((box(28, 40, 100, 70, 8), (220, 60, 160, 255)), (box(40, 32, 80, 46, 5), (220, 60, 160, 255)),
                         (circle(42, 84, 18), DARK), (circle(88, 84, 18), DARK), (circle(42, 84, 7), GOLD),
                         (circle(88, 84, 7), GOLD)),
    "Skull": icon((circle(64, 56, 28), DARK), (box(48, 70, 80, 94, 6), DARK), (circle(53, 56, 8), WHITE),
                  (circle(75, 56, 8), WHITE), (polygon([(64, 66), (59, 76), (69, 76)]), WHITE)),
}


def page():
    """Cream page with faint blue ruling (215 x 230, drawn at half the page's 430 x 460 canvas
    units): a rule under each line slot, one slot every 85 units from 75 units below the top."""
    rules = [(box(8, (75 + 85 * i) / 2.0 + 16, 207, (75 + 85 * i) / 2.0 + 17), (120, 150, 220, 150)) for i in range(5)]
    return (215, 230), [(box(0, 0, 215, 230, 6), (252, 246, 226, 255)), (box(20, 0, 21, 230), (230, 120, 120, 160))] + rules


def badge():
    star = []
    for k in range(10):
        ang = -math.pi / 2 + k * math.pi / 5
        rad = 28 if k % 2 == 0 else 12
        star.append((32 + rad * math.cos(ang), 32 + rad * math.sin(ang)))
    return (64, 64), [(circle(32, 32, 31), GOLD), (ring(32, 32, 31, 27), (200, 140, 20, 255)), (polygon(star), WHITE)]


def button_circle():
    return (128, 128), [(circle(64, 64, 62), (255, 255, 255, 255)), (ring(64, 64, 62, 58), INK)]


def hand():
    return (96, 128), [
        (polygon([(60, 4), (70, 8), (34, 92), (28, 88)]), DARK),                 # pen
        (polygon([(28, 88), (34, 92), (26, 104)]), INK),                         # nib
        (box(30, 60, 86, 124, 22), SKIN),                                        # palm
        (box(20, 70, 42, 100, 10), SKIN),                                        # thumb
        (stroke([(46, 84), (76, 84)], 3), (200, 150, 120, 255)),
    ]


def infinite():
    pts = [(48 + 34 * math.cos(t) / (1 + math.sin(t) ** 2), 32 + 34 * math.sin(t) * math.cos(t) / (1 + math.sin(t) ** 2))
           for t in [k * 2 * math.pi / 64 for k in range(65)]]
    return (96, 64), [(stroke(pts, 6), INK)]


def move_icon():
    return (128, 64), [(stroke([(12, 32), (116, 32)], 6), WHITE), (polygon([(4, 32), (24, 16), (24, 48)]), WHITE),
                       (polygon([(124, 32), (104, 16), (104, 48)]), WHITE), (circle(64, 32, 12), SKIN)]


def arrow(right):
    pts = [(16, 12), (48, 32), (16, 52)] if right else [(48, 12), (16, 32), (48, 52)]
    return (64, 64), [(circle(32, 32, 30), (0, 0, 0, 120)), (stroke(pts, 8), WHITE)]


def pen_button():
    return (128, 128), [(circle(64, 64, 62), INK), (polygon([(84, 28), (100, 44), (52, 92), (36, 76)]), WHITE),
                        (polygon([(36, 76), (52, 92), (30, 98)]), GOLD)]


PICTURES = {
    "Page": page,
    "RewardBadge": badge,
    "ButtonCircle": button_circle,
    "Hand": hand,
    "Infinite": infinite,
    "MoveIcon": move_icon,
    "ArrowRight": lambda: arrow(True),
    "ArrowLeft": lambda: arrow(False),
    "PenButton": pen_button,
}


def write(path, size_layers):
    size, layers = size_layers
    data = render(size, layers)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "content"
    base = os.path.join(out, "Resources", "Sprites", "Notebook")
    for name, make in PICTURES.items():
        write(os.path.join(base, name + ".png"), make())
    for name, layers in ICONS.items():
        write(os.path.join(base, "Icons", name + ".png"), layers)
    print(f"wrote {len(PICTURES)} pictures and {len(ICONS)} icons under {base}")


if __name__ == "__main__":
    main()
