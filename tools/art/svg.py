"""Small helpers for writing the game's SVG pictures by hand-made geometry.

Everything written here renders the same in nanosvg and in librsvg: plain
shapes, strokes, and gradients in user space (no filters, text, <use> or
clipPath).
"""
import math


def hex_rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """Colour a moved a fraction t towards colour b."""
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighter(colour, t):
    return mix(colour, "#FFFFFF", t)


def darker(colour, t):
    return mix(colour, "#000000", t)


def num(v):
    text = "%.2f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


class Svg:
    """One picture: gradients collected in <defs>, shapes in drawing order."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.ids = 0

    def _id(self):
        self.ids += 1
        return "g%d" % self.ids

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1
            out.append('<stop offset="%s%%" stop-color="%s" stop-opacity="%s"/>' % (num(offset), colour, num(opacity)))
        return "".join(out)

    def linear(self, x1, y1, x2, y2, stops):
        gid = self._id()
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, num(x1), num(y1), num(x2), num(y2), self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops):
        gid = self._id()
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s'
                         '</radialGradient>' % (gid, num(cx), num(cy), num(r), self._stops(stops)))
        return "url(#%s)" % gid

    @staticmethod
    def _paint(fill, stroke, width, opacity, extra):
        out = ' fill="%s"' % (fill or "none")
        if opacity is not None and opacity != 1:
            out += ' fill-opacity="%s"' % num(opacity)
        if stroke:
            out += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, num(width))
        return out + extra

    def circle(self, cx, cy, r, fill=None, stroke=None, width=2, opacity=None, extra=""):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (num(cx), num(cy), num(r),
                                                                 self._paint(fill, stroke, width, opacity, extra)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, width=2, opacity=None, extra=""):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            num(cx), num(cy), num(rx), num(ry), self._paint(fill, stroke, width, opacity, extra)))

    def polygon(self, points, fill=None, stroke=None, width=2, opacity=None, extra=""):
        self.body.append('<polygon points="%s"%s/>' % (pts(points), self._paint(fill, stroke, width, opacity, extra)))

    def rays(self, cx, cy, r, count, width, fill):
        """A sunburst: `count` wedges from the centre, each `width` radians wide."""
        for i in range(count):
            a0 = math.pi * 2 * i / count
            a1 = a0 + width
            self.polygon([(cx, cy), (cx + math.cos(a0) * r, cy + math.sin(a0) * r),
                          (cx + math.cos(a1) * r, cy + math.sin(a1) * r)], fill=fill)

    def path(self, d, fill=None, stroke=None, width=2, opacity=None, extra=""):
        self.body.append('<path d="%s"%s/>' % (d, self._paint(fill, stroke, width, opacity, extra)))

    def stroke_opacity(self, opacity):
        return ' stroke-opacity="%s"' % num(opacity)

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n' % (
            num(self.width), num(self.height), num(self.width), num(self.height))
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"

    def write(self, path):
        with open(path, "w", encoding="utf-8") as out:
            out.write(self.text())


def star4(cx, cy, r, inner=0.22):
    """A four-pointed sparkle as a polygon."""
    import math
    points = []
    for i in range(8):
        a = math.pi / 4 * i - math.pi / 2
        rr = r if i % 2 == 0 else r * inner
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return points
