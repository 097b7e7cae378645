"""The game screen's planet and its jewel tree: the pictures (planet body,
trunk, branches and crown in their normal and golden looks, the growth glow
and the birth sparkle) and the symbols in assets/art/planet.yaml.

The planet's origin is its centre; the tree's origin is the foot of its
trunk, where it stands on the planet. The leaving zoom scales the planet up
to about x6.85 around its centre, so the body is rasterised at x7 and the
tree's pictures at x2.5 (the tree leaves the screen early in the zoom).

Run: python3 tools/art/planet.py   (writes assets/pictures/*.svg and assets/art/planet.yaml)
"""
import math
import os

from svg import Svg, darker, lighter, star4
from jewels import CANVAS

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PICTURES = os.path.join(ROOT, "assets", "pictures")
ART = os.path.join(ROOT, "assets", "art", "planet.yaml")

RADIUS = 125          # planet body
TREE_Y = -118         # the tree's foot on the planet
SWAY_FRAMES = 96      # one slow sway, four seconds
SWAY_DEG = 1.6        # lean to each side
GROW_FRAMES = 24
BIRTH_FRAMES = 22
BODY_SCALE = 7
TREE_SCALE = 2.5

NORMAL = {
    "leaf": ("#9BE58A", "#5CC66A", "#3A9A52"), "leaf_line": "#2F7A3E", "leaf_shine": "#D8FFC0",
    "bark": ("#B98259", "#9A6443", "#744630"), "bark_line": "#4E2E1E",
}
GOLDEN = {
    "leaf": ("#FFF0A0", "#FFC83A", "#E0901A"), "leaf_line": "#9A6A10", "leaf_shine": "#FFFBE0",
    "bark": ("#F0CC78", "#D8A048", "#A8742A"), "bark_line": "#7A5210",
}

# Crown blobs (x, y, r) in tree units.
CROWN = [(0, -150, 64), (-82, -138, 55), (82, -138, 55), (-140, -112, 43), (140, -112, 43),
         (-42, -172, 42), (42, -172, 42), (0, -108, 50), (-92, -96, 38), (92, -96, 38)]

# The characters of the inner art, bottom to top: symbol and place.
CHARA_AT = {"chara_2": ("CharaIke", -68, -42), "chara_3": ("CharaTsuri", -40, -36),
            "chara_4": ("Chibi1", -40, -124), "chara_5": ("Chibi2", 44, -122), "chara_1": ("CharaHeri", 78, -46)}

# Where each jewel's picture is centred on the tree, jewel 1 first.
JEWEL_AT = {1: (0, -102), 2: (-55, -102), 3: (55, -102), 4: (-30, -140), 5: (30, -140), 6: (-110, -102),
            7: (110, -102), 8: (-90, -140), 9: (90, -140), 10: (-75, -70), 11: (75, -70), 12: (-60, -178),
            13: (60, -178), 14: (-150, -140), 15: (150, -140), 16: (-165, -102), 17: (165, -102), 18: (0, -180)}


def slot_offset(n):
    """Where the code puts jewel n's picture relative to its slot's origin,
    as the offset of the picture's centre: most are centred on the slot,
    jewel 17 sits to its left and jewel 18 above and to its right."""
    w = CANVAS[n]
    if n == 17:
        return (-w / 2, 0)
    if n == 18:
        return (w * 0.75, -w / 2)
    return (0, 0)


# ---- pictures -------------------------------------------------------------

def planet_body():
    size = 2 * RADIUS + 12
    c = size / 2
    svg = Svg(size, size)
    svg.circle(c, c, RADIUS + 5, fill="#9C8CFF", opacity=0.25)            # thin atmosphere
    svg.circle(c, c, RADIUS, fill=svg.radial(c - 45, c - 55, RADIUS * 1.5,
                                             [(0, "#8AF0B8"), (45, "#45C493"), (100, "#226F6A")]),
               stroke="#1F5E58", width=3.5)
    # meadows, ponds and flowers; the middle stays pretty when the zoom ends there
    for x, y, rx, ry, colour, alpha in ((-40, -70, 60, 26, "#A8F5C4", 0.55), (50, -30, 46, 20, "#A8F5C4", 0.45),
                                        (-60, 40, 40, 18, "#2E9A7E", 0.55), (40, 62, 52, 22, "#2E9A7E", 0.5)):
        svg.ellipse(c + x, c + y, rx, ry, fill=colour, opacity=alpha)
    for x, y, rx, ry in ((-6, 8, 26, 12), (70, 20, 14, 7), (-82, -8, 12, 6)):
        svg.ellipse(c + x, c + y + 2, rx + 2, ry + 2, fill="#1F6A7A", opacity=0.6)
        svg.ellipse(c + x, c + y, rx, ry, fill=svg.linear(0, c + y - ry, 0, c + y + ry,
                                                          [(0, "#BFF4FF"), (100, "#4FA8E0")]),
                    stroke="#2F6F9A", width=1.5)
        svg.ellipse(c + x - rx * 0.35, c + y - ry * 0.35, rx * 0.3, ry * 0.22, fill="#FFFFFF", opacity=0.8)
    for i, (x, y) in enumerate(((-30, -14), (22, -6), (-18, 30), (30, 34), (-50, 12), (8, -36), (52, -8))):
        colour = ("#FFE36A", "#FF8AC0", "#FFFFFF")[i % 3]
        for k in range(5):
            a = 2 * math.pi * k / 5
            svg.circle(c + x + math.cos(a) * 2.4, c + y + math.sin(a) * 2.4, 1.8, fill=colour)
        svg.circle(c + x, c + y, 1.3, fill="#F29A16")
    # grass where the tree stands, then the shade and the shine of the sphere
    svg.ellipse(c, c + TREE_Y + 10, 42, 10, fill="#3A9A52", opacity=0.7)
    svg.path("M%.1f %.1f A%d %d 0 0 0 %.1f %.1f A%d %d 0 0 1 %.1f %.1f Z" % (
        c + RADIUS * 0.98, c + 20, RADIUS, RADIUS, c - 20, c + RADIUS * 0.98, RADIUS * 1.25, RADIUS * 1.25,
        c + RADIUS * 0.98, c + 20), fill="#123F4A", opacity=0.28)
    svg.ellipse(c - 52, c - 70, 34, 16, fill="#FFFFFF", opacity=0.35,
                extra=' transform="rotate(-35 %.1f %.1f)"' % (c - 52, c - 70))
    return svg


TRUNK = (110, 130, -55, -120)     # canvas w, h, and where its top-left sits in tree units
BRANCHES = (400, 150, -200, -200)
LEAVES = (400, 190, -200, -222)


def trunk(look):
    w, h, ox, oy = TRUNK
    svg = Svg(w, h)
    light, mid, dark = look["bark"]

    def at(x, y):
        return x - ox, y - oy
    outline = [at(-30, 8), at(-19, -30), at(-17, -110), at(17, -110), at(19, -30), at(30, 8)]
    d = "M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        outline[0] + at(-20, -6) + outline[1] + outline[2] + outline[3] + outline[4] + at(20, -6) + outline[5]
        + at(0, 14) + outline[0])
    svg.path(d, fill=svg.linear(at(-20, 0)[0], 0, at(20, 0)[0], 0, [(0, light), (55, mid), (100, dark)]),
             stroke=look["bark_line"], width=3)
    for x0, y0, x1, y1 in ((-6, -20, -9, -70), (7, -40, 5, -95), (-2, 2, 2, -12)):
        svg.path("M%.1f %.1f L%.1f %.1f" % (at(x0, y0) + at(x1, y1)), stroke=dark, width=2.2)
    svg.path("M%.1f %.1f L%.1f %.1f" % (at(-11, -8) + at(-12, -100)), stroke=lighter(light, 0.3), width=2.5,
             extra=svg.stroke_opacity(0.6))
    return svg


def branches(look):
    w, h, ox, oy = BRANCHES
    svg = Svg(w, h)
    light, mid, dark = look["bark"]

    def at(x, y):
        return x - ox, y - oy
    limbs = [((0, -100), (-60, -110), (-178, -118), 9), ((0, -100), (60, -110), (178, -118), 9),
             ((0, -104), (-30, -150), (-75, -186), 7), ((0, -104), (30, -150), (75, -186), 7),
             ((0, -104), (4, -150), (0, -192), 7), ((-90, -112), (-120, -140), (-150, -158), 5),
             ((90, -112), (120, -140), (150, -158), 5)]
    for width, colour in ((2.6, look["bark_line"]), (0, mid)):
        for start, bend, end, thick in limbs:
            svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (at(*start) + at(*bend) + at(*end)),
                     stroke=colour, width=thick + width * 2)
    for start, bend, end, thick in limbs:
        svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (at(*start) + at(start[0] * 0.5 + bend[0] * 0.5, bend[1] - 3)
                                                       + at(end[0], end[1] - 1)),
                 stroke=light, width=thick * 0.3, extra=svg.stroke_opacity(0.7))
    for x, y in ((-178, -118), (178, -118), (-75, -186), (75, -186)):     # leaf tips beyond the crown
        for side in (-1, 1):
            tx, ty = at(x + side * 12, y - 10)
            bx, by = at(x, y)
            svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                bx, by, bx + side * 2, ty, tx, ty, bx + side * 12, by - 2, bx, by),
                fill=look["leaf"][1], stroke=look["leaf_line"], width=1.5)
    return svg


def crown(look):
    w, h, ox, oy = LEAVES
    svg = Svg(w, h)
    light, mid, dark = look["leaf"]
    fill = svg.linear(0, 0, 0, h, [(0, light), (50, mid), (100, dark)])
    for x, y, r in CROWN:                                   # the soft outline around the whole cloud
        svg.circle(x - ox, y - oy, r + 2.5, fill=look["leaf_line"])
    for x, y, r in CROWN:
        svg.circle(x - ox, y - oy, r, fill=fill)
    for x, y, r in CROWN[:7]:                               # one shine per upper blob
        svg.ellipse(x - ox - r * 0.3, y - oy - r * 0.45, r * 0.38, r * 0.2, fill=look["leaf_shine"], opacity=0.55,
                    extra=' transform="rotate(-20 %.1f %.1f)"' % (x - ox - r * 0.3, y - oy - r * 0.45))
    for x, y in ((-120, -80), (-40, -70), (40, -72), (120, -80), (0, -62)):   # the shaded underside
        svg.ellipse(x - ox, y - oy, 30, 9, fill=darker(dark, 0.25), opacity=0.35)
    return svg


def grow_glow():
    svg = Svg(80, 80)
    svg.circle(40, 40, 38, fill=svg.radial(40, 40, 38, [(0, "#FFFFFF", 0.9), (45, "#FFF3B0", 0.55),
                                                         (100, "#FFE36A", 0)]))
    svg.circle(40, 40, 30, stroke="#FFFFFF", width=2.5, extra=svg.stroke_opacity(0.8))
    return svg


def birth_burst():
    svg = Svg(120, 120)
    svg.circle(60, 60, 58, fill=svg.radial(60, 60, 58, [(0, "#FFFFFF", 1), (30, "#FFF8E0", 0.7), (100, "#FFE36A", 0)]))
    for i in range(8):
        a = math.pi / 4 * i
        long = 56 if i % 2 == 0 else 40
        ex, ey = 60 + math.cos(a) * long, 60 + math.sin(a) * long
        px, py = -math.sin(a) * 5, math.cos(a) * 5
        svg.polygon([(60 + px, 60 + py), (ex, ey), (60 - px, 60 - py)], fill="#FFFFFF", opacity=0.75)
    return svg


def birth_star():
    svg = Svg(36, 36)
    svg.polygon(star4(18, 18, 17, 0.3), fill="#FFF3B0", opacity=0.6)
    svg.polygon(star4(18, 18, 12, 0.2), fill="#FFFFFF")
    return svg


PICTURES_MADE = {
    "wakusei_hoshi": planet_body,
    "tree_wood1": lambda: trunk(NORMAL), "tree_wood1_gold": lambda: trunk(GOLDEN),
    "tree_wood2": lambda: branches(NORMAL), "tree_wood2_gold": lambda: branches(GOLDEN),
    "tree_wood3": lambda: crown(NORMAL), "tree_wood3_gold": lambda: crown(GOLDEN),
    "tree_grow": grow_glow, "tree_birth_burst": birth_burst, "tree_birth_star": birth_star,
}


# ---- symbols --------------------------------------------------------------

def n(v):
    text = "%.2f" % v
    return text.rstrip("0").rstrip(".") if "." in text else text


def flow(d):
    return "{" + ", ".join("%s: %s" % (k, n(v) if isinstance(v, float) else (str(v).lower() if isinstance(v, bool) else v))
                           for k, v in d.items()) + "}"


def sway_keys(x, y):
    """Keys that swing a child at (x, y) around the tree's foot, seamlessly."""
    keys = []
    for frame, sign, tween in ((1, -1, "ease_in_out"), (SWAY_FRAMES // 2, 1, "ease_in_out"), (SWAY_FRAMES, -1, None)):
        a = math.radians(SWAY_DEG * sign)
        key = {"frame": frame, "x": x * math.cos(a) - y * math.sin(a), "y": x * math.sin(a) + y * math.cos(a),
               "rotation": SWAY_DEG * sign}
        if tween:
            key["tween"] = tween
        keys.append(key)
    return keys


def layer(out, name, content, place=None, keys=None, indent="    "):
    out.append("%s- name: %s" % (indent, name))
    for k, v in content.items():
        out.append("%s  %s: %s" % (indent, k, v))
    for k, v in (place or {}).items():
        out.append("%s  %s: %s" % (indent, k, n(v) if isinstance(v, float) else (str(v).lower() if isinstance(v, bool) else v)))
    if keys:
        out.append("%s  keys:" % indent)
        for key in keys:
            out.append("%s    - %s" % (indent, flow(key)))


def symbols():
    out = ["# The game screen's planet with its jewel tree. Written by tools/art/planet.py; change the script and run it",
           "# again rather than editing this file.", ""]

    out += ["# The planet (the game scene's Hassya_wakusei): its body, the tree on top, and the hit area",
            "# toumei that takes every press on planet and tree (the class makes it the hit area and hides it).",
            "Wakusei:", "  class: Wakusei", "  frames: 1", "  actions:", "    1: [stop]", "  layers:"]
    layer(out, "tree", {"symbol": "Taptree"}, {"y": TREE_Y})
    layer(out, "_in", {"symbol": "WakuseiIn"})
    layer(out, "fly_houseki", {"symbol": "FlyJewel"})
    layer(out, "toumei", {"shape": "[{rect: [-180, -340, 360, 380], color: \"#FFFFFF\", alpha: 0}]"})
    out += ["", "# The inner art: the body hoshi, centred on the planet's origin, and the characters (chara.yaml):",
            "# the pond, the angler beside it, the two walkers near the top and the helicopter, hidden until",
            "# the game scene shows those the planets bought have brought.",
            "WakuseiIn:", "  frames: 1", "  layers:"]
    layer(out, "hoshi", {"symbol": "WakuseiHoshi"})
    for name, (symbol, x, y) in CHARA_AT.items():
        layer(out, name, {"symbol": symbol}, {"x": x, "y": y, "visible": False})
    out += ["WakuseiHoshi:", "  frames: 1", "  layers:"]
    size = 2 * RADIUS + 12
    layer(out, "body", {"picture": "wakusei_hoshi", "raster_scale": BODY_SCALE}, {"x": -size / 2, "y": -size / 2})

    out += ["", "# The tree: the swaying wood _center (trunk, branches, crown; frame 1 normal, 2 golden), the",
            "# swaying jewel slots _in (houseki1..18, each with its five growth clips _in1.._in5) and the",
            "# sparkle birth_effect shown while a jewel grows.",
            "Taptree:", "  class: Taptree", "  frames: 1", "  actions:", "    1: [stop]", "  layers:"]
    layer(out, "_center", {"symbol": "TreeCenter"})
    layer(out, "_in", {"symbol": "TreeJewels"})
    layer(out, "birth_effect", {"symbol": "TreeBirth"}, {"visible": False})

    out += ["TreeCenter:", "  frames: %d" % SWAY_FRAMES, "  layers:"]
    for name in ("wood1", "wood2", "wood3"):
        layer(out, name, {"symbol": "Tree" + name.capitalize()}, keys=sway_keys(0, 0))
    for i, (name, box) in enumerate((("wood1", TRUNK), ("wood2", BRANCHES), ("wood3", LEAVES)), start=1):
        out += ["Tree%s:" % name.capitalize(), "  frames: 2", "  actions:", "    1: [stop]", "    2: [stop]", "  layers:"]
        layer(out, "normal", {"picture": "tree_wood%d" % i, "raster_scale": TREE_SCALE}, {"x": box[2], "y": box[3]},
              [{"frame": 1, "visible": True}, {"frame": 2, "visible": False}])
        layer(out, "gold", {"picture": "tree_wood%d_gold" % i, "raster_scale": TREE_SCALE}, {"x": box[2], "y": box[3]},
              [{"frame": 1, "visible": False}, {"frame": 2, "visible": True}])

    out += ["TreeJewels:", "  frames: %d" % SWAY_FRAMES, "  layers:"]
    for j in range(1, 19):
        cx, cy = JEWEL_AT[j]
        dx, dy = slot_offset(j)
        symbol = "TreeSlot%d" % j if j in (17, 18) else "TreeSlot"
        layer(out, "houseki%d" % j, {"symbol": symbol}, keys=sway_keys(cx - dx, cy - dy))
    for name, j in (("TreeSlot", 1), ("TreeSlot17", 17), ("TreeSlot18", 18)):
        dx, dy = slot_offset(j)
        out += [name + ":", "  frames: 1", "  layers:"]
        for s in range(1, 6):
            layer(out, "_in%d" % s, {"symbol": "TreeGrow%d" % s}, {"x": dx, "y": dy, "visible": False})

    out += ["", "# A growth: a glow swells and fades over the jewel; later stages swell larger and add",
            "# sparkles. Frame 1 waits; the tree steps frames 2 to %d, one a tick." % GROW_FRAMES]
    for s in range(1, 6):
        out += ["TreeGrow%d:" % s, "  frames: %d" % GROW_FRAMES, "  actions:", "    1: [stop]",
                "    %d: [stop]" % GROW_FRAMES, "  layers:"]
        layer(out, "_in", {"shape": "[{circle: [0, 0, 6], color: \"#FFF3B0\"}]"})
        top = 0.7 + 0.22 * s
        layer(out, "glow", {"symbol": "TreeGlow"}, keys=[
            {"frame": 1, "scale": 0.2, "alpha": 0.0},
            {"frame": 2, "scale": 0.2, "alpha": 1.0, "tween": "ease_out"},
            {"frame": 14, "scale": top, "alpha": 0.9, "tween": "ease_in"},
            {"frame": GROW_FRAMES, "scale": top * 1.1, "alpha": 0.0}])
        for k in range(s - 1):
            a = 2 * math.pi * k / max(1, s - 1) + 0.4
            reach = 22 + 4 * s
            layer(out, "kira%d" % (k + 1), {"symbol": "TreeStar"}, keys=[
                {"frame": 1, "x": 0.0, "y": 0.0, "scale": 0.3, "alpha": 0.0},
                {"frame": 3 + k, "x": 0.0, "y": 0.0, "scale": 0.3, "alpha": 1.0, "tween": "ease_out"},
                {"frame": 17 + k, "x": math.cos(a) * reach, "y": math.sin(a) * reach, "scale": 0.6, "rotation": 90.0,
                 "alpha": 1.0, "tween": "linear"},
                {"frame": GROW_FRAMES, "x": math.cos(a) * reach * 1.15, "y": math.sin(a) * reach * 1.15, "scale": 0.3,
                 "rotation": 120.0, "alpha": 0.0}])

    out += ["", "# The sparkle that follows a growing jewel for %d frames (the tree steps it)." % BIRTH_FRAMES,
            "TreeBirth:", "  frames: %d" % BIRTH_FRAMES, "  actions:", "    1: [stop]", "  layers:"]
    layer(out, "burst", {"symbol": "TreeBurst"}, keys=[
        {"frame": 1, "scale": 0.3, "rotation": 0.0, "alpha": 1.0, "tween": "ease_out"},
        {"frame": 10, "scale": 1.2, "rotation": 45.0, "alpha": 0.9, "tween": "ease_in"},
        {"frame": BIRTH_FRAMES, "scale": 1.4, "rotation": 90.0, "alpha": 0.0}])
    for k in range(4):
        a = math.pi / 2 * k + math.pi / 4
        layer(out, "star%d" % (k + 1), {"symbol": "TreeStar"}, keys=[
            {"frame": 1, "x": 0.0, "y": 0.0, "scale": 0.4, "rotation": 0.0, "alpha": 1.0, "tween": "ease_out"},
            {"frame": 16, "x": math.cos(a) * 50, "y": math.sin(a) * 50, "scale": 1.0, "rotation": 180.0, "alpha": 1.0,
             "tween": "ease_in"},
            {"frame": BIRTH_FRAMES, "x": math.cos(a) * 58, "y": math.sin(a) * 58, "scale": 0.5, "rotation": 240.0,
             "alpha": 0.0}])

    out += ["TreeGlow:", "  frames: 1", "  layers:"]
    layer(out, "glow", {"picture": "tree_grow", "raster_scale": TREE_SCALE}, {"x": -40, "y": -40})
    out += ["TreeBurst:", "  frames: 1", "  layers:"]
    layer(out, "burst", {"picture": "tree_birth_burst", "raster_scale": TREE_SCALE}, {"x": -60, "y": -60})
    out += ["TreeStar:", "  frames: 1", "  layers:"]
    layer(out, "star", {"picture": "tree_birth_star", "raster_scale": TREE_SCALE}, {"x": -18, "y": -18})

    out += ["", "# A text rising where the planet was tapped: \"+\" and the amount, and its unit in gold.",
            "# Frame 1 is the idle entry, frame 2 the shown one.",
            "LogTap:", "  class: LogTap", "  frames: 2", "  actions:", "    1: [stop]", "    2: [stop]", "  layers:"]
    layer(out, "tensu", {"text": '{text: "+1", size: 32, color: "#FFFFFF", bold: true, align: right, width: 150, '
                                 'height: 40, outline: {color: "#3B2F7A", width: 3}}'})
    layer(out, "tensu_tani", {"text": '{text: "", size: 26, color: "#FFD23F", bold: true, width: 60, height: 40, '
                                      'outline: {color: "#3B2F7A", width: 3}}'}, {"x": 152, "y": 5})

    out += ["", "# Every stage picture of the tree's jewels in the form the tree draws them. The tree",
            "# creates them by name (JT_<jewel>_<stage>); listed here, the build draws them into the",
            "# picture atlas instead of the game rasterising them as the scene is built.",
            "TreeJewelPictures:", "  frames: 1", "  layers:"]
    for jewel in range(1, 19):
        for stage in range(1, 6):
            name = "JT_%d_%d" % (jewel, stage)
            layer(out, name, {"picture": name, "raster_scale": TREE_SCALE})
    return "\n".join(out) + "\n"


def main():
    for name, make in PICTURES_MADE.items():
        make().write(os.path.join(PICTURES, name + ".svg"))
    with open(ART, "w", encoding="utf-8") as f:
        f.write(symbols())


if __name__ == "__main__":
    main()
