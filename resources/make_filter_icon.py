#!/usr/bin/env python3
"""Draws the plug-ins' icon (resource 16051) once: nql_filter.ico with a 16x16 and a 32x32
image, a diagonal two-colour ramp crossed by light bands. Run it again only to change the
picture; the build uses the committed .ico."""
import struct
from pathlib import Path

START = (0x2B, 0x4C, 0xC4)  # ramp colour at the top left (RGB)
END = (0xF0, 0x8A, 0x24)  # ramp colour at the bottom right


def pixel(x, y, size):
    """RGBA of one pixel; a one-pixel transparent margin keeps the corners clear."""
    if x in (0, size - 1) or y in (0, size - 1):
        return (0, 0, 0, 0)
    t = (x + y) / (2 * (size - 1))
    rgb = [round(a + (b - a) * t) for a, b in zip(START, END)]
    if (y * 8 // size) % 2 == 1:  # the bands: every other eighth of the height is lightened
        rgb = [c + (255 - c) // 3 for c in rgb]
    return (*rgb, 255)


def image(size):
    """One icon image: header, bottom-up BGRA rows, then the 1-bit transparency mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        row_mask = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            colour += bytes((b, g, r, a))
            if a == 0:
                row_mask[x // 8] |= 0x80 >> (x % 8)
        mask += row_mask
    return header + bytes(colour) + bytes(mask)


def main():
    sizes = (16, 32)
    images = [image(s) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    Path(__file__).with_name("nql_filter.ico").write_bytes(out)


if __name__ == "__main__":
    main()
