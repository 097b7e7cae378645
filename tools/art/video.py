#!/usr/bin/env python3
"""Writes the pictures of the reward-video popup (the offer, no-video and
result forms) and of the desktop advertisement video (its card, progress bar
and buttons) as SVG files into assets/pictures/. Run from the project root;
the SVGs are committed and the build uses only them. Their symbols are in
assets/art/video.yaml."""
import math

from svg import Svg, darker, lighter, star4
from popups import panel, ribbon, pill, gem

OUT = "assets/pictures/"
VIOLET = "#6A5ACD"


def douga_panel():
    s = Svg(560, 640)
    panel(s, 20, 30, 520, 600)
    ribbon(s, 280, 6, 380, 68, "#4AA8E8")
    for x, y, size in [(130, 44, 8), (430, 40, 7), (448, 60, 5)]:
        s.polygon(star4(x, y, size), fill="#FFD27A")
    s.write(OUT + "douga_panel.svg")
    # The amount's well, part of the amount so that it hides with it.
    s = Svg(440, 112)
    s.path("M26 8 h388 a20 20 0 0 1 20 20 v56 a20 20 0 0 1 -20 20 h-388 a20 20 0 0 1 -20 -20 v-56 a20 20 0 0 1 20 -20 Z",
           fill="#FBE1BA", stroke="#D9B48A", width=3)
    gem(s, 30, 14, 14, "#E8435A")
    gem(s, 412, 16, 12, "#3FBF6E")
    s.write(OUT + "douga_well.svg")


def tv(name, broken):
    """The little television of the offer: a rounded set with antennas; its
    screen shows the sky and a planet, or static and a cross when there is
    no video."""
    s = Svg(240, 200)
    s.path("M92 34 L66 4", stroke="#8A5A3C", width=5)
    s.path("M148 34 L176 6", stroke="#8A5A3C", width=5)
    s.circle(66, 6, 6, fill="#FF9A3C", stroke="#B8641C", width=2)
    s.circle(176, 6, 6, fill="#FF9A3C", stroke="#B8641C", width=2)
    body = s.linear(0, 30, 0, 190, [(0, "#FFB86B"), (100, "#F08A3A")])
    s.path("M38 30 h164 a26 26 0 0 1 26 26 v100 a26 26 0 0 1 -26 26 h-164 a26 26 0 0 1 -26 -26 v-100 a26 26 0 0 1 26 -26 Z",
           fill=body, stroke="#B8641C", width=4)
    if broken:
        screen = s.linear(0, 48, 0, 164, [(0, "#8C8FA0"), (100, "#5E6072")])
    else:
        screen = s.linear(0, 48, 0, 164, [(0, "#1B1E4B"), (100, "#3B2F7A")])
    s.path("M48 48 h124 a14 14 0 0 1 14 14 v88 a14 14 0 0 1 -14 14 h-124 a14 14 0 0 1 -14 -14 v-88 a14 14 0 0 1 14 -14 Z",
           fill=screen, stroke="#7A4A22", width=3)
    if broken:
        for i, y in enumerate(range(58, 160, 12)):
            s.path("M%s %s h%s" % (44 + (i * 17) % 30, y, 60 + (i * 23) % 60), stroke="#C9CBD6", width=3,
                   extra=s.stroke_opacity(0.5))
        s.path("M84 78 L136 130 M136 78 L84 130", stroke="#E8435A", width=10)
    else:
        planet = s.radial(150, 142, 24, [(0, "#7FE08A"), (100, "#2F9E5A")])
        s.circle(156, 146, 18, fill=planet, stroke="#1F6E3E", width=3)
        s.path("M156 128 q-3 -10 3 -18 M156 128 q7 -7 15 -8", stroke="#8A5A3C", width=3)
        gem(s, 66, 142, 8, "#E8435A")
        gem(s, 84, 150, 6, "#3F7BE0")
        for x, y, size in [(60, 64, 5), (160, 76, 6), (150, 140, 4)]:
            s.polygon(star4(x, y, size), fill="#FFE27A")
    # Knobs.
    s.circle(210, 96, 7, fill="#FFE27A", stroke="#B8641C", width=2)
    s.circle(210, 124, 7, fill="#FFE27A", stroke="#B8641C", width=2)
    s.write(OUT + name + ".svg")


def play_badge():
    s = Svg(100, 100)
    glow = s.radial(50, 50, 48, [(0, "#FFFFFF", 0.9), (100, "#FFFFFF", 0)])
    s.circle(50, 50, 48, fill=glow)
    s.circle(50, 50, 32, fill="#4CC46A", stroke="#2E8A47", width=4)
    s.polygon([(42, 34), (42, 66), (68, 50)], fill="#FFFFFF")
    s.write(OUT + "douga_play.svg")


def result_rays():
    s = Svg(600, 600)
    rays = s.radial(300, 300, 298, [(0, "#FFFFFF", 0.8), (45, "#FFE27A", 0.5), (100, "#FFD27A", 0)])
    s.rays(300, 300, 298, 16, math.pi / 18, rays)
    s.write(OUT + "douga_rays.svg")


def buttons():
    s = Svg(232, 92)
    pill(s, 6, 6, 220, 80, "#9AA0A6")
    s.write(OUT + "douga_btn_close.svg")
    s = Svg(332, 102)
    pill(s, 6, 6, 320, 90, "#FF9A3C")
    s.write(OUT + "video_cta.svg")
    s = Svg(232, 72)
    pill(s, 6, 6, 220, 60, "#5E6072")
    s.write(OUT + "video_skip_wait.svg")
    s = Svg(232, 72)
    pill(s, 6, 6, 220, 60, "#4CC46A")
    s.write(OUT + "video_skip.svg")


def video_card():
    """The advertisement's card: the game's sky in a rounded frame."""
    s = Svg(560, 700)
    sky = s.linear(0, 0, 0, 700, [(0, "#1B1E4B"), (100, "#3B2F7A")])
    s.path("M30 6 h500 a24 24 0 0 1 24 24 v640 a24 24 0 0 1 -24 24 h-500 a24 24 0 0 1 -24 -24 v-640 a24 24 0 0 1 24 -24 Z",
           fill=sky, stroke="#FFD27A", width=5)
    for i in range(26):
        x = 40 + (i * 197) % 480
        y = 30 + (i * 131) % 640
        s.circle(x, y, 1.5 + (i % 3), fill="#FFFFFF", opacity=0.35 + 0.2 * (i % 3))
    s.write(OUT + "video_card.svg")


def progress():
    s = Svg(520, 24)
    s.path("M12 2 h496 a10 10 0 0 1 0 20 h-496 a10 10 0 0 1 0 -20 Z", fill="#2A2550", stroke="#8A80C8", width=2)
    s.write(OUT + "video_bar_back.svg")
    s = Svg(512, 16)
    fill = s.linear(0, 0, 512, 0, [(0, "#FFD27A"), (100, "#FF9A3C")])
    s.path("M8 0 h496 a8 8 0 0 1 0 16 h-496 a8 8 0 0 1 0 -16 Z", fill=fill)
    s.write(OUT + "video_bar_fill.svg")


def speaker(name, muted):
    s = Svg(64, 64)
    s.circle(32, 32, 30, fill="#000000", opacity=0.35)
    s.polygon([(14, 26), (24, 26), (36, 14), (36, 50), (24, 38), (14, 38)], fill="#FFFFFF")
    if muted:
        s.path("M42 24 L56 40 M56 24 L42 40", stroke="#FF6B6B", width=4)
    else:
        s.path("M42 24 q6 8 0 16 M48 18 q12 14 0 28", stroke="#FFFFFF", width=3)
    s.write(OUT + name + ".svg")


douga_panel()
tv("douga_tv", False)
tv("douga_tv_ng", True)
play_badge()
result_rays()
buttons()
video_card()
progress()
speaker("video_sound_on", False)
speaker("video_sound_off", True)
