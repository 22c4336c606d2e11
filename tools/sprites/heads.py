#!/usr/bin/env python3
"""Draws the app's own head pictures: a round face on a coloured disc, one colour each.

Writes assets/sprites/Image/UI/HeadImage/HeadPic1..12.png and defaultHead.png.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 128
COLOURS = [
    (239, 99, 81), (255, 166, 43), (250, 210, 60), (120, 200, 80), (60, 180, 160), (70, 150, 230),
    (110, 110, 220), (170, 100, 210), (230, 100, 170), (150, 110, 80), (90, 160, 110), (200, 140, 90),
]
GREY = (180, 186, 196)
SKIN = (255, 226, 196)
DARK = (60, 50, 50)


def pixel(x, y, colour):
    cx = cy = SIZE / 2
    d = math.hypot(x - cx, y - cy)
    if d > SIZE / 2 - 1:
        return (0, 0, 0, 0)
    if d > SIZE / 2 - 10:
        return (*colour, 255)
    # eyes and a smile on the face
    for ex in (cx - 16, cx + 16):
        if math.hypot(x - ex, y - (cy - 8)) < 6:
            return (*DARK, 255)
    if 24 < math.hypot(x - cx, y - (cy - 6)) < 29 and y > cy + 8:
        return (*DARK, 255)
    return (*SKIN, 255)


def png(colour):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y, colour)) for x in range(SIZE)) for y in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/sprites/Image/UI/HeadImage")
    out.mkdir(parents=True, exist_ok=True)
    for i, colour in enumerate(COLOURS, start=1):
        (out / f"HeadPic{i}.png").write_bytes(png(colour))
    (out / "defaultHead.png").write_bytes(png(GREY))


if __name__ == "__main__":
    main()
