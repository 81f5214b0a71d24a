"""The built ZUMIRA.exe carries one icon group, resource id 1, of PNG images of 16,
24, 32, 48, 64, 128 and 256 pixels, and its version resource (read from the file's
resource section)."""

import os
import re
import struct
from pathlib import Path

from harness import ROOT

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16


def resources(exe):
    """{(type, id): bytes} of a PE32+ file's resources (first language of each)."""
    data = Path(exe).read_bytes()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[pe:pe + 4] == b"PE\0\0"
    sections_count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    assert struct.unpack_from("<H", data, optional)[0] == 0x20B, "PE32+"
    rsrc_rva, _ = struct.unpack_from("<II", data, optional + 112 + 2 * 8)
    sections = []
    for i in range(sections_count):
        at = optional + optional_size + 40 * i
        size, rva, _, raw = struct.unpack_from("<IIII", data, at + 8)
        sections.append((rva, size, raw))

    def offset(rva):
        for start, size, raw in sections:
            if start <= rva < start + max(size, 1):
                return raw + rva - start
        raise ValueError(hex(rva))

    base = offset(rsrc_rva)

    def entries(directory):
        named, ids = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            yield name, target

    found = {}
    for kind, kind_dir in entries(0):
        for name, name_dir in entries(kind_dir & 0x7FFFFFFF):
            _, leaf = next(entries(name_dir & 0x7FFFFFFF))
            rva, size = struct.unpack_from("<II", data, base + leaf)
            found[(kind, name)] = data[offset(rva):offset(rva) + size]
    return found


def test_the_executable_carries_the_png_icon_group():
    build = Path(os.environ.get("ZUMIRA_BUILD", ROOT / "build" / "win"))
    found = resources(build / "ZUMIRA.exe")
    group = found[(RT_GROUP_ICON, 1)]
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    assert (reserved, kind) == (0, 1)
    sizes = []
    for i in range(count):
        width, height, _, _, _, bits, length, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        image = found[(RT_ICON, icon_id)]
        assert image[:8] == b"\x89PNG\r\n\x1a\n", f"image {i} is a PNG"
        assert len(image) == length
        png_width, png_height = struct.unpack_from(">II", image, 16)
        assert (png_width, png_height) == (width or 256, height or 256)
        assert bits == 32
        sizes.append(png_width)
    assert sizes == [16, 24, 32, 48, 64, 128, 256]
    assert [k for k in found if k[0] not in (RT_ICON, RT_GROUP_ICON)] == [(RT_VERSION, 1)], \
        "no other resources (no manifest) but the version"
    version = (build / "CMakeCache.txt").read_text().split("ZUMIRA_VERSION:STRING=", 1)[1].split("\n", 1)[0]
    text = found[(RT_VERSION, 1)].decode("utf-16-le", "replace")
    assert re.search("ProductVersion\0+" + re.escape(version) + "\0", text), \
        "the version resource names the build's version"
