#!/usr/bin/python3
"""Subsets the game's fonts for the web bundle: only the characters the content can show.

Usage: subset_fonts.py OUT_DIR CONTENT_DIR FONT_FILE... [--optional FONT_FILE...]
                       [--optional-dir DIR] [--url-base URL] [--copy-optional]

Keeps printable ASCII, Latin-1, Latin Extended-A, the general punctuation and currency signs
(what typed names and the Latin-script languages need), plus every character that occurs in a
text file under CONTENT_DIR (JSON and the language tables; "-" for none). Hinting is dropped:
the renderer rasterises at large sizes and scales. Runs on Debian's python3-fonttools.

Optional fonts (fetched by the game only when a text needs one of their characters) are listed
in OUT_DIR/optional-fonts.json: for each, where it goes in the font folder (DIR/<name>,
default "optional"), where it is fetched from (URL<name> when --url-base is given; natively the
file itself), its style (bold from its weight) and the Unicode ranges it is fetched for: its
characters minus those the subset of the same style already has, as merged [first, last] runs.
--copy-optional also puts the optional fonts at their place in OUT_DIR (a folder for native use,
where nothing is downloaded).
"""
import argparse
import json
import os
import shutil

from fontTools import subset
from fontTools.ttLib import TTFont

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


def font_codepoints(path):
    with TTFont(path, lazy=True) as font:
        return {cp for cp in font.getBestCmap() if cp >= 0x20}


def font_style(path):
    with TTFont(path, lazy=True) as font:
        return "bold" if "OS/2" in font and font["OS/2"].usWeightClass >= 600 else "regular"


def merged_ranges(codepoints):
    """Sorted code points as [first, last] runs of consecutive values."""
    ranges = []
    for cp in sorted(codepoints):
        if ranges and cp == ranges[-1][1] + 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def write_manifest(out, subsets, optional, optional_dir, url_base, copy):
    """optional-fonts.json for the optional fonts; `subsets` maps a style to the subset's path."""
    entries = []
    for path in optional:
        name = os.path.basename(path)
        style = font_style(path)
        have = font_codepoints(subsets[style]) if style in subsets else set()
        entry = {"file": optional_dir + "/" + name, "style": style, "bytes": os.path.getsize(path)}
        if url_base is not None:
            entry["url"] = url_base + name
        entry["ranges"] = merged_ranges(font_codepoints(path) - have)
        entries.append(entry)
        if copy:
            os.makedirs(os.path.join(out, optional_dir), exist_ok=True)
            shutil.copyfile(path, os.path.join(out, optional_dir, name))
    with open(os.path.join(out, "optional-fonts.json"), "w", encoding="utf-8") as f:
        # One font per line, its ranges on one line: small, and still readable in a diff.
        f.write('{"fonts": [\n')
        f.write(",\n".join("  " + json.dumps(e, separators=(", ", ": ")) for e in entries))
        f.write('\n]}\n')


def main():
    parser = argparse.ArgumentParser(description="Subsets the game's fonts for the web bundle.")
    parser.add_argument("out")
    parser.add_argument("content")
    parser.add_argument("fonts", nargs="+")
    parser.add_argument("--optional", nargs="+", default=[])
    parser.add_argument("--optional-dir", default="optional")
    parser.add_argument("--url-base")
    parser.add_argument("--copy-optional", action="store_true")
    args = parser.parse_args()
    out, fonts = args.out, args.fonts
    codepoints = content_characters(args.content) if args.content != "-" else set()
    for lo, hi in RANGES:
        codepoints.update(range(lo, hi + 1))
    os.makedirs(out, exist_ok=True)
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.drop_tables += ["FFTM"]
    subsets = {}
    for path in fonts:
        font = subset.load_font(path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(codepoints))
        subsetter.subset(font)
        target = os.path.join(out, os.path.basename(path))
        subset.save_font(font, target, options)
        subsets.setdefault(font_style(target), target)
    if args.optional:
        write_manifest(out, subsets, args.optional, args.optional_dir.strip("/"), args.url_base, args.copy_optional)


if __name__ == "__main__":
    main()
