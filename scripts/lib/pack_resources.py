"""Packs resources/ into the launcher's archive and makes its icon: ARCHIVE ICON.

Every SVG goes in as a PNG of the size that it declares. One whose root has data-states="normal hovered" is drawn once
for each state, with that word as the root's class, and gives NAME_normal.png and NAME_hovered.png.
"""
import io
import re
import subprocess
import sys
import zipfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
LOGO = ROOT / "resources/themes/default/main/logo_18x18.svg"
ICON_SIZES = (256, 64, 48, 32, 24, 20, 16)


def list_entries():
    """Gives the archive as {entry name: source bytes}; the source of a PNG is its SVG."""
    entries = {}
    for path in sorted([*ROOT.glob("resources/lang/*"), *ROOT.glob("resources/themes/**/*.*")]):
        name, source = path.relative_to(ROOT).as_posix(), path.read_bytes()
        if path.suffix != ".svg":
            entries[name] = source
        elif states := re.search(rb'data-states="([^"]*)"', source):
            for state in states[1].split():
                entries[f"{name[:-4]}_{state.decode()}.png"] = source.replace(states[0], b'class="%s"' % state)
        else:
            entries[f"{name[:-4]}.png"] = source
    return entries


def render(svg, *options):
    return subprocess.run(["rsvg-convert", *options], input=svg, stdout=subprocess.PIPE, check=True).stdout


def write_archive(path):
    entries = list_entries()
    with ThreadPoolExecutor() as pool, zipfile.ZipFile(path, "w") as archive:
        pictures = {name: pool.submit(render, source) for name, source in entries.items() if name.endswith(".png")}
        for name, source in entries.items():
            # A bare ZipInfo has a fixed date, so the same sources give the same archive.
            if name in pictures:
                archive.writestr(zipfile.ZipInfo(name), pictures[name].result())
            else:
                archive.writestr(zipfile.ZipInfo(name), source, zipfile.ZIP_DEFLATED)


def write_icon(path):
    largest, *others = (Image.open(io.BytesIO(render(LOGO.read_bytes(), f"--width={size}"))) for size in ICON_SIZES)
    largest.save(path, sizes=[(size, size) for size in ICON_SIZES], append_images=others, bitmap_format="bmp")


if __name__ == "__main__":
    write_archive(sys.argv[1])
    write_icon(sys.argv[2])
