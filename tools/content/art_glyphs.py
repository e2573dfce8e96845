"""Glyphs of this world that the icon set lacks, drawn in its 512 box and filled with currentColor as its glyphs are:
a bronze cauldron for a championship, the eight locked gates, gold ingots in piles that grow, a noble's token,
a foot soldier's shield, the eight trigrams, a ranking's notice board, a string of firecrackers, a jade pendant and
a torn leaf of a bound book."""

import math


def _box(x, y, w, h):
    return f"M{x:.0f} {y:.0f}h{w:.0f}v{h:.0f}h{-w:.0f}Z"


def _ring(cx, cy, r, sweep=0):
    return f"M{cx - r:.0f} {cy:.0f}a{r:.0f} {r:.0f} 0 1 {sweep} {2 * r:.0f} 0a{r:.0f} {r:.0f} 0 1 {sweep} {-2 * r:.0f} 0Z"


def _paths(*shapes):
    """Each shape a path of its own, holes cut by the even-odd rule within it; shapes overlapping add up."""
    return "".join(f'<path fill="currentColor" fill-rule="evenodd" d="{d}"/>' for d in shapes)


def ding():
    """A bronze cauldron on three legs, two ears upright on its lip and a band of pattern round its belly: what the
    winner of a contest holds (to ask after the cauldron is to contend for the first place)."""
    ears = "".join(_box(x, 40, 66, 104) + _box(x + 18, 62, 30, 60) for x in (92, 354))
    lip = _box(28, 144, 456, 34)
    belly = ("M58 190H454C454 330 372 402 256 402C140 402 58 330 58 190Z"
             + _box(78, 228, 356, 14)  # the band below the lip, its pattern of lozenges under it
             + "".join(f"M{x} 282l18 -22l18 22l-18 22Z" for x in range(120, 392, 48)))
    legs = ("M110 340L160 372L128 484H84Z" + "M232 392H280L290 484H222Z" + "M402 340L352 372L384 484H428Z")
    return _paths(ears, lip, belly, legs)


def eight_gates():
    """Eight walls round an octagon, a gate open in the middle of each side, and the golden lock at its heart."""
    cx, cy, outer, inner = 256, 256, 250, 196

    def corner(r, k):
        a = math.radians(22.5 + 45 * k)
        return cx + r * math.cos(a), cy + r * math.sin(a)

    def along(r, k, t):  # a point t of the way along side k (from corner k to corner k + 1)
        (x0, y0), (x1, y1) = corner(r, k), corner(r, k + 1)
        return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t

    walls = ""
    for k in range(8):  # the wall round corner k, from the gate of the side before it to the gate of its own
        pts = [along(outer, k - 1, 0.64), corner(outer, k), along(outer, k, 0.36),
               along(inner, k, 0.36), corner(inner, k), along(inner, k - 1, 0.64)]
        walls += "M" + "L".join(f"{x:.0f} {y:.0f}" for x, y in pts) + "Z"
    shackle = "M196 236V196A60 60 0 0 1 316 196V236H290V196A34 34 0 0 0 222 196V236Z"
    body = _box(170, 232, 172, 130) + "M256 266a20 20 0 0 1 10 37l8 36h-36l8 -36a20 20 0 0 1 10 -37Z"
    return _paths(walls, shackle, body)


def _bar(x, y, w, h):
    """One ingot seen from the front, centred on x with its foot at y: a top face, and the sloping front below a cut."""
    top = h * 0.3
    return (f"M{x - w * 0.36:.0f} {y - h:.0f}H{x + w * 0.36:.0f}L{x + w * 0.42:.0f} {y - h + top:.0f}"
            f"H{x - w * 0.42:.0f}Z"
            f"M{x - w * 0.44:.0f} {y - h + top + h * 0.1:.0f}H{x + w * 0.44:.0f}L{x + w * 0.5:.0f} {y:.0f}"
            f"H{x - w * 0.5:.0f}Z")


def ingots(rows):
    """Gold ingots stacked in rows, so many in each from the bottom up, each row set on the gaps of the one below:
    the more ingots a row of the top-up list gives, the larger the pile."""
    def draw():
        widest = max(rows)
        w = 472 / widest
        h = w * 0.52
        height = h * len(rows) + h * 0.08 * (len(rows) - 1)
        foot = 256 + height / 2
        d = ""
        for level, n in enumerate(rows):
            y = foot - level * h * 1.08
            for i in range(n):
                d += _bar(256 + (i - (n - 1) / 2) * w, y, w * 0.94, h)
        return _paths(d)
    return draw


def ingots_chest(rows):
    """An open chest heaped with ingots above its rim, so many in each row of the heap: the largest top-ups."""
    def draw():
        w = 330 / rows[0]
        h = w * 0.5
        heap = "".join(_bar(256 + (i - (n - 1) / 2) * w, 262 - level * h * 1.08, w * 0.94, h)
                       for level, n in enumerate(rows) for i in range(n))
        top = 262 - len(rows) * h * 1.08
        rise = min(100, top - 12)
        lid = f"M60 {top:.0f}L110 {top - rise:.0f}H402L452 {top:.0f}Z"
        chest = _box(40, 270, 432, 200) + _box(60, 300, 392, 8) + _box(230, 330, 52, 70) + "M248 352h16v30h-16Z"
        return _paths(lid, heap, chest)
    return draw


def month_card():
    """A card with a crescent moon over an ingot: the month cards, whose ingots come a day at a time."""
    card = (_box(24, 60, 464, 392) + _box(52, 88, 408, 336))
    moon = "M236 120A100 100 0 1 0 236 310A120 120 0 0 1 236 120Z"
    return _paths(card, moon, _bar(330, 396, 190, 90))


def noble_token():
    """A noble's token: a tablet under a cloud-scrolled head, hung from a cord and written with a noble's mark; what a
    VIP of this world carries where a king of another would wear a crown."""
    head = ("M40 150C40 80 110 70 150 96C180 36 332 36 362 96C402 70 472 80 472 150Z"
            + _ring(256, 108, 22, 1))
    tablet = ("M80 150H432V410L256 490L80 410Z"
              + "M116 186H396V394L256 452L116 394Z")
    mark = ("M256 204L336 280L256 356L176 280Z" + "M256 236L300 280L256 324L212 280Z"
            + _box(244, 362, 24, 62))
    cord = "M246 20h20v60h-20Z"
    return _paths(head, tablet, mark, cord)


def tiger_shield():
    """A foot soldier's shield of this world: tall, its head arched, a tiger's face painted on it, where the set's is a
    knight's, quartered as a coat of arms."""
    from content.art_recipes import icon_body  # the tiger is the set's
    rim = ("M96 28H416Q480 28 480 92V372Q480 428 256 496Q32 428 32 372V92Q32 28 96 28Z"
           "M110 60H402Q448 60 448 106V362Q448 404 256 462Q64 404 64 362V106Q64 60 110 60Z")
    return _paths(rim) + f'<svg x="96" y="84" width="320" height="320" viewBox="0 0 512 512">{icon_body("tiger-head")}</svg>'


def bagua():
    """The eight trigrams round the great ultimate: the wheel of heaven's secrets, where the set's is a ship's."""
    cx = cy = 256
    # the great ultimate: a disc whose dark half curls into the light one, each with the other's eye
    d = (_ring(cx, cy, 96) + f"M{cx} {cy - 96}A48 48 0 0 1 {cx} {cy}A48 48 0 0 0 {cx} {cy + 96}A96 96 0 0 1 {cx} {cy - 96}Z"
         + _ring(cx, cy - 48, 14) + _ring(cx, cy + 48, 14, 1))
    trigrams = ["111", "110", "101", "100", "011", "010", "001", "000"]  # 1 an unbroken line, 0 a broken one
    for k, lines in enumerate(trigrams):
        a = math.radians(k * 45 - 90)
        ux, uy, vx, vy = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
        for i, line in enumerate(lines):
            r0, r1 = 140 + i * 38, 164 + i * 38  # each line a band across the spoke, wider the farther out
            half = 36 + i * 15
            for t0, t1 in ([(-1, 1)] if line == "1" else [(-1, -0.18), (0.18, 1)]):
                pts = [(cx + ux * r + vx * half * t, cy + uy * r + vy * half * t) for r, t in
                       ((r0, t0), (r0, t1), (r1, t1), (r1, t0))]
                d += "M" + "L".join(f"{x:.0f} {y:.0f}" for x, y in pts) + "Z"
    return _paths(d)


def rank_board():
    """A notice board under its little roof on two posts, the names of the list pasted on it: a ranking, where the
    set has a sports podium."""
    roof = "M16 104L76 44H436L496 104Z" + _box(60, 104, 392, 18)
    posts = _box(84, 122, 34, 366) + _box(394, 122, 34, 366)
    board = _box(118, 140, 276, 250) + "".join(_box(142 + 86 * k, 164, 56, 202) for k in range(3))
    names = "".join(_box(154 + 86 * k, 180 + 34 * i, 32, 16) for k in range(3) for i in range(5))
    return _paths(roof, posts, board, names)


def firecrackers():
    """A string of firecrackers hanging from its cord, the rolls slanting down to either side, each with its fuse."""
    d = _box(248, 16, 16, 464)  # the cord
    for i in range(7):
        for side in (-1, 1):
            y = 24 + i * 56 + (0 if side < 0 else 28)
            a = math.radians(24)
            ux, uy = side * math.cos(a), math.sin(a)  # outwards and down
            vx, vy = -uy, ux
            x0, y0 = 256 + side * 14, y  # the roll's inner end, beside the cord
            pts = [(x0 + ux * t + vx * n, y0 + uy * t + vy * n) for t, n in ((0, -17), (196, -17), (196, 17), (0, 17))]
            d += "M" + "L".join(f"{x:.0f} {y:.0f}" for x, y in pts) + "Z"
            fx, fy = x0 + ux * 206, y0 + uy * 206  # the fuse at its outer end
            d += f"M{fx - 5:.0f} {fy - 5:.0f}h10v10h-10Z"
    return _paths(d)


def jade_pendant():
    """A jade disc hung by its cord from a knot, a groove round its face and the hole at its heart: the prize of a
    contest, worn at the belt (a place's numeral, at [0.5, 0.59] of the glyph, covers the hole)."""
    knot = "M256 6L294 44L256 82L218 44Z" + "M256 30L270 44L256 58L242 44Z"
    tassels = "M226 62L190 112H206L236 74Z" + "M286 62L322 112H306L276 74Z"
    cord = _box(248, 78, 16, 30)
    disc = _ring(256, 302, 206) + _ring(256, 302, 178) + _ring(256, 302, 164) + _ring(256, 302, 62)
    return _paths(knot, tassels, cord, disc)


def _character(x, y, kind):
    """A written character of a few strokes, about 30 pixels square, centred on (x, y): 十, 二, 丁 or 口."""
    if kind == 0:
        return (f"M{x - 4} {y - 15}h8v11h11v8h-11v11h-8v-11h-11v-8h11Z")
    if kind == 1:
        return _box(x - 12, y - 11, 24, 7) + _box(x - 15, y + 5, 30, 7)
    if kind == 2:
        return f"M{x - 15} {y - 14}h30v7h-11v22h-8v-22h-11Z"
    return _box(x - 13, y - 13, 26, 26) + _box(x - 6, y - 6, 12, 12)


def torn_page():
    """A leaf torn from a thread-bound book, loose and aslant: the printed frame along its top, bottom and bound edge,
    the rules between its columns and the characters written down them, its outer side torn away across the last
    column: the pages of a sky book that a reader gathers (where the set has a spell book, or a wax seal under a
    crown)."""
    tear = [(464, 44), (446, 72), (458, 100), (430, 128), (444, 156), (416, 186), (434, 218), (404, 250), (422, 282),
            (392, 314), (408, 346), (376, 380), (390, 412), (360, 442), (372, 470)]
    leaf = "M44 44" + "".join(f"L{x} {y}" for x, y in tear) + "H44Z"
    frame = _box(70, 68, 14, 380) + _box(70, 68, 272, 12) + _box(70, 436, 224, 12)
    rules = "".join(_box(x, 92, 8, 336) for x in (158, 238, 318))
    # characters down each column, a column ending short where its sentence does, the last one torn with its leaf
    columns = ((120, 8), (198, 6), (278, 8), (356, 3))
    writing = "".join(_character(x, 114 + 40 * k, (i * 5 + k * 3) % 4)
                      for i, (x, n) in enumerate(columns) for k in range(n))
    return f'<g transform="rotate(-8 256 256)">{_paths(leaf + frame + rules + writing)}</g>'


OWN = {
    "torn-page": torn_page,
    "jade-pendant": jade_pendant,
    "bagua": bagua,
    "rank-board": rank_board,
    "firecrackers": firecrackers,
    "tiger-shield": tiger_shield,
    "ding": ding,
    "eight-gates": eight_gates,
    "ingots-1": ingots([1]),
    "ingots-2": ingots([2, 1]),
    "ingots-3": ingots([3, 2]),
    "ingots-4": ingots([3, 2, 1]),
    "ingots-5": ingots([4, 3, 2, 1]),
    "ingots-6": ingots([5, 4, 3, 2, 1]),
    "ingots-7": ingots([6, 5, 4, 3, 2, 1]),
    "ingots-chest": ingots_chest([3, 2]),
    "ingots-chests": ingots_chest([4, 3, 2, 1]),
    "month-card": month_card,
    "noble-token": noble_token,
}
