#!/usr/bin/python3
# Gives Wine's regular Tahoma the line height it has on Windows, 13 pixels at
# 11 (the ascent 11, the descent 2), so the marks above capitals ("Ё", "Й")
# stand inside the line and the lines of a text keep apart.
#   windows-line-height.py TAHOMA.ttf OUT.ttf
#
# Two things make it lower on Linux. Its embedded bitmaps (8 to 16 pixels)
# carry line metrics of their own, as high as the bitmaps' letters only (9 and
# 2 at 11 pixels), and Qt takes these at those sizes; the bitmaps themselves
# are not drawn where text is smoothed, so they go. And its OS/2 table asks
# for the typographic ascent and descent (USE_TYPO_METRICS), which are lower
# than the ones Windows uses (usWinAscent, usWinDescent, also the hhea
# table's); the flag is cleared. The outlines, their hints and the rest of the
# tables stay as they are.
import sys

from fontTools.ttLib import TTFont

USE_TYPO_METRICS = 1 << 7
NOTICE = ("Wine's Tahoma, changed for Lendora on 2026-12-13: the embedded bitmaps "
          "and the USE_TYPO_METRICS flag removed, so that lines are as high as on "
          "Windows; see tools/make-fonts.")

source, out = sys.argv[1], sys.argv[2]
# The dates stay the source's, so the file changes only with its source.
font = TTFont(source, recalcTimestamp=False)
os2 = font["OS/2"]
assert (os2.usWinAscent, os2.usWinDescent) == (font["hhea"].ascent, -font["hhea"].descent), \
    "Windows' line metrics and the hhea table's should agree"
os2.fsSelection &= ~USE_TYPO_METRICS
for table in ("EBDT", "EBLC", "BDF "):  # the bitmaps and their properties
    if table in font:
        del font[table]

names = font["name"]
for platform, encoding, language in {(n.platformID, n.platEncID, n.langID) for n in names.names}:
    if names.getName(6, platform, encoding, language):  # PostScript name
        names.setName("LendoraTahoma", 6, platform, encoding, language)
    if names.getName(3, platform, encoding, language):  # unique name
        names.setName("Lendora Tahoma Regular", 3, platform, encoding, language)
    if names.getName(1, platform, encoding, language):  # a full record set: add the notice
        names.setName(NOTICE, 10, platform, encoding, language)
font.save(out)
