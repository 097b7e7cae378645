#!/usr/bin/env python3
"""Writes the strengthen screen's art: the planet map (forty worlds that grow
along the journey, the 47 lines with their dotted under-lines, price tags),
the buy popup in both forms, the result popup and the bought planet's
bubble. Pictures go to assets/pictures/ as SVG, the symbols to
assets/art/strengthen.yaml. Run from the project root; the output is
committed and the build uses only it."""
import json
import math

from popups import gem, panel, pill, ribbon
from svg import Svg, darker, lighter, mix, star4

OUT = "assets/pictures/"
YAML = "assets/art/strengthen.yaml"
BROWN = "#4A3426"
GOLD = "#FFC94A"

# The ten worlds of the popups (kaihou_lock_no): main colour, band colour, look.
WORLDS = [
    ("#5CC46A", "#2E8A47", "meadow"), ("#4A9BE8", "#2A5FA8", "ocean"), ("#F2A14A", "#C46A2A", "desert"),
    ("#BDE8F5", "#6FB6D8", "ice"), ("#E8564A", "#8A2A2A", "lava"), ("#F59AC8", "#C8588A", "candy"),
    ("#9B7BE8", "#5A3FA8", "crystal"), ("#F5D04A", "#C89A2A", "gold"), ("#3FC4B0", "#1F7A70", "jungle"),
    ("#F5F0FF", "#B8A8F0", "star"),
]
PLANET = 140      # picture size of a world
R = 54            # a world's radius
LINE_BASE = 100   # a line picture's length before scaling
LINES = 47
PLANETS = 40


def read_rows(name):
    with open("assets/text/%s.txt" % name, encoding="utf-8") as f:
        return [[int(v) for v in line.split(",")] for line in f.read().split()]


# ---------------------------------------------------------------- pictures

def world(k):
    colour, band, look = WORLDS[k - 1]
    s = Svg(PLANET, PLANET)
    c = PLANET / 2
    s.circle(c, c, R + 6, fill=s.radial(c, c, R + 8, [(70, lighter(colour, 0.4), 0.5), (100, colour, 0)]))
    s.circle(c, c, R, fill=s.radial(c - 18, c - 20, R * 1.5, [(0, lighter(colour, 0.35)), (60, colour),
                                                              (100, darker(colour, 0.25))]),
             stroke=darker(colour, 0.35), width=3)
    if look in ("meadow", "jungle"):
        for dx, dy, r in [(-22, -10, 16), (18, 14, 20), (-8, 26, 10)]:
            s.circle(c + dx, c + dy, r, fill=band, opacity=0.8)
    elif look in ("ocean", "ice", "star"):
        for dy, w in [(-24, 0.7), (4, 0.95), (28, 0.6)]:
            s.ellipse(c, c + dy, R * w, 6, fill=band, opacity=0.55)
    elif look in ("desert", "gold"):
        for dx, dy, r in [(-20, -18, 9), (16, -4, 12), (-6, 22, 8), (24, 24, 6)]:
            s.circle(c + dx, c + dy, r, fill=band, opacity=0.7)
            s.circle(c + dx + 2, c + dy + 2, r * 0.6, fill=lighter(colour, 0.2), opacity=0.8)
    elif look == "lava":
        s.path("M%s %s q20 10 30 -6 t32 8" % (c - 40, c - 6), stroke="#FFB23F", width=5)
        s.path("M%s %s q18 -8 30 6 t26 -4" % (c - 34, c + 22), stroke="#FF7A1A", width=4)
    elif look == "candy":
        for i in range(5):
            a = math.pi * 2 * i / 5
            s.circle(c + math.cos(a) * 28, c + math.sin(a) * 28, 8, fill="#FFFFFF", opacity=0.7)
    elif look == "crystal":
        for dx, dy, h in [(-18, 6, 30), (6, -4, 40), (24, 12, 24)]:
            s.polygon([(c + dx, c + dy - h / 2), (c + dx + 8, c + dy), (c + dx, c + dy + h / 2), (c + dx - 8, c + dy)],
                      fill=lighter(colour, 0.5), stroke=band, width=2)
    s.ellipse(c - 20, c - 26, 16, 9, fill="#FFFFFF", opacity=0.45)
    s.write(OUT + "wk_planet_%d.svg" % k)


def tiers():
    """What a world carries further along the journey: a ring, moons, a crown of light."""
    s = Svg(220, 220)
    s.ellipse(110, 110, 100, 26, stroke="#FFE9A8", width=7, opacity=None, extra=s.stroke_opacity(0.85))
    s.ellipse(110, 110, 100, 26, stroke="#C89A2A", width=2)
    s.write(OUT + "wk_tier_1.svg")
    s = Svg(220, 220)
    s.circle(110, 110, 104, fill=s.radial(110, 110, 104, [(55, "#B8A8F0", 0.5), (100, "#B8A8F0", 0)]))
    for a, r in [(-0.6, 12), (2.4, 9), (4.0, 7)]:
        x, y = 110 + math.cos(a) * 88, 110 + math.sin(a) * 88
        s.circle(x, y, r, fill="#F5F0FF", stroke="#8A7AC8", width=2)
    s.write(OUT + "wk_tier_2.svg")
    s = Svg(220, 220)
    s.rays(110, 110, 108, 16, 0.14, "#FFE27A")
    s.circle(110, 110, 80, fill=s.radial(110, 110, 80, [(60, "#FFF3B0", 0.9), (100, "#FFE27A", 0)]))
    s.write(OUT + "wk_tier_3.svg")


def planet_parts():
    c = PLANET / 2
    s = Svg(PLANET, PLANET)
    s.circle(c, c, R + 1, fill="#1B1E4B", opacity=0.62)
    s.write(OUT + "wk_veil.svg")
    s = Svg(48, 56)
    s.path("M12 26 v-8 a12 12 0 0 1 24 0 v8", stroke="#C8C8D8", width=6)
    s.path("M6 24 h36 a4 4 0 0 1 4 4 v20 a6 6 0 0 1 -6 6 h-32 a6 6 0 0 1 -6 -6 v-20 a4 4 0 0 1 4 -4 Z",
           fill=s.linear(0, 24, 0, 54, [(0, "#FFD27A"), (100, "#E09A2A")]), stroke="#8A5A3C", width=3)
    s.circle(24, 37, 4, fill="#8A5A3C")
    s.path("M24 39 v7", stroke="#8A5A3C", width=3)
    s.write(OUT + "wk_lock.svg")
    s = Svg(52, 52)
    s.circle(26, 26, 22, fill=s.linear(0, 4, 0, 48, [(0, "#7FE08F"), (100, "#3FA85A")]), stroke="#2E8A47", width=3)
    s.path("M15 27 l8 8 l14 -16", stroke="#FFFFFF", width=6)
    s.write(OUT + "wk_bought.svg")
    s = Svg(180, 180)
    s.circle(90, 90, 86, fill=s.radial(90, 90, 86, [(58, "#FFF3B0", 0), (72, "#FFE27A", 0.9), (100, "#FFB23F", 0)]))
    s.write(OUT + "wk_glow.svg")
    s = Svg(200, 200)
    s.circle(100, 100, 96, fill=s.radial(100, 100, 96, [(0, "#FFFFFF", 1), (45, "#FFF3B0", 0.8), (100, GOLD, 0)]))
    for i in range(8):
        a = math.pi / 4 * i
        s.polygon(star4(100 + math.cos(a) * 78, 100 + math.sin(a) * 78, 14), fill="#FFFFFF")
    s.write(OUT + "wk_burst.svg")
    s = Svg(74, 66)
    s.path("M10 4 h54 a8 8 0 0 1 8 8 v34 a8 8 0 0 1 -8 8 h-44 l-14 10 l4 -10 h-0 a8 8 0 0 1 -8 -8 v-34 a8 8 0 0 1 8 -8 Z",
           fill="#FFF6E6", stroke="#8A5A3C", width=3)
    s.write(OUT + "wk_fukidashi.svg")


def icons():
    """The nine bonus kinds, centred in 56 x 56."""
    for t in range(1, 10):
        s = Svg(56, 56)
        if t == 1:  # tap value: a pointing finger with a spark
            s.path("M24 48 v-26 a5 5 0 0 1 10 0 v12 l8 2 a5 5 0 0 1 4 6 l-2 8 Z", fill="#FFD8B0", stroke="#B86A3C",
                   width=2.5)
            s.polygon(star4(16, 14, 10), fill=GOLD)
        elif t == 2:  # gem bubble yield
            s.circle(28, 28, 22, fill="#BFE8FF", stroke="#4A9BE8", width=2.5, opacity=0.8)
            gem(s, 28, 28, 12, "#E8435A")
        elif t == 3:  # auto-tap taps
            s.circle(28, 28, 22, fill="#D8F5DE", stroke="#2E8A47", width=2.5)
            s.path("M28 14 v14 l10 6", stroke="#2E8A47", width=4)
        elif t == 4:  # gold multiplier
            s.circle(28, 28, 20, fill=s.linear(0, 8, 0, 48, [(0, "#FFE27A"), (100, "#E09A2A")]), stroke="#A8701A",
                     width=3)
            s.polygon(star4(28, 28, 11), fill="#FFFFFF")
        elif t == 5:  # all production
            s.polygon([(28, 6), (46, 28), (36, 28), (36, 50), (20, 50), (20, 28), (10, 28)], fill="#FF9A3C",
                      stroke="#B8581A", width=2.5)
        elif t in (6, 7, 8):  # bubble counts and speed
            colour = {6: "#7FE08F", 7: GOLD, 8: "#BFE8FF"}[t]
            s.circle(26, 30, 18, fill=colour, stroke=darker(colour, 0.4), width=2.5, opacity=0.85)
            s.ellipse(20, 24, 6, 4, fill="#FFFFFF", opacity=0.7)
            if t == 8:
                for y in (18, 30, 42):
                    s.path("M46 %d h8" % y, stroke="#4A9BE8", width=3)
            else:
                s.path("M44 10 v12 M38 16 h12", stroke=darker(colour, 0.5), width=3.5)
        else:  # the mystic light: one half of a winged light (the other half is mirrored)
            s.path("M28 8 q-26 10 -22 40 q10 -6 22 -8 Z", fill=s.linear(0, 8, 0, 48, [(0, "#F5F0FF"), (100, "#B8A8F0")]),
                   stroke="#8A7AC8", width=2.5)
            s.circle(30, 28, 6, fill=GOLD)
        s.write(OUT + "wk_icon_%d.svg" % t)


def map_pictures():
    s = Svg(LINE_BASE, 16)
    s.path("M4 8 h92", stroke=s.linear(0, 0, LINE_BASE, 0, [(0, "#FFE27A"), (100, "#FFB23F")]), width=9)
    s.path("M4 6 h92", stroke="#FFFFFF", width=2.5, extra=s.stroke_opacity(0.7))
    s.write(OUT + "wk_line.svg")
    s = Svg(LINE_BASE, 10)
    for x in range(6, 96, 16):
        s.path("M%d 5 h7" % x, stroke="#C8C0FF", width=4, extra=s.stroke_opacity(0.45))
    s.write(OUT + "wk_undline.svg")
    s = Svg(204, 44)
    pill(s, 2, 2, 200, 40, "#3B2F7A")
    s.circle(24, 22, 11, fill=GOLD, stroke="#A8701A", width=2)
    s.write(OUT + "wk_tag.svg")
    s = Svg(840, 1160)
    s.path("M0 0 h840 v1160 h-840 Z", fill=s.linear(0, 0, 0, 1160, [(0, "#141638"), (100, "#2A1F5C")]))
    for i in range(60):
        x, y = (i * 137) % 840, (i * 211) % 1160
        s.circle(x, y, 1.5 + (i % 3), fill="#FFFFFF", opacity=0.35 + (i % 4) * 0.15)
    s.write(OUT + "wk_haikei_cover.svg")
    s = Svg(220, 90)
    for dx, dy, r in [(60, 56, 30), (100, 40, 38), (148, 52, 32), (180, 62, 22), (34, 64, 20)]:
        s.circle(dx, dy, r, fill="#E8E4FF", opacity=0.35)
    s.write(OUT + "wk_kirinuki.svg")
    s = Svg(160, 160)
    s.polygon(star4(80, 80, 76, 0.3), fill=s.radial(80, 80, 76, [(0, "#FFFFFF"), (60, GOLD), (100, "#FFB23F")]),
              stroke="#C89A2A", width=3)
    s.write(OUT + "wk_goal.svg")
    # The bought planet's bubble.
    s = Svg(292, 178)
    s.path("M20 6 h252 a14 14 0 0 1 14 14 v122 a14 14 0 0 1 -14 14 h-110 l-16 18 l-16 -18 h-110 a14 14 0 0 1 -14 -14 "
           "v-122 a14 14 0 0 1 14 -14 Z", fill=s.linear(0, 6, 0, 156, [(0, "#FFF9EE"), (100, "#FFEBCB")]),
           stroke="#8A5A3C", width=4)
    s.write(OUT + "wk_zumi.svg")


def popup_pictures():
    s = Svg(540, 600)
    panel(s, 10, 40, 520, 550)
    ribbon(s, 270, 10, 320, 64, "#FF9A3C")
    s.write(OUT + "wk_buy_panel.svg")
    s = Svg(460, 150)
    s.path("M18 4 h424 a14 14 0 0 1 14 14 v114 a14 14 0 0 1 -14 14 h-424 a14 14 0 0 1 -14 -14 v-114 a14 14 0 0 1 14 -14 Z",
           fill="#FBE1BA", stroke="#D9B48A", width=3)
    s.write(OUT + "wk_shosai_box.svg")
    for name, colour in [("wk_pill_go", "#FF9A3C"), ("wk_pill_no", "#9AA0A6"), ("wk_pill_ok", "#4CC46A")]:
        s = Svg(252, 92)
        pill(s, 6, 6, 240, 80, colour)
        s.write(OUT + name + ".svg")
    s = Svg(224, 48)
    pill(s, 2, 2, 220, 44, "#E8564A")
    s.write(OUT + "wk_off_badge.svg")
    s = Svg(84, 84)
    s.circle(42, 42, 36, fill=s.linear(0, 6, 0, 78, [(0, "#FFB0A0"), (100, "#E8564A")]), stroke="#8A2A2A", width=3)
    s.path("M28 28 l28 28 M56 28 l-28 28", stroke="#FFFFFF", width=7)
    s.write(OUT + "wk_close.svg")
    s = Svg(560, 760)
    panel(s, 10, 50, 540, 700)
    ribbon(s, 280, 14, 360, 70, "#6A5ACD")
    s.write(OUT + "wk_kanryo_panel.svg")
    s = Svg(760, 760)
    s.circle(380, 380, 370, fill=s.radial(380, 380, 370, [(0, "#FFF3B0", 0.8), (100, "#FFE27A", 0)]))
    s.rays(380, 380, 376, 20, 0.16, "#FFF6D0")
    s.write(OUT + "wk_rays.svg")
    s = Svg(380, 72)
    ribbon(s, 190, 4, 300, 56, "#4CC46A")
    s.write(OUT + "wk_chara_get.svg")
    s = Svg(220, 150)
    s.ellipse(110, 120, 100, 22, fill="#3B2F7A", opacity=0.3)
    s.circle(110, 72, 56, fill=s.radial(96, 56, 80, [(0, "#A8F0B8"), (100, "#3FA85A")]), stroke="#2E8A47", width=3)
    for i in range(4):
        a = -math.pi / 2 + (i - 1.5) * 0.5
        s.polygon(star4(110 + math.cos(a) * 82, 72 + math.sin(a) * 82, 12), fill=GOLD)
    s.write(OUT + "wk_kanryo_normal.svg")
    characters()


def characters():
    """What a purchase brings to the home planet, as the result popup shows it."""
    s = Svg(220, 170)
    s.ellipse(110, 150, 70, 12, fill="#3B2F7A", opacity=0.3)
    s.circle(110, 92, 50, fill="#FFD8B0", stroke="#B86A3C", width=3)
    s.circle(92, 86, 7, fill=BROWN)
    s.circle(128, 86, 7, fill=BROWN)
    s.path("M96 112 q14 12 28 0", stroke=BROWN, width=4)
    s.path("M70 56 q40 -40 80 0", fill="#6A5ACD", stroke="#3B2F7A", width=3)
    s.write(OUT + "wk_chara_friend.svg")
    s = Svg(220, 170)
    s.path("M40 40 h140", stroke="#8A5A3C", width=6)
    s.path("M110 40 v18", stroke="#8A5A3C", width=6)
    s.path("M60 70 h80 a30 30 0 0 1 0 60 h-80 a30 30 0 0 1 0 -60 Z", fill="#E8564A", stroke="#8A2A2A", width=3)
    s.circle(130, 100, 16, fill="#BFE8FF", stroke="#2A5FA8", width=3)
    s.path("M30 100 h30 M24 90 v20", stroke="#8A2A2A", width=5)
    s.write(OUT + "wk_chara_heri.svg")
    s = Svg(220, 170)
    s.ellipse(110, 110, 96, 42, fill=s.linear(0, 68, 0, 152, [(0, "#7FC8F5"), (100, "#2A5FA8")]), stroke="#2A5FA8",
              width=3)
    s.ellipse(80, 100, 26, 8, fill="#FFFFFF", opacity=0.5)
    for x in (40, 176):
        s.path("M%d 100 q-6 -40 6 -60" % x, stroke="#2E8A47", width=5)
    s.write(OUT + "wk_chara_ike.svg")
    s = Svg(220, 170)
    s.circle(110, 85, 80, fill=s.radial(110, 85, 80, [(0, "#FFFFFF"), (50, "#E8E0FF", 0.8), (100, "#B8A8F0", 0)]))
    s.polygon(star4(110, 85, 50, 0.25), fill="#FFFFFF")
    s.write(OUT + "wk_chara_light.svg")


# ---------------------------------------------------------------- layout

def layout():
    """Each planet's level along the graph (two worlds a level) and its place."""
    stage = read_rows("kaihou_waku")
    level = {1: 0}
    for p in range(1, PLANETS + 1):
        for far in stage[p - 1]:
            if far != p:
                level[far] = max(level.get(far, 0), level[p] + 1)
    by_level = {}
    for p, v in level.items():
        by_level.setdefault(v, []).append(p)
    place = {}
    for v, ps in by_level.items():
        ps.sort()
        wave = 50 * math.sin(v * 0.8)
        y = 400 + v * 180
        if len(ps) == 1:
            place[ps[0]] = (320 + wave, y)
        else:
            place[ps[0]] = (170 + wave, y)
            place[ps[1]] = (470 + wave, y + 40)
    return place


def line_ends(place):
    lines = read_rows("kaihou_line")
    stage = read_rows("kaihou_waku")
    ends = {}
    for p in range(1, PLANETS + 1):
        for l, far in zip(lines[p - 1], stage[p - 1]):
            a = place[p]
            b = place[far] if far != p else (place[p][0], place[p][1] + 170)
            ends[l] = (a, b)
    return ends


# ---------------------------------------------------------------- symbols

class Yaml:
    def __init__(self):
        self.out = []

    def comment(self, text):
        self.out.append("")
        for line in text.split("\n"):
            self.out.append("# " + line)

    def symbol(self, name, frames, layers, cls=None, actions=None):
        self.out.append("%s:" % name)
        if cls:
            self.out.append("  class: %s" % cls)
        self.out.append("  frames: %d" % frames)
        if actions:
            self.out.append("  actions:")
            for frame in sorted(actions):
                self.out.append("    %d: %s" % (frame, flow(actions[frame])))
        if layers:
            self.out.append("  layers:")
        for layer in layers:
            self.out.append("    - " + flow(layer))
        self.out.append("")

    def write(self):
        with open(YAML, "w", encoding="utf-8") as f:
            f.write("\n".join(self.out).lstrip("\n") + "\n")


def flow(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def rnd(v):
    return round(v, 2)


def text(size, colour, width, align="center", bold=True, outline=None, **extra):
    t = {"text": extra.pop("value", ""), "size": size, "color": colour, "bold": bold, "align": align, "width": width}
    if outline:
        t["outline"] = {"color": outline, "width": 3}
    t.update(extra)
    return t


def only(frames, total):
    """Keys that show a layer on the given frames of a clip and hide it elsewhere."""
    keys = []
    shown = None
    for f in range(1, total + 1):
        v = f in frames
        if v != shown:
            keys.append({"frame": f, "visible": v})
            shown = v
    return keys


def pop_keys(start, rest, end=None, close=None):
    """An opening with a quick overshoot from `start`, resting from `rest`; closing from `end` to `close`."""
    keys = [{"frame": 1, "visible": False}] if start > 1 else []
    keys += [{"frame": start, "visible": True, "scale": 0.6, "alpha": 0, "tween": "ease_out"},
             {"frame": start + 6, "scale": 1.08, "alpha": 1, "tween": "ease_in_out"},
             {"frame": rest, "scale": 1, "alpha": 1}]
    if end:
        keys += [{"frame": end, "scale": 1, "alpha": 1, "tween": "ease_in"}, {"frame": close, "scale": 0.6, "alpha": 0}]
    return keys


def symbols(y, place, ends):
    lock_no = [r[0] for r in read_rows("kaihou_lock_no")]
    y.out.append("# The strengthen screen and its planet map. Written by tools/art/strengthen.py: edit the")
    y.out.append("# generator and run it again rather than this file.")
    y.out.append("")
    y.symbol("KyoukaZentai", 1, [
        {"name": "bg", "picture": "kyouka_bg", "x": -100, "y": -100},
        {"name": "scroller", "symbol": "WakuseiScroll"},
        {"name": "pop_btn", "symbol": "BtnPop"},
        {"name": "buy_pop", "symbol": "WakuseiBuy", "x": -3000},
        {"name": "bokashi", "symbol": "Bokashi", "x": -3000, "y": 480},
        {"name": "_header", "symbol": "Header"},
        {"name": "kanryou_pop", "symbol": "WakuseiKanryo", "x": -3000},
        {"name": "douga_rew", "symbol": "DougaPop", "x": -3000},
        {"name": "houchi_pop", "symbol": "HouchiPop", "x": -3000},
        {"name": "click_filter", "symbol": "ClickFilter", "x": -3000, "y": 480},
    ], cls="KyoukaZentai")

    y.comment("The map between the header and the bottom bar; the cover of deep space shows once the\n"
              "list is scrolled into its lower half.")
    y.symbol("WakuseiScroll", 1, [
        {"name": "haikei_cover", "picture": "wk_haikei_cover", "x": -100, "y": -100},
        {"name": "_masker", "y": 96, "shape": [{"rect": [0, 0, 640, 690]}]},
        {"name": "_container", "symbol": "WakuseiMap"},
    ], cls="Wakusei_scroll")

    # The list's top is its origin: nothing stands above y 0.
    layers = [{"name": "top", "shape": [{"rect": [0, 0, 640, 2], "color": "#000000", "alpha": 0}]},
              {"name": "base", "picture": "wakusei_hoshi", "x": 320 - 131 * 0.5, "y": 250 - 131 * 0.5, "scale": 0.5}]
    for i, (x, yy) in enumerate([(40, 420), (420, 1300), (-20, 2200), (400, 3100)]):
        layers.append({"name": "kirinuki_%d" % (i + 1), "picture": "wk_kirinuki", "x": x, "y": yy})
    # Little inhabitants watching the journey from its edges.
    for i in range(1, 8):
        layers.append({"name": "charcter_%d" % i, "picture": "wk_chara_friend", "x": 8 if i % 2 else 566,
                       "y": 520 + i * 480, "scale": 0.3})
    for i in range(1, PLANETS + 1):
        px, py = place[i]
        side = -1 if i % 2 else 1
        layers.append({"name": "anim%d" % i, "symbol": "Kirakira", "x": rnd(px + side * 120), "y": rnd(py - 60)})
    layers.append({"name": "tree", "symbol": "Taptree", "x": 320, "y": 215, "scale": 0.42})
    gx, gy = ends[LINES][1]
    layers.append({"name": "goal", "picture": "wk_goal", "x": rnd(gx - 80), "y": rnd(gy - 80)})
    for l in range(1, LINES + 1):
        (ax, ay), (bx, by) = ends[l]
        angle = math.degrees(math.atan2(by - ay, bx - ax))
        length = math.hypot(bx - ax, by - ay) / LINE_BASE
        for name, sym in (("undLine%d", "WakuseiUnderLine"), ("line%d", "WakuseiLine")):
            layers.append({"name": name % l, "symbol": sym, "x": rnd(ax), "y": rnd(ay), "rotation": rnd(angle),
                           "scale_x": rnd(length)})
    for p in range(1, PLANETS + 1):
        px, py = place[p]
        layers.append({"name": "waku%d" % p, "symbol": "WakuseiWaku%d" % p, "x": rnd(px), "y": rnd(py),
                       "scale": rnd(0.8 + 0.012 * (p - 1))})
    layers.append({"name": "kounyu_zumi", "symbol": "KaihouZumi"})
    y.symbol("WakuseiMap", 1, layers)

    y.comment("A line: unlit on frame 1 (only its dotted under-line shows), growing on 2..16, drawn on 16.")
    y.symbol("WakuseiLine", 16, [
        {"name": "glow", "picture": "wk_line", "y": -8, "keys": [
            {"frame": 1, "visible": False},
            {"frame": 2, "visible": True, "scale_x": 0.05, "tween": "ease_out"},
            {"frame": 16, "visible": True, "scale_x": 1}]},
    ], actions={1: ["stop"]})
    y.symbol("WakuseiUnderLine", 1, [{"name": "dots", "picture": "wk_undline", "y": -5}])

    y.comment("A world centred on its origin, turned by its shake.")
    y.symbol("WakuseiLockVeil", 1, [
        {"name": "veil", "picture": "wk_veil", "x": -70, "y": -70},
        {"name": "lock", "picture": "wk_lock", "x": -24, "y": -28},
    ])
    shake = [{"frame": 1, "rotation": 0, "x": 0, "tween": "linear"}]
    for f, r, x in [(4, -14, -6), (8, 12, 5), (12, -9, -4), (16, 7, 3), (20, -4, -2), (24, 2, 1), (28, 0, 0)]:
        shake.append({"frame": f, "rotation": r, "x": x, "tween": "linear"})
    shake.append({"frame": 40, "rotation": 0, "x": 0})
    y.comment("A locked world's veil and lock; a tap shakes them (frames 1..39), at rest on 40.")
    y.symbol("WakuseiTouch", 40, [{"name": "shake", "symbol": "WakuseiLockVeil", "keys": shake}],
             actions={40: ["stop"]})
    y.comment("Unlocking, stepped by code over 60 frames: the veil lifts, the lock flies off, a burst.")
    y.symbol("WakuseiUnlock", 60, [
        {"name": "veil", "picture": "wk_veil", "x": -70, "y": -70, "keys": [
            {"frame": 1, "alpha": 1, "tween": "linear"}, {"frame": 36, "alpha": 0}]},
        {"name": "lock", "picture": "wk_lock", "keys": [
            {"frame": 1, "x": -24, "y": -28, "alpha": 1, "tween": "ease_in"},
            {"frame": 10, "x": -24, "y": -34, "alpha": 1, "tween": "ease_in"},
            {"frame": 28, "x": -24, "y": -110, "alpha": 0}]},
        {"name": "burst", "symbol": "WakuseiBurst", "keys": [
            {"frame": 1, "visible": False}, {"frame": 18, "visible": True, "scale": 0.3, "alpha": 1, "tween": "ease_out"},
            {"frame": 50, "visible": True, "scale": 1.5, "alpha": 0}]},
    ], actions={1: ["stop"]})
    y.symbol("WakuseiBurst", 1, [{"name": "burst", "picture": "wk_burst", "x": -100, "y": -100}])
    y.comment("The buyable world's blinking ring: fades in over 1..34, then blinks on 35..70.")
    y.symbol("WakuseiTenmetsu", 70, [
        {"name": "ring", "picture": "wk_glow", "x": -90, "y": -90, "keys": [
            {"frame": 1, "alpha": 0, "tween": "linear"}, {"frame": 35, "alpha": 0.35, "tween": "ease_in_out"},
            {"frame": 52, "alpha": 1, "tween": "ease_in_out"}, {"frame": 70, "alpha": 0.35}]},
    ], actions={70: [{"goto_and_play": 35}]})
    y.comment("A bought world opening, stepped by code over 23 frames.")
    y.symbol("WakuseiOpen", 23, [
        {"name": "flash", "symbol": "WakuseiBurst", "keys": [
            {"frame": 1, "scale": 0.4, "alpha": 0.2, "tween": "ease_out"}, {"frame": 9, "scale": 1.2, "alpha": 1,
                                                                               "tween": "ease_in"},
            {"frame": 23, "scale": 1.8, "alpha": 0}]},
    ], actions={1: ["stop"]})
    y.comment("The bonus kinds 1..9, one a frame, centred.")
    y.symbol("BonusIcon", 9, [
        {"name": "icon%d" % t, "picture": "wk_icon_%d" % t, "x": -28, "y": -28, "keys": only({t}, 9)}
        for t in range(1, 10)], actions={1: ["stop"]})
    y.symbol("WakuseiFukidashi", 9, [
        {"name": "bubble", "picture": "wk_fukidashi", "x": 40, "y": -74},
        {"name": "icon", "symbol": "BonusIcon", "x": 77, "y": -45, "scale": 0.72,
         "keys": [{"frame": t, "child_frame": t} for t in range(1, 10)]},
    ], actions={1: ["stop"]})

    y.comment("The forty worlds of the map. Frames: 1 bought, 2 locked, 3 unlocking, 4 buyable,\n"
              "6 opening after the purchase. They grow and gain rings, moons and crowns along the journey.")
    for p in range(1, PLANETS + 1):
        tier = (p - 1) // 10
        layers = []
        if tier:
            layers.append({"name": "tier", "picture": "wk_tier_%d" % tier, "x": -110, "y": -110})
        layers += [
            {"name": "body", "picture": "wk_planet_%d" % lock_no[p - 1], "x": -70, "y": -70},
            {"name": "bought", "picture": "wk_bought", "x": 24, "y": 22, "keys": only({1}, 6)},
            {"name": "touch", "symbol": "WakuseiTouch", "keys": only({2}, 6)},
            {"name": "_in1", "symbol": "WakuseiUnlock", "keys": only({3}, 6)},
            {"name": "tenmetsu", "symbol": "WakuseiTenmetsu", "keys": only({4, 5}, 6)},
            {"name": "_in4", "symbol": "WakuseiOpen", "keys": only({6}, 6)},
            {"name": "fukidashi", "symbol": "WakuseiFukidashi", "keys": only({2, 3, 4, 5}, 6)},
            {"name": "hit", "hit_area": True, "shape": [{"rect": [-70, -70, 140, 140], "color": "#FFFFFF",
                                                           "alpha": 0}]},
        ]
        y.symbol("WakuseiWaku%d" % p, 6, layers, actions={1: ["stop"]})

    y.comment("A price tag under a buyable world: the number and its unit.")
    y.symbol("Kingaku", 1, [
        {"name": "back", "picture": "wk_tag", "x": -102, "y": -22},
        {"name": "_in", "x": -76, "y": -14, "text": text(24, "#FFFFFF", 122, align="right", outline="#1B1E4B")},
        {"name": "_in_tani", "x": 48, "y": -14, "text": text(24, GOLD, 50, align="left", outline="#1B1E4B")},
    ])

    y.comment("The bubble over a bought world, its tail tip at its origin.")
    y.symbol("KaihouZumi", 1, [
        {"name": "waku", "picture": "wk_zumi", "x": -146, "y": -176},
        {"name": "shosai", "symbol": "ZumiShosai"},
    ], cls="KaihouZumi")
    y.symbol("ZumiShosai", 1, [
        {"name": "kouka1", "symbol": "BonusIcon", "x": -104, "y": -104},
        {"name": "kouka2", "symbol": "BonusIcon", "x": 104, "y": -104},
        {"name": "title", "x": -70, "y": -156, "text": text(22, "#2E8A47", 140, value="구입 완료")},
        {"name": "setsumei", "x": -70, "y": -126, "text": text(20, BROWN, 140, multiline=True, word_wrap=True,
                                                                  height=96, leading=2)},
    ])
    buy_popup(y)
    result_popup(y)


def buy_popup(y):
    y.comment("The buy popup over its own blur: frame 1 the buy form, 2 the cannot-buy form. Both\n"
              "panels open on 2..18 and close on 19..23; every part is centred on the panel's middle.")
    y.symbol("WakuseiBuy", 2, [
        {"name": "bokashi", "symbol": "Bokashi", "x": 320, "y": 480},
        {"name": "kounyu", "symbol": "WakuseiKounyu", "x": 320, "y": 500, "keys": only({1}, 2)},
        {"name": "noKounyu", "symbol": "WakuseiNoKounyu", "x": 320, "y": 500, "keys": only({2}, 2)},
        {"name": "anim_ok", "symbol": "WakuseiAnimOk", "x": 320, "y": 720},
        {"name": "toOk", "symbol": "WakuseiBuyOk", "x": 320, "y": 720},
        {"name": "toClose", "symbol": "WakuseiClose", "x": 566, "y": 256},
    ], cls="wakusei_buy", actions={1: ["stop"]})
    panel_keys = pop_keys(2, 14, 19, 23)
    y.symbol("WakuseiKounyu", 23, [{"name": "_in", "symbol": "WakuseiKounyuIn", "keys": panel_keys}],
             actions={1: ["stop"]})
    y.symbol("WakuseiKounyuIn", 1, [
        {"name": "back", "symbol": "WakuseiBuyBack"},
        {"name": "title", "x": -150, "y": -266, "text": text(34, "#FFFFFF", 300, value="행성 구입", outline="#B8581A")},
        {"name": "_lock", "symbol": "WakuseiLockPic"},
        {"name": "shosai", "symbol": "WakuseiShosai"},
        {"name": "label", "x": -220, "y": 130, "text": text(26, BROWN, 100, align="left", value="가격")},
        {"name": "kingaku", "x": -130, "y": 120, "text": text(40, BROWN, 250, align="right", outline="#FFF6E6")},
        {"name": "kingaku_tani", "x": 126, "y": 120, "text": text(40, "#E0701A", 90, align="left",
                                                                    outline="#FFF6E6")},
    ])
    y.symbol("WakuseiNoKounyu", 23, [
        {"name": "back", "symbol": "WakuseiNoBack", "keys": panel_keys},
        {"name": "_lock", "symbol": "WakuseiLockPic", "keys": panel_keys},
        {"name": "shosai", "symbol": "WakuseiShosai", "keys": panel_keys},
        {"name": "jouhou", "symbol": "WakuseiJouhou", "keys": panel_keys},
    ], actions={1: ["stop"]})
    y.symbol("WakuseiBuyBack", 1, [{"name": "panel", "picture": "wk_buy_panel", "x": -270, "y": -300}])
    y.symbol("WakuseiNoBack", 1, [
        {"name": "panel", "picture": "wk_buy_panel", "x": -270, "y": -300},
        {"name": "title", "x": -150, "y": -266, "text": text(34, "#FFFFFF", 300, value="잠긴 행성", outline="#B8581A")},
    ])
    y.symbol("WakuseiJouhou", 2, [
        {"name": "mes", "x": -230, "y": 118, "text": text(20, BROWN, 460, multiline=True, height=60, leading=4,
                                                           value="아직 구입할 수 없는 행성이에요.\r선으로 이어진 행성을 먼저 구입하세요.")},
    ], actions={1: ["stop"]})
    y.comment("The bonus of a planet: its two icons and its description, below the planet picture.")
    y.symbol("WakuseiShosai", 1, [
        {"name": "box", "picture": "wk_shosai_box", "x": -230, "y": -30},
        {"name": "kouka1", "symbol": "BonusIcon", "x": -180, "y": 45, "scale": 1.2},
        {"name": "kouka2", "symbol": "BonusIcon", "x": 180, "y": 45, "scale": 1.2},
        {"name": "setsumei", "x": -136, "y": -8, "text": text(24, BROWN, 272, multiline=True, word_wrap=True,
                                                                 height=110, leading=4)},
    ])
    y.comment("The planet picture of the popups, one world a frame (kaihou_lock_no).")
    y.symbol("WakuseiLockPic", 10, [
        {"name": "_in%d" % k, "symbol": "WakuseiPopPlanet%d" % k, "y": -130, "keys": only({k}, 10)}
        for k in range(1, 11)], actions={1: ["stop"]})
    for k in range(1, 11):
        y.symbol("WakuseiPopPlanet%d" % k, 4, [
            {"name": "body", "picture": "wk_planet_%d" % k, "x": -91, "y": -91, "scale": 1.3},
            {"name": "touch", "symbol": "WakuseiTouch", "scale": 1.3, "keys": only({2}, 4)},
            {"name": "tenmetsu", "symbol": "WakuseiTenmetsu", "scale": 1.3, "keys": only({4}, 4)},
            {"name": "fukidashi", "symbol": "WakuseiFukidashi", "scale": 1.3},
        ], actions={1: ["stop"]})
    y.comment("The buy button: 1 affordable, 2 short of points (its refusal badge `off` shakes on 1..10\n"
              "and rests on 11), 3 the cannot-buy form's OK.")
    y.symbol("WakuseiBuyOk", 3, [
        {"name": "go", "picture": "wk_pill_go", "x": -126, "y": -46, "keys": only({1}, 3)},
        {"name": "no", "picture": "wk_pill_no", "x": -126, "y": -46, "keys": only({2}, 3)},
        {"name": "ok", "picture": "wk_pill_ok", "x": -126, "y": -46, "keys": only({3}, 3)},
        {"name": "label", "x": -110, "y": -24, "text": text(34, "#FFFFFF", 220, value="구입하기", outline="#B8581A"),
         "keys": only({1}, 3)},
        {"name": "label_ok", "x": -110, "y": -24, "text": text(34, "#FFFFFF", 220, value="확인", outline="#2E8A47"),
         "keys": only({3}, 3)},
        {"name": "off", "symbol": "WakuseiOff", "keys": only({2}, 3)},
    ], actions={1: ["stop"]})
    wobble = [{"frame": 1, "x": 0, "tween": "linear"}]
    for f, x in [(2, -14), (4, 12), (6, -9), (8, 6), (10, -2)]:
        wobble.append({"frame": f, "x": x, "tween": "linear"})
    wobble.append({"frame": 11, "x": 0})
    y.symbol("WakuseiOff", 11, [{"name": "badge", "symbol": "WakuseiOffBadge", "keys": wobble}],
             actions={1: ["stop"]})
    y.symbol("WakuseiOffBadge", 1, [
        {"name": "pill", "picture": "wk_off_badge", "x": -112, "y": -24},
        {"name": "label", "x": -106, "y": -14, "text": text(24, "#FFFFFF", 212, value="포인트가 부족해요")},
    ])
    y.comment("The glow behind an affordable buy button; its `off` has nothing to show.")
    y.symbol("WakuseiAnimOk", 3, [
        {"name": "glow", "symbol": "WakuseiOkGlow", "keys": only({1}, 3)},
        {"name": "off", "symbol": "WakuseiOffEmpty"},
    ], actions={1: ["stop"]})
    y.symbol("WakuseiOkGlow", 24, [
        {"name": "ring", "picture": "wk_glow", "x": -150, "y": -60, "scale_y": 0.67, "keys": [
            {"frame": 1, "alpha": 0.2, "scale_x": 1.6, "tween": "ease_in_out"},
            {"frame": 12, "alpha": 0.8, "scale_x": 1.7, "tween": "ease_in_out"},
            {"frame": 24, "alpha": 0.2, "scale_x": 1.6}]},
    ])
    y.symbol("WakuseiOffEmpty", 11, [], actions={1: ["stop"]})
    y.symbol("WakuseiClose", 1, [{"name": "x", "picture": "wk_close", "x": -42, "y": -42}])


def result_popup(y):
    y.comment("The result popup: `_in` rests on 2, code steps it to 125 (the sounds at 3 and 55, the\n"
              "buttons from 101), and 126 is its closed frame. The sparkles stop in pairs on 81..88.")
    y.symbol("WakuseiKanryo", 1, [
        {"name": "dummy", "shape": [{"rect": [-100, -100, 840, 1160], "color": "#000000", "alpha": 0}]},
        {"name": "_in", "symbol": "WakuseiKanryoIn", "x": 320, "y": 450},
    ], cls="Wakusei_kanryo")
    late = lambda start: [{"frame": 1, "alpha": 0}, {"frame": start, "alpha": 0, "tween": "ease_out"},
                          {"frame": start + 8, "alpha": 1}, {"frame": 125, "alpha": 1}, {"frame": 126, "alpha": 0}]
    layers = [
        {"name": "rays", "symbol": "WakuseiRays", "keys": [
            {"frame": 1, "visible": False}, {"frame": 3, "visible": True, "scale": 0.3, "alpha": 0, "rotation": 0,
                                             "tween": "ease_out"},
            {"frame": 24, "scale": 1, "alpha": 0.9, "rotation": 20, "tween": "linear"},
            {"frame": 125, "scale": 1, "alpha": 0.9, "rotation": 110}, {"frame": 126, "visible": False}]},
        {"name": "back", "symbol": "WakuseiKanryoBack", "keys": pop_keys(3, 13) + [{"frame": 126, "visible": False}]},
        {"name": "houseki_ki", "symbol": "WakuseiKanryoTree", "y": -150,
         "keys": pop_keys(8, 18) + [{"frame": 126, "visible": False}]},
        {"name": "lv_up_shurui", "symbol": "BonusIcon", "x": -150, "y": 20,
         "keys": pop_keys(40, 50) + [{"frame": 126, "visible": False}]},
        {"name": "joushou", "symbol": "WakuseiJoushou", "x": 40, "y": 20,
         "keys": pop_keys(56, 66) + [{"frame": 126, "visible": False}]},
        {"name": "normal", "picture": "wk_kanryo_normal", "x": -110, "y": 100, "keys": late(72)},
        {"name": "character", "symbol": "WakuseiCharacter", "y": 205, "scale": 0.7, "keys": late(72)},
        {"name": "chara_get", "symbol": "WakuseiCharaGet", "y": 110, "keys": late(80)},
    ]
    spots = [(-230, -260), (230, -250), (-250, -40), (250, -20), (-200, 200), (220, 190), (-120, -300),
             (130, -310), (-260, 120), (260, 110), (-60, 280), (70, 290), (-180, -150), (190, -160)]
    for i, (sx, sy) in enumerate(spots):
        layers.append({"name": "kirakira%d" % (i + 1), "symbol": "Kirakira", "x": sx, "y": sy, "keys": late(20)})
    layers += [
        {"name": "toOk", "symbol": "PopupButtonOk", "x": -130, "y": 318, "keys": late(101)},
        {"name": "toTweet", "symbol": "PopupButtonShare", "x": 130, "y": 318, "keys": late(101)},
    ]
    stops = {81: [1, 2], 82: [3, 4, 5, 6], 83: [7, 8], 84: [9, 10], 86: [11, 12], 88: [13, 14]}
    actions = {1: [{"goto_and_stop": 2}], 2: ["stop"]}
    for f, ks in stops.items():
        actions[f] = [{"stop_child": "kirakira%d" % k} for k in ks]
    actions[126] = ["stop"]
    y.symbol("WakuseiKanryoIn", 126, layers, actions=actions)
    y.symbol("WakuseiCharaGet", 1, [
        {"name": "ribbon", "picture": "wk_chara_get", "x": -190, "y": -36},
        {"name": "label", "x": -150, "y": -20, "text": text(26, "#FFFFFF", 300, value="새로운 친구가 생겼어요!",
                                                             outline="#2E8A47")},
    ])
    y.symbol("WakuseiRays", 1, [{"name": "rays", "picture": "wk_rays", "x": -380, "y": -380}])
    y.symbol("WakuseiKanryoBack", 1, [
        {"name": "panel", "picture": "wk_kanryo_panel", "x": -280, "y": -380},
        {"name": "title", "x": -170, "y": -356, "text": text(36, "#FFFFFF", 340, value="행성 발전!", outline="#3B2F7A")},
    ])
    y.symbol("WakuseiKanryoTree", 1, [
        {"name": "base", "picture": "wakusei_hoshi", "x": -131 * 0.55, "y": 60 - 131 * 0.55, "scale": 0.55},
        {"name": "tap_tree", "symbol": "Taptree", "y": 40, "scale": 0.5},
    ])
    y.symbol("WakuseiJoushou", 1, [
        {"name": "label", "x": -80, "y": -44, "text": text(24, BROWN, 240, value="효과 상승")},
        {"name": "bairitsu", "x": -80, "y": -12, "text": text(44, "#E0701A", 240, outline="#FFF6E6")},
    ])
    y.comment("What the purchase brought home: 1 a new friend, 2 the helicopter (its stage in `_in1`),\n"
              "3 the pond (its stage in `_in2`), 4 the mystic light.")
    y.symbol("WakuseiCharacter", 4, [
        {"name": "friend", "picture": "wk_chara_friend", "x": -110, "y": -85, "keys": only({1}, 4)},
        {"name": "_in1", "symbol": "WakuseiCharaStage8", "keys": only({2}, 4)},
        {"name": "_in2", "symbol": "WakuseiCharaStage7", "keys": only({3}, 4)},
        {"name": "light", "picture": "wk_chara_light", "x": -110, "y": -85, "keys": only({4}, 4)},
    ], actions={1: ["stop"]})
    for n, pic in ((8, "wk_chara_heri"), (7, "wk_chara_ike")):
        y.symbol("WakuseiCharaStage%d" % n, n, [
            {"name": "pic", "symbol": "WakuseiCharaPic%d" % n,
             "keys": [{"frame": f, "scale": rnd(0.75 + 0.05 * f)} for f in range(1, n + 1)]},
            {"name": "stage", "x": 40, "y": -90, "text": text(22, "#FFFFFF", 70, outline="#3B2F7A", value="Lv.UP")},
        ], actions={1: ["stop"]})
        y.symbol("WakuseiCharaPic%d" % n, 1, [{"name": "pic", "picture": pic, "x": -110, "y": -85}])


def main():
    for k in range(1, 11):
        world(k)
    tiers()
    planet_parts()
    icons()
    map_pictures()
    popup_pictures()
    place = layout()
    y = Yaml()
    symbols(y, place, line_ends(place))
    y.write()


if __name__ == "__main__":
    main()
