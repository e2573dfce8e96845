"""The contact sheet: every drawn picture with its name, grouped by atlas, in one PNG (content/sheet.png)."""
import base64
from xml.sax.saxutils import escape

from content import art
from content.art_recipes import FONT

WIDTH = 1800
MAX_CELL = 380  # wider pictures are shown scaled down
LABEL = 26
MAX_SIDE = 32000  # the SVG renderer draws nothing taller or wider


def layout(pictures, width=WIDTH):
    """Places each picture in reading order; returns ([(pic, x, y, w, h)], [(title, y)], height)."""
    placed, titles = [], []
    y, atlas = 16, None
    x, row_h = 16, 0
    for pic in sorted(pictures, key=lambda p: (p.atlas, p.name)):
        if pic.atlas != atlas:
            atlas = pic.atlas
            y += row_h + (24 if row_h else 0)
            titles.append((atlas, y + 22))
            y += 36
            x, row_h = 16, 0
        scale = min(1.0, MAX_CELL / pic.width, MAX_CELL / pic.height)
        w, h = pic.width * scale, pic.height * scale
        cell_w = max(w, 96, min(len(pic.name.split("/", 1)[-1]) * 6.6, 300)) + 16
        if x + cell_w > width - 16:
            x, y, row_h = 16, y + row_h, 0
        placed.append((pic, x, y, w, h))
        x += cell_w
        row_h = max(row_h, h + LABEL + 12)
    return placed, titles, int(y + row_h + 16)


def build(ctx, pictures, cache, preview=None):
    """preview: a PNG of the skeletons' poses, shown under the pictures."""
    if not pictures:
        return
    extra = preview.name if preview else ""
    sheet = cache / f"sheet-{art.digest(extra, *(p.name + p.digest for p in pictures))}.png"
    if not sheet.exists():
        pw = ph = 0
        if preview:
            import struct
            pw, ph = struct.unpack(">II", preview.read_bytes()[16:24])
        # A sheet too tall for the renderer grows wider instead.
        width = WIDTH
        placed, titles, height = layout(pictures, width)
        while height + ph + 52 > MAX_SIDE and width < MAX_SIDE:
            width += WIDTH // 2
            placed, titles, height = layout(pictures, width)
        below = []
        if preview:
            data = base64.b64encode(preview.read_bytes()).decode()
            below = [f'<text x="16" y="{height + 22}" font-family="{FONT}" font-size="22" fill="#4a3226">skeletons</text>',
                     f'<image x="16" y="{height + 36}" width="{pw}" height="{ph}" xlink:href="data:image/png;base64,{data}"/>']
            height += ph + 52
        parts = [f'<rect width="{width}" height="{height}" fill="#efe4cc"/>']
        for title, y in titles:
            parts.append(f'<text x="16" y="{y}" font-family="{FONT}" font-size="22" fill="#4a3226">'
                         f'{escape(title)}</text>')
        for pic, x, y, w, h in placed:
            data = base64.b64encode((cache / f"{pic.digest}.png").read_bytes()).decode()
            parts.append(f'<rect x="{x - 2}" y="{y - 2}" width="{w + 4}" height="{h + 4}" fill="none" '
                         f'stroke="#d3c09a" stroke-dasharray="3 3"/>')
            parts.append(f'<image x="{x}" y="{y}" width="{w}" height="{h}" xlink:href="data:image/png;base64,{data}"/>')
            label = pic.name.split("/", 1)[-1]
            parts.append(f'<text x="{x}" y="{y + h + 16}" font-family="{FONT}" font-size="12" fill="#2b2420">'
                         f'{escape(label)}</text>')
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" '
               f'height="{height}">' + "".join(parts + below) + "</svg>")
        art.render(svg, sheet)
    ctx.write(ctx.out / "sheet.png", sheet.read_bytes())
