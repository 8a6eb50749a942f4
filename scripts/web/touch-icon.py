#!/usr/bin/env python3
"""Draws web/icons/granja-180.png, the icon an iPhone puts on its home screen, from the game's own
pixel art: the ripe carrot (zanahoria_4 of assets/art/cultivo_zanahoria.px, in the palette of
assets/art/palette.px) in a furrow of soil on the farm's green, every art pixel a 6x6 square.
Opaque: the home screen fills transparent pixels with black. Run it again after the art changes:
    python3 scripts/web/touch-icon.py
"""
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / 'assets' / 'art'
SIZE, CELL = 180, 6           # 30 x 30 art pixels
GRID = SIZE // CELL
GREEN, SOIL, RIDGE = (0x4a, 0x7a, 0x2c), (0x6b, 0x4a, 0x2b), (0x8a, 0x62, 0x38)


def palette():
    colours = {}
    for line in (ART / 'palette.px').read_text(encoding='utf-8').splitlines():
        parts = line.split()
        if len(parts) >= 2 and len(parts[0]) == 1 and parts[1].startswith('#'):
            colours[parts[0]] = parts[1][1:]
    return colours


def picture(name):
    rows, inside = [], False
    for line in (ART / 'cultivo_zanahoria.px').read_text(encoding='utf-8').splitlines():
        if line.startswith('picture '):
            inside = line.split()[1] == name
            continue
        if inside:
            if not line.strip() or line.startswith('#'):
                break
            rows.append(line)
    if not rows:
        raise SystemExit(f'no picture {name} in cultivo_zanahoria.px')
    return rows


def blend(under, hex_colour):
    rgb = tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))
    alpha = int(hex_colour[6:8], 16) / 255 if len(hex_colour) == 8 else 1.0
    return tuple(round(c * alpha + u * (1 - alpha)) for c, u in zip(rgb, under))


def main():
    colours = palette()
    rows = picture('zanahoria_4')
    # The picture's drawn part, centred; the soil starts where the root is.
    used = [(y, x) for y, r in enumerate(rows) for x, ch in enumerate(r) if ch != '.']
    top, bottom = min(y for y, _ in used), max(y for y, _ in used)
    left, right = min(x for _, x in used), max(x for _, x in used)
    dx = (GRID - (right - left + 1)) // 2 - left
    dy = (GRID - (bottom - top + 1)) // 2 - top + 1
    soil_from = 19
    art = [[GREEN if y < soil_from else SOIL for _ in range(GRID)] for y in range(GRID)]
    for x in range(GRID):
        art[soil_from][x] = RIDGE
    for y, x in used:
        gx, gy = x + dx, y + dy
        if 0 <= gx < GRID and 0 <= gy < GRID:
            art[gy][gx] = blend(art[gy][gx], colours[rows[y][x]])
    raw = bytearray()
    for py in range(SIZE):
        raw.append(0)
        for px in range(SIZE):
            raw.extend(art[py // CELL][px // CELL])

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 2, 0, 0, 0)) + \
        chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    out = ROOT / 'web' / 'icons' / 'granja-180.png'
    out.write_bytes(png)
    print(f'{out.relative_to(ROOT)}: {len(png)} bytes')


if __name__ == '__main__':
    main()
