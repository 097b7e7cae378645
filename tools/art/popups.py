#!/usr/bin/env python3
"""Writes the pictures of the game screen's popups and effect clips (the idle
earnings popup, the rank-up art, the new-jewel art) as SVG files into
assets/pictures/. Run from the project root; the SVGs are committed and the
build uses only them. Their symbols are in assets/art/popups.yaml."""
import math

from svg import Svg, darker, lighter, star4

OUT = "assets/pictures/"
CREAM_TOP, CREAM_BOTTOM, RIM = "#FFF9EE", "#FFEBCB", "#8A5A3C"


def panel(s, x, y, w, h, r=24):
    """A cream popup panel with its brown rim and one soft shade."""
    fill = s.linear(0, y, 0, y + h, [(0, CREAM_TOP), (100, CREAM_BOTTOM)])
    s.path("M%s %s h%s a%s %s 0 0 1 %s %s v%s a%s %s 0 0 1 -%s %s h-%s a%s %s 0 0 1 -%s -%s v-%s a%s %s 0 0 1 %s -%s Z"
           % (x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, r, r, w - 2 * r, r, r, r, r, h - 2 * r, r, r, r, r),
           fill=fill, stroke=RIM, width=4)
    s.path("M%s %s h%s" % (x + r, y + h - 10, w - 2 * r), stroke="#E8C9A0", width=3)


def ribbon(s, cx, y, w, h, colour):
    """A title ribbon with folded tails."""
    rim = darker(colour, 0.35)
    tail = darker(colour, 0.2)
    half = w / 2
    for sign in (-1, 1):
        x0 = cx + sign * (half - 14)
        x1 = cx + sign * (half + 26)
        s.polygon([(x0, y + 14), (x1, y + 14), (x1 - sign * 14, y + 14 + h / 2), (x1, y + h + 14), (x0, y + h + 14)],
                  fill=tail, stroke=rim, width=3)
    fill = s.linear(0, y, 0, y + h, [(0, lighter(colour, 0.25)), (100, colour)])
    s.path("M%s %s h%s q10 %s 0 %s h-%s q-10 -%s 0 -%s Z" % (cx - half, y, w, h / 2, h, w, h / 2, h),
           fill=fill, stroke=rim, width=3)
    s.path("M%s %s h%s" % (cx - half + 16, y + 9, w - 32), stroke="#FFFFFF", width=4, extra=s.stroke_opacity(0.35))


def pill(s, x, y, w, h, colour):
    rim = darker(colour, 0.3)
    fill = s.linear(0, y, 0, y + h, [(0, lighter(colour, 0.18)), (100, colour)])
    r = h / 2
    s.path("M%s %s h%s a%s %s 0 0 1 0 %s h-%s a%s %s 0 0 1 0 -%s Z" % (x + r, y, w - 2 * r, r, r, h, w - 2 * r, r, r, h),
           fill=fill, stroke=rim, width=3)
    s.path("M%s %s h%s" % (x + r, y + h * 0.26, w - 2 * r), stroke="#FFFFFF", width=h * 0.22,
           extra=s.stroke_opacity(0.3))


def gem(s, cx, cy, r, colour):
    points = [(cx, cy - r), (cx + r * 0.8, cy - r * 0.25), (cx + r * 0.5, cy + r * 0.8), (cx - r * 0.5, cy + r * 0.8),
              (cx - r * 0.8, cy - r * 0.25)]
    s.polygon(points, fill=colour, stroke=darker(colour, 0.35), width=2.5)
    s.polygon([(cx, cy - r * 0.7), (cx + r * 0.35, cy - r * 0.15), (cx - r * 0.35, cy - r * 0.15)],
              fill="#FFFFFF", opacity=0.55)


def houchi_panel():
    s = Svg(560, 460)
    panel(s, 20, 30, 520, 420)
    ribbon(s, 280, 6, 380, 68, "#6A5ACD")
    # The amount's well, with the jewels that earned it.
    s.path("M86 214 h388 a20 20 0 0 1 20 20 v56 a20 20 0 0 1 -20 20 h-388 a20 20 0 0 1 -20 -20 v-56 a20 20 0 0 1 20 -20 Z",
           fill="#FBE1BA", stroke="#D9B48A", width=3)
    for cx, cy, r, colour in [(88, 208, 20, "#E8435A"), (118, 198, 15, "#3F7BE0"), (470, 204, 18, "#3FBF6E"),
                              (444, 194, 12, "#F2B33D")]:
        gem(s, cx, cy, r, colour)
    # A sleeping crescent moon on the ribbon's left.
    s.circle(150, 40, 17, fill="#FFE27A", stroke="#C99A2E", width=2.5)
    s.circle(158, 34, 14, fill=lighter("#6A5ACD", 0.1))
    for x, y, size in [(410, 30, 7), (428, 50, 5), (130, 110, 6), (440, 120, 8)]:
        s.polygon(star4(x, y, size), fill="#FFD27A")
    s.write(OUT + "houchi_panel.svg")


def buttons():
    for name, colour in [("popup_ok", "#4CC46A"), ("popup_share", "#4AA8E8")]:
        s = Svg(232, 92)
        pill(s, 6, 6, 220, 80, colour)
        s.write(OUT + name + ".svg")


def rank_pictures():
    s = Svg(600, 740)
    panel(s, 20, 40, 560, 680)
    ribbon(s, 300, 8, 400, 72, "#FF9A3C")
    for x in (50, 330):
        s.path("M%s 380 h200 a16 16 0 0 1 16 16 v168 a16 16 0 0 1 -16 16 h-200 a16 16 0 0 1 -16 -16 v-168 "
               "a16 16 0 0 1 16 -16 Z" % (x + 16), fill="#FBE1BA", stroke="#D9B48A", width=3)
    s.polygon([(282, 462), (304, 462), (304, 446), (326, 480), (304, 514), (304, 498), (282, 498)],
              fill="#FF9A3C", stroke="#B8641C", width=3)
    s.write(OUT + "rank_panel.svg")
    s = Svg(180, 180)
    glow = s.radial(90, 90, 88, [(0, "#FFF6C8", 0.95), (60, "#FFE27A", 0.5), (100, "#FFD27A", 0)])
    s.circle(90, 90, 88, fill=glow)
    s.circle(90, 90, 62, fill="#FFF9EE", stroke="#E0A53A", width=5)
    s.write(OUT + "jewel_frame.svg")
    s = Svg(48, 48)
    s.polygon(star4(24, 24, 22, 0.2), fill="#FFE27A", stroke="#E0A53A", width=1.5)
    s.circle(24, 24, 4, fill="#FFFFFF")
    s.write(OUT + "kirakira.svg")


def new_get_pictures():
    s = Svg(420, 420)
    rays = s.radial(210, 210, 208, [(0, "#FFFFFF", 0.95), (45, "#FFE27A", 0.7), (100, "#FFD27A", 0)])
    s.rays(210, 210, 208, 12, math.pi / 14, rays)
    glow = s.radial(210, 210, 120, [(0, "#FFFFFF", 0.9), (100, "#FFE27A", 0)])
    s.circle(210, 210, 120, fill=glow)
    s.write(OUT + "kurukuru_rays.svg")
    s = Svg(300, 300)
    s.circle(150, 150, 130, stroke="#FFE27A", width=10, extra=s.stroke_opacity(0.8))
    s.circle(150, 150, 104, stroke="#FFFFFF", width=4, extra=s.stroke_opacity(0.6))
    for i in range(8):
        a = math.pi / 4 * i
        s.polygon(star4(150 + math.cos(a) * 130, 150 + math.sin(a) * 130, 14), fill="#FFFFFF")
    s.write(OUT + "kurukuru_burst.svg")
    s = Svg(520, 100)
    ribbon(s, 260, 8, 420, 70, "#4CC46A")
    s.write(OUT + "new_get_ribbon.svg")


if __name__ == "__main__":
    houchi_panel()
    buttons()
    rank_pictures()
    new_get_pictures()
