"""The home screen's bubbles and the header's effect log: the pictures of the
three bubbles (gem, auto, gold), their burst, and the symbols in
assets/art/bubbles.yaml (the bubble PresentBaburu, the log HeaderLog and its
lines LogData).

A bubble is centred on its origin, 96 units across (a touch target of its
own size). It pops in from the tree and then wobbles slowly while it drifts;
its burst is a ring of droplets that grows and fades.

Run: python3 tools/art/bubbles.py   (writes assets/pictures/*.svg and assets/art/bubbles.yaml)
"""
import math
import os

from svg import Svg, darker, lighter, star4

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PICTURES = os.path.join(ROOT, "assets", "pictures")
ART = os.path.join(ROOT, "assets", "art", "bubbles.yaml")

SIZE = 96
R = 44
BURST = 150
ICON_SCALE = 0.3       # the log's bubble icon
POP_FRAMES = 6         # the pop-in as the bubble leaves the tree
WOBBLE_FRAMES = 48     # one slow wobble, two seconds
BURST_FRAMES = 12
LOG_LINES = 8

# Tint of each kind: body, rim.
KINDS = {
    "gem": ("#8FE6FF", "#3C8FD0"),
    "auto": ("#9CF2B0", "#34A860"),
    "gold": ("#FFD866", "#D08A1A"),
}


def bubble_body(s, tint, rim):
    c = SIZE / 2
    s.circle(c, c, R, fill=s.radial(c - 10, c - 12, R + 14, [(0, "#FFFFFF", 0.10), (62, tint, 0.28),
                                                          (100, tint, 0.75)]))
    s.circle(c, c, R, stroke=rim, width=3, extra=s.stroke_opacity(0.85))


def bubble_shine(s):
    c = SIZE / 2
    s.ellipse(c - 17, c - 20, 13, 8, fill="#FFFFFF", opacity=0.75,
              extra=' transform="rotate(-35 %d %d)"' % (c - 17, c - 20))
    s.circle(c + 22, c + 20, 4, fill="#FFFFFF", opacity=0.45)
    s.path("M %d %d A %d %d 0 0 0 %d %d" % (c + 30, c - 26, R - 6, R - 6, c + 36, c + 8), stroke="#FFFFFF",
           width=3, extra=s.stroke_opacity(0.5))


def gem_icon(s):
    c = SIZE / 2
    top, mid, bottom = c - 20, c - 8, c + 24
    s.polygon([(c - 22, mid), (c - 12, top), (c + 12, top), (c + 22, mid), (c, bottom)],
              fill=s.linear(c, top, c, bottom, [(0, "#FF9BD2"), (100, "#C2367E")]), stroke="#8E1F5A", width=2.5)
    s.polygon([(c - 22, mid), (c + 22, mid), (c, bottom)], fill="#E85CA4", opacity=0.55)
    s.polygon([(c - 12, top), (c - 5, mid), (c - 22, mid)], fill="#FFD6EC", opacity=0.8)
    s.polygon([star for star in star4(c + 13, top + 2, 7)], fill="#FFFFFF")


def auto_icon(s):
    # Two arrows chasing round: the tree taps by itself.
    c = SIZE / 2
    r = 17
    for start in (200, 20):
        a0, a1 = math.radians(start), math.radians(start + 140)
        x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
        s.path("M %.1f %.1f A %d %d 0 0 1 %.1f %.1f" % (x0, y0, r, r, x1, y1), stroke="#1F7A44", width=9)
        s.path("M %.1f %.1f A %d %d 0 0 1 %.1f %.1f" % (x0, y0, r, r, x1, y1), stroke="#EFFFF2", width=5)
        tx, ty = -math.sin(a1), math.cos(a1)   # the way the arrow runs
        nx, ny = math.cos(a1), math.sin(a1)
        tip = (x1 + tx * 10, y1 + ty * 10)
        s.polygon([tip, (x1 + nx * 9, y1 + ny * 9), (x1 - nx * 9, y1 - ny * 9)], fill="#EFFFF2", stroke="#1F7A44",
                  width=2.5)
    s.circle(c, c, 5, fill="#FFFFFF", stroke="#1F7A44", width=2)


def gold_icon(s):
    c = SIZE / 2
    s.circle(c, c + 1, 21, fill=s.radial(c - 6, c - 6, 26, [(0, "#FFF6B8"), (70, "#FFC83A"), (100, "#E0901A")]),
             stroke="#9A6A10", width=2.5)
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = 13 if i % 2 == 0 else 5.5
        star.append((c + rr * math.cos(a), c + 1 + rr * math.sin(a)))
    s.polygon(star, fill="#FFF3B0", stroke="#B77A14", width=1.5)


def bubble(kind):
    tint, rim = KINDS[kind]
    s = Svg(SIZE, SIZE)
    bubble_body(s, tint, rim)
    {"gem": gem_icon, "auto": auto_icon, "gold": gold_icon}[kind](s)
    bubble_shine(s)
    return s


def burst():
    s = Svg(BURST, BURST)
    c = BURST / 2
    s.circle(c, c, 52, stroke="#DFF8FF", width=5, extra=s.stroke_opacity(0.8))
    for i in range(10):
        a = i * math.pi / 5 + 0.2
        x, y = c + 62 * math.cos(a), c + 62 * math.sin(a)
        s.ellipse(x, y, 7, 4.5, fill="#BFF0FF", stroke=darker("#BFF0FF", 0.35), width=1.5,
                  extra=' transform="rotate(%.0f %.1f %.1f)"' % (math.degrees(a), x, y))
    for x, y, r in [(c - 30, c - 36, 10), (c + 36, c - 18, 8), (c + 8, c + 40, 9)]:
        s.polygon(star4(x, y, r), fill=lighter("#FFF7D6", 0.3))
    return s


def key(frame, **values):
    parts = ["frame: %d" % frame]
    for name, value in values.items():
        if isinstance(value, bool):
            parts.append("%s: %s" % (name, "true" if value else "false"))
        elif isinstance(value, str):
            parts.append("%s: %s" % (name, value))
        else:
            parts.append("%s: %s" % (name, ("%.3f" % value).rstrip("0").rstrip(".")))
    return "        - {%s}" % ", ".join(parts)


def centred(frame, sx, sy, half, tween=None, alpha=None):
    """A key that scales a picture of half-size `half` about its centre."""
    values = dict(x=-half * sx, y=-half * sy, scale_x=sx, scale_y=sy)
    if alpha is not None:
        values["alpha"] = alpha
    if tween:
        values["tween"] = tween
    return key(frame, **values)


def bubble_in_symbol(n, kind):
    half = SIZE / 2
    total = POP_FRAMES + WOBBLE_FRAMES
    quarter = WOBBLE_FRAMES // 4
    w = POP_FRAMES + 1
    return ["# The %s bubble: pops in from the tree, then wobbles in a loop." % kind,
            "BaburuIn%d:" % n, "  frames: %d" % total, "  actions:", "    %d: [{goto_and_play: %d}]" % (total, w),
            "  layers:", "    - name: body", "      picture: awa_%s" % kind, "      keys:",
            centred(1, 0.3, 0.3, half, "ease_out", alpha=0.4),
            centred(4, 1.12, 1.12, half, "ease_in_out", alpha=1),
            centred(w, 1, 1, half, "ease_in_out", alpha=1),
            centred(w + quarter, 1.05, 0.95, half, "ease_in_out", alpha=1),
            centred(w + 2 * quarter, 1, 1, half, "ease_in_out", alpha=1),
            centred(w + 3 * quarter, 0.95, 1.05, half, "ease_in_out", alpha=1),
            centred(total, 1, 1, half, alpha=1), ""]


def burst_symbol():
    half = BURST / 2
    return ["# The burst: frame 1 at rest (nothing shows), 2..%d the ring of droplets" % BURST_FRAMES,
            "# growing and fading. The bubble hides itself on the last frame.",
            "BaburuBurst:", "  frames: %d" % BURST_FRAMES, "  actions:", "    1: [stop]", "  layers:",
            "    - name: ring", "      picture: awa_burst", "      keys:",
            key(1, visible=False),
            centred(2, 0.55, 0.55, half, "ease_out", alpha=1).replace("}", ", visible: true}"),
            centred(7, 1.05, 1.05, half, "ease_in", alpha=0.8),
            centred(BURST_FRAMES, 1.3, 1.3, half, alpha=0), ""]


def bubble_symbol():
    out = ["# A bubble of the home screen, centred on its origin: frames 1..3 the gem,",
           "# auto and gold looks, 4 the burst, each in its own inner clip.",
           "PresentBaburu:", "  class: PresentBaburu", "  frames: 4", "  actions:"]
    out += ["    %d: [stop]" % f for f in range(1, 5)]
    out += ["  layers:"]
    symbols = ["BaburuIn1", "BaburuIn2", "BaburuIn3", "BaburuBurst"]
    for i, symbol in enumerate(symbols, start=1):
        out += ["    - name: _in%d" % i, "      symbol: %s" % symbol, "      keys:"]
        out += [key(1, visible=i == 1)] if i == 1 else [key(1, visible=False), key(i, visible=True)]
        if i < 4:
            out += [key(i + 1, visible=False)] if i > 1 else [key(2, visible=False)]
    return out + [""]


def log_symbols():
    icon = SIZE * ICON_SCALE
    out = ["# The bubble icon of a log line: frame = bubble kind.",
           "LogBaburuIcon:", "  frames: 3", "  actions:", "    1: [stop]", "  layers:"]
    for i, kind in enumerate(("gem", "auto", "gold"), start=1):
        visible = [key(1, visible=i == 1)]
        if i > 1:
            visible.append(key(i, visible=True))
        if i < 3:
            visible.append(key(i + 1, visible=False))
        out += ["    - name: %s" % kind, "      picture: awa_%s" % kind, "      scale: %s" % ICON_SCALE,
                "      raster_scale: %s" % ICON_SCALE, "      keys:"] + visible
    out += ["",
            "# One line of the effect log: frame 1 an item purchase (the jewel's icon),",
            "# frame 2 a running bubble (the bubble's icon); code writes the text.",
            "LogData:", "  class: LogData", "  frames: 2", "  actions:", "    1: [stop]", "    2: [stop]", "  layers:",
            "    - name: houseki", "      symbol: JewelBoardLvup", "      x: %.1f" % (icon / 2),
            "      y: %.1f" % (icon / 2), "      scale: 0.48", "      keys:",
            key(1, visible=True), key(2, visible=False),
            "    - name: baburu", "      symbol: LogBaburuIcon", "      keys:",
            key(1, visible=False), key(2, visible=True),
            "    - name: bairitsu", "      x: %d" % (icon + 6), "      y: 4",
            '      text: {text: "", size: 18, color: "#FFFFFF", bold: true, width: 300, height: 24,'
            ' outline: {color: "#1B1E4B", width: 2}}', "",
            "# The header's effect log: eight lines, placed by code one line's height apart.",
            "HeaderLog:", "  class: LogList", "  frames: 1", "  layers:"]
    out += ["    - {name: log%d, symbol: LogData}" % i for i in range(1, LOG_LINES + 1)]
    return out + [""]


def main():
    os.makedirs(PICTURES, exist_ok=True)
    for kind in KINDS:
        bubble(kind).write(os.path.join(PICTURES, "awa_%s.svg" % kind))
    burst().write(os.path.join(PICTURES, "awa_burst.svg"))
    out = ["# The bubbles of the home screen and the header's effect log (written by",
           "# tools/art/bubbles.py; edit the generator, not this file).", ""]
    for n, kind in enumerate(("gem", "auto", "gold"), start=1):
        out += bubble_in_symbol(n, kind)
    out += burst_symbol() + bubble_symbol() + log_symbols()
    with open(ART, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
