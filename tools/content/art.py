"""The art step: content/*/art.yaml recipes -> SVG -> PNG (rsvg-convert) -> atlases, bitmap fonts, skeletons of rigs
and effects, and a contact sheet of them all (docs/content.md tells how to add each).

art.yaml maps a picture path to a recipe:

    atlas: theme                       # the atlas this file's pictures go to (default: the folder's name)
    pictures:
      theme/button_{color}.png: {recipe: button, each: {color: [cinnabar, jade, grey, gold]}}
      icon/item/*.png: {recipe: glyph, glyph: "{name}"}   # a pattern: drawn for each name that content uses

Every drawing is cached by the hash of its SVG text, so only changed recipes are redrawn; drawing runs in a pool of
rsvg-convert processes. An error names the art.yaml file, the line and the reason.
"""
import concurrent.futures
import fnmatch
import hashlib
import itertools
import json
import math
import os
import re
import subprocess
import sys
import threading
from dataclasses import dataclass
from pathlib import Path

import yaml

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from content import art_recipes  # noqa: E402
from content.art_recipes import Params, RecipeError  # noqa: E402

# Bump when the drawing pipeline (not a recipe's parameters) changes, so every cached picture is redrawn.
PIPELINE = "1"
PAGE_MAX = 2048
# Pictures of at least this many pixels (a screen of 1136x640 has 727,040) are packed alone.
OWN_PAGE_AREA = 640 * 1000
GUTTER = 2
# Drawing processes at once: NF_JOBS when set (the checks share the machine), else up to four.
WORKERS = max(1, int(os.environ.get("NF_JOBS", "0")) or min(4, os.cpu_count() or 2))


# ---- reading art.yaml with line numbers --------------------------------------------------------------------------

class Located(dict):
    """A mapping that remembers its own line and the line of each key."""
    line = 0

    def __init__(self):
        super().__init__()
        self.lines = {}


class _Loader(yaml.SafeLoader):
    pass


def _mapping(loader, node):
    m = Located()
    m.line = node.start_mark.line + 1
    for key_node, value_node in node.value:
        key = loader.construct_object(key_node, deep=True)
        if key in m:
            raise yaml.constructor.ConstructorError(None, None, f"duplicate key '{key}'", key_node.start_mark)
        if isinstance(key, bool):  # on, off, yes and no read as true and false
            raise yaml.constructor.ConstructorError(None, None, f"key '{key_node.value}' reads as {str(key).lower()}; "
                                                    "quote it", key_node.start_mark)
        m[key] = loader.construct_object(value_node, deep=True)
        m.lines[key] = key_node.start_mark.line + 1
    return m


_Loader.add_constructor(yaml.resolver.BaseResolver.DEFAULT_MAPPING_TAG, _mapping)


def load_yaml(ctx, path):
    try:
        return yaml.load(Path(path).read_text(encoding="utf-8"), Loader=_Loader) or Located()
    except yaml.MarkedYAMLError as e:
        mark = e.problem_mark or e.context_mark
        ctx.error(path, mark.line + 1 if mark else 0, f"not valid YAML: {e.problem or e}")


# ---- recipes -----------------------------------------------------------------------------------------------------

@dataclass
class Entry:
    """One art.yaml key: a concrete picture name, or a pattern with '*' that is drawn for the names content uses."""
    key: str
    params: dict
    atlas: str
    file: Path
    line: int
    lines: dict

    @property
    def pattern(self):
        return "*" in self.key


@dataclass
class Picture:
    name: str
    atlas: str
    entry: Entry
    params: dict
    svg: str = ""
    width: int = 0
    height: int = 0
    slice: list = None
    pivot: list = None
    joint: list = None
    digest: str = ""
    opaque: bool = False  # every pixel fully opaque: packed with its edges repeated into the gutter


_VAR = re.compile(r"\{(\w+)\}")


def substitute(value, variables):
    """Replaces {var} in texts (a text that is only '{var}' takes the variable's own type), inside lists and maps."""
    if isinstance(value, str):
        whole = _VAR.fullmatch(value)
        if whole and whole.group(1) in variables:
            return variables[whole.group(1)]
        return _VAR.sub(lambda m: str(variables.get(m.group(1), m.group(0))), value)
    if isinstance(value, list):
        return [substitute(v, variables) for v in value]
    if isinstance(value, dict):
        return {k: substitute(v, variables) for k, v in value.items()}
    return value


def table_rows(ctx, table):
    """The rows of content/*/tables/<table>.csv as maps of column to value (whole numbers as ints)."""
    import csv
    rows = []
    for path in ctx.sources(f"*/tables/{table}.csv"):
        lines = [r for r in csv.reader(path.read_text(encoding="utf-8").splitlines()) if r and not r[0].startswith("#")]
        header = [(h.split(":")[0], h.split(":")[1] if ":" in h else "text") for h in lines[0]] if lines else []
        for row in lines[1:]:
            values = {}
            for (name, kind), cell in zip(header, row):
                values[name] = int(cell) if kind == "int" and cell.lstrip("-").isdigit() else cell
            rows.append(values)
    return rows


def pick(value):
    """{pick: text, by: {word: choice, ...}, default: choice}: the choice of the first word found in the text.
    {cycle: number, of: [choice, ...]}: the choice at number modulo the list's length, to vary rows evenly."""
    if isinstance(value, dict) and "cycle" in value and isinstance(value.get("of"), list) and value["of"]:
        try:
            return pick(value["of"][int(value["cycle"]) % len(value["of"])])
        except (TypeError, ValueError):
            return pick(value["of"][0])
    if isinstance(value, dict) and "pick" in value:
        text = str(value["pick"])
        for word, choice in (value.get("by") or {}).items():
            if str(word) in text:
                return pick(choice)
        return pick(value.get("default"))
    return value


def expand(ctx, entry):
    """The concrete (name, params) pairs of a key: one per row of its 'table' (the row's columns are variables),
    times the product of its 'each' lists (a map value adds parameters)."""
    params = dict(entry.params)
    each = params.pop("each", None)
    table = params.pop("table", None)
    axes = []
    if each is not None:
        if not isinstance(each, dict) or not each:
            ctx.error(entry.file, entry.lines.get("each", entry.line), "'each' must map variables to lists or maps")
        for var, values in each.items():
            if isinstance(values, dict):
                axes.append([(var, k, v or {}) for k, v in values.items()])
            elif isinstance(values, list) and values:
                axes.append([(var, v, {}) for v in values])
            else:
                ctx.error(entry.file, getattr(each, "lines", {}).get(var, entry.line),
                          f"'each' variable '{var}' needs a list or a map of values")
            if "{" + var + "}" not in entry.key:
                ctx.error(entry.file, entry.line, f"'{entry.key}' does not use the 'each' variable {{{var}}}")
    join = params.pop("join", None)
    leave = params.pop("except", None) or {}
    rows = table_rows(ctx, str(table)) if table is not None else [{}]
    if leave:  # except: {column: [values]} leaves those rows out
        rows = [r for r in rows if not any(r.get(c) in (v if isinstance(v, list) else [v]) for c, v in leave.items())]
    for step in (join if isinstance(join, list) else [join] if join is not None else []):
        rows = joined(ctx, entry, table, rows, step)
    out, seen = [], {}
    for row in rows:
        for combo in itertools.product(*axes):
            variables = dict(row)
            variables.update({var: value for var, value, _ in combo})
            p = dict(params)
            for _, _, extra in combo:
                p.update(extra)
                variables.update({k: v for k, v in extra.items() if k not in variables})
            if not _kept(p.pop("only", None), row):
                continue
            # an 'each' value may itself name a column ("{display}": the picture a row names)
            name = substitute(substitute(entry.key, variables), variables)
            wearer = characters(entry, table, row, variables)
            if table is not None and name in seen:  # rows that name the same picture share it
                seen[name].extend(wearer)
                continue
            drawn = {k: pick(v) for k, v in substitute(p, variables).items()}
            if wearer:
                drawn["unique"] = {**drawn["unique"], "character": wearer}
                seen[name] = wearer
            else:
                seen[name] = []
            out.append((name, drawn))
    return out


def _kept(only, row):
    """only: {column: value or [values]} keeps a row with one of those values in each column (everywhere, or for one
    value of an 'each' variable: a picture of one row)."""
    return not only or all(str(row.get(c)) in [str(v) for v in (vs if isinstance(vs, list) else [vs])]
                           for c, vs in only.items())


def characters(entry, table, row, variables):
    """[(character, table, row id)] of a row whose key has 'unique: {character: TEXT}': who wears its picture."""
    rule = entry.params.get("unique")
    if table is None or not isinstance(rule, dict) or "character" not in rule:
        return []
    return [(str(pick(substitute(rule["character"], variables))), str(table), row.get("id"))]


def joined(ctx, entry, table, rows, join):
    """join: {Other: column} (or a list of them, in turn): each row takes the columns of the row of Other whose id is
    the row's column, where it has none of that name; a row with no such row stops the build."""
    line = entry.lines.get("join", entry.line)
    if table is None or not isinstance(join, dict) or len(join) != 1:
        ctx.error(entry.file, line, "'join' needs a 'table' and one {Table: column} to look rows up by")
    other, column = next(iter(join.items()))
    by_id = {str(r.get("id")): r for r in table_rows(ctx, str(other))}
    out = []
    for row in rows:
        found = by_id.get(str(row.get(column)))
        if found is None:
            ctx.error(entry.file, line, f"{table} row {row.get('id')}: {column} '{row.get(column)}' has no row in "
                      f"{other}")
        out.append({**{k: v for k, v in found.items()}, **row})
    return out


_NUMBER = re.compile(r"[0-9一二三四五六七八九十]+")


def check_unique(ctx, table):
    """Pictures of keys with 'unique: GROUP' or 'unique: {group: GROUP, ignore: [...], kind: TEXT}' must differ in more
    than their size and the ignored parameters: two subjects (picture file names) drawn alike stop the build at the
    second one's key, unless both have one kind (a text, or a pick of one). Kinds are compared without their
    numbers, so that the goods' 'kind: "{name}"' names one kind for the levels or ranks of a thing (1级攻击宝石
    and 2级攻击宝石, VIP1宝箱 and VIP2宝箱), told apart by their tiles, and a kind for every other name.
    With a 'character' (a text per row), the rows of every table that name one picture are one character: their
    names agree once a title before '·' is left out (恶徒·韩七 and 护法·韩七 are one man, 韩七 and 韩八 two)."""
    seen = {}
    for name, (entry, params) in sorted(table.concrete.items()):
        rule = params.get("unique")
        if not rule:
            continue
        wearers = {}
        for character, source, row in rule.get("character", []) if isinstance(rule, dict) else []:
            wearers.setdefault(character.rsplit("·", 1)[-1], (character, source, row))
        if len(wearers) > 1:
            (a, at, ai), (b, bt, bi) = list(wearers.values())[:2]
            ctx.error(entry.file, entry.line, f"'{Path(name).stem}' is the face of {a} ({at} {ai}) and of {b} "
                      f"({bt} {bi}), two characters: give one of them a face of its own")
        if isinstance(rule, dict):
            group, ignored, kind = rule.get("group"), rule.get("ignore") or [], rule.get("kind")
        else:
            group, ignored, kind = rule, [], None
        ignored = {"size", "scale", "recipe", "atlas", "unique", *ignored}
        shown = {k: v for k, v in params.items() if k not in ignored}
        subject = Path(name).stem
        kind = None if kind is None else _NUMBER.sub("", str(pick(kind)))
        likeness, near = art_recipes.LIKENESS.get(params.get("recipe"), (None, 0))
        colour = None
        if likeness is not None:
            try:
                shown, colour = likeness(params)
            except RecipeError:
                continue  # drawing it names the fault
        look = json.dumps(shown, sort_keys=True, ensure_ascii=False)
        alike = seen.setdefault((str(group), look), [])
        for other in alike:
            if other[0] != subject and (kind is None or kind != other[2]) and (
                    colour is None or math.dist(colour, other[3]) < near):
                ctx.error(entry.file, entry.line, f"'{subject}' looks the same as '{other[0]}' "
                          f"({ctx.rel(other[1].file)}:{other[1].line}): give one of them parts of its own")
        if not any(other[0] == subject for other in alike):
            alike.append((subject, entry, kind, colour))


def collect(ctx):
    """Every art.yaml entry, in feature order, and its fonts; skeletons and references are noted in ctx.shared."""
    entries, fonts = [], []
    for path in ctx.sources("*/art.yaml"):
        doc = load_yaml(ctx, path)
        if not isinstance(doc, dict):
            ctx.error(path, 1, "art.yaml must be a map with 'pictures' (and optionally 'atlas', 'fonts')")
        unknown = set(doc) - {"atlas", "page", "pictures", "fonts", "skeletons", "references", "documents"}
        if unknown:
            key = sorted(unknown)[0]
            ctx.error(path, doc.lines.get(key, 1), f"unknown section '{key}' (expected atlas, page, pictures, fonts, "
                      "skeletons, references, documents)")
        for name, body in (doc.get("documents") or {}).items():
            ctx.shared.setdefault("art.documents", []).append((str(name), body, path,
                                                               doc["documents"].lines.get(name, 1)))
        for column, pattern in (doc.get("references") or {}).items():
            ctx.shared.setdefault("art.references", []).append((str(column), str(pattern), path,
                                                                doc["references"].lines.get(column, 1)))
        for name, params in (doc.get("skeletons") or {}).items():
            ctx.shared.setdefault("art.skeletons", []).append((str(name), params, path,
                                                               doc["skeletons"].lines.get(name, 1)))
        atlas = str(doc.get("atlas", path.parent.name))
        if "page" in doc:
            page = doc["page"]
            if isinstance(page, bool) or not isinstance(page, int) or not 256 <= page <= PAGE_MAX:
                ctx.error(path, doc.lines.get("page", 1),
                          f"'page' must be the largest side of the atlas's pages, 256 to {PAGE_MAX}, not {page!r}")
            ctx.shared.setdefault("art.page_sides", {})[atlas] = page
        pictures = doc.get("pictures", Located())
        if not isinstance(pictures, dict):
            ctx.error(path, doc.lines.get("pictures", 1), "'pictures' must map picture paths to recipes")
        for key, params in pictures.items():
            line = pictures.lines.get(key, 1)
            if not isinstance(params, dict):
                ctx.error(path, line, f"'{key}' needs a recipe map such as {{recipe: button}}")
            entries.append(Entry(str(key), dict(params), str(params.get("atlas", atlas)), path, line,
                                 getattr(params, "lines", {})))
        for name, params in (doc.get("fonts") or {}).items():
            fonts.append((str(name), params, path, doc["fonts"].lines.get(name, 1)))
    return entries, fonts


class Recipes:
    """The names that recipes draw: concrete ones and patterns. Other steps ask it which picture names lack one."""

    def __init__(self, ctx, entries):
        self.concrete = {}
        self.patterns = []
        for entry in entries:
            if entry.pattern:
                self.patterns.append(entry)
                continue
            for name, params in expand(ctx, entry):
                if name in self.concrete and "table" in entry.params and "table" in self.concrete[name][0].params:
                    first, theirs = self.concrete[name][1].get("unique"), params.get("unique")
                    if isinstance(first, dict) and isinstance(theirs, dict):  # its wearers are the first one's too
                        first["character"] = [*first.get("character", []), *theirs.get("character", [])]
                    continue  # tables that name the same picture share the first one's
                if name in self.concrete:
                    other = self.concrete[name][0]
                    ctx.error(entry.file, entry.line,
                              f"'{name}' already has a recipe at {ctx.rel(other.file)}:{other.line}")
                self.concrete[name] = (entry, params)

    def lookup(self, name):
        """(entry, params) of the recipe that draws name, or None."""
        if name in self.concrete:
            return self.concrete[name]
        for entry in self.patterns:
            if fnmatch.fnmatchcase(name, entry.key):
                stem = Path(name).stem
                return entry, substitute(dict(entry.params), {"name": stem, "path": name})
        return None

    def missing(self, names):
        return [n for n in names if self.lookup(n) is None]


def recipes(ctx):
    """The recipe table, read once per build; the layout step calls missing_pictures() with the names it uses."""
    if "art.recipes" not in ctx.shared:
        entries, fonts = collect(ctx)
        ctx.shared["art.recipes"] = Recipes(ctx, entries)
        ctx.shared["art.fonts"] = fonts
    return ctx.shared["art.recipes"]


def missing_pictures(ctx, uses):
    """uses: (file, line, picture name) triples. Returns those whose name no recipe draws, in the given order."""
    table = recipes(ctx)
    return [u for u in uses if table.lookup(u[2]) is None]


def note_pictures(ctx, uses):
    """Records (file, line, picture name) uses of other steps, so that the art step draws and checks them."""
    ctx.shared.setdefault("pictures", []).extend(uses)


# ---- drawing -----------------------------------------------------------------------------------------------------

def catalogue(ctx):
    """The catalogue's plain texts by key, for pictures that show a text ('key: common_confirm'); an entry of a
    table of texts is its key, a point and its number."""
    if "art.catalogue" not in ctx.shared:
        texts = {}
        for path in ctx.sources("*/texts.yaml"):
            doc = yaml.safe_load(path.read_text(encoding="utf-8")) or {}
            for key, value in (doc.get("texts") or {}).items():
                if isinstance(value, str):
                    texts[key] = value
                elif isinstance(value, dict):  # a table of texts by number: 'key: AttributeTypeStr.3'
                    texts.update({f"{key}.{number}": text for number, text in value.items() if isinstance(text, str)})
        ctx.shared["art.catalogue"] = texts
    return ctx.shared["art.catalogue"]


def draw(ctx, entry, name, params):
    recipe_name = params.get("recipe")
    recipe = art_recipes.RECIPES.get(recipe_name)
    if recipe is None:
        ctx.error(entry.file, entry.lines.get("recipe", entry.line),
                  f"'{name}': unknown recipe {recipe_name!r} (known: {', '.join(sorted(art_recipes.RECIPES))})")
    values = {k: v for k, v in params.items() if k not in ("recipe", "atlas", "unique")}
    if "key" in values:  # shown text comes from the catalogue, so it is translated with every other text
        key = values.pop("key")
        if key not in catalogue(ctx):
            ctx.error(entry.file, entry.lines.get("key", entry.line), f"'{name}': unknown text key {key!r}")
        values["text"] = catalogue(ctx)[key]
    if "line_key" in values:  # a second line of shown text, from the catalogue likewise
        key = values.pop("line_key")
        if key not in catalogue(ctx):
            ctx.error(entry.file, entry.lines.get("line_key", entry.line), f"'{name}': unknown text key {key!r}")
        values["line"] = catalogue(ctx)[key]
    if recipe_name == "splash":  # every splash's title is sealed with the game's name, from the catalogue too
        values.setdefault("seal", catalogue(ctx).get("game_title", ""))
    p = Params(values)
    try:
        drawing = recipe(p)
    except RecipeError as e:
        ctx.error(entry.file, entry.lines.get(e.key, entry.line), f"'{name}': {e}")
    unused = sorted(set(values) - p.used)
    if unused:
        ctx.error(entry.file, entry.lines.get(unused[0], entry.line),
                  f"'{name}': recipe '{recipe_name}' takes no parameter '{unused[0]}'")
    return drawing


def cache_dir(ctx):
    d = ctx.out.parent / "cache" / "art"
    d.mkdir(parents=True, exist_ok=True)
    return d


def render(svg_text, png, width=None, height=None):
    """Draws one SVG into png (written whole or not at all)."""
    import threading
    unique = f"{os.getpid()}-{threading.get_ident()}"  # builds that share a cache never touch each other's files
    src = png.with_name(f"{png.stem}.{unique}.svg")
    src.write_text(svg_text, encoding="utf-8")
    tmp = png.with_name(f"{png.stem}.{unique}.tmp")
    cmd = ["rsvg-convert", "-f", "png", "-o", str(tmp)]
    if width:
        cmd += ["-w", str(width), "-h", str(height)]
    result = subprocess.run(cmd + [str(src)], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"rsvg-convert failed on {src}: {result.stderr.strip()}")
    tmp.replace(png)
    src.unlink()


def render_all(jobs):
    """jobs: (svg text, png path, width, height); draws those whose PNG is not cached, in parallel."""
    todo = list({j[1]: j for j in jobs if not j[1].exists()}.values())  # identical drawings share one file
    if not todo:
        return 0
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        for future in [pool.submit(render, *j) for j in todo]:
            future.result()
    return len(todo)


def digest(*parts):
    h = hashlib.sha256(PIPELINE.encode())
    for part in parts:
        h.update(part.encode() if isinstance(part, str) else part)
        h.update(b"\0")
    return h.hexdigest()[:24]


# ---- packing -----------------------------------------------------------------------------------------------------

def pow2(n):
    p = 16
    while p < n:
        p *= 2
    return p


def round4(n):
    return (n + 3) // 4 * 4


def pack(pictures, side=PAGE_MAX):
    """Shelf packing, tallest first, into pages of at most side square. Returns [(width, height, [(pic, x, y)])].
    A picture of a screen's size or more (a background, a map) has a page of its own: a screen shows one of them,
    and a page shared with two others would be read and held whole for it."""
    order = sorted(pictures, key=lambda p: (-p.height, -p.width, p.name))
    pages = []
    for pic in [p for p in order if p.width * p.height >= OWN_PAGE_AREA]:
        if pic.width + 2 * GUTTER > side or pic.height + 2 * GUTTER > side:
            raise ValueError(f"'{pic.name}' ({pic.width}x{pic.height}) is larger than an atlas page ({side})")
        pages.append([(pic, GUTTER, GUTTER)])
    order = [p for p in order if p.width * p.height < OWN_PAGE_AREA]
    page, shelf_y, shelf_h, x = [], GUTTER, 0, GUTTER
    for pic in order:
        w, h = pic.width + GUTTER, pic.height + GUTTER
        if w + GUTTER > side or h + GUTTER > side:
            raise ValueError(f"'{pic.name}' ({pic.width}x{pic.height}) is larger than an atlas page ({side})")
        if x + w > side:
            shelf_y, x, shelf_h = shelf_y + shelf_h, GUTTER, 0
        if shelf_y + h > side:
            pages.append(page)
            page, shelf_y, shelf_h, x = [], GUTTER, 0, GUTTER
        page.append((pic, x, shelf_y))
        x += w
        shelf_h = max(shelf_h, h)
    if page:
        pages.append(page)
    out = []
    for placed in pages:
        # A page is as large as what it holds (to four pixels), not the next power of two: a half-filled page would
        # otherwise hold up to three times its pictures' memory once it is drawn.
        width = round4(max(x + p.width + GUTTER for p, x, _ in placed))
        height = round4(max(y + p.height + GUTTER for p, _, y in placed))
        out.append((min(width, side), min(height, side), placed))
    return out


# How a page is written: RGBA, the strongest compression, and its rows stored unfiltered. The encoder's own choice of
# filter row by row leans on the one that is slowest to undo: pages written this way are a little smaller in all and
# decode in less than half the time, which the client pays for each page it first shows.
PAGE_PNG = ["-define", "png:color-type=6", "-quality", "92", "-strip"]  # zlib level 9; the writer then filters no row


def note_opaque(pics, cache):
    """Sets each picture's opaque flag from its cached PNG. The answer is kept beside the drawing ({digest}.alpha), so
    only new drawings are looked at, all in one process."""
    unknown = {}
    for pic in pics:
        mark = cache / f"{pic.digest}.alpha"
        if mark.exists():
            pic.opaque = mark.read_text() == "opaque"
        else:
            unknown.setdefault(pic.digest, []).append(pic)
    digests = sorted(unknown)
    for start in range(0, len(digests), 500):
        chunk = digests[start:start + 500]
        result = subprocess.run(["identify", "-format", "%[opaque]\\n", *(str(cache / f"{d}.png") for d in chunk)],
                                capture_output=True, text=True)
        answers = result.stdout.split()
        if result.returncode != 0 or len(answers) != len(chunk):
            raise RuntimeError(f"identify could not read the drawings' opacity: {result.stderr.strip()}")
        for d, answer in zip(chunk, answers):
            opaque = answer.lower() == "true"
            for pic in unknown[d]:
                pic.opaque = opaque
            unique = f"{os.getpid()}-{threading.get_ident()}"
            tmp = cache / f"{d}.{unique}.alpha"
            tmp.write_text("opaque" if opaque else "clear")
            tmp.replace(cache / f"{d}.alpha")


# An opaque picture's edge texels are repeated into the inner column and row of its gutter (the diagonal neighbours
# first, so that the sides win beside the corners). Linear filtering reads the texels beside those a drawing spans:
# the client sees that a drawing of such a picture reads only opaque texels and sends it without blending, and a
# picture drawn a little magnified keeps its edge instead of fading into the gutter.
EDGE_SHIFTS = [(-1, -1), (1, -1), (-1, 1), (1, 1), (-1, 0), (1, 0), (0, -1), (0, 1)]


def compose(png, width, height, placed, cache):
    """Writes one atlas page: every frame's cached PNG copied to its place on a transparent page."""
    # Two pages of the same contents share one name: each writer has a temporary file of its own.
    tmp = png.with_name(f"{png.stem}.{os.getpid()}.{threading.get_ident()}.tmp.png")
    cmd = ["convert", "-size", f"{width}x{height}", "xc:none"]
    for pic, x, y in placed:
        drawing = str(cache / f"{pic.digest}.png")
        for dx, dy in EDGE_SHIFTS if pic.opaque else []:
            cmd += [drawing, "-geometry", f"+{x + dx}+{y + dy}", "-composite"]
        cmd += [drawing, "-geometry", f"+{x}+{y}", "-composite"]
    cmd += [*PAGE_PNG, str(tmp)]
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"composing {png.name} failed: {result.stderr.strip()}")
    tmp.replace(png)


# ---- the step ----------------------------------------------------------------------------------------------------

def check_references(ctx, table):
    """Table cells that name art ('spid.head: rig/head/{value}.png'): each must name a drawn picture, else the build
    stops at the table's line."""
    import csv
    for column, pattern, path, line in ctx.shared.get("art.references", []):
        if "." not in column:
            ctx.error(path, line, f"reference '{column}' must be written Table.column")
        name, col = column.split(".", 1)
        for source in ctx.sources(f"*/tables/{name}.csv"):
            rows = list(csv.reader(source.read_text(encoding="utf-8").splitlines()))
            header = [h.split(":")[0] for h in rows[0]] if rows else []
            if col not in header:
                ctx.error(path, line, f"table {name} has no column '{col}'")
            at = header.index(col)
            for number, row in enumerate(rows[1:], 2):
                if not row or row[0].startswith("#") or at >= len(row) or not row[at]:
                    continue
                picture = pattern.replace("{value}", row[at])
                if table.lookup(picture) is None:
                    ctx.error(source, number, f"{col} '{row[at]}' names no picture ({picture} has no recipe)")


def pictures_to_draw(ctx, table):
    """Concrete pictures, plus the pattern ones that other steps' uses name; an unknown used name is an error."""
    chosen = {}
    for name, (entry, params) in table.concrete.items():
        chosen[name] = Picture(name, entry.atlas, entry, params)
    for file, line, name in ctx.shared.get("pictures", []):
        if name in chosen:
            continue
        found = table.lookup(name)
        if found is None:
            ctx.error(file, line, f"picture '{name}' has no recipe in any art.yaml")
        entry, params = found
        chosen[name] = Picture(name, entry.atlas, entry, params)
    for entry in table.patterns:  # names a pattern lists itself are drawn too
        for stem in entry.params.get("names", []) or []:
            name = entry.key.replace("*", str(stem))
            if name not in chosen:
                params = substitute({k: v for k, v in entry.params.items() if k != "names"},
                                    {"name": str(stem), "path": name})
                chosen[name] = Picture(name, entry.atlas, entry, params)
    return [chosen[n] for n in sorted(chosen)]


def build(ctx):
    from content import art_fonts, art_sheet  # noqa: E402  (they import this module)
    table = recipes(ctx)
    check_references(ctx, table)
    check_unique(ctx, table)
    cache = cache_dir(ctx)
    pics = pictures_to_draw(ctx, table)
    for pic in pics:
        params = {k: v for k, v in pic.params.items() if k != "names"}
        drawing = draw(ctx, pic.entry, pic.name, params)
        pic.svg, pic.width, pic.height, pic.slice = drawing.svg(), drawing.width, drawing.height, drawing.slice
        pic.pivot, pic.joint = drawing.pivot, drawing.joint
        pic.digest = digest(pic.svg)
    try:
        drawn = render_all([(p.svg, cache / f"{p.digest}.png", None, None) for p in pics])
    except RuntimeError as e:  # a recipe drew something the renderer refuses: name the picture's recipe
        bad = next((p for p in pics if p.digest in str(e)), None)
        if bad is None:
            raise
        ctx.error(bad.entry.file, bad.entry.line, f"'{bad.name}' could not be drawn: {e}")
    note_opaque(pics, cache)

    art = ctx.out / "art"
    by_atlas = {}
    for pic in pics:
        by_atlas.setdefault(pic.atlas, []).append(pic)
    index, page_jobs = [], []
    for atlas in sorted(by_atlas):
        try:
            pages = pack(by_atlas[atlas], ctx.shared.get("art.page_sides", {}).get(atlas, PAGE_MAX))
        except ValueError as e:
            first = by_atlas[atlas][0].entry
            ctx.error(first.file, first.line, str(e))
        for number, (width, height, placed) in enumerate(pages):
            stem = atlas if number == 0 else f"{atlas}-{number}"
            frames = {}
            for pic, x, y in sorted(placed, key=lambda t: t[0].name):
                frame = {"x": x, "y": y, "w": pic.width, "h": pic.height, "ox": 0, "oy": 0,
                         "sw": pic.width, "sh": pic.height}
                if pic.slice:
                    frame["slice"] = [int(v) for v in pic.slice]
                if pic.pivot:
                    frame["pivot"], frame["joint"] = pic.pivot, pic.joint
                frames[pic.name] = frame
            page_digest = digest(*PAGE_PNG, f"{width}x{height}",
                                 *(f"{p.digest}@{x},{y}{' edged' if p.opaque else ''}" for p, x, y in placed))
            page_png = cache / f"page-{page_digest}.png"
            if not page_png.exists():
                page_jobs.append((page_png, width, height, placed))
            description = {"image": f"{stem}.png", "size": [width, height], "scale": 1, "frames": frames}
            index.append((stem, page_png, description))
    if page_jobs:
        with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
            for future in [pool.submit(compose, png, w, h, placed, cache) for png, w, h, placed in page_jobs]:
                future.result()
    for stem, page_png, description in index:
        ctx.write(art / f"{stem}.png", page_png.read_bytes(), "art")
        ctx.write(art / f"{stem}.json", json.dumps(description, indent=1, ensure_ascii=False) + "\n", "art")
    ctx.write(art / "index.json", json.dumps({"atlases": [f"{s}.json" for s, _, _ in index]}, indent=1) + "\n",
              "art")
    ctx.shared["art.pictures"] = pics
    art_fonts.build(ctx, ctx.shared.get("art.fonts", []), cache)
    frames = {name: frame for _, _, d in index for name, frame in d["frames"].items()}
    preview = build_skeletons(ctx, frames, {p.name: p for p in pics}, cache)
    build_documents(ctx, frames)
    art_sheet.build(ctx, pics, cache, preview)
    ctx.count("art.drawn", drawn)


def build_documents(ctx, frames):
    """Writes every document of the art.yaml 'documents' sections (movie clips, particle systems) as JSON; a picture
    that a document names in 'picture' or under 'frames' must be drawn by a recipe."""
    seen = {}
    for name, body, path, line in ctx.shared.get("art.documents", []):
        if name in seen:
            ctx.error(path, line, f"document '{name}' is already defined at {ctx.rel(seen[name][0])}:{seen[name][1]}")
        seen[name] = (path, line)
        if name.startswith("/") or ".." in name.split("/") or not isinstance(body, dict):
            ctx.error(path, line, f"document '{name}' needs a relative path and a map")
        if set(body) == {"typeface"}:  # a copy of a typeface the pictures are drawn with
            from content import art_fonts
            found = [d / str(body["typeface"]) for d in art_fonts.FONT_DIRS if (d / str(body["typeface"])).exists()]
            if not found:
                ctx.error(path, line, f"document '{name}': the typeface {body['typeface']} is not installed")
            ctx.write(ctx.out / name, found[0].read_bytes(), "art")
            continue
        named = list((body.get("frames") or {}).keys()) + ([body["picture"]] if "picture" in body else [])
        for picture in named:
            if picture not in frames:
                ctx.error(path, line, f"document '{name}': picture '{picture}' has no recipe in any art.yaml")
        ctx.write(ctx.out / name, json.dumps(plain(body), ensure_ascii=False, sort_keys=True), "art")


def plain(value):
    """A loaded YAML value as plain dicts and lists, for JSON."""
    if isinstance(value, dict):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, list):
        return [plain(v) for v in value]
    return value


def build_skeletons(ctx, frames, pics, cache):
    """Writes every skeleton of the art.yaml 'skeletons' sections; returns the preview PNG of them (or None)."""
    from content import art_skeletons
    rigs, effects, seen = [], [], {}
    for name, params, path, line in ctx.shared.get("art.skeletons", []):
        lines = getattr(params, "lines", {})
        if name in seen:
            ctx.error(path, line, f"skeleton '{name}' is already defined at {ctx.rel(seen[name][0])}:{seen[name][1]}")
        seen[name] = (path, line)
        if name.startswith("/") or ".." in name.split("/") or name.endswith((".json", ".xml")):
            ctx.error(path, line, f"skeleton '{name}': name it by its path without extension (effect/fightbegin)")
        if not isinstance(params, dict) or ("rig" in params) == ("effect" in params):
            ctx.error(path, line, f"skeleton '{name}' needs either 'rig: <build>' or 'effect: <recipe>'")
        stem = name.rsplit("/", 1)[-1]
        try:
            if "rig" in params:
                armature = art_skeletons.rig(str(params["rig"]), frames, params.get("head", "band"),
                                             params.get("weapon", "sword"), params.get("aliases"))
                label = params.get("armature", stem)
                rigs.append((label, armature))
            else:
                armature = art_skeletons.effect_armature(str(params["effect"]), params, frames)
                label = params.get("armature", f"{stem}_anim")
                effects.append((label, armature))
        except KeyError as e:
            key = "effect" if "effect" in params else "rig"
            ctx.error(path, lines.get(key, line), f"skeleton '{name}': no {e.args[0]!r} (unknown recipe or picture)")
        ctx.write(ctx.out / f"{name}.json", art_skeletons.document({label: armature}), "art")
    if not rigs and not effects:
        return None
    drawings = {name: (pic.svg, name.startswith("rig/") and not name.startswith("rig/weapon/"))
                for name, pic in pics.items() if name.startswith(("rig/", "effect/"))}
    w, h, body = art_skeletons.preview_svg(rigs, effects, drawings)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" '
           f'height="{h}" font-family="{art_recipes.FONT}">{body}</svg>')
    png = cache / f"skeletons-{digest(svg)}.png"
    if not png.exists():
        render(svg, png)
    return png


def main(argv):
    """python3 tools/content/art.py --missing FILE...: names, with file and line, the quoted picture paths in
    code or other sources that no recipe draws."""
    import argparse
    from content.context import Context, ContentError
    parser = argparse.ArgumentParser(description=main.__doc__)
    parser.add_argument("--source", type=Path, default=Path(__file__).resolve().parents[2])
    parser.add_argument("--missing", nargs="+", type=Path, required=True, help="files or folders to search")
    args = parser.parse_args(argv)
    ctx = Context(args.source, args.source / "build" / "scratch" / "content", args.source / "build" / "scratch" / "gen")
    literal = re.compile(r'"([\w./-]+\.(?:png|jpg))"')
    uses = []
    for root in args.missing:
        files = [root] if root.is_file() else sorted(f for f in root.rglob("*") if f.suffix in (".cpp", ".h", ".yaml"))
        for f in files:
            for number, line in enumerate(f.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                uses += [(ctx.rel(f), number, m.group(1)) for m in literal.finditer(line)]
    try:
        gaps = missing_pictures(ctx, uses)
        # code often joins a folder and a file name: a bare file name counts when some picture ends with it
        known = {n.rsplit("/", 1)[-1] for n in recipes(ctx).concrete}
        gaps = [g for g in gaps if "/" in g[2] or g[2] not in known]
    except ContentError as e:
        print(f"content: {e}", file=sys.stderr)
        return 2
    for file, line, name in gaps:
        print(f"{file}:{line}: picture '{name}' has no recipe")
    print(f"{len(uses)} picture names, {len(gaps)} without a recipe")
    return 1 if gaps else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
