#!/usr/bin/env python3
"""Writes the pictures of the options screen (its rows of controls, the sound
switch, the music selector, the review button and the advertisement's well)
and of the review request popup as SVG files into assets/pictures/. Run from
the project root; the SVGs are committed and the build uses only them. Their
symbols are in assets/art/options.yaml."""
import math

from svg import Svg, darker, star4
from popups import panel, ribbon, pill

OUT = "assets/pictures/"
GREEN, GREY, ORANGE, BLUE = "#4CC46A", "#9AA0A6", "#FF9A3C", "#4AA8E8"


def row():
    """The cream plate behind one row of controls."""
    s = Svg(580, 112)
    panel(s, 6, 6, 568, 100, r=22)
    s.write(OUT + "option_row.svg")


def note(s, x, y, colour):
    """A pair of eighth notes joined by their beam."""
    s.path("M%s %s v-34 l30 -8 v34" % (x + 10, y), stroke=colour, width=5)
    s.ellipse(x + 4, y + 2, 9, 7, fill=colour)
    s.ellipse(x + 34, y - 6, 9, 7, fill=colour)


def speaker(s, x, y, colour, on):
    s.polygon([(x, y - 10), (x + 12, y - 10), (x + 28, y - 24), (x + 28, y + 24), (x + 12, y + 10), (x, y + 10)],
              fill=colour, stroke=darker(colour, 0.3), width=2)
    if on:
        s.path("M%s %s a14 14 0 0 1 0 24" % (x + 36, y - 12), stroke=colour, width=4)
        s.path("M%s %s a24 24 0 0 1 0 40" % (x + 44, y - 20), stroke=colour, width=4)
    else:
        s.path("M%s %s l18 18 M%s %s l-18 18" % (x + 36, y - 9, x + 54, y - 9), stroke="#E8435A", width=5)


def sound_switch():
    """The switch: a pill with its knob at the right (on, green) or left (off, grey)."""
    for name, colour, on in [("option_sound_on", GREEN, True), ("option_sound_off", GREY, False)]:
        s = Svg(200, 76)
        pill(s, 4, 4, 192, 68, colour)
        cx = 158 if on else 42
        s.circle(cx, 38, 27, fill="#FFFFFF", stroke=darker(colour, 0.3), width=3)
        s.circle(cx - 7, 30, 8, fill="#ECEFF3")
        s.write(OUT + name + ".svg")


def icons():
    s = Svg(80, 80)
    speaker(s, 10, 40, "#4A3426", True)
    s.write(OUT + "option_icon_sound.svg")
    s = Svg(80, 80)
    note(s, 18, 56, "#4A3426")
    s.write(OUT + "option_icon_music.svg")


def music_selector():
    """The selector: a violet pill with a note and an arrow to the next track."""
    s = Svg(240, 76)
    pill(s, 4, 4, 232, 68, "#8F7BE8")
    note(s, 26, 50, "#FFFFFF")
    s.polygon([(206, 26), (222, 38), (206, 50)], fill="#FFFFFF")
    s.write(OUT + "option_music.svg")


def review_button():
    s = Svg(380, 100)
    pill(s, 4, 4, 372, 92, ORANGE)
    for x in (44, 336):
        s.polygon(star5(x, 50, 20), fill="#FFE27A", stroke="#B8641C", width=2)
    s.write(OUT + "option_review.svg")


def star5(cx, cy, r):
    points = []
    for i in range(10):
        a = math.pi / 5 * i - math.pi / 2
        rr = r if i % 2 == 0 else r * 0.45
        points.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return points


def ad_well():
    """The sunken place where the rectangle advertisement shows."""
    s = Svg(478, 391)
    fill = s.linear(0, 0, 0, 391, [(0, "#15173D"), (100, "#2A2360")])
    s.path("M24 4 h430 a20 20 0 0 1 20 20 v343 a20 20 0 0 1 -20 20 h-430 a20 20 0 0 1 -20 -20 v-343 a20 20 0 0 1 20 -20 Z",
           fill=fill, stroke="#6A5ACD", width=3)
    s.write(OUT + "option_ad_well.svg")


def title_ribbon():
    s = Svg(420, 96)
    ribbon(s, 210, 6, 320, 64, "#6A5ACD")
    s.write(OUT + "option_title.svg")


def review_popup():
    s = Svg(560, 520)
    panel(s, 20, 40, 520, 470)
    ribbon(s, 280, 14, 380, 68, ORANGE)
    s.write(OUT + "rev_panel.svg")
    # Five stars over a heart: the picture of the request.
    s = Svg(360, 130)
    heart = s.linear(0, 20, 0, 120, [(0, "#FF8FA3"), (100, "#E8435A")])
    s.path("M180 122 C120 86 110 44 142 30 C162 22 176 34 180 46 C184 34 198 22 218 30 C250 44 240 86 180 122 Z",
           fill=heart, stroke="#A82E44", width=3)
    for i in range(5):
        x = 40 + i * 70
        y = 38 if i in (0, 4) else 24 if i in (1, 3) else 16
        s.polygon(star5(x, y, 22), fill="#FFD23F", stroke="#B8641C", width=2.5)
    s.write(OUT + "rev_stars.svg")
    for name, colour in [("rev_ok", GREEN), ("rev_close", GREY)]:
        s = Svg(232, 92)
        pill(s, 4, 4, 224, 84, colour)
        s.write(OUT + name + ".svg")
    s = Svg(120, 120)
    for i in range(8):
        a = math.pi / 4 * i
        x, y = 60 + 44 * math.cos(a), 60 + 44 * math.sin(a)
        s.polygon(star4(round(x, 2), round(y, 2), 12), fill="#FFE27A")
    s.write(OUT + "rev_burst.svg")


if __name__ == "__main__":
    row()
    icons()
    sound_switch()
    music_selector()
    review_button()
    ad_well()
    title_ribbon()
    review_popup()
