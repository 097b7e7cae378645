"""The 18 jewels of the tree, each in five growth stages (pictures JT_<jewel>_<stage>).

Stage 1 is a small bud of the jewel's colour, stage 2 a larger bud showing a
facet, stage 3 a small cut jewel in a leaf cradle, stage 4 a larger one with a
soft glow, stage 5 a large cut jewel with a glow ring and a sparkle. All five
stages of a jewel share one canvas, so the tree places them all alike.
"""
import math

from svg import Svg, darker, lighter, mix, star4

# number: (name, colour, cut, canvas size, outline override)
JEWELS = {
    1: ("ruby", "#E0245E", "cushion"),
    2: ("sapphire", "#2F6FE0", "oval"),
    3: ("emerald", "#1FB36B", "emerald"),
    4: ("topaz", "#F2A516", "pear"),
    5: ("amethyst", "#9B4FD6", "marquise"),
    6: ("aquamarine", "#4FD6D0", "crystal"),
    7: ("garnet", "#A3213A", "princess"),
    8: ("peridot", "#9ACD32", "trillion"),
    9: ("opal", "#F3E7FF", "opal"),
    10: ("onyx", "#2E2E3A", "onyx"),
    11: ("moonstone", "#CFD8E8", "moonstone"),
    12: ("citrine", "#F7D21E", "hexagon"),
    13: ("tourmaline", "#E0569B", "baguette"),
    14: ("jade", "#3E9E6A", "jade"),
    15: ("pearl", "#FFF4EC", "pearl"),
    16: ("diamond", "#E8FBFF", "brilliant"),
    17: ("star sapphire", "#26356B", "star"),
    18: ("world-tree heart", "#4CC46A", "heart"),
}

# Canvas size of each jewel's pictures (all stages); the crown jewel is larger.
CANVAS = {n: 56 for n in JEWELS}
CANVAS[17] = 60
CANVAS[18] = 68

# Pale jewels get a tinted rim instead of a darkened one; onyx a lighter one
# so that it reads on the dark leaves.
OUTLINE = {9: "#9A7FB8", 10: "#6A6A86", 11: "#7C8CA8", 15: "#B8968A", 16: "#6FA0BC", 17: "#5A6FB0"}
GOLD = "#E8B43A"
GOLD_DARK = "#9A6A10"
LEAF = "#5CC66A"
LEAF_DARK = "#2F7A3E"
SEPAL = "#4CB85C"

LIGHT = (-0.6, -0.8)  # light falls from the top left


def palette(n):
    colour = JEWELS[n][1]
    pale = n in (9, 11, 15, 16)
    return {
        "c": colour,
        "light": lighter(colour, 0.55 if not pale else 0.7),
        "mid": colour,
        "dark": darker(colour, 0.32) if not pale else mix(colour, OUTLINE.get(n, "#888888"), 0.45),
        "outline": OUTLINE.get(n, darker(colour, 0.5)),
        "glow": lighter(colour, 0.35) if n != 10 else "#B8B0E0",
    }


# ---- shapes in unit space (width about 1, centred on 0) -------------------

def ring(n, rx, ry, start=-math.pi / 2):
    return [(rx * math.cos(start + 2 * math.pi * i / n), ry * math.sin(start + 2 * math.pi * i / n)) for i in range(n)]


def squircle(n, r):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2 + math.pi / n
        c, s = math.cos(a), math.sin(a)
        k = (abs(c) ** 4 + abs(s) ** 4) ** -0.25
        out.append((r * k * c, r * k * s))
    return out


def octagon(hw, hh, cut):
    return [(-hw + cut, -hh), (hw - cut, -hh), (hw, -hh + cut), (hw, hh - cut),
            (hw - cut, hh), (-hw + cut, hh), (-hw, hh - cut), (-hw, -hh + cut)]


def pear(n):
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        # round at the bottom, drawn to a point at the top
        x = 0.40 * math.sin(t) * (0.55 + 0.45 * (1 - math.cos(t)) / 2)
        y = -0.56 * math.cos(t) + 0.08
        out.append((x, y))
    return out


def marquise(n):
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        out.append((0.34 * math.sin(t) * abs(math.sin(t)) ** 0.25, -0.56 * math.cos(t)))
    return out


def heart(n):
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        out.append((x / 33.0, y / 33.0 + 0.02))
    return out


def trillion():
    # a triangle with gently rounded sides, point down
    corners = [(-0.5, -0.34), (0.5, -0.34), (0.0, 0.52)]
    out = []
    for i in range(3):
        a, b = corners[i], corners[(i + 1) % 3]
        for k in range(4):
            t = k / 4
            mx, my = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            bulge = math.sin(math.pi * t) * 0.06
            nx, ny = mx - 0.0, my - (-0.05)
            d = math.hypot(nx, ny) or 1
            out.append((mx + nx / d * bulge, my + ny / d * bulge))
    return out


CUTS = {
    "cushion": lambda: squircle(16, 0.48),
    "oval": lambda: ring(16, 0.42, 0.52),
    "emerald": lambda: octagon(0.40, 0.50, 0.14),
    "pear": lambda: pear(18),
    "marquise": lambda: marquise(18),
    "crystal": lambda: [(0, -0.6), (0.26, -0.36), (0.26, 0.42), (0, 0.58), (-0.26, 0.42), (-0.26, -0.36)],
    "princess": lambda: [(-0.45, -0.45), (0.45, -0.45), (0.45, 0.45), (-0.45, 0.45)],
    "trillion": trillion,
    "hexagon": lambda: ring(6, 0.5, 0.46, start=0),
    "baguette": lambda: octagon(0.28, 0.55, 0.1),
    "brilliant": lambda: ring(16, 0.5, 0.5),
    "heart": lambda: heart(24),
}
STEP_CUTS = ("emerald", "baguette")
CABOCHONS = ("opal", "onyx", "moonstone", "jade", "pearl", "star")


def place(points, cx, cy, size, dy=0.0):
    return [(cx + x * size, cy + (y + dy) * size) for x, y in points]


def shade(p, nx, ny, odd):
    """Facet colour for an outward direction: bright towards the light, and
    every other facet a little darker so that the cut shows."""
    d = math.hypot(nx, ny) or 1
    k = (nx * LIGHT[0] + ny * LIGHT[1]) / d - (0.22 if odd else 0)
    if k >= 0:
        return mix(p["mid"], p["light"], min(1, k * 1.1))
    return mix(p["mid"], p["dark"], min(1, -k * 1.2))


# ---- the jewel itself -----------------------------------------------------

def faceted(svg, n, cut, cx, cy, size, line):
    p = palette(n)
    outer = place(CUTS[cut](), cx, cy, size)
    table = place(CUTS[cut](), cx, cy - size * 0.05, size * (0.62 if cut in STEP_CUTS else 0.52))
    # pavilion seen through the stone: a dark base under the facets
    svg.polygon(outer, fill=p["dark"])
    rings = [outer, table]
    if cut in STEP_CUTS:
        rings = [outer, place(CUTS[cut](), cx, cy - size * 0.03, size * 0.8), table]
    for r in range(len(rings) - 1):
        a, b = rings[r], rings[r + 1]
        for i in range(len(a)):
            j = (i + 1) % len(a)
            mx = (a[i][0] + a[j][0]) / 2 - cx
            my = (a[i][1] + a[j][1]) / 2 - cy
            colour = shade(p, mx, my, (i + r) % 2 == 1)
            svg.polygon([a[i], a[j], b[j], b[i]], fill=colour, stroke=colour, width=0.4)
    tx0 = min(x for x, _ in table)
    ty0 = min(y for _, y in table)
    tx1 = max(x for x, _ in table)
    ty1 = max(y for _, y in table)
    svg.polygon(table, fill=svg.linear(tx0, ty0, tx1, ty1, [(0, p["light"]), (55, p["mid"]), (100, mix(p["mid"], p["dark"], 0.4))]),
                stroke=p["outline"], width=line * 0.35, extra=svg.stroke_opacity(0.4))
    if cut == "princess":
        svg.path("M%s %s L%s %s M%s %s L%s %s" % (
            outer[0][0], outer[0][1], outer[2][0], outer[2][1], outer[1][0], outer[1][1], outer[3][0], outer[3][1]),
            stroke=p["outline"], width=line * 0.3, extra=svg.stroke_opacity(0.35))
    if cut == "brilliant":
        # star facets and rainbow fire
        for i in range(0, 16, 2):
            a = outer[i]
            svg.path("M%.2f %.2f L%.2f %.2f" % (a[0], a[1], cx + (a[0] - cx) * 0.52, cy - size * 0.05 + (a[1] - cy) * 0.52),
                     stroke=p["outline"], width=line * 0.3, extra=svg.stroke_opacity(0.3))
        for colour, (fx, fy) in (("#FF8AD8", (0.22, 0.18)), ("#8AE8FF", (-0.24, 0.2)), ("#FFE88A", (0.05, 0.3))):
            svg.polygon(place([(0, -0.07), (0.06, 0.05), (-0.06, 0.05)], cx + fx * size, cy + fy * size, size * 0.9),
                        fill=colour, opacity=0.8)
    if cut == "baguette":
        # watermelon rim: a green band inside the outline
        rim = place(CUTS[cut](), cx, cy, size * 0.9)
        svg.polygon(rim, stroke="#4FB86A", width=line * 0.8, extra=svg.stroke_opacity(0.9))
    if cut == "heart":
        svg.polygon(outer, stroke=GOLD, width=line * 1.6)
        svg.polygon(outer, stroke=GOLD_DARK, width=line * 0.5, extra=svg.stroke_opacity(0.8))
    else:
        svg.polygon(outer, stroke=p["outline"], width=line)
    # the highlight on the table
    hx = cx - size * 0.12
    hy = ty0 + (ty1 - ty0) * 0.3
    svg.ellipse(hx, hy, size * 0.09, size * 0.05, fill="#FFFFFF", opacity=0.85,
                extra=' transform="rotate(-30 %s %s)"' % ("%.2f" % hx, "%.2f" % hy))
    if cut == "heart":
        # two small gold leaves where the heart hangs
        for side in (-1, 1):
            lx, ly = cx + side * size * 0.12, cy - size * 0.36
            svg.path("M%.2f %.2f Q%.2f %.2f %.2f %.2f Q%.2f %.2f %.2f %.2f Z" % (
                cx, ly + size * 0.06, lx + side * size * 0.02, ly - size * 0.16, lx + side * size * 0.16, ly - size * 0.1,
                lx + side * size * 0.02, ly, cx, ly + size * 0.06), fill=GOLD, stroke=GOLD_DARK, width=line * 0.5)


def cabochon(svg, n, cut, cx, cy, size, line):
    p = palette(n)
    rx = size * (0.44 if cut in ("opal", "onyx") else 0.48)
    ry = size * (0.5 if cut in ("opal", "onyx") else 0.48)
    if cut == "onyx":
        body = place(squircle(16, 0.46), cx, cy, size)
        svg.polygon(body, fill=svg.radial(cx - size * 0.15, cy - size * 0.2, size * 0.7,
                                          [(0, "#6A6A80"), (45, p["c"]), (100, "#18181F")]))
        # pale bands of the stone
        for k, off in enumerate((0.12, 0.26)):
            svg.path("M%.2f %.2f Q%.2f %.2f %.2f %.2f" % (cx - size * 0.4, cy + size * off, cx, cy + size * (off - 0.16),
                                                          cx + size * 0.4, cy + size * off),
                     stroke="#E8E6F0", width=line * (0.7 - 0.25 * k), extra=svg.stroke_opacity(0.55))
        svg.polygon(body, stroke=p["outline"], width=line)
    elif cut == "jade":
        d = ("M%.2f %.2f A%.2f %.2f 0 1 0 %.2f %.2f A%.2f %.2f 0 1 0 %.2f %.2f Z "
             "M%.2f %.2f A%.2f %.2f 0 1 1 %.2f %.2f A%.2f %.2f 0 1 1 %.2f %.2f Z") % (
            cx - rx, cy, rx, rx, cx + rx, cy, rx, rx, cx - rx, cy,
            cx - rx * 0.32, cy, rx * 0.32, rx * 0.32, cx + rx * 0.32, cy, rx * 0.32, rx * 0.32, cx - rx * 0.32, cy)
        svg.path(d, fill=svg.radial(cx - size * 0.15, cy - size * 0.18, size * 0.7,
                                    [(0, p["light"]), (50, p["c"]), (100, p["dark"])]),
                 stroke=p["outline"], width=line, extra=' fill-rule="evenodd"')
        # carved groove around the hole
        svg.circle(cx, cy, rx * 0.62, stroke=p["dark"], width=line * 0.5, extra=svg.stroke_opacity(0.6))
        svg.circle(cx, cy, rx * 0.32, stroke=p["light"], width=line * 0.4, extra=svg.stroke_opacity(0.6))
    elif cut == "pearl":
        svg.circle(cx, cy, rx, fill=svg.radial(cx - size * 0.14, cy - size * 0.16, size * 0.62,
                                               [(0, "#FFFFFF"), (45, p["c"]), (85, "#EED8CC"), (100, "#D8BCB0")]),
                   stroke=p["outline"], width=line)
        svg.ellipse(cx + size * 0.1, cy + size * 0.16, rx * 0.6, rx * 0.3, fill="#FFD8E8", opacity=0.35)
    else:
        top, edge = p["light"], p["dark"]
        if cut == "star":
            top, edge = "#4A5FA8", "#141C3C"
        svg.ellipse(cx, cy, rx, ry, fill=svg.radial(cx - size * 0.14, cy - size * 0.18, size * 0.7,
                                                    [(0, top), (50, p["c"]), (100, edge)]),
                    stroke=p["outline"], width=line)
        if cut == "opal":
            for colour, (fx, fy, r) in (("#FF7AB8", (-0.14, 0.1, 0.13)), ("#6AE0FF", (0.12, -0.06, 0.12)),
                                        ("#FFE36A", (0.08, 0.22, 0.1)), ("#7AF0A0", (-0.1, -0.18, 0.09)),
                                        ("#B08AFF", (0.2, 0.14, 0.08))):
                svg.circle(cx + fx * size, cy + fy * size, r * size, fill=colour, opacity=0.55)
        if cut == "moonstone":
            svg.ellipse(cx + size * 0.04, cy + size * 0.04, rx * 0.7, ry * 0.55,
                        fill=svg.radial(cx + size * 0.04, cy + size * 0.04, rx * 0.7,
                                        [(0, "#9CC4FF", 0.85), (100, "#9CC4FF", 0)]))
        if cut == "star":
            sx, sy = cx - size * 0.04, cy - size * 0.06
            for i in range(6):
                a = math.pi / 3 * i + math.pi / 6
                ex, ey = sx + math.cos(a) * rx * 0.85, sy + math.sin(a) * ry * 0.85
                px, py = -math.sin(a) * size * 0.03, math.cos(a) * size * 0.03
                svg.polygon([(sx + px, sy + py), (ex, ey), (sx - px, sy - py)], fill="#FFFFFF", opacity=0.9)
            svg.circle(sx, sy, size * 0.05, fill="#FFFFFF")
    # the dome's shine
    hx, hy = cx - size * 0.16, cy - size * 0.2
    svg.ellipse(hx, hy, size * 0.12, size * 0.06, fill="#FFFFFF", opacity=0.8,
                extra=' transform="rotate(-35 %.2f %.2f)"' % (hx, hy))


def gem(svg, n, cx, cy, size, line):
    cut = JEWELS[n][2]
    if cut in CABOCHONS:
        cabochon(svg, n, cut, cx, cy, size, line)
    else:
        faceted(svg, n, cut, cx, cy, size, line)


# ---- buds, cradles, glows -------------------------------------------------

def sepals(svg, cx, by, w, spread):
    """Two green sepals cupping a bud whose base is at (cx, by)."""
    for side in (-1, 1):
        tip_x = cx + side * w * (0.55 + spread)
        tip_y = by - w * (0.9 - spread * 0.6)
        svg.path("M%.2f %.2f Q%.2f %.2f %.2f %.2f Q%.2f %.2f %.2f %.2f Z" % (
            cx, by + w * 0.1, cx + side * w * 0.75, by - w * 0.05, tip_x, tip_y,
            cx + side * w * 0.15, by - w * 0.35, cx, by + w * 0.1),
            fill=svg.linear(cx, tip_y, cx, by, [(0, lighter(SEPAL, 0.3)), (100, SEPAL)]),
            stroke=LEAF_DARK, width=1.3)


def bud(svg, n, cx, cy, h, opened):
    p = palette(n)
    w = h * 0.72
    top, bottom = cy - h * 0.55, cy + h * 0.45
    d = "M%.2f %.2f C%.2f %.2f %.2f %.2f %.2f %.2f C%.2f %.2f %.2f %.2f %.2f %.2f Z" % (
        cx, top, cx + w * 0.35, top + h * 0.25, cx + w * 0.55, bottom - h * 0.3, cx, bottom,
        cx - w * 0.55, bottom - h * 0.3, cx - w * 0.35, top + h * 0.25, cx, top)
    svg.path(d, fill=svg.linear(cx - w * 0.5, top, cx + w * 0.5, bottom,
                                [(0, p["light"]), (50, p["mid"]), (100, p["dark"])]),
             stroke=p["outline"], width=1.4)
    if opened:
        # a first facet glints through the opening bud
        svg.polygon([(cx - w * 0.05, top + h * 0.22), (cx + w * 0.22, top + h * 0.45), (cx - w * 0.02, top + h * 0.62),
                     (cx - w * 0.22, top + h * 0.42)], fill=lighter(p["c"], 0.75), opacity=0.8)
    svg.ellipse(cx - w * 0.14, top + h * 0.3, w * 0.09, h * 0.12, fill="#FFFFFF", opacity=0.75)
    sepals(svg, cx, bottom, w, 0.25 if opened else 0.0)


def cradle(svg, cx, by, size):
    """Two leaves holding a young jewel from below."""
    for side in (-1, 1):
        tx, ty = cx + side * size * 0.62, by - size * 0.28
        svg.path("M%.2f %.2f Q%.2f %.2f %.2f %.2f Q%.2f %.2f %.2f %.2f Z" % (
            cx, by + size * 0.06, cx + side * size * 0.5, by + size * 0.12, tx, ty,
            cx + side * size * 0.2, by - size * 0.1, cx, by + size * 0.06),
            fill=svg.linear(cx, ty, cx, by, [(0, lighter(LEAF, 0.35)), (100, LEAF)]), stroke=LEAF_DARK, width=1.3)


def glow(svg, n, cx, cy, r, strength):
    p = palette(n)
    svg.circle(cx, cy, r, fill=svg.radial(cx, cy, r, [(0, "#FFFFFF", strength), (35, p["glow"], strength * 0.8),
                                                      (100, p["glow"], 0)]))


def sparkle(svg, cx, cy, r):
    svg.polygon(star4(cx, cy, r * 1.4, 0.3), fill="#FFFFFF", opacity=0.35)
    svg.polygon(star4(cx, cy, r, 0.2), fill="#FFFFFF")


def picture(n, stage):
    w = CANVAS[n]
    svg = Svg(w, w)
    c = w / 2
    if stage == 1:
        bud(svg, n, c, c + w * 0.04, w * 0.3, False)
    elif stage == 2:
        glow(svg, n, c, c, w * 0.3, 0.25)
        bud(svg, n, c, c + w * 0.02, w * 0.42, True)
        sparkle(svg, c + w * 0.14, c - w * 0.16, w * 0.05)
    elif stage == 3:
        size = w * 0.42
        glow(svg, n, c, c, w * 0.34, 0.3)
        cradle(svg, c, c + size * 0.42, size)
        gem(svg, n, c, c - w * 0.02, size, 1.6)
    elif stage == 4:
        size = w * 0.52
        glow(svg, n, c, c, w * 0.44, 0.45)
        gem(svg, n, c, c, size, 2.0)
        sparkle(svg, c + size * 0.42, c - size * 0.4, w * 0.06)
    else:
        size = w * 0.62
        p = palette(n)
        glow(svg, n, c, c, w * 0.5, 0.7)
        svg.circle(c, c, w * 0.44, stroke=p["glow"], width=2.2, extra=svg.stroke_opacity(0.85))
        svg.circle(c, c, w * 0.405, stroke="#FFFFFF", width=0.9, extra=svg.stroke_opacity(0.6))
        gem(svg, n, c, c, size, 2.4)
        sparkle(svg, c + size * 0.44, c - size * 0.42, w * 0.1)
        sparkle(svg, c - size * 0.5, c + size * 0.34, w * 0.05)
        svg.circle(c + size * 0.1, c - w * 0.42, 1.2, fill="#FFFFFF")
    return svg


def main():
    import os
    import sys
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "pictures")
    for n in JEWELS:
        for stage in range(1, 6):
            picture(n, stage).write(os.path.join(out, "JT_%d_%d.svg" % (n, stage)))


if __name__ == "__main__":
    main()
