"""Picture recipes: each turns a few parameters into an SVG drawing in the game's palette.

A recipe is a function taking Params and returning a Drawing. Recipes must be deterministic: the drawing's text is
its cache key, so the same parameters always give the same bytes and a changed recipe redraws only what it draws.
"""
import json
import math
import random
from dataclasses import dataclass, field
from pathlib import Path
from xml.sax.saxutils import escape

from content import art_glyphs

# The palette of the look: ink, paper, wood, gold, cinnabar, jade, and the tones between them.
PALETTE = {
    "ink": "#2b2420",
    "paper": "#f3e9d2",
    "inset": "#e4d5b4",
    "wood": "#4a3226",
    "gold": "#d9a941",
    "cinnabar": "#b5372a",
    "jade": "#3f8a6e",
    "grey": "#a39d94",
    "white": "#fbf7ee",
    "mist": "#9fb8b0",
    "navy": "#2f4a6e",
    "rust": "#8e3a24",
    "red": "#e0352a",
    "blue": "#3f6fd0",
    "violet": "#a23fc0",
}

# Quality 1..6: border colour and the dark of the tile behind the glyph.
QUALITY = {
    1: ("#b8b2a8", "#3a3733"),
    2: ("#3fbf4f", "#17391c"),
    3: ("#4a68e0", "#1a2150"),
    4: ("#c040d8", "#3a1246"),
    5: ("#f0a02c", "#4a2a08"),
    6: ("#ec4a44", "#4a1210"),
}

FONT = "LXGW WenKai"


class RecipeError(Exception):
    """A bad parameter; key names the parameter so the error can point at its line."""

    def __init__(self, reason, key=None):
        super().__init__(reason)
        self.key = key


@dataclass
class Drawing:
    width: int
    height: int
    body: str
    defs: str = ""
    slice: list = None  # nine-slice insets [left, top, right, bottom]
    pivot: list = None  # a rig part's turning point, in picture pixels
    joint: list = None  # where a rig part's child is attached

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.width}" height="{self.height}" viewBox="0 0 {self.width} {self.height}">'
                f'<defs>{self.defs}</defs>{self.body}</svg>')


@dataclass
class Params:
    """A recipe's parameters, with typed accessors that name the parameter in their errors."""
    values: dict
    used: set = field(default_factory=set)

    def has(self, key):
        return key in self.values

    def get(self, key, default=None):
        self.used.add(key)
        return self.values.get(key, default)

    def text(self, key, default=None):
        value = self.get(key, default)
        if value is None:
            raise RecipeError(f"'{key}' is required", key)
        return str(value)

    def number(self, key, default=None):
        value = self.get(key, default)
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            raise RecipeError(f"'{key}' must be a number, not {value!r}", key)
        return value

    def integer(self, key, default=None, low=None, high=None):
        value = self.number(key, default)
        if int(value) != value:
            raise RecipeError(f"'{key}' must be a whole number, not {value!r}", key)
        value = int(value)
        if (low is not None and value < low) or (high is not None and value > high):
            raise RecipeError(f"'{key}' must lie in {low}..{high}, not {value}", key)
        return value

    def size(self, default=None):
        value = self.get("size", default)
        if (not isinstance(value, list) or len(value) != 2
                or not all(isinstance(v, int) and not isinstance(v, bool) and 0 < v <= 2048 for v in value)):
            raise RecipeError(f"'size' must be [width, height] in whole pixels up to 2048, not {value!r}", "size")
        return value

    def color(self, key, default=None):
        value = self.get(key, default)
        return resolve_color(value, key)

    def choice(self, key, options, default=None):
        value = self.get(key, default)
        if value not in options:
            raise RecipeError(f"'{key}' must be one of {', '.join(map(str, options))}, not {value!r}", key)
        return value


def resolve_color(value, key="color"):
    if isinstance(value, str) and value in PALETTE:
        return PALETTE[value]
    if isinstance(value, str) and value.startswith("#") and len(value) in (4, 7):
        try:
            int(value[1:], 16)
            return value
        except ValueError:
            pass
    raise RecipeError(f"'{key}' must be a palette name ({', '.join(PALETTE)}) or #rrggbb, not {value!r}", key)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def lighter(c, t):
    return mix(c, "#ffffff", t)


def darker(c, t):
    return mix(c, "#000000", t)


def vgrad(gid, stops):
    """A top-to-bottom gradient; stops are (offset, colour[, opacity])."""
    parts = "".join(f'<stop offset="{s[0]}" stop-color="{s[1]}"' + (f' stop-opacity="{s[2]}"' if len(s) > 2 else "")
                    + "/>" for s in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{parts}</linearGradient>'


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.7):
    parts = "".join(f'<stop offset="{s[0]}" stop-color="{s[1]}"' + (f' stop-opacity="{s[2]}"' if len(s) > 2 else "")
                    + "/>" for s in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{parts}</radialGradient>'


def rrect(x, y, w, h, r, fill, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{s}{extra}/>'


# ---- the icon set ------------------------------------------------------------------------------------------------

_ICONS = None
ICON_FILE = Path(__file__).resolve().parents[2] / "build" / "npm" / "node_modules" / "@iconify-json" / "game-icons" \
    / "icons.json"


def _escort_cart():
    """An escort's cart of this world, side on in the icon set's 512 box: a flat bed on one spoked wheel, three chests
    stacked on it, the shafts forward and the escort's notched pennant on a pole at the back (where the set has only
    covered wagons of another world)."""
    def box(x, y, w, h):
        return f"M{x} {y}h{w}v{h}h{-w}Z"

    def ring(cx, cy, r, sweep):
        return f"M{cx - r} {cy}a{r} {r} 0 1 {sweep} {2 * r} 0a{r} {r} 0 1 {sweep} {-2 * r} 0Z"

    cx, cy, rim, inner = 200, 400, 86, 66
    d = ring(cx, cy, rim, 0) + ring(cx, cy, inner, 1) + ring(cx, cy, 22, 0)  # the rim, and the hub in its middle
    for k in range(8):  # the spokes, from the hub to the rim
        dx, dy = math.cos(k * math.pi / 4), math.sin(k * math.pi / 4)
        px, py = -dy * 7, dx * 7
        x0, y0, x1, y1 = cx + dx * 22, cy + dy * 22, cx + dx * (inner + 4), cy + dy * (inner + 4)
        d += f"M{x0 + px:.0f} {y0 + py:.0f}L{x1 + px:.0f} {y1 + py:.0f}L{x1 - px:.0f} {y1 - py:.0f}L{x0 - px:.0f} {y0 - py:.0f}Z"
    d += box(40, 296, 380, 30) + "M410 300L506 330V348L410 326Z"  # the bed and the shafts
    for x, y, w, h in ((70, 200, 160, 90), (240, 214, 150, 76), (110, 130, 190, 64)):  # the chests, each lid a line
        d += box(x, y, w, h) + f"M{x + 8} {y + round(h * 0.32)}h{w - 16}v8h{-(w - 16)}Z"
    d += box(44, 36, 14, 258) + "M58 40L196 66L150 84L196 104L58 124Z"  # the pole and its pennant
    return f'<path fill="currentColor" fill-rule="evenodd" d="{d}"/>'


# Glyphs of this world that the icon set lacks, drawn here in its 512 box and named as its glyphs are.
OWN_GLYPHS = {"escort-cart": _escort_cart, **art_glyphs.OWN}


# Glyphs of the icon set that belong to another world, refused wherever a picture would draw them: a sports medal
# and a ribbon's star (jade-pendant), a road's hazard triangle (a brush-written mark), a magic portal, a katana, a
# samurai's helmet and a kimono.
FOREIGN_GLYPHS = {"medal", "star-medal", "sport-medal", "ribbon-medal", "hazard-sign", "portal", "katana",
                  "samurai-helmet", "kimono"}


def icon_body(name):
    if name in OWN_GLYPHS:
        return OWN_GLYPHS[name]()
    if name in FOREIGN_GLYPHS:
        raise RecipeError(f"the glyph '{name}' is of another world: draw one of this world", "glyph")
    global _ICONS
    if _ICONS is None:
        if not ICON_FILE.exists():
            raise RecipeError("the icon set is not installed (run tools/setup.sh)", "glyph")
        data = json.loads(ICON_FILE.read_text())
        _ICONS = dict(data["icons"])
        for alias, target in data.get("aliases", {}).items():
            if target.get("parent") in _ICONS:
                _ICONS[alias] = _ICONS[target["parent"]]
    if name not in _ICONS:
        near = sorted(n for n in _ICONS if name.split("-")[0] in n)[:6]
        hint = f" (similar: {', '.join(near)})" if near else ""
        raise RecipeError(f"no glyph '{name}' in the icon set{hint}", "glyph")
    return _ICONS[name]["body"]


def icon(name, x, y, size, fill, shadow=True, flip=False, edge=None):
    """The glyph scaled into a size-by-size square at (x, y), filled with fill (a colour or url(#id)); with 'edge' (a
    colour), outlined in it, two pixels wide, so that it reads on a ground of its own colour."""
    body = icon_body(name)
    out = []
    flip_t = f' transform="translate(512 0) scale(-1 1)"' if flip else ""
    if edge:
        width = 4 * 512 / size  # drawn under the fill, so half of it shows outside the glyph
        out.append(f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="0 0 512 512" overflow="visible">'
                   f'<g{flip_t} stroke="{edge}" stroke-width="{width:.1f}" stroke-linejoin="round">'
                   f'{body.replace("currentColor", edge)}</g></svg>')
    if shadow:
        shade = body.replace("currentColor", "#000000")
        out.append(f'<svg x="{x + size * 0.03:.2f}" y="{y + size * 0.04:.2f}" width="{size}" height="{size}" '
                   f'viewBox="0 0 512 512" opacity="0.45"><g{flip_t}>{shade}</g></svg>')
    out.append(f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="0 0 512 512">'
               f'<g{flip_t}>{body.replace("currentColor", fill)}</g></svg>')
    return "".join(out)


# ---- recipes ------------------------------------------------------------------------------------------------------

def panel(p):
    """Frames and grounds that widgets stretch: popup, page, inset, row, dark, card, pill, a white outline to tint, and
    a ruled grid (an inset ground with a line every `step` pixels, every `major`-th darker) that is scaled, not
    sliced."""
    style = p.choice("style", ["popup", "page", "inset", "row", "dark", "card", "pill", "veil", "outline", "grid"],
                     "popup")
    w, h = p.size([96, 96])
    defs, body = "", ""
    if style == "grid":
        step, major = p.integer("step", 20, 4, 480), p.integer("major", 4, 1, 50)
        body = f'<rect width="{w}" height="{h}" fill="{PALETTE["inset"]}"/>'
        for n, at in enumerate(range(0, w + 1, step)):
            body += (f'<line x1="{at}" y1="0" x2="{at}" y2="{h}" stroke="{PALETTE["wood"]}" stroke-width="1" '
                     f'opacity="{0.45 if n % major == 0 else 0.15}"/>')
        for n, at in enumerate(range(h, -1, -step)):  # counted from the bottom, as the layout's y is
            body += (f'<line x1="0" y1="{at}" x2="{w}" y2="{at}" stroke="{PALETTE["wood"]}" stroke-width="1" '
                     f'opacity="{0.45 if n % major == 0 else 0.15}"/>')
        return Drawing(w, h, body, defs, None)
    if style == "popup":
        # A gold edge round a band of wood, and paper inside, as the popups of the look are framed.
        defs = vgrad("rim", [(0, "#5e4230"), (1, "#45301f")]) + vgrad("pap", [(0, "#f6eddb"), (1, "#efe3c8")])
        body = (rrect(0.5, 1.5, w - 1, h - 1, 15, "#000000", extra=' opacity="0.3"')
                + rrect(1.5, 1.5, w - 3, h - 3, 14, "url(#rim)", PALETTE["gold"], 3)
                + rrect(10, 10, w - 20, h - 20, 8, "url(#pap)")
                + rrect(10.5, 10.5, w - 21, h - 21, 8, "none", "#000000", 1, ' stroke-opacity="0.25"'))
        return Drawing(w, h, body, defs, [24, 24, 24, 24])
    if style == "page":
        defs = vgrad("pap", [(0, "#f4ead3"), (1, "#eee1c4")])
        body = rrect(1.5, 1.5, w - 3, h - 3, 10, "url(#pap)", PALETTE["wood"], 3)
        body += rrect(5.5, 5.5, w - 11, h - 11, 7, "none", "#d6c39b", 1)
        return Drawing(w, h, body, defs, [16, 16, 16, 16])
    if style == "inset":
        body = rrect(0, 0, w, h, 8, PALETTE["inset"])
        body += rrect(0.5, 0.5, w - 1, h - 1, 8, "none", "#d5c39e", 1)
        return Drawing(w, h, body, defs, [12, 12, 12, 12])
    if style == "row":
        defs = vgrad("row", [(0, "#f7efdd"), (1, "#efe4ca")])
        body = rrect(1, 1, w - 2, h - 2, 8, "url(#row)", "#d3bf95", 1.5)
        return Drawing(w, h, body, defs, [14, 14, 14, 14])
    if style == "dark":
        defs = vgrad("drk", [(0, "#4e3728", 0.95), (1, "#2e211a", 0.95)])
        body = rrect(1, 1, w - 2, h - 2, 8, "url(#drk)", "#8a6a3a", 1.5)
        return Drawing(w, h, body, defs, [12, 12, 12, 12])
    if style == "card":  # a result passing over a screen: dark wood that hides what lies beneath, in a gold rim
        defs = vgrad("crd", [(0, "#4e3728"), (1, "#2e211a")])
        body = (rrect(0.5, 2, w - 1, h - 2, 12, "#000000", extra=' opacity="0.35"')
                + rrect(1.5, 1.5, w - 3, h - 4, 11, "url(#crd)", PALETTE["gold"], 2.5))
        return Drawing(w, h, body, defs, [16, 16, 16, 16])
    if style == "veil":  # `opacity`: a screen that takes the whole window over another hides it more deeply
        opacity = p.number("opacity", 0.6)
        if not 0 < opacity <= 1:
            raise RecipeError(f"'opacity' must lie in (0, 1], not {opacity}", "opacity")
        body = f'<rect width="{w}" height="{h}" fill="#140e0b" opacity="{opacity}"/>'
        return Drawing(w, h, body, defs, [2, 2, 2, 2])
    if style == "outline":
        body = rrect(0.75, 0.75, w - 1.5, h - 1.5, 0, "none", "#ffffff", 1.5)
        return Drawing(w, h, body, defs, [4, 4, 4, 4])
    # pill: the dark capsule behind counters and round numbers
    r = h / 2
    defs = vgrad("pil", [(0, "#3a2b22", 0.92), (1, "#241a15", 0.92)])
    body = rrect(1, 1, w - 2, h - 2, r - 1, "url(#pil)", "#7a5c36", 1.5)
    cap = _cap(r, w, h)
    return Drawing(w, h, body, defs, [cap, cap, cap, cap])


def _cap(r, w, h):
    """Nine-slice insets for a rounded end of radius r that still leave a middle of at least 2 pixels each way."""
    return max(1, min(int(math.ceil(r)), (min(w, h) - 2) // 2))


BUTTON_COLORS = {
    # fill top, fill bottom, border, text-side highlight
    "cinnabar": ("#d04a39", "#9c2b20", "#e1b354"),
    "jade": ("#4fa384", "#2f7459", "#e1b354"),
    "grey": ("#b7b1a8", "#948d84", "#c9c3ba"),
    "gold": ("#f0c75e", "#c99434", "#7a5328"),
    "wood": ("#5a3e2e", "#38271e", "#b98f4a"),
}


def button(p):
    """A rounded button in cinnabar, jade, grey, gold or wood; 'pressed' darkens it."""
    color = p.choice("color", list(BUTTON_COLORS), "cinnabar")
    pressed = bool(p.get("pressed", False))
    w, h = p.size([132, 52])
    top, bottom, border = BUTTON_COLORS[color]
    if pressed:
        top, bottom = darker(top, 0.18), darker(bottom, 0.18)
    r = min(10, h / 3)
    defs = vgrad("b", [(0, top), (1, bottom)]) + vgrad("hl", [(0, "#ffffff", 0.35), (1, "#ffffff", 0)])
    body = (rrect(1.5, 2.5, w - 3, h - 3, r, "#000000", extra=' opacity="0.25"')
            + rrect(1.5, 1.5, w - 3, h - 4, r, "url(#b)", border, 2.2)
            + rrect(4, 4, w - 8, (h - 8) * 0.45, r * 0.7, "url(#hl)"))
    if p.has("text"):  # a button whose caption is part of its picture (fight controls); else widgets draw it
        size = p.number("font", h * 0.42)
        # Paper is pale on the gold face: there the caption is in ink, a little heavier, as the widgets' captions.
        ink, weight = (PALETTE["ink"], f' stroke="{PALETTE["ink"]}" stroke-width="{size * 0.04:.2f}"') \
            if color == "gold" else ("#fbf3e4", "")
        body += (f'<text x="{w / 2}" y="{h / 2 + size * 0.34:.1f}" font-family="{FONT}" font-size="{size:.1f}" '
                 f'text-anchor="middle" fill="{ink}"{weight}>{escape(p.text("text"))}</text>')
    cap_x, cap_y = int(r + 6), int(r + 4)
    return Drawing(w, h, body, defs, [cap_x, cap_y, cap_x, cap_y])


def close(p):
    """The round cinnabar close button with a gold ring."""
    w, h = p.size([52, 52])
    s = min(w, h)
    c, r = s / 2, s / 2 - 2
    defs = rgrad("c", [(0, "#d8503d"), (1, "#9a2a1f")], 0.45, 0.35, 0.75)
    k = r * 0.38
    body = (f'<circle cx="{c}" cy="{c + 1}" r="{r}" fill="#000" opacity="0.3"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#c)" stroke="{PALETTE["gold"]}" stroke-width="2.5"/>'
            f'<path d="M{c - k} {c - k}L{c + k} {c + k}M{c + k} {c - k}L{c - k} {c + k}" stroke="#fbf3e4" '
            f'stroke-width="{s * 0.08:.1f}" stroke-linecap="round"/>')
    return Drawing(w, h, body, defs)


def _tile(w, h, quality, gid="t"):
    """A quality-coloured tile (the ground of item, hero and skill glyphs); quality 0 is an empty slot."""
    if quality == 0:
        body = rrect(1, 1, w - 2, h - 2, 6, "#dccba5") + rrect(1.5, 1.5, w - 3, h - 3, 6, "none", "#cdb88e", 1)
        return "", body
    edge, dark = QUALITY[quality]
    defs = rgrad(gid, [(0, mix(dark, edge, 0.35)), (0.75, dark), (1, darker(dark, 0.3))], 0.5, 0.4, 0.75)
    body = (rrect(1.5, 1.5, w - 3, h - 3, 7, f"url(#{gid})", edge, 3)
            + rrect(4.5, 4.5, w - 9, h - 9, 5, "none", "#ffffff", 0.8, ' opacity="0.18"'))
    return defs, body


def slot(p):
    """An item slot frame of a quality (0 for an empty cell); ring: the edge alone, laid over a picture that has its
    own tile (a head frame over a portrait), whose edge it covers."""
    w, h = p.size([80, 80])
    quality = p.integer("quality", 1, 0, 6)
    pips = p.integer("pips", 0, 0, 5)
    if p.get("ring", False) and quality > 0:
        edge, dark = QUALITY[quality]
        band = max(4.0, w * 0.07)
        defs = ""
        body = (rrect(band / 2, band / 2, w - band, h - band, 7, "none", edge, band)
                + rrect(band, band, w - 2 * band, h - 2 * band, 5, "none", dark, 1.2, ' opacity="0.7"'))
    else:
        defs, body = _tile(w, h, quality)
    for i in range(pips):  # a rank within the quality, as gold pips along the bottom edge
        x = w / 2 + (i - (pips - 1) / 2) * w * 0.14
        body += (f'<circle cx="{x:.1f}" cy="{h - 7:.1f}" r="{max(2.5, w * 0.04):.1f}" fill="{PALETTE["gold"]}" '
                 f'stroke="#3a2416" stroke-width="1"/>')
    return Drawing(w, h, body, defs)


GLYPH_TINTS = {
    # pale cream with a warm or cool cast per quality, as glyphs on tiles look
    0: ("#fbf6ea", "#d9cdb4"), 1: ("#fbf8f2", "#c9c3b9"), 2: ("#f4fbef", "#bfe3b8"), 3: ("#f2f4ff", "#b9c2f0"),
    4: ("#fbf0fd", "#dcb6e8"), 5: ("#fff6e2", "#f0c878"), 6: ("#fff1ee", "#f0b0a4"),
}


# Insets of none: a picture (an icon, a portrait) shown at another size scales as a whole instead of keeping its
# corners, which would squeeze its middle away when it is shown smaller.
WHOLE = [0, 0, 0, 0]


def glyph(p):
    """A glyph from the icon set, on a quality tile (tile: quality) or bare in a colour (tile: none); on a tile, parts
    may tell one thing from its kin: a mark (top left: a piece...), an emblem (top right: what it is for or made
    of) and a badge (a character at the top: a volume, a grade). Bare, a 'character' may stand in the glyph's place:
    a mark written with the brush (a guild banner's 义), an 'edge' (a colour) outlines the glyph, so that it reads
    on a ground of its own colour or on a frame as dark as it, and a 'numeral' is written on a disc at 'numeral_at'
    (fractions of the glyph's square; a medal's disc by default)."""
    w, h = p.size([80, 80])
    tile = p.choice("tile", ["quality", "none", "round"], "quality")
    written = p.has("character")
    if written and tile != "none":
        raise RecipeError("a 'character' stands in the glyph's place only with 'tile: none'", "character")
    name = None if written else p.text("glyph")
    quality = p.integer("quality", 1, 0, 6)
    flip = bool(p.get("flip", False))
    scale = p.number("scale", 0.74 if tile != "none" else 1.0)
    s = min(w, h) * scale
    x, y = (w - s) / 2, (h - s) / 2
    if tile == "quality":
        defs, body = _tile(w, h, quality)
        top, bottom = GLYPH_TINTS[quality]
        if p.has("color"):
            top = p.color("color")
            bottom = darker(top, 0.2)
        defs += vgrad("g", [(0, top), (1, bottom)])
        body += icon(name, x, y, s, "url(#g)", flip=flip)
        mark = p.get("mark", "")
        if mark:  # a small glyph on a dark disc in the top left corner: what kind of thing this is (a piece...).
            # Screens lay the fragment mark over that corner, which covers this one: a piece wears one mark, never two.
            r = min(w, h) * 0.17
            cx, cy = r + 3, r + 3
            body += (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="#2b2420" stroke="{PALETTE["gold"]}" '
                     f'stroke-width="1.2"/>' + icon(str(mark), cx - r * 0.7, cy - r * 0.7, r * 1.4, PALETTE["gold"],
                                                     shadow=False))
        emblem = p.get("emblem", "")
        if emblem:  # a small glyph on a jade disc in the top right corner: what the thing is for or made of
            r = min(w, h) * 0.16
            cx, cy = w - r - 3, r + 3
            body += (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{PALETTE["jade"]}" stroke="{PALETTE["gold"]}" '
                     f'stroke-width="1.2"/>' + icon(str(emblem), cx - r * 0.72, cy - r * 0.72, r * 1.44,
                                                     PALETTE["paper"], shadow=False))
        badge = str(p.get("badge", "") or "")
        if badge:  # a character on a cinnabar disc at the top edge: which volume or part this is
            r = min(w, h) * 0.15
            cx, cy = w / 2, r + 3
            body += (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{PALETTE["cinnabar"]}" '
                     f'stroke="{PALETTE["gold"]}" stroke-width="1.2"/><text x="{cx:.1f}" y="{cy + r * 0.45:.1f}" '
                     f'font-family="{FONT}" font-weight="bold" font-size="{r * 1.3:.1f}" text-anchor="middle" '
                     f'fill="{PALETTE["paper"]}">{escape(badge)}</text>')
        return Drawing(w, h, body, defs, WHOLE)
    if tile == "round":
        return _round(p, w, h, name)
    color = p.color("color", "ink")
    edge = p.color("edge") if p.has("edge") else None
    defs = vgrad("g", [(0, lighter(color, 0.12)), (1, darker(color, 0.12))])
    if written:  # in the glyph's colour, edged in ink so that it reads on a ground of its own colour
        body = (f'<text x="{w / 2:.1f}" y="{y + s * 0.84:.1f}" font-family="{FONT}" font-weight="bold" '
                f'font-size="{s * 0.92:.1f}" text-anchor="middle" fill="url(#g)" stroke="{edge or PALETTE["ink"]}" '
                f'stroke-width="{s / 16:.1f}" stroke-linejoin="round" paint-order="stroke">'
                f'{escape(p.text("character"))}</text>')
        return Drawing(w, h, body, defs, WHOLE)
    if edge:  # the outline's room inside the picture
        x, y, s = x + 2, y + 2, s - 4
    body = icon(name, x, y, s, "url(#g)", shadow=bool(p.get("shadow", False)), flip=flip, edge=edge)
    numeral = str(p.get("numeral", "") or "")
    if numeral:  # a place written on the glyph's disc (a medal's), so that medals of one colour tell their places
        at = p.get("numeral_at", [0.5, 0.73])
        if not (isinstance(at, list) and len(at) == 2 and all(isinstance(v, (int, float)) for v in at)):
            raise RecipeError(f"'numeral_at' must be [x, y] in fractions of the glyph, not {at!r}", "numeral_at")
        fx, fy = at
        cx, cy, r = x + s * float(fx), y + s * float(fy), s * 0.24
        body += (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{darker(color, 0.45)}" '
                 f'stroke="{PALETTE["paper"]}" stroke-width="{max(1.0, s / 40):.1f}"/><text x="{cx:.1f}" '
                 f'y="{cy + r * 0.55:.1f}" font-family="{FONT}" font-weight="bold" font-size="{r * 1.5:.1f}" '
                 f'text-anchor="middle" fill="{PALETTE["paper"]}">{escape(numeral)}</text>')
    return Drawing(w, h, body, defs, WHOLE)


def _round(p, w, h, name):
    """A round button with a gold ring and a glyph, as the town's buttons are."""
    color = p.color("color", "wood")
    s = min(w, h)
    c, r = s / 2, s / 2 - 2.5
    dx = (w - s) / 2  # a wider picture keeps the disc in its middle, at the top (room for a caption below)
    defs = (rgrad("rb", [(0, lighter(color, 0.18)), (0.8, color), (1, darker(color, 0.35))], 0.45, 0.35, 0.8)
            + vgrad("g", [(0, "#fdf7ea"), (1, "#e3d3b2")]))
    inner = s * p.number("scale", 0.56)
    body = (f'<circle cx="{c}" cy="{c + 1.5}" r="{r}" fill="#000" opacity="0.35"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#rb)" stroke="{PALETTE["gold"]}" stroke-width="{max(2, s / 28):.1f}"/>'
            f'<circle cx="{c}" cy="{c}" r="{r - s / 14:.1f}" fill="none" stroke="#ffffff" stroke-opacity="0.15" stroke-width="1"/>'
            + icon(name, c - inner / 2, c - inner / 2 - s * 0.02, inner, "url(#g)", flip=bool(p.get("flip", False))))
    if dx:
        body = f'<g transform="translate({dx:.1f},0)">{body}</g>'
    return Drawing(w, h, body, defs, WHOLE)


def round_button(p):
    """A round button; with a text (`key`), its caption in paper over an ink stroke across the disc's lower rim; with
    `lock`, a padlock on an ink disc over the ring's top right: a function not open yet, which no tap opens."""
    w, h = p.size([76, 76])
    drawing = _round(p, w, h, p.text("glyph"))
    if p.get("lock", False):
        s = min(w, h)
        r = s * 0.2
        cx, cy = (w - s) / 2 + s - r - 1, r + 1
        drawing.body += (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{PALETTE["ink"]}" '
                         f'stroke="{PALETTE["gold"]}" stroke-width="1.5"/>'
                         + icon("padlock", cx - r * 0.68, cy - r * 0.7, r * 1.36, PALETTE["paper"], shadow=False))
    words = p.text("text", "")
    if words:
        size = p.number("font", 18)
        drawing.body += (f'<text x="{w / 2}" y="{h - size * 0.25:.1f}" font-family="{FONT}" font-weight="bold" '
                         f'font-size="{size}" text-anchor="middle" fill="{PALETTE["paper"]}" stroke="{PALETTE["ink"]}" '
                         f'stroke-width="{size / 6:.1f}" stroke-linejoin="round" paint-order="stroke">{escape(words)}</text>')
    return drawing


def ribbon(p):
    """The title ribbon of popups: a cinnabar band with a gold edge and folded ends."""
    w, h = p.size([300, 56])
    defs = vgrad("r", [(0, "#cf4a37"), (0.55, "#b5372a"), (1, "#8f271d")]) + vgrad(
        "hl", [(0, "#ffffff", 0.28), (1, "#ffffff", 0)])
    r = h / 2 - 3
    body = (rrect(2, 4, w - 4, h - 6, r, "#000", extra=' opacity="0.25"')
            + rrect(2, 2, w - 4, h - 6, r, "url(#r)", PALETTE["gold"], 2.5)
            + rrect(8, 6, w - 16, (h - 12) * 0.42, r * 0.6, "url(#hl)")
            + rrect(7, 7, w - 14, h - 16, r - 5, "none", "#f3d38a", 0.8, ' opacity="0.6"'))
    cap = int(r + 10)
    return Drawing(w, h, body, defs, [cap, int(h / 2) - 2, cap, int(h / 2) - 2])


def tab(p):
    """A tab: selected in cinnabar, otherwise in wood; rounded on top, flat below."""
    w, h = p.size([124, 44])
    selected = p.choice("state", ["normal", "selected"], "normal") == "selected"
    top, bottom = ("#cf4a37", "#a8321f") if selected else ("#5a3f2f", "#3e2b21")
    border = PALETTE["gold"] if selected else "#9a7644"
    defs = vgrad("t", [(0, top), (1, bottom)])
    r = 8
    d = (f"M1.5 {h}V{r + 1.5}Q1.5 1.5 {r + 1.5} 1.5H{w - r - 1.5}Q{w - 1.5} 1.5 {w - 1.5} {r + 1.5}V{h}Z")
    body = f'<path d="{d}" fill="url(#t)" stroke="{border}" stroke-width="2"/>'
    body += rrect(5, 4, w - 10, h * 0.35, 5, "#ffffff", extra=' opacity="0.12"')
    if p.has("text"):  # a tab whose word is part of its picture; else the widget draws it
        size = p.number("font", h * 0.45)
        ink = "#fbf3e4" if selected else "#e4d5b4"
        body += (f'<text x="{w / 2}" y="{h / 2 + size * 0.38:.1f}" font-family="{FONT}" font-size="{size:.1f}" '
                 f'text-anchor="middle" fill="{ink}">{escape(p.text("text"))}</text>')
    return Drawing(w, h, body, defs, [14, 12, 14, 8])


BAR_COLORS = {"jade": "#3f8a6e", "gold": "#d9a941", "red": "#c8392b", "blue": "#3f6fd0", "hp": "#4fae73",
              "violet": "#9a4ad0", "orange": "#e07a2a",
              "enemy": "#d0402f", "anger": "#e8b840"}


def bar(p):
    """A progress bar's track (part: track) or its fill in a colour (part: fill)."""
    w, h = p.size([200, 14])
    part = p.choice("part", ["track", "fill"], "track")
    r = h / 2
    cap = _cap(r, w, h)
    if part == "track":
        defs = vgrad("k", [(0, "#1d1613"), (1, "#3a2c24")])
        body = rrect(0.5, 0.5, w - 1, h - 1, r - 0.5, "url(#k)", "#000000", 0.8, ' stroke-opacity="0.4"')
        return Drawing(w, h, body, defs, [cap, cap, cap, cap])
    name = p.choice("color", list(BAR_COLORS), "jade")
    c = BAR_COLORS[name]
    defs = vgrad("f", [(0, lighter(c, 0.3)), (0.5, c), (1, darker(c, 0.2))])
    body = rrect(1, 1, w - 2, h - 2, r - 1, "url(#f)") + rrect(
        r * 0.6, 2, w - r * 1.2, max(1, h * 0.25), h * 0.12, "#ffffff", extra=' opacity="0.35"')
    return Drawing(w, h, body, defs, [cap, cap, cap, cap])


def dot(p):
    """The red point that marks something new (or, in another colour, a mark of its own). With 'rim', a dark rim
    outside its pale ring: on a ground of its own colour (a selected red button) it still stands out as a point, where
    the pale ring alone reads as an empty circle."""
    w, h = p.size([22, 22])
    rim = p.get("rim", False)
    c, r = w / 2, min(w, h) / 2 - (2.4 if rim else 1.5)
    base = p.color("color", "#e0352a")
    light = 0.5 if rim else 0.3  # a brighter middle than the red grounds it may stand on
    defs = rgrad("d", [(0, lighter(base, light)), (1, darker(base, 0.15))], 0.4, 0.35, 0.8)
    body = f'<circle cx="{c}" cy="{h / 2}" r="{min(w, h) / 2 - 0.3}" fill="{darker(base, 0.62)}"/>' if rim else ""
    ring = 1.8 if rim else 2
    body += f'<circle cx="{c}" cy="{h / 2}" r="{r}" fill="url(#d)" stroke="#fbf3e4" stroke-width="{ring}"/>'
    return Drawing(w, h, body, defs)


def check(p):
    """A check box: an inset square, ticked in jade when 'ticked'."""
    w, h = p.size([40, 40])
    on = bool(p.get("ticked", False))
    defs = vgrad("k", [(0, "#e4d5b4"), (1, "#f3e9d2")])
    body = rrect(2, 2, w - 4, h - 4, 6, "url(#k)", PALETTE["wood"], 2.5)
    if on:
        body += (f'<path d="M{w * 0.24:.1f} {h * 0.5:.1f}L{w * 0.43:.1f} {h * 0.7:.1f}L{w * 0.78:.1f} {h * 0.28:.1f}" '
                 f'fill="none" stroke="{PALETTE["jade"]}" stroke-width="{w * 0.12:.1f}" stroke-linecap="round" '
                 f'stroke-linejoin="round"/>')
    return Drawing(w, h, body, defs)


def plus(p):
    """The small jade plus that buys more of a currency."""
    w, h = p.size([28, 28])
    c, r = w / 2, min(w, h) / 2 - 1.5
    k = r * 0.5
    defs = rgrad("p", [(0, "#5cb792"), (1, "#2e6e55")], 0.45, 0.35, 0.8)
    body = (f'<circle cx="{c}" cy="{h / 2}" r="{r}" fill="url(#p)" stroke="#a8d8c0" stroke-width="1"/>'
            f'<path d="M{c - k} {h / 2}H{c + k}M{c} {h / 2 - k}V{h / 2 + k}" stroke="#fff" stroke-width="{w * 0.1:.1f}" '
            f'stroke-linecap="round"/>')
    return Drawing(w, h, body, defs)


def strip(p):
    """A wide wood band with a gold edge: the town's bottom bar (edge: top) or a top bar (edge: bottom)."""
    w, h = p.size([64, 96])
    edge = p.choice("edge", ["top", "bottom"], "top")
    if edge == "top":
        defs = vgrad("s", [(0, "#5a3e2e"), (1, "#2e201a")])
        body = f'<rect y="0" width="{w}" height="{h}" fill="url(#s)"/><rect y="0" width="{w}" height="3" fill="{PALETTE["gold"]}"/>'
        body += f'<rect y="3" width="{w}" height="2" fill="#000" opacity="0.3"/>'
    else:
        defs = vgrad("s", [(0, "#2e201a", 0.92), (1, "#4a3226", 0.75)])
        body = f'<rect width="{w}" height="{h - 3}" fill="url(#s)"/><rect y="{h - 3}" width="{w}" height="3" fill="{PALETTE["gold"]}"/>'
    return Drawing(w, h, body, defs, [8, 8, 8, 8])


def tassel(p):
    """The hanging end under a column of buttons: a gold cord, a knot and a tassel (cinnabar unless 'color')."""
    w, h = p.size([64, 40])
    cx = w / 2
    base = p.color("color", "cinnabar")
    gold, wood = PALETTE["gold"], PALETTE["wood"]
    top, bottom, half_top, half_bottom = h * 0.5, h - 1.5, w * 0.09, w * 0.17
    defs = vgrad("ts", [(0, lighter(base, 0.2)), (1, darker(base, 0.25))])
    body = f'<rect x="{cx - 1.5:.1f}" y="0" width="3" height="{h * 0.3:.1f}" fill="{gold}"/>'
    body += f'<circle cx="{cx:.1f}" cy="{h * 0.34:.1f}" r="{h * 0.12:.1f}" fill="{gold}" stroke="{wood}" stroke-width="1.5"/>'
    body += (f'<path d="M{cx - half_top:.1f} {top:.1f}L{cx + half_top:.1f} {top:.1f}L{cx + half_bottom:.1f} {bottom:.1f}'
             f'L{cx - half_bottom:.1f} {bottom:.1f}Z" fill="url(#ts)" stroke="{wood}" stroke-width="1"/>')
    for k in (-2, -1, 0, 1, 2):  # the strands
        x0, x1 = cx + k * half_top / 2.5, cx + k * half_bottom / 2.5
        body += (f'<line x1="{x0:.1f}" y1="{top + 3:.1f}" x2="{x1:.1f}" y2="{bottom - 1:.1f}" '
                 f'stroke="{darker(base, 0.35)}" stroke-width="0.8" opacity="0.7"/>')
    body += f'<rect x="{cx - half_top - 1:.1f}" y="{top - 2:.1f}" width="{2 * half_top + 2:.1f}" height="4" rx="1.5" fill="{gold}"/>'
    return Drawing(w, h, body, defs)


def caption(p):
    """A line of display text as a picture: titles such as victory and defeat. With a 'seal' colour the text stands
    on a seal of that colour, a rounded square with a paper rim, which reads on any ground (a mark over a head)."""
    text = p.text("text")
    size = p.number("font", 64)
    fill = p.color("color", "gold")
    stroke = p.color("stroke", "wood")
    w, h = p.size([int(size * (len(text) + 1)), int(size * 1.5)])
    defs = vgrad("c", [(0, lighter(fill, 0.45)), (0.5, fill), (1, darker(fill, 0.25))])
    body = ""
    if p.has("seal"):
        ground = p.color("seal")
        defs += vgrad("s", [(0, lighter(ground, 0.15)), (1, darker(ground, 0.2))])
        rim = max(1.5, min(w, h) / 16)
        body = (rrect(rim / 2, rim / 2, w - rim, h - rim, min(w, h) / 5, "url(#s)", PALETTE["paper"], f"{rim:.1f}")
                + rrect(rim * 2, rim * 2, w - rim * 4, h - rim * 4, min(w, h) / 8, "none", lighter(ground, 0.5),
                        "1"))
    body += (f'<text x="{w / 2}" y="{h / 2 + size * 0.36:.1f}" font-family="{FONT}" font-weight="bold" '
            f'font-size="{size}" text-anchor="middle" fill="url(#c)" stroke="{stroke}" stroke-width="{size / 10:.1f}" '
            f'stroke-linejoin="round" paint-order="stroke">{escape(text)}</text>')
    return Drawing(w, h, body, defs)


def title(p):
    """A screen's title: its name in gold over a stroke of ink, as the top bars show it."""
    text = p.text("text", "")
    size = p.number("font", 34)
    w, h = p.size([int(size * (len(text) + 2.4)), int(size * 1.7)])
    defs = (vgrad("c", [(0, "#fff6d8"), (0.45, "#f2cf74"), (1, "#c98e2c")])
            + '<linearGradient id="ink" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#2b2420" '
              'stop-opacity="0"/><stop offset="0.18" stop-color="#2b2420" stop-opacity="0.8"/><stop offset="0.82" '
              'stop-color="#2b2420" stop-opacity="0.8"/><stop offset="1" stop-color="#2b2420" stop-opacity="0"/>'
              '</linearGradient>')
    cy = h / 2
    body = (f'<path d="M4 {cy + 2:.1f}Q{w * 0.3:.1f} {cy - h * 0.42:.1f} {w / 2:.1f} {cy - h * 0.3:.1f}'
            f'T{w - 4} {cy - 3:.1f}Q{w * 0.7:.1f} {cy + h * 0.42:.1f} {w / 2:.1f} {cy + h * 0.32:.1f}'
            f'T4 {cy + 2:.1f}Z" fill="url(#ink)"/>'
            f'<line x1="{w * 0.12:.1f}" y1="{cy + h * 0.33:.1f}" x2="{w * 0.88:.1f}" y2="{cy + h * 0.33:.1f}" '
            f'stroke="{PALETTE["gold"]}" stroke-width="1.5" opacity="0.7"/>'
            f'<text x="{w / 2}" y="{cy + size * 0.36:.1f}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
            f'letter-spacing="{size * 0.08:.1f}" text-anchor="middle" fill="url(#c)" stroke="#3a2416" '
            f'stroke-width="{size / 9:.1f}" stroke-linejoin="round" paint-order="stroke">{escape(text)}</text>')
    return Drawing(w, h, body, defs)


def solid(p):
    """A plain fill in a colour, optionally rounded: for simple grounds and masks. With 'below', that many pixels at
    the bottom stay clear: a mark set on a line of text, which stands on the line's bottom, then meets its words'
    middle. With 'ring', an edge that many pixels wide in the colour, whole, round a fill at the opacity: a
    selection laid over a picture that must stay readable; the ring's outer half then in 'edge', when given (a colour
    that reads on the frame it stands on)."""
    w, h = p.size([16, 16])
    r = p.number("radius", 0)
    opacity = p.number("opacity", 1)
    below = p.number("below", 0)
    ring = p.number("ring", 0)
    color = p.color("color", "paper")
    body = rrect(0, 0, w, h - below, r, color, extra=f' opacity="{opacity}"')
    if ring > 0:
        half = ring / 2
        body = (rrect(0, 0, w, h, r, color, extra=f' opacity="{opacity}"')
                + rrect(half, half, w - ring, h - ring, max(0, r - half), "none", darker(color, 0.45), ring)
                + rrect(half + 0.5, half + 0.5, w - ring - 1, h - ring - 1, max(0, r - half), "none",
                        lighter(color, 0.35), ring - 1.5))
        if p.has("edge"):
            body += rrect(ring / 4, ring / 4, w - ring / 2, h - ring / 2, max(0, r - ring / 4), "none",
                          p.color("edge"), ring / 2)
    cap = max(1, int(math.ceil(r)))
    stretches = below == 0 and w > 2 * cap and h > 2 * cap
    return Drawing(w, h, body, "", [cap, cap, cap, cap] if stretches else None)


# ---- landscapes ---------------------------------------------------------------------------------------------------

SKIES = {
    # sky top, sky bottom, far range, near range, ground top, ground bottom, sun or moon, its glow
    "day": ("#eee4cf", "#f3eadb", "#a9c2ba", "#4f7a70", "#e7d7b3", "#d8c39a", "#d9c9b6", 0.55),
    "dusk": ("#efcfae", "#f3e6cf", "#b3bcb0", "#557669", "#e4cfa6", "#d2b889", "#e9a27c", 0.6),
    "night": ("#1b2533", "#3a4658", "#56697a", "#25333c", "#4f5566", "#30343f", "#eae3c8", 0.9),
}


def _ridge(rng, w, base, amp, peaks, bottom):
    """A mountain range: pointed peaks with long slopes (the highest of a few falloffs), closed to the bottom."""
    tops = [(rng.uniform(-0.1, 1.1) * w, amp * rng.uniform(0.45, 1.0), w * rng.uniform(0.06, 0.16))
            for _ in range(peaks)]
    ripple = [(rng.uniform(0.004, 0.012), rng.uniform(0, 6.3), amp * rng.uniform(0.02, 0.05)) for _ in range(3)]
    points = []
    for x in range(-8, w + 16, 8):
        height = max(a / (1 + (abs(x - c) / s) ** 1.5) for c, a, s in tops)
        height += sum(r * math.sin(f * x + phase) for f, phase, r in ripple)
        points.append(f"{x} {base - max(0.0, height):.1f}")
    return "M" + "L".join(points) + f"V{bottom}H-8Z"


# Scenes that name a landscape after its place: the sky, ranges, ground and orb of SKIES' order, and what stands in it.
SCENES = {
    "spring": ("#e6eee0", "#f3f0de", "#a9c9a8", "#3f7a52", "#cfe0a8", "#adc285", "#f3e6c0", 0.5),
    "snow": ("#cfd6de", "#eef1f4", "#b8c4d0", "#5d6d7e", "#f6f8fa", "#dce3ea", "#f4f4f0", 0.45),
    "rain": ("#9eaba7", "#c9d3cd", "#8ea59d", "#3a5a50", "#93aa9d", "#6f8a7c", "#dfe4e0", 0.25),
    "desert": ("#eeb978", "#f6e0b8", "#d6a06a", "#a8713f", "#e8c48a", "#c9955a", "#fff2cc", 0.8),
    "peaks": ("#b9aec6", "#eadccf", "#8c96a8", "#26404a", "#b9c2b0", "#8e9c8a", "#f0d8c0", 0.55),
    "clouds": ("#f2cf7c", "#fbf0d2", "#e6cf9e", "#a8894e", "#fdf8ec", "#efe4cc", "#fff6d8", 0.9),
    "mountain": ("#c9d8e0", "#eef2ec", "#9fb3b8", "#34524f", "#b8c49a", "#8e9c70", "#f6efd8", 0.5),
    "cave": ("#1e2630", "#394756", "#4c5d6c", "#1b242d", "#5b6874", "#38424d", "#cfe6f2", 0.35),
    "yard": ("#e9e2cf", "#f4efe2", "#b2c0b4", "#5d7a6c", "#d9cfb8", "#bfb196", "#f2e4c4", 0.5),
    "tower": ("#d98a5a", "#f4d2a2", "#c99a78", "#7a4a36", "#e2b77e", "#c08a56", "#ffe0a8", 0.7),
    "pass": ("#e6cfa8", "#f3e7d0", "#a8aa9c", "#4e5a52", "#dcc69a", "#bca277", "#eeb482", 0.6),
    "cliff": ("#6e3a36", "#d9a07a", "#7a6468", "#2e2428", "#6a5450", "#3a2e2e", "#f4c08a", 0.6),
}


# A fight's two sides stand in three columns from 110 to 330 px in from either edge of a 960-wide screen (spread with a
# wider one), this picture centred behind them: what stands out of a scene (a bridge, a column of smoke, halls) stands
# in the middle, between the sides, where no fighter's place is at 960 or 1136 wide, and no longer than the gap.
CLEAR_HALF = 90


def _between(svg):
    """Marks what a scene sets between the sides (see CLEAR_HALF), so that a test can draw it alone."""
    return f'<g class="between">{svg}</g>'


# What hangs from the top of a ground (a cave's roof) ends this far down, as a share of its height: above the bars and
# buff icons over the top row's heads, whose feet stand 384 px above a 640-high screen's foot.
ROOF = 0.17


def _overhead(svg):
    """Marks what a scene hangs from its top, above every fighter's place (see ROOF)."""
    return f'<g class="overhead">{svg}</g>'


# Beyond the outermost fighters of a 1136-wide screen (130 px in, the picture's edges): off a 960-wide one.
BESIDE = 90


def _beside(svg):
    """Marks what a scene sets at its edges, beyond every fighter's place (see BESIDE)."""
    return f'<g class="beside">{svg}</g>'


def _scene_extras(scene, rng, w, h, gy, colors):
    """What a named scene adds over its ranges and ground."""
    sky1, near, g1 = colors[1], colors[3], colors[5]
    mid = w / 2
    body = ""
    if scene == "snow":  # snow on the ground and in the air
        for _ in range(14):
            x, y = rng.uniform(0, w), rng.uniform(gy + 10, h)
            body += (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rng.uniform(40, 120):.0f}" ry="{rng.uniform(4, 9):.0f}" '
                     f'fill="#ffffff" opacity="{rng.uniform(0.5, 0.9):.2f}"/>')
        for _ in range(160):
            body += (f'<circle cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(0, h):.0f}" r="{rng.uniform(1, 3.2):.1f}" '
                     f'fill="#ffffff" opacity="{rng.uniform(0.55, 0.95):.2f}"/>')
    elif scene == "rain":  # a lake under mist, an arched bridge, slanting rain
        # the lake and the mist fade at their edges, drawing no line across the fighters
        body += (f'<defs>{vgrad("lake", [(0, "#b9cbc4", 0), (0.3, "#b9cbc4", 0.55), (0.7, "#b9cbc4", 0.55), (1, "#b9cbc4", 0)])}'
                 f'{vgrad("mist", [(0, sky1, 0), (0.5, sky1, 0.5), (1, sky1, 0)])}</defs>'
                 f'<rect y="{gy + h * 0.02:.0f}" width="{w}" height="{h * 0.2:.0f}" fill="url(#lake)"/>')
        for _ in range(12):  # ripples on the lake, between the sides
            y = rng.uniform(gy + h * 0.05, gy + h * 0.2)
            length = rng.uniform(30, 80)
            x = rng.uniform(mid - CLEAR_HALF, mid + CLEAR_HALF - length)
            body += _between(f'<path d="M{x:.0f} {y:.0f}h{length:.0f}" stroke="#eef3f0" stroke-width="1.5" '
                             f'opacity="0.6"/>')
        # the arched bridge, far off on the lake's edge between the sides
        bx, by, half = mid + rng.uniform(-10, 10), gy + h * 0.02, CLEAR_HALF - 14
        body += _between(f'<path d="M{bx - half:.0f} {by:.0f}Q{bx:.0f} {by - 56:.0f} {bx + half:.0f} {by:.0f}" stroke="{near}" '
                         f'stroke-width="5" fill="none" opacity="0.7"/>')
        for _ in range(3):
            y = rng.uniform(gy * 0.55, gy * 0.95)
            body += f'<rect y="{y:.0f}" width="{w}" height="{h * 0.07:.0f}" fill="url(#mist)"/>'
        for _ in range(220):
            x, y = rng.uniform(-40, w), rng.uniform(-20, h)
            body += (f'<path d="M{x:.0f} {y:.0f}l-9 26" stroke="#eaf0f4" stroke-width="1.1" '
                     f'opacity="{rng.uniform(0.3, 0.7):.2f}"/>')
    elif scene == "desert":  # dunes and a lone column of smoke
        for i in range(4):
            y = gy + (h - gy) * (0.15 + 0.22 * i)
            x0 = rng.uniform(-200, 0)
            body += (f'<path d="M{x0:.0f} {y + 30:.0f}Q{x0 + w * 0.3:.0f} {y - 40:.0f} {x0 + w * 0.65:.0f} {y + 10:.0f}'
                     f'T{w + 200} {y + 20:.0f}V{h}H{x0:.0f}Z" fill="{darker(g1, 0.05 + 0.04 * i)}" opacity="0.55"/>')
        sx = mid + rng.uniform(-30, 10)  # the smoke rises between the sides, leaning right as it climbs
        d = f"M{sx:.0f} {gy:.0f}" + "".join(f"Q{sx + (14 if k % 2 else -14) + k * 6:.0f} {gy - 30 * k - 15:.0f} "
                                             f"{sx + k * 8:.0f} {gy - 30 * (k + 1):.0f}" for k in range(7))
        body += _between(f'<path d="{d}" stroke="#6a5a4a" stroke-width="6" fill="none" opacity="0.45" stroke-linecap="round"/>')
    elif scene == "peaks":  # sword peaks in a sea of cloud, and streaks of flying swords
        for _ in range(4):
            y = rng.uniform(gy * 0.7, gy * 1.02)
            body += (f'<ellipse cx="{rng.uniform(0, w):.0f}" cy="{y:.0f}" rx="{rng.uniform(160, 320):.0f}" '
                     f'ry="{rng.uniform(14, 26):.0f}" fill="#ffffff" opacity="0.55"/>')
        for _ in range(4):  # between the sides, where no fighter's head or bars are
            x, y = rng.uniform(mid - CLEAR_HALF, mid + CLEAR_HALF - 100), rng.uniform(h * 0.12, gy * 0.8)
            body += _between(f'<path d="M{x:.0f} {y:.0f}l90 -26" stroke="#fff6e0" stroke-width="2" opacity="0.75" '
                             f'stroke-linecap="round"/><path d="M{x + 90:.0f} {y - 26:.0f}l10 -3" stroke="#ffffff" '
                             f'stroke-width="3" stroke-linecap="round"/>')
    elif scene == "clouds":  # a sea of cloud and golden halls upon it
        px, py = mid + rng.uniform(-4, 4), gy - h * 0.02  # between the sides
        for k, (half, tall) in enumerate(((CLEAR_HALF - 8, 26), (64, 24), (46, 22))):
            y = py - k * 44
            body += _between(f'<rect x="{px - half * 0.8:.0f}" y="{y - tall:.0f}" width="{half * 1.6:.0f}" height="{tall:.0f}" '
                             f'fill="#b5372a" opacity="0.85"/><path d="M{px - half:.0f} {y - tall:.0f}Q{px:.0f} '
                             f'{y - tall - 22:.0f} {px + half:.0f} {y - tall:.0f}L{px + half * 0.7:.0f} {y - tall - 14:.0f}'
                             f'H{px - half * 0.7:.0f}Z" fill="#d9a941"/>')
        for _ in range(26):
            x, y = rng.uniform(-60, w + 60), rng.uniform(gy - 10, h)
            body += (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rng.uniform(60, 160):.0f}" ry="{rng.uniform(16, 34):.0f}" '
                     f'fill="#ffffff" opacity="{rng.uniform(0.6, 0.95):.2f}"/>')
    elif scene == "mountain":  # one mountain above the clouds, a stair climbing it to a pavilion, and pines
        # it stands in the middle, between the sides, its summit below the fight's round counter and order strip
        px, top = mid + rng.uniform(-8, 8), h * 0.15
        foot = gy + 4
        body += (f'<path d="M{px - w * 0.3:.0f} {foot:.0f}Q{px - w * 0.1:.0f} {gy * 0.55:.0f} {px - 26:.0f} '
                 f'{top + 22:.0f}L{px:.0f} {top:.0f}L{px + 30:.0f} {top + 26:.0f}Q{px + w * 0.12:.0f} '
                 f'{gy * 0.6:.0f} {px + w * 0.32:.0f} {foot:.0f}Z" fill="{darker(near, 0.12)}"/>')
        # the stair: short flights turning to and fro up the slope, lit on their steps
        x, y, flights = px - CLEAR_HALF * 0.7, foot - 6, 9
        d = f"M{x:.0f} {y:.0f}"
        for k in range(flights):
            t = (k + 1) / flights
            nx = px + (1 if k % 2 else -1) * CLEAR_HALF * 0.6 * (1 - t)
            ny = foot - (foot - top - 40) * t
            d += f"L{nx:.0f} {ny:.0f}"
        body += _between(f'<path d="{d}" stroke="#1e302e" stroke-width="6" fill="none" stroke-linejoin="round" '
                         f'opacity="0.5"/><path d="{d}" stroke="#e9dcb8" stroke-width="3" fill="none" '
                         f'stroke-dasharray="3 2" stroke-linejoin="round" opacity="0.9"/>')
        # the pavilion on the summit: a roof with upturned eaves over red posts
        ry = top + 34
        body += _between(f'<rect x="{px - 10:.0f}" y="{ry - 12:.0f}" width="20" height="13" fill="#9a3b2c"/>'
                         f'<path d="M{px - 22:.0f} {ry - 10:.0f}Q{px - 12:.0f} {ry - 14:.0f} {px - 8:.0f} {ry - 22:.0f}'
                         f'H{px + 8:.0f}Q{px + 12:.0f} {ry - 14:.0f} {px + 22:.0f} {ry - 10:.0f}Z" fill="#2b2420"/>')
        for _ in range(5):  # bands of cloud across the mountain's waist
            y = rng.uniform(gy * 0.45, gy * 0.9)
            body += (f'<ellipse cx="{rng.uniform(0, w):.0f}" cy="{y:.0f}" rx="{rng.uniform(180, 340):.0f}" '
                     f'ry="{rng.uniform(12, 22):.0f}" fill="#ffffff" opacity="0.6"/>')
        for _ in range(16):  # rocks of the mountain's meadow, lit from above
            x, y = rng.uniform(0, w), rng.uniform(gy + 20, h)
            r = rng.uniform(10, 26) * (0.6 + (y - gy) / (h - gy))
            body += (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r:.0f}" ry="{r * 0.55:.0f}" fill="#6f7868"/>'
                     f'<ellipse cx="{x - r * 0.15:.0f}" cy="{y - r * 0.2:.0f}" rx="{r * 0.7:.0f}" ry="{r * 0.3:.0f}" '
                     f'fill="#a9b09c"/>')
        for _ in range(50):  # tufts of grass
            x, y = rng.uniform(0, w), rng.uniform(gy + 8, h)
            body += (f'<path d="M{x:.0f} {y:.0f}l-3 -9M{x:.0f} {y:.0f}l1 -11M{x:.0f} {y:.0f}l5 -8" stroke="#56683e" '
                     f'stroke-width="1.6" opacity="0.6"/>')
        for _ in range(9):  # pines at the edges, outside the outermost fighters of a wide screen
            x = rng.choice([rng.uniform(0, 55), rng.uniform(w - 55, w)])
            y, s = gy + rng.uniform(-6, 10), rng.uniform(18, 34)
            body += _beside(f'<path d="M{x:.0f} {y - s * 2:.0f}l{s * 0.5:.0f} {s * 0.8:.0f}h-{s * 0.25:.0f}l{s * 0.55:.0f} '
                            f'{s * 0.8:.0f}h-{s * 0.3:.0f}l{s * 0.6:.0f} {s * 0.5:.0f}H{x - s * 0.6:.0f}l{s * 0.6:.0f} '
                            f'-{s * 0.5:.0f}h-{s * 0.3:.0f}l{s * 0.55:.0f} -{s * 0.8:.0f}h-{s * 0.25:.0f}Z" '
                            f'fill="{darker(near, 0.25)}"/><rect x="{x - 2:.0f}" y="{y - 4:.0f}" width="4" height="6" '
                            f'fill="#3a2a1e"/>')
    elif scene == "cave":  # a cavern of ice: a rock roof hung with icicles, frost light from its mouth, crystals
        mx = w * rng.uniform(0.4, 0.6)
        for k in range(14):  # the light of the mouth, soft at its edge
            t = 1 - k / 14
            body += (f'<ellipse cx="{mx:.0f}" cy="{gy * 0.78:.0f}" rx="{w * 0.26 * t:.0f}" ry="{gy * 0.42 * t:.0f}" '
                     f'fill="#cfeaf6" opacity="0.035"/>')
        # the roof and its icicles end above the bars and buff icons over the top row's heads (see ROOF)
        d = f"M0 0H{w}V{h * 0.07:.0f}"
        x, reach = float(w), h * ROOF
        while x > 0:  # the roof's lower edge, from right to left, with icicles hanging from it
            step = rng.uniform(30, 70)
            y = h * rng.uniform(0.04, 0.09)
            drop = rng.uniform(0.3, 1) * (reach - y) if rng.random() < 0.6 else 0
            d += f"L{x - step * 0.35:.0f} {y:.0f}L{x - step * 0.5:.0f} {y + drop:.0f}L{x - step * 0.65:.0f} {y:.0f}"
            x -= step
        d += f"L0 {h * 0.07:.0f}Z"
        body += _overhead(f'<path d="{d}" fill="#141a22"/>')
        for side in (0, 1):  # the walls closing in at both sides
            x0 = 0 if side == 0 else w
            sgn = 1 if side == 0 else -1
            body += (f'<path d="M{x0} 0V{gy + 30:.0f}Q{x0 + sgn * w * 0.02:.0f} {gy + 8:.0f} '
                     f'{x0 + sgn * w * 0.07:.0f} {gy * 0.6:.0f}Q{x0 + sgn * w * 0.1:.0f} {gy * 0.3:.0f} '
                     f'{x0 + sgn * w * 0.08:.0f} 0Z" fill="#161d26"/>')
        for _ in range(22):  # crystals of ice standing on the floor
            x, y = rng.uniform(0, w), rng.uniform(gy + 6, h)
            s = rng.uniform(10, 26) * (0.6 + (y - gy) / (h - gy))
            a = rng.uniform(0.5, 0.85)
            for dx, f, c in ((-s * 0.3, 0.6, "#9cc4d8"), (0, 1, "#d8eef8"), (s * 0.28, 0.75, "#b4d8ea")):
                body += (f'<path d="M{x + dx - s * 0.14:.0f} {y:.0f}L{x + dx:.0f} {y - s * f:.0f}'
                         f'L{x + dx + s * 0.14:.0f} {y:.0f}Z" fill="{c}" opacity="{a:.2f}"/>')
        for _ in range(60):  # frost glittering in the dark
            body += (f'<circle cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(0, h):.0f}" r="{rng.uniform(0.8, 2):.1f}" '
                     f'fill="#e6f6fc" opacity="{rng.uniform(0.3, 0.8):.2f}"/>')
    elif scene == "tower":  # a tower of many roofs standing over the western sands, banners and dunes
        # it stands in the middle, between the two sides of a fight, its spire under the fight's controls
        tx, base = w * 0.5, gy + 2
        tiers, width, tall = 9, 76.0, (gy - h * 0.2) / 9
        for k in range(tiers):
            y = base - tall * k
            half = width * (1 - 0.07 * k) / 2
            body += _between(f'<rect x="{tx - half * 0.7:.0f}" y="{y - tall:.0f}" width="{half * 1.4:.0f}" '
                             f'height="{tall:.0f}" fill="#6e3a2a"/><rect x="{tx - half * 0.12:.0f}" '
                             f'y="{y - tall * 0.75:.0f}" width="{half * 0.24:.0f}" height="{tall * 0.45:.0f}" '
                             f'fill="#f2c46a" opacity="0.8"/><path d="M{tx - half - 10:.0f} {y - tall + 4:.0f}'
                             f'Q{tx:.0f} {y - tall - 10:.0f} {tx + half + 10:.0f} {y - tall + 4:.0f}L{tx + half * 0.7:.0f} '
                             f'{y - tall - 4:.0f}H{tx - half * 0.7:.0f}Z" fill="#2e1c16"/>')
        top = base - tall * tiers
        body += _between(f'<path d="M{tx:.0f} {top - 26:.0f}V{top:.0f}" stroke="#d9a941" stroke-width="3"/>'
                         f'<circle cx="{tx:.0f}" cy="{top - 28:.0f}" r="4" fill="#d9a941"/>')
        for k in range(4):  # banners on poles in the sand, two on each side of the tower
            # their flags fly to the right, so the right-hand poles stand nearer the tower
            x = mid + (rng.uniform(0.45, 0.68) if k % 2 else -rng.uniform(0.5, 0.95)) * CLEAR_HALF
            y = gy + rng.uniform(4, 14)
            body += _between(f'<path d="M{x:.0f} {y:.0f}V{y - 70:.0f}" stroke="#3a2416" stroke-width="2.5"/>'
                             f'<path d="M{x:.0f} {y - 70:.0f}h22l-4 9l4 9h-22Z" fill="#a8322a" opacity="0.9"/>')
        for i in range(3):  # dunes in the foreground
            y = gy + (h - gy) * (0.2 + 0.3 * i)
            x0 = rng.uniform(-300, -50)
            body += (f'<path d="M{x0:.0f} {y + 20:.0f}Q{x0 + w * 0.35:.0f} {y - 30:.0f} {x0 + w * 0.7:.0f} {y:.0f}'
                     f'T{w + 300} {y + 10:.0f}V{h}H{x0:.0f}Z" fill="{darker(g1, 0.04 + 0.05 * i)}" opacity="0.45"/>')
    elif scene == "yard":  # a practice yard: a wall under grey tiles with a gate, paving, wooden posts, a rack
        # the wall's roof runs above the back row's heads and bars, below the fight's order strip
        wy = gy - h * 0.24
        body += (f'<rect y="{wy:.0f}" width="{w}" height="{gy - wy + 2:.0f}" fill="#d8cdb6"/>'
                 f'<rect y="{gy - 10:.0f}" width="{w}" height="12" fill="#8c8070" opacity="0.5"/>')
        body += (f'<path d="M-10 {wy + 4:.0f}L0 {wy - 14:.0f}H{w}L{w + 10} {wy + 4:.0f}Z" fill="#4a4f55"/>'
                 f'<rect y="{wy - 18:.0f}" width="{w}" height="5" fill="#33373c"/>')
        for x in range(0, w + 20, 20):  # the tiles' rows along the roof
            body += f'<path d="M{x} {wy - 13:.0f}V{wy + 2:.0f}" stroke="#3a3e44" stroke-width="2"/>'
        gx = mid  # the gate in the middle, its doors open on the hills
        body += _between(f'<rect x="{gx - 46:.0f}" y="{wy - 4:.0f}" width="92" height="{gy - wy + 6:.0f}" '
                         f'fill="#6f2e24"/><rect x="{gx - 34:.0f}" y="{wy + 8:.0f}" width="68" '
                         f'height="{gy - wy - 6:.0f}" fill="{colors[2]}"/><path d="M{gx - 64:.0f} {wy - 2:.0f}'
                         f'Q{gx:.0f} {wy - 40:.0f} {gx + 64:.0f} {wy - 2:.0f}L{gx + 50:.0f} {wy - 16:.0f}'
                         f'H{gx - 50:.0f}Z" fill="#2b2420"/>')
        for k in range(1, 12):  # the paving: joints running to the wall
            y = gy + (h - gy) * (k / 12) ** 1.4
            body += f'<path d="M0 {y:.0f}H{w}" stroke="#a89c84" stroke-width="1.2" opacity="0.5"/>'
        for k in range(-8, 9):
            body += (f'<path d="M{gx + k * 40:.0f} {gy:.0f}L{gx + k * 150:.0f} {h}" stroke="#a89c84" '
                     f'stroke-width="1.2" opacity="0.45"/>')
        # by the wall beyond the outermost fighters of a wide screen: wooden posts, arms out, on the right and a rack
        # of spears on the left
        for x in (w - 62, w - 24):
            y = gy + 4
            body += _beside(f'<rect x="{x - 7:.0f}" y="{y - 62:.0f}" width="14" height="62" rx="5" fill="#7a5232"/>'
                            f'<path d="M{x - 20:.0f} {y - 44:.0f}H{x + 20:.0f}M{x - 16:.0f} {y - 30:.0f}'
                            f'H{x + 16:.0f}" stroke="#5a3a22" stroke-width="5" stroke-linecap="round"/>')
        rx = 40
        rack = (f'<path d="M{rx - 30:.0f} {gy - 8:.0f}H{rx + 30:.0f}M{rx - 30:.0f} {gy - 40:.0f}H{rx + 30:.0f}" '
                f'stroke="#5a3a22" stroke-width="4"/>')
        for k in range(4):
            x = rx - 24 + k * 16
            rack += (f'<path d="M{x:.0f} {gy - 4:.0f}L{x + 4:.0f} {gy - 80:.0f}" stroke="#6b4a2e" stroke-width="3"/>'
                     f'<path d="M{x + 4:.0f} {gy - 80:.0f}l-3 -10l6 0Z" fill="#c8ccd0"/>')
        body += _beside(rack)
    elif scene == "pass":  # a frontier pass: steep flanks, a wall climbing them, a gate tower in the saddle, banners
        rock, stone, dark = darker(near, 0.15), "#8f8573", "#5f574b"
        saddle = gy - h * 0.07  # the wall's top in the saddle
        rise = (h * 0.3) / (mid - 110)  # how steeply it climbs the flanks, per pixel outwards

        def wall_top(x):
            return saddle - max(0.0, abs(x - mid) - 110) * rise

        for side in (-1, 1):  # the flanks, rising steeply from the saddle to either edge
            edge, near_x = (-8, mid - 60) if side < 0 else (w + 8, mid + 60)
            crest = gy - h * rng.uniform(0.42, 0.48)
            shoulder = mid + side * (mid * rng.uniform(0.72, 0.82))
            body += (f'<path d="M{edge} {gy + 2:.0f}V{crest + h * 0.04:.0f}L{shoulder:.0f} {crest:.0f}'
                     f'Q{mid + side * mid * 0.45:.0f} {gy - h * 0.34:.0f} {near_x:.0f} {gy - h * 0.03:.0f}'
                     f'L{mid + side * 30:.0f} {gy + 2:.0f}Z" fill="url(#m3)"/>')
            # a lit edge down the flank's face
            body += (f'<path d="M{shoulder:.0f} {crest:.0f}Q{mid + side * mid * 0.5:.0f} {gy - h * 0.3:.0f} '
                     f'{near_x + side * 20:.0f} {gy - h * 0.06:.0f}" stroke="{lighter(rock, 0.25)}" stroke-width="3" '
                     f'fill="none" opacity="0.6"/>')
        # the wall across the pass, climbing both flanks, with its battlements
        step, thick = 8, h * 0.035
        xs = list(range(-8, w + 16, step))
        top = "L".join(f"{x} {wall_top(x):.1f}" for x in xs)
        foot = "L".join(f"{x} {wall_top(x) + thick:.1f}" for x in reversed(xs))
        body += f'<path d="M{top}L{foot}Z" fill="{stone}"/>'
        body += f'<path d="M{top}" stroke="{dark}" stroke-width="2" fill="none"/>'
        merlon = max(4.0, h * 0.012)
        for x in range(-8, w + 16, 14):
            y = wall_top(x + 4)
            body += f'<rect x="{x}" y="{y - merlon:.1f}" width="8" height="{merlon + 1:.1f}" fill="{dark}"/>'
        # banners on the wall, clear of the saddle
        for k in range(1, 5):
            for side in (-1, 1):
                x = mid + side * (110 + k * (mid - 110) / 4.6) + rng.uniform(-8, 8)
                y = wall_top(x)
                body += (f'<path d="M{x:.0f} {y:.0f}V{y - h * 0.08:.0f}" stroke="#3a2416" stroke-width="2"/>'
                         f'<path d="M{x:.0f} {y - h * 0.08:.0f}h{h * 0.04:.0f}l-4 {h * 0.013:.0f}l4 {h * 0.013:.0f}'
                         f'h-{h * 0.04:.0f}Z" fill="#b5372a" opacity="0.9"/>')
        # the road running up to the gate
        body += (f'<path d="M{mid - 14:.0f} {gy + 2:.0f}H{mid + 14:.0f}L{mid + w * 0.14:.0f} {h}H{mid - w * 0.14:.0f}Z" '
                 f'fill="{lighter(g1, 0.3)}" opacity="0.45"/>')
        # the gate tower in the saddle, between the sides: a stone platform with an arched gate, a hall of two roofs
        base, ptop = gy + 2, gy - h * 0.15
        tower = (f'<path d="M{mid - 76:.0f} {base:.0f}L{mid - 68:.0f} {ptop:.0f}H{mid + 68:.0f}L{mid + 76:.0f} '
                 f'{base:.0f}Z" fill="{darker(stone, 0.05)}"/><rect x="{mid - 70:.0f}" y="{ptop - 5:.0f}" width="140" '
                 f'height="6" fill="{dark}"/><path d="M{mid - 15:.0f} {base:.0f}V{base - h * 0.065:.0f}Q{mid:.0f} '
                 f'{base - h * 0.095:.0f} {mid + 15:.0f} {base - h * 0.065:.0f}V{base:.0f}Z" fill="#2b2420"/>'
                 f'<rect x="{mid - 13:.0f}" y="{ptop + h * 0.012:.0f}" width="26" height="{h * 0.02:.0f}" '
                 f'fill="#d9a941"/>')
        tower += _halls(mid, ptop - 5, ((50, h * 0.05, 68), (32, h * 0.04, 48)))[0]
        for side in (-1, 1):  # banners at the platform's corners
            x = mid + side * 62
            tower += (f'<path d="M{x:.0f} {ptop - 5:.0f}V{ptop - h * 0.14:.0f}" stroke="#3a2416" stroke-width="2.5"/>'
                      f'<path d="M{x:.0f} {ptop - h * 0.14:.0f}h{side * 18:.0f}l{-side * 4:.0f} 8l{side * 4:.0f} 8'
                      f'h{-side * 18:.0f}Z" fill="#b5372a"/>')
        body += _between(tower)
    elif scene == "cliff":  # a chasm between two sheer cliffs, a plank way pinned to one and a rope bridge across
        # a page's picture, not a fight's ground: the cliffs and the bridge stand where fighters would
        rock, lit = mix(near, colors[2], 0.35), lighter(near, 0.35)
        brink = h * 0.26  # the right cliff's top, where the trial's gate stands; the left one rises out of sight
        for side in (-1, 1):  # each cliff rises sheer from the chasm, its face jagged and lit along its edge
            edge = -8 if side < 0 else w + 8
            x = w * (0.3 if side < 0 else 0.7)
            top = -8 if side < 0 else brink
            face = [(x + side * rng.uniform(-0.05, 0.02) * w, h - (h - top) * k / 12) for k in range(13)]
            d = f"M{edge} {h}" + "".join(f"L{fx:.0f} {fy:.0f}" for fx, fy in face) + f"L{edge} {top:.0f}Z"
            body += f'<path d="{d}" fill="{rock}"/>'
            body += (f'<path d="M' + "L".join(f"{fx - side * 3:.0f} {fy:.0f}" for fx, fy in face) + f'" '
                     f'stroke="{lit}" stroke-width="3" fill="none" opacity="0.6"/>')
            for _ in range(7):  # cracks and ledges down the face
                y = rng.uniform(max(top, 0) + 20, h * 0.95)
                x0 = x + side * rng.uniform(0.04, 0.2) * w
                body += (f'<path d="M{x0:.0f} {y:.0f}l{side * rng.uniform(20, 60):.0f} {rng.uniform(8, 30):.0f}" '
                         f'stroke="{lit}" stroke-width="2" opacity="0.45"/>')
        for _ in range(6):  # mist filling the chasm
            y = rng.uniform(0.62, 1.0) * h
            body += (f'<ellipse cx="{mid + rng.uniform(-0.15, 0.15) * w:.0f}" cy="{y:.0f}" '
                     f'rx="{rng.uniform(0.12, 0.24) * w:.0f}" ry="{rng.uniform(10, 22):.0f}" fill="{sky1}" opacity="0.55"/>')
        # the plank way along the left cliff's face, on brackets driven into the rock, climbing to the bridge
        wy0, wy1 = h * 0.78, h * 0.44
        x0, x1 = w * 0.02, w * 0.28
        for k in range(12):
            t = k / 11
            px, py = x0 + (x1 - x0) * t, wy0 + (wy1 - wy0) * t
            body += (f'<rect x="{px - 8:.0f}" y="{py - 4:.0f}" width="16" height="6" fill="#8a6440"/>'
                     f'<path d="M{px:.0f} {py + 2:.0f}l-10 14" stroke="#4a3220" stroke-width="2.5"/>')
        body += (f'<path d="M{x0:.0f} {wy0 - 22:.0f}L{x1:.0f} {wy1 - 22:.0f}" stroke="#c9b08a" stroke-width="1.5" '
                 f'stroke-dasharray="6 4"/>')
        # the rope bridge across the chasm, sagging between its posts, with its planks
        bx0, bx1, by, sag = w * 0.28, w * 0.72, wy1, h * 0.08
        for x in (bx0, bx1):
            body += f'<rect x="{x - 3:.0f}" y="{by - 30:.0f}" width="6" height="32" fill="#4a3220"/>'
        for k in range(25):
            t = k / 24
            x, y = bx0 + (bx1 - bx0) * t, by + sag * 4 * t * (1 - t)
            body += f'<rect x="{x - 4:.0f}" y="{y - 2:.0f}" width="7" height="5" fill="#8a6440"/>'
        for lift in (0, 24):
            body += (f'<path d="M{bx0:.0f} {by - lift:.0f}Q{mid:.0f} {by + 2 * sag - lift:.0f} {bx1:.0f} '
                     f'{by - lift:.0f}" stroke="#c9b08a" stroke-width="1.8" fill="none"/>')
        # on the right cliff's brink, the trial's gate: a dark hall under a red lantern
        gx = w * 0.86
        body += _halls(gx, brink + 2, ((34, h * 0.08, 46),), walls="#5a2a26")[0]
        body += (f'<path d="M{gx + 40:.0f} {brink:.0f}V{brink - h * 0.16:.0f}" stroke="#3a2416" stroke-width="2"/>'
                 f'<circle cx="{gx + 40:.0f}" cy="{brink - h * 0.13:.0f}" r="6" fill="#e0503a"/>')
    elif scene == "spring":  # blossoms on the air and tufts of grass
        for _ in range(40):
            x, y = rng.uniform(0, w), rng.uniform(gy + 8, h)
            body += (f'<path d="M{x:.0f} {y:.0f}l-3 -10M{x:.0f} {y:.0f}l2 -12M{x:.0f} {y:.0f}l6 -9" stroke="#5e8a4a" '
                     f'stroke-width="1.6" opacity="0.55"/>')
        for _ in range(40):
            body += (f'<circle cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(0, gy):.0f}" r="{rng.uniform(1.5, 3):.1f}" '
                     f'fill="#f0a8b8" opacity="{rng.uniform(0.5, 0.9):.2f}"/>')
    return body


HALL_POSTS, HALL_ROOF = "#9a3b2c", "#2b2420"


HALL_THATCH = "#b99a5c"


def _halls(cx, y, tiers, unit=1.0, posts=HALL_POSTS, walls=None, open_=False, thatch=False):
    """Halls stacked upwards from y, centred on cx, each tier (half width, height, half width of its roof): red posts
    under a gilt beam and a dark roof with upturned eaves; with 'walls', the lowest hall's front is walled in that
    colour round a dark door and two latticed windows; 'open_', the lowest is four posts over a railing (a pavilion);
    'thatch', a hut's roof of straw, heaped and hanging over the eaves, in place of the tiles.
    Returns the drawing and the top of the last roof."""
    body = ""
    for k, (half, tall, roof) in enumerate(tiers):
        post = max(2.0, half * 0.12)
        if open_ and k == 0:
            for i in range(4):
                x = cx - half + i * (2 * half - post) / 3
                body += f'<rect x="{x:.1f}" y="{y - tall:.1f}" width="{post:.1f}" height="{tall:.1f}" fill="{posts}"/>'
            body += (f'<rect x="{cx - half:.1f}" y="{y - tall:.1f}" width="{half * 2:.1f}" height="{tall * 0.12:.1f}" '
                     f'fill="{posts}"/><path d="M{cx - half:.1f} {y - tall * 0.3:.1f}H{cx + half:.1f}" '
                     f'stroke="{HALL_ROOF}" stroke-width="{2.5 * unit:.1f}"/>')
        else:
            body += (f'<rect x="{cx - half:.1f}" y="{y - tall:.1f}" width="{half * 2:.1f}" height="{tall:.1f}" '
                     f'fill="{posts}"/>')
        if walls and k == 0:  # the walls between the corner posts, a door in the middle and a window each side
            door, pane = half * 0.36, half * 0.3
            body += (f'<rect x="{cx - half + post:.1f}" y="{y - tall * 0.8:.1f}" width="{half * 2 - 2 * post:.1f}" '
                     f'height="{tall * 0.8:.1f}" fill="{walls}"/><rect x="{cx - door / 2:.1f}" '
                     f'y="{y - tall * 0.62:.1f}" width="{door:.1f}" height="{tall * 0.62:.1f}" fill="{HALL_ROOF}"/>')
            for side in (-1, 1):
                x = cx + side * half * 0.55 - pane / 2
                body += (f'<rect x="{x:.1f}" y="{y - tall * 0.6:.1f}" width="{pane:.1f}" height="{pane:.1f}" '
                         f'fill="none" stroke="{posts}" stroke-width="{1.5 * unit:.1f}"/><path d="M{x + pane / 2:.1f} '
                         f'{y - tall * 0.6:.1f}v{pane:.1f}M{x:.1f} {y - tall * 0.6 + pane / 2:.1f}h{pane:.1f}" '
                         f'stroke="{posts}" stroke-width="{1.2 * unit:.1f}"/>')
        if thatch:  # a straw roof heaped over the walls, its eaves hanging low, bound by two ridges of rope
            y -= tall
            top = y - roof * 0.55
            body += (f'<path d="M{cx - roof:.1f} {y + 6 * unit:.1f}Q{cx - roof * 0.55:.1f} {top:.1f} {cx:.1f} '
                     f'{top:.1f}Q{cx + roof * 0.55:.1f} {top:.1f} {cx + roof:.1f} {y + 6 * unit:.1f}Z" '
                     f'fill="{HALL_THATCH}"/>')
            for k in range(-4, 5):  # the straw's strands, running down to the eaves
                body += (f'<path d="M{cx + k * roof * 0.08:.1f} {top + 3 * unit:.1f}L{cx + k * roof * 0.22:.1f} '
                         f'{y + 4 * unit:.1f}" stroke="{darker(HALL_THATCH, 0.25)}" stroke-width="{1.2 * unit:.1f}"/>')
            for t in (0.45, 0.8):
                body += (f'<path d="M{cx - roof * t * 0.95:.1f} {top + (y - top) * t:.1f}Q{cx:.1f} '
                         f'{top + (y - top) * t - roof * 0.08:.1f} {cx + roof * t * 0.95:.1f} {top + (y - top) * t:.1f}" '
                         f'stroke="{darker(HALL_THATCH, 0.4)}" stroke-width="{1.6 * unit:.1f}" fill="none"/>')
            y = top
            continue
        body += (f'<path d="M{cx - half + 6 * unit:.1f} {y - tall * 0.7:.1f}H{cx + half - 6 * unit:.1f}" '
                 f'stroke="#f2c46a" stroke-width="{2 * unit:.1f}" opacity="0.7"/>')
        y -= tall
        body += (f'<path d="M{cx - roof:.1f} {y + 2 * unit:.1f}Q{cx - roof + 14 * unit:.1f} {y - 4 * unit:.1f} '
                 f'{cx - roof + 20 * unit:.1f} {y - 14 * unit:.1f}H{cx + roof - 20 * unit:.1f}Q{cx + roof - 14 * unit:.1f} '
                 f'{y - 4 * unit:.1f} {cx + roof:.1f} {y + 2 * unit:.1f}Z" fill="{HALL_ROOF}"/>')
        y -= 14 * unit
    return body, y


def hall(p):
    """A building of this world: 'tiers' halls (1 to 3) under roofs with upturned eaves, standing on the picture's
    foot; with 'walls' (a colour) the lowest walled round its door, a house; with 'open', the lowest open between its
    posts, a pavilion; with 'platform', on a stone platform with an arched gate, a gate tower; with 'thatch', one hut
    under a roof of straw; 'color' the posts'."""
    w, h = p.size([160, 160])
    tiers = p.integer("tiers", 1, 1, 3)
    posts = p.color("color", HALL_POSTS)
    walls = p.color("walls") if p.has("walls") else None
    platform = bool(p.get("platform", False))
    open_ = bool(p.get("open", False))
    thatch = bool(p.get("thatch", False))
    if thatch and (tiers > 1 or platform or open_):
        raise RecipeError("a thatched hut is one walled hall on the ground", "thatch")
    unit = w / 160
    base, body = h - 1.0, ""
    if platform:  # the stone platform with its arched gate, as the pass's gate tower stands on
        top = base - h * 0.3
        body += (f'<path d="M{w * 0.04:.1f} {base:.1f}L{w * 0.09:.1f} {top:.1f}H{w * 0.91:.1f}L{w * 0.96:.1f} '
                 f'{base:.1f}Z" fill="#857b6a"/><rect x="{w * 0.08:.1f}" y="{top - 4 * unit:.1f}" width="{w * 0.84:.1f}" '
                 f'height="{4 * unit:.1f}" fill="#5f574b"/><path d="M{w * 0.42:.1f} {base:.1f}V{base - h * 0.14:.1f}'
                 f'Q{w / 2:.1f} {base - h * 0.22:.1f} {w * 0.58:.1f} {base - h * 0.14:.1f}V{base:.1f}Z" '
                 f'fill="{HALL_ROOF}"/>')
        base = top - 4 * unit
    # each tier a third narrower than the one below; together with their roofs they fill the height left
    share = (base - h * 0.04) / tiers
    half = w * (0.3 if platform else 0.34)
    stack = []
    for _ in range(tiers):  # no hall taller than it is wide
        stack.append((half, min(share - 14 * unit, half * 1.2), half * 1.38))
        half *= 0.68
    if thatch:  # a low hut: its straw heaps above walls of half the height
        half, tall = stack[0][0], stack[0][1]
        stack = [(half, min(tall, (base - h * 0.04) / 1.9), half * 1.25)]
    drawn, _ = _halls(w / 2, base, stack, unit, posts, walls, open_, thatch)
    return Drawing(w, h, body + drawn, "", WHOLE)


def landscape(p):
    """Layered ink mountains over paper sky, with mist, a sun or moon and a sandy ground; a 'scene' names the place
    instead (spring, snow, rain, desert, peaks, clouds, mountain, cave, tower, yard, pass, cliff): its colours and what stands
    in it."""
    w, h = p.size([1136, 640])
    time = p.choice("time", list(SKIES), "day")
    scene = p.choice("scene", ["plain"] + list(SCENES), "plain")
    seed = p.integer("seed", 1)
    horizon = p.number("horizon", 0.66)
    rng = random.Random(seed)
    colors = SKIES[time] if scene == "plain" else SCENES[scene]
    sky0, sky1, far, near, g0, g1, orb, glow = colors
    gy = h * horizon
    layers = 4
    defs = (vgrad("sky", [(0, sky0), (1, sky1)]) + vgrad("gr", [(0, g0), (1, g1)])
            + rgrad("orb", [(0, orb, glow), (0.7, orb, glow * 0.6), (1, orb, 0)], 0.5, 0.5, 0.5))
    for i in range(layers):
        color = mix(far, near, i / (layers - 1))
        # each range darkens at its crest and dissolves into mist at its foot; snow whitens the crests
        crest = "#ffffff" if scene == "snow" else darker(color, 0.08)
        defs += (f'<linearGradient id="m{i}" x1="0" y1="0" x2="0" y2="1" gradientUnits="objectBoundingBox">'
                 f'<stop offset="0" stop-color="{crest}"/><stop offset="0.55" stop-color="{color}"/>'
                 f'<stop offset="1" stop-color="{mix(color, sky1, 0.75)}"/></linearGradient>')
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    ox, oy, orad = w * rng.uniform(0.55, 0.8), h * rng.uniform(0.14, 0.22), h * 0.08
    if scene not in ("rain", "cave"):
        body += f'<circle cx="{ox:.0f}" cy="{oy:.0f}" r="{orad * 1.6:.0f}" fill="url(#orb)"/>'
        body += f'<circle cx="{ox:.0f}" cy="{oy:.0f}" r="{orad:.0f}" fill="{orb}" opacity="{glow * 0.75:.2f}"/>'
    if time == "night" and scene == "plain":
        for _ in range(50):
            body += (f'<circle cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(0, gy * 0.45):.0f}" '
                     f'r="{rng.uniform(0.6, 1.5):.1f}" fill="#f4ecd0" opacity="{rng.uniform(0.3, 0.9):.2f}"/>')
    for i in range(layers):
        t = i / (layers - 1)
        base = gy + h * 0.01 - h * 0.05 * (1 - t)
        amp = min(gy * 0.9, h * (0.5 - 0.16 * t) * (1.3 if scene == "peaks" else 0.55 if scene in ("desert", "mountain") else 1))
        peaks = (4 + 2 * i) * (2 if scene == "peaks" else 1)
        body += f'<path d="{_ridge(rng, w, base, amp, peaks, int(gy + 2))}" fill="url(#m{i})"/>'
    body += f'<rect y="{gy:.0f}" width="{w}" height="{h - gy:.0f}" fill="url(#gr)"/>'
    # mist at the horizon lies in the distance between the sides, fading at its ends, clear of every fighter's place
    defs += (f'<linearGradient id="hmist" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{sky1}" '
             f'stop-opacity="0"/><stop offset="0.5" stop-color="{sky1}" stop-opacity="0.45"/>'
             f'<stop offset="1" stop-color="{sky1}" stop-opacity="0"/></linearGradient>')
    body += _between(f'<rect x="{w / 2 - CLEAR_HALF:.0f}" y="{gy - 6:.0f}" width="{CLEAR_HALF * 2}" '
                     f'height="{h * 0.05:.0f}" fill="url(#hmist)"/>')
    for _ in range(18):  # dabs of ink on the ground
        x, y = rng.uniform(0, w), rng.uniform(gy + 20, h)
        body += (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rng.uniform(20, 70):.0f}" ry="{rng.uniform(2, 5):.0f}" '
                 f'fill="{darker(g1, 0.25)}" opacity="{rng.uniform(0.08, 0.2):.2f}"/>')
    if scene != "plain":
        body += _scene_extras(scene, rng, w, h, gy, colors)
    # A place shown at another size (a page's picture of a screen's ground) is scaled, never sliced.
    return Drawing(w, h, body, defs, WHOLE)


SEAL_LETTER = 12  # the smallest size, in pixels, at which a seal's characters read


def seal_characters(mark, cx, cy, room):
    """A seal's characters in the paper colour, as a carved seal prints them: read top to bottom in columns of two,
    the first column on the right, all of them inside a square of 'room' about (cx, cy)."""
    letters = [ch for ch in mark if not ch.isspace()]
    if not letters:
        return ""
    rows = min(len(letters), 2)
    cols = (len(letters) + 1) // 2
    cell = room / max(rows, cols)
    body = ""
    for i, ch in enumerate(letters):
        col, row = divmod(i, 2)
        x = cx + (cols - 1 - 2 * col) * cell / 2
        y = cy + (2 * row - rows + 1) * cell / 2 + cell * 0.34
        body += (f'<text x="{x:.1f}" y="{y:.1f}" font-family="{FONT}" font-weight="bold" font-size="{cell * 0.92:.1f}" '
                 f'text-anchor="middle" fill="#f3e9d2">{escape(ch)}</text>')
    return body


def _seal(mark, cx, top, side):
    """A red seal of that side, its top at 'top' and its middle at cx, with a paper rim and its characters carved
    clear of the rim."""
    return (f'<rect x="{cx - side / 2:.0f}" y="{top:.0f}" width="{side:.0f}" height="{side:.0f}" rx="3" '
            f'fill="{PALETTE["cinnabar"]}"/><rect x="{cx - side / 2 + 3:.0f}" y="{top + 3:.0f}" '
            f'width="{side - 6:.0f}" height="{side - 6:.0f}" rx="2" fill="none" stroke="#f3e9d2" '
            f'stroke-width="1.5"/>' + seal_characters(mark, cx, top + side / 2, side - 10))


def _column_seal(mark, right, bottom):
    """A red seal of one column, its right edge at 'right' and its foot at 'bottom': its characters one above the
    other at the size at which they read, with a paper rim."""
    letters = [ch for ch in mark if not ch.isspace()]
    cell = SEAL_LETTER / 0.92
    w, h = cell + 8, cell * len(letters) + 8
    x, y = right - w, bottom - h
    body = (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="3" fill="{PALETTE["cinnabar"]}"/>'
            f'<rect x="{x + 2:.1f}" y="{y + 2:.1f}" width="{w - 4:.1f}" height="{h - 4:.1f}" rx="1.5" fill="none" '
            f'stroke="#f3e9d2" stroke-width="1"/>')
    for i, ch in enumerate(letters):
        body += (f'<text x="{x + w / 2:.1f}" y="{y + 4 + cell * (i + 0.84):.1f}" font-family="{FONT}" '
                 f'font-weight="bold" font-size="{SEAL_LETTER:.1f}" text-anchor="middle" '
                 f'fill="#f3e9d2">{escape(ch)}</text>')
    return body


def seal(p):
    """The seal under a splash's title, alone: for a title the screen writes itself (a name the player chose).
    Its characters are 'text' (from 'key')."""
    w, h = p.size([32, 32])
    side = min(w, h)
    return Drawing(w, h, _seal(p.text("text", ""), w / 2, (h - side) / 2, side), "")


def splash(p):
    """A splash screen: a landscape with the game's name in gold, a red seal and a swordsman's silhouette, or with
    'face' (and 'head', 'color', 'sex', as the 'face' recipe takes them) a hero's own portrait standing on the ground.
    With 'line' (its text from 'line_key'), a line that says what the picture is about runs along its foot on a band
    of paper, and the title and the figure stand above it. With no 'text' the place and its figure stand alone, without
    a title or its seal. With 'seal' the seal bears those characters (the builder gives every splash the game's name);
    without, it stands bare."""
    title = p.text("text", "")
    line = p.text("line") if p.has("line") else None
    portrait = p.has("face")
    figure = None if portrait else p.text("figure", "ninja-heroic-stance")
    ink = p.color("figure_color", "ink")
    ground = landscape(p)
    w, h = ground.width, ground.height
    band = h * 0.13 if line else 0
    # A title is written top to bottom, as a brush title is; each word of it is a column, the first one on the right.
    # The characters shrink so that the longest column and the seal under the last one stay inside the picture.
    columns = title.split()
    tx, ty = w * 0.2, h * 0.2
    longest = max((len(c) for c in columns), default=0)
    size = min(h * 0.2, (h * 0.94 - band - ty) / (longest + 0.8))
    defs = ground.defs + vgrad("tt", [(0, "#fff4d0"), (0.5, "#f0c860"), (1, "#b8801e")])
    # The figure stands on the ground right of the title; a picture taller than wide shrinks it to its width.
    fig = min(h * 0.62, w * 0.6, h * 0.9 - band)
    if portrait:
        # The bust is cut at its lower edge, so it stands on the picture's lower edge, right of the title.
        bust = round(min(h * 0.62, w * 0.82))
        drawn = face(Params({"size": [bust, bust], "tile": "none", "face": p.get("face"), "head": p.get("head", "plain"),
                             "color": p.get("color", "#8C2F2B"), "sex": p.get("sex", 1)}))
        defs += drawn.defs
        body = ground.body + f'<g transform="translate({w - bust - w * 0.02:.0f},{h - bust})">{drawn.body}</g>'
    else:
        body = ground.body + icon(figure, min(w * 0.56, w * 0.98 - fig), h * 0.92 - band - fig, fig, ink,
                                  shadow=ink != PALETTE["ink"])
    for k, column in enumerate(columns):
        x = tx + (len(columns) - 1 - k) * size * 1.15
        for i, ch in enumerate(column):
            body += (f'<text x="{x:.0f}" y="{ty + size * (i + 1):.0f}" font-family="{FONT}" font-weight="bold" '
                     f'font-size="{size:.0f}" text-anchor="middle" fill="url(#tt)" stroke="#3a2416" '
                     f'stroke-width="{size / 14:.1f}" stroke-linejoin="round" paint-order="stroke">{escape(ch)}</text>')
    mark = p.text("seal", "")
    if columns:
        side = size * 0.42
        if mark.strip() and (side - 10) / 2 * 0.92 < SEAL_LETTER:
            # Too small a square for its characters to read (a card's small picture): a column seal beside the foot
            # of the title's last column.
            body += _column_seal(mark, tx - size * 0.5 - 2, ty + size * len(columns[-1]) + size * 0.2)
        else:
            body += _seal(mark, tx, ty + size * (len(columns[-1]) + 0.35), side)
    if line:
        # The line's characters shrink to keep it inside the band's width, with a margin at either end.
        letters = min(band * 0.5, w * 0.9 / max(len(line), 1))
        body += (f'<rect y="{h - band:.0f}" width="{w}" height="{band:.0f}" fill="{PALETTE["paper"]}" opacity="0.82"/>'
                 f'<text x="{w / 2:.0f}" y="{h - band / 2 + letters * 0.36:.0f}" font-family="{FONT}" '
                 f'font-size="{letters:.0f}" text-anchor="middle" fill="#3a2416">{escape(line)}</text>')
    return Drawing(w, h, body, defs)


def shadow(p):
    """The soft ground shadow under a fighter; with 'ring', a ring of that colour on the ground marks its side."""
    w, h = p.size([120, 30])
    defs = rgrad("s", [(0, "#2b2420", 0.55), (0.7, "#2b2420", 0.25), (1, "#2b2420", 0)])
    body = f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#s)"/>'
    if p.has("ring"):
        ring = p.color("ring")
        t = max(2.0, h * 0.12)
        body += (f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - t:.1f}" ry="{h / 2 - t:.1f}" fill="none" '
                 f'stroke="{darker(ring, 0.3)}" stroke-width="{t * 1.6:.1f}" opacity="0.55"/>'
                 f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - t:.1f}" ry="{h / 2 - t:.1f}" fill="none" '
                 f'stroke="{lighter(ring, 0.2)}" stroke-width="{t * 0.8:.1f}"/>')
    return Drawing(w, h, body, defs)



# ---- fighter rigs -------------------------------------------------------------------------------------------------
# Parts are white silhouettes with soft shading, so that one part tinted per fighter gives blue, red or ink figures.
# Each part's pivot (where it turns on its parent) and joint (where its child hangs) are in picture pixels; figures
# face right.

BUILDS = {
    # head radius, torso (shoulders, waist, length), arm (top, bottom, upper, lower), leg (top, bottom, upper, lower)
    "standard": (13, (34, 24, 50), (11, 8, 30, 28), (15, 10, 38, 40)),
    "slim": (12, (28, 20, 48), (9, 7, 30, 28), (13, 9, 40, 42)),
    "heavy": (15, (46, 38, 52), (15, 11, 30, 28), (19, 13, 36, 38)),
}
SHADE = ('<linearGradient id="sh" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ffffff"/>'
         '<stop offset="0.6" stop-color="#f2f2f2"/><stop offset="1" stop-color="#c8c8c8"/></linearGradient>')


# The edge of a part: drawn in grey, so that a tinted part has a darker edge of its own colour and a pale figure still
# stands out on snow or mist.
OUTLINE = ' stroke="#5c5c5c" stroke-width="1.3" stroke-linejoin="round"'


def _outlined(drawing):
    drawing.body = drawing.body.replace('fill="url(#sh)"', 'fill="url(#sh)"' + OUTLINE)
    return drawing


def _capsule(cx, y0, y1, w0, w1):
    """A limb: a tapered capsule from (cx, y0) with width w0 to (cx, y1) with width w1."""
    r0, r1 = w0 / 2, w1 / 2
    return (f'<path d="M{cx - r0:.1f} {y0:.1f}A{r0:.1f} {r0:.1f} 0 0 1 {cx + r0:.1f} {y0:.1f}L{cx + r1:.1f} {y1:.1f}'
            f'A{r1:.1f} {r1:.1f} 0 0 1 {cx - r1:.1f} {y1:.1f}Z" fill="url(#sh)"/>')


def _part(p):
    """One part of a fighter's silhouette: head (in a style), torso, or an upper or lower arm or leg, by build."""
    kind = p.choice("kind", ["head", "torso", "upper_arm", "lower_arm", "upper_leg", "lower_leg"])
    build = p.choice("build", list(BUILDS), "standard")
    head_r, (shoulders, waist, torso_len), arm, leg = BUILDS[build]
    m = 4  # margin
    if kind == "head":
        return _head(p, head_r)
    if kind == "torso":
        # chest and waist, with a sash and the skirt of a robe that falls over the thighs
        skirt = int(leg[2] * 0.55)
        flare = waist * 0.42
        w, h = int(max(shoulders, waist + 2 * flare) + 2 * m), torso_len + skirt + 2 * m
        cx, top, bottom = w / 2, m, m + torso_len
        body = (f'<path d="M{cx - shoulders / 2:.1f} {top + 6}Q{cx - shoulders / 2:.1f} {top} {cx - shoulders / 2 + 8:.1f} {top}'
                f'H{cx + shoulders / 2 - 8:.1f}Q{cx + shoulders / 2:.1f} {top} {cx + shoulders / 2:.1f} {top + 6}'
                f'L{cx + waist / 2:.1f} {bottom - 4}L{cx + waist / 2 + flare:.1f} {bottom + skirt - 2}'
                f'Q{cx:.1f} {bottom + skirt + 3} {cx - waist / 2 - flare:.1f} {bottom + skirt - 2}'
                f'L{cx - waist / 2:.1f} {bottom - 4}Z" fill="url(#sh)"/>'
                f'<rect x="{cx - waist / 2 - 1:.1f}" y="{bottom - 10}" width="{waist + 2}" height="5" fill="#000" opacity="0.2"/>'
                f'<path d="M{cx + 2:.1f} {bottom - 6}l-5 {skirt * 0.7:.1f}l4 0z" fill="#000" opacity="0.2"/>'
                f'<path d="M{cx:.1f} {bottom}V{bottom + skirt - 1}" stroke="#000" stroke-opacity="0.12" stroke-width="1.2"/>')
        return Drawing(int(w), int(h), body, SHADE, pivot=[cx, bottom - 2], joint=[cx, top + 2])
    if kind in ("upper_arm", "lower_arm"):
        w0, w1 = (arm[0], arm[1] + 1) if kind == "upper_arm" else (arm[1] + 1, arm[1])
        length = arm[2] if kind == "upper_arm" else arm[3]
    else:
        w0, w1 = (leg[0], leg[1] + 1) if kind == "upper_leg" else (leg[1] + 1, leg[1] - 1)
        length = leg[2] if kind == "upper_leg" else leg[3]
    foot = kind == "lower_leg"
    fist = kind == "lower_arm"
    extra = w1 if fist else (w1 * 1.8 if foot else 0)
    w = int(max(w0, w1) + 2 * m + (extra if foot else (4 if fist else 0)))
    h = int(length + w0 / 2 + w1 / 2 + 2 * m + (w1 * 0.4 if fist else 0))
    cx = m + max(w0, w1) / 2 + (2 if fist else 0)
    y0, y1 = m + w0 / 2, m + w0 / 2 + length
    body = _capsule(cx, y0, y1, w0, w1)
    if fist:
        body += f'<circle cx="{cx:.1f}" cy="{y1 + 1:.1f}" r="{w1 * 0.75:.1f}" fill="url(#sh)"/>'
    if foot:
        body += (f'<path d="M{cx - w1 / 2:.1f} {y1 - 2:.1f}L{cx + w1 * 2.2:.1f} {y1 + w1 * 0.3:.1f}'
                 f'Q{cx + w1 * 2.4:.1f} {y1 + w1 / 2:.1f} {cx + w1 * 2:.1f} {y1 + w1 / 2:.1f}'
                 f'H{cx - w1 / 2:.1f}Z" fill="url(#sh)"/>')
    return Drawing(w, h, body, SHADE, pivot=[round(cx, 1), round(y0, 1)], joint=[round(cx, 1), round(y1, 1)])


def _head(p, r):
    """A head with its hair or headgear; the pivot is the nape, where it sits on the neck."""
    style = p.choice("style", ["plain", "band", "bun", "bald", "hat", "hood"], "plain")
    w, h = int(r * 5), int(r * 4)
    cx, cy = w * 0.45, h - r - 6
    body = (f'<rect x="{cx - r * 0.35:.1f}" y="{cy + r * 0.6:.1f}" width="{r * 0.7:.1f}" height="{r * 0.6:.1f}" fill="url(#sh)"/>'
            f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{r * 0.92:.1f}" ry="{r:.1f}" fill="url(#sh)"/>'
            f'<path d="M{cx + r * 0.8:.1f} {cy - 2:.1f}L{cx + r * 1.15:.1f} {cy + r * 0.2:.1f}L{cx + r * 0.8:.1f} {cy + r * 0.35:.1f}Z" fill="url(#sh)"/>')
    shade = 'fill="#000" opacity="0.22"'
    if style == "band":  # a headband whose tails stream behind
        body += (f'<rect x="{cx - r * 0.95:.1f}" y="{cy - r * 0.45:.1f}" width="{r * 1.9:.1f}" height="{r * 0.32:.1f}" {shade}/>'
                 f'<path d="M{cx - r * 0.8:.1f} {cy - r * 0.35:.1f}C{cx - r * 1.8:.1f} {cy - r * 1.2:.1f} {cx - r * 2.4:.1f} {cy - r * 0.2:.1f}'
                 f' {cx - r * 3.2:.1f} {cy - r * 1.1:.1f}C{cx - r * 2.4:.1f} {cy + r * 0.2:.1f} {cx - r * 1.6:.1f} {cy - r * 0.4:.1f}'
                 f' {cx - r * 0.8:.1f} {cy - r * 0.1:.1f}Z" fill="url(#sh)"/>')
    elif style == "bun":
        body += (f'<circle cx="{cx - r * 0.2:.1f}" cy="{cy - r * 1.05:.1f}" r="{r * 0.42:.1f}" fill="url(#sh)"/>'
                 f'<rect x="{cx - r * 0.75:.1f}" y="{cy - r * 1.1:.1f}" width="{r * 1.1:.1f}" height="{r * 0.12:.1f}" {shade}/>')
    elif style == "hat":  # a wide straw hat
        body += (f'<path d="M{cx - r * 2:.1f} {cy - r * 0.35:.1f}L{cx:.1f} {cy - r * 1.5:.1f}L{cx + r * 2:.1f} {cy - r * 0.35:.1f}'
                 f'Q{cx:.1f} {cy - r * 0.65:.1f} {cx - r * 2:.1f} {cy - r * 0.35:.1f}Z" fill="url(#sh)"/>')
    elif style == "hood":  # a cowl with an eye slit
        body += (f'<path d="M{cx - r * 1.1:.1f} {cy + r * 0.9:.1f}Q{cx - r * 1.3:.1f} {cy - r * 1.3:.1f} {cx:.1f} {cy - r * 1.15:.1f}'
                 f'Q{cx + r * 1.1:.1f} {cy - r * 1.1:.1f} {cx + r * 1:.1f} {cy:.1f}L{cx + r * 0.3:.1f} {cy + r * 0.9:.1f}Z" fill="url(#sh)"/>'
                 f'<rect x="{cx:.1f}" y="{cy - r * 0.25:.1f}" width="{r * 0.95:.1f}" height="{r * 0.22:.1f}" {shade}/>')
    elif style == "plain":
        body += f'<path d="M{cx - r * 0.95:.1f} {cy - r * 0.1:.1f}Q{cx - r:.1f} {cy - r * 1.15:.1f} {cx + r * 0.5:.1f} {cy - r * 1:.1f}Q{cx + r * 0.1:.1f} {cy - r * 0.6:.1f} {cx - r * 0.3:.1f} {cy - r * 0.55:.1f}Z" {shade}/>'
    return Drawing(w, h, body, SHADE, pivot=[round(cx, 1), round(cy + r * 1.1, 1)], joint=[round(cx, 1), round(cy, 1)])


def _beast(p):
    """A part of the four-legged rig (tigers, wolves, New-Year beasts): torso, head, upper or lower leg, tail."""
    kind = p.choice("kind", ["torso", "head", "upper_leg", "lower_leg", "tail"])
    m = 4
    if kind == "torso":  # a long body with a raised shoulder, seen from the side, facing right
        w, h = 104, 50
        body = (f'<path d="M{m + 6} {h * 0.55:.1f}Q{m} {h * 0.2:.1f} {w * 0.3:.1f} {h * 0.22:.1f}Q{w * 0.55:.1f} {h * 0.12:.1f} '
                f'{w * 0.75:.1f} {m + 2}Q{w - m} {h * 0.12:.1f} {w - m} {h * 0.5:.1f}Q{w - m - 4} {h - m} {w * 0.7:.1f} {h - m - 2}'
                f'Q{w * 0.45:.1f} {h - m + 2} {w * 0.25:.1f} {h - m - 4}Q{m + 2} {h * 0.85:.1f} {m + 6} {h * 0.55:.1f}Z" fill="url(#sh)"/>')
        for i in range(4):  # stripes
            x = w * (0.3 + 0.13 * i)
            body += f'<path d="M{x:.1f} {h * 0.2:.1f}q4 10 -2 {h * 0.35:.1f}" stroke="#000" stroke-opacity="0.22" stroke-width="3" fill="none"/>'
        return Drawing(w, h, body, SHADE, pivot=[w / 2, h / 2], joint=[w * 0.85, h * 0.35])
    if kind == "head":  # ears, brow, snout and jaw; the pivot is the nape
        w, h = 52, 46
        body = (f'<path d="M8 30Q6 12 20 8L18 1L27 7Q36 5 42 14L49 20Q52 27 46 30L40 32Q42 40 32 42Q16 44 8 30Z" fill="url(#sh)"/>'
                f'<circle cx="33" cy="16" r="2.5" fill="#000" opacity="0.45"/>'
                f'<path d="M38 31q-6 3 -12 1" stroke="#000" stroke-opacity="0.3" stroke-width="2" fill="none"/>')
        return Drawing(w, h, body, SHADE, pivot=[12, 34], joint=[46, 24])
    if kind == "tail":  # hangs from its base; the rig lifts it
        w, h = 26, 60
        body = (f'<path d="M9 4Q18 20 12 36Q8 50 18 56Q12 58 8 52Q2 40 6 28Q10 16 4 6Z" fill="url(#sh)"/>')
        return Drawing(w, h, body, SHADE, pivot=[7, 5], joint=[14, 55])
    top, bottom, length = (14, 11, 24) if kind == "upper_leg" else (11, 9, 22)
    w = int(max(top, bottom) + 2 * m + (bottom * 1.4 if kind == "lower_leg" else 0))
    h = int(length + top / 2 + bottom / 2 + 2 * m)
    cx, y0, y1 = m + top / 2, m + top / 2, m + top / 2 + length
    body = _capsule(cx, y0, y1, top, bottom)
    if kind == "lower_leg":  # a paw
        body += f'<ellipse cx="{cx + bottom * 0.5:.1f}" cy="{y1 + 1:.1f}" rx="{bottom * 0.95:.1f}" ry="{bottom * 0.5:.1f}" fill="url(#sh)"/>'
    return Drawing(w, h, body, SHADE, pivot=[round(cx, 1), round(y0, 1)], joint=[round(cx, 1), round(y1, 1)])


def part(p):
    """One part of a fighter's silhouette, edged (see _part)."""
    return _outlined(_part(p))


def beast(p):
    """A part of the four-legged rig, edged (see _beast)."""
    return _outlined(_beast(p))


WEAPONS = ["sword", "blade", "spear", "staff", "fan", "hooks"]


def weapon(p):
    """A weapon in its own colours, drawn pointing up; the pivot is where the hand holds it."""
    kind = p.choice("kind", WEAPONS)
    steel = vgrad("st", [(0, "#f4f7f8"), (1, "#9aa7ae")]).replace('x2="0" y2="1"', 'x2="1" y2="0"')
    wood, gold, red = "#6a4a32", PALETTE["gold"], PALETTE["cinnabar"]
    if kind in ("sword", "blade", "hooks"):
        w, h = 30, 118
        cx, grip = w / 2, 100
        if kind == "sword":
            blade = f'<path d="M{cx - 3} {grip - 12}V10L{cx} 3L{cx + 3} 10V{grip - 12}Z" fill="url(#st)"/>'
        elif kind == "blade":
            blade = f'<path d="M{cx - 3} {grip - 12}V14Q{cx} 2 {cx + 8} 6Q{cx + 6} 40 {cx + 5} {grip - 12}Z" fill="url(#st)"/>'
        else:
            blade = (f'<path d="M{cx - 2.5} {grip - 12}V18Q{cx - 2.5} 4 {cx + 8} 6Q{cx + 12} 10 {cx + 8} 16L{cx + 6} 12'
                     f'Q{cx + 2.5} 10 {cx + 2.5} 20V{grip - 12}Z" fill="url(#st)"/>')
        body = (blade + f'<rect x="{cx - 9}" y="{grip - 13}" width="18" height="4" rx="2" fill="{gold}"/>'
                f'<rect x="{cx - 2.5}" y="{grip - 9}" width="5" height="20" rx="2" fill="{wood}"/>'
                f'<path d="M{cx} {grip + 11}q-4 6 -2 12q3 -3 2 -12q3 6 4 10" stroke="{red}" stroke-width="2" fill="none"/>')
        return Drawing(w, h, body, steel, pivot=[cx, grip], joint=[cx, 10])
    if kind in ("spear", "staff"):
        w, h = 24, 190
        cx, grip = w / 2, 130
        body = f'<rect x="{cx - 2}" y="{24 if kind == "spear" else 6}" width="4" height="{h - 30}" rx="2" fill="{wood}"/>'
        if kind == "spear":
            body += (f'<path d="M{cx} 2L{cx + 6} 22L{cx} 30L{cx - 6} 22Z" fill="url(#st)"/>'
                     f'<path d="M{cx - 4} 30q-3 8 1 14M{cx + 4} 30q3 8 -1 14" stroke="{red}" stroke-width="3" fill="none"/>')
        else:
            body += (f'<rect x="{cx - 3}" y="6" width="6" height="8" rx="1" fill="{gold}"/>'
                     f'<rect x="{cx - 3}" y="{h - 14}" width="6" height="8" rx="1" fill="{gold}"/>')
        return Drawing(w, h, body, steel, pivot=[cx, grip], joint=[cx, 4])
    # fan: ribs spread from the grip, paper between them
    w, h = 70, 60
    cx, grip = w / 2, 54
    ribs = "".join(f'<line x1="{cx}" y1="{grip}" x2="{cx + 46 * math.sin(a):.1f}" y2="{grip - 46 * math.cos(a):.1f}" '
                   f'stroke="{wood}" stroke-width="1.5"/>' for a in [(-0.9 + i * 0.3) for i in range(7)])
    paper = (f'<path d="M{cx} {grip}L{cx + 48 * math.sin(-0.95):.1f} {grip - 48 * math.cos(-0.95):.1f}'
             f'A48 48 0 0 1 {cx + 48 * math.sin(0.95):.1f} {grip - 48 * math.cos(0.95):.1f}Z" fill="{PALETTE["paper"]}" '
             f'stroke="{red}" stroke-width="2"/>')
    return Drawing(w, h, paper + ribs, "", pivot=[cx, grip], joint=[cx, grip - 46])


# ---- effect pieces ------------------------------------------------------------------------------------------------
# Effects are a few of these pieces moved, turned, scaled and faded by an animation; each is drawn once.

def fx(p):
    """An effect piece: burst, slash, ring, glow, rays, spark, puff, flame, swirl or taiji, in a colour."""
    kind = p.choice("kind", ["burst", "slash", "ring", "glow", "rays", "spark", "puff", "flame", "swirl", "taiji",
                             "petal"])
    w, h = p.size([128, 128])
    color = p.color("color", "gold")
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 2
    hot = lighter(color, 0.6)
    defs = rgrad("g", [(0, "#ffffff"), (0.35, hot), (1, color, 0)], 0.5, 0.5, 0.5)
    if kind == "burst":  # the jagged star of a blow landing
        rng = random.Random(p.integer("seed", 1))
        spikes = p.integer("spikes", 11, 3, 40)
        pts = []
        for i in range(spikes * 2):
            a = math.pi * i / spikes
            rr = r * (rng.uniform(0.85, 1.0) if i % 2 == 0 else rng.uniform(0.42, 0.55))
            pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
        defs = rgrad("g", [(0, "#fff6d0"), (0.35, hot), (0.8, color), (1, darker(color, 0.1))], 0.5, 0.5, 0.55)
        body = (f'<polygon points="{" ".join(pts)}" fill="url(#g)" stroke="{darker(color, 0.35)}" stroke-width="2" '
                f'stroke-linejoin="round"/>')
    elif kind == "slash":  # a crescent of a blade's swing, brightest at its leading edge
        defs = ('<linearGradient id="s" x1="0" y1="1" x2="1" y2="0"><stop offset="0" stop-color="#ffffff" '
                f'stop-opacity="0"/><stop offset="0.7" stop-color="{hot}" stop-opacity="0.85"/>'
                '<stop offset="1" stop-color="#ffffff"/></linearGradient>')
        body = (f'<path d="M{w * 0.08:.1f} {h * 0.92:.1f}Q{w * 0.2:.1f} {h * 0.1:.1f} {w * 0.95:.1f} {h * 0.06:.1f}'
                f'Q{w * 0.32:.1f} {h * 0.3:.1f} {w * 0.08:.1f} {h * 0.92:.1f}Z" fill="url(#s)"/>')
    elif kind == "ring":
        defs = rgrad("g", [(0, color, 0), (0.72, color, 0), (0.86, hot, 0.95), (1, color, 0)], 0.5, 0.5, 0.5)
        body = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#g)"/>'
    elif kind == "glow":
        body = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#g)"/>'
    elif kind == "rays":  # light rays that turn behind a reward
        count = p.integer("count", 12, 3, 48)
        defs = rgrad("g", [(0, "#ffffff", 0.95), (0.3, hot, 0.7), (1, color, 0)], 0.5, 0.5, 0.5)
        rays = "".join(
            f'<path d="M{cx} {cy}L{cx + r * math.cos(a - 0.11):.1f} {cy + r * math.sin(a - 0.11):.1f}'
            f'L{cx + r * math.cos(a + 0.11):.1f} {cy + r * math.sin(a + 0.11):.1f}Z"/>'
            for a in (2 * math.pi * i / count for i in range(count)))
        body = f'<g fill="url(#g)">{rays}</g>'
    elif kind == "spark":  # a four-pointed glint
        k = r * 0.16
        body = (f'<circle cx="{cx}" cy="{cy}" r="{r * 0.55:.1f}" fill="url(#g)"/>'
                f'<path d="M{cx} {cy - r}Q{cx + k} {cy - k} {cx + r} {cy}Q{cx + k} {cy + k} {cx} {cy + r}'
                f'Q{cx - k} {cy + k} {cx - r} {cy}Q{cx - k} {cy - k} {cx} {cy - r}Z" fill="{hot}"/>')
    elif kind == "puff":  # a soft cloud of ink or dust
        rng = random.Random(p.integer("seed", 2))
        defs = rgrad("g", [(0, color, 0.85), (0.6, color, 0.45), (1, color, 0)], 0.5, 0.5, 0.5)
        body = "".join(f'<circle cx="{cx + rng.uniform(-0.35, 0.35) * r:.1f}" cy="{cy + rng.uniform(-0.25, 0.3) * r:.1f}" '
                       f'r="{r * rng.uniform(0.4, 0.62):.1f}" fill="url(#g)"/>' for _ in range(6))
    elif kind == "flame":
        defs = vgrad("f", [(0, lighter(color, 0.2)), (0.5, color), (1, "#fff6c0")])
        body = (f'<path d="M{cx} {h * 0.04:.1f}C{cx + r * 0.2:.1f} {h * 0.3:.1f} {cx + r * 0.9:.1f} {h * 0.45:.1f} '
                f'{cx + r * 0.7:.1f} {h * 0.75:.1f}C{cx + r * 0.55:.1f} {h * 0.98:.1f} {cx - r * 0.55:.1f} {h * 0.98:.1f} '
                f'{cx - r * 0.7:.1f} {h * 0.75:.1f}C{cx - r * 0.9:.1f} {h * 0.5:.1f} {cx - r * 0.1:.1f} {h * 0.4:.1f} '
                f'{cx} {h * 0.04:.1f}Z" fill="url(#f)"/>'
                f'<ellipse cx="{cx}" cy="{h * 0.76:.1f}" rx="{r * 0.35:.1f}" ry="{r * 0.2:.1f}" fill="#fffbe0" '
                f'opacity="0.8"/>')
    elif kind == "swirl":  # a spiral of gathering force
        turns = [(cx + r * t / 3 * math.cos(t * 2.1), cy + r * t / 3 * math.sin(t * 2.1)) for t in
                 (i / 20 for i in range(61))]
        d = "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in turns)
        body = (f'<path d="{d}" fill="none" stroke="{hot}" stroke-width="{r * 0.09:.1f}" stroke-linecap="round" '
                f'opacity="0.9"/><circle cx="{cx}" cy="{cy}" r="{r * 0.3:.1f}" fill="url(#g)"/>')
    elif kind == "petal":  # a blossom petal drifting over a screen
        defs = vgrad("f", [(0, lighter(color, 0.5)), (1, color)])
        body = (f'<path d="M{cx} {h * 0.08:.1f}C{cx + r * 0.9:.1f} {h * 0.3:.1f} {cx + r * 0.7:.1f} {h * 0.8:.1f} {cx} {h * 0.94:.1f}'
                f'C{cx - r * 0.7:.1f} {h * 0.8:.1f} {cx - r * 0.9:.1f} {h * 0.3:.1f} {cx} {h * 0.08:.1f}Z" fill="url(#f)"/>'
                f'<path d="M{cx} {h * 0.2:.1f}V{h * 0.85:.1f}" stroke="{darker(color, 0.15)}" stroke-width="0.8" opacity="0.6"/>')
    else:  # taiji: the turning disc of the loading veil, in ink and paper
        defs = ""
        body = (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{PALETTE["paper"]}" stroke="{PALETTE["gold"]}" '
                f'stroke-width="2"/>'
                f'<path d="M{cx} {cy - r}A{r / 2} {r / 2} 0 0 1 {cx} {cy}A{r / 2} {r / 2} 0 0 0 {cx} {cy + r}'
                f'A{r} {r} 0 0 1 {cx} {cy - r}Z" fill="{PALETTE["ink"]}"/>'
                f'<circle cx="{cx}" cy="{cy - r / 2}" r="{r / 7:.1f}" fill="{PALETTE["paper"]}"/>'
                f'<circle cx="{cx}" cy="{cy + r / 2}" r="{r / 7:.1f}" fill="{PALETTE["ink"]}"/>')
    return Drawing(w, h, body, defs)


def corner(p):
    """An L-shaped bracket in gold with an ink edge, its corner at the top left: the tutorial frames a hole with four."""
    w, h = p.size([36, 36])
    t = p.number("thickness", 7)
    fill = p.color("color", "gold")
    path = f"M1,1 H{w - 1} V{t + 1} H{t + 1} V{h - 1} H1 Z"
    body = (f'<path d="{path}" fill="{fill}" stroke="{PALETTE["ink"]}" stroke-width="2" stroke-linejoin="round"/>'
            f'<path d="M3,3 H{w - 4}" stroke="#fff3c4" stroke-width="1.5" opacity="0.7"/>')
    return Drawing(w, h, body)


def bubble(p):
    """A speech bubble of ink with a gold rim and a tail below (tail: its height), pointing left or right (side), or
    none."""
    w, h = p.size([340, 150])
    side = p.choice("side", ["left", "right", "none"], "left")
    defs = vgrad("bub", [(0, "#3e2c22", 0.96), (1, "#241914", 0.96)])
    if side == "none":
        return Drawing(w, h, rrect(2, 2, w - 4, h - 4, 18, "url(#bub)", PALETTE["gold"], 2.5), defs)
    tail = p.number("tail", 34)
    bh = h - tail
    tx = w * 0.22 if side == "left" else w * 0.78
    lean = -18 if side == "left" else 18
    body = (rrect(2, 2, w - 4, bh - 4, 18, "url(#bub)", PALETTE["gold"], 2.5)
            + f'<path d="M{tx - 18},{bh - 4} L{tx + lean},{h - 2} L{tx + 18},{bh - 4} Z" fill="#241914" '
            f'stroke="{PALETTE["gold"]}" stroke-width="2.5" stroke-linejoin="round"/>'
            + f'<rect x="{tx - 16}" y="{bh - 7}" width="32" height="5" fill="#261a15"/>')
    return Drawing(w, h, body, defs)



# ---- portraits ----------------------------------------------------------------------------------------------------
# A hero's or an enemy's face, composed from parts: a bust in the robe's colour, a face of a skin, the hair or
# headgear of its fight figure (head), and marks of its own (face: beards, scars, masks, veils, a forehead mark...).
# Drawn on a 100 by 100 grid and scaled to the picture.

SKINS = {"fair": "#f3d6b6", "pale": "#f6e4d0", "tan": "#dcaa7e", "bronze": "#b98058", "ashen": "#c9c4b6",
         "green": "#a9c29a", "wood": "#b08050"}
HAIRS = {"ink": "#2b2420", "brown": "#5a3a26", "grey": "#8d8880", "white": "#ebe6da", "red": "#8e3a24"}
FACE_HEADS = ["plain", "band", "bun", "bald", "hat", "hood"]
FACE_MARKS = {
    # extra parts; a word may carry a colour after a colon ("band:jade")
    "topknot", "crown", "hairpin", "flower", "veil", "mask", "patch", "scar", "scar2", "mark", "stubble", "goatee",
    "moustache", "beard", "longbeard", "fierce", "gentle", "narrow", "closed", "smile", "frown", "plump", "lean",
    "old", "young", "earrings", "tassel", "horns", "paint", "fan", "pearls", "band", "dots",
}


def _face_words(text):
    words = {}
    for word in str(text or "").split():
        name, _, value = word.partition(":")
        if name in SKINS:
            words["skin"] = name
        elif name in HAIRS:
            words["hair"] = name
        elif name in FACE_MARKS:
            words[name] = value or True
        else:
            raise RecipeError(f"'face' has no part '{name}' (parts: {', '.join(sorted(FACE_MARKS))}; skins: "
                              f"{', '.join(SKINS)}; hairs: {', '.join(HAIRS)})", "face")
    return words


def face(p):
    """A portrait: a bust and a face composed from parts, on a quality tile (tile: quality) or bare (tile: none)."""
    w, h = p.size([80, 80])
    quality = p.integer("quality", 1, 0, 6)
    tile = p.choice("tile", ["quality", "none"], "quality")
    female = p.integer("sex", 1, 0, 2) == 2
    head = p.choice("head", FACE_HEADS, "plain")
    robe = p.color("color", "#8C2F2B")
    parts = _face_words(p.get("face", ""))
    zoom = p.number("scale", 1.0)
    skin = SKINS[parts.get("skin", "fair")]
    hair = HAIRS[parts.get("hair", "grey" if "old" in parts else "ink")]
    accent = resolve_color(parts["band"], "face") if isinstance(parts.get("band"), str) else PALETTE["cinnabar"]
    ink, gold = PALETTE["ink"], PALETTE["gold"]
    s = min(w, h) / 100 * zoom
    ox, oy = (w - 100 * s) / 2, (h - 100 * s) / 2 + (1 - zoom) * 100 * s * 0.3
    defs, ground = _tile(w, h, quality) if tile == "quality" else ("", "")
    defs += (rgrad("sk", [(0, lighter(skin, 0.25)), (0.8, skin), (1, darker(skin, 0.12))], 0.45, 0.4, 0.7)
             + vgrad("rb", [(0, lighter(robe, 0.12)), (1, darker(robe, 0.3))])
             + vgrad("hr", [(0, lighter(hair, 0.15)), (1, darker(hair, 0.2))])
             + f'<clipPath id="in"><rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="6"/></clipPath>')
    rx = 15 if female else (19 if "plump" in parts else (15 if "lean" in parts else 17))
    ry = 19 if female else 21
    cx, cy = 50, 47
    g = []
    # long hair falls behind the shoulders; a hood hangs behind the head
    if head == "hood":
        g.append(f'<path d="M22 100Q20 52 30 34Q40 14 50 14Q60 14 70 34Q80 52 78 100Z" fill="{darker(robe, 0.35)}"/>')
    elif female and head not in ("bald", "hat"):
        g.append(f'<path d="M{cx - rx - 5} 44Q{cx - rx - 8} 80 {cx - rx - 2} 92H{cx + rx + 2}Q{cx + rx + 8} 80 '
                 f'{cx + rx + 5} 44Z" fill="url(#hr)"/>')
    # the bust: a robe with a crossed collar
    g.append(f'<path d="M8 100Q10 80 30 74L42 70H58L70 74Q90 80 92 100Z" fill="url(#rb)"/>')
    g.append(f'<rect x="{cx - 6}" y="{cy + ry - 8}" width="12" height="14" fill="{darker(skin, 0.1)}"/>')
    collar = lighter(robe, 0.55) if "paint" not in parts else gold
    g.append(f'<path d="M40 71L54 100M60 71L46 90" stroke="{collar}" stroke-width="4" fill="none"/>')
    if head == "hood":
        g.append(f'<path d="M40 71Q50 80 60 71" stroke="{darker(robe, 0.45)}" stroke-width="3" fill="none"/>')
    # ears, face
    if head != "hood":
        g.append(f'<ellipse cx="{cx - rx + 1}" cy="{cy + 3}" rx="3.5" ry="5" fill="{darker(skin, 0.08)}"/>'
                 f'<ellipse cx="{cx + rx - 1}" cy="{cy + 3}" rx="3.5" ry="5" fill="{darker(skin, 0.08)}"/>')
    chin = cy + ry
    g.append(f'<path d="M{cx - rx} {cy - 4}Q{cx - rx} {cy - ry} {cx} {cy - ry}Q{cx + rx} {cy - ry} {cx + rx} {cy - 4}'
             f'Q{cx + rx} {chin - 8} {cx} {chin}Q{cx - rx} {chin - 8} {cx - rx} {cy - 4}Z" fill="url(#sk)"/>')
    if "earrings" in parts or female and "pearls" in parts:
        g.append(f'<circle cx="{cx - rx + 1}" cy="{cy + 10}" r="2.2" fill="{gold}"/>'
                 f'<circle cx="{cx + rx - 1}" cy="{cy + 10}" r="2.2" fill="{gold}"/>')
    # eyes and brows
    ey = cy + 1
    closed = "closed" in parts
    for side in (-1, 1):
        ex = cx + side * 7
        if closed:
            g.append(f'<path d="M{ex - 4} {ey}Q{ex} {ey + 2.5} {ex + 4} {ey}" stroke="{ink}" stroke-width="1.4" '
                     f'fill="none"/>')
        else:
            eh = 1.4 if "narrow" in parts else 2.4
            g.append(f'<path d="M{ex - 4.2} {ey}Q{ex} {ey - eh * 1.4} {ex + 4.2} {ey}Q{ex} {ey + eh} {ex - 4.2} {ey}Z" '
                     f'fill="#fbf7ee"/><circle cx="{ex + side * 0.3}" cy="{ey}" r="{min(1.9, eh)}" fill="{ink}"/>')
            if female:
                g.append(f'<path d="M{ex + side * 4} {ey - 0.5}l{side * 2} -1.6" stroke="{ink}" stroke-width="1"/>')
        by = ey - 6
        brow = hair if hair != HAIRS["white"] else "#b8b2a6"
        if "fierce" in parts:
            g.append(f'<path d="M{cx + side * 2.5} {by + 1.5}L{cx + side * 12} {by - 2.5}" stroke="{brow}" '
                     f'stroke-width="2.6" stroke-linecap="round"/>')
        elif "gentle" in parts or female:
            g.append(f'<path d="M{ex - 4.5} {by + 0.5}Q{ex} {by - 2.2} {ex + 4.5} {by + 0.5}" stroke="{brow}" '
                     f'stroke-width="1.2" fill="none"/>')
        else:
            g.append(f'<path d="M{ex - 4.5} {by + 0.8}Q{ex} {by - 1.6} {ex + 4.5} {by}" stroke="{brow}" '
                     f'stroke-width="2" fill="none" stroke-linecap="round"/>')
    if "old" in parts:  # lines of age
        g.append(f'<path d="M{cx - 6} {cy - 12}h12M{cx - 5} {cy - 9.5}h10M{cx - 11} {ey + 4}q2 3 4 3M{cx + 11} '
                 f'{ey + 4}q-2 3 -4 3" stroke="{darker(skin, 0.3)}" stroke-width="0.8" fill="none"/>')
    # nose and mouth
    g.append(f'<path d="M{cx} {ey + 2}L{cx - 1.6} {ey + 8}H{cx + 1}" stroke="{darker(skin, 0.3)}" stroke-width="1" '
             f'fill="none"/>')
    my = ey + 13
    lips = "#b5473a" if female else darker(skin, 0.4)
    if "smile" in parts:
        g.append(f'<path d="M{cx - 4} {my - 1}Q{cx} {my + 3} {cx + 4} {my - 1}" stroke="{lips}" stroke-width="1.4" '
                 f'fill="none"/>')
    elif "frown" in parts:
        g.append(f'<path d="M{cx - 4} {my + 1}Q{cx} {my - 2} {cx + 4} {my + 1}" stroke="{lips}" stroke-width="1.4" '
                 f'fill="none"/>')
    else:
        g.append(f'<path d="M{cx - 3.5} {my}H{cx + 3.5}" stroke="{lips}" stroke-width="{1.8 if female else 1.2}" '
                 f'stroke-linecap="round"/>')
    if female or "young" in parts:
        g.append(f'<ellipse cx="{cx - 9}" cy="{ey + 7}" rx="3" ry="1.8" fill="#e07a6a" opacity="0.35"/>'
                 f'<ellipse cx="{cx + 9}" cy="{ey + 7}" rx="3" ry="1.8" fill="#e07a6a" opacity="0.35"/>')
    # beards
    beard = hair if hair != HAIRS["ink"] else "#2b2420"
    if "stubble" in parts:
        g.append(f'<path d="M{cx - rx + 3} {cy + 6}Q{cx - rx + 3} {chin - 4} {cx} {chin}Q{cx + rx - 3} {chin - 4} '
                 f'{cx + rx - 3} {cy + 6}Q{cx} {my + 2} {cx - rx + 3} {cy + 6}Z" fill="{beard}" opacity="0.28"/>')
    if "moustache" in parts or "beard" in parts or "longbeard" in parts or "goatee" in parts:
        g.append(f'<path d="M{cx} {my - 3}Q{cx - 7} {my - 4} {cx - 9} {my + 2}Q{cx - 5} {my - 1} {cx} {my - 1.5}'
                 f'Q{cx + 5} {my - 1} {cx + 9} {my + 2}Q{cx + 7} {my - 4} {cx} {my - 3}Z" fill="{beard}"/>')
    if "goatee" in parts:
        g.append(f'<path d="M{cx - 3} {my + 2.5}Q{cx} {chin + 9} {cx + 3} {my + 2.5}Z" fill="{beard}"/>')
    if "beard" in parts:
        g.append(f'<path d="M{cx - rx + 1} {cy + 4}Q{cx - rx + 2} {chin + 6} {cx} {chin + 8}Q{cx + rx - 2} {chin + 6} '
                 f'{cx + rx - 1} {cy + 4}Q{cx + 8} {my + 4} {cx} {my + 2.5}Q{cx - 8} {my + 4} {cx - rx + 1} {cy + 4}Z" '
                 f'fill="{beard}"/>')
    if "longbeard" in parts:
        g.append(f'<path d="M{cx - 6} {my + 2}Q{cx - 8} {chin + 14} {cx} {chin + 24}Q{cx + 8} {chin + 14} {cx + 6} '
                 f'{my + 2}Q{cx} {my + 5} {cx - 6} {my + 2}Z" fill="{beard}"/>')
    # marks on the face
    if "paint" in parts:  # an opera mask's bold paint round the eyes
        g.append(f'<path d="M{cx - rx + 2} {ey - 2}Q{cx - 7} {ey - 10} {cx - 1} {ey - 3}Q{cx - 7} {ey + 7} '
                 f'{cx - rx + 2} {ey - 2}ZM{cx + rx - 2} {ey - 2}Q{cx + 7} {ey - 10} {cx + 1} {ey - 3}Q{cx + 7} {ey + 7} '
                 f'{cx + rx - 2} {ey - 2}Z" fill="{PALETTE["cinnabar"]}" opacity="0.75"/>')
    if "scar" in parts:
        g.append(f'<path d="M{cx - 12} {ey - 9}L{cx - 3} {ey + 8}" stroke="#8e3a24" stroke-width="1.6"/>'
                 f'<path d="M{cx - 10} {ey - 4}l3 -1.5M{cx - 7.5} {ey + 1}l3 -1.5M{cx - 5} {ey + 5}l3 -1.5" '
                 f'stroke="#8e3a24" stroke-width="1"/>')
    if "scar2" in parts:
        g.append(f'<path d="M{cx + 4} {my + 2}Q{cx + 10} {cy + 4} {cx + 13} {cy - 4}" stroke="#8e3a24" '
                 f'stroke-width="1.6" fill="none"/>')
    if "patch" in parts:
        g.append(f'<path d="M{cx - rx} {ey - 9}L{cx + rx} {ey - 5}" stroke="{ink}" stroke-width="1.4"/>'
                 f'<ellipse cx="{cx + 7}" cy="{ey}" rx="5.5" ry="4.5" fill="{ink}"/>')
    if "mark" in parts:  # a mark between the brows
        mark = resolve_color(parts["mark"], "face") if isinstance(parts["mark"], str) else PALETTE["cinnabar"]
        g.append(f'<path d="M{cx} {ey - 13}Q{cx + 2.4} {ey - 9.5} {cx} {ey - 7.5}Q{cx - 2.4} {ey - 9.5} {cx} {ey - 13}Z" '
                 f'fill="{mark}"/>')
    if "mask" in parts:  # a half mask over the eyes
        m = resolve_color(parts["mask"], "face") if isinstance(parts["mask"], str) else ink
        g.append(f'<path d="M{cx - rx - 1} {ey - 4}Q{cx} {ey - 9} {cx + rx + 1} {ey - 4}L{cx + rx} {ey + 4}'
                 f'Q{cx} {ey + 7} {cx - rx} {ey + 4}Z" fill="{m}"/>'
                 f'<ellipse cx="{cx - 7}" cy="{ey}" rx="3.6" ry="1.8" fill="#fbf7ee"/>'
                 f'<ellipse cx="{cx + 7}" cy="{ey}" rx="3.6" ry="1.8" fill="#fbf7ee"/>'
                 f'<circle cx="{cx - 7}" cy="{ey}" r="1.3" fill="{ink}"/><circle cx="{cx + 7}" cy="{ey}" r="1.3" fill="{ink}"/>')
    if "veil" in parts:  # a gauze veil below the eyes
        v = resolve_color(parts["veil"], "face") if isinstance(parts["veil"], str) else VEIL
        if _luminance(v) > VEIL_PALEST and _saturation(v) < VEIL_GREYEST:
            raise RecipeError(f"a veil as pale as {v} reads as a white beard on a small head: give it a colour",
                              "face")
        g.append(f'<path d="M{cx - rx - 1} {ey + 4}Q{cx} {ey + 2} {cx + rx + 1} {ey + 4}L{cx + rx - 2} {chin + 6}'
                 f'Q{cx} {chin + 10} {cx - rx + 2} {chin + 6}Z" fill="{v}" opacity="0.88"/>'
                 f'<path d="M{cx - rx} {ey + 4.5}Q{cx} {ey + 2.5} {cx + rx} {ey + 4.5}" stroke="{gold}" stroke-width="1" '
                 f'fill="none"/>')
    # hair and headgear
    top = cy - ry
    cap = (f'M{cx - rx - 1.5} {cy + (2 if female else -2)}Q{cx - rx - 3} {top - 4} {cx} {top - 5}Q{cx + rx + 3} {top - 4} '
           f'{cx + rx + 1.5} {cy + (2 if female else -2)}Q{cx + rx - 2} {top + 8} {cx + 4} {top + 7}'
           f'Q{cx - 6} {top + 9} {cx - rx + 1} {cy - 1}Z')
    if head == "bald":
        g.append(f'<ellipse cx="{cx - 5}" cy="{top + 6}" rx="6" ry="3" fill="#ffffff" opacity="0.35"/>')
        if "dots" in parts:  # a monk's ordination marks
            g.append("".join(f'<circle cx="{cx + dx}" cy="{top + 4 + dy}" r="1.1" fill="{darker(skin, 0.35)}"/>'
                             for dx, dy in ((-4, 0), (0, -1), (4, 0), (-4, 4), (0, 3), (4, 4))))
    elif head == "hood":
        g.append(f'<path d="M{cx - rx - 6} {chin}Q{cx - rx - 8} {top - 10} {cx} {top - 12}Q{cx + rx + 8} {top - 10} '
                 f'{cx + rx + 6} {chin}L{cx + rx} {chin - 4}Q{cx + rx + 1} {top - 2} {cx} {top - 3}'
                 f'Q{cx - rx - 1} {top - 2} {cx - rx} {chin - 4}Z" fill="url(#rb)"/>')
    else:
        g.append(f'<path d="{cap}" fill="url(#hr)"/>')
        if head == "bun" or "topknot" in parts or "crown" in parts:
            ky = top - 7
            g.append(f'<ellipse cx="{cx}" cy="{ky}" rx="{8 if female else 6}" ry="{6 if female else 5}" fill="url(#hr)"/>')
            if female and head == "bun":
                g.append(f'<ellipse cx="{cx - 14}" cy="{top - 1}" rx="6" ry="5" fill="url(#hr)"/>'
                         f'<ellipse cx="{cx + 14}" cy="{top - 1}" rx="6" ry="5" fill="url(#hr)"/>')
            if "crown" in parts:
                g.append(f'<path d="M{cx - 6} {ky + 2}L{cx - 5} {ky - 7}L{cx} {ky - 4}L{cx + 5} {ky - 7}L{cx + 6} {ky + 2}Z" '
                         f'fill="{gold}" stroke="{darker(gold, 0.4)}" stroke-width="0.8"/>')
            elif "hairpin" in parts or female:
                g.append(f'<path d="M{cx - 12} {ky + 3}L{cx + 13} {ky - 4}" stroke="{gold}" stroke-width="1.6"/>'
                         f'<circle cx="{cx + 13}" cy="{ky - 4}" r="2" fill="{PALETTE["jade"]}"/>')
            else:
                g.append(f'<rect x="{cx - 6}" y="{ky + 1}" width="12" height="2.4" fill="{darker(robe, 0.1)}"/>')
        if head == "band":
            g.append(f'<path d="M{cx - rx - 1.5} {top + 10}Q{cx} {top + 5} {cx + rx + 1.5} {top + 10}V{top + 15}'
                     f'Q{cx} {top + 10} {cx - rx - 1.5} {top + 15}Z" fill="{accent}"/>'
                     f'<path d="M{cx + rx} {top + 12}q8 2 12 10M{cx + rx} {top + 13}q6 6 7 14" stroke="{accent}" '
                     f'stroke-width="2.6" fill="none" stroke-linecap="round"/>')
        if head == "hat":  # a conical straw hat whose brim shades the brow
            straw, dark = "#d8b878", "#9c7a44"
            g.append(f'<path d="M8 {top + 14}L{cx} {top - 11}L92 {top + 14}Q{cx} {top + 6} 8 {top + 14}Z" fill="{straw}" '
                     f'stroke="{dark}" stroke-width="1.2"/>'
                     + "".join(f'<path d="M{cx} {top - 11}L{x} {top + 11}" stroke="{dark}" stroke-width="0.7"/>'
                               for x in (22, 36, 50, 64, 78))
                     + f'<path d="M{cx - rx} {top + 12}Q{cx} {top + 16} {cx + rx} {top + 12}" stroke="#000" '
                       f'stroke-opacity="0.25" stroke-width="4" fill="none"/>')
    if "flower" in parts:
        fl = resolve_color(parts["flower"], "face") if isinstance(parts["flower"], str) else "#e0607a"
        g.append("".join(f'<circle cx="{cx - rx + 2 + 3 * math.cos(a):.1f}" cy="{top + 6 + 3 * math.sin(a):.1f}" '
                         f'r="2.4" fill="{fl}"/>' for a in (0, 1.26, 2.51, 3.77, 5.03))
                 + f'<circle cx="{cx - rx + 2}" cy="{top + 6}" r="1.4" fill="{gold}"/>')
    if "tassel" in parts:
        g.append(f'<path d="M{cx + rx - 2} {top + 4}q6 8 3 20" stroke="{accent}" stroke-width="2" fill="none"/>'
                 f'<circle cx="{cx + rx + 1}" cy="{top + 25}" r="2.4" fill="{accent}"/>')
    if "horns" in parts:
        g.append(f'<path d="M{cx - 10} {top + 2}Q{cx - 20} {top - 8} {cx - 16} {top - 18}Q{cx - 12} {top - 8} {cx - 4} '
                 f'{top}ZM{cx + 10} {top + 2}Q{cx + 20} {top - 8} {cx + 16} {top - 18}Q{cx + 12} {top - 8} {cx + 4} {top}Z" '
                 f'fill="#e8dcc4" stroke="{ink}" stroke-width="0.8"/>')
    if "fan" in parts:
        g.append(f'<path d="M70 100L66 70A28 28 0 0 1 92 78Z" fill="{PALETTE["paper"]}" stroke="{PALETTE["wood"]}" '
                 f'stroke-width="1.2"/><path d="M70 100L72 71M70 100L79 72M70 100L86 74" stroke="{PALETTE["wood"]}" '
                 f'stroke-width="0.6"/>')
    figure = f'<g transform="translate({ox:.2f},{oy:.2f}) scale({s:.4f})">{"".join(g)}</g>'
    if tile == "quality":
        edge = QUALITY[quality][0] if quality else "#cdb88e"
        body = (ground + f'<g clip-path="url(#in)">{figure}</g>'
                + rrect(1.5, 1.5, w - 3, h - 3, 7, "none", edge, 3))
    else:
        body = figure
    return Drawing(w, h, body, defs, WHOLE)



# What tells two portraits apart at a glance, by what face() draws: the bust's build, skin, hair and headgear, beards,
# marks, masks and veils with their colours. Brows, eyes and mouth (fierce, gentle, narrow, closed, smile, frown), a
# young face's blush and an old one's lines are too small to make another face, and words the drawing leaves out
# (a woman's hairpin on her bun, which she wears anyway; a band's colour with no band) change nothing; nor do a
# skin as near as pale to fair, or a woman's lips and blush where a hood hides her hair.
FACE_EXPRESSIONS = {"fierce", "gentle", "narrow", "closed", "smile", "frown", "young", "old"}
# A veil's colour when the face names none; a veil paler than VEIL_PALEST and greyer than VEIL_GREYEST (a
# saturation) reads as a white beard where the portrait is small.
VEIL = "#8a6fa8"
VEIL_PALEST, VEIL_GREYEST = 170, 0.35
# Two robes nearer than this (the distance of their RGB colours) read as one colour on a portrait.
FACE_ROBE_NEAR = 72
# Two skins nearer than this read as one skin (pale and fair).
FACE_SKIN_NEAR = 40


def face_likeness(params):
    """(what a portrait shows at a glance, its robe colour as RGB): two faces with one likeness and robes nearer than
    FACE_ROBE_NEAR are one face."""
    p = Params(dict(params))
    female = p.integer("sex", 1, 0, 2) == 2
    head = p.choice("head", FACE_HEADS, "plain")
    parts = _face_words(p.get("face", ""))
    skin = SKINS[parts.get("skin", "fair")]
    # a hood hides a woman's long hair: what is left of her (lips, a blush, a face a little narrower) is too small
    shown = {"sex": 2 if female and head != "hood" else 1, "head": head,
             "skin": next(name for name, c in SKINS.items() if math.dist(_rgb(c), _rgb(skin)) < FACE_SKIN_NEAR),
             "hair": parts.get("hair", "grey" if "old" in parts else "ink")}

    def colour(word, default):
        value = parts.get(word)
        return _rgb(resolve_color(value, "face") if isinstance(value, str) else default)

    knot = head not in ("bald", "hood") and (head == "bun" or "topknot" in parts or "crown" in parts)
    if knot:
        shown["knot"] = "crown" if "crown" in parts else ("pin" if "hairpin" in parts or female else "tie")
    if head == "band" or "tassel" in parts:
        shown["band"] = colour("band", PALETTE["cinnabar"])
    if not female and ("plump" in parts or "lean" in parts):
        shown["build"] = "plump" if "plump" in parts else "lean"
    if "earrings" in parts or female and "pearls" in parts:
        shown["earrings"] = True
    if any(w in parts for w in ("moustache", "beard", "longbeard", "goatee")):
        shown["moustache"] = True
    if head == "bald" and "dots" in parts:
        shown["dots"] = True
    for word, default in (("flower", "#e0607a"), ("mark", PALETTE["cinnabar"]), ("mask", PALETTE["ink"]),
                          ("veil", VEIL)):
        if word in parts:
            shown[word] = colour(word, default)
    for word in ("stubble", "goatee", "beard", "longbeard", "paint", "scar", "scar2", "patch", "tassel", "horns",
                 "fan"):
        if word in parts:
            shown[word] = True
    return shown, _rgb(p.color("color", "#8C2F2B"))


def _luminance(colour):
    """How light a colour looks, 0 to 255."""
    r, g, b = _rgb(colour)
    return 0.299 * r + 0.587 * g + 0.114 * b


def _saturation(colour):
    """How strong a colour is, 0 (a grey) to 1."""
    brightest = max(_rgb(colour))
    return (brightest - min(_rgb(colour))) / brightest if brightest else 0.0


def _rgb(colour):
    """(r, g, b) of #rrggbb or #rgb."""
    digits = colour[1:] if len(colour) == 7 else "".join(c * 2 for c in colour[1:])
    return tuple(int(digits[i:i + 2], 16) for i in (0, 2, 4))


RECIPES = {
    "panel": panel, "button": button, "close": close, "slot": slot, "glyph": glyph, "round": round_button,
    "ribbon": ribbon, "tab": tab, "check": check, "bar": bar, "dot": dot, "plus": plus, "strip": strip, "tassel": tassel, "caption": caption, "title": title,
    "solid": solid, "landscape": landscape, "shadow": shadow, "part": part, "weapon": weapon, "fx": fx, "beast": beast,
    "splash": splash, "seal": seal, "corner": corner, "bubble": bubble, "face": face, "hall": hall,
}
# Recipes whose pictures are told apart by less than all their parameters: what a 'unique' group compares.
LIKENESS = {"face": (face_likeness, FACE_ROBE_NEAR)}
