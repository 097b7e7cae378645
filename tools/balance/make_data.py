#!/usr/bin/env python3
"""Writes the balance blocks of assets/text/ from the design numbers below.

The blocks are data the game reads as they are; this script only keeps the
design in one readable place. Change a number here, run it, then run
`balance` (tools/balance) and read the progression it prints.
"""
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "text")

JEWELS = 18
PLANETS = 40

NAMES = ["루비", "사파이어", "에메랄드", "토파즈", "자수정", "아쿠아마린", "가넷", "페리도트", "오팔",
         "오닉스", "문스톤", "시트린", "투르말린", "비취", "진주", "다이아몬드", "스타 사파이어", "세계수의 심장"]


def sig(x):
    """A round number with three significant digits, as plain text."""
    if x < 1000:
        return str(int(math.ceil(x)))
    if x < 1e16:
        e = int(math.floor(math.log10(x))) - 2
        return str(int(round(x / 10 ** e)) * 10 ** e)
    return f"{x:.3g}".replace("e+", "e")


# Jewels: unlock cost (also the base of the level cost), points per cycle and
# level, cycle in whole seconds at rank 1, level cost growth in thousandths.
OPEN_EXP = [1 + 41 * (i / (JEWELS - 1)) ** 1.1 for i in range(JEWELS)]   # log10 of the unlock cost
open_cnt = [10 ** e for e in OPEN_EXP]
init_byousu = [2, 3, 5, 8, 12, 18, 25, 35, 50, 70, 100, 140, 200, 280, 400, 560, 800, 1200]
PAYBACK = [10 * 3.3 ** i for i in range(JEWELS)]   # seconds of a level-1 jewel to earn its unlock cost
init_point = [open_cnt[i] * init_byousu[i] / PAYBACK[i] for i in range(JEWELS)]
init_bairitsu = [round(1095 - 15 * i / (JEWELS - 1)) for i in range(JEWELS)]

# Items k = 1..5 of each jewel, priced from the jewel's unlock cost.
ITEM_EXP = [2, 4, 7, 11, 16]
item_kakaku = [[open_cnt[i] * 10 ** ITEM_EXP[k] for k in range(5)] for i in range(JEWELS)]

# Planet map: two chains that braid. Planet 1 opens both; each planet opens
# the next one of its chain (p + 2); six cross lines join the chains (a
# planet opened from both sides), planet 39 joins planet 40, and planet 40
# has one line of its own that ends at itself (drawn up to the crown; it
# opens nothing). Lines are numbered in the order their planets come.
CROSS = {5: 8, 10: 13, 15: 18, 20: 23, 25: 28, 30: 33, 39: 40}


def planet_edges():
    targets = {1: [2, 3]}
    for p in range(2, PLANETS + 1):
        t = [p + 2] if p + 2 <= PLANETS else []
        if p in CROSS:
            t.append(CROSS[p])
        targets[p] = t or [p]
    edges, line = {}, 1
    for p in range(1, PLANETS + 1):
        edges[p] = []
        for w in targets[p]:
            edges[p].append((line, w))
            line += 1
    return edges


EDGES = planet_edges()
# Turn added to each line when it grows: the lines are drawn in place.
ROTATION = 0
LOCK_PICTURES = 10

# Planet bonuses: (type, multiplier) per planet 1..40.
BONUS = [
    (1, 5), (5, 2), (8, 2), (2, 10), (5, 3), (7, 1.34), (3, 2), (1, 100), (5, 3), (4, 2),
    (6, 1.5), (5, 5), (9, 1), (2, 100), (1, 100000), (5, 5), (8, 1.5), (4, 2.5), (5, 10), (7, 1.5),
    (3, 2.5), (1, 1000000), (5, 10), (6, 1.34), (2, 1000), (5, 20), (9, 1), (1, 100000000), (5, 50), (4, 10),
    (7, 1.34), (5, 100), (3, 4), (6, 1.25), (5, 10000000), (8, 1.34), (1, 1e15), (5, 1000000000), (1, 1e17), (9, 1),
]
PLANET_EXP = [1 + 72 * (p / (PLANETS - 1)) ** 1.2 for p in range(PLANETS)]
# The last six planets hold the largest bonuses: each is a goal of its own.
PLANET_EXP[34:] = [65.5, 67.5, 69, 71, 73, 75]
kaihou_money = [10 ** e for e in PLANET_EXP]

SHOSAI = ["터치 포인트", "잼 버블의 보상", "오토 버블의 터치 수", "골드 버블의 생산 배율", "모든 보석의 생산량",
          "오토 버블의 출현 수", "골드 버블의 출현 수", "버블의 출현 속도", "세계수에 신비한 빛이 깃들었다"]
TUTO = [
    "세계수 행성에 온 것을 환영해요!",
    "행성을 터치해서 포인트를 모아 보세요!",
    "포인트가 모였어요! 아래 목록에서 첫 번째 보석을 발견해 보세요.",
    "보석이 스스로 포인트를 만들어 내요.",
    "아래 강화 버튼을 눌러 행성을 개발해 보세요.",
    "빛나는 행성을 터치해서 개발해 보세요!",
    "행성을 개발하려면 포인트가 필요해요. 홈에서 포인트를 모아 오세요.",
    "행성 개발 완료! 이제 홈으로 돌아가서",
    "첫 번째 보석을 발견해 보세요.",
]
DOUGA = [300 * u for u in range(1, JEWELS)]


def write(name, lines):
    with open(os.path.join(OUT, name + ".txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("open_cnt", [sig(v) for v in open_cnt])
    write("init_point", [sig(v) for v in init_point])
    write("init_byousu", [str(v) for v in init_byousu])
    write("init_bairitsu", [str(v) for v in init_bairitsu])
    write("item_kakaku", [",".join(sig(v) for v in row) for row in item_kakaku])
    rows = [EDGES.get(p, []) for p in range(1, PLANETS + 1)]
    write("kaihou_line", [",".join(str(l) for l, _ in r) for r in rows])
    write("kaihou_waku", [",".join(str(w) for _, w in r) for r in rows])
    write("kaihou_line_rotation", [",".join(str(ROTATION) for _ in r) for r in rows])
    write("kaihou_money", [sig(v) for v in kaihou_money])
    write("kaihou_lock_no", [str((p % LOCK_PICTURES) + 1) for p in range(PLANETS)])
    write("bonus_check", [str(t) for t, _ in BONUS])
    write("bonus_num", [("%d" % m) if float(m).is_integer() and m < 1e16 else repr(float(m)) for _, m in BONUS])
    write("shosai_mes", SHOSAI)
    write("tuto_text", TUTO)
    write("douga_bairitsu", [str(v) for v in DOUGA])
    write("jewel_name", NAMES)


if __name__ == "__main__":
    main()
