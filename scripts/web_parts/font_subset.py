#!/usr/bin/python3
"""The page's fonts cut down to the characters the game can show, so a phone downloads
kilobytes of glyphs rather than the whole of each font (most of them scripts the game never
writes).

    font_subset.py OUT_FOLDER FONT... --text FOLDER...

Kept: Latin (with its first extended letters), the common punctuation, currency and arrows,
and every character found in the files under the --text folders (content and the code's own
strings). Each font is written under OUT_FOLDER with its own file name.
"""
import os
import sys

from fontTools import subset

# Always kept, whatever the text holds: a player's name or a stored label may use any of them.
RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2190, 0x21FF),
          (0xFFFD, 0xFFFD)]
TEXT_ENDINGS = (".json", ".cpp", ".h", ".txt", ".scn")


def characters(folders):
    found = set()
    for low, high in RANGES:
        found.update(range(low, high + 1))
    for folder in folders:
        for base, _, names in os.walk(folder):
            for name in names:
                if not name.endswith(TEXT_ENDINGS):
                    continue
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    found.update(ord(c) for c in f.read() if ord(c) >= 0x20)
    return found


def main(argv):
    if "--text" not in argv or argv.index("--text") < 2:
        sys.exit("usage: font_subset.py OUT_FOLDER FONT... --text FOLDER...")
    split = argv.index("--text")
    out, fonts, folders = argv[0], argv[1:split], argv[split + 1:]
    keep = characters(folders)
    os.makedirs(out, exist_ok=True)
    options = subset.Options()
    options.layout_features = ["kern"]  # the text layout reads the kerning, nothing else
    options.notdef_outline = True
    options.hinting = False  # the glyphs are rasterised unhinted
    options.drop_tables += ["MATH"]
    for font_path in fonts:
        font = subset.load_font(font_path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=keep)
        subsetter.subset(font)
        subset.save_font(font, os.path.join(out, os.path.basename(font_path)), options)


if __name__ == "__main__":
    main(sys.argv[1:])
