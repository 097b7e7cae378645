#!/usr/bin/env python3
"""Writes the pictures of the advertisements (the interstitial's two looks,
its frame, close button and resting character; the house full-screen ad's
frame; the loading dots; the app wall's background, close button and title ribbon, whose text is
in its symbol)
as SVG files into assets/pictures/. Run from the project root; the SVGs are
committed and the build uses only them. Their symbols are in
assets/art/ads.yaml."""
from svg import Svg, darker, lighter, star4
from popups import panel, ribbon, pill

OUT = "assets/pictures/"


def sky(name, top, bottom, stars):
    """A full-screen background 840 x 1160, placed at (-100, -100)."""
    s = Svg(840, 1160)
    s.path("M0 0 H840 V1160 H0 Z", fill=s.linear(0, 0, 0, 1160, [(0, top), (100, bottom)]))
    for i in range(stars):
        x = (i * 197) % 800 + 20
        y = (i * 331) % 1120 + 20
        s.polygon(star4(x, y, 5 + i % 4), fill="#FFFFFF", opacity=0.35 + (i % 3) * 0.15)
    s.write(OUT + name + ".svg")


def inter_frame():
    """The rim around the 600 x 500 rectangle, with room above for the label."""
    s = Svg(640, 560)
    s.path("M24 4 h592 a20 20 0 0 1 20 20 v512 a20 20 0 0 1 -20 20 h-592 a20 20 0 0 1 -20 -20 v-512 "
           "a20 20 0 0 1 20 -20 Z", stroke="#FFF6E6", width=6)
    s.path("M24 14 h592", stroke="#FFD27A", width=3, extra=s.stroke_opacity(0.6))
    s.write(OUT + "ads_inter_waku.svg")


def close_button():
    s = Svg(240, 88)
    pill(s, 6, 6, 228, 76, "#9AA0A6")
    s.write(OUT + "ads_close.svg")


def chara():
    """A little planet asleep on a cushion, for the idle form; drawn in the
    lower part of its picture, so that placed at y 523 it rests beside the
    close button, under the rectangle."""
    s = Svg(220, 330)
    s.body.append('<g transform="translate(0 170)">')
    s.ellipse(110, 136, 96, 20, fill="#6A5ACD", stroke=darker("#6A5ACD", 0.3), width=3)
    body = s.radial(96, 70, 70, [(0, "#7FE08A"), (100, "#2F9E5A")])
    s.circle(110, 84, 56, fill=body, stroke="#1F6E3E", width=4)
    s.path("M84 86 q8 6 16 0 M120 86 q8 6 16 0", stroke="#1F3E2A", width=4)
    s.path("M104 108 q6 4 12 0", stroke="#1F3E2A", width=3)
    for x, y, r in [(170, 30, 12), (190, 10, 9), (204, -4, 7)]:
        s.path("M%s %s h%s l-%s %s h%s" % (x - r, y - r, 2 * r, 2 * r, 2 * r, 2 * r), stroke="#FFF6E6", width=3)
    s.body.append("</g>")
    s.write(OUT + "ads_chara.svg")


def zengamen_frame():
    """The cream panel around the 480 x 400 page, with the close button's place below."""
    s = Svg(540, 560)
    panel(s, 10, 10, 520, 540)
    s.path("M30 30 h480 v420 h-480 Z", fill="#FFFFFF", stroke="#D9B48A", width=3)
    s.write(OUT + "ads_zengamen_waku.svg")


def loading_dot():
    s = Svg(24, 24)
    s.circle(12, 12, 10, fill="#FFD27A", stroke="#B8641C", width=2)
    s.write(OUT + "ads_loading_dot.svg")


def wall():
    s = Svg(840, 1360)
    s.path("M0 0 H840 V1360 H0 Z", fill=s.linear(0, 0, 0, 1360, [(0, "#2B2A6B"), (100, "#4B3A8F")]))
    s.path("M110 300 H730 V1140 H110 Z", fill="#FFF6E6", stroke="#8A5A3C", width=4)
    s.write(OUT + "JishaH.svg")
    s = Svg(88, 88)
    s.circle(44, 44, 38, fill=s.linear(0, 6, 0, 82, [(0, lighter("#FF9A3C", 0.2)), (100, "#FF9A3C")]),
             stroke=darker("#FF9A3C", 0.3), width=4)
    s.path("M28 28 L60 60 M60 28 L28 60", stroke="#FFFFFF", width=9)
    s.write(OUT + "JishaC.svg")
    s = Svg(440, 96)
    ribbon(s, 220, 4, 360, 68, "#4CC46A")
    s.write(OUT + "JishaT.svg")


if __name__ == "__main__":
    sky("ads_inter_bg1", "#1B1E4B", "#3B2F7A", 24)
    sky("ads_inter_bg2", "#24345E", "#5A3F8C", 36)
    inter_frame()
    close_button()
    chara()
    zengamen_frame()
    loading_dot()
    wall()
