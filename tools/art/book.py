#!/usr/bin/env python3
"""Writes the jewel book and the share picture: the book page's panel and
TwitterBitmap (the picture a share carries) as SVG files into
assets/pictures/, and assets/art/book.yaml with the rank-up popup, the book
popup (discovery page and book page) and one description frame per jewel.
The jewel names come from the shipped text block assets/text/jewel_name.txt.
Run from the project root; the output is committed and the build uses only it."""
import math

from jewels import JEWELS
from popups import panel, ribbon
from svg import Svg, darker, lighter, star4

OUT = "assets/pictures/"
ART = "assets/art/book.yaml"

DESCRIPTIONS = [
    "붉게 타오르는 열정의 보석.\r세계수에서 가장 먼저 열리는\r모든 빛의 시작이에요.",
    "깊은 밤하늘을 닮은 푸른 보석.\r차분한 빛으로 나무를 지켜 줘요.",
    "숲의 숨결을 머금은 초록 보석.\r잎사귀 사이에서 싱그럽게 빛나요.",
    "햇살을 모아 굳힌 듯한 황금빛 보석.\r따스한 빛이 가지를 감싸요.",
    "꿈을 꾸는 보랏빛 보석.\r밤이 되면 은은한 노래를 부른대요.",
    "바닷물처럼 맑은 물빛 보석.\r보고 있으면 마음이 시원해져요.",
    "깊고 진한 붉은 보석.\r오래된 약속을 지켜 주는 힘이 있대요.",
    "봄 새싹 같은 연둣빛 보석.\r세계수에 새 힘을 불어넣어요.",
    "무지갯빛이 어른거리는 신비한 보석.\r볼 때마다 색이 달라져요.",
    "밤의 어둠을 담은 검은 보석.\r조용하지만 단단한 빛을 품었어요.",
    "달빛이 스며든 푸른 흰빛 보석.\r별들과 이야기를 나눈대요.",
    "레몬처럼 상큼한 노란 보석.\r주변을 환하게 밝혀 줘요.",
    "분홍빛으로 반짝이는 보석.\r작은 행복을 불러온대요.",
    "부드럽고 깊은 초록 보석.\r오래오래 나무 곁을 지켜 왔어요.",
    "바다의 꿈이 자라난 하얀 보석.\r둥글고 포근한 빛을 내요.",
    "모든 빛을 모아 되비추는 투명한 보석.\r가장 단단하고 눈부셔요.",
    "안에 별이 떠 있는 푸른 보석.\r우주의 길을 알려 준대요.",
    "세계수의 생명이 모인 전설의 보석.\r나무 전체가 이 빛으로 숨 쉬어요.",
]


def jewel_names():
    with open("assets/text/jewel_name.txt", encoding="utf-8") as f:
        names = [line.strip() for line in f]
    return names[:18]


def gem(s, cx, cy, r, colour):
    """A small cut jewel: a pentagon with one facet light."""
    points = [(cx, cy - r), (cx + r * 0.85, cy - r * 0.3), (cx + r * 0.55, cy + r * 0.8),
              (cx - r * 0.55, cy + r * 0.8), (cx - r * 0.85, cy - r * 0.3)]
    s.polygon(points, fill=colour, stroke=darker(colour, 0.4), width=max(2, r * 0.12))
    s.polygon([(cx, cy - r * 0.72), (cx + r * 0.38, cy - r * 0.18), (cx - r * 0.38, cy - r * 0.18)],
              fill="#FFFFFF", opacity=0.55)


def zukan_panel():
    """The book page: a cream panel with its ribbon, a light well for the
    turning jewel and a box for the description."""
    s = Svg(600, 840)
    panel(s, 20, 40, 560, 780)
    ribbon(s, 300, 8, 400, 72, "#6A5ACD")
    well = s.radial(300, 300, 210, [(0, "#3B2F7A", 1), (80, "#1B1E4B", 1), (100, "#1B1E4B", 1)])
    s.circle(300, 300, 200, fill=well, stroke="#D9B48A", width=6)
    for x, y, size in [(170, 190, 8), (430, 180, 6), (420, 420, 9), (180, 410, 5), (300, 130, 6)]:
        s.polygon(star4(x, y, size), fill="#FFE27A", opacity=0.8)
    s.path("M64 510 h472 a20 20 0 0 1 20 20 v150 a20 20 0 0 1 -20 20 h-472 a20 20 0 0 1 -20 -20 v-150 "
           "a20 20 0 0 1 20 -20 Z", fill="#FBE1BA", stroke="#D9B48A", width=3)
    s.write(OUT + "zukan_panel.svg")


def twitter_bitmap():
    """The share picture: the planet with its tree and jewels in the night sky."""
    w, h = 1200, 630
    s = Svg(w, h)
    sky = s.linear(0, 0, 0, h, [(0, "#1B1E4B"), (100, "#3B2F7A")])
    s.path("M0 0 h%s v%s h-%s Z" % (w, h, w), fill=sky)
    for i in range(40):
        x = (i * 263) % w
        y = (i * 151) % (h - 60) + 20
        s.polygon(star4(x, y, 4 + (i % 4) * 2), fill="#FFF6C8", opacity=0.5 + (i % 3) * 0.2)
    cx = 600
    glow = s.radial(cx, 360, 330, [(0, "#7C6CF0", 0.55), (100, "#3B2F7A", 0)])
    s.circle(cx, 360, 330, fill=glow)
    ground = s.radial(cx - 60, 470, 240, [(0, "#8EE08A"), (70, "#3FA45B"), (100, "#2B7A44")])
    s.circle(cx, 640, 220, fill=ground, stroke="#1F5A33", width=4)
    s.path("M%s 440 q6 -90 -26 -170 l38 22 l12 -50 l12 50 l38 -22 q-32 80 -26 170 Z" % (cx - 24),
           fill="#8A5A3C", stroke="#5A3A26", width=4)
    crown = s.radial(cx - 40, 160, 260, [(0, "#6FD27A"), (100, "#2E8A47")])
    s.ellipse(cx, 215, 250, 150, fill=crown, stroke="#1F5A33", width=4)
    for i, n in enumerate(sorted(JEWELS)):
        a = math.pi * 2 * i / len(JEWELS)
        r = 120 + (i % 3) * 45
        gem(s, cx + math.cos(a) * r, 215 + math.sin(a) * r * 0.55, 22, JEWELS[n][1])
    # Sparkles around the tree (no text: the share's message says it).
    for x, y, size in [(300, 120, 22), (240, 300, 14), (360, 460, 18), (930, 110, 16), (960, 330, 24), (880, 500, 14)]:
        s.polygon(star4(x, y, size), fill="#FFE27A")
    s.write(OUT + "TwitterBitmap.svg")


HEAD = """# Written by tools/art/book.py; edit the generator, not this file.

# The rank-up popup (buy_pop): it takes the whole stage; its art `rank_pop`
# rests on frame 2 until the popup is released and steps it up to 121.
BuyPop:
  class: Pop_buy
  frames: 1
  layers:
    - {name: rank_pop, symbol: RankPopArt, x: 320, y: 470}

# The jewel book (zukan_pop): frame 1 the discovery page, frame 2 the book
# page with the turning jewel `_in` and the description `setsumei`.
ZukanPop:
  class: Zukan_pop
  frames: 2
  actions:
    1: [stop]
  layers:
    - name: page
      picture: zukan_panel
      x: 20
      y: 90
      keys:
        - {frame: 1, visible: false}
        - {frame: 2, visible: true}
    - name: title
      x: 120
      y: 116
      text: {text: "보석 도감", size: 40, color: "#FFFFFF", bold: true, align: center, width: 400, outline: {color: "#3B2F7A", width: 3}}
      keys:
        - {frame: 1, visible: false}
        - {frame: 2, visible: true}
    - name: _in
      symbol: ZukanIn
      x: 320
      y: 390
      keys:
        - {frame: 1, visible: false}
        - {frame: 2, visible: true}
    - name: setsumei
      symbol: ZukanSetsumei
      x: 320
      y: 606
      keys:
        - {frame: 1, visible: false}
        - {frame: 2, visible: true}
    - name: newGetHouseki
      symbol: NewGetHouseki
      x: 320
      y: 390
      keys:
        - {frame: 1, visible: true}
        - {frame: 2, visible: false}

# The book page's jewel before its turning light; `houseki` shows jewel i on frame i.
ZukanIn:
  frames: 1
  layers:
    - {name: kurukuru, symbol: Kurukuru}
    - {name: houseki, symbol: JewelBoardLvup, scale: 2.8}

# One frame per jewel: its name and its description; OK below them.
ZukanSetsumei:
  frames: 18
  actions:
    1: [stop]
  layers:
"""

TEXT = ("    - name: %s\n      x: %s\n      y: %s\n      text: %s\n      keys:\n"
        "        - {frame: 1, visible: %s}\n")


def book_yaml():
    names = jewel_names()
    out = [HEAD]
    for i in range(1, 19):
        for kind, x, y, fmt in [
                ("name", -250, 0, '{text: "%s", size: 40, color: "#4A3426", bold: true, align: center, width: 500}'),
                ("text", -250, 62, '{text: "%s", size: 26, color: "#4A3426", bold: true, align: center, width: 500, '
                                   'height: 120, multiline: true, leading: 6}')]:
            value = names[i - 1] if kind == "name" else DESCRIPTIONS[i - 1].replace("\r", "\\r")
            out.append(TEXT % ("%s%d" % (kind, i), x, y, fmt % value, "true" if i == 1 else "false"))
            if i > 1:
                out.append("        - {frame: %d, visible: true}\n" % i)
            if i < 18:
                out.append("        - {frame: %d, visible: false}\n" % (i + 1))
    out.append("    - {name: toOk, symbol: PopupButtonOk, y: 240}\n")
    with open(ART, "w", encoding="utf-8") as f:
        f.write("".join(out))


if __name__ == "__main__":
    zukan_panel()
    twitter_bitmap()
    book_yaml()
