#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon dist/quintrel.svg (plain rectangles on a transparent ground) into its PNG
# sizes: dist/quintrel.png (128) and packaging/icons/quintrel-SIZE.png. Each pixel is covered as
# much as the rectangles cover it, so the files depend on the SVG alone.
#   python3 tools/render_icon.py
import os
import re
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RECT = r'<rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)" fill="#([0-9a-f]{6})"/>'


def render(rects, size):
    k = size / 256.0
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]  # premultiplied
    for x, y, w, h, colour in rects:
        r, g, b = (int(colour[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
        x0, y0, x1, y1 = x * k, y * k, (x + w) * k, (y + h) * k
        for py in range(int(y0), min(size, int(y1 + 0.999999))):
            cy = max(0.0, min(py + 1, y1) - max(py, y0))
            for px in range(int(x0), min(size, int(x1 + 0.999999))):
                a = cy * max(0.0, min(px + 1, x1) - max(px, x0))
                R, G, B, A = pixels[py][px]
                pixels[py][px] = (r * a + R * (1 - a), g * a + G * (1 - a), b * a + B * (1 - a), a + A * (1 - a))
    raw = bytearray()
    for row in pixels:
        raw += b"\0"
        for R, G, B, A in row:
            raw += bytes((round(R / A * 255), round(G / A * 255), round(B / A * 255), round(A * 255))) if A > 0 else bytes(4)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    with open(os.path.join(ROOT, "dist/quintrel.svg")) as f:
        rects = [(float(x), float(y), float(w), float(h), c) for x, y, w, h, c in re.findall(RECT, f.read())]
    outputs = {128: "dist/quintrel.png"}
    for size in (16, 32, 48, 64, 256):
        outputs[size] = "packaging/icons/quintrel-%d.png" % size
    for size, name in outputs.items():
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(render(rects, size))


if __name__ == "__main__":
    main()
