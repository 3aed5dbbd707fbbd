"""Copies a TrueType font under the face name that the launcher asks Windows for: SOURCE TARGET FACE."""
import sys

from fontTools.ttLib import TTFont

FAMILY, FULL_NAME, TYPOGRAPHIC_FAMILY, TYPOGRAPHIC_STYLE = 1, 4, 16, 17

source, target, face = sys.argv[1:]
font = TTFont(source, lazy=True, recalcTimestamp=False, recalcBBoxes=False)
names = font["name"]
for name_id in (FAMILY, FULL_NAME, TYPOGRAPHIC_FAMILY, TYPOGRAPHIC_STYLE):
    names.removeNames(nameID=name_id)
for name_id in (FAMILY, FULL_NAME):
    names.setName(face, name_id, platformID=3, platEncID=1, langID=0x409)
font.save(target)
