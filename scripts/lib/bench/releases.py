"""The games that are installed and patched. Their bytes are the same in every run."""

import hashlib
import json
import random
import struct
import zlib

from launcher import BIN

OLD_VERSION, VERSION = "10077_1_1", "10077_1_2"


def md5_of(path):
    with path.open("rb") as file:
        return hashlib.file_digest(file, "md5").hexdigest()


class Release:
    """A folder of files with their version map."""

    def __init__(self, folder, version=VERSION):
        self.folder = folder
        self.version = version
        self.files = {}

    def add(self, name, content):
        path = self.folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)
        self.files[name] = {"md5": hashlib.md5(content).hexdigest(), "size": len(content)}

    def write_map(self, name="version_map.txt"):
        (self.folder / name).write_text(json.dumps({"version": self.version, "list": self.files}))

    def check_copy(self, folder):
        """A figure counts only if the work was really done."""
        for name, entry in self.files.items():
            if md5_of(folder / name) != entry["md5"]:
                raise SystemExit(f"error: {folder / name} differs from the release")


def make_game(folder, files, version=VERSION):
    """`files` yields names and contents. The stand-in game comes with them."""
    release = Release(folder, version)
    release.add("ZEPH.exe", (BIN / "ZEPH.exe").read_bytes())
    for name, content in files:
        release.add(name, content)
    release.write_map()
    return release


def large_files(count, size):
    generator = random.Random(count)
    for index in range(count):
        yield f"pack{index}.pak", generator.randbytes(size // 8) * 8


def large_among_small(count, size, small_beside):
    """Each large file is listed after `small_beside` small ones, so that they share a wave of transfers."""
    generator = random.Random(count)
    for index in range(count):
        for small in range(small_beside):
            yield f"data/{index}/{small}.bin", generator.randbytes(4096)
        yield f"data/{index}/pack.pak", generator.randbytes(size // 8) * 8


def small_files(count, size=4096, in_a_folder=100):
    generator = random.Random(count)
    for index in range(count):
        yield f"data/{index // in_a_folder}/{index}.bin", generator.randbytes(size)


def _patch_integer(value):
    return struct.pack("<Q", abs(value) | (value < 0) << 63)


def make_patch(old, triple_count):
    """Returns a new file of the same size and the inflated patch that gives it.

    Each triple takes a stretch of the old file, changes four bytes of it and adds sixteen new ones. One stretch in ten
    comes from somewhere else in the file.
    """
    changed, added, moved_share = 4, 16, 0.1
    generator = random.Random(triple_count)
    step = len(old) // triple_count
    last_length = len(old) - step * (triple_count - 1) - added
    lengths = [step - added] * (triple_count - 1) + [last_length]
    room = len(old) - last_length
    starts = [generator.randrange(room) if index and generator.random() < moved_share else index * step
              for index in range(triple_count)]

    new, control, differences, extra = bytearray(), bytearray(), bytearray(), bytearray()
    for start, length, next_start in zip(starts, lengths, starts[1:] + [0]):
        new += old[start:start + length]
        differences += bytes(length)
        for from_end in generator.sample(range(-length, 0), changed):
            differences[from_end] = generator.randrange(256)
            new[from_end] = (new[from_end] + differences[from_end]) % 256
        extra += generator.randbytes(added)
        new += extra[-added:]
        control += b"".join(map(_patch_integer, (length, added, next_start - start - length)))
    header = b"BSDIFN40" + b"".join(map(_patch_integer, (len(control), len(differences), len(new))))
    return new, b"".join((header, control, differences, extra))


class PatchedGame:
    """Two versions of a game whose one large file is updated by a patch."""

    def __init__(self, www, size, triple_count):
        (self.name, old), = large_files(1, size)
        new, patch = make_patch(old, triple_count)
        self.old = make_game(www / "unpatched", [(self.name, old)], OLD_VERSION)
        self.new = make_game(www / "patched", [(self.name, new)])
        # Only the patch can give it now.
        (self.new.folder / self.name).unlink()

        self.stream = zlib.compress(patch)
        self.inflated_size = len(patch)
        patches = Release(self.new.folder / "patchs" / OLD_VERSION)
        patches.add(self.name + ".patch", struct.pack("<II", len(patch), len(self.stream)) + self.stream)
        patches.files = {self.name: patches.files[self.name + ".patch"]}
        patches.write_map("patch_list.txt")
