"""The planet's inhabitants and the jewel lights: the pictures of the
helicopter at its eight building stages, the pond at its seven stages, the
angler beside the pond, the two walkers with their shadow, and the symbols in
assets/art/chara.yaml (CharaHeri, CharaIke, CharaTsuri, Chibi1, Chibi2,
FlyJewel with its eight light groups).

Every character is placed by planet.py in the planet's inner art, whose
origin is the planet's centre (radius 125). A walker's origin is a little
above its feet (the code keeps it 118 to 139 units above the centre, which
puts the feet on the top of the planet); its shadow starts at the feet and
points along its own x axis, away from the light above the planet. The
helicopter is seen from the front, so it needs no facing when it flies.
The pictures are rasterised at x2.5 like the tree's, for the leaving zoom.

Run: python3 tools/art/chara.py   (writes assets/pictures/*.svg and assets/art/chara.yaml)
"""
import math
import os

from svg import Svg, darker, lighter, star4
from planet import layer, SWAY_FRAMES

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PICTURES = os.path.join(ROOT, "assets", "pictures")
ART = os.path.join(ROOT, "assets", "art", "chara.yaml")

SCALE = 2.5
HERI_STAGES = 8
IKE_STAGES = 7
LIGHT_GROUPS = 8
LIGHT_FRAMES = 531
LIGHT_JEWELS = 4
OUTLINE = "#3E2A4F"

HERI = (64, 56, 32, 44)         # canvas w, h and where the origin (the ground under it) sits
IKE = (120, 56, 60, 28)         # the pond's centre at the origin
TSURI = (56, 48, 14, 40)        # the angler's seat at the origin, the rod reaching left
CHIBI = (28, 38, 14, 29)        # feet at y = +8 below the origin
SHADOW = (24, 10, 4, 5)         # starts at the feet, reaches along +x
ROTOR_Y = -42                   # the complete helicopter's mast top, above its origin

# The two walkers: hat, coat and hat trim.
CHIBI_LOOKS = {1: ("#FF9A3C", "#5CC6A8", "#FFE36A"), 2: ("#6C8CFF", "#FF8AC0", "#FFFFFF")}


# ---- pictures -------------------------------------------------------------

def heri(stage):
    w, h, ox, oy = HERI
    svg = Svg(w, h)
    cx, ground = ox, oy
    body = ("#B8BEC8", "#8E96A4") if stage <= 3 else ("#FFB23F", "#E07A1A")
    if stage == 7:                                          # the pad it waits on
        svg.ellipse(cx, ground + 2, 30, 7, fill="#5A5F7A", stroke=OUTLINE, width=1.5)
        svg.ellipse(cx, ground + 1, 24, 5, fill="#787E9A")
        svg.path("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (
            cx - 5, ground - 2, cx - 5, ground + 4, cx + 5, ground - 2, cx + 5, ground + 4, cx - 5, ground + 1, cx + 5,
            ground + 1), stroke="#FFFFFF", width=1.6)
        for dx in (-26, 26):
            svg.circle(cx + dx, ground + 1, 2.2, fill="#FFE36A", stroke="#C08A10", width=0.8)
    if stage <= 2:                                          # a crate of parts, then the first frame on it
        svg.polygon([(cx - 16, ground - 14), (cx + 16, ground - 14), (cx + 16, ground), (cx - 16, ground)],
                    fill="#C89060", stroke="#6E4A2E", width=2)
        svg.path("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (cx - 16, ground - 7, cx + 16, ground - 7,
                                                                cx - 4, ground - 14, cx - 4, ground), stroke="#8A5A3C",
                 width=1.4)
        svg.path("M%.1f %.1f L%.1f %.1f" % (cx + 8, ground - 14, cx + 20, ground - 34), stroke="#9AA0A6", width=3)
        svg.ellipse(cx + 20, ground - 35, 9, 2.2, fill="#C8CED8", stroke=OUTLINE, width=1,
                    extra=' transform="rotate(-60 %.1f %.1f)"' % (cx + 20, ground - 35))
        if stage == 2:
            svg.circle(cx - 4, ground - 26, 11, stroke="#8E96A4", width=2.4)
            svg.path("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (cx - 15, ground - 26, cx + 7, ground - 26,
                                                                    cx - 4, ground - 37, cx - 4, ground - 15),
                     stroke="#8E96A4", width=1.6)
        return svg
    top = ground - 8 if stage >= 5 else ground
    cab_y = top - 14
    if stage >= 5:                                          # the skids
        for dx in (-11, 11):
            svg.path("M%.1f %.1f L%.1f %.1f" % (cx + dx, cab_y + 8, cx + dx * 1.3, ground - 1), stroke="#5A5F7A",
                     width=2)
        svg.path("M%.1f %.1f L%.1f %.1f" % (cx - 22, ground - 1, cx + 22, ground - 1), stroke="#5A5F7A", width=2.6)
    if stage >= 6:                                          # the mast
        svg.path("M%.1f %.1f L%.1f %.1f" % (cx, cab_y - 12, cx, cab_y - 20), stroke="#5A5F7A", width=3)
    svg.circle(cx, cab_y, 15, fill=svg.radial(cx - 5, cab_y - 6, 20, [(0, lighter(body[0], 0.4)), (60, body[0]),
                                                                       (100, body[1])]),
               stroke=darker(body[1], 0.35), width=2.2)
    if stage >= 4:                                          # the window, and a pilot once it is nearly ready
        svg.ellipse(cx, cab_y - 2, 10, 8, fill=svg.linear(0, cab_y - 10, 0, cab_y + 6, [(0, "#DFF8FF"), (100, "#6FB8E8")]),
                    stroke="#2F6F9A", width=1.4)
        if stage >= 7:
            svg.circle(cx, cab_y + 1, 4.5, fill="#FFE0C0", stroke="#A8704A", width=0.8)
            svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 4.5, cab_y, cx, cab_y - 7, cx + 4.5, cab_y),
                     fill="#4CC46A")
        svg.ellipse(cx - 4, cab_y - 6, 3, 1.6, fill="#FFFFFF", opacity=0.85)
    else:
        svg.path("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (cx - 8, cab_y - 4, cx + 8, cab_y - 4, cx - 8,
                                                                cab_y + 4, cx + 8, cab_y + 4), stroke="#7A808E",
                 width=1.2)
    if stage in (6, 7):                                     # the blade at rest
        svg.ellipse(cx, cab_y - 20, 28, 2.4, fill="#5A5F7A", stroke=OUTLINE, width=1)
    if stage == 3:
        svg.ellipse(cx + 18, ground - 3, 8, 3, fill="#C89060", stroke="#6E4A2E", width=1.4)
    return svg


def rotor():
    svg = Svg(64, 8)
    svg.ellipse(32, 4, 30, 2.6, fill="#5A5F7A", stroke=OUTLINE, width=1)
    svg.ellipse(32, 4, 30, 3.6, fill="#FFFFFF", opacity=0.25)
    svg.circle(32, 4, 3, fill="#FFE36A", stroke=OUTLINE, width=1)
    return svg


def pond(stage):
    w, h, ox, oy = IKE
    svg = Svg(w, h)
    # (half width, half height, centre shift) per stage: growing, wide at 5 and 6, round and tidy at 7
    rx, ry, shift = {1: (12, 5, 0), 2: (20, 8, 0), 3: (27, 10, 0), 4: (31, 12, 0), 5: (52, 16, 8), 6: (54, 17, 8),
                     7: (30, 12, 0)}[stage]
    cx, cy = ox + shift, oy
    if stage == 7:                                          # a stone rim
        svg.ellipse(cx, cy + 1, rx + 5, ry + 4, fill="#C8C0D8", stroke="#6A6280", width=2)
    svg.ellipse(cx, cy + 2, rx + 2, ry + 2, fill="#1F6A7A", opacity=0.6)
    svg.ellipse(cx, cy, rx, ry, fill=svg.linear(0, cy - ry, 0, cy + ry, [(0, "#BFF4FF"), (100, "#4FA8E0")]),
                stroke="#2F6F9A", width=1.6)
    svg.ellipse(cx - rx * 0.35, cy - ry * 0.35, rx * 0.3, ry * 0.2, fill="#FFFFFF", opacity=0.8)
    if stage >= 2 and stage != 7:                           # reeds at its left end
        for k, dx in enumerate((-3, 0, 3)):
            x = cx - rx - 1 + dx
            svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x, cy + 2, x - 1, cy - 8, x + (k - 1) * 2, cy - 14 - k * 2),
                     stroke="#3A9A52", width=1.6)
        svg.ellipse(cx - rx - 1, cy - 11, 1.6, 3.5, fill="#8A5A3C")
    if stage >= 3 and stage != 7:                           # lily pads with a flower
        for x, y, r in ((0.35, 0.1, 4), (-0.15, 0.35, 3.2), (0.6, -0.3, 2.6)):
            svg.path("M%.1f %.1f A%.1f %.1f 0 1 1 %.1f %.1f Z" % (cx + rx * x, cy + ry * y, r, r * 0.6,
                                                                   cx + rx * x + r * 0.7, cy + ry * y - r * 0.3),
                     fill="#5CC66A", stroke="#2F7A3E", width=0.8)
        svg.circle(cx + rx * 0.35, cy + ry * 0.1 - 1, 1.8, fill="#FF8AC0")
    if stage >= 4 and stage != 7:                           # a duck
        dx, dy = cx - rx * 0.3, cy - 1
        svg.ellipse(dx, dy, 5, 3.2, fill="#FFF6E6", stroke="#8A5A3C", width=1)
        svg.circle(dx + 4, dy - 3.5, 2.6, fill="#FFF6E6", stroke="#8A5A3C", width=1)
        svg.polygon([(dx + 6.2, dy - 3.8), (dx + 9, dy - 3), (dx + 6.2, dy - 2.6)], fill="#FF9A3C")
    if stage == 6:                                          # an arched bridge across
        bx = cx + rx * 0.45
        svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (bx - 14, cy + ry - 2, bx, cy - ry - 6, bx + 14, cy + ry - 2),
                 stroke="#6E4A2E", width=5)
        svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (bx - 14, cy + ry - 2, bx, cy - ry - 6, bx + 14, cy + ry - 2),
                 stroke="#C89060", width=2.6)
    if stage == 7:                                          # a crystal fountain
        svg.polygon([(cx - 4, cy + 2), (cx, cy - 14), (cx + 4, cy + 2)], fill="#D8F0FF", stroke="#3F6FB8", width=1.2)
        for side in (-1, 1):
            svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx, cy - 14, cx + side * 10, cy - 22, cx + side * 16, cy - 2),
                     stroke="#BFF4FF", width=1.6)
        svg.polygon(star4(cx, cy - 18, 5, 0.3), fill="#FFFFFF")
    return svg


def angler():
    w, h, ox, oy = TSURI
    svg = Svg(w, h)
    cx, seat = ox + 16, oy
    svg.path("M%.1f %.1f L%.1f %.1f" % (cx - 4, seat - 14, cx - 30, seat - 34), stroke="#8A5A3C", width=1.8)
    svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 30, seat - 34, cx - 35, seat - 20, cx - 34, seat - 4),
             stroke="#FFFFFF", width=0.8)
    svg.circle(cx - 34, seat - 3, 1.8, fill="#FF5A5A", stroke="#FFFFFF", width=0.6)
    svg.ellipse(cx, seat - 6, 10, 8, fill=svg.linear(0, seat - 14, 0, seat, [(0, "#FFD3A0"), (100, "#E8A060")]),
                stroke="#9A6030", width=1.6)                 # a round fox-like body sitting
    svg.circle(cx, seat - 19, 9, fill=svg.radial(cx - 3, seat - 22, 12, [(0, "#FFE6C8"), (100, "#F0B070")]),
               stroke="#9A6030", width=1.6)
    for side in (-1, 1):
        svg.polygon([(cx + side * 3, seat - 27), (cx + side * 8, seat - 33), (cx + side * 8.5, seat - 23)],
                    fill="#F0B070", stroke="#9A6030", width=1.2)
    svg.circle(cx - 3, seat - 19, 1.3, fill=OUTLINE)
    svg.circle(cx + 3, seat - 19, 1.3, fill=OUTLINE)
    svg.ellipse(cx - 5.5, seat - 16, 1.8, 1, fill="#FF8AC0", opacity=0.7)
    svg.ellipse(cx + 5.5, seat - 16, 1.8, 1, fill="#FF8AC0", opacity=0.7)
    svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx + 9, seat - 4, cx + 17, seat - 8, cx + 14, seat - 16),
             stroke="#9A6030", width=4)                      # the tail
    svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx + 9, seat - 4, cx + 17, seat - 8, cx + 14, seat - 16),
             stroke="#FFD3A0", width=2.2)
    svg.circle(cx - 6, seat - 12, 2.2, fill="#FFE6C8", stroke="#9A6030", width=1)   # the paw on the rod
    return svg


def chibi(no):
    w, h, ox, oy = CHIBI
    hat, coat, trim = CHIBI_LOOKS[no]
    svg = Svg(w, h)
    cx, feet = ox, oy + 8
    for dx in (-3.5, 3.5):
        svg.ellipse(cx + dx, feet - 1.5, 3, 1.8, fill="#6E4A2E", stroke=OUTLINE, width=1)
    svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx - 7, feet - 2, cx - 7, feet - 13, cx, feet - 13, cx + 7, feet - 13, cx + 7, feet - 2),
        fill=svg.linear(0, feet - 13, 0, feet, [(0, lighter(coat, 0.25)), (100, darker(coat, 0.15))]),
        stroke=darker(coat, 0.45), width=1.4)
    svg.circle(cx, feet - 18, 7, fill=svg.radial(cx - 2, feet - 20, 9, [(0, "#FFF1E0"), (100, "#F6C9A0")]),
               stroke="#A8704A", width=1.3)
    svg.circle(cx + 1.8, feet - 18, 1.1, fill=OUTLINE)       # it looks the way it walks (+x)
    svg.circle(cx + 4.8, feet - 18, 1.1, fill=OUTLINE)
    svg.ellipse(cx + 5.3, feet - 15.6, 1.4, 0.8, fill="#FF8AC0", opacity=0.7)
    svg.polygon([(cx - 8, feet - 21), (cx + 8, feet - 21), (cx + 2, feet - 35)], fill=hat,
                stroke=darker(hat, 0.45), width=1.3)
    svg.ellipse(cx, feet - 21, 8.5, 2, fill=darker(hat, 0.15), stroke=darker(hat, 0.45), width=1)
    svg.polygon(star4(cx + 2, feet - 35, 3, 0.3), fill=trim)
    return svg


def shadow():
    w, h, ox, oy = SHADOW
    svg = Svg(w, h)
    svg.ellipse(ox + 5, oy, 8, 4, fill=svg.radial(ox + 3, oy, 9, [(0, "#10102A", 0.38), (100, "#10102A", 0)]))
    return svg


PICTURES_MADE = {"chara_heri_rotor": rotor, "chara_tsuri": angler, "chara_shadow": shadow}
for _s in range(1, HERI_STAGES + 1):
    PICTURES_MADE["chara_heri%d" % _s] = (lambda s: lambda: heri(s))(_s)
for _s in range(1, IKE_STAGES + 1):
    PICTURES_MADE["chara_ike%d" % _s] = (lambda s: lambda: pond(s))(_s)
for _n in (1, 2):
    PICTURES_MADE["chara_chibi%d" % _n] = (lambda k: lambda: chibi(k))(_n)


# ---- symbols --------------------------------------------------------------

def looks(out, prefix, stages, box):
    """One picture layer per stage, shown only on its own frame."""
    for s in range(1, stages + 1):
        keys = [{"frame": 1, "visible": s == 1}]
        if s > 1:
            keys.append({"frame": s, "visible": True})
        if s < stages:
            keys.append({"frame": s + 1, "visible": False})
        layer(out, "look%d" % s, {"picture": "%s%d" % (prefix, s), "raster_scale": SCALE},
              {"x": -box[2], "y": -box[3]}, keys)


def light_path(g, frame):
    """Where a jewel of group g is on its frame: a tilted loop around the crown, nearer (larger) below."""
    rx = 150 + 14 * g
    ry = 46 + 7 * (g % 4)
    tilt = math.radians((-14, 10, -6, 16, 4, -18, 12, -10)[g - 1])
    turn = 1 if g % 2 else -1
    a = (g * 0.9 + turn * 2 * math.pi * 1.5 * (frame - 2) / (LIGHT_FRAMES - 2))
    x, y = rx * math.cos(a), ry * math.sin(a)
    cx, cy = 0, -250 + 10 * (g % 3)
    px = cx + x * math.cos(tilt) - y * math.sin(tilt)
    py = cy + x * math.sin(tilt) + y * math.cos(tilt)
    near = (math.sin(a) + 1) / 2
    fade = min(1.0, (frame - 2) / 24.0, (LIGHT_FRAMES - frame) / 24.0)
    return px, py, 0.42 + 0.22 * near, max(0.0, fade) * (0.7 + 0.3 * near)


def symbols():
    out = ["# The planet's inhabitants and jewel lights. Written by tools/art/chara.py; change the script and run",
           "# it again rather than editing this file.", ""]

    out += ["# The helicopter (chara_1): frame s is building stage s; at 8 it is complete, its rotor turning.",
            "CharaHeri:", "  class: MoveHeri", "  frames: %d" % HERI_STAGES, "  actions:", "    1: [stop]", "  layers:"]
    looks(out, "chara_heri", HERI_STAGES, HERI)
    layer(out, "rotor", {"symbol": "CharaHeriRotor"}, {"y": ROTOR_Y},
          [{"frame": 1, "visible": False}, {"frame": HERI_STAGES, "visible": True}])
    out += ["CharaHeriRotor:", "  frames: 4", "  layers:"]
    layer(out, "blade", {"symbol": "CharaHeriBlade"}, keys=[
        {"frame": 1, "scale_x": 1.0}, {"frame": 2, "scale_x": 0.35}, {"frame": 3, "scale_x": -1.0},
        {"frame": 4, "scale_x": -0.35}])
    out += ["CharaHeriBlade:", "  frames: 1", "  layers:"]
    layer(out, "blade", {"picture": "chara_heri_rotor", "raster_scale": SCALE}, {"x": -32, "y": -4})

    out += ["", "# The pond (chara_2): frame s is pond stage s. Wide at 5 and 6, where the angler makes way.",
            "CharaIke:", "  frames: %d" % IKE_STAGES, "  actions:", "    1: [stop]", "  layers:"]
    looks(out, "chara_ike", IKE_STAGES, IKE)

    out += ["", "# The angler beside the pond (chara_3), its float bobbing.",
            "CharaTsuri:", "  frames: %d" % SWAY_FRAMES, "  layers:"]
    layer(out, "body", {"picture": "chara_tsuri", "raster_scale": SCALE}, {"x": -TSURI[2]}, [
        {"frame": 1, "y": -TSURI[3], "tween": "ease_in_out"},
        {"frame": SWAY_FRAMES // 2, "y": -TSURI[3] - 1.0, "tween": "ease_in_out"},
        {"frame": SWAY_FRAMES, "y": -TSURI[3]}])

    for no in (1, 2):
        out += ["", "# Walker %d (chara_%d): its shadow at the feet, the body bobbing as it goes." % (no, no + 3),
                "Chibi%d:" % no, "  class: MoveChibi", "  frames: 1", "  actions:", "    1: [stop]", "  layers:"]
        layer(out, "shadow", {"symbol": "ChibiShadow"}, {"y": 8})
        layer(out, "body", {"symbol": "ChibiBody%d" % no})
        out += ["ChibiBody%d:" % no, "  frames: 24", "  layers:"]
        layer(out, "body", {"picture": "chara_chibi%d" % no, "raster_scale": SCALE}, {"x": -CHIBI[2]}, [
            {"frame": 1, "y": -CHIBI[3], "rotation": -3.0, "tween": "ease_in_out"},
            {"frame": 12, "y": -CHIBI[3] - 1.5, "rotation": 3.0, "tween": "ease_in_out"},
            {"frame": 24, "y": -CHIBI[3], "rotation": -3.0}])
    out += ["ChibiShadow:", "  frames: 1", "  layers:"]
    layer(out, "shade", {"picture": "chara_shadow", "raster_scale": SCALE}, {"x": -SHADOW[2], "y": -SHADOW[3]})

    out += ["", "# The jewel lights (fly_houseki): eight groups, each a flight of %d frames around the crown" % LIGHT_FRAMES,
            "# with four holders _in1.._in4 for the spinning jewels the code puts in them.",
            "FlyJewel:", "  class: FlyJewel", "  frames: 1", "  actions:", "    1: [stop]", "  layers:"]
    for g in range(1, LIGHT_GROUPS + 1):
        layer(out, "light%d" % g, {"symbol": "FlyLight%d" % g}, {"visible": False})
    for g in range(1, LIGHT_GROUPS + 1):
        out += ["FlyLight%d:" % g, "  frames: %d" % LIGHT_FRAMES, "  layers:"]
        for k in range(1, LIGHT_JEWELS + 1):
            keys = []
            frames = list(range(2, LIGHT_FRAMES, 18)) + [LIGHT_FRAMES]
            for f in frames:
                x, y, scale, alpha = light_path(g, max(2, f - (k - 1) * 7))
                key = {"frame": f, "x": x, "y": y, "scale": scale, "alpha": alpha}
                if f != LIGHT_FRAMES:
                    key["tween"] = "linear"
                keys.append(key)
            layer(out, "_in%d" % k, {"symbol": "FlyHolder"}, keys=keys)
    out += ["FlyHolder:", "  frames: 1"]
    return "\n".join(out) + "\n"


def main():
    for name, make in PICTURES_MADE.items():
        make().write(os.path.join(PICTURES, name + ".svg"))
    with open(ART, "w", encoding="utf-8") as f:
        f.write(symbols())


if __name__ == "__main__":
    main()
