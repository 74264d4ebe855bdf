#!/usr/bin/python3
"""Subsets the game's fonts for the web bundle: only the characters the content can show.

Usage: subset_fonts.py OUT_DIR CONTENT_DIR FONT_FILE... [--code DIR...] [--fallback FONT_FILE...]
                       [--optional FONT_FILE...] [--optional-dir DIR] [--url-base URL]
                       [--copy-optional]

Keeps printable ASCII, Latin-1, Latin Extended-A, the general punctuation and currency signs
(what typed names and the Latin-script languages need), plus every character that occurs in a
text file under CONTENT_DIR (the strings of the JSON files, escapes decoded, and the language
tables; "-" for none), and in a string literal of a C++ source under a --code folder (texts the
game's code sets, such as a hint; comments do not count). Hinting is dropped:
the renderer rasterises at large sizes and scales. Runs on Debian's python3-fonttools.

Fallback fonts (another script's font, such as CJK) are subset to the content's characters only
(none of the Latin ranges), less those the main subsets already have, and put in OUT_DIR under
their own names; OUT_DIR/optional-fonts.json lists each under "fallbacks" with the code points it
holds, so the game reads it the first time a text needs one of them. A fallback whose subset holds
no character is written (the build expects the file) but not listed.

Optional fonts (fetched by the game only when a text needs one of their characters) are listed
in OUT_DIR/optional-fonts.json: for each, where it goes in the font folder (DIR/<name>,
default "optional"), where it is fetched from (URL<name> when --url-base is given; natively the
file itself), its style (bold from its weight) and the Unicode ranges it is fetched for: its
characters minus those the subset and the fallbacks of the same style already have, and minus
those of an optional font of the same style listed before it, as merged [first, last] runs.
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


def json_strings(value):
    """Every string of a JSON document (keys included), with its escapes (\\u677e) decoded."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)


CODE_SUFFIXES = (".cpp", ".h")


def string_literals(source):
    """The text of the C++ string literals of a source (escapes left as they are), comments skipped."""
    out, i, n = [], 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c in "\"'":
            j = i + 1
            while j < n and source[j] != c and source[j] != "\n":
                j += 2 if source[j] == "\\" else 1
            if c == '"':
                out.append(source[i + 1:j])
            i = j + 1
        else:
            i += 1
    return out


def code_characters(folder):
    chars = set()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(CODE_SUFFIXES):
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    for literal in string_literals(f.read()):
                        chars.update(ord(c) for c in literal if ord(c) >= 0x80)
    return chars


def content_characters(folder):
    chars = set()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(TEXT_SUFFIXES):
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    text = f.read()
                if name.endswith(".json"):
                    try:
                        text = "".join(json_strings(json.loads(text)))
                    except ValueError:
                        pass  # not JSON after all: its characters as they stand
                chars.update(ord(c) for c in text if ord(c) >= 0x20)
    return chars


def font_codepoints(path):
    with TTFont(path, lazy=True) as font:
        return {cp for cp in (font.getBestCmap() or {}) if cp >= 0x20}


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


def write_manifest(out, subsets, fallbacks, optional, optional_dir, url_base, copy):
    """optional-fonts.json for the fallbacks and the optional fonts; `subsets` maps a style to the
    subset's path, `fallbacks` lists (subset path, style, code points) of the fallback subsets."""
    have = {style: font_codepoints(path) for style, path in subsets.items()}
    listed = []
    for path, style, codepoints in fallbacks:
        have.setdefault(style, set()).update(codepoints)
        if codepoints:
            listed.append({"file": os.path.basename(path), "style": style, "ranges": merged_ranges(codepoints)})
    entries = []
    for path in optional:
        name = os.path.basename(path)
        style = font_style(path)
        own = font_codepoints(path)
        entry = {"file": optional_dir + "/" + name, "style": style, "bytes": os.path.getsize(path)}
        if url_base is not None:
            entry["url"] = url_base + name
        entry["ranges"] = merged_ranges(own - have.get(style, set()))
        have.setdefault(style, set()).update(own)
        entries.append(entry)
        if copy:
            os.makedirs(os.path.join(out, optional_dir), exist_ok=True)
            shutil.copyfile(path, os.path.join(out, optional_dir, name))
    with open(os.path.join(out, "optional-fonts.json"), "w", encoding="utf-8") as f:
        # One font per line, its ranges on one line: small, and still readable in a diff.
        line = lambda e: "  " + json.dumps(e, separators=(", ", ": "))
        f.write('{"fallbacks": [\n' if listed else '{')
        if listed:
            f.write(",\n".join(line(e) for e in listed))
            f.write('\n],\n')
        f.write('"fonts": [\n')
        f.write(",\n".join(line(e) for e in entries))
        f.write('\n]}\n')


def subset_font(path, target, codepoints, options):
    font = subset.load_font(path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    subset.save_font(font, target, options)


def main():
    parser = argparse.ArgumentParser(description="Subsets the game's fonts for the web bundle.")
    parser.add_argument("out")
    parser.add_argument("content")
    parser.add_argument("fonts", nargs="+")
    parser.add_argument("--code", nargs="+", default=[])
    parser.add_argument("--fallback", nargs="+", default=[])
    parser.add_argument("--optional", nargs="+", default=[])
    parser.add_argument("--optional-dir", default="optional")
    parser.add_argument("--url-base")
    parser.add_argument("--copy-optional", action="store_true")
    args = parser.parse_args()
    out, fonts = args.out, args.fonts
    content = content_characters(args.content) if args.content != "-" else set()
    for folder in args.code:
        content |= code_characters(folder)
    codepoints = set(content)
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
        target = os.path.join(out, os.path.basename(path))
        subset_font(path, target, codepoints, options)
        subsets.setdefault(font_style(target), target)
    fallbacks = []
    for path in args.fallback:
        style = font_style(path)
        wanted = (content & font_codepoints(path)) - (font_codepoints(subsets[style]) if style in subsets else set())
        target = os.path.join(out, os.path.basename(path))
        subset_font(path, target, wanted, options)
        fallbacks.append((target, style, font_codepoints(target) & wanted))
    if args.optional or args.fallback:
        write_manifest(out, subsets, fallbacks, args.optional, args.optional_dir.strip("/"), args.url_base,
                       args.copy_optional)


if __name__ == "__main__":
    main()
