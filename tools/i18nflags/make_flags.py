#!/usr/bin/env python3
"""Draws the language flags (content/Resources/Sprites/I18n/<CODE>.png), 96 x 64 pixels each.

Pure Python 3 (zlib and struct only), so the pictures are the same on every machine. Every
flag is a function from a point of the unit rectangle (x right in [0, 1.5], y down in [0, 1])
to a colour; each pixel averages 4 x 4 samples, which smooths the edges of discs, stars and
diagonals. The designs are the simple forms that read at a glance on a settings button:
English is the Union flag; Spanish and Portuguese leave out their coats of arms (the
Portuguese disc stands for its sphere).

Usage: tools/i18nflags/make_flags.py [--out DIR] (default: content/Resources/Sprites/I18n)
"""
import argparse
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
W, H = 96, 64
ASPECT = W / H
SAMPLES = 4


def rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def star(cx, cy, r, turn=0.0):
    """The five-pointed star of outer radius r centred at (cx, cy), first point turned by `turn`
    radians from straight up, as a point test."""
    pts = []
    for i in range(10):
        rad = r if i % 2 == 0 else r * 0.382
        a = turn + i * math.pi / 5
        pts.append((cx + rad * math.sin(a), cy - rad * math.cos(a)))

    def inside(x, y):
        hit = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    return inside


def flag_en(x, y):
    blue, red, white = rgb("#012169"), rgb("#C8102E"), rgb("#FFFFFF")
    cx, cy = ASPECT / 2, 0.5
    # Diagonals: distance to the two lines through the corners.
    d1 = abs(y * ASPECT - x) / math.hypot(ASPECT, 1)
    d2 = abs((1 - y) * ASPECT - x) / math.hypot(ASPECT, 1)
    # The red saltire is offset (counterchanged) to one side of each white diagonal.
    s1 = (y * ASPECT - x) / math.hypot(ASPECT, 1)
    s2 = ((1 - y) * ASPECT - x) / math.hypot(ASPECT, 1)
    left, top = x < cx, y < cy
    col = blue
    if min(d1, d2) < 0.1:
        col = white
    if d1 < 0.1 and (0 < s1 < 0.066 if left == top else -0.066 < s1 < 0):
        col = red
    if d2 < 0.1 and (-0.066 < s2 < 0 if left != top else 0 < s2 < 0.066):
        col = red
    if abs(x - cx) < 0.167 or abs(y - cy) < 0.167:
        col = white
    if abs(x - cx) < 0.1 or abs(y - cy) < 0.1:
        col = red
    return col


def flag_fr(x, y):
    third = x / ASPECT * 3
    return rgb("#0055A4") if third < 1 else rgb("#FFFFFF") if third < 2 else rgb("#EF4135")


def flag_de(x, y):
    return rgb("#000000") if y < 1 / 3 else rgb("#DD0000") if y < 2 / 3 else rgb("#FFCE00")


def flag_es(x, y):
    return rgb("#AA151B") if y < 0.25 or y >= 0.75 else rgb("#F1BF00")


def flag_pt(x, y):
    cx = ASPECT * 0.4
    r = math.hypot(x - cx, y - 0.5)
    dx, dy = abs(x - cx), y - 0.5
    if dx < 0.1 and -0.12 < dy < 0.12 and math.hypot(dx, max(0.0, dy - 0.02)) < 0.1:
        return rgb("#FFFFFF") if dx < 0.055 and -0.07 < dy < 0.07 else rgb("#DA291C")
    if r < 0.24:
        return rgb("#FFE000")
    return rgb("#046A38") if x < cx else rgb("#DA291C")


def flag_ja(x, y):
    return rgb("#BC002D") if math.hypot(x - ASPECT / 2, y - 0.5) < 0.3 else rgb("#FFFFFF")


_ZH_STARS = [star(0.25, 0.25, 0.15)] + [
    star(cx, cy, 0.05, math.atan2(0.25 - cy, 0.25 - cx) + math.pi / 2)
    for cx, cy in ((0.5, 0.1), (0.6, 0.2), (0.6, 0.35), (0.5, 0.45))
]


def flag_zh(x, y):
    return rgb("#FFDE00") if any(s(x, y) for s in _ZH_STARS) else rgb("#EE1C25")


FLAGS = {"EN": flag_en, "FR": flag_fr, "DE": flag_de, "ES": flag_es, "PT": flag_pt, "JA": flag_ja, "ZH": flag_zh}


def draw(fn):
    rows = []
    for py in range(H):
        row = bytearray([0])
        for px in range(W):
            acc = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / H
                    y = (py + (sy + 0.5) / SAMPLES) / H
                    c = fn(x, y)
                    for i in range(3):
                        acc[i] += c[i]
            row += bytes(round(a / (SAMPLES * SAMPLES)) for a in acc)
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
            chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "content", "Resources", "Sprites", "I18n"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for code, fn in FLAGS.items():
        with open(os.path.join(args.out, code + ".png"), "wb") as f:
            f.write(png(draw(fn)))
        print(code)


if __name__ == "__main__":
    main()
