#!/usr/bin/env python3
"""make-flat.py: writes the game's one-colour pictures straight as PNG files whose palette holds
that one colour alone, so that the game reads the colour and the size from the file's header and
fills with it instead of decoding and uploading a full-screen picture. render.sh runs it after the
SVG art; the pictures have no SVG source.

    python3 tools/art/make-flat.py [ASSETS_DIR]      (default: assets/ of this repository)

textures/gui/sh1.png: the shade of the screen fader and of the dialog shadows, 1366 x 768 of the
palette's ink plum #2A2230.
"""
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

FLAT = [("textures/gui/sh1", 1366, 768, (0x2A, 0x22, 0x30))]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def flat_png(width, height, rgb):
    # Bit depth 1, colour type 3: every pixel is palette entry 0, each row a filter byte and zeros.
    header = struct.pack(">IIBBBBB", width, height, 1, 3, 0, 0, 0)
    rows = (b"\0" + b"\0" * ((width + 7) // 8)) * height
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", bytes(rgb)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    for name, width, height, rgb in FLAT:
        path = os.path.join(ASSETS, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(flat_png(width, height, rgb))
        print("make-flat.py: %s (%d x %d, #%02X%02X%02X)" % ((path, width, height) + rgb))


if __name__ == "__main__":
    main()
