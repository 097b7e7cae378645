#!/usr/bin/env python3
"""Writes the home screen's interface pictures (sky, bars, buttons, veil) as
SVG files into assets/pictures/. Run from the project root; the SVGs are
committed and the build uses only them."""
import math
import random

OUT = "assets/pictures/"


def write(name, w, h, body, defs=""):
    with open(OUT + name + ".svg", "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write("<defs>\n" + defs + "</defs>\n")
        f.write(body)
        f.write("</svg>\n")


def stars(rng, w, h, n, colour="#FFF7D6"):
    out = []
    for _ in range(n):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.choice([1.2, 1.2, 1.6, 2.2, 2.8])
        a = rng.choice([0.5, 0.7, 0.9])
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="{colour}" fill-opacity="{a}"/>\n')
    return "".join(out)


def twinkle(x, y, s, colour="#FFF7D6"):
    return (f'<path d="M{x} {y-s} Q{x+s*0.18} {y-s*0.18} {x+s} {y} Q{x+s*0.18} {y+s*0.18} {x} {y+s} '
            f'Q{x-s*0.18} {y+s*0.18} {x-s} {y} Q{x-s*0.18} {y-s*0.18} {x} {y-s} Z" fill="{colour}"/>\n')


def sky():
    rng = random.Random(7)
    defs = ('<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1160">'
            '<stop offset="0%" stop-color="#1B1E4B"/><stop offset="100%" stop-color="#3B2F7A"/></linearGradient>\n'
            '<radialGradient id="halo" gradientUnits="userSpaceOnUse" cx="420" cy="520" r="380">'
            '<stop offset="0%" stop-color="#9C8CFF" stop-opacity="0.45"/>'
            '<stop offset="100%" stop-color="#6A5ACD" stop-opacity="0"/></radialGradient>\n')
    body = '<rect x="0" y="0" width="840" height="1160" fill="url(#sky)"/>\n'
    body += '<circle cx="420" cy="520" r="380" fill="url(#halo)"/>\n'
    body += stars(rng, 840, 1160, 90)
    for x, y, s in [(150, 210, 9), (700, 160, 7), (90, 520, 6), (760, 470, 8), (640, 300, 5)]:
        body += twinkle(x, y, s)
    write("home_sky", 840, 1160, body, defs)


def gold_sky():
    rng = random.Random(11)
    defs = ('<linearGradient id="gold" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1160">'
            '<stop offset="0%" stop-color="#FFB23F"/><stop offset="100%" stop-color="#FF7A1A"/></linearGradient>\n'
            '<radialGradient id="sun" gradientUnits="userSpaceOnUse" cx="420" cy="480" r="420">'
            '<stop offset="0%" stop-color="#FFF3B0" stop-opacity="0.8"/>'
            '<stop offset="100%" stop-color="#FFD36B" stop-opacity="0"/></radialGradient>\n')
    body = '<rect x="0" y="0" width="840" height="1160" fill="url(#gold)"/>\n'
    for i in range(12):
        a = i * math.pi / 6
        x1, y1 = 420 + math.cos(a - 0.09) * 900, 480 + math.sin(a - 0.09) * 900
        x2, y2 = 420 + math.cos(a + 0.09) * 900, 480 + math.sin(a + 0.09) * 900
        body += f'<path d="M420 480 L{x1:.0f} {y1:.0f} L{x2:.0f} {y2:.0f} Z" fill="#FFE7A0" fill-opacity="0.22"/>\n'
    body += '<circle cx="420" cy="480" r="420" fill="url(#sun)"/>\n'
    body += stars(rng, 840, 1160, 50, "#FFFBEA")
    write("gold_sky", 840, 1160, body, defs)


def aurora():
    defs = ""
    body = ""
    for i, (colour, y, amp) in enumerate([("#6CF7C4", 120, 40), ("#9B7BFF", 170, 55), ("#5AD8FF", 220, 35)]):
        defs += (f'<linearGradient id="a{i}" gradientUnits="userSpaceOnUse" x1="0" y1="{y-90}" x2="0" y2="{y+90}">'
                 f'<stop offset="0%" stop-color="{colour}" stop-opacity="0"/>'
                 f'<stop offset="50%" stop-color="{colour}" stop-opacity="0.55"/>'
                 f'<stop offset="100%" stop-color="{colour}" stop-opacity="0"/></linearGradient>\n')
        pts = []
        for x in range(0, 841, 40):
            pts.append((x, y + math.sin(x / 130 + i) * amp))
        top = " ".join(f"L{x} {yy - 70:.0f}" for x, yy in pts)
        bottom = " ".join(f"L{x} {yy + 70:.0f}" for x, yy in reversed(pts))
        body += f'<path d="M0 {pts[0][1]-70:.0f} {top} {bottom} Z" fill="url(#a{i})"/>\n'
    write("orora_band", 840, 360, body, defs)


def pill(x, y, w, h, fill, rim, highlight=True):
    r = h / 2
    out = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{rim}" stroke-width="3"/>\n'
    if highlight:
        out += (f'<rect x="{x + r * 0.6}" y="{y + 5}" width="{w - r * 1.2}" height="{h * 0.32:.1f}" rx="{h * 0.16:.1f}" '
                'fill="#FFFFFF" fill-opacity="0.35"/>\n')
    return out


def bars():
    # The top bar over the lists: a cream strip with a brown rim.
    defs = ('<linearGradient id="cream" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="64">'
            '<stop offset="0%" stop-color="#FFF9EE"/><stop offset="100%" stop-color="#FFE9C8"/></linearGradient>\n')
    body = '<rect x="0" y="4" width="640" height="58" fill="url(#cream)"/>\n'
    body += '<rect x="0" y="2" width="640" height="4" fill="#8A5A3C"/><rect x="0" y="60" width="640" height="4" fill="#8A5A3C"/>\n'
    write("bar_top", 640, 64, body, defs)
    # The tab track: two halves, the jewel tab left, the item tab right.
    body = pill(2, 2, 296, 48, "#E9D3B4", "#8A5A3C", False)
    write("tab_track", 300, 52, body)
    body = pill(2, 2, 146, 42, "#4CC46A", "#2E8A47")
    write("tab_knob", 150, 46, body)
    # The tap value's badge.
    body = pill(2, 2, 196, 44, "#3B2F7A", "#23205A", False)
    write("tap_badge", 200, 48, body)
    # The bottom bar.
    defs = ('<linearGradient id="wood" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="80">'
            '<stop offset="0%" stop-color="#A8744E"/><stop offset="100%" stop-color="#7A4E32"/></linearGradient>\n')
    body = '<rect x="0" y="0" width="640" height="80" fill="url(#wood)"/>\n'
    body += '<rect x="0" y="0" width="640" height="4" fill="#5C3A24"/>\n'
    write("under_bar", 640, 80, body, defs)
    write("kyoukaisen_game", 640, 8, '<rect x="0" y="0" width="640" height="8" fill="#FFD27A"/>\n')
    write("kyoukaisen_other", 640, 8, '<rect x="0" y="0" width="640" height="8" fill="#9C8CFF"/>\n')
    # The list's backdrop.
    body = '<rect x="0" y="0" width="640" height="270" fill="#241F55" fill-opacity="0.78"/>\n'
    write("list_back", 640, 270, body)


def icon_home(cx, cy):
    return (f'<path d="M{cx-22} {cy+2} L{cx} {cy-20} L{cx+22} {cy+2} Z" fill="#FFF6E6" stroke="#5C3A24" stroke-width="3" stroke-linejoin="round"/>\n'
            f'<rect x="{cx-15}" y="{cy}" width="30" height="20" fill="#FFF6E6" stroke="#5C3A24" stroke-width="3"/>\n'
            f'<rect x="{cx-5}" y="{cy+7}" width="10" height="13" fill="#8A5A3C"/>\n')


def icon_planet(cx, cy):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="30" ry="9" fill="none" stroke="#FFD27A" stroke-width="4" transform="rotate(-18 {cx} {cy})"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="16" fill="#45C493" stroke="#226F6A" stroke-width="3"/>\n'
            f'<circle cx="{cx-5}" cy="{cy-5}" r="4" fill="#FFFFFF" fill-opacity="0.5"/>\n')


def icon_gear(cx, cy):
    teeth = ""
    for i in range(8):
        a = i * math.pi / 4
        x, y = cx + math.cos(a) * 18, cy + math.sin(a) * 18
        teeth += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="6" fill="#DCE3EA" stroke="#4A5563" stroke-width="2"/>\n'
    return teeth + (f'<circle cx="{cx}" cy="{cy}" r="17" fill="#DCE3EA" stroke="#4A5563" stroke-width="3"/>\n'
                    f'<circle cx="{cx}" cy="{cy}" r="7" fill="#7A4E32"/>\n')


def icon_gift(cx, cy):
    return (f'<rect x="{cx-18}" y="{cy-8}" width="36" height="26" fill="#FF6FA8" stroke="#A3213A" stroke-width="3"/>\n'
            f'<rect x="{cx-21}" y="{cy-16}" width="42" height="10" fill="#FF9CC4" stroke="#A3213A" stroke-width="3"/>\n'
            f'<rect x="{cx-4}" y="{cy-16}" width="8" height="34" fill="#FFD27A"/>\n')


def buttons():
    for name, icon, fill, rim in [("btn_home", icon_home, "#4CC46A", "#2E8A47"),
                                  ("btn_kyouka", icon_planet, "#6A5ACD", "#3B2F7A"),
                                  ("btn_settei", icon_gear, "#9AA0A6", "#5F656B"),
                                  ("btn_jisha", icon_gift, "#FF9A3C", "#B8641C")]:
        body = pill(4, 4, 132, 62, fill, rim) + icon(40, 35)
        write(name, 140, 70, body)
    # The look of the current scene's button: a golden ring around it.
    write("btn_current", 148, 78, pill(3, 3, 142, 72, "none", "#FFD27A", False).replace('stroke-width="3"', 'stroke-width="5"'))


def veil():
    body = '<rect x="0" y="0" width="840" height="1160" fill="#140F35" fill-opacity="0.72"/>\n'
    write("bokashi_veil", 840, 1160, body)
    defs = ('<linearGradient id="flash" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="600" y2="0">'
            '<stop offset="0%" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="50%" stop-color="#FFFFFF" stop-opacity="0.95"/>'
            '<stop offset="100%" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>\n')
    write("rank_flash", 600, 90, '<rect x="0" y="0" width="600" height="90" rx="30" fill="url(#flash)"/>\n', defs)


sky()
gold_sky()
aurora()
bars()
buttons()
veil()
