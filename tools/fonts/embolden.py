#!/usr/bin/python3
# Makes Tahoma Bold from the regular Tahoma (Wine's, with Windows' line
# height): every stem thickened by the same share of the em, so the bold reads
# as bold at 11 pixels and at every larger size. Names and metrics stay the
# regular face's, the style becomes Bold.
#   embolden.py REGULAR.ttf OUT.ttf
import sys

import fontforge

# 1/24 of the em, the thickening FreeType gives a synthetic bold at the design
# size: at 11 pixels it reads as Tahoma's bold does on Windows.
STEM_WIDTH = 85

regular, out = sys.argv[1], sys.argv[2]
font = fontforge.open(regular)
assert font.em == 2048, "the thickening is set for an em of 2048 units"
font.is_quadratic = False  # thickened as cubic curves: quadratic ones come out broken
font.selection.all()
font.unlinkReferences()
font.correctDirection()  # some Cyrillic letters run the wrong way and would thin
font.changeWeight(STEM_WIDTH, "LCG", 0, 0, "auto")
font.removeOverlap()

font.fontname = "LendoraTahoma-Bold"
font.fullname = "Tahoma Bold"
font.weight = "Bold"
font.os2_weight = 700
font.macstyle = 1  # bold
font.os2_stylemap = 0x20  # bold
kept = [n for n in font.sfnt_names
        if n[1] not in ("SubFamily", "Fullname", "UniqueID", "PostScriptName", "Descriptor")]
font.sfnt_names = tuple(kept) + (
    ("English (US)", "SubFamily", "Bold"),
    ("English (US)", "Fullname", "Tahoma Bold"),
    ("English (US)", "Descriptor",
     "Made for Lendora from Wine's Tahoma (regular) with Windows' line height "
     "by thickening every stem; see tools/make-fonts."),
)
font.generate(out)
