#!/usr/bin/env python3
# Draws provinces.png: each province is the part of the map nearer to its seed point than to any other,
# outlined in black. Run it from this folder after changing a seed point in province_table.cpp.
import re
import struct
import zlib

WIDTH, HEIGHT = 630, 284

source = open('../province_table.cpp', encoding='utf-8').read()
seeds = [(int(x), int(y)) for x, y in re.findall(r'\{u"[^"]+", (\d+), (\d+), ', source)]
assert len(seeds) == 81

owner = [[min(range(81), key=lambda k: (seeds[k][0] - x) ** 2 + (seeds[k][1] - y) ** 2) for x in range(WIDTH)]
         for y in range(HEIGHT)]
black = [[x == 0 or y == 0 or x == WIDTH - 1 or y == HEIGHT - 1 or
          (x + 1 < WIDTH and owner[y][x] != owner[y][x + 1]) or
          (y + 1 < HEIGHT and owner[y][x] != owner[y + 1][x]) for x in range(WIDTH)] for y in range(HEIGHT)]
for x, y in seeds:
    assert not black[y][x], (x, y)

raw = b''.join(b'\0' + bytes(0 if black[y][x] else 255 for x in range(WIDTH)) for y in range(HEIGHT))


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


with open('provinces.png', 'wb') as png:
    png.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', WIDTH, HEIGHT, 8, 0, 0, 0, 0)) +
              chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
