#!/usr/bin/env python3
# Writes the autoplay lines that paint a level picture on the board, for scripts such as
# main-road.play: per colour, a click on its swatch, then a drag along every horizontal run of its
# cells (at most 8 cells, so that the driver's 8 steps touch each one) or a click on a lone cell.
# A drag is pressed a little short of its run: a press paints nothing, only moves and the release.
#
#   python3 tests/e2e/make-paint-strokes.py PICTURE X0 Y0 CELL SWATCHX SWATCHY SWATCHSTEP [N=LINES...]
#
# X0, Y0: the centre of the picture's cell (0, 0) on the virtual screen; CELL: the cell's drawn
# size; SWATCH*: the centre of the colour table's first swatch and the step to the next, across and
# down (four to a row). N=LINES
# inserts LINES (with real line breaks) after the N-th colour is done, e.g. to dismiss a tip.
# Colours are numbered as the board numbers them: palette order, with the last index taking the
# place of white, which is background.
import struct
import sys
import zlib


def read_indexed(path):
    """Width, height and the rows of palette indices of an 8-bit palette PNG, and its palette."""
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(path + ': not a PNG file')
    pos, idat, palette = 8, b'', []
    while pos < len(data):
        length, = struct.unpack('>I', data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if (depth, colour, interlace) != (8, 3, 0):
                sys.exit(path + ': not an 8-bit palette picture without interlace')
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b'IDAT':
            idat += body
    raw, rows, previous = zlib.decompress(idat), [], bytearray(width)
    for y in range(height):
        kind = raw[y * (width + 1)]
        line = bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            a = line[x - 1] if x else 0
            b = previous[x]
            c = previous[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(list(line))
        previous = line
    return width, height, rows, palette


def main():
    path = sys.argv[1]
    x0, y0, cell, swatch_x, swatch_y, swatch_step = map(float, sys.argv[2:8])
    after = {int(k): v for k, v in (a.split('=', 1) for a in sys.argv[8:])}
    width, height, rows, palette = read_indexed(path)
    used = sorted({v for row in rows for v in row})
    white = next((i for i in used if i < len(palette) and palette[i] == (255, 255, 255)), -1)
    last = len(used) - 1
    colour_of = {i: (white if white >= 0 and i == last else i) for i in used if i != white}
    for done, colour in enumerate(sorted(set(colour_of.values())), 1):
        # The colour table stands four swatches to a row.
        print('click %d %d' % (round(swatch_x + swatch_step * (colour % 4)), round(swatch_y + swatch_step * (colour // 4))))
        for r in range(height):
            c = 0
            while c < width:
                if colour_of.get(rows[r][c]) != colour:
                    c += 1
                    continue
                start = c
                while c < width and colour_of.get(rows[r][c]) == colour and c - start < 8:
                    c += 1
                xa, xb, y = round(x0 + cell * start), round(x0 + cell * (c - 1)), round(y0 + cell * r)
                print('click %d %d' % (xa, y) if xa == xb else 'drag %d %d %d %d' % (xa - 22, y, xb, y))
        if done in after:
            print(after[done])


main()
