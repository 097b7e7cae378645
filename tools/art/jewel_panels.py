#!/usr/bin/env python3
"""Writes the art of the jewel panels: the eighteen jewels (body, glow and
silhouette pictures, the turning and shining clips), the panel, its button,
gauge and effects, as SVG pictures in assets/pictures/ and the symbols in
assets/art/jewels.yaml.

Run from the repository root:  python3 tools/art/jewel_panels.py
"""

import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PICTURES = os.path.join(ROOT, "assets", "pictures")
YAML_FILE = os.path.join(ROOT, "assets", "art", "jewels.yaml")

# Jewels 1..18: name, colour, cut. The tree's jewels use the same colours.
JEWELS = [
    ("ruby", "#E0245E", "round"),
    ("sapphire", "#2F6FE0", "oval"),
    ("emerald", "#1FB36B", "emerald"),
    ("topaz", "#F2A516", "pear"),
    ("amethyst", "#9B4FD6", "crystal"),
    ("aquamarine", "#4FD6D0", "long_hexagon"),
    ("garnet", "#A3213A", "dodecahedron"),
    ("peridot", "#9ACD32", "trillion"),
    ("opal", "#F3E7FF", "opal"),
    ("onyx", "#2E2E3A", "banded"),
    ("moonstone", "#CFD8E8", "moonstone"),
    ("citrine", "#F7D21E", "cushion"),
    ("tourmaline", "#E0569B", "heart"),
    ("jade", "#3E9E6A", "disc"),
    ("pearl", "#FFF4EC", "pearl"),
    ("diamond", "#E8FBFF", "diamond"),
    ("star sapphire", "#26356B", "star"),
    ("world-tree heart", "#4CC46A", "tree_heart"),
]

SIZE = 60          # a jewel picture is SIZE x SIZE, centred on (C, C)
C = SIZE / 2
GLOW = 96          # the glow behind a jewel
LIGHT = (-0.45, -0.89)  # light from the upper left


# ---------------------------------------------------------------- colours

def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def hexc(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(*[ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lightness(colour):
    r, g, b = rgb(colour)
    return (0.3 * r + 0.59 * g + 0.11 * b) / 255


def outline_of(colour):
    """A darker tone of the fill for the soft outline, never black."""
    if lightness(colour) > 0.8:
        return mix(colour, "#4A5A86", 0.55)
    if lightness(colour) < 0.25:
        return mix(colour, "#8890B8", 0.35)
    return mix(colour, "#1A1030", 0.45)


def tone(colour, t):
    """t > 0 lightens towards white, t < 0 darkens."""
    if t >= 0:
        return mix(colour, "#FFFFFF", 0.6 * t)
    dark = "#1A1030" if lightness(colour) > 0.25 else "#000010"
    return mix(colour, dark, -0.45 * t)


# ---------------------------------------------------------------- svg text

def pts(points):
    return " ".join("%.2f,%.2f" % p for p in points)


def polygon(points, fill, extra=""):
    return '<polygon points="%s" fill="%s"%s/>' % (pts(points), fill, extra)


def outline_polygon(points, colour, width=2.5):
    return ('<polygon points="%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round"/>' % (pts(points), colour, width))


def svg(width, height, body, defs=""):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (
        width, height, width, height)
    if defs:
        head += "<defs>\n" + defs + "\n</defs>\n"
    return head + "\n".join(body) + "\n</svg>\n"


def radial(gid, cx, cy, r, stops):
    s = "".join('<stop offset="%d%%" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%.1f" cy="%.1f" r="%.1f">%s'
            '</radialGradient>' % (gid, cx, cy, r, s))


def linear(gid, x1, y1, x2, y2, stops):
    s = "".join('<stop offset="%d%%" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f">%s'
            '</linearGradient>' % (gid, x1, y1, x2, y2, s))


def write(name, text):
    with open(os.path.join(PICTURES, name + ".svg"), "w") as f:
        f.write(text)


# ---------------------------------------------------------------- outlines

def ellipse_points(rx, ry, n, rot=0.0, cx=C, cy=C):
    return [(cx + rx * math.cos(rot + 2 * math.pi * k / n), cy + ry * math.sin(rot + 2 * math.pi * k / n))
            for k in range(n)]


def pear_points():
    apex = (C, 4)
    arc = [(C + 19 * math.cos(math.radians(a)), 37 + 19 * math.sin(math.radians(a))) for a in range(-30, 211, 30)]
    return [apex] + arc


def trillion_points():
    corners = [(C, 6), (C + 25, 50), (C - 25, 50)]
    out = []
    for i, (x, y) in enumerate(corners):
        px, py = corners[i - 1]
        nx, ny = corners[(i + 1) % 3]
        out.append((x + (px - x) * 0.12, y + (py - y) * 0.12))
        out.append((x + ((px + nx) / 2 - x) * 0.06, y + ((py + ny) / 2 - y) * 0.06))
        out.append((x + (nx - x) * 0.12, y + (ny - y) * 0.12))
    return out


def heart_points():
    out = []
    for k in range(20):
        t = 2 * math.pi * k / 20
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append((C + x * 1.55, C - 3 - y * 1.55))
    return out


def cushion_points():
    out = []
    for k in range(16):
        t = 2 * math.pi * k / 16 + math.pi / 16
        c, s = math.cos(t), math.sin(t)
        x = 24 * math.copysign(abs(c) ** 0.5, c)
        y = 24 * math.copysign(abs(s) ** 0.5, s)
        out.append((C + x, C + y))
    return out


def cut_corner_rect(w, h, cut):
    x0, y0, x1, y1 = C - w / 2, C - h / 2, C + w / 2, C + h / 2
    return [(x0 + cut, y0), (x1 - cut, y0), (x1, y0 + cut), (x1, y1 - cut),
            (x1 - cut, y1), (x0 + cut, y1), (x0, y1 - cut), (x0, y0 + cut)]


def long_hexagon():
    return [(C - 27, C), (C - 17, C - 14), (C + 17, C - 14), (C + 27, C), (C + 17, C + 14), (C - 17, C + 14)]


def diamond_points():
    return [(C - 26, 22), (C - 15, 11), (C + 15, 11), (C + 26, 22), (C, 53)]


def crystal_points():
    return [(C, 3), (C + 13, 15), (C + 13, 46), (C, 56), (C - 13, 46), (C - 13, 15)]


def hexagon_points():
    return ellipse_points(26, 26, 6, rot=-math.pi / 2)


# ---------------------------------------------------------------- jewel bodies

def centroid(points):
    return (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))


def scaled(points, s, centre):
    cx, cy = centre
    return [(cx + (x - cx) * s, cy + (y - cy) * s) for x, y in points]


def face_tone(a, b, centre):
    """How much the facet on edge a-b faces the light (-1..1)."""
    mx, my = (a[0] + b[0]) / 2 - centre[0], (a[1] + b[1]) / 2 - centre[1]
    n = math.hypot(mx, my) or 1
    return (mx * LIGHT[0] + my * LIGHT[1]) / n


def faceted(colour, outline, rings, centre=None, alternate=True):
    """A cut stone seen from above: rings of facets from the girdle to the
    table, each facet lit by how it faces the light."""
    centre = centre or centroid(outline)
    body = []
    levels = [scaled(outline, s, centre) for s in rings]
    for depth in range(len(levels) - 1):
        outer, inner = levels[depth], levels[depth + 1]
        for i in range(len(outer)):
            j = (i + 1) % len(outer)
            t = face_tone(outer[i], outer[j], centre) * (0.9 - 0.2 * depth)
            if alternate and i % 2:
                t -= 0.18
            body.append(polygon([outer[i], outer[j], inner[j], inner[i]], tone(colour, t)))
    table = levels[-1]
    body.append(polygon(table, tone(colour, 0.28)))
    # A highlight on the table and a star glint.
    tx, ty = centroid(table)
    body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" fill-opacity="0.45"/>' % (
        tx - 4, ty - 4, 5, 2.6))
    body.append(outline_polygon(outline, outline_of(colour)))
    return body, ""


def crystal(colour):
    p = crystal_points()
    top = (C, 3)
    body = [
        # A small crystal behind on each side.
        polygon([(C - 22, 26), (C - 16, 18), (C - 10, 26), (C - 10, 48), (C - 22, 48)], tone(colour, -0.5)),
        polygon([(C + 10, 22), (C + 17, 13), (C + 24, 22), (C + 24, 46), (C + 10, 46)], tone(colour, -0.35)),
        # The main prism: left, middle and right faces and their points.
        polygon([p[5], (C - 4, 18), (C - 4, 50), p[4]], tone(colour, -0.1)),
        polygon([(C - 4, 18), (C + 5, 18), (C + 5, 50), (C - 4, 50)], tone(colour, 0.35)),
        polygon([(C + 5, 18), p[1], p[2], (C + 5, 50)], tone(colour, -0.4)),
        polygon([top, p[5], (C - 4, 18)], tone(colour, 0.2)),
        polygon([top, (C - 4, 18), (C + 5, 18)], tone(colour, 0.6)),
        polygon([top, (C + 5, 18), p[1]], tone(colour, -0.15)),
        polygon([p[4], (C - 4, 50), p[3]], tone(colour, -0.3)),
        polygon([(C - 4, 50), (C + 5, 50), p[3]], tone(colour, -0.05)),
        polygon([(C + 5, 50), p[2], p[3]], tone(colour, -0.55)),
        '<rect x="%.1f" y="22" width="2.4" height="22" rx="1.2" fill="#FFFFFF" fill-opacity="0.5"/>' % (C - 2),
        outline_polygon(p, outline_of(colour)),
        outline_polygon([(C - 22, 26), (C - 16, 18), (C - 10, 26), (C - 10, 48), (C - 22, 48)],
                        outline_of(colour), 2),
        outline_polygon([(C + 10, 22), (C + 17, 13), (C + 24, 22), (C + 24, 46), (C + 10, 46)],
                        outline_of(colour), 2),
    ]
    return body, ""


def dodecahedron(colour):
    h = hexagon_points()  # top, upper right, lower right, bottom, lower left, upper left
    c = (C, C)
    body = [
        polygon([h[5], h[0], h[1], c], tone(colour, 0.4)),
        polygon([h[1], h[2], h[3], c], tone(colour, -0.35)),
        polygon([h[3], h[4], h[5], c], tone(colour, 0.0)),
    ]
    # Each rhombus carries a smaller one, so the stone reads as cut.
    for quad, t in (([h[5], h[0], h[1], c], 0.65), ([h[1], h[2], h[3], c], -0.15), ([h[3], h[4], h[5], c], 0.2)):
        body.append(polygon(scaled(quad, 0.5, centroid(quad)), tone(colour, t)))
    body.append('<ellipse cx="%.1f" cy="%.1f" rx="5" ry="2.5" fill="#FFFFFF" fill-opacity="0.45"/>' % (C - 2, 14))
    body.append(outline_polygon(h, outline_of(colour)))
    return body, ""


def diamond(colour):
    p = diamond_points()
    girdle_l, crown_l, crown_r, girdle_r, point = p
    edge = "#6C8FC8"
    body = [
        # Crown: table and side facets.
        polygon([crown_l, crown_r, (C + 8, 22), (C - 8, 22)], "#FFFFFF"),
        polygon([girdle_l, crown_l, (C - 8, 22)], "#CDEFFF"),
        polygon([crown_r, girdle_r, (C + 8, 22)], "#B6DEF7"),
        # Pavilion: facets down to the point, with a little fire.
        polygon([girdle_l, (C - 8, 22), point], "#D6F4FF"),
        polygon([(C - 8, 22), (C + 8, 22), point], "#F4FDFF"),
        polygon([(C + 8, 22), girdle_r, point], "#A8D2F0"),
        polygon([(C - 8, 22), (C - 2, 22), point], "#FFE8F6", ' fill-opacity="0.8"'),
        polygon([(C + 3, 22), (C + 8, 22), point], "#E8FFE0", ' fill-opacity="0.8"'),
        '<polyline points="%s" fill="none" stroke="%s" stroke-width="1.2"/>' % (pts([girdle_l, girdle_r]), edge),
        '<polyline points="%s" fill="none" stroke="%s" stroke-width="1"/>' % (
            pts([crown_l, (C - 8, 22), point, (C + 8, 22), crown_r]), edge),
        outline_polygon(p, outline_of(colour)),
    ]
    return body, ""


def cabochon(colour, rx, ry, extras, gid="cab"):
    """A smooth polished stone: shaded dome, one highlight, its own marks."""
    defs = radial(gid, C - rx * 0.35, C - ry * 0.4, max(rx, ry) * 1.5,
                  [(0, tone(colour, 0.55), 1), (55, colour, 1), (100, tone(colour, -0.6), 1)])
    body = ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#%s)"/>' % (C, C, rx, ry, gid)]
    body += extras
    body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" fill-opacity="0.6" '
                'transform="rotate(-30 %.1f %.1f)"/>' % (C - rx * 0.4, C - ry * 0.5, rx * 0.3, ry * 0.16,
                                                         C - rx * 0.4, C - ry * 0.5))
    body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="2.5"/>' % (
        C, C, rx, ry, outline_of(colour)))
    return body, defs


def opal(colour):
    fire = [("#FF8FB8", 20, 24, 6, 4), ("#7FE0B0", 36, 22, 7, 4), ("#86A8FF", 28, 36, 8, 5),
            ("#FFD36B", 40, 36, 5, 3.5), ("#B58CFF", 18, 37, 5, 3.5), ("#7FD8FF", 30, 15, 5, 3)]
    extras = ['<ellipse cx="%d" cy="%d" rx="%.1f" ry="%.1f" fill="%s" fill-opacity="0.75"/>' % (x, y, rx, ry, c)
              for c, x, y, rx, ry in fire]
    return cabochon(colour, 24, 20, extras)


def banded(colour):
    extras = [
        '<path d="M 8 34 Q 30 22 52 32 L 52 37 Q 30 27 8 39 Z" fill="#F4F1EC" fill-opacity="0.85"/>',
        '<path d="M 10 42 Q 30 33 50 41 L 49 44 Q 30 36 11 45 Z" fill="#F4F1EC" fill-opacity="0.55"/>',
    ]
    return cabochon(colour, 24, 24, extras)


def moonstone(colour):
    extras = ['<ellipse cx="%.1f" cy="%.1f" rx="13" ry="9" fill="#8FB4FF" fill-opacity="0.55"/>' % (C + 3, C + 2),
              '<ellipse cx="%.1f" cy="%.1f" rx="7" ry="4.5" fill="#D8E6FF" fill-opacity="0.8"/>' % (C + 3, C + 1)]
    return cabochon(colour, 20, 25, extras)


def star(colour):
    rays = []
    for k in range(3):
        a = math.pi / 3 * k + math.pi / 2
        dx, dy = 19 * math.cos(a), 19 * math.sin(a)
        rays.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#F2F6FF" stroke-width="2" '
                    'stroke-linecap="round" stroke-opacity="0.9"/>' % (C - dx, C - 2 - dy, C + dx, C - 2 + dy))
    rays.append('<circle cx="%.1f" cy="%.1f" r="3.5" fill="#FFFFFF"/>' % (C, C - 2))
    return cabochon(colour, 24, 23, rays)


def pearl(colour):
    defs = radial("pearl", C - 8, C - 9, 34, [(0, "#FFFFFF", 1), (45, colour, 1), (80, "#E8D6D0", 1),
                                              (100, "#C9B3B8", 1)])
    body = ['<circle cx="%.1f" cy="%.1f" r="23" fill="url(#pearl)"/>' % (C, C),
            '<ellipse cx="%.1f" cy="%.1f" rx="18" ry="5" fill="#F6D8E8" fill-opacity="0.5"/>' % (C + 2, C + 12),
            '<ellipse cx="%.1f" cy="%.1f" rx="6" ry="4" fill="#FFFFFF" fill-opacity="0.9"/>' % (C - 8, C - 9),
            '<circle cx="%.1f" cy="%.1f" r="23" fill="none" stroke="%s" stroke-width="2.5"/>' % (
                C, C, outline_of(colour))]
    return body, defs


def disc(colour):
    defs = radial("jade", C - 8, C - 8, 36, [(0, tone(colour, 0.5), 1), (60, colour, 1), (100, tone(colour, -0.5), 1)])
    ring = "M %.1f %.1f a 25 25 0 1 0 0.01 0 Z M %.1f %.1f a 8 8 0 1 1 -0.01 0 Z" % (C, C - 25, C, C - 8)
    body = ['<path d="%s" fill="url(#jade)" fill-rule="evenodd" stroke="%s" stroke-width="2.5"/>' % (
        ring, outline_of(colour)),
        # Carved groove and a few raised dots around the hole.
        '<circle cx="%.1f" cy="%.1f" r="16.5" fill="none" stroke="%s" stroke-width="1.6" stroke-opacity="0.7"/>' % (
            C, C, tone(colour, -0.5))]
    for k in range(8):
        a = 2 * math.pi * k / 8
        body.append('<circle cx="%.1f" cy="%.1f" r="1.8" fill="%s"/>' % (
            C + 20.5 * math.cos(a), C + 20.5 * math.sin(a), tone(colour, 0.45)))
    body.append('<path d="M 14 20 Q 20 10 32 8" fill="none" stroke="#FFFFFF" stroke-width="3" '
                'stroke-linecap="round" stroke-opacity="0.55"/>')
    return body, defs


def tree_heart(colour):
    gold, gold_dark = "#F7C948", "#B07A1A"
    defs = radial("heart", C - 6, C - 8, 30, [(0, "#D8FFB0", 1), (40, colour, 1), (100, tone(colour, -0.6), 1)])
    body = ['<circle cx="%.1f" cy="%.1f" r="26" fill="%s" stroke="%s" stroke-width="2.5"/>' % (C, C, gold, gold_dark),
            '<circle cx="%.1f" cy="%.1f" r="20" fill="url(#heart)" stroke="%s" stroke-width="1.5"/>' % (
                C, C, outline_of(colour))]
    for k in range(8):
        a = 2 * math.pi * k / 8 + math.pi / 8
        body.append('<circle cx="%.1f" cy="%.1f" r="2" fill="#FFF1B0"/>' % (C + 23 * math.cos(a), C + 23 * math.sin(a)))
    # A sprout of the world tree inside: a stem and two leaves.
    body += ['<path d="M 30 44 Q 29 34 30 26" fill="none" stroke="#2E7A3E" stroke-width="2.5" stroke-linecap="round"/>',
             '<path d="M 30 30 Q 20 30 17 20 Q 28 18 30 30 Z" fill="#B8F58A" stroke="#2E7A3E" stroke-width="1.5"/>',
             '<path d="M 30 27 Q 39 27 43 17 Q 32 15 30 27 Z" fill="#DFFFAE" stroke="#2E7A3E" stroke-width="1.5"/>',
             '<ellipse cx="22" cy="18" rx="5" ry="2.5" fill="#FFFFFF" fill-opacity="0.5"/>']
    return body, defs


OUTLINES = {
    "round": lambda: ellipse_points(26, 26, 8, rot=math.pi / 8),
    "oval": lambda: ellipse_points(19, 26, 14),
    "emerald": lambda: cut_corner_rect(38, 50, 9),
    "pear": pear_points,
    "long_hexagon": long_hexagon,
    "trillion": trillion_points,
    "cushion": cushion_points,
    "heart": heart_points,
    "crystal": crystal_points,
    "dodecahedron": hexagon_points,
    "diamond": diamond_points,
}

RINGS = {
    "round": [1, 0.5],
    "oval": [1, 0.48],
    "emerald": [1, 0.76, 0.52, 0.3],
    "pear": [1, 0.5],
    "long_hexagon": [1, 0.72, 0.44],
    "trillion": [1, 0.45],
    "cushion": [1, 0.68, 0.42],
    "heart": [1, 0.5],
}

SMOOTH = {"opal": opal, "banded": banded, "moonstone": moonstone, "star": star, "pearl": pearl, "disc": disc,
          "tree_heart": tree_heart}
DRAWN = {"crystal": crystal, "dodecahedron": dodecahedron, "diamond": diamond}


def jewel_body(colour, cut):
    if cut in RINGS:
        centre = (C, 34) if cut == "pear" else None
        return faceted(colour, OUTLINES[cut](), RINGS[cut], centre)
    if cut in DRAWN:
        return DRAWN[cut](colour)
    return SMOOTH[cut](colour)


def silhouette(cut):
    """The jewel's outer shape in a deep slate, for a jewel not found yet."""
    fill, rim = "#4E4668", "#2E2A46"
    if cut in OUTLINES:
        shape = '<polygon points="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (
            pts(OUTLINES[cut]()), fill, rim)
    elif cut in ("opal",):
        shape = '<ellipse cx="30" cy="30" rx="24" ry="20" fill="%s" stroke="%s" stroke-width="2.5"/>' % (fill, rim)
    elif cut == "moonstone":
        shape = '<ellipse cx="30" cy="30" rx="20" ry="25" fill="%s" stroke="%s" stroke-width="2.5"/>' % (fill, rim)
    elif cut == "pearl":
        shape = '<circle cx="30" cy="30" r="23" fill="%s" stroke="%s" stroke-width="2.5"/>' % (fill, rim)
    elif cut == "tree_heart":
        shape = '<circle cx="30" cy="30" r="26" fill="%s" stroke="%s" stroke-width="2.5"/>' % (fill, rim)
    else:
        shape = '<ellipse cx="30" cy="30" rx="24" ry="24" fill="%s" stroke="%s" stroke-width="2.5"/>' % (fill, rim)
    # A question mark drawn as strokes (pictures cannot hold text).
    mark = ('<path d="M 24 24 Q 24 17 30 17 Q 36 17 36 23 Q 36 27 31 29 Q 30 30 30 34" fill="none" '
            'stroke="#9A90C0" stroke-width="3.5" stroke-linecap="round"/>'
            '<circle cx="30" cy="40.5" r="2.3" fill="#9A90C0"/>')
    return svg(SIZE, SIZE, [shape, mark])


def glow(colour):
    defs = radial("g", GLOW / 2, GLOW / 2, GLOW / 2,
                  [(0, "#FFFFFF", 0.95), (30, mix(colour, "#FFFFFF", 0.35), 0.7), (100, colour, 0)])
    return svg(GLOW, GLOW, ['<circle cx="%d" cy="%d" r="%d" fill="url(#g)"/>' % (GLOW / 2, GLOW / 2, GLOW / 2)], defs)


def sparkle():
    s = 40
    star4 = [(20, 0), (23, 17), (40, 20), (23, 23), (20, 40), (17, 23), (0, 20), (17, 17)]
    defs = radial("s", 20, 20, 14, [(0, "#FFFFFF", 1), (100, "#FFF6C8", 0)])
    return svg(s, s, ['<circle cx="20" cy="20" r="14" fill="url(#s)"/>', polygon(star4, "#FFFFFF")], defs)


# ---------------------------------------------------------------- panel pictures

PANEL_W, PANEL_H = 600, 86
JEWEL_X, JEWEL_Y = 44, 43          # centre of the jewel on the panel
BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H = 402, 4, 192, 78
GAUGE_X, GAUGE_Y = 92, 54
GAUGE_FRAME_W, GAUGE_FRAME_H = 304, 28
MINI_X, MINI_Y = 178, 9            # the level bar's track (84 x 16)


def panel_picture():
    defs = linear("p", 0, 0, 0, PANEL_H, [(0, "#FFFBF2", 1), (100, "#FFF0D8", 1)])
    defs += radial("d", JEWEL_X - 8, JEWEL_Y - 10, 44, [(0, "#FFFFFF", 1), (70, "#F6EBFF", 1), (100, "#E4D6F2", 1)])
    body = [
        '<rect x="1.5" y="1.5" width="%d" height="%d" rx="20" fill="url(#p)" stroke="#8A5A3C" stroke-width="3"/>' % (
            PANEL_W - 3, PANEL_H - 3),
        '<rect x="10" y="%d" width="%d" height="3" rx="1.5" fill="#E9D6B8"/>' % (PANEL_H - 10, PANEL_W - 220),
        '<circle cx="%d" cy="%d" r="36" fill="url(#d)" stroke="#C9A67E" stroke-width="2.5"/>' % (JEWEL_X, JEWEL_Y),
        '<line x1="90" y1="29" x2="396" y2="29" stroke="#EAD9BF" stroke-width="1.5"/>',
    ]
    return svg(PANEL_W, PANEL_H, body, defs)


def button_picture(top, bottom, rim):
    w, h = BUTTON_W, BUTTON_H
    defs = linear("b", 0, 0, 0, h, [(0, top, 1), (100, bottom, 1)])
    body = ['<rect x="2" y="2" width="%d" height="%d" rx="%d" fill="url(#b)" stroke="%s" stroke-width="3"/>' % (
        w - 4, h - 4, (h - 4) // 2, rim),
        '<rect x="22" y="7" width="%d" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.3"/>' % (w - 44),
        '<rect x="22" y="%d" width="%d" height="4" rx="2" fill="%s" fill-opacity="0.25"/>' % (h - 12, w - 44, rim)]
    return svg(w, h, body, defs)


def gauge_frame_picture():
    w, h = GAUGE_FRAME_W, GAUGE_FRAME_H
    body = ['<rect x="1" y="1" width="%d" height="%d" rx="%d" fill="#5A4636" stroke="#8A5A3C" stroke-width="2"/>' % (
        w - 2, h - 2, (h - 2) // 2),
        '<rect x="6" y="%d" width="%d" height="3" rx="1.5" fill="#3E2E22"/>' % (h - 8, w - 12)]
    return svg(w, h, body)


def gauge_fast_picture():
    # The bar of a jewel that completes more than one cycle a second: full and striped.
    w, h = 300, 24
    defs = linear("f", 0, 0, w, 0, [(0, "#FFE27A", 1), (50, "#FFB2E0", 1), (100, "#9CF0FF", 1)])
    body = ['<rect x="1.5" y="1.5" width="%d" height="%d" rx="10.5" fill="url(#f)" stroke="#C2702A" '
            'stroke-width="3"/>' % (w - 3, h - 3)]
    for x in range(14, w - 14, 22):
        body.append(polygon([(x, 3), (x + 9, 3), (x + 1, h - 3), (x - 8, h - 3)], "#FFFFFF", ' fill-opacity="0.35"'))
    body.append('<rect x="12" y="5" width="%d" height="4.5" rx="2.2" fill="#FFFFFF" fill-opacity="0.6"/>' % (w - 24))
    return svg(w, h, body, defs)


def mini_frame_picture():
    return svg(84, 16, ['<rect x="1" y="1" width="82" height="14" rx="7" fill="#5A4636" stroke="#8A5A3C" '
                        'stroke-width="2"/>'])


def ring_picture():
    defs = radial("r", 60, 60, 60, [(0, "#FFFFFF", 0), (70, "#FFFFFF", 0), (82, "#FFF3B0", 0.95),
                                    (90, "#FFFFFF", 1), (100, "#FFFFFF", 0)])
    return svg(120, 120, ['<circle cx="60" cy="60" r="60" fill="url(#r)"/>'], defs)


def flash_picture():
    defs = linear("w", 0, 0, PANEL_W, 0, [(0, "#FFFFFF", 0.95), (40, "#FFF6C8", 0.6), (100, "#FFFFFF", 0)])
    return svg(PANEL_W, PANEL_H, ['<rect x="3" y="3" width="%d" height="%d" rx="18" fill="url(#w)"/>' % (
        PANEL_W - 6, PANEL_H - 6)], defs)


def rank_glow_picture():
    defs = radial("y", 120, 15, 120, [(0, "#FFF3A0", 0.95), (60, "#FFD36B", 0.55), (100, "#FFD36B", 0)])
    return svg(240, 30, ['<ellipse cx="120" cy="15" rx="120" ry="15" fill="url(#y)"/>'], defs)


def lock_picture():
    body = ['<path d="M 6 11 V 8 a 6 6 0 0 1 12 0 V 11" fill="none" stroke="#7A6A90" stroke-width="3"/>',
            '<rect x="2.5" y="10.5" width="19" height="14" rx="3.5" fill="#B8A8D8" stroke="#7A6A90" '
            'stroke-width="2"/>',
            '<circle cx="12" cy="17" r="2.2" fill="#7A6A90"/>']
    return svg(24, 26, body)


# ---------------------------------------------------------------- symbols

def text(name, x, y, value, size, colour, width, align="left", bold=True, outline=None, extra=None):
    field = '{text: "%s", size: %d, color: "%s", bold: %s, align: %s, width: %d' % (
        value, size, colour, "true" if bold else "false", align, width)
    if outline:
        field += ', outline: {color: "%s", width: %s}' % outline
    field += "}"
    lines = ["    - name: %s" % name, "      x: %s" % fmt(x), "      y: %s" % fmt(y), "      text: " + field]
    if extra:
        lines += extra
    return lines


def fmt(v):
    v = round(v, 2)
    return str(int(v)) if v == int(v) else str(v)


def key(frame, **values):
    parts = ["frame: %d" % frame] + ["%s: %s" % (k, fmt(v) if isinstance(v, (int, float)) and not isinstance(
        v, bool) else ("true" if v is True else "false" if v is False else v)) for k, v in values.items()]
    return "        - {" + ", ".join(parts) + "}"


def centred_scale_keys(frame, half_w, half_h, s, dx=0.0, dy=0.0, **more):
    """Keys of a layer whose content has its top-left at the origin, scaled about
    its centre (dx, dy): x and y move with the scale, so tweening both keeps
    the centre still."""
    return key(frame, x=dx - half_w * s, y=dy - half_h * s, scale=s, **more)


def jewel_symbols():
    out = []
    for i, (name, colour, cut) in enumerate(JEWELS, start=1):
        narrow = 0.85 if cut in SMOOTH else 0.55
        out += ["# Jewel %d, %s: turning slowly (it plays in a loop)." % (i, name),
                "Jewel_spin%d:" % i, "  frames: 48", "  layers:",
                "    - {name: glow, picture: jewel%d_glow, x: -48, y: -48, scale: 1, alpha: 0.45}" % i,
                "    - name: body", "      picture: jewel%d" % i, "      y: -30", "      keys:",
                key(1, x=-30, scale_x=1, tween="ease_in_out"),
                key(24, x=-30 * narrow, scale_x=narrow, tween="ease_in_out"),
                key(48, x=-30, scale_x=1), ""]
        out += ["# Jewel %d, %s: one shine (code steps it from frame 1 to 10)." % (i, name),
                "Jewel_light%d:" % i, "  frames: 10", "  actions:", "    1: [stop]", "  layers:",
                "    - name: glow", "      picture: jewel%d_glow" % i, "      keys:",
                centred_scale_keys(1, 48, 48, 0.8, alpha=0.5, tween="ease_out"),
                centred_scale_keys(5, 48, 48, 1.25, alpha=1, tween="ease_in"),
                centred_scale_keys(10, 48, 48, 0.8, alpha=0.5),
                "    - {name: body, picture: jewel%d, x: -30, y: -30}" % i,
                "    - name: sparkle", "      picture: jewel_sparkle", "      keys:",
                centred_scale_keys(1, 20, 20, 0.2, 13, -14, alpha=0, tween="ease_out"),
                centred_scale_keys(5, 20, 20, 1.1, 13, -14, alpha=1, tween="ease_in"),
                centred_scale_keys(10, 20, 20, 0.2, 13, -14, alpha=0),
                "    - name: sparkle2", "      picture: jewel_sparkle", "      keys:",
                centred_scale_keys(1, 20, 20, 0.1, -12, 12, alpha=0),
                centred_scale_keys(3, 20, 20, 0.1, -12, 12, alpha=0, tween="ease_out"),
                centred_scale_keys(7, 20, 20, 0.7, -12, 12, alpha=1, tween="ease_in"),
                centred_scale_keys(10, 20, 20, 0.1, -12, 12, alpha=0), ""]
    return out


def lvup_afterimage_symbol():
    out = ["# The afterimage of the level-up: frame i shows jewel i (centred). Drawn",
           "# sharp up to three times its size: the popups show it large.",
           "JewelBoardLvup:", "  frames: %d" % len(JEWELS), "  actions:", "    1: [stop]", "  layers:"]
    for i in range(1, len(JEWELS) + 1):
        out += ["    - name: j%d" % i, "      picture: jewel%d" % i, "      raster_scale: 3", "      x: -30", "      y: -30",
                "      keys:"]
        if i > 1:
            out.append(key(1, visible=False))
        out.append(key(i, visible=True))
        if i < len(JEWELS):
            out.append(key(i + 1, visible=False))
    return out + [""]


def panel_symbols():
    jx, jy = JEWEL_X, JEWEL_Y
    brown, dark, unit = "#8A5A3C", "#4A3426", "#E0701A"
    white_outline = (dark, 2)
    out = []
    out += ["# The jewel's clip `_houseki.jewel`: code puts the turning and the shining",
            "# jewel above the afterimage `_lvup` and steps frames 1..25 on a level-up",
            "# (the afterimage grows and fades). The captions of an unlocked panel sit",
            "# here, so they hide with the jewel while it is locked.",
            "JewelBoardJewel:", "  frames: 25", "  actions:", "    1: [stop]", "  layers:",
            "    - name: _lvup", "      symbol: JewelBoardLvup", "      keys:",
            key(1, scale=1, alpha=0),
            key(2, scale=1, alpha=0.9, tween="ease_out"),
            key(25, scale=2.1, alpha=0)]
    out += text("cap_lv", 92 - jx, 8 - jy, "Lv", 16, brown, 24)
    out += text("cap_rank", 276 - jx, 8 - jy, "랭크", 16, brown, 40)
    out += text("cap_seisan", 92 - jx, 33 - jy, "생산", 16, brown, 40)
    out += [""]

    out += ["# An empty holder that code fills with a picture.", "JewelBoardHolder:", "  frames: 1", "",
            "# The level bar's holder: its empty track, under the fill that code adds.",
            "JewelBoardMiniGauge:", "  frames: 1", "  layers:",
            "    - {name: track, picture: jb_mini_frame, x: -42, y: -8}", ""]
    out += ["# `_houseki`: the jewel, its level `_lv` and the level bar in `miniGauge`",
            "# (code puts the bar's fill, centred, into it).",
            "JewelBoardHouseki:", "  frames: 1", "  layers:",
            "    - {name: jewel, symbol: JewelBoardJewel}"]
    out += text("_lv", 114 - jx, 3 - jy, "1", 22, dark, 64)
    out += ["    - {name: miniGauge, symbol: JewelBoardMiniGauge, x: %d, y: %d}" % (MINI_X + 42 - jx, MINI_Y + 8 - jy),
            ""]
    out += ["# `shadow.kakushi.houseki_kakushi`: code puts the silhouette, centred.",
            "JewelBoardKakushi:", "  frames: 1", "  layers:",
            "    - {name: houseki_kakushi, symbol: JewelBoardHolder}", "",
            "# The look of a locked jewel: its silhouette and a padlock.",
            "JewelBoardShadow:", "  frames: 1", "  layers:",
            "    - {name: kakushi, symbol: JewelBoardKakushi}",
            "    - {name: lock, picture: jb_lock, x: 14, y: 12}"]
    out += text("cap_locked", 92 - jx, 5 - jy, "??????", 22, "#9A90C0", 200)
    out += text("cap_hint", 92 - jx, 33 - jy, "포인트를 모아 해금하세요", 16, brown, 300, bold=False)
    out += [""]

    out += ["# The button `lvup`: frame 1 level-up, 2 locked, 3 unlock affordable or top",
            "# level; code writes the label, the cost and the gain of the next level.",
            "JewelBoardButton:", "  frames: 3", "  actions:", "    1: [stop]", "    2: [stop]", "    3: [stop]",
            "  layers:"]
    for frame, pic in ((1, "jb_btn_go"), (2, "jb_btn_lock"), (3, "jb_btn_buy")):
        out += ["    - name: bg%d" % frame, "      picture: %s" % pic, "      keys:"]
        out += [key(f, visible=(f == frame)) for f in (1, 2, 3)]
    out += text("label", 0, 3, "레벨업", 20, "#FFFFFF", BUTTON_W, "center", outline=white_outline)
    out += text("_exp_point", 0, 25, "", 24, "#FFFFFF", 120, "right", outline=white_outline)
    out += text("_exp_point_tani", 122, 25, "", 24, "#FFF2A8", 60, outline=white_outline)
    out += text("plusText", 0, 52, "", 16, "#FFFFFF", 120, "right", outline=white_outline)
    out += text("plusText_tani", 122, 52, "", 16, "#FFF2A8", 60, outline=white_outline)
    out += [""]

    out += ["# The level-up flash over the panel and a ring from the jewel (22 frames,",
            "# stepped by code; it sits at the jewel's centre).",
            "JewelBoardEffect1:", "  frames: 22", "  actions:", "    1: [stop]", "  layers:",
            "    - name: flash", "      picture: jb_flash", "      x: %d" % -jx, "      y: %d" % -jy, "      keys:",
            key(1, alpha=0.9, tween="ease_out"), key(10, alpha=0),
            "    - name: ring", "      picture: jb_ring", "      keys:",
            centred_scale_keys(1, 60, 60, 0.3, alpha=1, tween="ease_out"),
            centred_scale_keys(22, 60, 60, 1.5, alpha=0)]
    for n, (dx, dy) in enumerate(((-34, -30), (34, -28), (-30, 30), (36, 26)), start=1):
        out += ["    - name: star%d" % n, "      picture: jewel_sparkle", "      keys:",
                centred_scale_keys(1, 20, 20, 0.2, alpha=0, tween="ease_out"),
                centred_scale_keys(8, 20, 20, 0.8, dx * 0.6, dy * 0.6, alpha=1, tween="ease_in"),
                centred_scale_keys(22, 20, 20, 0.2, dx, dy, alpha=0)]
    out += [""]
    out += ["# \"LEVEL UP!\" rising over the jewel (22 frames, stepped by code).",
            "JewelBoardEffect2:", "  frames: 22", "  actions:", "    1: [stop]", "  layers:"]
    out += text("word", jx - 50, 0, "LEVEL UP!", 17, "#FFE27A", 100, "center", outline=(dark, 3),
                extra=["      keys:", key(1, y=62, alpha=1, tween="ease_out"), key(16, y=44, alpha=1, tween="ease_in"),
                       key(22, y=38, alpha=0)])
    out += [""]
    out += ["# The production level-up flash: it hides itself and rests on frame 2;",
            "# code steps it to 16 on a level-up: it shows itself on 3, hides on 16.",
            "JewelBoardEffect3:", "  frames: 16", "  actions:", "    1: [hide_self, {goto_and_stop: 2}]",
            "    2: [stop]", "    3: [show_self]", "    16: [hide_self]", "  layers:",
            "    - name: glow", "      picture: jb_rank_glow", "      x: 110", "      y: 27", "      keys:",
            key(1, alpha=0), key(3, alpha=1, tween="ease_in"), key(16, alpha=0), ""]

    out += ["# `rank_seisan`: the rank and the production, with two level-up effects.",
            "JewelBoardRankSeisan:", "  frames: 1", "  layers:",
            "    - {name: lvup_effect3, symbol: JewelBoardEffect3}"]
    out += text("rank", 316, 3, "1", 22, dark, 80)
    out += text("_get_point", 128, 28, "", 22, dark, 150, "right")
    out += text("_get_point_tani", 282, 28, "", 22, unit, 60)
    out += ["    - {name: lvup_effect2, symbol: JewelBoardEffect2}", ""]

    out += ["# The cycle gauge: frame 1 the bar in `_in1` (code puts the fill, centred),",
            "# frame 2 the full striped bar of a jewel faster than one cycle a second.",
            "Gauge:", "  class: Gauge", "  frames: 2", "  actions:", "    1: [stop]", "    2: [stop]", "  layers:",
            "    - {name: frame, picture: jb_gauge_frame}",
            "    - {name: _in1, symbol: JewelBoardHolder, x: %d, y: %d}" % (GAUGE_FRAME_W // 2, GAUGE_FRAME_H // 2),
            "    - name: fast", "      picture: jb_gauge_fast", "      x: 2", "      y: 2", "      keys:",
            key(1, visible=False), key(2, visible=True)]
    out += text("timer", 0, 4, "00:00", 18, "#FFFFFF", GAUGE_FRAME_W, "center", outline=(dark, 2))
    out += [""]

    out += ["# One jewel's panel in the production list (600 x 86; the list places them",
            "# every 90 units).",
            "JewelBoard:", "  class: JewelBoard", "  frames: 1", "  layers:",
            "    - {name: bg, picture: jb_panel}",
            "    - {name: gauge, symbol: Gauge, x: %d, y: %d}" % (GAUGE_X, GAUGE_Y),
            "    - {name: shadow, symbol: JewelBoardShadow, x: %d, y: %d}" % (jx, jy),
            "    - {name: _houseki, symbol: JewelBoardHouseki, x: %d, y: %d}" % (jx, jy),
            "    - {name: rank_seisan, symbol: JewelBoardRankSeisan}",
            "    - {name: lvup, symbol: JewelBoardButton, x: %d, y: %d}" % (BUTTON_X, BUTTON_Y),
            "    - {name: lvup_effect1, symbol: JewelBoardEffect1, x: %d, y: %d}" % (jx, jy)]
    return out


def main():
    os.makedirs(PICTURES, exist_ok=True)
    for i, (_, colour, cut) in enumerate(JEWELS, start=1):
        body, defs = jewel_body(colour, cut)
        write("jewel%d" % i, svg(SIZE, SIZE, body, defs))
        write("jewel%d_glow" % i, glow(colour))
        write("kakushi%d" % i, silhouette(cut))
    write("jewel_sparkle", sparkle())
    write("jb_panel", panel_picture())
    write("jb_btn_go", button_picture("#7EDC8E", "#3FAF5C", "#2E8A46"))
    write("jb_btn_lock", button_picture("#B8BDC2", "#8E949A", "#6B7076"))
    write("jb_btn_buy", button_picture("#FFB468", "#F08424", "#B85E14"))
    write("jb_gauge_frame", gauge_frame_picture())
    write("jb_gauge_fast", gauge_fast_picture())
    write("jb_mini_frame", mini_frame_picture())
    write("jb_ring", ring_picture())
    write("jb_flash", flash_picture())
    write("jb_rank_glow", rank_glow_picture())
    write("jb_lock", lock_picture())

    header = ["# The jewel panels of the production list (written by tools/art/jewel_panels.py;",
              "# edit the generator, not this file). Jewels 1..18 each have their own colour",
              "# and cut: pictures jewel<i> (body), jewel<i>_glow, the silhouette kakushi<i>,",
              "# the turning clip Jewel_spin<i> and the shining clip Jewel_light<i>. Clips",
              "# are centred on their origin.", ""]
    with open(YAML_FILE, "w") as f:
        f.write("\n".join(header + jewel_symbols() + lvup_afterimage_symbol() + panel_symbols()) + "\n")


if __name__ == "__main__":
    main()
