#!/usr/bin/env python3
# Makes the level pictures: assets/textures/pictures/<list>/<title>.png, one per line of
# pictures.list, each an 8-bit palette PNG (the palette is the picture's colour table, opaque
# pure white is the background, at most 20 entries, every entry used).
#
# Source art: the colour emoji of Debian's fonts-noto-color-emoji (Apache-2.0). The glyph's
# embedded PNG (136 x 128) is taken straight out of the font's CBDT table. From there the pipeline
# is fixed and deterministic, so the same font always gives the same pictures (a picture made
# again keeps the colour numbers it had, which saved progress refers to):
#   1. the glyph is fitted to the cell grid (objects inside a one-cell margin, scenes cropped to
#      fill it); every cell is sampled 6 x 6 times at the glyph's own resolution, and a sample is
#      background where the glyph is more than half transparent, so no colour is ever mixed with
#      the white behind it;
#   2. the samples' colours are clustered in CIELAB (k-means, seeded by a weighted farthest-point
#      rule) into the colours the list asks for;
#   3. each cell takes the cluster most of its samples fall in (the majority, not the average,
#      so an edge never invents a colour of its own);
#   4. clean-up: lone specks join their surroundings; a colour that lives only on the boundary
#      between two others and lies between them in colour (an anti-aliasing fringe) is folded
#      into its neighbours; colours too close to tell apart, or with too few cells, are merged;
#   5. colours close to white, which would melt into the background, get a dark outline;
#   6. last, no speck is left: a cell on the seam of regions (none of its four neighbours shares
#      its colour, they carry two or more others) joins one of them, and so does a piece of one or
#      two cells broken off on a seam (unless its colour is a pattern of dots, like seeds), a white
#      hole in a scene, and the cells of a colour too rare to be a region or of a near-white colour
#      that forms only specks.
# The fringe rule of step 4 and the speck rules of step 6 are the ones the asset check applies
# (tests/assets).
#
# Needs: python3, fonts-noto-color-emoji. No other tool: PNG is read and written here.
# Run:   python3 tools/pictures/make-pictures.py [repo root]   (writes assets/, prints a check)
import os
import struct
import sys
import zlib

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
MAX_PALETTE = 20
SAMPLES = 6  # per cell and axis
COVERAGE = 0.25  # the share of a cell the glyph must cover for the cell to be painted
WHITE = (255, 255, 255)
OUTLINE = (72, 76, 92)
BACK = -1  # the background label


# ---- the font: the glyph's PNG out of CBLC/CBDT -------------------------------------------------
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


# ---- PNG in and out -----------------------------------------------------------------------------
def chunks(data):
    pos = 8
    while pos < len(data):
        n = struct.unpack_from(">I", data, pos)[0]
        yield data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + n]
        pos += 12 + n


def read_rgba(data):
    """An 8-bit RGBA, RGB, grey or palette PNG as (w, h, [(r, g, b, a)])."""
    idat = b""
    plte = trns = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            plte = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or interlace:
        raise SystemExit("glyph PNG: depth %d interlace %d not handled" % (depth, interlace))
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows = []
    prev = bytearray(stride)
    pos = 0
    for _ in range(h):
        kind = raw[pos]
        line = bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = prev[i]
            corner = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    pixels = []
    for line in rows:
        for x in range(w):
            px = line[x * bpp : (x + 1) * bpp]
            if ctype == 6:
                pixels.append(tuple(px))
            elif ctype == 2:
                pixels.append((px[0], px[1], px[2], 255))
            elif ctype == 4:
                pixels.append((px[0], px[0], px[0], px[1]))
            elif ctype == 0:
                pixels.append((px[0], px[0], px[0], 255))
            else:
                i = px[0]
                alpha = trns[i] if i < len(trns) else 255
                pixels.append((plte[3 * i], plte[3 * i + 1], plte[3 * i + 2], alpha))
    return w, h, pixels


def palette_of(path):
    """The colours of an existing palette PNG, in its order; empty when there is none."""
    try:
        data = open(path, "rb").read()
    except OSError:
        return []
    for kind, body in chunks(data):
        if kind == b"PLTE":
            return [tuple(body[i : i + 3]) for i in range(0, len(body) - 2, 3)]
    return []


def write_png(path, w, h, labels, colours):
    """labels: one per cell, BACK or an index into colours. Palette: white first, then by count,
    except that a colour the picture at path already has keeps its number there: a player's saved
    progress holds numbers, and a picture made again must not repaint it in other colours."""
    counts = {}
    for v in labels:
        counts[v] = counts.get(v, 0) + 1
    order = sorted(counts, key=lambda v: (v != BACK, -counts[v], v))
    rgb = lambda v: WHITE if v == BACK else tuple(colours[v])
    before = {c: i for i, c in enumerate(palette_of(path))}
    slots = [None] * len(order)
    for v in order:
        if before.get(rgb(v), len(order)) < len(order):
            slots[before[rgb(v)]] = v
    rest = iter(v for v in order if v not in slots)
    order = [v if v is not None else next(rest) for v in slots]
    palette = [rgb(v) for v in order]
    if len(palette) > MAX_PALETTE:
        raise SystemExit("%s: %d colours" % (path, len(palette)))
    index = {v: i for i, v in enumerate(order)}
    rows = b"".join(b"\0" + bytes(index[labels[y * w + x]] for x in range(w)) for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


# ---- colour -------------------------------------------------------------------------------------
def _lin(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _unlin(c):
    c = 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return max(0, min(255, int(round(c * 255))))


_WHITE_POINT = (0.95047, 1.0, 1.08883)


def lab(rgb):
    r, g, b = (_lin(v) for v in rgb)
    xyz = (
        0.4124 * r + 0.3576 * g + 0.1805 * b,
        0.2126 * r + 0.7152 * g + 0.0722 * b,
        0.0193 * r + 0.1192 * g + 0.9505 * b,
    )
    f = [v / n for v, n in zip(xyz, _WHITE_POINT)]
    f = [v ** (1 / 3) if v > 0.008856 else 7.787 * v + 16 / 116 for v in f]
    return (116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2]))


def rgb(lab_colour):
    L, a, b = lab_colour
    fy = (L + 16) / 116
    fx, fz = fy + a / 500, fy - b / 200
    xyz = [(v ** 3 if v ** 3 > 0.008856 else (v - 16 / 116) / 7.787) * n for v, n in zip((fx, fy, fz), _WHITE_POINT)]
    x, y, z = xyz
    lin = (
        3.2406 * x - 1.5372 * y - 0.4986 * z,
        -0.9689 * x + 1.8758 * y + 0.0415 * z,
        0.0557 * x - 0.2040 * y + 1.0570 * z,
    )
    return tuple(_unlin(max(0.0, v)) for v in lin)


def d2(a, b):
    return sum((x - y) * (x - y) for x, y in zip(a, b))


def kmeans(weighted, k):
    """weighted: {lab colour: weight}. Deterministic: seeds by weight x squared distance."""
    points = sorted(weighted.items())
    centres = [max(points, key=lambda p: p[1])[0]]
    nearest = [d2(p, centres[0]) for p, _ in points]
    while len(centres) < min(k, len(points)):
        best = max(range(len(points)), key=lambda i: (points[i][1] ** 0.5 * nearest[i], -i))
        if nearest[best] == 0:
            break
        centres.append(points[best][0])
        nearest = [min(n, d2(p, centres[-1])) for n, (p, _) in zip(nearest, points)]
    for _ in range(24):
        sums = [[0.0, 0.0, 0.0, 0.0] for _ in centres]
        for p, wgt in points:
            j = min(range(len(centres)), key=lambda c: d2(p, centres[c]))
            s = sums[j]
            s[0] += p[0] * wgt
            s[1] += p[1] * wgt
            s[2] += p[2] * wgt
            s[3] += wgt
        moved = [(s[0] / s[3], s[1] / s[3], s[2] / s[3]) if s[3] else c for s, c in zip(sums, centres)]
        if moved == centres:
            break
        centres = moved
    return centres


# ---- the cell grid ------------------------------------------------------------------------------
def sample(w, h, gw, gh, pixels, scene):
    """Per cell, SAMPLES^2 samples: None for background, else an opaque (r, g, b)."""
    solid = [i for i, p in enumerate(pixels) if p[3] >= 128]
    if scene:
        scale = min(w / gw, h / gh)  # glyph pixels per cell; the frame is filled, the rest cropped
        ox, oy = (w - gw * scale) / 2, (h - gh * scale) / 2
    else:
        xs = [i % w for i in solid]
        ys = [i // w for i in solid]
        x0, x1, y0, y1 = min(xs), max(xs) + 1, min(ys), max(ys) + 1
        scale = max((x1 - x0) / (gw - 2), (y1 - y0) / (gh - 2))
        ox = (x0 + x1) / 2 - gw * scale / 2
        oy = (y0 + y1) / 2 - gh * scale / 2
    cells = []
    for cy in range(gh):
        for cx in range(gw):
            out = []
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = int(ox + (cx + (sx + 0.5) / SAMPLES) * scale)
                    py = int(oy + (cy + (sy + 0.5) / SAMPLES) * scale)
                    if 0 <= px < w and 0 <= py < h and pixels[py * w + px][3] >= 128:
                        out.append(pixels[py * w + px][:3])
                    else:
                        out.append(None)
            cells.append(out)
    return cells


def neighbours4(gw, gh, i):
    x, y = i % gw, i // gw
    if x > 0:
        yield i - 1
    if x + 1 < gw:
        yield i + 1
    if y > 0:
        yield i - gw
    if y + 1 < gh:
        yield i + gw


def neighbours8(gw, gh, i):
    x, y = i % gw, i // gw
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            if (dx or dy) and 0 <= x + dx < gw and 0 <= y + dy < gh:
                yield (y + dy) * gw + x + dx


def colour_of(v, colours):
    return WHITE if v == BACK else colours[v]


def fringe_colours(gw, gh, labels, colours):
    """Colours whose cells nearly all sit on a boundary, mostly on the seam of the two colours they
    touch most, and that lie between those two in colour: what anti-aliasing leaves behind. A
    thin stem (touching one colour along its length) or a dark outline (not between its
    neighbours) is no fringe. The asset check applies the same rule."""
    found = []
    for v in sorted(set(labels) - {BACK}):
        cells = [i for i, l in enumerate(labels) if l == v]
        around = [{labels[n] for n in neighbours4(gw, gh, i)} - {v} for i in cells]
        touched = {}
        for others in around:
            for o in others:
                touched[o] = touched.get(o, 0) + 1
        if sum(1 for others in around if others) < 0.9 * len(cells) or len(touched) < 2:
            continue
        a, b = sorted(touched, key=lambda o: (-touched[o], o))[:2]
        # A fringe runs along the seam of a and b: most of its cells touch both.
        if sum(1 for others in around if a in others and b in others) < 0.5 * len(cells):
            continue
        if is_between(colour_of(v, colours), colour_of(a, colours), colour_of(b, colours)):
            found.append(v)
    return found


def is_between(c, a, b):
    ab = [y - x for x, y in zip(a, b)]
    length2 = sum(v * v for v in ab)
    if length2 == 0:
        return False
    t = sum((cv - av) * abv for cv, av, abv in zip(c, a, ab)) / length2
    if not 0.1 <= t <= 0.9:
        return False
    closest = [av + t * abv for av, abv in zip(a, ab)]
    return d2(c, closest) <= 0.2 * 0.2 * length2


def fold(gw, gh, labels, colours, victim):
    """Gives every cell of victim the colour most of its neighbours have (nearest colour on a tie)."""
    out = labels[:]
    for i, l in enumerate(labels):
        if l != victim:
            continue
        votes = {}
        for n in neighbours8(gw, gh, i):
            if labels[n] != victim:
                votes[labels[n]] = votes.get(labels[n], 0) + 1
        if votes:
            mine = colour_of(victim, colours)
            out[i] = min(votes, key=lambda o: (-votes[o], d2(colour_of(o, colours), mine), o))
    return out


def despeckle(gw, gh, labels):
    out = labels[:]
    for i, l in enumerate(labels):
        # Only a cell alone among its eight neighbours: a diagonal stem is a line, not specks.
        if all(labels[n] != l for n in neighbours8(gw, gh, i)):
            votes = {}
            for n in neighbours8(gw, gh, i):
                votes[labels[n]] = votes.get(labels[n], 0) + 1
            out[i] = min(votes, key=lambda o: (-votes[o], o))
    return out


def clean(gw, gh, labels, colours, lab_colours, wanted):
    labels = despeckle(gw, gh, labels)
    painted = sum(1 for v in labels if v != BACK)
    least = max(3, painted // 150)
    for _ in range(200):
        fringes = fringe_colours(gw, gh, labels, colours)
        if fringes:
            labels = fold(gw, gh, labels, colours, fringes[0])
            continue
        counts = {}
        for v in labels:
            if v != BACK:
                counts[v] = counts.get(v, 0) + 1
        present = sorted(counts)
        # Colours a player cannot tell apart, or too few cells to be worth a number: merge into
        # the nearest other colour.
        pairs = [(d2(lab_colours[a], lab_colours[b]), a, b) for a in present for b in present if a < b]
        close = [p for p in pairs if p[0] < 9.0 * 9.0]
        rare = [v for v in present if counts[v] < least]
        if not close and not rare and len(present) <= wanted:
            break
        if rare:
            victim = min(rare, key=lambda v: (counts[v], v))
        else:
            _, a, b = min(close) if close else min(pairs)
            victim = a if counts[a] < counts[b] else b
        others = [v for v in present if v != victim]
        if not others:
            break
        target = min(others, key=lambda v: (d2(lab_colours[v], lab_colours[victim]), v))
        labels = [target if v == victim else v for v in labels]
    return despeckle(gw, gh, labels)


def outline(gw, gh, labels, colours, lab_colours):
    """Background cells beside a colour close to white become an outline, so the shape stays visible.
    Corners count too, so the outline is one region a fill can cover; a dark colour the picture
    already has serves as the outline, so it costs no number of its own."""
    light = {v for v in set(labels) if v != BACK and d2(lab_colours[v], (100.0, 0.0, 0.0)) < 16.0 * 16.0}
    if not light:
        return labels, colours
    dark = [v for v in set(labels) if v != BACK and d2(colours[v], OUTLINE) < 40.0 * 40.0]
    if dark:
        mark = min(dark, key=lambda v: (d2(colours[v], OUTLINE), v))
    else:
        colours = colours + [OUTLINE]
        mark = len(colours) - 1
    out = labels[:]
    for i, l in enumerate(labels):
        if l == BACK and any(labels[n] in light for n in neighbours8(gw, gh, i)):
            out[i] = mark
    return out, colours


def seam_cells(gw, gh, labels):
    """Cells between regions: none of their four neighbours has their colour, and those neighbours
    carry two or more other colours (the background is one). A player sees no region there, only a
    speck on the seam. The asset check looks for the same cells."""
    found = []
    for i, l in enumerate(labels):
        if l == BACK:
            continue
        around = {labels[n] for n in neighbours4(gw, gh, i)}
        if l not in around and len(around) >= 2:
            found.append(i)
    return found


def adopt(gw, gh, labels, colours, cells):
    """Each of cells takes the painted colour most of its eight neighbours have (the nearest colour
    on a tie); the background only when nothing painted is near."""
    out = labels[:]
    for i in cells:
        mine = labels[i]
        votes = {}
        for n in neighbours8(gw, gh, i):
            if labels[n] != mine and labels[n] != BACK:
                votes[labels[n]] = votes.get(labels[n], 0) + 1
        if votes:
            out[i] = min(votes, key=lambda o: (-votes[o], d2(colour_of(o, colours), colour_of(mine, colours)), o))
        else:
            out[i] = BACK
    return out


def regions(gw, gh, labels):
    """The 8-connected regions of the painted cells, one colour each: (colour, [cells])."""
    seen = [False] * len(labels)
    out = []
    for start, l in enumerate(labels):
        if l == BACK or seen[start]:
            continue
        seen[start] = True
        stack = [start]
        cells = []
        while stack:
            i = stack.pop()
            cells.append(i)
            for n in neighbours8(gw, gh, i):
                if labels[n] == l and not seen[n]:
                    seen[n] = True
                    stack.append(n)
        out.append((l, sorted(cells)))
    return out


def loose_pieces(gw, gh, labels):
    """Cells of pieces broken off on a seam: a region of one or two cells whose surrounding cells
    carry two or more other colours (the background is one). A colour that is only dots, three or
    more of at most four cells each, is a pattern drawn on purpose (seeds, highlights) and stays.
    The asset check looks for the same cells."""
    found = []
    parts = regions(gw, gh, labels)
    sizes = {}
    for colour, cells in parts:
        sizes.setdefault(colour, []).append(len(cells))
    for colour, cells in parts:
        if len(cells) > 2 or (len(sizes[colour]) >= 3 and max(sizes[colour]) <= 4):
            continue
        around = {labels[n] for i in cells for n in neighbours8(gw, gh, i)} - {colour}
        if len(around) >= 2:
            found.extend(cells)
    return sorted(found)


def scene_holes(gw, gh, labels):
    """A scene fills its frame: a background cell within the bounds of its painted cells is a white
    notch or hole in the picture. The asset check looks for the same cells."""
    painted = [i for i, l in enumerate(labels) if l != BACK]
    if not painted:
        return []
    xs = [i % gw for i in painted]
    ys = [i // gw for i in painted]
    return [y * gw + x for y in range(min(ys), max(ys) + 1) for x in range(min(xs), max(xs) + 1)
            if labels[y * gw + x] == BACK]


def largest_region(gw, gh, labels, colour):
    seen = set()
    best = 0
    for start, l in enumerate(labels):
        if l != colour or start in seen:
            continue
        seen.add(start)
        stack = [start]
        size = 0
        while stack:
            i = stack.pop()
            size += 1
            for n in neighbours4(gw, gh, i):
                if labels[n] == colour and n not in seen:
                    seen.add(n)
                    stack.append(n)
        best = max(best, size)
    return best


def settle(gw, gh, labels, colours, least, scene):
    """The last clean-up, after the outline: no seam cell, no piece broken off on a seam, no white
    hole in a scene, no colour of fewer than least cells, and no near-white colour that forms only
    specks (it reads as holes in the picture)."""
    for _ in range(100):
        strays = seam_cells(gw, gh, labels) or loose_pieces(gw, gh, labels)
        if scene and not strays:
            strays = scene_holes(gw, gh, labels)
        if strays:
            labels = adopt(gw, gh, labels, colours, strays)
            continue
        counts = {}
        for v in labels:
            if v != BACK:
                counts[v] = counts.get(v, 0) + 1
        rare = [v for v in counts if counts[v] < least]
        rare += [
            v
            for v in counts
            if d2(lab(colours[v]), (100.0, 0.0, 0.0)) < 8.0 * 8.0 and largest_region(gw, gh, labels, v) <= 4
        ]
        if not rare:
            break
        victim = min(rare, key=lambda v: (counts[v], v))
        labels = adopt(gw, gh, labels, colours, [i for i, l in enumerate(labels) if l == victim])
    return labels


def weighted_rgb(cells):
    out = {}
    for samples in cells:
        for c in samples:
            if c is not None:
                out[c] = out.get(c, 0) + 1
    return out


def picture(glyph, gw, gh, wanted):
    w, h, pixels = read_rgba(glyph)
    scene = gw != gh
    cells = sample(w, h, gw, gh, pixels, scene)
    weighted = {}
    lab_of = {}
    for samples in cells:
        for c in samples:
            if c is not None:
                if c not in lab_of:
                    lab_of[c] = lab(c)
                weighted[lab_of[c]] = weighted.get(lab_of[c], 0) + 1
    lab_colours = kmeans(weighted, wanted)
    cluster_of = {}
    for c, lc in lab_of.items():
        cluster_of[c] = min(range(len(lab_colours)), key=lambda j: d2(lc, lab_colours[j]))
    # A cell is painted when a good part of it is: thin stems and strings survive the grid.
    # Among its colours, small details (eyes, seeds, stems) count for more than their share, so
    # they are not voted away by the large areas around them.
    area = {}
    for c, n in weighted_rgb(cells).items():
        area[cluster_of[c]] = area.get(cluster_of[c], 0) + n
    total = sum(area.values())
    boost = {v: (total / n) ** 0.3 for v, n in area.items()}
    labels = []
    for samples in cells:
        votes = {}
        for c in samples:
            if c is not None:
                v = cluster_of[c]
                votes[v] = votes.get(v, 0) + 1
        painted = sum(votes.values())
        if painted < COVERAGE * len(samples):
            labels.append(BACK)
        else:
            labels.append(min(votes, key=lambda v: (-votes[v] * boost[v], v)))
    # Nothing painted may be pure white: that is the background.
    colours = [rgb(c) for c in lab_colours]
    colours = [(246, 246, 246) if min(c) >= 247 else c for c in colours]
    labels = clean(gw, gh, labels, colours, lab_colours, wanted)
    if not scene:
        labels, colours = outline(gw, gh, labels, colours, lab_colours)
    painted = sum(1 for v in labels if v != BACK)
    labels = settle(gw, gh, labels, colours, max(3, painted // 150), scene)
    return labels, colours


# ---- the check ----------------------------------------------------------------------------------
def check_png(path):
    data = open(path, "rb").read()
    w, h, depth, ctype = struct.unpack_from(">IIBB", data, 16)
    plte = idat = b""
    for kind, body in chunks(data):
        if kind == b"PLTE":
            plte = body
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    labels = []
    for y in range(h):
        labels.extend(raw[y * (w + 1) + 1 : (y + 1) * (w + 1)])
    count = len(plte) // 3
    colours = [tuple(plte[3 * i : 3 * i + 3]) for i in range(count)]
    used = set(labels)
    ok = depth == 8 and ctype == 3 and count <= MAX_PALETTE and used == set(range(count))
    ok = ok and colours[0] == WHITE and 3 <= count and WHITE not in colours[1:]
    marked = [BACK if v == 0 else v for v in labels]
    fringes = fringe_colours(w, h, marked, colours)
    strays = seam_cells(w, h, marked) + loose_pieces(w, h, marked) + (scene_holes(w, h, marked) if w != h else [])
    specks = ["cell %d,%d" % (i % w, i // w) for i in sorted(set(strays))]
    specks += ["colour %d" % v for v in range(1, count) if labels.count(v) <= 2]
    return ok and not fringes and not specks, w, h, count, fringes, specks


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    here = os.path.dirname(os.path.abspath(__file__))
    font = open(FONT, "rb").read()
    tabs = tables(font)
    cmap = cmap12(font, tabs["cmap"][0])
    titles = set()
    failed = 0
    for line in open(os.path.join(here, "pictures.list")):
        line = line.split("#")[0].split()
        if not line:
            continue
        folder, _, title, code, size, colours = line
        if title in titles:
            raise SystemExit("title used twice: " + title)
        titles.add(title)
        gw, gh = (int(v) for v in size.split("x"))
        labels, palette = picture(glyph_png(font, tabs, cmap[int(code, 16)]), gw, gh, int(colours))
        out_dir = os.path.join(root, "assets", "textures", "pictures", folder)
        os.makedirs(out_dir, exist_ok=True)
        out = os.path.join(out_dir, title + ".png")
        write_png(out, gw, gh, labels, palette)
        ok, cw, ch, count, fringes, specks = check_png(out)
        failed += not ok
        print(
            "%-4s %-11s %-11s %2dx%-2d %2d colours%s%s"
            % (
                "ok" if ok else "BAD",
                folder,
                title,
                cw,
                ch,
                count - 1,
                " fringes %s" % fringes if fringes else "",
                " specks %s" % specks if specks else "",
            )
        )
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
