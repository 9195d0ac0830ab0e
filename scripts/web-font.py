#!/usr/bin/env python3
"""Cuts the game's font down to the characters the page can show, for the browser build's data.

The font the game ships (a CJK collection of about 5 MB) is most of the page's download, while the
game draws a few hundred of its characters. The page gets a copy holding only these: every
character outside plain ASCII in the game's texts and tables (the tracked .cpp, .h, .json and .csv
files, tests and docs aside), all of printable ASCII and Latin-1, and the punctuation blocks (general,
CJK, full-width forms), so numbers, names and signs drawn at run time are covered too. The font's
licence goes beside it.

Usage: web-font.py FONT LICENCE REPO OUT_DIR   (writes OUT_DIR/fonts/wqy-microhei.ttf and the
licence; the name without its extension is the one the game looks for)
"""
import os
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_FILES = (".cpp", ".h", ".json", ".csv")
LEFT_OUT = ("tests/", "docs/", "bench/")
RANGES = [
    (0x20, 0x7E),  # ASCII
    (0xA0, 0xFF),  # Latin-1
    (0x2000, 0x206F),  # general punctuation
    (0x3000, 0x303F),  # CJK symbols and punctuation
    (0xFF00, 0xFFEF),  # full-width and half-width forms
]


def text_files(repo):
    listed = subprocess.run(["git", "-C", repo, "ls-files", "-z"], check=True, capture_output=True).stdout
    for name in listed.decode("utf-8").split("\0"):
        if name.endswith(TEXT_FILES) and not name.startswith(LEFT_OUT):
            yield os.path.join(repo, name)


def text_characters(repo):
    chars = set()
    for path in text_files(repo):
        if not os.path.isfile(path):  # listed but deleted in the working tree
            continue
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", errors="ignore")
        chars.update(ord(c) for c in text if ord(c) > 0x7E and c.isprintable())
    return chars


def replace_if_changed(new, old):
    """Moves new over old unless they are equal, so an unchanged font does not pack the page again."""
    if os.path.isfile(old):
        with open(new, "rb") as a, open(old, "rb") as b:
            if a.read() == b.read():
                os.remove(new)
                return
    os.replace(new, old)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[-2].strip())
    font_path, licence, repo, out = sys.argv[1:]
    font = TTCollection(font_path).fonts[0] if font_path.endswith(".ttc") else TTFont(font_path)
    texts = text_characters(repo)
    wanted = texts.union(*(range(lo, hi + 1) for lo, hi in RANGES))
    have = set(font.getBestCmap())
    options = subset.Options()
    options.name_IDs = ["*"]  # the names carry the copyright and licence notes
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ["FFTM"]  # a font editor's time stamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted & have))
    subsetter.subset(font)
    os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
    target = os.path.join(out, "fonts", "wqy-microhei.ttf")
    font.recalcTimestamp = False  # the same input gives the same file
    font.save(target + ".part")
    replace_if_changed(target + ".part", target)
    with open(licence, "rb") as src, open(target + ".part", "wb") as dst:
        dst.write(src.read())
    replace_if_changed(target + ".part", os.path.join(out, "fonts", "wqy-microhei-copyright.txt"))
    for c in sorted(texts - have):
        print(f"web-font: the font has no glyph for U+{c:04X} {chr(c)!r}", file=sys.stderr)
    print(f"web-font: {len(wanted & have)} characters, {os.path.getsize(target)} bytes in {target}")


if __name__ == "__main__":
    main()
