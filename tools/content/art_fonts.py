"""Bitmap fonts: a few characters drawn from the game's typeface through SVG text, as a text .fnt plus a PNG page.

In art.yaml:

    fonts:
      font/damage: {chars: "0123456789+-", size: 40, fill: [gold, "#fff2c0"], stroke: wood}

Advances come from the typeface's own metrics (read from the font file), so the numbers space as the typeface does.
"""
import math
import struct
from pathlib import Path
from xml.sax.saxutils import escape

from content import art
from content.art_recipes import FONT, RecipeError, lighter, resolve_color

FONT_DIRS = [Path("/usr/share/fonts/truetype/lxgw-wenkai")]
FACES = {"regular": "LXGWWenKai-Regular.ttf", "bold": "LXGWWenKai-Bold.ttf"}
PAGE_WIDTH = 512


class Metrics:
    """Advance widths and vertical metrics of a TrueType file, read from its cmap, hhea, hmtx and head tables."""

    def __init__(self, path):
        data = Path(path).read_bytes()
        count = struct.unpack_from(">H", data, 4)[0]
        tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
            tables[tag.decode("latin-1")] = (offset, length)
        self.units = struct.unpack_from(">H", data, tables["head"][0] + 18)[0]
        hhea = tables["hhea"][0]
        self.ascent, self.descent = struct.unpack_from(">hh", data, hhea + 4)
        n_metrics = struct.unpack_from(">H", data, hhea + 34)[0]
        hmtx = tables["hmtx"][0]
        self._advances = [struct.unpack_from(">H", data, hmtx + 4 * i)[0] for i in range(n_metrics)]
        self._cmap = self._read_cmap(data, tables["cmap"][0])

    @staticmethod
    def _read_cmap(data, base):
        n = struct.unpack_from(">H", data, base + 2)[0]
        best = None
        for i in range(n):
            platform, encoding, offset = struct.unpack_from(">HHI", data, base + 4 + 8 * i)
            fmt = struct.unpack_from(">H", data, base + offset)[0]
            if platform in (0, 3) and fmt in (4, 12) and (best is None or fmt > best[1]):
                best = (base + offset, fmt)
        if best is None:
            raise ValueError("the font has no Unicode character map")
        at, fmt = best
        cmap = {}
        if fmt == 12:
            groups = struct.unpack_from(">I", data, at + 12)[0]
            for g in range(groups):
                start, end, glyph = struct.unpack_from(">III", data, at + 16 + 12 * g)
                for c in range(start, end + 1):
                    cmap[c] = glyph + c - start
            return cmap
        segs = struct.unpack_from(">H", data, at + 6)[0] // 2
        ends = struct.unpack_from(f">{segs}H", data, at + 14)
        starts = struct.unpack_from(f">{segs}H", data, at + 16 + 2 * segs)
        deltas = struct.unpack_from(f">{segs}h", data, at + 16 + 4 * segs)
        range_at = at + 16 + 6 * segs
        offsets = struct.unpack_from(f">{segs}H", data, range_at)
        for s in range(segs):
            for c in range(starts[s], ends[s] + 1):
                if c == 0xFFFF:
                    continue
                if offsets[s] == 0:
                    glyph = (c + deltas[s]) & 0xFFFF
                else:
                    where = range_at + 2 * s + offsets[s] + 2 * (c - starts[s])
                    glyph = struct.unpack_from(">H", data, where)[0]
                    glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
                cmap[c] = glyph
        return cmap

    def advance(self, char):
        glyph = self._cmap.get(ord(char), 0)
        if glyph == 0 and char != " ":
            raise KeyError(char)
        return self._advances[min(glyph, len(self._advances) - 1)] / self.units


_metrics = {}


def metrics(face):
    if face not in _metrics:
        for folder in FONT_DIRS:
            if (folder / FACES[face]).exists():
                _metrics[face] = Metrics(folder / FACES[face])
                break
        else:
            raise RecipeError(f"the typeface file {FACES[face]} is not installed (run tools/setup.sh)", "weight")
    return _metrics[face]


def table_chars(ctx, source):
    """Every character in one column of the tables named 'Table.column' (a table not built yet gives none)."""
    import csv
    if not isinstance(source, str) or "." not in source:
        raise RecipeError(f"'chars_from' entries are written Table.column, not {source!r}", "chars_from")
    table, column = source.split(".", 1)
    out = []
    for path in ctx.sources(f"*/tables/{table}.csv"):
        rows = [r for r in csv.reader(path.read_text(encoding="utf-8").splitlines()) if r and not r[0].startswith("#")]
        names = [h.split(":")[0] for h in rows[0]] if rows else []
        if column not in names:
            raise RecipeError(f"table {table} has no column '{column}'", "chars_from")
        i = names.index(column)
        out += [c for row in rows[1:] if i < len(row) for c in row[i]]
    return out


def spec(ctx, name, params, path, line):
    """Checks a font's parameters; returns a plain dict of them."""
    lines = getattr(params, "lines", {})
    if not isinstance(params, dict):
        ctx.error(path, line, f"font '{name}' needs a map of parameters")
    known = {"chars", "chars_from", "size", "fill", "stroke", "stroke_width", "weight", "shadow", "spacing",
             "draw_as"}
    for key in params:
        if key not in known:
            ctx.error(path, lines.get(key, line), f"font '{name}': unknown parameter '{key}'")
    try:
        chars = str(params.get("chars", "0123456789+-"))
        if len(set(chars)) != len(chars):
            raise RecipeError("'chars' lists a character twice", "chars")
        for source in params.get("chars_from", []) or []:
            chars += "".join(sorted(set(table_chars(ctx, source)) - set(chars) - set(" \t")))
        size = params.get("size", 36)
        if not isinstance(size, int) or not 8 <= size <= 160:
            raise RecipeError("'size' must be a whole number of pixels in 8..160", "size")
        fill = params.get("fill", ["white", "#d8cfc0"])
        fill = [resolve_color(c, "fill") for c in (fill if isinstance(fill, list) else [fill])]
        weight = params.get("weight", "bold")
        if weight not in FACES:
            raise RecipeError(f"'weight' must be one of {', '.join(FACES)}", "weight")
        face = metrics(weight)
        # A character of the text may be drawn as another: the sign and mark glyphs of the fight's number fonts.
        draw_as = params.get("draw_as", {}) or {}
        if not isinstance(draw_as, dict) or any(len(str(k)) != 1 or str(k) not in chars for k in draw_as):
            raise RecipeError("'draw_as' maps characters of 'chars' to what is drawn for them", "draw_as")
        draw_as = {str(k): str(v) for k, v in draw_as.items()}
        for c in chars:
            try:
                face.advance(draw_as.get(c, c))
            except KeyError:
                raise RecipeError(f"the typeface has no character {c!r}", "chars")
        return {"chars": chars, "size": size, "fill": fill, "weight": weight,
                "stroke": resolve_color(params.get("stroke", "ink"), "stroke"),
                "stroke_width": float(params.get("stroke_width", max(2, size / 12))),
                "shadow": bool(params.get("shadow", True)), "spacing": int(params.get("spacing", 0)),
                "draw_as": draw_as}
    except RecipeError as e:
        ctx.error(path, lines.get(e.key, line), f"font '{name}': {e}")


def draw(name, s):
    """(svg text, .fnt text, page width, page height) of a font."""
    face = metrics(s["weight"])
    size = s["size"]
    pad = int(math.ceil(s["stroke_width"] + (2 if s["shadow"] else 0))) + 1
    ascent = face.ascent / face.units * size
    line_h = int(math.ceil((face.ascent - face.descent) / face.units * size)) + 2 * pad
    base = int(round(pad + ascent))
    cells, x, y = [], 0, 0
    shown = s.get("draw_as", {})
    for c in s["chars"]:
        adv = face.advance(shown.get(c, c)) * size
        w = int(math.ceil(adv)) + 2 * pad
        if x + w > PAGE_WIDTH:
            x, y = 0, y + line_h + 2
        cells.append((c, x, y, w, adv))
        x += w + 2
    height = art.pow2(y + line_h)
    fill = s["fill"]
    stops = fill if len(fill) > 1 else [lighter(fill[0], 0.5), fill[0]]
    grad = "".join(f'<stop offset="{i / (len(stops) - 1):.2f}" stop-color="{c}"/>' for i, c in enumerate(stops))
    parts = [f'<linearGradient id="f" x1="0" y1="0" x2="0" y2="1">{grad}</linearGradient>']
    weight = "bold" if s["weight"] == "bold" else "normal"
    text_attr = f'font-family="{FONT}" font-weight="{weight}" font-size="{size}"'
    for c, cx, cy, w, _ in cells:
        tx, ty = cx + pad, cy + base
        ch = escape(shown.get(c, c))
        if s["shadow"]:
            parts.append(f'<text x="{tx + 1.5}" y="{ty + 2}" {text_attr} fill="#000" opacity="0.45" stroke="#000" '
                         f'stroke-width="{s["stroke_width"]}" stroke-linejoin="round">{ch}</text>')
        parts.append(f'<text x="{tx}" y="{ty}" {text_attr} fill="url(#f)" stroke="{s["stroke"]}" '
                     f'stroke-width="{s["stroke_width"]}" stroke-linejoin="round" paint-order="stroke">{ch}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PAGE_WIDTH}" height="{height}">'
           + "".join(parts) + "</svg>")
    page = name.rsplit("/", 1)[-1] + ".png"
    lines = [f'info face="{FONT}" size={size} bold={int(weight == "bold")} italic=0 charset="" unicode=1 '
             f'stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2',
             f"common lineHeight={line_h} base={base} scaleW={PAGE_WIDTH} scaleH={height} pages=1 packed=0",
             f'page id=0 file="{page}"', f"chars count={len(cells)}"]
    for c, cx, cy, w, adv in cells:
        lines.append(f"char id={ord(c)} x={cx} y={cy} width={w} height={line_h} xoffset={-pad} yoffset=0 "
                     f"xadvance={int(round(adv)) + s['spacing']} page=0 chnl=15")
    return svg, "\n".join(lines) + "\n", PAGE_WIDTH, height


def build(ctx, fonts, cache):
    jobs, outputs = [], []
    seen = {}
    for name, params, path, line in fonts:
        if name.endswith(".fnt") or name.startswith("/") or ".." in name.split("/"):
            ctx.error(path, line, f"font '{name}': name a font by its path without extension (font/damage)")
        if name in seen:
            ctx.error(path, line, f"font '{name}' is already defined at {ctx.rel(seen[name][0])}:{seen[name][1]}")
        seen[name] = (path, line)
        s = spec(ctx, name, params, path, line)
        key = art.digest("font", name, repr(sorted(s.items())))
        png, fnt = cache / f"font-{key}.png", cache / f"font-{key}.fnt"
        if not (png.exists() and fnt.exists()):
            svg, text, _, _ = draw(name, s)
            fnt.write_text(text, encoding="utf-8")
            jobs.append((svg, png, None, None))
        outputs.append((name, png, fnt))
    art.render_all(jobs)
    for name, png, fnt in outputs:
        ctx.write(ctx.out / f"{name}.png", png.read_bytes(), "art")
        ctx.write(ctx.out / f"{name}.fnt", fnt.read_bytes(), "art")
    ctx.shared["art.fontfiles"] = [(n, png) for n, png, _ in outputs]
