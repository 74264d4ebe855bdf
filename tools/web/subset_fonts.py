#!/usr/bin/python3
"""Subsets the game's fonts for the web bundle: only the characters the content can show.

Usage: subset_fonts.py OUT_DIR CONTENT_DIR FONT_FILE...

Keeps printable ASCII, Latin-1, Latin Extended-A, the general punctuation and currency signs
(what typed names and the Latin-script languages need), plus every character that occurs in a
text file under CONTENT_DIR (JSON and the language tables). Hinting is dropped: the renderer
rasterises at large sizes and scales. Runs on Debian's python3-fonttools.
"""
import os
import sys

from fontTools import subset

RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20A0, 0x20BF), (0x2190, 0x2193), (0x25A0, 0x25FF)]
TEXT_SUFFIXES = (".json", ".txt", ".csv")


def content_characters(folder):
    chars = set()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(TEXT_SUFFIXES):
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(ord(c) for c in f.read() if ord(c) >= 0x20)
    return chars


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    out, content, fonts = sys.argv[1], sys.argv[2], sys.argv[3:]
    codepoints = content_characters(content)
    for lo, hi in RANGES:
        codepoints.update(range(lo, hi + 1))
    os.makedirs(out, exist_ok=True)
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.drop_tables += ["FFTM"]
    for path in fonts:
        font = subset.load_font(path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(codepoints))
        subsetter.subset(font)
        subset.save_font(font, os.path.join(out, os.path.basename(path)), options)


if __name__ == "__main__":
    main()
