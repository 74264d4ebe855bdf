#!/usr/bin/env python3
"""Writes the base tables (content/Resources/I18nBase/<CODE>.json) from the English table.

English is the base of every other language: a key that a language's table lacks (a text added
to the game before its translation arrives) shows in English rather than as its key. Each base
file is the English table as it stands; `deadline validate` reports a base file that differs
from it, so rerun this after changing content/Resources/I18n/EN.json.

Usage: tools/i18nflags/make_bases.py [--content DIR] (default: content next to tools/)
"""
import argparse
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    args = ap.parse_args()
    tables = os.path.join(args.content, "Resources", "I18n")
    bases = os.path.join(args.content, "Resources", "I18nBase")
    with open(os.path.join(tables, "EN.json"), encoding="utf-8") as f:
        english = json.load(f)
    os.makedirs(bases, exist_ok=True)
    for name in sorted(os.listdir(tables)):
        code, ext = os.path.splitext(name)
        if ext != ".json" or code == "EN":
            continue
        with open(os.path.join(bases, name), "w", encoding="utf-8") as f:
            json.dump(english, f, ensure_ascii=False, indent=2)
            f.write("\n")
        print(code)


if __name__ == "__main__":
    main()
