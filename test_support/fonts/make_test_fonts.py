#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""Makes the small fonts the font tests install on a desktop of their own,
from DejaVu Sans (whose licence lets a renamed copy be changed and passed
on): the ASCII letters and the Russian alphabet, once whole, once without
Я and once without А. Each gets a family of its own, so that fontconfig
tells them from DejaVu Sans and from each other. Needs python3-fonttools;
run it from this folder once the fonts have to change:
    make_test_fonts.py /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ASCII = list(range(0x20, 0x7F))
RUSSIAN = [0x0401, *range(0x0410, 0x0450), 0x0451]

FONTS = {
    "BukvyTestSans.ttf": ("Bukvy Test Sans", RUSSIAN),
    "BukvyTestSansWithoutYa.ttf": ("Bukvy Test Sans Without Ya", [c for c in RUSSIAN if c != 0x042F]),
    "BukvyTestSansWithoutA.ttf": ("Bukvy Test Sans Without A", [c for c in RUSSIAN if c != 0x0410]),
}


def make(source, file_name, family, letters):
    font = TTFont(source)
    options = subset.Options()
    options.hinting = False
    options.layout_features = []
    options.name_IDs = [0, 13, 14]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=ASCII + letters)
    subsetter.subset(font)
    names = font["name"]
    for name_id, value in ((1, family), (2, "Book"), (3, family), (4, family),
                           (6, family.replace(" ", ""))):
        names.setName(value, name_id, 3, 1, 0x409)
    font.save(file_name)


def main():
    for file_name, (family, letters) in FONTS.items():
        make(sys.argv[1], file_name, family, letters)


if __name__ == "__main__":
    main()
