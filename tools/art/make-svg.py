#!/usr/bin/env python3
"""make-svg.py: writes the SVG sources of the game's interface art under tools/art/svg/, one file per
image, the folders mirroring assets/ (svg/textures/gui/button_wide.svg becomes
assets/textures/gui/button_wide.png). render.sh runs this and then rsvg-convert on every file.

Everything is drawn from the shapes below in one palette: cream panels with a warm brown outline,
teal, coral and sunflower accents, soft shadows and gentle gradients. Button strips stack their four
frames (normal, over, down, disabled) from the top; page dots put their two frames side by side.

    python3 tools/art/make-svg.py [OUT_DIR]      (default: tools/art/svg beside this script)
"""
import math
import os
import random
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg")

# The palette.
CREAM = "#FFF8EC"
CREAM_SHADE = "#F4E7CF"
CREAM_DEEP = "#EADBC0"
BROWN = "#8A6A52"
BROWN_DARK = "#5E4636"
INK = "#4A3B52"
SHADOW = "#4A3426"
TEAL = "#34B3A6"
TEAL_LIGHT = "#52CCBF"
TEAL_DARK = "#1F8379"
CORAL = "#FF8066"
CORAL_LIGHT = "#FF9B85"
CORAL_DARK = "#D25A43"
SUN = "#FFC94A"
SUN_LIGHT = "#FFE08A"
SUN_DARK = "#E09A1C"
LEAF = "#8CC665"
LEAF_DARK = "#5E9A3E"
SKY = "#7EC8E3"
SKY_LIGHT = "#CDEFF7"
GREY = "#BDB5A9"
GREY_LIGHT = "#D8D1C6"
GREY_DARK = "#958B7E"
WHITE = "#FFFFFF"
FONT = "DejaVu Sans"

FACES = {
    # base, light (over), dark (outline and lip)
    "teal": (TEAL, TEAL_LIGHT, TEAL_DARK),
    "coral": (CORAL, CORAL_LIGHT, CORAL_DARK),
    "sun": (SUN, SUN_LIGHT, SUN_DARK),
    "grey": (GREY, GREY_LIGHT, GREY_DARK),
}


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


class Svg:
    """One SVG document: collects gradient and filter definitions and the drawing."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.ids = 0

    def uid(self, prefix):
        self.ids += 1
        return "%s%d" % (prefix, self.ids)

    def lingrad(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("g")
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in
                    [(st + (1,))[:3] if len(st) == 2 else st for st in stops])
        self.defs.append('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g" gradientUnits="%s">%s'
                         '</linearGradient>' % (gid, x1, y1, x2, y2, units, s))
        return "url(#%s)" % gid

    def radgrad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        gid = self.uid("r")
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in
                    [(st + (1,))[:3] if len(st) == 2 else st for st in stops])
        self.defs.append('<radialGradient id="%s" cx="%g" cy="%g" r="%g" fx="%g" fy="%g" gradientUnits="%s">%s'
                         '</radialGradient>' % (gid, cx, cy, r, cx if fx is None else fx,
                                                cy if fy is None else fy, units, s))
        return "url(#%s)" % gid

    def blur(self, std):
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%g"/></filter>' % (fid, std))
        return "url(#%s)" % fid

    def clip(self, inner):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, inner))
        return "url(#%s)" % cid

    def add(self, s):
        self.body.append(s)

    def text(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.w, self.h, self.w, self.h, "".join(self.defs),
                                                   "\n".join(self.body)))


def save(name, svg):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg.text())


def rrect(x, y, w, h, r, **attrs):
    a = " ".join('%s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" %s/>' % (x, y, w, h, r, r, a)


def circle(cx, cy, r, **attrs):
    a = " ".join('%s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, a)


def path(d, **attrs):
    a = " ".join('%s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
    return '<path d="%s" %s/>' % (d, a)


def group(inner, **attrs):
    a = " ".join('%s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
    return "<g %s>%s</g>" % (a, "".join(inner) if isinstance(inner, list) else inner)


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(pts, radius):
    """A closed path through the points with each corner rounded by a quadratic curve."""
    d = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2.5, l2 / 2.5)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + "%.2f,%.2f Q%.2f,%.2f %.2f,%.2f" % (a[0], a[1], p1[0], p1[1], b[0], b[1]))
    return " ".join(d) + " Z"


def star_path(cx, cy, outer, inner, radius=None):
    return rounded_poly(star_points(cx, cy, outer, inner), outer * 0.08 if radius is None else radius)


# ----------------------------------------------------------------------------------------------
# Panels

def panel_shape(svg, x, y, w, h, r, fill_top=CREAM, fill_bottom=CREAM_SHADE, stitch=True, outline=BROWN):
    shadow = svg.blur(5)
    svg.add(rrect(x + 1, y + 7, w - 2, h - 2, r, fill=SHADOW, opacity="0.32", filter=shadow))
    svg.add(rrect(x, y, w, h, r, fill=svg.lingrad([(0, fill_top), (1, fill_bottom)]), stroke=outline,
                  stroke_width=3))
    svg.add(rrect(x + 4.5, y + 4.5, w - 9, h - 9, max(r - 4, 2), fill="none", stroke=WHITE, stroke_width=2,
                  opacity="0.8"))
    if stitch:
        svg.add(rrect(x + 11, y + 11, w - 22, h - 22, max(r - 9, 2), fill="none", stroke=CREAM_DEEP,
                      stroke_width=2, stroke_dasharray="7 6", stroke_linecap="round"))


def panel(name, w, h, r=22, stitch=True, badge=None, lines=False):
    svg = Svg(w, h)
    x, y, pw, ph = 12, 10, w - 24, h - 30
    panel_shape(svg, x, y, pw, ph, r, stitch=stitch)
    if lines:
        # Faint ruled lines, as on a notebook page.
        for ly in range(y + 96, y + ph - 40, 38):
            svg.add('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="1.5" opacity="0.55"/>' %
                    (x + 40, ly, x + pw - 40, ly, CREAM_DEEP))
    if badge == "info":
        bx, by = x + 6, y + 6
        svg.add(circle(bx + 10, by + 12, 17, fill=SHADOW, opacity="0.25", filter=svg.blur(2)))
        svg.add(circle(bx + 10, by + 10, 17, fill=svg.lingrad([(0, TEAL_LIGHT), (1, TEAL)]), stroke=TEAL_DARK,
                       stroke_width=2.5))
        svg.add('<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="22" fill="white" '
                'text-anchor="middle">i</text>' % (bx + 10, by + 18, FONT))
    save(name, svg)


def hint_panel():
    # As wide as the picture's view, which it lies over, so that it leaves the controls beside it free.
    w, h = 994, 100
    svg = Svg(w, h)
    panel_shape(svg, 8, 6, w - 16, h - 22, 30, fill_top="#FFFDF6", fill_bottom=CREAM, stitch=True)
    # A little bulb badge at the left end.
    svg.add(circle(40, 45, 20, fill=svg.lingrad([(0, SUN_LIGHT), (1, SUN)]), stroke=SUN_DARK, stroke_width=2.5))
    svg.add(bulb_glyph(40, 44, 0.62, WHITE, SUN_DARK))
    save("textures/gui/windows/hint", svg)


def ribbon():
    w, h = 440, 84
    svg = Svg(w, h)
    sh = svg.blur(3)
    # Tails folded behind the band.
    for flip in (1, -1):
        cx = w / 2
        tx = cx - flip * 190
        d = "M%g,22 L%g,22 L%g,44 L%g,70 L%g,70 Z" % (cx - flip * 150, tx, tx + flip * 14, tx, cx - flip * 150)
        svg.add(path(d, fill=SUN_DARK, stroke=BROWN, stroke_width=2.5, stroke_linejoin="round"))
    svg.add(rrect(52, 12, w - 104, 52, 12, fill=SHADOW, opacity="0.3", filter=sh, transform="translate(0,4)"))
    svg.add(rrect(52, 10, w - 104, 52, 12, fill=svg.lingrad([(0, SUN_LIGHT), (1, SUN)]), stroke=BROWN,
                  stroke_width=2.5))
    svg.add(rrect(58, 15, w - 116, 42, 8, fill="none", stroke=WHITE, stroke_width=1.5, opacity="0.7",
                  stroke_dasharray="6 5"))
    save("textures/gui/windows/ribbon", svg)


def inset_box():
    w, h = 400, 240
    svg = Svg(w, h)
    svg.add(rrect(2, 2, w - 4, h - 4, 14, fill=CREAM_DEEP, stroke=mix(BROWN, CREAM, 0.35), stroke_width=2))
    svg.add(rrect(4, 4, w - 8, h - 8, 12, fill="none", stroke=SHADOW, stroke_width=4, opacity="0.12",
                  filter=svg.blur(2)))
    svg.add(rrect(6, 8, w - 12, h - 14, 10, fill=svg.lingrad([(0, CREAM_SHADE), (1, "#FBF2E2")])))
    save("textures/gui/windows/inset", svg)


# ----------------------------------------------------------------------------------------------
# Buttons

def button_face(svg, x, y, w, h, r, state, face="teal"):
    """One frame of a push button inside (x, y, w, h): a darker lip under a glossy face."""
    base, light, dark = FACES["grey" if state == 3 else face]
    if state == 1:
        base, light = light, mix(light, WHITE, 0.35)
    press = 3 if state == 2 else 0
    lip = 4
    fh = h - lip - 2
    svg.add(rrect(x + 1, y + 3, w - 2, h - 3, r, fill=SHADOW, opacity="0.25", filter=svg.blur(1.2)))
    svg.add(rrect(x + 1, y + 1 + lip, w - 2, fh, r, fill=dark))
    top = mix(base, WHITE, 0.28) if state != 2 else base
    bottom = base if state != 2 else mix(base, dark, 0.25)
    svg.add(rrect(x + 1, y + 1 + press, w - 2, fh, r, fill=svg.lingrad([(0, top), (1, bottom)]), stroke=dark,
                  stroke_width=2))
    # Gloss on the upper half.
    gh = fh * 0.42
    svg.add(rrect(x + 5, y + 4 + press, w - 10, gh, max(r - 3, 2), fill=WHITE,
                  opacity="0.28" if state != 3 else "0.18"))
    return press


def button_strip(name, w, h, r, face="teal"):
    svg = Svg(w, 4 * h)
    for s in range(4):
        button_face(svg, 0, s * h, w, h, r, s, face)
    save(name, svg)


def round_face(svg, cx, cy, rad, state, face="teal"):
    base, light, dark = FACES["grey" if state == 3 else face]
    if state == 1:
        base, light = light, mix(light, WHITE, 0.35)
    press = 2.5 if state == 2 else 0
    svg.add(circle(cx, cy + 3, rad, fill=SHADOW, opacity="0.28", filter=svg.blur(1.5)))
    svg.add(circle(cx, cy + 2.5, rad, fill=dark))
    top = mix(base, WHITE, 0.3) if state != 2 else base
    bottom = base if state != 2 else mix(base, dark, 0.25)
    svg.add(circle(cx, cy - 1 + press, rad, fill=svg.lingrad([(0, top), (1, bottom)]), stroke=dark,
                   stroke_width=2))
    svg.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="white" opacity="%s"/>' %
            (cx, cy - rad * 0.45 + press, rad * 0.68, rad * 0.36, "0.3" if state != 3 else "0.18"))
    return press - 1


def round_strip(name, size, glyph=None, face="teal"):
    svg = Svg(size, 4 * size)
    rad = size / 2 - 4
    for s in range(4):
        cx, cy = size / 2, s * size + size / 2 - 1
        dy = round_face(svg, cx, cy, rad, s, face)
        if glyph:
            _, _, dark = FACES["grey" if s == 3 else face]
            fill = WHITE if s != 3 else "#F4F1EC"
            svg.add(glyph(cx, cy + dy, size / 64.0, fill, dark))
    save(name, svg)


def stroke_glyph(d, cx, cy, s, fill, outline, width=6.0):
    t = 'transform="translate(%g,%g) scale(%g)"' % (cx, cy, s)
    return ('<g %s><path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round" opacity="0.55"/><path d="%s" fill="none" stroke="%s" stroke-width="%g" '
            'stroke-linecap="round" stroke-linejoin="round"/></g>' % (t, d, outline, width + 4, d, fill, width))


def fill_glyph(d, cx, cy, s, fill, outline, extra=""):
    t = 'transform="translate(%g,%g) scale(%g)"' % (cx, cy, s)
    return ('<g %s><path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round" opacity="0.55"/>'
            '<path d="%s" fill="%s"/>%s</g>' % (t, d, outline, outline, d, fill, extra))


# Glyphs are drawn about the origin in a box of about 36 x 36 (scale 1 for a 64 px button).
def glyph_menu(cx, cy, s, fill, outline):
    return stroke_glyph("M-11,-9 H11 M-11,0 H11 M-11,9 H11", cx, cy, s, fill, outline, 5.5)


def bulb_glyph(cx, cy, s, fill, outline):
    d = ("M0,-16 C9,-16 14,-9 14,-3 C14,3 10,6 7,10 L7,12 L-7,12 L-7,10 C-10,6 -14,3 -14,-3 C-14,-9 -9,-16 0,-16 Z "
         "M-6,15 H6 V18 C6,20 4,21 2,21 H-2 C-4,21 -6,20 -6,18 Z")
    shine = '<path d="M-8,-4 C-8,-9 -4,-11 -1,-11" fill="none" stroke="%s" stroke-width="2.5" ' \
            'stroke-linecap="round" opacity="0.6"/>' % outline
    return fill_glyph(d, cx, cy - 2 * s, s, fill, outline, shine)


def glyph_fill(cx, cy, s, fill, outline):
    # A tipped paint bucket with a drop falling from its lip.
    bucket = "M-13,-6 L5,-14 L12,3 C12,8 -4,14 -8,10 Z"
    handle = '<path d="M-10,-8 C-12,-20 4,-24 6,-13" fill="none" stroke="%s" stroke-width="3" ' \
             'stroke-linecap="round"/>' % fill
    handle_o = '<path d="M-10,-8 C-12,-20 4,-24 6,-13" fill="none" stroke="%s" stroke-width="6.5" ' \
               'stroke-linecap="round" opacity="0.55"/>' % outline
    drop = "M14,6 C17,11 19,14 19,16 C19,19 17,21 14.5,21 C12,21 10,19 10,16 C10,14 12,11 14,6 Z"
    t = 'transform="translate(%g,%g) scale(%g)"' % (cx - 2 * s, cy, s)
    return ('<g %s>%s%s<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round" '
            'opacity="0.55"/><path d="%s" fill="%s"/><path d="%s" fill="%s" stroke="%s" stroke-width="3.5" '
            'opacity="0.55"/><path d="%s" fill="%s"/><path d="M-13,-6 L5,-14" stroke="%s" stroke-width="2" '
            'opacity="0.5"/></g>' % (t, handle_o, handle, bucket, outline, outline, bucket, fill, drop, outline,
                                     outline, drop, SUN_LIGHT if fill == WHITE else fill, outline))


def glyph_zoom(sign):
    def g(cx, cy, s, fill, outline):
        d = "M-3,-3 m-10,0 a10,10 0 1,0 20,0 a10,10 0 1,0 -20,0 M4,4 L13,13"
        mark = "M-8,-3 H2" + (" M-3,-8 V2" if sign > 0 else "")
        return stroke_glyph(d, cx, cy, s, fill, outline, 5) + stroke_glyph(mark, cx, cy, s, fill, outline, 3.5)
    return g


def glyph_fit(cx, cy, s, fill, outline):
    d = ("M-14,-6 V-14 H-6 M6,-14 H14 V-6 M14,6 V14 H6 M-6,14 H-14 V6")
    return stroke_glyph(d, cx, cy, s, fill, outline, 5)


def glyph_arrow(direction):
    def g(cx, cy, s, fill, outline):
        d = "M-5,-11 L6,0 L-5,11"
        rot = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
        inner = stroke_glyph(d, 0, 0, 1, fill, outline, 7)
        return '<g transform="translate(%g,%g) scale(%g) rotate(%d)">%s</g>' % (cx, cy, s, rot, inner)
    return g


def glyph_help(cx, cy, s, fill, outline):
    d = "M-7,-7 C-7,-14 7,-15 7,-7 C7,-2 0,-1 0,5"
    dot = circle(cx, cy + 12 * s, 3.2 * s, fill=fill, stroke=outline, stroke_width=1.5 * s)
    return stroke_glyph(d, cx, cy, s, fill, outline, 5.5) + dot


def glyph_options(cx, cy, s, fill, outline):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) + 360.0 / (teeth * 8))
        r = 15 if (i % 4) in (0, 1) else 11
        pts.append((r * math.cos(a), r * math.sin(a)))
    d = rounded_poly(pts, 1.5) + " M5,0 A5,5 0 1,0 -5,0 A5,5 0 1,0 5,0 Z"
    t = 'transform="translate(%g,%g) scale(%g)"' % (cx, cy, s)
    return ('<g %s><path d="%s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="4" opacity="0.55"/>'
            '<path d="%s" fill="%s" fill-rule="evenodd"/></g>' % (t, d, outline, outline, d, fill))


def glyph_home(cx, cy, s, fill, outline):
    corners = "0,-15 15,-2 11,-2 11,13 3,13 3,4 -3,4 -3,13 -11,13 -11,-2 -15,-2"
    pts = [tuple(map(float, p.split(","))) for p in corners.split()]
    return fill_glyph(rounded_poly(pts, 1.5), cx, cy, s, fill, outline)


def glyph_replay(cx, cy, s, fill, outline):
    # An arc most of the way round, clockwise, its arrow head at the top left.
    r, a0, a1 = 11.5, -50.0, 225.0
    pts = [(r * math.cos(math.radians(a)), r * math.sin(math.radians(a)))
           for a in [a0 + (a1 - a0) * k / 24.0 for k in range(25)]]
    d = "M" + " L".join("%.2f,%.2f" % p for p in pts)
    ex, ey = pts[-1]
    ta = math.radians(a1)
    tx, ty = -math.sin(ta), math.cos(ta)  # direction of travel at the end
    nx, ny = math.cos(ta), math.sin(ta)
    head = [(ex + tx * 8, ey + ty * 8), (ex + nx * 7.5 - tx * 1, ey + ny * 7.5 - ty * 1),
            (ex - nx * 7.5 - tx * 1, ey - ny * 7.5 - ty * 1)]
    hd = rounded_poly(head, 1.5)
    t = 'transform="translate(%g,%g) scale(%g)"' % (cx, cy, s)
    return (stroke_glyph(d, cx, cy, s, fill, outline, 5) +
            '<g %s><path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round" opacity="0.55"/>'
            '<path d="%s" fill="%s"/></g>' % (t, hd, outline, outline, hd, fill))


def glyph_close(cx, cy, s, fill, outline):
    return stroke_glyph("M-8,-8 L8,8 M8,-8 L-8,8", cx, cy, s, fill, outline, 5.5)


def glyph_play(cx, cy, s, fill, outline):
    pts = [(-8, -13), (13, 0), (-8, 13)]
    return fill_glyph(rounded_poly(pts, 3), cx + 2 * s, cy, s, fill, outline)


# ----------------------------------------------------------------------------------------------
# Widgets

def checkbox():
    size = 44
    svg = Svg(size, 4 * size)
    for s in range(4):
        y = s * size
        hover = s == 1
        disabled = s == 3
        outline = GREY_DARK if disabled else (TEAL_DARK if hover else BROWN)
        svg.add(rrect(4, y + 6, 36, 36, 9, fill=SHADOW, opacity="0.22", filter=svg.blur(1.5)))
        svg.add(rrect(4, y + 4, 36, 36, 9, fill=svg.lingrad([(0, "#FFFFFF" if not disabled else "#F1ECE4"),
                                                             (1, CREAM_SHADE if not disabled else GREY_LIGHT)]),
                      stroke=outline, stroke_width=2.5))
        svg.add(rrect(8, y + 8, 28, 8, 4, fill=CREAM_DEEP, opacity="0.45"))
        if s == 2:
            d = "M12,%g L19,%g L33,%g" % (y + 22, y + 30, y + 12)
            svg.add(path(d, fill="none", stroke=TEAL_DARK, stroke_width=8, stroke_linecap="round",
                         stroke_linejoin="round", opacity="0.6"))
            svg.add(path(d, fill="none", stroke=TEAL, stroke_width=5, stroke_linecap="round",
                         stroke_linejoin="round"))
        if hover:
            svg.add(rrect(2.5, y + 2.5, 39, 39, 11, fill="none", stroke=SUN, stroke_width=2, opacity="0.9"))
    save("textures/gui/checkbox", svg)


def slider():
    w, h = 320, 28
    svg = Svg(w, h)
    svg.add(rrect(4, 6, w - 8, 16, 8, fill=svg.lingrad([(0, CREAM_DEEP), (1, "#FFFDF7")]), stroke=BROWN,
                  stroke_width=2.5))
    svg.add(rrect(7, 8.5, w - 14, 5, 2.5, fill=SHADOW, opacity="0.12"))
    # Ticks along the groove.
    for i in range(1, 8):
        x = 18 + (w - 36) * i / 8.0
        svg.add(circle(x, 14, 1.6, fill=mix(BROWN, CREAM, 0.45)))
    save("textures/gui/slider_track", svg)

    knob("textures/gui/slider_thumb", 32, 36)


def knob(name, w, h):
    """A slider knob: a rounded sunflower pebble with a white rim and a grip line."""
    svg = Svg(w, h)
    kw, kh = w - 6, h - 7
    x, y = 3, 2
    r = min(kw, kh) / 2 - 1
    svg.add(rrect(x, y + 3, kw, kh, r, fill=SHADOW, opacity="0.3", filter=svg.blur(1.5)))
    svg.add(rrect(x, y, kw, kh, r, fill=svg.radgrad([(0, SUN_LIGHT), (0.7, SUN), (1, SUN_DARK)], cx=0.42, cy=0.3,
                                                     r=0.75), stroke=BROWN, stroke_width=2.5))
    svg.add(rrect(x + 4, y + 4, kw - 8, kh - 8, max(r - 4, 2), fill="none", stroke=WHITE, stroke_width=2,
                  opacity="0.8"))
    svg.add(path("M%g,%g V%g" % (w / 2, y + kh * 0.32, y + kh * 0.68), stroke=SUN_DARK, stroke_width=2.5,
                 stroke_linecap="round"))
    svg.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="white" opacity="0.5"/>' %
            (x + kw * 0.38, y + kh * 0.22, kw * 0.18, kh * 0.08))
    save(name, svg)


def track(name, w, h, groove_fill=None, ends=None):
    """A slider groove with round ends; ends=(left glyph, right glyph) put small icons at the ends."""
    svg = Svg(w, h)
    pad = 4 if not ends else 22
    fill = groove_fill(svg) if groove_fill else svg.lingrad([(0, CREAM_DEEP), (1, "#FFFDF7")])
    svg.add(rrect(pad, h / 2 - 7, w - 2 * pad, 14, 7, fill=fill, stroke=BROWN, stroke_width=2.5))
    if not groove_fill:
        svg.add(rrect(pad + 3, h / 2 - 5, w - 2 * pad - 6, 4, 2, fill=SHADOW, opacity="0.12"))
    if ends:
        for gx, sc in ((10, 0.42), (w - 11, 0.6)):
            svg.add(ends(gx, h / 2, sc))
    save(name, svg)


def small_magnifier(cx, cy, s):
    d = "M-3,-3 m-9,0 a9,9 0 1,0 18,0 a9,9 0 1,0 -18,0 M4,4 L12,12"
    t = 'transform="translate(%g,%g) scale(%g)"' % (cx, cy, s)
    return '<g %s><path d="%s" fill="white" fill-opacity="0.6" stroke="%s" stroke-width="4.5" stroke-linecap="round"/></g>' % (
        t, d, BROWN)


def pagedots():
    svg = Svg(56, 28)
    svg.add(circle(14, 15, 8, fill=SHADOW, opacity="0.2", filter=svg.blur(1)))
    svg.add(circle(14, 14, 8, fill=svg.lingrad([(0, "#FFFFFF"), (1, CREAM_DEEP)]), stroke=BROWN, stroke_width=2))
    svg.add(circle(42, 15.5, 10.5, fill=SHADOW, opacity="0.25", filter=svg.blur(1)))
    svg.add(circle(42, 14, 10.5, fill=svg.lingrad([(0, TEAL_LIGHT), (1, TEAL)]), stroke=TEAL_DARK, stroke_width=2))
    svg.add(circle(42, 14, 6.5, fill="none", stroke=WHITE, stroke_width=2, opacity="0.85"))
    svg.add('<ellipse cx="40" cy="9" rx="4" ry="2.2" fill="white" opacity="0.6"/>')
    save("textures/gui/pagedots", svg)


def editbox():
    w, h = 420, 60
    svg = Svg(w, h)
    svg.add(rrect(3, 4, w - 6, h - 8, 14, fill="#FFFFFF", stroke=BROWN, stroke_width=2.5))
    svg.add(rrect(5, 6, w - 10, 10, 8, fill=SHADOW, opacity="0.10", filter=svg.blur(2)))
    svg.add(rrect(7, 8, w - 14, h - 16, 10, fill="none", stroke=CREAM_DEEP, stroke_width=1.5))
    save("textures/gui/editbox", svg)


def listrow():
    w, h = 380, 44
    svg = Svg(w, 2 * h)
    svg.add(rrect(2, 3, w - 4, h - 6, 12, fill="#FFFDF7", stroke=CREAM_DEEP, stroke_width=2))
    svg.add(rrect(2, h + 3, w - 4, h - 6, 12, fill=svg.lingrad([(0, "#D9F3EF"), (1, "#B9E7E0")]), stroke=TEAL,
                  stroke_width=2.5))
    svg.add(circle(20, h + h / 2, 5, fill=TEAL))
    save("textures/gui/listrow", svg)


# ----------------------------------------------------------------------------------------------
# Stars

def gold_star(svg, cx, cy, outer, inner, earned=True):
    if earned:
        svg.add(path(star_path(cx, cy + outer * 0.06, outer, inner), fill=SHADOW, opacity="0.3",
                     filter=svg.blur(outer * 0.05)))
        svg.add(path(star_path(cx, cy, outer, inner), fill=svg.radgrad([(0, "#FFF1B0"), (0.55, SUN), (1, SUN_DARK)],
                                                                      cx=0.45, cy=0.35, r=0.7),
                     stroke="#B8700E", stroke_width=max(outer * 0.06, 1.5), stroke_linejoin="round"))
        svg.add(path(star_path(cx, cy, outer * 0.72, inner * 0.72), fill="none", stroke=WHITE,
                     stroke_width=max(outer * 0.035, 1), opacity="0.55", stroke_linejoin="round"))
        svg.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="white" opacity="0.55" transform="rotate(-20 %g %g)"/>' %
                (cx - outer * 0.2, cy - outer * 0.28, outer * 0.22, outer * 0.1, cx, cy))
    else:
        svg.add(path(star_path(cx, cy, outer, inner), fill=svg.lingrad([(0, CREAM_DEEP), (1, "#F8EEDC")]),
                     stroke=mix(BROWN, CREAM, 0.3), stroke_width=max(outer * 0.05, 1.5), stroke_linejoin="round"))
        svg.add(path(star_path(cx, cy + outer * 0.05, outer * 0.8, inner * 0.8), fill="none", stroke=SHADOW,
                     stroke_width=max(outer * 0.05, 1), opacity="0.12", stroke_linejoin="round"))


def stars():
    svg = Svg(96, 96)
    gold_star(svg, 48, 50, 44, 20)
    save("textures/gui/levelcomplete/star", svg)
    svg = Svg(96, 96)
    gold_star(svg, 48, 50, 44, 20, earned=False)
    save("textures/gui/levelcomplete/starshape", svg)
    svg = Svg(32, 32)
    gold_star(svg, 16, 17, 14.5, 6.8)
    save("textures/gui/star_small", svg)
    svg = Svg(32, 32)
    gold_star(svg, 16, 17, 14.5, 6.8, earned=False)
    save("textures/gui/star_small_empty", svg)
    svg = Svg(240, 80)
    for i in range(3):
        gold_star(svg, 40 + i * 80, 42, 34, 15.5, earned=i < 2)
    save("textures/help/stars", svg)


# ----------------------------------------------------------------------------------------------
# Frames

def wood_frame(svg, x, y, w, h, border, r):
    outer = "M%g,%g h%g a%g,%g 0 0 1 %g,%g v%g a%g,%g 0 0 1 -%g,%g h-%g a%g,%g 0 0 1 -%g,-%g v-%g a%g,%g 0 0 1 %g,-%g Z" % (
        x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, r, r, w - 2 * r, r, r, r, r, h - 2 * r, r, r, r, r)
    ir = max(r - border * 0.6, 3)
    ix, iy, iw, ih = x + border, y + border, w - 2 * border, h - 2 * border
    inner = "M%g,%g h%g a%g,%g 0 0 1 %g,%g v%g a%g,%g 0 0 1 -%g,%g h-%g a%g,%g 0 0 1 -%g,-%g v-%g a%g,%g 0 0 1 %g,-%g Z" % (
        ix + ir, iy, iw - 2 * ir, ir, ir, ir, ir, ih - 2 * ir, ir, ir, ir, ir, iw - 2 * ir, ir, ir, ir, ir, ih - 2 * ir,
        ir, ir, ir, ir)
    svg.add(path(outer + " " + inner, fill=SHADOW, opacity="0.3", fill_rule="evenodd", filter=svg.blur(3),
                 transform="translate(0,4)"))
    wood = svg.lingrad([(0, "#E8B77E"), (0.5, "#D59A5B"), (1, "#B97A41")])
    svg.add(path(outer + " " + inner, fill=wood, fill_rule="evenodd", stroke=BROWN_DARK, stroke_width=2.5))
    # Wood grain: a few soft wavy lines clipped to the frame.
    cid = svg.clip(path(outer + " " + inner, fill_rule="evenodd", clip_rule="evenodd"))
    rnd = random.Random(w * 7 + h)
    lines = []
    for i in range(int((w + h) / 18)):
        yy = y + rnd.uniform(0, h)
        amp = rnd.uniform(1, 3)
        d = "M%g,%g " % (x, yy) + " ".join("Q%g,%g %g,%g" % (x + k * 60 + 30, yy + amp * (1 if k % 2 else -1),
                                                             x + k * 60 + 60, yy) for k in range(int(w / 60) + 1))
        lines.append(path(d, fill="none", stroke="#A86B35", stroke_width=rnd.uniform(0.8, 1.6), opacity="0.35"))
    svg.add(group(lines, clip_path=cid))
    # Bevel: a light edge outside, a shadowed edge inside.
    svg.add(path(outer, fill="none", stroke="#F6D3A6", stroke_width=2, opacity="0.8",
                 transform="translate(0,0)", clip_path=cid))
    svg.add(path(inner, fill="none", stroke=BROWN_DARK, stroke_width=3, opacity="0.9"))
    svg.add(path(inner, fill="none", stroke="#F6D3A6", stroke_width=1.2, opacity="0.6",
                 transform="translate(0,-2)"))


def canvas_back(svg, x, y, w, h, r):
    svg.add(rrect(x, y, w, h, r, fill=svg.lingrad([(0, "#FFFFFF"), (1, "#FBF6EC")])))


def frames():
    for name, w, h in (("", 320, 320), ("big", 440, 340), ("big15", 480, 340)):
        svg = Svg(w, h)
        wood_frame(svg, 2, 2, w - 4, h - 8, 20, 16)
        save("textures/gui/levelcomplete/frame" + name, svg)
        svg = Svg(w, h)
        canvas_back(svg, 12, 12, w - 24, h - 28, 8)
        save("textures/gui/levelcomplete/frameback" + name, svg)
    w, h = 1080, 640
    svg = Svg(w, h)
    wood_frame(svg, 2, 2, w - 4, h - 8, 18, 18)
    save("textures/gui/frames/picframe", svg)
    svg = Svg(w, h)
    canvas_back(svg, 10, 10, w - 20, h - 24, 10)
    # A faint paper grain.
    rnd = random.Random(5)
    dots = []
    for _ in range(900):
        dots.append(circle(rnd.uniform(14, w - 14), rnd.uniform(14, h - 20), rnd.uniform(0.6, 1.6),
                           fill=CREAM_DEEP, opacity="%.2f" % rnd.uniform(0.15, 0.4)))
    svg.add(group(dots))
    save("textures/gui/frames/picback", svg)


# ----------------------------------------------------------------------------------------------
# Board

def board_pieces():
    # The colour table's tray: drawn 10 px up and left of the 200 x 250 grid of 48 px swatches.
    w, h = 220, 270
    svg = Svg(w, h)
    svg.add(rrect(1, 1, w - 2, h - 2, 16, fill=mix(CREAM_DEEP, BROWN, 0.12), stroke=mix(BROWN, CREAM, 0.3),
                  stroke_width=2))
    svg.add(rrect(3, 3, w - 6, h - 6, 14, fill="none", stroke=SHADOW, stroke_width=5, opacity="0.16",
                  filter=svg.blur(2.5)))
    svg.add(rrect(5, 6, w - 10, h - 10, 12, fill=svg.lingrad([(0, CREAM_SHADE), (1, "#FBF3E4")])))
    save("textures/gui/gamescreen/colortableback", svg)

    w, h = 256, 740
    svg = Svg(w, h)
    panel_shape(svg, 6, 4, w - 12, h - 16, 24, stitch=True)
    save("textures/gui/gamescreen/sidepanel", svg)

    # The navigator: a small dark frame with a faint grid, and its red point.
    w, h = 101, 61
    svg = Svg(w, h)
    svg.add(rrect(1, 1, w - 2, h - 2, 8, fill=svg.lingrad([(0, "#6B5445"), (1, BROWN_DARK)]), stroke="#3E2E24",
                  stroke_width=1.5))
    svg.add(rrect(6, 6, w - 12, h - 12, 4, fill="#F7EFE2"))
    for gx in range(1, 5):
        x = 6 + (w - 12) * gx / 5.0
        svg.add('<line x1="%g" y1="6" x2="%g" y2="%g" stroke="%s" stroke-width="1" opacity="0.7"/>' %
                (x, x, h - 6, CREAM_DEEP))
    for gy in range(1, 3):
        y = 6 + (h - 12) * gy / 3.0
        svg.add('<line x1="6" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="1" opacity="0.7"/>' %
                (y, w - 6, y, CREAM_DEEP))
    save("textures/gui/gamescreen/tableback", svg)

    svg = Svg(9, 9)
    svg.add(circle(4.5, 4.5, 3.6, fill="#F0413C", stroke="#5A1A18", stroke_width=1.2))
    svg.add(circle(3.7, 3.6, 1.1, fill=WHITE, opacity="0.7"))
    save("textures/gui/gamescreen/tablepoint", svg)

    w, h = 200, 56
    svg = Svg(w, h)
    svg.add(rrect(3, 5, w - 6, h - 8, 24, fill=SHADOW, opacity="0.28", filter=svg.blur(2)))
    svg.add(rrect(3, 3, w - 6, h - 10, 22, fill=svg.lingrad([(0, "#FFFFFF"), (1, CREAM_SHADE)]), stroke=BROWN,
                  stroke_width=2.5))
    svg.add(circle(28, 26, 16, fill=svg.lingrad([(0, TEAL_LIGHT), (1, TEAL)]), stroke=TEAL_DARK, stroke_width=2))
    svg.add(circle(28, 26, 11, fill=WHITE))
    svg.add(path("M28,19 V26 L33,29", fill="none", stroke=INK, stroke_width=2.5, stroke_linecap="round",
                 stroke_linejoin="round"))
    svg.add(rrect(24, 6, 8, 5, 2, fill=TEAL_DARK))
    save("textures/gui/gamescreen/timerback", svg)

    heart = ("M18,31 C12,26 4,21 4,13 C4,8 8,4 12.5,4 C15,4 17,5.5 18,7.5 C19,5.5 21,4 23.5,4 C28,4 32,8 32,13 "
             "C32,21 24,26 18,31 Z")
    svg = Svg(36, 36)
    svg.add(path(heart, fill=SHADOW, opacity="0.3", filter=svg.blur(1), transform="translate(0,1.5)"))
    svg.add(path(heart, fill=svg.lingrad([(0, CORAL_LIGHT), (1, CORAL)]), stroke=CORAL_DARK, stroke_width=2))
    svg.add('<ellipse cx="11.5" cy="11" rx="3.5" ry="2.4" fill="white" opacity="0.6" transform="rotate(-30 11.5 11)"/>')
    save("textures/gui/gamescreen/error", svg)
    svg = Svg(36, 36)
    svg.add(path(heart, fill=svg.lingrad([(0, GREY_LIGHT), (1, GREY)]), stroke=GREY_DARK, stroke_width=2))
    svg.add(path("M18,8 L15,15 L20,19 L17,27", fill="none", stroke=GREY_DARK, stroke_width=2,
                 stroke_linejoin="round", stroke_linecap="round"))
    save("textures/gui/gamescreen/error_marked", svg)


def swatches(size=48):
    """The colour table's swatch (white, tinted by the game), its selection ring and the done badge."""
    k = size / 52.0
    svg = Svg(size, size)
    svg.add(rrect(3 * k, 4 * k, 46 * k, 46 * k, 11 * k, fill="#000000", opacity="0.25", filter=svg.blur(1.2)))
    svg.add(rrect(3 * k, 3 * k, 46 * k, 46 * k, 11 * k,
                  fill=svg.lingrad([(0, "#FFFFFF"), (0.7, "#F2F2F2"), (1, "#D6D6D6")]), stroke="#B4B4B4",
                  stroke_width=1.5))
    svg.add(rrect(6 * k, 6 * k, 40 * k, 14 * k, 7 * k, fill="#FFFFFF", opacity="0.5"))
    save("textures/tilesets/color", svg)

    svg = Svg(size, size)
    svg.add(rrect(1.5, 1.5, size - 3, size - 3, 13 * k, fill="none", stroke=BROWN_DARK, stroke_width=5.5,
                  opacity="0.7"))
    svg.add(rrect(1.5, 1.5, size - 3, size - 3, 13 * k, fill="none", stroke=SUN, stroke_width=3.5))
    svg.add(rrect(4.5, 4.5, size - 9, size - 9, 10 * k, fill="none", stroke=WHITE, stroke_width=1.5))
    save("textures/tilesets/frame", svg)

    # The done badge sits on the swatch's top right corner, above its number.
    svg = Svg(size, size)
    c = size - 6.5
    m = 6.5
    r = 5.0
    svg.add(circle(c, m + 0.6, r, fill=SHADOW, opacity="0.35", filter=svg.blur(0.6)))
    svg.add(circle(c, m, r, fill=svg.lingrad([(0, TEAL_LIGHT), (1, TEAL)]), stroke=WHITE, stroke_width=1.3))
    svg.add(circle(c, m, r + 0.9, fill="none", stroke=TEAL_DARK, stroke_width=0.7))
    svg.add(path("M%g,%g L%g,%g L%g,%g" % (c - 2.5, m + 0.2, c - 0.7, m + 2.0, c + 2.6, m - 1.8), fill="none",
                 stroke=WHITE, stroke_width=1.6, stroke_linecap="round", stroke_linejoin="round"))
    save("textures/tilesets/complete", svg)


def cells():
    svg = Svg(26, 26)
    svg.add('<rect x="0" y="0" width="26" height="26" fill="#FFFFFF"/>')
    svg.add('<path d="M25.5,0 V25.5 H0" fill="none" stroke="#D9CFC0" stroke-width="1"/>')
    save("textures/scuare26", svg)
    svg = Svg(26, 26)
    svg.add('<rect x="0" y="0" width="26" height="26" fill="#FFFFFF"/>')
    save("textures/scuare26white", svg)
    for name in ("textures/scuare1", "textures/scuare1white"):
        svg = Svg(1, 1)
        svg.add('<rect x="0" y="0" width="1" height="1" fill="#FFFFFF"/>')
        save(name, svg)


# ----------------------------------------------------------------------------------------------
# Lettering

def lettering(name, w, h, words, size, colors, stroke_w=None):
    svg = Svg(w, h)
    sw = stroke_w or size * 0.16
    base = ('x="%g" y="%g" font-family="%s" font-weight="bold" font-size="%g" text-anchor="middle" '
            'letter-spacing="%g"' % (w / 2, h / 2 + size * 0.36, FONT, size, size * 0.02))
    svg.add('<text %s fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" opacity="0.35" '
            'filter="%s" transform="translate(0,5)">%s</text>' % (base, SHADOW, SHADOW, sw * 2 + 2, svg.blur(3), words))
    svg.add('<text %s fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round">%s</text>' %
            (base, BROWN_DARK, BROWN_DARK, sw * 2 + 3, words))
    svg.add('<text %s fill="white" stroke="white" stroke-width="%g" stroke-linejoin="round">%s</text>' %
            (base, sw * 2, words))
    grad = svg.lingrad([(0, colors[0]), (1, colors[1])])
    svg.add('<text %s fill="%s">%s</text>' % (base, grad, words))
    svg.add('<text %s fill="white" opacity="0.35" clip-path="%s">%s</text>' %
            (base, svg.clip('<rect x="0" y="0" width="%d" height="%g"/>' % (w, h / 2 - size * 0.05)), words))
    save(name, svg)


def logo():
    w, h = 640, 200
    svg = Svg(w, h)
    # A brush stroke swoosh under the letters.
    swoosh = "M70,150 C180,120 330,178 470,140 C520,128 560,132 590,150 C560,146 520,146 470,160 C330,196 180,146 70,162 Z"
    svg.add(path(swoosh, fill=SHADOW, opacity="0.25", filter=svg.blur(3), transform="translate(0,4)"))
    svg.add(path(swoosh, fill=svg.lingrad([(0, TEAL), (0.5, SKY), (1, LEAF)], x2=1, y2=0)))
    letters = "Vorlin"
    colors = [(CORAL_LIGHT, CORAL), (SUN_LIGHT, SUN_DARK), (TEAL_LIGHT, TEAL), ("#B5E08E", LEAF_DARK),
              ("#A8DDF0", "#3E9FC4"), (CORAL_LIGHT, CORAL_DARK)]
    size = 132
    xs = [118, 218, 300, 364, 414, 494]
    for i, ch in enumerate(letters):
        rot = (-6, 4, -3, 5, -4, 3)[i]
        y = 130 + (0, -6, 2, -4, 3, -2)[i]
        base = ('x="%g" y="%g" font-family="%s" font-weight="bold" font-size="%g" text-anchor="middle" '
                'transform="rotate(%d %g %g)"' % (xs[i], y, FONT, size, rot, xs[i], y - 40))
        svg.add('<text %s fill="%s" stroke="%s" stroke-width="26" stroke-linejoin="round" opacity="0.3" '
                'filter="%s">%s</text>' % (base.replace('y="%g"' % y, 'y="%g"' % (y + 6)), SHADOW, SHADOW,
                                            svg.blur(3), ch))
        svg.add('<text %s fill="%s" stroke="%s" stroke-width="24" stroke-linejoin="round">%s</text>' %
                (base, BROWN_DARK, BROWN_DARK, ch))
        svg.add('<text %s fill="white" stroke="white" stroke-width="17" stroke-linejoin="round">%s</text>' %
                (base, ch))
        svg.add('<text %s fill="%s">%s</text>' % (base, svg.lingrad([(0, colors[i][0]), (1, colors[i][1])]), ch))
    # Paint dabs.
    for cx, cy, r, c in ((585, 52, 13, SUN), (607, 82, 8, CORAL), (24, 96, 10, TEAL), (40, 66, 6, LEAF)):
        svg.add(circle(cx, cy + 2, r, fill=SHADOW, opacity="0.25", filter=svg.blur(1.5)))
        svg.add(circle(cx, cy, r, fill=c, stroke=WHITE, stroke_width=3))
    save("textures/gui/logo", svg)


# ----------------------------------------------------------------------------------------------
# Backgrounds

def clouds(svg, rnd, n, ymax, w):
    out = []
    for _ in range(n):
        cx, cy = rnd.uniform(0, w), rnd.uniform(40, ymax)
        s = rnd.uniform(0.7, 1.4)
        parts = [(0, 0, 60), (-55, 12, 40), (55, 14, 42), (-20, -28, 40), (28, -20, 36)]
        blobs = "".join(circle(cx + dx * s, cy + dy * s, r * s, fill=WHITE) for dx, dy, r in parts)
        out.append(group(blobs, opacity="%.2f" % rnd.uniform(0.55, 0.85)))
    svg.add(group(out, filter=svg.blur(1.5)))


def hills(svg, layers, w, h):
    for base_y, amp, color, seed in layers:
        rnd = random.Random(seed)
        pts = []
        x = -100
        while x < w + 200:
            pts.append((x, base_y + rnd.uniform(-amp, amp)))
            x += rnd.uniform(260, 420)
        pts.append((w + 300, pts[-1][1]))
        d = "M-100,%g " % h + "L%g,%g " % pts[0]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            mx = (x0 + x1) / 2
            d += "C%g,%g %g,%g %g,%g " % (mx, y0, mx, y1, x1, y1)
        d += "L%g,%g Z" % (w + 300, h)
        svg.add(path(d, fill=svg.lingrad([(0, color), (1, mix(color, "#3C6B3A", 0.25))]), stroke=mix(color, WHITE, 0.4),
                     stroke_width=3))


def background(name, sky_top, sky_bottom, hill_layers, seed, n_clouds=6, extra=None, sky_alive=False):
    w, h = 1366, 768
    svg = Svg(w, h)
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, svg.lingrad([(0, sky_top), (1, sky_bottom)])))
    rnd = random.Random(seed)
    # A soft sun glow.
    glow_x = rnd.uniform(200, 1166)
    if sky_alive:
        # The main menu's sun and clouds are objects of its backdrop room that move: the sky only
        # keeps the glow round where the sun stands.
        svg.add(circle(BACKDROP_SUN[0], BACKDROP_SUN[1], 300,
                       fill=svg.radgrad([(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0)])))
    else:
        svg.add(circle(glow_x, 120, 260, fill=svg.radgrad([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)])))
        clouds(svg, rnd, n_clouds, 300, w)
    if hill_layers:
        hills(svg, hill_layers, w, h)
    if extra:
        extra(svg, rnd, w, h)
    save(name, svg)


def flowers(svg, rnd, w, h, ymin=600, n=40):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(ymin, h - 10)
        c = rnd.choice([WHITE, SUN, CORAL_LIGHT, "#F7B7D2"])
        r = rnd.uniform(3, 6)
        petals = "".join(circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.75, fill=c)
                         for a in [k * math.pi * 2 / 5 for k in range(5)])
        out.append(petals + circle(x, y, r * 0.55, fill=SUN_DARK if c != SUN else CORAL))
    svg.add(group(out, opacity="0.9"))


def backgrounds():
    meadow = [(520, 40, "#BFE3A0", 1), (600, 50, "#A6D68A", 2), (690, 30, "#8CC665", 3)]
    background("textures/gui/backgrounds/mainmenu", "#8FD3EC", "#E9F8FB", meadow, 11, 7,
               lambda svg, rnd, w, h: flowers(svg, rnd, w, h, 640, 60), sky_alive=True)
    background("textures/gui/backgrounds/map", "#A5DCEF", "#F1FAF6",
               [(560, 30, "#CBE9B0", 4), (650, 40, "#B1DC91", 5), (720, 25, "#99CF78", 6)], 12, 5,
               lambda svg, rnd, w, h: flowers(svg, rnd, w, h, 690, 45))
    background("textures/gui/map/stage1", "#A5DCEF", "#F1FAF6",
               [(560, 30, "#CBE9B0", 4), (650, 40, "#B1DC91", 5), (720, 25, "#99CF78", 6)], 21, 5,
               lambda svg, rnd, w, h: flowers(svg, rnd, w, h, 690, 45))

    def sea(svg, rnd, w, h):
        svg.add('<rect x="0" y="560" width="%d" height="210" fill="%s"/>' %
                (w, svg.lingrad([(0, "#7CCBE0"), (1, "#4FAFCB")])))
        for i in range(14):
            y = 580 + i * 14
            svg.add(path("M0,%g " % y + " ".join("q40,-7 80,0" for _ in range(18)), fill="none", stroke=WHITE,
                         stroke_width=2, opacity="%.2f" % (0.35 - i * 0.02)))
        svg.add(path("M-10,768 C300,700 600,720 900,690 C1100,670 1250,700 1376,680 L1376,768 Z", fill="#F6E2B8",
                     stroke="#FFF2D6", stroke_width=4))
    background("textures/gui/map/stage2", "#9ED8F2", "#E6F6FB", [], 22, 6, sea)
    sunset_hills = [(560, 35, "#F4C49B", 7), (640, 40, "#E9A98A", 8), (720, 25, "#D98F7E", 9)]
    background("textures/gui/map/stage3", "#F7B59A", "#FFE9C7", sunset_hills, 23, 4)

    def linen(svg, rnd, w, h):
        lines = []
        for y in range(0, h, 6):
            lines.append('<line x1="0" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="1" opacity="0.18"/>' %
                         (y, w, y, BROWN))
        for x in range(0, w, 6):
            lines.append('<line x1="%d" y1="0" x2="%d" y2="%d" stroke="%s" stroke-width="1" opacity="0.10"/>' %
                         (x, x, h, BROWN))
        svg.add(group(lines))
        svg.add('<rect width="%d" height="%d" fill="%s"/>' %
                (w, h, svg.radgrad([(0.55, "#FFFFFF", 0), (1, SHADOW, 0.18)], r=0.75)))
    w, h = 1366, 768
    svg = Svg(w, h)
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, svg.lingrad([(0, "#F5ECDC"), (1, "#EADCC3")])))
    linen(svg, None, w, h)
    save("textures/gui/backgrounds/board", svg)

    def doodles(svg, rnd, w, h, tints):
        # Large soft washes of colour in the corners, a sprinkle of paint drops at the edges.
        blobs = []
        for cx, cy in ((0, 0), (w, 0), (0, h), (w, h), (w * 0.5, h + 60), (w * 0.5, -80)):
            blobs.append(circle(cx + rnd.uniform(-60, 60), cy + rnd.uniform(-40, 40), rnd.uniform(180, 280),
                                fill=rnd.choice(tints), opacity="%.2f" % rnd.uniform(0.18, 0.3)))
        svg.add(group(blobs, filter=svg.blur(40)))
        drops = []
        for _ in range(60):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            if 140 < x < w - 140 and 110 < y < h - 110:
                continue
            r = rnd.uniform(4, 13)
            c = rnd.choice([TEAL, CORAL, SUN, LEAF, SKY])
            drops.append(circle(x, y, r, fill=c, opacity="%.2f" % rnd.uniform(0.3, 0.55)) +
                         circle(x - r * 0.3, y - r * 0.35, r * 0.3, fill=WHITE, opacity="0.5"))
        svg.add(group(drops))
    svg = Svg(w, h)
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, svg.lingrad([(0, "#FFE7D6"), (1, "#FFF6E6")])))
    doodles(svg, random.Random(31), w, h, [CORAL_LIGHT, SUN_LIGHT, "#F7B7D2"])
    save("textures/gui/backgrounds/help", svg)
    svg = Svg(w, h)
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, svg.lingrad([(0, "#BFEDE4"), (1, "#F2FBF4")])))
    doodles(svg, random.Random(32), w, h, [TEAL_LIGHT, SKY, "#B5E08E"])
    save("textures/gui/backgrounds/options", svg)

    # textures/gui/sh1, the fader's one-colour shade, is written by make-flat.py.


# ----------------------------------------------------------------------------------------------
# Stage map

def map_pieces():
    svg = Svg(216, 216)
    svg.add(rrect(3, 6, 210, 208, 16, fill=SHADOW, opacity="0.3", filter=svg.blur(2.5)))
    svg.add(rrect(2, 2, 212, 210, 16, fill=svg.lingrad([(0, "#FFFFFF"), (1, CREAM_SHADE)]), stroke=BROWN,
                  stroke_width=2.5))
    svg.add(rrect(7.5, 7.5, 201, 201, 8, fill="#FFFFFF", stroke=CREAM_DEEP, stroke_width=1.5))
    save("textures/map/level", svg)

    svg = Svg(216, 216)
    svg.add(rrect(3, 3, 210, 210, 16, fill="none", stroke=SUN, stroke_width=6, filter=svg.blur(2.5), opacity="0.9"))
    svg.add(rrect(3, 3, 210, 208, 16, fill="none", stroke=SUN, stroke_width=4.5))
    svg.add(rrect(6, 6, 204, 202, 13, fill="none", stroke=WHITE, stroke_width=1.5, opacity="0.9"))
    save("textures/map/frame", svg)

    svg = Svg(64, 64)
    svg.add(path("M20,30 V20 C20,8 44,8 44,20 V30", fill="none", stroke=BROWN_DARK, stroke_width=9,
                 stroke_linecap="round"))
    svg.add(path("M20,30 V20 C20,8 44,8 44,20 V30", fill="none", stroke=GREY_LIGHT, stroke_width=5,
                 stroke_linecap="round"))
    svg.add(rrect(11, 30, 42, 30, 8, fill=SHADOW, opacity="0.3", filter=svg.blur(1.5), transform="translate(0,2)"))
    svg.add(rrect(11, 28, 42, 30, 8, fill=svg.lingrad([(0, SUN_LIGHT), (1, SUN_DARK)]), stroke=BROWN_DARK,
                  stroke_width=2.5))
    svg.add(circle(32, 40, 4.5, fill=BROWN_DARK))
    svg.add(rrect(30, 41, 4, 9, 2, fill=BROWN_DARK))
    svg.add(rrect(15, 31, 34, 6, 3, fill=WHITE, opacity="0.4"))
    save("textures/gui/map/lock", svg)

    svg = Svg(300, 64)
    svg.add(rrect(6, 8, 288, 50, 25, fill=SHADOW, opacity="0.3", filter=svg.blur(2)))
    svg.add(rrect(6, 5, 288, 50, 25, fill=svg.lingrad([(0, "#FFFFFF"), (1, CREAM_SHADE)]), stroke=BROWN,
                  stroke_width=2.5))
    svg.add(rrect(12, 11, 276, 38, 19, fill="none", stroke=CREAM_DEEP, stroke_width=2, stroke_dasharray="6 5"))
    save("textures/gui/map/stagebadge", svg)


# ----------------------------------------------------------------------------------------------
# Tile sets

def tilesets():
    for style in ("classic", "soft"):
        svg = Svg(26, 26)
        if style == "classic":
            svg.add('<rect width="26" height="26" fill="#FFFFFF"/>')
            svg.add('<path d="M25.5,0 V25.5 H0" fill="none" stroke="#D9CFC0" stroke-width="1"/>')
        else:
            svg.add(rrect(1.5, 1.5, 23, 23, 6, fill="#FFFFFF", stroke="#E6DDCF", stroke_width=1))
        save("textures/tilesets/%s/cell" % style, svg)

        w, h = 160, 120
        svg = Svg(w, h)
        svg.add(rrect(2, 2, w - 4, h - 4, 12, fill="#FFFFFF", stroke=BROWN, stroke_width=2.5))
        pic = HELP_PICTURE
        cols, rows = len(pic[0]), len(pic)
        cell = 16
        ox, oy = (w - cols * cell) / 2, (h - rows * cell) / 2
        for r in range(rows):
            for c in range(cols):
                n = pic[r][c]
                painted = r >= 3 or c >= 5
                color = HELP_COLORS[n] if painted else "#EFE8DC"
                x, y = ox + c * cell, oy + r * cell
                if style == "classic":
                    svg.add('<rect x="%g" y="%g" width="%d" height="%d" fill="%s" stroke="#D9CFC0" stroke-width="0.8"/>' %
                            (x, y, cell, cell, color))
                else:
                    svg.add(rrect(x + 1, y + 1, cell - 2, cell - 2, 4, fill=color))
                if not painted:
                    svg.add('<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="9" fill="%s" '
                            'text-anchor="middle">%d</text>' % (x + cell / 2, y + cell / 2 + 3.2, FONT, INK, n))
        save("textures/tilesets/%s/preview" % style, svg)


# ----------------------------------------------------------------------------------------------
# Help book pictures: a little sun over a hill, as the help text tells it.

HELP_PICTURE = [[4, 4, 4, 4, 4, 2, 2, 4], [4, 4, 4, 4, 4, 2, 2, 4], [4, 4, 4, 4, 4, 4, 4, 4],
                [4, 4, 3, 3, 3, 4, 4, 4], [3, 3, 3, 3, 3, 3, 3, 4], [1, 1, 3, 3, 3, 3, 3, 3]]
HELP_COLORS = {1: CORAL, 2: SUN, 3: LEAF, 4: SKY}


def help_grid(svg, ox, oy, cell, painted):
    rows, cols = len(HELP_PICTURE), len(HELP_PICTURE[0])
    svg.add(rrect(ox, oy, cols * cell + 2, rows * cell + 2, 5, fill=BROWN))
    for r in range(rows):
        for c in range(cols):
            n = HELP_PICTURE[r][c]
            x, y = ox + 1 + c * cell, oy + 1 + r * cell
            done = painted(r, c)
            svg.add(rrect(x + 1, y + 1, cell - 2, cell - 2, max(cell * 0.1, 1.5),
                          fill=HELP_COLORS[n] if done else CREAM))
            if not done:
                svg.add('<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="%g" fill="%s" '
                        'text-anchor="middle">%d</text>' % (x + cell / 2, y + cell / 2 + cell * 0.19, FONT,
                                                            cell * 0.52, INK, n))


def help_pictures():
    svg = Svg(258, 194)
    help_grid(svg, 0, 0, 32, lambda r, c: r >= 4 or (HELP_PICTURE[r][c] == 2))
    save("textures/help/grid", svg)
    svg = Svg(480, 240)
    for f in range(8):
        fx, fy = (f % 4) * 120, (f // 4) * 120
        help_grid(svg, fx + 3, fy + 17, 14,
                  lambda r, c, f=f: (r >= 4 if HELP_PICTURE[r][c] != 4 else abs(r - 2) + abs(c - 3) <= f))
        if f == 0:
            # The double click that starts the fill.
            svg.add(circle(fx + 3 + 1 + 3 * 14 + 7, fy + 17 + 1 + 2 * 14 + 7, 8, fill="none", stroke=CORAL,
                           stroke_width=2.5))
    save("textures/help/fill", svg)


# ----------------------------------------------------------------------------------------------
# Cursors (32 x 32; the hot spots are given in cursors.xml)

def cursor_shadowed(svg, d, fill, outline="#3A2E40", width=2.2):
    svg.add(path(d, fill="#000000", opacity="0.3", filter=svg.blur(1.2), transform="translate(1.5,2)"))
    svg.add(path(d, fill=fill, stroke=outline, stroke_width=width, stroke_linejoin="round", stroke_linecap="round"))


def cursors():
    svg = Svg(32, 32)
    arrow = "M3,2 L3,24 L8.5,19 L12.5,28 L16.5,26.2 L12.6,17.5 L20,17.5 Z"
    cursor_shadowed(svg, arrow, "#FFFFFF")
    svg.add(path("M5.5,7.5 L5.5,18.5 L9,15.5 Z", fill=TEAL, opacity="0.85"))
    save("textures/cursors/default", svg)

    hand = ("M10,15 L10,5 C10,2.5 14,2.5 14,5 L14,13 C14,11 18,11 18,13 L18,14 C18,12 22,12 22,14 L22,15.5 "
            "C22,13.5 26,13.5 26,15.5 L26,21 C26,26 23,29.5 18,29.5 L15,29.5 C12,29.5 10.5,28 9,26 L5,20 "
            "C3.8,18 6,16 8,17.5 L10,19.5 Z")
    for name, spot in (("hand", False), ("handspot", True)):
        svg = Svg(32, 32)
        cursor_shadowed(svg, hand, "#FFFFFF")
        svg.add(path("M14,21 V25 M18,21 V25 M22,21 V25", fill="none", stroke=GREY, stroke_width=1.3,
                     stroke_linecap="round"))
        if spot:
            svg.add(path(star_path(25, 6, 5.5, 2.2, 0.5), fill=SUN, stroke=SUN_DARK, stroke_width=1))
            svg.add(circle(29.5, 12, 1.6, fill=CORAL))
        save("textures/cursors/" + name, svg)

    svg = Svg(32, 32)
    fist = ("M8,13 C8,10.5 11.5,10.5 11.5,12.5 C11.5,9.5 15.5,9.5 15.5,12 C15.5,9.5 19.5,9.5 19.5,12 "
            "C19.5,9.8 23.5,9.8 23.5,12.5 L23.5,14 C23.5,12 27,12 27,14.5 L27,20 C27,25.5 23.5,28.5 18.5,28.5 "
            "L15,28.5 C10.5,28.5 8,25 8,21 Z")
    cursor_shadowed(svg, fist, "#FFFFFF")
    svg.add(path("M11.5,12.5 V16 M15.5,12 V16 M19.5,12 V16", fill="none", stroke=GREY, stroke_width=1.3,
                 stroke_linecap="round"))
    save("textures/cursors/drag", svg)

    svg = Svg(32, 32)
    beam = "M11,5 H14 C15,5 16,6 16,7 C16,6 17,5 18,5 H21 M16,7 V25 M11,27 H14 C15,27 16,26 16,25 C16,26 17,27 18,27 H21 M13,16 H19"
    svg.add(path(beam, fill="none", stroke="#000000", stroke_width=4.5, opacity="0.25", filter=svg.blur(1),
                 transform="translate(1,1.5)", stroke_linecap="round"))
    svg.add(path(beam, fill="none", stroke="#FFFFFF", stroke_width=4.5, stroke_linecap="round",
                 stroke_linejoin="round"))
    svg.add(path(beam, fill="none", stroke="#3A2E40", stroke_width=2, stroke_linecap="round",
                 stroke_linejoin="round"))
    save("textures/cursors/text", svg)


# ----------------------------------------------------------------------------------------------
# Board effects: additive glows, so white on transparent unless a colour is asked for.

def effects():
    svg = Svg(32, 32)
    svg.add(circle(16, 16, 16, fill=svg.radgrad([(0, WHITE, 1), (0.35, WHITE, 0.85), (1, WHITE, 0)])))
    save("textures/effect/adot_alpha", svg)

    svg = Svg(380, 20)
    rnd = random.Random(3)
    for f in range(19):
        s = 1.0 - f / 22.0
        a = max(1.0 - f / 19.0, 0.08)
        cx = f * 20 + 10
        pts = [(cx + rnd.uniform(-2, 2) * s, 10 + (k - 3) * 2.8 * s) for k in range(7)]
        pts = [(x + (3 * s if k % 2 else -3 * s), y) for k, (x, y) in enumerate(pts)]
        d = "M" + " L".join("%.2f,%.2f" % p for p in pts)
        svg.add(path(d, fill="none", stroke=WHITE, stroke_width=3.5 * s, opacity="%.2f" % (a * 0.45),
                     filter=svg.blur(1.2), stroke_linejoin="round", stroke_linecap="round"))
        svg.add(path(d, fill="none", stroke=WHITE, stroke_width=1.6 * s, opacity="%.2f" % a,
                     stroke_linejoin="round", stroke_linecap="round"))
    save("textures/effect/particle_lightning", svg)

    def ring(name, w, h, color):
        svg = Svg(w, h)
        rx, ry = w / 2 - 12, h / 2 - 12
        svg.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="10" '
                'opacity="0.55" filter="%s"/>' % (w / 2, h / 2, rx, ry, color, svg.blur(3.5)))
        svg.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="3.5"/>' %
                (w / 2, h / 2, rx, ry, mix(color, WHITE, 0.45)))
        save(name, svg)
    ring("textures/effect/rings/ringwhite", 128, 128, WHITE)
    for cname, c in (("yellow", "#FFD54A"), ("blue", "#5EC3F2"), ("green", "#7FD86A")):
        ring("textures/rings/ring" + cname, 128, 128, c)
        ring("textures/rings/oval" + cname, 160, 96, c)

    # The default particle sheet: 4 x 4 cells of 32 x 32; row 0 soft dots, row 1 sparkles, row 2
    # stars, row 3 rings, smaller to the right.
    svg = Svg(128, 128)
    for col in range(4):
        s = 1.0 - col * 0.18
        cx = col * 32 + 16
        svg.add(circle(cx, 16, 15 * s, fill=svg.radgrad([(0, WHITE, 1), (0.4, WHITE, 0.7), (1, WHITE, 0)])))
        sp = star_points(cx, 48, 14 * s, 2.6 * s, n=4, rot=-90)
        svg.add(path("M" + " L".join("%.2f,%.2f" % p for p in sp) + " Z", fill=WHITE))
        svg.add(circle(cx, 48, 5 * s, fill=svg.radgrad([(0, WHITE, 1), (1, WHITE, 0)])))
        svg.add(path(star_path(cx, 81, 13 * s, 5.5 * s), fill=WHITE))
        svg.add(circle(cx, 112, 11 * s, fill="none", stroke=WHITE, stroke_width=2.5))
        svg.add(circle(cx, 112, 11 * s, fill="none", stroke=WHITE, stroke_width=6, opacity="0.35",
                       filter=svg.blur(1.5)))
    save("textures/fx/particles", svg)


# ----------------------------------------------------------------------------------------------
# Pieces asked for by the screens' layouts

def requested():
    panel("textures/gui/panel_options", 680, 560, r=26)

    # The pause veil: the game dimmed, with a soft lighter card for the words. The card is opaque:
    # nothing of the screen below may show through the words. Over the main menu (ui/mainmenu.xml)
    # it covers the first three buttons whole and ends below the player's lines, so that its edge
    # cuts through no text.
    w, h = 1366, 768
    svg = Svg(w, h)
    svg.add('<rect width="%d" height="%d" fill="#000000" fill-opacity="0.6"/>' % (w, h))
    cw, ch = 560, 218
    cx, cy = (w - cw) / 2, 292
    svg.add(rrect(cx - 4, cy - 4, cw + 8, ch + 8, 32, fill="#FFF8EC", opacity="0.10", filter=svg.blur(4)))
    svg.add(rrect(cx, cy, cw, ch, 28, fill=svg.lingrad([(0, "#FFF8EC"), (1, "#F4E7CF")]),
                  stroke=BROWN, stroke_width=3))
    svg.add(rrect(cx + 11, cy + 11, cw - 22, ch - 22, 19, fill="none", stroke=CREAM_DEEP, stroke_width=2,
                  stroke_dasharray="7 6", stroke_linecap="round"))
    save("textures/gui/pause_back", svg)

    # The board's frame: a wooden border round the picture hole and a cream control column.
    svg = Svg(w, h)
    hole = (20, 20, 1030, 748)
    border = 20
    ox, oy, ow, oh = hole[0] - border + 4, hole[1] - border + 4, hole[2] - hole[0] + 2 * border - 8, \
        hole[3] - hole[1] + 2 * border - 8
    wood_frame(svg, ox, oy, ow, oh, border - 4, 22)
    panel_shape(svg, 1046, 8, 1366 - 1046 - 8, 768 - 22, 24, stitch=True)
    svg.add(rrect(1058, 20, 1366 - 1046 - 32, 768 - 46, 16, fill="none", stroke=SHADOW, stroke_width=6,
                  opacity="0.06", filter=svg.blur(3)))
    save("textures/gui/gamescreen/boardframe", svg)

    for name, glyph in (("btn_colorup", glyph_arrow("up")), ("btn_colordown", glyph_arrow("down"))):
        bw, bh = 124, 38
        svg = Svg(bw, 4 * bh)
        for st in range(4):
            press = button_face(svg, 0, st * bh, bw, bh, 12, st)
            _, _, dark = FACES["grey" if st == 3 else "teal"]
            svg.add(glyph(bw / 2, st * bh + bh / 2 - 2 + press, 0.62, WHITE if st != 3 else "#F4F1EC", dark))
        save("textures/gui/gamescreen/" + name, svg)

    track("textures/gui/gamescreen/slider_zoom", 220, 28, ends=small_magnifier)
    track("textures/gui/gamescreen/slider_shade", 220, 28,
          groove_fill=lambda svg: svg.lingrad([(0, "#000000"), (1, "#FFFFFF")], x2=1, y2=0))
    knob("textures/gui/gamescreen/slider_thumb", 28, 36)

    heart = ("M14,24.5 C9.5,20.5 3,16.5 3,10.2 C3,6.3 6.2,3.2 9.8,3.2 C11.7,3.2 13.2,4.3 14,5.9 "
             "C14.8,4.3 16.3,3.2 18.2,3.2 C21.8,3.2 25,6.3 25,10.2 C25,16.5 18.5,20.5 14,24.5 Z")
    svg = Svg(28, 28)
    svg.add(path(heart, fill=SHADOW, opacity="0.3", filter=svg.blur(0.8), transform="translate(0,1.2)"))
    svg.add(path(heart, fill=svg.lingrad([(0, "#FF8A8A"), (1, "#E5484D")]), stroke="#FFF3EC", stroke_width=2.2,
                 stroke_linejoin="round"))
    svg.add(path(heart, fill="none", stroke="#A8323A", stroke_width=0.8, opacity="0.6"))
    svg.add('<ellipse cx="9" cy="8.8" rx="2.8" ry="1.9" fill="white" opacity="0.65" transform="rotate(-30 9 8.8)"/>')
    save("textures/gui/gamescreen/erroricon", svg)


# ----------------------------------------------------------------------------------------------
# The main menu's backdrop room (assets/mainmenu.xml): the pieces that move over the meadow. The sun
# stands in the top right corner, clear of the logo and the buttons; its rays breathe slowly.

BACKDROP_SUN = (1190, 118)
# The mill's sails: four blades repeat every quarter turn, which these frames make one degree apart;
# assets/mainmenu.xml shows each for two frames of a 60 Hz screen, a quarter turn in 3 s.
BACKDROP_SAIL_FRAMES = 90
BACKDROP_SAIL_COLUMNS = 10
# The flowers sway as the room file used to turn them, from -amplitude to +amplitude and back at an
# even pace, one frame every tenth of a second (the room file plays them): (strip, kind, amplitude in
# radians, seconds for a swing there and back). A frame strip each, so no picture is turned while
# the menu runs; each keeps its own amplitude and period, so the meadow never sways in step.
BACKDROP_SWAY_FRAME_TIME = 0.1
BACKDROP_FLOWERS = [("flower1", "coral", 0.08, 4.8), ("flower2", "white", 0.07, 4.0), ("flower3", "sun", 0.06, 5.6),
                    ("flower4", "coral", 0.07, 4.4), ("flower5", "white", 0.08, 5.2), ("flower6", "sun", 0.06, 4.2),
                    ("flower7", "coral", 0.07, 5.0), ("flower8", "white", 0.08, 4.6)]
BACKDROP_FLOWER_KINDS = {"coral": (CORAL_LIGHT, SUN, 96, 6), "white": (WHITE, SUN_DARK, 80, 6),
                         "sun": (SUN, CORAL, 104, 8)}
BACKDROP_SWAY_COLUMNS = 16
# Wing beats: the birds' eight frames and the butterfly's eight, the first of each the old still
# picture, so a paused wing looks as before.
BACKDROP_WING_FRAMES = 8


# The sun's glow and its rays breathe: their fades are frames too, each frame the picture at one
# alpha, since a picture faded while it is copied takes the renderer's slowest path. (frames,
# alpha at the start and halfway) as the room file used to fade them, evenly there and back; the
# room shows a frame for 1/14 of the breath (6 s for the glow, 10 s for the rays).
BACKDROP_GLOW_BREATH = (14, 1.0, 0.85)
BACKDROP_RAYS_BREATH = (14, 0.55, 0.8)
BACKDROP_BREATH_COLUMNS = 7
# The rays are drawn only where the screen shows them: left of the sun to its right edge, from the
# top of the screen down.
BACKDROP_RAYS_RADIUS = 210
BACKDROP_RAYS_VIEW = (BACKDROP_SUN[0] - BACKDROP_RAYS_RADIUS, 0, 1366 - (BACKDROP_SUN[0] - BACKDROP_RAYS_RADIUS),
                      BACKDROP_SUN[1] + BACKDROP_RAYS_RADIUS)


def breath_alpha(k, frames, start, middle):
    t = k / frames
    return start + (middle - start) * (2 * t if t <= 0.5 else 2 - 2 * t)


def breathing_strip(name, w, h, shapes, breath, view=None):
    # One frame per alpha of the breath; view (x, y) is where in the shapes' own space a frame starts.
    frames, start, middle = breath
    columns = min(frames, BACKDROP_BREATH_COLUMNS)
    svg = Svg(w * columns, h * math.ceil(frames / columns))
    vx, vy = view if view else (0, 0)
    for k in range(frames):
        ox, oy = (k % columns) * w, (k // columns) * h
        svg.add('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%g %g %d %d">%s</svg>' % (
            ox, oy, w, h, vx, vy, w, h, group(shapes(svg), opacity="%.4f" % breath_alpha(k, frames, start, middle))))
    save("textures/mainmenu/backdrop/" + name, svg)


def backdrop_sun():
    def sun(svg):
        return [circle(75, 75, 70, fill=svg.radgrad([(0, SUN_LIGHT, 0.9), (0.6, SUN_LIGHT, 0.35), (1, SUN_LIGHT, 0)])),
                circle(75, 75, 44, fill=svg.radgrad([(0, "#FFF4C8"), (0.7, SUN_LIGHT), (1, SUN)]), stroke=WHITE,
                       stroke_width=3, stroke_opacity="0.7")]
    breathing_strip("sun", 150, 150, sun, BACKDROP_GLOW_BREATH)

    # Twelve soft wedges round the middle, fading outwards; drawn under the sun.
    def rays(svg):
        c = BACKDROP_RAYS_RADIUS
        fill = svg.radgrad([(0, "#FFFFFF", 0.75), (0.35, "#FFF6D2", 0.45), (1, "#FFF6D2", 0)],
                           units="userSpaceOnUse", cx=c, cy=c, r=c)
        wedges = []
        for k in range(12):
            a = k * math.pi * 2 / 12
            half = math.radians(6.5)
            p1 = (c + c * math.cos(a - half), c + c * math.sin(a - half))
            p2 = (c + c * math.cos(a + half), c + c * math.sin(a + half))
            wedges.append(path("M%g,%g L%g,%g L%g,%g Z" % (c, c, p1[0], p1[1], p2[0], p2[1]), fill=fill))
        return [group(wedges, filter=svg.blur(2))]
    vx, vy, vw, vh = BACKDROP_RAYS_VIEW
    # The wedges' square has its corner at the sun's middle less the radius.
    breathing_strip("sunrays", vw, vh, rays, BACKDROP_RAYS_BREATH,
                    view=(vx - (BACKDROP_SUN[0] - BACKDROP_RAYS_RADIUS), vy - (BACKDROP_SUN[1] - BACKDROP_RAYS_RADIUS)))


def flower_shapes(petal, centre, height, petals):
    # One flower in a 44-wide box whose bottom middle (22, height) is the stem's foot.
    x = 22
    top = 20
    stem = "M%g,%g C%g,%g %g,%g %g,%g" % (x, height, x - 4, height - 20, x + 4, top + 20, x, top)
    shapes = [path(stem, stroke=LEAF_DARK, stroke_width=3, fill="none", stroke_linecap="round")]
    leaf_y = height - (height - top) * 0.45
    shapes.append(path("M%g,%g C%g,%g %g,%g %g,%g Z" % (x, leaf_y, x + 8, leaf_y - 14, x + 18, leaf_y - 10, x, leaf_y),
                       fill=LEAF, stroke=LEAF_DARK, stroke_width=1))
    for k in range(petals):
        a = k * math.pi * 2 / petals
        shapes.append(circle(x + 9 * math.cos(a), top + 9 * math.sin(a), 7, fill=petal,
                             stroke=mix(petal, BROWN, 0.25), stroke_width=1))
    shapes.append(circle(x, top, 5.5, fill=centre))
    return shapes


def sway_angle(k, frames, amplitude):
    # Frame k of a swing from -amplitude to +amplitude and back at an even pace.
    t = k / frames
    return -amplitude + 4 * amplitude * t if t <= 0.5 else 3 * amplitude - 4 * amplitude * t


def backdrop_flower_strip(name, kind, amplitude, period):
    # Frames as wide as the flower turned to either side needs; the stem's foot, the point the
    # flower sways round, is at the middle of each frame's bottom row but two (tcx, tcy in the room).
    petal, centre, height, petals = BACKDROP_FLOWER_KINDS[kind]
    frames = round(period / BACKDROP_SWAY_FRAME_TIME)
    w = 44 + 2 * math.ceil(amplitude * height) + 2
    h = height + 2
    columns = min(frames, BACKDROP_SWAY_COLUMNS)
    svg = Svg(w * columns, h * math.ceil(frames / columns))
    shapes = flower_shapes(petal, centre, height, petals)
    for k in range(frames):
        ox, oy = (k % columns) * w, (k // columns) * h
        svg.add(group(shapes, transform="translate(%g,%d) rotate(%.4f 22 %d)" % (
            ox + w / 2 - 22, oy, math.degrees(sway_angle(k, frames, amplitude)), height)))
    save("textures/mainmenu/backdrop/" + name, svg)


def backdrop_butterfly():
    # Wings folding up over the back and opening again: seen from above each wing narrows to the
    # body and widens back.
    w, h = 40, 32
    svg = Svg(w * BACKDROP_WING_FRAMES, h)
    wing = "M20,16 C10,0 0,4 4,14 C0,24 12,30 20,18 Z"
    fill = svg.lingrad([(0, CORAL_LIGHT), (1, SUN)])
    for k in range(BACKDROP_WING_FRAMES):
        spread = 0.575 + 0.425 * math.cos(2 * math.pi * k / BACKDROP_WING_FRAMES)
        shapes = []
        for side in (1, -1):
            shapes.append(path(wing, fill=fill, stroke=CORAL_DARK, stroke_width=1.2,
                               transform="translate(20,0) scale(%.4f,1) translate(-20,0)" % (side * spread)))
        shapes.append(rrect(18.5, 8, 3, 18, 1.5, fill=BROWN_DARK))
        svg.add(group(shapes, transform="translate(%d,0)" % (k * w)))
    save("textures/mainmenu/backdrop/butterfly", svg)


# The puffs of one cloud, centred on (0, 0): (x, y, r).
CLOUD_PUFFS = {
    "large": [(0, 12, 52), (-54, 26, 38), (54, 26, 40), (-28, -14, 38), (26, -10, 34), (-90, 38, 24), (96, 38, 24)],
    "small": [(0, 8, 36), (-38, 18, 26), (40, 18, 28), (-16, -8, 26), (18, -6, 22)],
    "wide": [(0, 10, 36), (-60, 18, 30), (60, 18, 30), (-110, 26, 20), (110, 26, 20), (-30, -8, 26), (28, -6, 24)],
}


def backdrop_cloud_layer(name, h, clouds, opacity):
    # A strip as wide as the screen that the menu's cloud object scrolls and repeats: the clouds at
    # its ends must not be cut, so each stays clear of the left and right edges.
    svg = Svg(1366, h)
    blobs, shade = [], []
    for kind, x, y, scale in clouds:
        for cx, cy, r in CLOUD_PUFFS[kind]:
            blobs.append(circle(x + cx * scale, y + cy * scale, r * scale, fill=WHITE))
            shade.append(circle(x + cx * scale, y + (cy + r * 0.35) * scale, r * 0.8 * scale, fill=SKY_LIGHT))
    svg.add(group([group(shade, opacity="0.6"), group(blobs, opacity="0.85")], opacity=opacity,
                  filter=svg.blur(1.5)))
    save("textures/mainmenu/backdrop/" + name, svg)


def backdrop_windmill():
    # A small mill far off on the hill to the right; its sails are a separate strip whose frames'
    # middle is the hub, on the tower's top.
    svg = Svg(48, 100)
    svg.add(path("M12,100 L17,22 L31,22 L36,100 Z", fill=svg.lingrad([(0, CREAM), (1, CREAM_SHADE)], x2=1, y2=0),
                 stroke=BROWN, stroke_width=1.5, stroke_linejoin="round"))
    svg.add(path("M13,24 L24,4 L35,24 Z", fill=CORAL, stroke=CORAL_DARK, stroke_width=1.5, stroke_linejoin="round"))
    svg.add(rrect(20, 70, 8, 30, 3, fill=BROWN))
    svg.add(rrect(21, 40, 6, 8, 2, fill=SKY, stroke=BROWN, stroke_width=1))
    save("textures/mainmenu/backdrop/windmill", svg)
    # The sails as a frame strip, drawn turned beforehand: no picture is turned while the menu runs.
    size = 120
    c = size / 2
    columns, frames = BACKDROP_SAIL_COLUMNS, BACKDROP_SAIL_FRAMES
    svg = Svg(size * columns, size * math.ceil(frames / columns))
    blade = [rrect(c - 2, 6, 4, c - 8, 2, fill=BROWN),
             rrect(c + 2, 8, 12, c - 16, 2, fill=CREAM, stroke=BROWN, stroke_width=1.2),
             path("M%g,%g H%g M%g,%g H%g M%g,%g H%g" % (c + 2, 20, c + 14, c + 2, 32, c + 14, c + 2, 44, c + 14),
                  stroke=BROWN, stroke_width=0.8)]
    for f in range(frames):
        ox, oy = (f % columns) * size, (f // columns) * size
        blades = [group(blade, transform="rotate(%g %g %g)" % (k * 90 + f * 90.0 / frames, c, c)) for k in range(4)]
        blades.append(circle(c, c, 5, fill=BROWN_DARK))
        svg.add(group(blades, transform="translate(%d,%d)" % (ox, oy)))
    save("textures/mainmenu/backdrop/windmill_sails", svg)


def backdrop_bird():
    # Seen from afar: two soft wing strokes, alike from either side, so a bird may circle. The wings
    # beat down from the glide (the first frame) and back; the body stays at (17, 9) in every frame.
    w, h = 34, 16
    svg = Svg(w * BACKDROP_WING_FRAMES, h)
    for k in range(BACKDROP_WING_FRAMES):
        down = 0.5 - 0.5 * math.cos(2 * math.pi * k / BACKDROP_WING_FRAMES)
        tip, arch = 5 + 6 * down, 4 * down
        d = "M2,%.3f Q9,%.3f 17,9 Q25,%.3f 32,%.3f" % (tip, arch, arch, tip)
        svg.add(path(d, stroke=INK, stroke_width=2.4, fill="none", stroke_linecap="round", stroke_linejoin="round",
                     opacity="0.75", transform="translate(%d,0)" % (k * w)))
    save("textures/mainmenu/backdrop/bird", svg)


def backdrop_pollen():
    svg = Svg(12, 12)
    svg.add(circle(6, 6, 6, fill=svg.radgrad([(0, "#FFFBE6", 1), (0.45, SUN_LIGHT, 0.8), (1, SUN_LIGHT, 0)])))
    save("textures/mainmenu/backdrop/pollen", svg)


def backdrop_pieces():
    backdrop_cloud_layer("clouds", 130, [("large", 230, 66, 0.9), ("small", 640, 80, 0.85), ("wide", 960, 78, 0.85),
                                         ("small", 1250, 60, 0.7)], "0.85")
    backdrop_sun()
    for name, kind, amplitude, period in BACKDROP_FLOWERS:
        backdrop_flower_strip(name, kind, amplitude, period)
    backdrop_butterfly()
    backdrop_windmill()
    backdrop_bird()
    backdrop_pollen()


def main():
    panel("textures/gui/panel_message", 540, 300)
    panel("textures/gui/panel_notice", 540, 200)  # the one-button notice: a message of a few lines
    panel("textures/gui/panel_tutorial", 620, 190, badge="info")
    panel("textures/gui/panel_help", 940, 620, r=26, lines=True)
    panel("textures/gui/windows/panel_small", 460, 320)
    panel("textures/gui/windows/panel_medium", 640, 460)
    panel("textures/gui/windows/panel_large", 840, 600, r=26)
    panel("textures/gui/windows/panel_tall", 520, 640, r=26)
    # The difficulty choice opens over the in-game menu, which stays beneath it: tall enough to hide it.
    panel("textures/gui/windows/panel_large_tall", 840, 700, r=26)
    hint_panel()
    ribbon()
    inset_box()

    button_strip("textures/gui/button_wide", 190, 56, 16)
    button_strip("textures/gui/button_small", 124, 38, 12)
    button_strip("textures/gui/button_large", 280, 70, 20)
    button_strip("textures/gui/button_wide_coral", 190, 56, 16, "coral")
    button_strip("textures/gui/button_small_coral", 124, 38, 12, "coral")
    round_strip("textures/gui/button_round", 60)
    for name, glyph in (("menu", glyph_menu), ("hint", bulb_glyph), ("fill", glyph_fill),
                        ("zoomin", glyph_zoom(1)), ("zoomout", glyph_zoom(-1)), ("fit", glyph_fit),
                        ("prev", glyph_arrow("left")), ("next", glyph_arrow("right")), ("up", glyph_arrow("up")),
                        ("down", glyph_arrow("down")), ("help", glyph_help), ("options", glyph_options),
                        ("home", glyph_home), ("replay", glyph_replay), ("play", glyph_play)):
        round_strip("textures/gui/buttons/" + name, 64, glyph)
    round_strip("textures/gui/buttons/close", 44, glyph_close, "coral")

    # The tip arrow: a chunky coral arrow with a white rim.
    svg = Svg(72, 48)
    pts = [(4, 16), (38, 16), (38, 4), (68, 24), (38, 44), (38, 32), (4, 32)]
    d = rounded_poly(pts, 3)
    svg.add(path(d, fill=SHADOW, opacity="0.3", filter=svg.blur(1.5), transform="translate(0,2)"))
    svg.add(path(d, fill=svg.lingrad([(0, CORAL_LIGHT), (1, CORAL)]), stroke=CORAL_DARK, stroke_width=2.5,
                 stroke_linejoin="round"))
    svg.add(path("M8,20 H40", stroke=WHITE, stroke_width=2.5, opacity="0.5", stroke_linecap="round"))
    save("textures/gui/tip_arrow", svg)

    checkbox()
    slider()
    pagedots()
    editbox()
    listrow()
    stars()
    frames()
    board_pieces()
    swatches()
    cells()
    lettering("textures/loc/timeisover", 640, 160, "Time is over!", 70, (CORAL_LIGHT, CORAL_DARK))
    lettering("textures/loc/levelcompletetext", 640, 160, "Picture complete!", 53, (TEAL_LIGHT, TEAL_DARK))
    logo()
    backgrounds()
    backdrop_pieces()
    map_pieces()
    tilesets()
    help_pictures()
    cursors()
    effects()
    requested()


if __name__ == "__main__":
    main()
