"""Static data tables: content/*/tables/<Table>.csv (and <Table>.formula.yaml) -> tables/<Table>.nft + gen/tables/.

A table's first CSV line names its columns with their types: `id:int,name:text,skill:int>SkillBaseData`.

  int    a whole number (32 bits)          long   a whole number (64 bits)
  num    a decimal number (a double)       text   any text

`>Other` declares a reference: every value must be empty, 0 or an id of table Other (a text column is read as ids
separated by "," or "|"). The id column is `id:int` or `id:text`; its values are unique unless it is written
`id:int!dup`. Lines starting with "#" are comments. Several feature folders may each hold rows of one table: their
headers must be the same, and their rows follow one another in folder order.

A long regular table comes from a formula file instead (levels, costs):

    columns: [id:int, role_exp:int, player_exp:int]
    rows: {lv: [1, 170]}                # one row for each lv from 1 to 170
    values:
      id: lv
      role_exp: floor(100 * 1.15 ** (lv - 1))
      player_exp: "lv * 50 + prev('player_exp', 0)"

Expressions are arithmetic over the row variable and the row's earlier columns, with floor, ceil, min, max, abs,
round, and prev(column, default) for the previous row's value; text columns take a template like "lv{lv}".

The data file: "NFTB", version byte, column count, then each column's name and type code, the row count, the cells row
by row (whole numbers as zigzag varints, decimals as 8 little-endian bytes, texts as a varint length and UTF-8), and
last an FNV-1a 64 checksum of everything before it.
"""
import ast
import colorsys
import csv
import io
import math
import re
import struct

import yaml

TYPES = {"int": 1, "long": 2, "num": 3, "text": 4}
CPP = {"int": "int", "long": "long long", "num": "double", "text": "std::string"}
READ = {"int": "readInt", "long": "readLong", "num": "readNum", "text": "readText"}
COLUMN = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*):(int|long|num|text)(?:>([A-Za-z_][A-Za-z0-9_]*))?(!dup)?$")
CPP_KEYWORDS = {"class", "default", "new", "delete", "operator", "private", "public", "template", "union",
                "register", "switch", "case", "do", "for", "while", "if", "else", "return", "auto", "char", "int",
                "long", "double", "float", "short", "signed", "unsigned", "static", "const", "volatile", "this",
                "friend", "virtual", "inline", "namespace", "using", "typename", "export", "goto", "break"}


class Column:
    def __init__(self, name, kind, ref, dup):
        self.name, self.kind, self.ref, self.dup = name, kind, ref, dup

    def spec(self):
        return f"{self.name}:{self.kind}" + (f">{self.ref}" if self.ref else "") + ("!dup" if self.dup else "")

    def field(self):
        # C++ member name: a column named like a keyword keeps its name with a trailing underscore.
        return self.name + "_" if self.name in CPP_KEYWORDS else self.name


class Table:
    def __init__(self, name, columns, path, line):
        self.name, self.columns, self.path, self.line = name, columns, path, line
        self.rows = []  # (path, line, [values])
        self.sources = [path]


def parse_header(ctx, path, line, cells):
    columns, seen = [], set()
    for cell in cells:
        cell = cell.strip()
        m = COLUMN.match(cell)
        if not m:
            ctx.error(path, line, f"column '{cell}' is not name:type (types: {', '.join(TYPES)})")
        name, kind, ref, dup = m.group(1), m.group(2), m.group(3), bool(m.group(4))
        if name in seen:
            ctx.error(path, line, f"column '{name}' is named twice")
        if dup and name != "id":
            ctx.error(path, line, f"only the id column may allow duplicates, not '{name}'")
        seen.add(name)
        columns.append(Column(name, kind, ref, dup))
    if not columns or columns[0].name != "id" or columns[0].kind not in ("int", "text"):
        ctx.error(path, line, "the first column must be id:int or id:text")
    return columns


def convert(ctx, path, line, column, raw):
    raw = raw.strip() if column.kind != "text" else raw
    if column.kind in ("int", "long"):
        if raw == "":
            return 0
        try:
            value = int(raw, 0) if raw.lower().startswith(("0x", "-0x")) else int(raw)
        except ValueError:
            ctx.error(path, line, f"column {column.name}: '{raw}' is not a whole number")
        limit = 2 ** 31 if column.kind == "int" else 2 ** 63
        if not -limit <= value < limit:
            ctx.error(path, line, f"column {column.name}: {value} does not fit {column.kind}")
        return value
    if column.kind == "num":
        if raw == "":
            return 0.0
        try:
            value = float(raw)
        except ValueError:
            ctx.error(path, line, f"column {column.name}: '{raw}' is not a number")
        if not math.isfinite(value):
            ctx.error(path, line, f"column {column.name}: '{raw}' is not a finite number")
        return value
    return raw


def read_csv(ctx, path, tables):
    name = path.stem
    text = path.read_text(encoding="utf-8-sig")
    # Comment lines are blanked before the CSV reader sees them, so that a quote in a comment cannot open a cell that
    # swallows the rows below it; line numbers stay as they are in the file.
    lines = text.split("\n")
    text = "\n".join("" if line.lstrip().startswith("#") else line for line in lines)
    reader = csv.reader(io.StringIO(text))
    table = None
    for cells in reader:
        line = reader.line_num
        if not cells or (len(cells) == 1 and cells[0].strip() == ""):
            continue
        if table is None:
            columns = parse_header(ctx, path, line, cells)
            table = merge_table(ctx, tables, name, columns, path, line)
            continue
        if len(cells) != len(table.columns):
            ctx.error(path, line, f"{len(cells)} cells for {len(table.columns)} columns")
        table.rows.append((path, line, [convert(ctx, path, line, c, v) for c, v in zip(table.columns, cells)]))
    if table is None:
        ctx.error(path, 1, "no header line")


def merge_table(ctx, tables, name, columns, path, line):
    known = tables.get(name)
    if known is None:
        tables[name] = Table(name, columns, path, line)
        return tables[name]
    if [c.spec() for c in known.columns] != [c.spec() for c in columns]:
        ctx.error(path, line, f"header differs from that of {ctx.rel(known.path)} for table {name}")
    known.sources.append(path)
    return known


# Formula files --------------------------------------------------------------------------------------------------

FUNCTIONS = {"floor": math.floor, "ceil": math.ceil, "min": min, "max": max, "abs": abs, "round": round,
             "int": int}
OPERATORS = {ast.Add: lambda a, b: a + b, ast.Sub: lambda a, b: a - b, ast.Mult: lambda a, b: a * b,
             ast.Div: lambda a, b: a / b, ast.FloorDiv: lambda a, b: a // b, ast.Mod: lambda a, b: a % b,
             ast.Pow: lambda a, b: a ** b}
COMPARE = {ast.Lt: lambda a, b: a < b, ast.LtE: lambda a, b: a <= b, ast.Gt: lambda a, b: a > b,
           ast.GtE: lambda a, b: a >= b, ast.Eq: lambda a, b: a == b, ast.NotEq: lambda a, b: a != b}


class Formula:
    """An arithmetic expression, checked once and then evaluated per row; nothing but arithmetic is allowed."""

    def __init__(self, ctx, path, line, source):
        self.source = str(source)
        try:
            self.tree = ast.parse(self.source, mode="eval")
        except SyntaxError as error:
            ctx.error(path, line, f"formula '{self.source}': {error.msg}")
        for node in ast.walk(self.tree):
            allowed = (ast.Expression, ast.BinOp, ast.UnaryOp, ast.Constant, ast.Name, ast.Load, ast.Call,
                       ast.Compare, ast.IfExp, ast.USub, ast.UAdd, *OPERATORS, *COMPARE)
            if not isinstance(node, allowed):
                ctx.error(path, line, f"formula '{self.source}': {type(node).__name__} is not allowed")
            if isinstance(node, ast.Call) and not (isinstance(node.func, ast.Name) and
                                                   (node.func.id in FUNCTIONS or node.func.id == "prev")):
                ctx.error(path, line, f"formula '{self.source}': only {', '.join(FUNCTIONS)} and prev may be called")

    def eval(self, names, prev):
        def walk(node):
            if isinstance(node, ast.Expression):
                return walk(node.body)
            if isinstance(node, ast.Constant):
                return node.value
            if isinstance(node, ast.Name):
                if node.id not in names:
                    raise KeyError(node.id)
                return names[node.id]
            if isinstance(node, ast.BinOp):
                return OPERATORS[type(node.op)](walk(node.left), walk(node.right))
            if isinstance(node, ast.UnaryOp):
                value = walk(node.operand)
                return -value if isinstance(node.op, ast.USub) else value
            if isinstance(node, ast.Compare):
                left = walk(node.left)
                for op, right in zip(node.ops, node.comparators):
                    right = walk(right)
                    if not COMPARE[type(op)](left, right):
                        return False
                    left = right
                return True
            if isinstance(node, ast.IfExp):
                return walk(node.body) if walk(node.test) else walk(node.orelse)
            args = [walk(a) for a in node.args]
            if node.func.id == "prev":
                return prev.get(args[0], args[1] if len(args) > 1 else 0) if prev else (args[1] if len(args) > 1 else 0)
            return FUNCTIONS[node.func.id](*args)
        return walk(self.tree)


def read_formula(ctx, path, tables):
    name = path.name[: -len(".formula.yaml")]
    try:
        doc = yaml.safe_load(path.read_text(encoding="utf-8"))
    except yaml.YAMLError as error:
        mark = getattr(error, "problem_mark", None)
        ctx.error(path, mark.line + 1 if mark else 0, f"not YAML: {error}")
    if not isinstance(doc, dict) or not {"columns", "rows", "values"} <= doc.keys():
        ctx.error(path, 1, "a formula file needs columns, rows and values")
    columns = parse_header(ctx, path, 1, [str(c) for c in doc["columns"]])
    table = merge_table(ctx, tables, name, columns, path, 1)
    rows = doc["rows"]
    if not isinstance(rows, dict) or len(rows) != 1:
        ctx.error(path, 1, "rows names one variable and its range, as {lv: [1, 170]}")
    (var, span), = rows.items()
    if not (isinstance(span, list) and len(span) == 2 and all(isinstance(v, int) for v in span)):
        ctx.error(path, 1, f"rows: the range of {var} is [first, last]")
    values = doc["values"] or {}
    known = {c.name for c in columns}
    for key in values:
        if key not in known:
            ctx.error(path, 1, f"values: no column {key}")
    formulas = {c.name: (Formula(ctx, path, 1, values[c.name]) if c.kind != "text" else str(values[c.name]))
                for c in columns if c.name in values}
    prev = None
    for n in range(span[0], span[1] + 1):
        names = {var: n}
        cells = []
        for column in columns:
            formula = formulas.get(column.name)
            try:
                if formula is None:
                    value = "" if column.kind == "text" else 0
                elif column.kind == "text":
                    value = formula.format(**names)
                else:
                    value = formula.eval(names, prev)
            except (KeyError, ValueError, ZeroDivisionError, TypeError, OverflowError) as error:
                ctx.error(path, 1, f"values: {column.name} at {var} = {n}: {error!r}")
            if column.kind in ("int", "long"):
                if isinstance(value, float):
                    if not value.is_integer():
                        ctx.error(path, 1, f"values: {column.name} at {var} = {n} is {value}, not whole: floor it")
                    value = int(value)
                value = convert(ctx, path, 1, column, str(int(value)))
            elif column.kind == "num":
                value = float(value)
            names[column.name] = value
            cells.append(value)
        table.rows.append((path, 1, cells))
        prev = dict(zip((c.name for c in columns), cells))


# Checks ---------------------------------------------------------------------------------------------------------

def check(ctx, tables):
    ids = {}
    for table in tables.values():
        seen = {}
        for path, line, cells in table.rows:
            key = cells[0]
            if key in seen and not table.columns[0].dup:
                ctx.error(path, line, f"duplicate id {key} in {table.name} (first at line {seen[key]})")
            seen.setdefault(key, line)
        ids[table.name] = set(seen)
    for table in tables.values():
        for index, column in enumerate(table.columns):
            if not column.ref:
                continue
            if column.ref not in ids:
                ctx.error(table.path, table.line, f"column {column.name} refers to table {column.ref}, which is not there")
            target = ids[column.ref]
            for path, line, cells in table.rows:
                for piece in reference_pieces(ctx, path, line, column, cells[index]):
                    if piece not in target:
                        ctx.error(path, line, f"column {column.name}: {piece} is no id of {column.ref}")


def table_rows(tables, name):
    """A table's rows as (path, line, {column: value}); none for a table that is not there."""
    table = tables.get(name)
    if not table:
        return []
    names = [c.name for c in table.columns]
    return [(path, line, dict(zip(names, cells))) for path, line, cells in table.rows]


def check_faces(ctx, tables):
    """One face for one fighter: a boss stage's or checkpoint's head icon is its boss fighter's image; a story line
    spoken by a fighter, by name or as the boss who opens the stage, wears that fighter's image, and the fighter stands
    in the stage; one speaker keeps one face through a stage's lines; a line in a hero's face is that hero's; a player
    of the cast wears the face of a hero of his or her own sex."""
    npcs = {r["id"]: r for _, _, r in table_rows(tables, "NPCData")}
    npc_names = {}
    for r in npcs.values():
        npc_names.setdefault(r["name"], []).append(r["id"])

    def fighters(cells):
        return [int(c) for c in re.split(r"[,|]", cells or "") if c.strip() not in ("", "0", "NULL")]

    def boss_of(cells, index):
        first = re.split(r"[|]", str(index or ""))[0].strip()
        if not first or not first.isdigit() or int(first) <= 0:
            return None
        cells = [c.strip() for c in (cells or "").split(",")]
        at = int(first) - 1
        return npcs.get(int(cells[at])) if at < len(cells) and cells[at].isdigit() else None

    # Places with fights: (kind of their story lines, id) -> fighters, boss.
    places = {}
    for kinds, table, id_column, line_up, icon in (((1, 2), "StageData", "id", ("npc", "npc_first"), "image"),
                                                  ((11,), "GuildZoneCheckPointData", "checkpoint_id",
                                                   ("formations",), "icon")):
        for path, line, r in table_rows(tables, table):
            standing = {n for column in line_up for n in fighters(r.get(column))}
            boss = boss_of(r.get(line_up[0]), r.get("boss_index"))
            if boss and r.get(icon) and r[icon] != boss["image"]:
                ctx.error(path, line, f"{table} {r['id']}: the head icon {r[icon]} is not the face of its boss "
                                      f"{boss['name']} ({boss['image']})")
            for kind in kinds:
                places[(kind, r[id_column])] = (standing, boss)

    # A hero's face is that hero's: a story line that wears it is spoken by him, under a title or none.
    heroes = {r["image"]: r["name"] for _, _, r in table_rows(tables, "RoleData")}
    sexes = {r["id"]: (r["name"], r.get("sex")) for _, _, r in table_rows(tables, "RoleData")}
    # The first hero of a player's line-up is the player's own leading role, of the player's sex as the face is.
    leads = {}
    for _, _, r in table_rows(tables, "CastHeroData"):
        leads.setdefault(r["player"], r["hero"])

    def person(sex):
        return "a woman" if sex == 2 else "a man"

    for path, line, r in table_rows(tables, "CastPlayerData"):
        hero, sex = sexes.get(r["icon"], (None, r["sex"]))
        if sex != r["sex"]:
            ctx.error(path, line, f"the cast's {r['name']} ({person(r['sex'])}) wears the face of {hero} "
                                  f"({person(sex)}): give the player a face of his or her own sex")
        hero, sex = sexes.get(leads.get(r["id"]), (None, r["sex"]))
        if sex != r["sex"]:
            ctx.error(path, line, f"the cast's {r['name']} ({person(r['sex'])}) leads {hero} ({person(sex)}): give "
                                  "the player a leading role of his or her own sex")
    for path, line, r in table_rows(tables, "StageDialData"):
        hero = heroes.get(r["image"])
        if hero is not None and r["name"].rsplit("·", 1)[-1] != hero:
            ctx.error(path, line, f"story line {r['id']}: {r['name']} wears the face of the hero {hero} "
                                  f"({r['image']}): give the speaker a face of his own or the hero's name")
    faces = {}
    for path, line, r in table_rows(tables, "StageDialData"):
        place = places.get((r["type"], r["stageid"]))
        if not place or r["image"] == "0":
            continue
        standing, boss = place
        speaker = (r["stageid"], r["name"])
        if speaker in faces and faces[speaker] != r["image"]:
            ctx.error(path, line, f"story line {r['id']}: {r['name']} speaks with the face {r['image']} here and "
                                  f"{faces[speaker]} before")
        faces.setdefault(speaker, r["image"])
        # Fighters of one name stand in several places (a chapter's own and the game's): one of them is enough.
        named = npc_names.get(r["name"], [])
        if named and not any(f in standing and npcs[f]["image"] == r["image"] for f in named):
            ctx.error(path, line, f"story line {r['id']}: {r['name']} is no fighter of stage {r['stageid']} "
                                  f"with the face {r['image']}")
    # The first speaker on the right before a boss stage's first fight is its boss.
    opened = set()
    for path, line, r in table_rows(tables, "StageDialData"):
        place = places.get((r["type"], r["stageid"]))
        if not place or r["type"] not in (1, 11) or r["position"] != 2 or r["image"] == "0":
            continue
        if r["stageid"] in opened:
            continue
        opened.add(r["stageid"])
        boss = place[1]
        if boss and r["image"] != boss["image"]:
            ctx.error(path, line, f"story line {r['id']}: {r['name']} opens the boss stage {r['stageid']} with the "
                                  f"face {r['image']}, its boss {boss['name']} wears {boss['image']}")


# Words that speak to a man alone; the heroes a player may choose include women.
MALE_ADDRESS = ("小子", "小兄弟", "小伙子", "好汉", "公子", "兄台", "贤弟", "老弟")


def check_address(ctx, tables):
    """The story speaks to the hero the player chose, a man or a woman: no story line or movie addresses the hero
    by a word for a man alone. The guide fight's lines come before the choice and speak to its own hero."""
    before_choice = set()
    for _, _, r in table_rows(tables, "PlayerGuideStepData"):
        if r.get("mission_id"):
            before_choice.add(r["mission_id"])
            for entry in (r.get("skill") or "").split("|"):
                parts = entry.split("_")
                if len(parts) == 3 and parts[2].isdigit():
                    before_choice.add(int(parts[2]))
    for table, key, texts in (("StageDialData", "stageid", ("content",)), ("MoiveScriptData", "id", ("actions",))):
        for path, line, r in table_rows(tables, table):
            if table == "StageDialData" and r[key] in before_choice:
                continue
            for column in texts:
                word = next((w for w in MALE_ADDRESS if w in (r.get(column) or "")), None)
                if word:
                    ctx.error(path, line, f"{table} {r['id']}: {word} speaks to a man alone, and the chosen hero "
                                          f"may be a woman: use a word for either")


def check_notices(ctx, tables):
    """A notice of the town's bubble tells the hours of a stage of the timetable: on its weekday, the stage it names
    begins at its start time and gives way to the next at its end time ("24:00" being the next midnight)."""
    day, week = 86400, 7 * 86400

    def day_time(text):
        hour, _, minute = text.strip().partition(":")
        return int(hour) * 3600 + int(minute or 0) * 60 if hour.isdigit() and minute.isdigit() else None

    # Each event's changes of stage over the week, as (week second, stage), a row of every day once for each day.
    changes = {}
    for _, _, r in table_rows(tables, "EventTimetable"):
        at = day_time(r["at"])
        if at is None:
            continue
        for d in range(1, 8) if r["day"] == 0 else [r["day"]]:
            changes.setdefault(r["event"], []).append(((d - 1) * day + at, r["stage"]))

    def stage_at(event, second):
        second %= week
        before = [c for c in changes[event] if c[0] <= second]
        return max(before or changes[event])[1]

    for path, line, r in table_rows(tables, "EventNoticement"):
        where = f"notice {r['id']} ({r['name']})"
        begin, end = day_time(r["timeBegin"]), day_time(r["timeEnd"])
        if r["event"] not in changes:
            ctx.error(path, line, f"{where} names no event of the timetable: '{r['event']}'")
        if begin is None or end is None or not begin < end <= day:
            ctx.error(path, line, f"{where}: {r['timeBegin']}-{r['timeEnd']} are no hours of one day")
        weekday = 7 if r["week"] == 0 else r["week"]
        start, stop = (weekday - 1) * day + begin, (weekday - 1) * day + end
        stage = r["stage"]
        inside = stage_at(r["event"], start) == stage and stage_at(r["event"], start - 1) != stage
        ends = all(stage_at(r["event"], t) == stage for t, _ in changes[r["event"]] if start < t < stop)
        if not (inside and ends and stage_at(r["event"], stop) != stage):
            spans = ", ".join(f"day {t // day + 1} {t % day // 3600:02d}:{t % 3600 // 60:02d}"
                              for t, s in sorted(changes[r["event"]]) if s == stage)
            ctx.error(path, line, f"{where}: the timetable does not hold {r['event']} in stage {stage} from "
                                  f"{r['timeBegin']} to {r['timeEnd']} on day {weekday} (the stage begins: {spans})")


def check_open_levels(ctx, tables):
    """One level for each function: a level-up line (OpenData) is told at the level at which the town's buttons it
    names show (MenuBtnOpenData) and the functions it names open (FunctionOpenConfigure), and every town button that
    a level brings is told by a line of that level."""
    buttons = {r["btnName"]: r["level"] for _, _, r in table_rows(tables, "MenuBtnOpenData")}
    functions = {r["id"]: r["level"] for _, _, r in table_rows(tables, "FunctionOpenConfigure")}
    told = {}
    for path, line, r in table_rows(tables, "OpenData"):
        where = f"level-up line {r['id']} ({r['openfunction']}, level {r['level']})"
        for name in filter(None, r.get("buttons", "").split("|")):
            told[name] = r["level"]
            if name not in buttons:
                ctx.error(path, line, f"{where} names no town button of MenuBtnOpenData: '{name}'")
            elif buttons[name] != r["level"]:
                ctx.error(path, line, f"{where}: the town shows {name} at level {buttons[name]}")
        for piece in filter(None, r.get("functions", "").split("|")):
            function = int(piece) if piece.isdigit() else None
            if function not in functions:
                ctx.error(path, line, f"{where} names no function of FunctionOpenConfigure: '{piece}'")
            elif functions[function] != r["level"]:
                ctx.error(path, line, f"{where}: function {function} opens at level {functions[function]}")
    for path, line, r in table_rows(tables, "MenuBtnOpenData"):
        if r["level"] > 0 and r["btnName"] not in told:
            ctx.error(path, line, f"the town shows {r['btnName']} from level {r['level']}, and no level-up line "
                                  "(OpenData buttons) tells it")


# Pieces (of gear, head frames, formation cards, other goods): their cells draw a piece mark over the picture of
# the good they make, so that the two may share it.
PIECE_TYPES = {8, 16, 20, 23}


# The enemy side's fighters are mixed with cinnabar (the fight's own colour for the enemy, #b5372a): a hero, who
# stands on the own side, in a robe of its hue reads as an enemy.
ENEMY_RED = (0xB5, 0x37, 0x2A)
# A robe within this many degrees of the enemy red's hue, and as strong a colour as these, is of the enemy's red.
ENEMY_HUE_NEAR, ENEMY_SATURATION, ENEMY_VALUE = 12, 0.45, 0.3


def check_robes(ctx, tables):
    """No hero wears the enemy's red: its fight figure's robe (the image's colour in spid) is told apart from the
    enemy side's cinnabar, so that an own fighter never reads as an enemy, whatever stands beside him."""
    looks = {r["id"]: (path, line, r) for path, line, r in table_rows(tables, "spid")}
    enemy_hue = colorsys.rgb_to_hsv(*(c / 255 for c in ENEMY_RED))[0] * 360
    for _, _, hero in table_rows(tables, "RoleData"):
        look = looks.get(hero["image"])
        colour = look and str(look[2].get("color") or "")
        if not colour or not re.fullmatch(r"#[0-9a-fA-F]{6}", colour):
            continue
        h, s, v = colorsys.rgb_to_hsv(*(int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)))
        apart = abs(h * 360 - enemy_hue)
        if min(apart, 360 - apart) < ENEMY_HUE_NEAR and s >= ENEMY_SATURATION and v >= ENEMY_VALUE:
            path, line, _ = look
            ctx.error(path, line, f"the hero {hero['name']} ({hero['image']}) wears {colour}, the enemy side's red: "
                                  "give the hero a robe of another colour")


def check_goods(ctx, tables):
    """One good, one name and one picture. Two goods of one name, in any folder, stop the build, unless they are one
    thing at two qualities (one type and kind, their tiles telling them apart). Two goods of different kinds (type
    and kind) that name one picture stop it too, unless one of them is a piece of the other, which its cell marks; so do
    two goods of one kind and one quality under two names (小经验丹 and 二品经验丹), whose tiles would be one face."""
    named, drawn = {}, {}
    for path, line, r in table_rows(tables, "ItemData"):
        kind = (r.get("type"), r.get("kind"))
        other = named.setdefault(r["name"], (r["id"], kind, r.get("quality")))
        if other[0] != r["id"] and (other[1] != kind or other[2] == r.get("quality")):
            ctx.error(path, line, f"two goods are named {r['name']}: {other[0]} and {r['id']}; give one of them a "
                                  "name of its own")
        display = r.get("display")
        if not display:
            continue
        other = drawn.setdefault(display, (r["id"], kind, r["name"], r.get("quality")))
        if other[1] != kind and (other[1][0] in PIECE_TYPES) == (kind[0] in PIECE_TYPES):
            ctx.error(path, line, f"{r['name']} ({r['id']}) and {other[2]} ({other[0]}), goods of two kinds, "
                                  f"wear one picture '{display}': give one of them a picture of its own")
        elif other[1] == kind and other[2] != r["name"] and other[3] == r.get("quality"):
            ctx.error(path, line, f"{r['name']} ({r['id']}) and {other[2]} ({other[0]}), two goods of one quality, "
                                  f"wear one face '{display}': give one of them a picture of its own")


def check_shop_goods(ctx, tables):
    """One good, one name and one price in the fixed store and the random stores: a unit of goods sold one at a time
    costs the same in every such offer of one currency (a rising price by its first unit), and no two goods on sale
    there share a name. A pack of several units may cost less a unit: it shows its count."""
    names = {r["id"]: r["name"] for _, _, r in table_rows(tables, "ItemData")}
    offers = [(path, line, r["res_id"], r["consume_type"], r["consume_number"], r["number"])
              for path, line, r in table_rows(tables, "ShopData") if r["res_type"] == 1]
    offers += [(path, line, r["goods_id"], r["res_type"], r["res_num"], 1)
               for path, line, r in table_rows(tables, "RandomShopData")]
    prices, named = {}, {}
    for path, line, item, currency, price, units in offers:
        name = names.get(item, str(item))
        other = named.setdefault(name, item)
        if other != item:
            ctx.error(path, line, f"two goods on sale are named {name}: {other} and {item}")
        if units != 1:
            continue
        first = prices.setdefault((item, currency), price)
        if first != price:
            ctx.error(path, line, f"{name} ({item}) costs {price} of currency {currency} here and {first} in "
                                  f"another shop")


def reference_pieces(ctx, path, line, column, value):
    if column.kind != "text":
        return [] if value == 0 else [value]
    pieces = []
    for piece in re.split(r"[,|]", value):
        piece = piece.strip()
        if piece in ("", "0"):
            continue
        try:
            pieces.append(int(piece))
        except ValueError:
            ctx.error(path, line, f"column {column.name}: '{piece}' is no id")
    return pieces


# Output ---------------------------------------------------------------------------------------------------------

def varint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def zigzag(value):
    return (value << 1) ^ (value >> 63) if value < 0 else value << 1


def text_bytes(value):
    data = value.encode("utf-8")
    return varint(len(data)) + data


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for byte in data:
        h ^= byte
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def encode(table):
    out = bytearray(b"NFTB\x01")
    out += varint(len(table.columns))
    for column in table.columns:
        out += text_bytes(column.name) + bytes([TYPES[column.kind]])
    out += varint(len(table.rows))
    writers = []
    for column in table.columns:
        if column.kind in ("int", "long"):
            writers.append(lambda v: varint(zigzag(v) & 0xFFFFFFFFFFFFFFFF))
        elif column.kind == "num":
            writers.append(lambda v: struct.pack("<d", v))
        else:
            writers.append(text_bytes)
    for _, _, cells in table.rows:
        for write, value in zip(writers, cells):
            out += write(value)
    out += struct.pack("<Q", fnv1a64(bytes(out)))
    return bytes(out)


def header(ctx, table):
    struct_name = f"{table.name}Columns"
    sources = ", ".join(ctx.rel(p) for p in table.sources)
    lines = [
        f"// Generated by the content builder from {sources}: edit the source, not this file.",
        "#pragma once",
        "#include <cstddef>",
        "#include <string>",
        "",
        '#include "game/data/TableFile.h"',
        "",
        "namespace nf::data {",
        "",
        f"struct {struct_name} {{",
    ]
    for column in table.columns:
        init = "" if column.kind == "text" else " = 0"
        lines.append(f"    {CPP[column.kind]} {column.field()}{init};")
    lines += [
        "",
        f'    static constexpr const char* kTable = "{table.name}";',
        f"    static constexpr bool kDuplicateIds = {'true' if table.columns[0].dup else 'false'};",
        "    static constexpr ColumnSpec kColumns[] = {",
    ]
    for column in table.columns:
        lines.append(f'        {{"{column.name}", ColumnType::{column.kind.capitalize()}}},')
    lines += [
        "    };",
        "",
        "    void readColumn(std::size_t column, TableReader& in) {",
        "        switch (column) {",
    ]
    for index, column in enumerate(table.columns):
        lines.append(f"            case {index}: {column.field()} = in.{READ[column.kind]}(); return;")
    lines += [
        "            default: in.fail(\"column index out of range\");",
        "        }",
        "    }",
        "};",
        "",
        "}  // namespace nf::data",
        "",
    ]
    return "\n".join(lines)


def build(ctx):
    tables = {}
    for path in ctx.sources("*/tables/*"):
        if path.suffix == ".csv":
            read_csv(ctx, path, tables)
        elif path.name.endswith(".formula.yaml"):
            read_formula(ctx, path, tables)
    check(ctx, tables)
    check_faces(ctx, tables)
    check_robes(ctx, tables)
    check_address(ctx, tables)
    check_notices(ctx, tables)
    check_open_levels(ctx, tables)
    check_goods(ctx, tables)
    check_shop_goods(ctx, tables)
    for table in tables.values():
        ctx.write(ctx.out / "tables" / f"{table.name}.nft", encode(table), "tables")
        ctx.write(ctx.gen / "tables" / f"{table.name}Columns.h", header(ctx, table), "tables")
    ctx.shared["tables"] = {name: {c.name for c in t.columns} for name, t in tables.items()}
