#!/usr/bin/env python3
"""Writes assets/sprites/Effect/ClickRing.png: the touch effect's ring, soft-edged, 128 x 128."""
import math
import pathlib
import struct
import zlib

SIZE = 128
RADIUS, WIDTH = 52.0, 10.0
COLOR = (255, 196, 92)


def pixel(x, y):
    d = abs(math.hypot(x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2) - RADIUS)
    alpha = max(0.0, min(1.0, (WIDTH / 2 - d) / 1.5 + 0.5))
    return bytes((*COLOR, round(alpha * 230)))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "sprites" / "Effect" / "ClickRing.png"
out.write_bytes(png)
print(out)
