#!/usr/bin/env python3
"""Writes the item tab's art: the pictures of the item list's rows, of the
confirmation, result and not-yet popups (SVG files into assets/pictures/) and
their symbols (assets/art/items.yaml). Run from the project root; the output
is committed and the build uses only it. The item pictures KI1..KI12 and the
shared popup parts (Kirakira, PopupButtonOk, JewelBoardLvup) come from the
other generators."""
import math

from jewels import JEWELS
from popups import panel, pill, ribbon
from svg import Svg, darker, lighter, star4

OUT = "assets/pictures/"
YAML = "assets/art/items.yaml"
ROWS = 18
ITEMS = 5
FACTORS = [2, 5, 10, 20, 50]
BROWN = "#4A3426"
RIM = "#8A5A3C"


def rounded(s, x, y, w, h, r, fill, stroke, width=3):
    s.path("M%s %s h%s a%s %s 0 0 1 %s %s v%s a%s %s 0 0 1 -%s %s h-%s a%s %s 0 0 1 -%s -%s v-%s a%s %s 0 0 1 %s -%s Z"
           % (x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, r, r, w - 2 * r, r, r, r, r, h - 2 * r, r, r, r, r),
           fill=fill, stroke=stroke, width=width)


def row_pictures():
    # A row: a cream strip, the icon's well on the left and five soft slots.
    s = Svg(600, 86)
    rounded(s, 2, 2, 596, 82, 18, s.linear(0, 2, 0, 84, [(0, "#FFF9EE"), (100, "#FFEBCB")]), RIM)
    rounded(s, 8, 7, 84, 72, 14, "#FBE1BA", "#D9B48A")
    for k in range(ITEMS):
        s.circle(140 + 94 * k, 43, 38, fill="#F6D9AE", opacity=0.7)
    s.write(OUT + "item_row.svg")
    # The cover of an undiscovered jewel's icon.
    s = Svg(92, 80)
    rounded(s, 2, 2, 88, 76, 14, s.linear(0, 2, 0, 78, [(0, "#4B4380"), (100, "#2B2658")]), "#1F1B44")
    for x, y, r in [(18, 16, 4), (74, 20, 3), (70, 62, 4)]:
        s.polygon(star4(x, y, r * 2), fill="#CFC8FF", opacity=0.7)
    s.write(OUT + "item_cover.svg")
    # The ring of an item's unlock.
    s = Svg(140, 140)
    s.circle(70, 70, 60, stroke="#FFE27A", width=8, extra=s.stroke_opacity(0.9))
    s.circle(70, 70, 48, stroke="#FFFFFF", width=3, extra=s.stroke_opacity(0.7))
    for i in range(6):
        a = math.pi / 3 * i
        s.polygon(star4(70 + math.cos(a) * 60, 70 + math.sin(a) * 60, 10), fill="#FFFFFF")
    s.write(OUT + "item_unlock_ring.svg")


def popup_pictures():
    s = Svg(560, 640)
    panel(s, 20, 34, 520, 596)
    ribbon(s, 280, 6, 360, 66, "#FF9A3C")
    rounded(s, 56, 100, 124, 124, 20, "#FBE1BA", "#D9B48A")      # the jewel's well
    rounded(s, 300, 100, 124, 124, 20, "#FBE1BA", "#D9B48A")     # the item's well
    s.polygon([(208, 148), (250, 148), (250, 132), (278, 162), (250, 192), (250, 176), (208, 176)],
              fill="#FF9A3C", stroke="#B8641C", width=3)
    rounded(s, 50, 410, 460, 84, 20, "#FBE1BA", "#D9B48A")      # the price's well
    s.write(OUT + "item_buy_panel.svg")
    for name, colour in [("item_btn_buy", "#FF9A3C"), ("item_btn_off", "#9AA0A6"), ("item_btn_close", "#8F86C8")]:
        s = Svg(232, 92)
        pill(s, 6, 6, 220, 80, colour)
        s.write(OUT + name + ".svg")
    s = Svg(560, 640)
    panel(s, 20, 34, 520, 596)
    ribbon(s, 280, 6, 360, 66, "#4CC46A")
    for x in (44, 300):
        rounded(s, x, 330, 216, 120, 18, "#FBE1BA", "#D9B48A")
    s.polygon([(262, 378), (282, 378), (282, 362), (304, 390), (282, 418), (282, 402), (262, 402)],
              fill="#4CC46A", stroke="#2E8A47", width=3)
    s.write(OUT + "kanryo_panel.svg")
    s = Svg(520, 460)
    panel(s, 20, 34, 480, 416)
    ribbon(s, 260, 6, 360, 66, "#8F86C8")
    rounded(s, 170, 190, 180, 150, 20, "#FBE1BA", "#D9B48A")
    s.write(OUT + "kaenai_panel.svg")
    # The result's rays, one per jewel colour, pointing up from their foot.
    for n in range(1, ROWS + 1):
        colour = JEWELS[n][1]
        s = Svg(60, 220)
        fill = s.linear(0, 220, 0, 0, [(0, lighter(colour, 0.5), 0.95), (55, colour, 0.6), (100, colour, 0)])
        s.polygon([(30, 220), (4, 0), (56, 0)], fill=fill)
        s.polygon([(30, 220), (22, 30), (38, 30)], fill="#FFFFFF", opacity=0.5)
        s.write(OUT + "kanryo_ray%d.svg" % n)


# ---------------------------------------------------------------- symbols

def text(name, x, y, t, size, colour, width, align="left", outline=None, bold=True, height=None, multiline=False):
    parts = ['text: "%s"' % t, "size: %d" % size, 'color: "%s"' % colour, "bold: %s" % ("true" if bold else "false")]
    parts.append("align: %s" % align)
    parts.append("width: %d" % width)
    if height:
        parts.append("height: %d" % height)
    if multiline:
        parts.append("multiline: true")
    if outline:
        parts.append('outline: {color: "%s", width: %d}' % outline)
    return "    - {name: %s, x: %s, y: %s, text: {%s}}\n" % (name, x, y, ", ".join(parts))


def pop_keys(start, rest, end):
    """Keys of a popup part: appears at `start` with an overshoot, rests
    until `rest`, shrinks away by `end`."""
    return ("      keys:\n"
            "        - {frame: 1, visible: false}\n"
            "        - {frame: %d, visible: true, scale: 0.6, alpha: 0, tween: ease_out}\n"
            "        - {frame: %d, scale: 1.08, alpha: 1, tween: ease_in_out}\n"
            "        - {frame: %d, scale: 1, alpha: 1}\n"
            "        - {frame: %d, scale: 1, alpha: 1, tween: ease_in}\n"
            "        - {frame: %d, scale: 0.6, alpha: 0}\n" % (start, start + 6, start + 10, rest, end))


def list_symbols():
    y = ["# The item list (kobetsu_pop): one row per jewel, 90 apart under the same\n"
         "# mask as the jewel list, so that both lists stand at the same fraction.\n"
         "KobetsuPop:\n  class: Kobetsu_pop\n  frames: 1\n  layers:\n"
         "    - {name: back, picture: list_back, y: 530}\n"
         "    - {name: _masker, y: 659, shape: [{rect: [0, -127, 640, 254]}]}\n"
         "    - {name: _container, symbol: KobetsuRows, y: 538}\n\n"
         "KobetsuRows:\n  frames: 1\n  layers:\n"]
    for j in range(1, ROWS + 1):
        y.append("    - {name: _matome%d, symbol: KobetsuRow, x: 20, y: %d}\n" % (j, 90 * (j - 1)))
    y.append("\n# A row: the jewel's icon `_in` (or its cover `kakushi`) and five items.\n"
             "KobetsuRow:\n  frames: 1\n  layers:\n"
             "    - {name: bg, picture: item_row}\n"
             "    - {name: _in, symbol: KobetsuIcon, x: 50, y: 40}\n"
             "    - {name: kakushi, symbol: KobetsuKakushi, x: 50, y: 43}\n")
    for k in range(1, ITEMS + 1):
        y.append("    - {name: item%d, symbol: KobetsuItem, x: %d, y: 43, scale: 0.9}\n" % (k, 140 + 94 * (k - 1)))
    y.append("\n# The icon: `houseki._in1` shows jewel j on frame j; its level and rank gauge.\n"
             "KobetsuIcon:\n  frames: 1\n  layers:\n"
             "    - {name: houseki, symbol: KobetsuHouseki, y: -14}\n"
             + text("_lv_text", -44, 8, "", 16, BROWN, 88, "center", ("#FFF6E6", 2))
             + "    - {name: miniGauge, symbol: JewelBoardMiniGauge, y: 36}\n\n"
             "KobetsuHouseki:\n  frames: 1\n  layers:\n"
             "    - {name: _in1, symbol: JewelBoardLvup, scale: 0.75}\n\n"
             "# The cover of an undiscovered jewel: code puts its silhouette into `houseki_kakushi`.\n"
             "KobetsuKakushi:\n  frames: 1\n  layers:\n"
             "    - {name: back, picture: item_cover, x: -46, y: -40}\n"
             "    - {name: houseki_kakushi, symbol: JewelBoardHolder, y: -4}\n\n"
             "# An item button: code puts its picture into `set_bit`. Frame 2 marks an\n"
             "# item whose unlock has switched its picture; both frames look the same.\n"
             "KobetsuItem:\n  frames: 2\n  actions:\n    1: [stop]\n    2: [stop]\n  layers:\n"
             "    - {name: set_bit, symbol: JewelBoardHolder}\n"
             "    - {name: _unlock, symbol: ItemUnlock}\n"
             "    - {name: buy_can, symbol: BuyCan, x: 34, y: -34}\n\n"
             "# The unlock: a ring bursts out and a flash covers the switch of the\n"
             "# picture after frame 8.\n"
             "ItemUnlock:\n  frames: 24\n  actions:\n    1: [stop]\n  layers:\n"
             "    - name: flash\n      shape: [{circle: [0, 0, 46], color: \"#FFFFFF\"}]\n      keys:\n"
             "        - {frame: 1, alpha: 0, scale: 0.6, tween: ease_out}\n"
             "        - {frame: 9, alpha: 0.9, scale: 1.05, tween: ease_in}\n"
             "        - {frame: 16, alpha: 0, scale: 1.1}\n"
             "    - name: ring\n      symbol: ItemUnlockRing\n      keys:\n"
             "        - {frame: 1, alpha: 1, scale: 0.3, tween: ease_out}\n"
             "        - {frame: 14, alpha: 0.9, scale: 1.1, tween: ease_in}\n"
             "        - {frame: 24, alpha: 0, scale: 1.5}\n\n"
             "ItemUnlockRing:\n  frames: 1\n  layers:\n"
             "    - {name: ring, picture: item_unlock_ring, x: -70, y: -70}\n\n")
    return "".join(y)


def only_on(n, frames):
    """Keys of a layer shown on frame n alone of a clip of `frames` frames."""
    keys = ["      keys:\n", "        - {frame: 1, visible: %s}\n" % ("true" if n == 1 else "false")]
    if n > 1:
        keys.append("        - {frame: %d, visible: true}\n" % n)
    if n < frames:
        keys.append("        - {frame: %d, visible: false}\n" % (n + 1))
    return "".join(keys)


def labels_clip(name, frames, lines, comment):
    """A clip whose frame n shows line n (frames beyond the lines show nothing)."""
    y = ["# %s\n%s:\n  frames: %d\n  actions:\n    1: [stop]\n  layers:\n" % (comment, name, frames)]
    for n, (t, size, colour, width, height) in enumerate(lines, start=1):
        y.append("    - name: t%d\n      text: {text: \"%s\", size: %d, color: \"%s\", bold: true, align: center,"
                 " width: %d, height: %d, multiline: true, leading: 4}\n" % (n, t, size, colour, width, height))
        y.append(only_on(n, frames))
    return "".join(y) + "\n"


def buy_symbols():
    y = ["# The confirmation (Item_buy): `kounyu` opens on frames 2..35 (the buttons\n"
         "# come after 28, as code shows them) and closes on 36..41.\n"
         "ItemBuyPop:\n  class: Item_buy\n  frames: 1\n  layers:\n"
         "    - {name: dummy, shape: [{rect: [-100, -100, 840, 1160], color: \"#000000\", alpha: 0}]}\n"
         "    - {name: kounyu, symbol: ItemBuyKounyu, x: 320, y: 460}\n"
         "    - {name: toOk, symbol: ItemOkButton, x: 186, y: 720}\n"
         "    - {name: anim_ok, symbol: ItemOkTwin, x: 186, y: 720}\n"
         "    - {name: toClose, symbol: ItemCloseButton, x: 454, y: 720}\n\n"
         "ItemBuyKounyu:\n  frames: 41\n  actions:\n    1: [stop]\n  layers:\n"
         "    - name: _in\n      symbol: ItemBuyIn\n" + pop_keys(2, 35, 41)]
    for i, (x, yy, f) in enumerate([(-200, -250, 12), (200, -250, 14), (-230, 60, 16), (230, 60, 18)], start=1):
        y.append("    - name: kira%d\n      symbol: Kirakira\n      x: %d\n      y: %d\n      keys:\n"
                 "        - {frame: 1, visible: false}\n        - {frame: %d, visible: true}\n"
                 "        - {frame: 36, visible: false}\n" % (i, x, yy, f))
    y.append("\n# Everything of the confirmation, centred on the popup's middle.\n"
             "ItemBuyIn:\n  frames: 1\n  layers:\n"
             "    - {name: back, picture: item_buy_panel, x: -280, y: -320}\n"
             + text("title", -180, -302, "아이템 구매", 34, "#FFFFFF", 360, "center", ("#B8641C", 3))
             + "    - {name: icon, symbol: JewelBoardLvup, x: -162, y: -168, scale: 1.4}\n"
             + text("_lv_text", -222, -138, "", 22, BROWN, 120, "center", ("#FFF6E6", 3))
             + "    - {name: miniGauge, symbol: JewelBoardMiniGauge, x: -162, y: -102}\n"
             + "    - {name: bairitsu, symbol: ItemBairitsu, x: 82, y: -158}\n"
             + "    - {name: seisanritsu, symbol: ItemSeisanritsu, x: -240, y: -70}\n"
             + "    - {name: kyouka_text, symbol: ItemKyoukaText, x: -240, y: -12}\n"
             + text("cap_price", -212, 108, "가격", 24, RIM, 100, "left")
             + text("kingaku", -140, 100, "0", 40, BROWN, 250, "right", ("#FFF6E6", 2))
             + text("kingaku_tani", 114, 100, "", 40, "#E0701A", 110, "left", ("#FFF6E6", 2))
             + "\n# The item in the confirmation: the item's picture (code puts it into\n"
             "# `set_bit`) over its multiplier, frame k+1 for item k.\n"
             "ItemBairitsu:\n  frames: 6\n  actions:\n    1: [stop]\n  layers:\n"
             "    - {name: set_bit, symbol: JewelBoardHolder}\n"
             "    - {name: _unlock, symbol: ItemUnlock}\n"
             "    - {name: buy_can, symbol: BuyCan, x: 38, y: -38}\n")
    for k in range(1, ITEMS + 1):
        f = k + 1
        y.append("    - name: x%d\n      x: -70\n      y: 50\n      text: {text: \"×%d\", size: 28, color: \"#E0701A\","
                 " bold: true, align: center, width: 140, outline: {color: \"#FFF6E6\", width: 3}}\n"
                 "      keys:\n        - {frame: 1, visible: false}\n        - {frame: %d, visible: true}\n"
                 % (k, FACTORS[k - 1], f))
        if f < 6:
            y.append("        - {frame: %d, visible: false}\n" % (f + 1))
    y.append("\n")
    y.append(labels_clip("ItemSeisanritsu", 5,
                         [("생산률 %d배 UP!" % FACTORS[k], 30, "#E0701A", 480, 40) for k in range(ITEMS)],
                         "The production rate that item k brings, on frame k."))
    y.append(labels_clip("ItemKyoukaText", 5,
                         [("아이템 %d을 사면 이 보석이 한 번에\\r만드는 포인트가 %d배가 됩니다." % (k + 1, FACTORS[k]),
                           22, BROWN, 480, 60) for k in range(ITEMS)],
                         "What item k does, on frame k."))
    y.append("# OK of the confirmation: frame 1 buy, frame 2 unaffordable; `off` shakes\n"
             "# the grey button on frames 1..11 (the refusal) and rests on 11.\n"
             "ItemOkButton:\n  frames: 2\n  actions:\n    1: [stop]\n    2: [stop]\n  layers:\n"
             "    - name: on\n      symbol: ItemOkFace\n      keys:\n"
             "        - {frame: 1, visible: true}\n        - {frame: 2, visible: false}\n"
             "    - name: off\n      symbol: ItemOkOff\n      keys:\n"
             "        - {frame: 1, visible: false}\n        - {frame: 2, visible: true}\n\n"
             "ItemOkFace:\n  frames: 1\n  layers:\n"
             "    - {name: pill, picture: item_btn_buy, x: -116, y: -46}\n"
             + text("label", -110, -26, "구매", 34, "#FFFFFF", 220, "center", ("#B8641C", 3))
             + "\nItemOkOff:\n  frames: 11\n  actions:\n    1: [stop]\n  layers:\n"
             "    - name: face\n      symbol: ItemOkOffFace\n      keys:\n"
             "        - {frame: 1, x: 0, tween: linear}\n        - {frame: 3, x: -12, tween: linear}\n"
             "        - {frame: 5, x: 12, tween: linear}\n        - {frame: 7, x: -8, tween: linear}\n"
             "        - {frame: 9, x: 5, tween: linear}\n        - {frame: 11, x: 0}\n\n"
             "ItemOkOffFace:\n  frames: 1\n  layers:\n"
             "    - {name: pill, picture: item_btn_off, x: -116, y: -46}\n"
             + text("label", -110, -26, "구매", 34, "#FFFFFF", 220, "center", ("#5F656B", 3))
             + "\n# The twin over OK: on frame 2 its `off` says the points are short,\n"
             "# popping up with the refusal.\n"
             "ItemOkTwin:\n  frames: 2\n  actions:\n    1: [stop]\n    2: [stop]\n  layers:\n"
             "    - name: off\n      symbol: ItemOkTwinOff\n      keys:\n"
             "        - {frame: 1, visible: false}\n        - {frame: 2, visible: true}\n\n"
             "ItemOkTwinOff:\n  frames: 11\n  actions:\n    1: [stop]\n  layers:\n"
             "    - name: note\n      symbol: ItemShortNote\n      keys:\n"
             "        - {frame: 1, y: -40, alpha: 0, scale: 0.7, tween: ease_out}\n"
             "        - {frame: 5, y: -72, alpha: 1, scale: 1.1, tween: ease_in_out}\n"
             "        - {frame: 11, y: -68, alpha: 1, scale: 1}\n\n"
             "ItemShortNote:\n  frames: 1\n  layers:\n"
             + text("label", -130, -14, "포인트가 부족해요", 24, "#E8435A", 260, "center", ("#FFF6E6", 3))
             + "\nItemCloseButton:\n  frames: 1\n  layers:\n"
             "    - {name: pill, picture: item_btn_close, x: -116, y: -46}\n"
             + text("label", -110, -26, "닫기", 34, "#FFFFFF", 220, "center", ("#4B4380", 3)) + "\n")
    return "".join(y)


def kanryo_symbols():
    y = ["# The result (kobetsu_kanryo): the shop result clip `_in` rests on frame 2;\n"
         "# code steps it up to 137. Three waves of light (frames 3, 13, 22) burst\n"
         "# behind the jewel, in its colour; the sparkles twinkle until the clip\n"
         "# stops them in pairs on frames 92, 93, 97 and 105.\n"
         "KanryoPop:\n  class: Kobetsu_kanryo\n  frames: 1\n  layers:\n"
         "    - {name: dummy, shape: [{rect: [-100, -100, 840, 1160], color: \"#000000\", alpha: 0}]}\n"
         "    - {name: _in, symbol: KanryoIn, x: 320, y: 460}\n"
         "    - {name: toOk, symbol: PopupButtonOk, x: 320, y: 720}\n\n"
         "KanryoIn:\n  frames: 137\n  actions:\n    1: [{goto_and_stop: 2}]\n    2: [stop]\n"
         "    92: [{stop_child: kirakira1}, {stop_child: kirakira2}]\n"
         "    93: [{stop_child: kirakira3}, {stop_child: kirakira4}]\n"
         "    97: [{stop_child: kirakira5}, {stop_child: kirakira6}]\n"
         "    105: [{stop_child: kirakira7}, {stop_child: kirakira8}]\n  layers:\n"
         "    - name: panel\n      symbol: KanryoPanel\n      keys:\n"
         "        - {frame: 1, scale: 0.6, alpha: 0}\n        - {frame: 2, scale: 0.6, alpha: 0, tween: ease_out}\n"
         "        - {frame: 8, scale: 1.08, alpha: 1, tween: ease_in_out}\n        - {frame: 12, scale: 1, alpha: 1}\n"]
    for i in range(1, 16):
        # Each wave shows from the frame after code gives it its colour.
        start = (4, 14, 23)[(i - 1) // 5]
        y.append("    - name: light%d\n      symbol: KanryoLight\n      x: 0\n      y: -150\n      rotation: %d\n"
                 "      keys:\n        - {frame: 1, visible: false}\n"
                 "        - {frame: %d, visible: true, scale: 0.2, alpha: 1, tween: ease_out}\n"
                 "        - {frame: %d, scale: 1, alpha: 0.85, tween: ease_in}\n"
                 "        - {frame: %d, scale: 0.8, alpha: 0.22}\n"
                 % (i, (i - 1) * 24 + ((i - 1) // 5) * 12, start, start + 8, start + 22))
    y.append("    - name: icon\n      symbol: JewelBoardLvup\n      y: -150\n      keys:\n"
             "        - {frame: 1, scale: 0}\n        - {frame: 3, scale: 0, tween: ease_out}\n"
             "        - {frame: 14, scale: 2.2, tween: ease_in_out}\n        - {frame: 20, scale: 1.8}\n"
             "    - name: _lv_text\n      x: -60\n      y: -88\n"
             "      text: {text: \"\", size: 24, color: \"#4A3426\", bold: true, align: center, width: 120, "
             "outline: {color: \"#FFF6E6\", width: 3}}\n"
             "      keys:\n        - {frame: 1, alpha: 0}\n        - {frame: 14, alpha: 0, tween: linear}\n"
             "        - {frame: 20, alpha: 1}\n"
             "    - name: miniGauge\n      symbol: JewelBoardMiniGauge\n      y: -48\n      keys:\n"
             "        - {frame: 1, alpha: 0}\n        - {frame: 14, alpha: 0, tween: linear}\n"
             "        - {frame: 20, alpha: 1}\n"
             "    - name: before_point\n      symbol: KanryoPoint\n      x: -128\n      y: 18\n      keys:\n"
             "        - {frame: 1, alpha: 0}\n        - {frame: 24, alpha: 0, tween: linear}\n"
             "        - {frame: 32, alpha: 1}\n"
             "    - name: after_point\n      symbol: KanryoPointAfter\n      y: 18\n      keys:\n"
             "        - {frame: 1, x: 164, alpha: 0}\n        - {frame: 36, x: 164, alpha: 0, tween: ease_out}\n"
             "        - {frame: 46, x: 128, alpha: 1}\n")
    places = [(-200, -280, 40), (200, -280, 42), (-230, -120, 44), (230, -120, 46),
              (-120, 130, 48), (120, 130, 50), (-80, -300, 52), (80, -20, 54)]
    for i, (x, yy, f) in enumerate(places, start=1):
        y.append("    - name: kirakira%d\n      symbol: Kirakira\n      x: %d\n      y: %d\n      keys:\n"
                 "        - {frame: 1, visible: false}\n        - {frame: %d, visible: true}\n" % (i, x, yy, f))
    y.append("\nKanryoPanel:\n  frames: 1\n  layers:\n"
             "    - {name: back, picture: kanryo_panel, x: -280, y: -320}\n"
             + text("title", -180, -302, "구매 완료!", 34, "#FFFFFF", 360, "center", ("#2E8A47", 3))
             + text("message", -240, 148, "보석의 생산량이 올랐어요!", 26, BROWN, 480, "center")
             + "\n# A yield before the purchase; the one after it is the same in orange.\n"
             "KanryoPoint:\n  frames: 1\n  layers:\n"
             + text("cap", -100, -6, "구매 전", 20, RIM, 200, "center")
             + text("kingaku", -104, 30, "0", 34, BROWN, 150, "right")
             + text("kingaku_tani", 50, 30, "", 34, "#8A5A3C", 60, "left")
             + "\nKanryoPointAfter:\n  frames: 1\n  layers:\n"
             + text("cap", -100, -6, "구매 후", 20, "#E0701A", 200, "center")
             + text("kingaku", -104, 30, "0", 34, BROWN, 150, "right", ("#FFF6E6", 2))
             + text("kingaku_tani", 50, 30, "", 34, "#E0701A", 60, "left", ("#FFF6E6", 2))
             + "\n# One light: five rays (`_in1`..`_in5`, frame j in jewel j's colour);\n"
             "# frame 2 puts it out.\n"
             "KanryoLight:\n  frames: 2\n  actions:\n    1: [stop]\n    2: [stop]\n  layers:\n")
    for p in range(1, 6):
        y.append("    - name: _in%d\n      symbol: KanryoRay\n      rotation: %d\n      keys:\n"
                 "        - {frame: 1, visible: true}\n        - {frame: 2, visible: false}\n" % (p, (p - 1) * 72))
    y.append("\nKanryoRay:\n  frames: %d\n  actions:\n    1: [stop]\n  layers:\n" % ROWS)
    for n in range(1, ROWS + 1):
        y.append("    - name: c%d\n      picture: kanryo_ray%d\n      x: -30\n      y: -220\n" % (n, n))
        y.append(only_on(n, ROWS))
    return "".join(y) + "\n"


def kaenai_symbols():
    y = ["# Not yet (kobetsu_kaenai): `_in` opens on frames 2..18 (OK after 9) and\n"
         "# closes on 19..23; `jouken.bairitsu` shows, on frame m, item m that must\n"
         "# be bought first.\n"
         "KaenaiPop:\n  class: Kobetsu_kaenai\n  frames: 1\n  layers:\n"
         "    - {name: dummy, shape: [{rect: [-100, -100, 840, 1160], color: \"#000000\", alpha: 0}]}\n"
         "    - {name: _in, symbol: KaenaiIn, x: 320, y: 440}\n"
         "    - {name: toOK, symbol: PopupButtonOk, x: 320, y: 640}\n\n"
         "KaenaiIn:\n  frames: 23\n  actions:\n    1: [stop]\n  layers:\n"
         "    - name: panel\n      symbol: KaenaiPanel\n" + pop_keys(2, 18, 23)
         + "    - name: jouken\n      symbol: KaenaiJouken\n" + pop_keys(4, 18, 23)
         + "\nKaenaiPanel:\n  frames: 1\n  layers:\n"
         "    - {name: back, picture: kaenai_panel, x: -260, y: -230}\n"
         + text("title", -180, -212, "아직 살 수 없어요", 32, "#FFFFFF", 360, "center", ("#4B4380", 3))
         + text("message", -230, -130, "아이템은 차례대로 살 수 있어요.\\r먼저 이 아이템을 사 주세요.", 24, BROWN, 460,
                "center", height=70, multiline=True)
         + "\nKaenaiJouken:\n  frames: 1\n  layers:\n"
         "    - {name: bairitsu, symbol: KaenaiBairitsu, y: 34}\n\n"
         "KaenaiBairitsu:\n  frames: 4\n  actions:\n    1: [stop]\n  layers:\n"]
    for m in range(1, 5):
        y.append("    - name: item%d\n      picture: KI%d\n      x: -45\n      y: -62\n" % (m, m + 1))
        y.append(only_on(m, 4))
        y.append("    - name: label%d\n      x: -90\n      y: 34\n      text: {text: \"아이템 %d  ×%d\", size: 24,"
                 " color: \"#E0701A\", bold: true, align: center, width: 180}\n" % (m, m, FACTORS[m - 1]))
        y.append(only_on(m, 4))
    return "".join(y)


def symbols():
    head = ("# The item tab: the item list and its three popups. Written by\n"
            "# tools/art/items.py; edit the generator, not this file.\n\n")
    with open(YAML, "w", encoding="utf-8") as out:
        out.write(head + list_symbols() + buy_symbols() + kanryo_symbols() + kaenai_symbols())


if __name__ == "__main__":
    row_pictures()
    popup_pictures()
    symbols()
