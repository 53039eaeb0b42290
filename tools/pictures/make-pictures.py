#!/usr/bin/env python3
# Makes the level pictures: assets/textures/pictures/<list>/<title>.png, one per line of
# pictures.list, each an 8-bit palette PNG (the palette is the picture's colour table, opaque
# pure white is the background, at most 20 entries, every entry used).
#
# Source art: the colour emoji of Debian's fonts-noto-color-emoji (Apache-2.0). The glyph's
# embedded PNG is taken straight out of the font's CBDT table (ImageMagick cannot draw colour
# glyphs), flattened on white and scaled by ImageMagick, then quantised and cleaned here so that
# every colour has enough cells to be worth painting.
#
# Needs: python3, imagemagick, fonts-noto-color-emoji.
# Run:   python3 tools/pictures/make-pictures.py [repo root]   (writes assets/, prints a check)
import os
import struct
import subprocess
import sys
import tempfile
import zlib

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
MAX_PALETTE = 20


def tables(data):
    count = struct.unpack_from(">H", data, 4)[0]
    out = {}
    for i in range(count):
        tag, _, off, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        out[tag.decode()] = (off, length)
    return out


def cmap12(data, off):
    n = struct.unpack_from(">H", data, off + 2)[0]
    for i in range(n):
        _, _, sub = struct.unpack_from(">HHI", data, off + 4 + 8 * i)
        if struct.unpack_from(">H", data, off + sub)[0] == 12:
            groups = struct.unpack_from(">I", data, off + sub + 12)[0]
            result = {}
            for g in range(groups):
                start, end, glyph = struct.unpack_from(">III", data, off + sub + 16 + 12 * g)
                for c in range(start, end + 1):
                    result[c] = glyph + c - start
            return result
    raise SystemExit("no format 12 cmap in " + FONT)


def glyph_png(data, tabs, glyph):
    cblc = tabs["CBLC"][0]
    cbdt = tabs["CBDT"][0]
    sizes = struct.unpack_from(">I", data, cblc + 4)[0]
    for s in range(sizes):
        rec = cblc + 8 + 48 * s
        arr_off, _, arr_n = struct.unpack_from(">III", data, rec)
        for a in range(arr_n):
            first, last, add = struct.unpack_from(">HHI", data, cblc + arr_off + 8 * a)
            if not first <= glyph <= last:
                continue
            sub = cblc + arr_off + add
            index_format, image_format, image_off = struct.unpack_from(">HHI", data, sub)
            k = glyph - first
            if index_format == 1:
                start = struct.unpack_from(">I", data, sub + 8 + 4 * k)[0]
            elif index_format == 3:
                start = struct.unpack_from(">H", data, sub + 8 + 2 * k)[0]
            else:
                raise SystemExit("index format %d not handled" % index_format)
            pos = cbdt + image_off + start
            if image_format == 17:
                pos += 5
            elif image_format == 18:
                pos += 8
            elif image_format != 19:
                raise SystemExit("image format %d not handled" % image_format)
            length = struct.unpack_from(">I", data, pos)[0]
            return data[pos + 4 : pos + 4 + length]
    raise SystemExit("glyph %d has no bitmap" % glyph)


def read_ppm(path):
    raw = open(path, "rb").read()
    parts = raw.split(maxsplit=4)
    w, h = int(parts[1]), int(parts[2])
    pix = parts[4]
    return w, h, [tuple(pix[3 * i : 3 * i + 3]) for i in range(w * h)]


def dist(a, b):
    return sum((x - y) * (x - y) for x, y in zip(a, b))


def clean(w, h, pixels):
    # Near-white antialiasing becomes background, so the outline stays crisp.
    white = (255, 255, 255)
    pixels = [white if min(p) >= 232 else p for p in pixels]
    painted = sum(1 for p in pixels if p != white)
    least = max(4, painted // 120)
    while True:
        counts = {}
        for p in pixels:
            counts[p] = counts.get(p, 0) + 1
        rare = [c for c in counts if c != white and counts[c] < least]
        if not rare:
            break
        worst = min(rare, key=lambda c: counts[c])
        keep = [c for c in counts if c != worst]
        target = min(keep, key=lambda c: dist(c, worst))
        pixels = [target if p == worst else p for p in pixels]
    return pixels


def write_png(path, w, h, pixels):
    white = (255, 255, 255)
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    palette = sorted(counts, key=lambda c: (c != white, -counts[c]))
    if len(palette) > MAX_PALETTE:
        raise SystemExit("%s: %d colours" % (path, len(palette)))
    index = {c: i for i, c in enumerate(palette)}
    rows = b"".join(b"\0" + bytes(index[pixels[y * w + x]] for x in range(w)) for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    open(path, "wb").write(png)
    return len(palette)


def check_png(path):
    data = open(path, "rb").read()
    w, h, depth, ctype = struct.unpack_from(">IIBB", data, 16)
    pos = 8
    plte = idat = b""
    while pos < len(data):
        n = struct.unpack_from(">I", data, pos)[0]
        kind = data[pos + 4 : pos + 8]
        if kind == b"PLTE":
            plte = data[pos + 8 : pos + 8 + n]
        elif kind == b"IDAT":
            idat += data[pos + 8 : pos + 8 + n]
        pos += 12 + n
    raw = zlib.decompress(idat)
    used = set()
    for y in range(h):
        used.update(raw[y * (w + 1) + 1 : (y + 1) * (w + 1)])
    count = len(plte) // 3
    ok = depth == 8 and ctype == 3 and count <= MAX_PALETTE and used == set(range(count))
    ok = ok and plte[0:3] == b"\xff\xff\xff" and 3 <= count
    return ok, w, h, count


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    here = os.path.dirname(os.path.abspath(__file__))
    font = open(FONT, "rb").read()
    tabs = tables(font)
    cmap = cmap12(font, tabs["cmap"][0])
    titles = set()
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for line in open(os.path.join(here, "pictures.list")):
            line = line.split("#")[0].split()
            if not line:
                continue
            folder, _, title, code, size, colours = line
            if title in titles:
                raise SystemExit("title used twice: " + title)
            titles.add(title)
            src = os.path.join(tmp, "glyph.png")
            open(src, "wb").write(glyph_png(font, tabs, cmap[int(code, 16)]))
            w, h = (int(v) for v in size.split("x"))
            ppm = os.path.join(tmp, "small.ppm")
            # Scenes fill their frame (cropped); objects fit inside it with a white margin.
            fit = ["-resize", "%dx%d^" % (w, h)] if w != h else ["-trim", "-resize", "%dx%d" % (w - 2, h - 2)]
            subprocess.run(
                ["convert", src, "-background", "white", "-alpha", "remove", "-alpha", "off"]
                + fit
                + ["-gravity", "center", "-extent", "%dx%d" % (w, h), "+dither", "-colors", str(int(colours) + 1), ppm],
                check=True,
            )
            pw, ph, pixels = read_ppm(ppm)
            out_dir = os.path.join(root, "assets", "textures", "pictures", folder)
            os.makedirs(out_dir, exist_ok=True)
            out = os.path.join(out_dir, title + ".png")
            write_png(out, pw, ph, clean(pw, ph, pixels))
            ok, cw, chh, count = check_png(out)
            failed += not ok
            print("%-4s %-11s %-11s %2dx%-2d %2d colours" % ("ok" if ok else "BAD", folder, title, cw, chh, count - 1))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
