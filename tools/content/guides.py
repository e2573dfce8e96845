"""Tutorial guides: checks the guide and step tables against the screens they point into.

A broken chain or widget path would stop the tutorial silently in the game, so the build stops instead, naming file,
line and reason: a guide's first step or a step's next step that is no step, a chain that loops, a next guide that is
no guide, a screen class that content/guide/screens.yaml does not describe, a widget path with a name that none of
that screen's layouts (nor the names its code makes) holds, an unknown condition, a tip without its position or
a voice without its time, and a tip beside its widget whose bubble's tail leans away from it.

screens.yaml maps a screen class to the layouts it is built from and the widget names its code makes:

    MenuLayer: {layouts: [town/MenuLayer]}
    MissionLayer: {layouts: [campaign/MissionLayer, campaign/Common_now], names: ["mission_{n}"]}
"""
import csv
import json
import re

import yaml

SCREENS = "guide/screens.yaml"
GUIDES, STEPS = "PlayerGuideData", "PlayerGuideStepData"
RESERVED = {10000, 10001}  # the fights' skill-icon step and the tutorial fight's record
INT_KEYS = {"level", "minLevel", "maxLevel", "step", "maxStep", "maxArmyRole", "minArmyRole", "curMission",
            "closeMission", "passMission", "maxRoleNum", "minRoleNum", "roleNum", "armyIndexHas", "armyIndexNo",
            "tiliMax", "tiliMin", "notUseEquip", "useEquip", "hasEquip"}
BOOL_KEYS = {"martial", "cycle", "special", "sevenDay", "intensify"}


def rows(ctx, table):
    """(file, line, row dict) of every row of a table, over the feature folders."""
    out = []
    for path in ctx.sources(f"*/tables/{table}.csv"):
        lines = path.read_text(encoding="utf-8").splitlines()
        header = None
        for number, text in enumerate(lines, 1):
            if not text.strip() or text.startswith("#"):
                continue
            cells = next(csv.reader([text]))
            if header is None:
                header = [c.split(":")[0] for c in cells]
                continue
            out.append((path, number, dict(zip(header, cells))))
    return out


def whole(value):
    try:
        return int(float(value)) if value not in ("", None) else 0
    except ValueError:
        return 0


def layout_names(ctx, layout, path, line):
    file = ctx.out / "layouts" / f"{layout}.json"
    if not file.exists():
        ctx.error(path, line, f"no layout {layout!r}")
    names = set()

    def walk(node):
        if node.get("name"):
            names.add(node["name"])
        for child in node.get("components", []):
            walk(child)

    for root in json.loads(file.read_text(encoding="utf-8")).get("components", []):
        walk(root)
    return names


def screens(ctx):
    path = ctx.content / SCREENS
    if not path.exists():
        return path, {}
    doc = yaml.safe_load(path.read_text(encoding="utf-8")) or {}
    lines = {}
    for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = re.match(r"^([A-Za-z_][A-Za-z0-9_]*):", text)
        if m:
            lines[m.group(1)] = number
    known = {}
    for name, spec in doc.items():
        spec = spec or {}
        names, patterns = set(), []
        for layout in spec.get("layouts", []):
            names |= layout_names(ctx, layout, path, lines.get(name, 1))
        for made in spec.get("names", []):
            if "{n}" in made:
                patterns.append(re.compile("^" + re.escape(made).replace(r"\{n\}", "[0-9]+") + "$"))
            else:
                names.add(made)
        known[name] = (names, patterns)
    return path, known


def check_path(ctx, path, line, screen, widget, known):
    names, patterns = known[screen]
    for piece in widget.split("|"):
        for name in piece.split("."):
            if name not in names and not any(p.match(name) for p in patterns):
                ctx.error(path, line, f"screen {screen} has no widget {name!r} (path {widget!r})")


def check_conditions(ctx, path, line, text):
    for piece in filter(None, text.split(";")):
        key, _, value = piece.partition("=")
        if key in INT_KEYS:
            if not re.fullmatch(r"-?[0-9]+", value):
                ctx.error(path, line, f"condition {key} needs a number, not {value!r}")
        elif key in BOOL_KEYS:
            if value not in ("true", "false", "1", "0"):
                ctx.error(path, line, f"condition {key} needs true or false, not {value!r}")
        else:
            ctx.error(path, line, f"unknown condition {key!r}")


# A bubble's tail hangs below it on the side its `right` names (the left-hand art's tail leans left): a bubble set
# this far or further to one side of its widget must lean its tail back towards it.
TIP_BESIDE = 100


def check_tip_side(ctx, path, line, sid, row):
    try:
        dx = float(row.get("tip_pos", "").split(",")[0])
    except ValueError:
        return
    right = whole(row.get("right")) != 0
    if dx <= -TIP_BESIDE and not right:
        ctx.error(path, line, f"step {sid}'s tip stands left of its widget: its tail must lean right (right 1)")
    if dx >= TIP_BESIDE and right:
        ctx.error(path, line, f"step {sid}'s tip stands right of its widget: its tail must lean left (right 0)")


def build(ctx):
    steps, guides = rows(ctx, STEPS), rows(ctx, GUIDES)
    if not steps and not guides:
        return
    screens_path, known = screens(ctx)
    by_id = {whole(r["id"]): (p, n, r) for p, n, r in steps}
    guide_ids = {whole(r["id"]) for _, _, r in guides}
    for path, line, row in steps:
        sid = whole(row["id"])
        if sid == 10001:
            continue
        nxt = whole(row.get("next_step"))
        if nxt and nxt not in by_id:
            ctx.error(path, line, f"step {sid} goes on to step {nxt}, which is no step")
        nf = whole(row.get("next_functionId"))
        if nf and nf not in guide_ids:
            ctx.error(path, line, f"step {sid} goes on to guide {nf}, which is no guide")
        screen = row.get("layer_name", "")
        if screen not in known:
            ctx.error(path, line, f"step {sid} shows on screen {screen!r}, which {SCREENS} does not describe")
        widget = row.get("widget_name", "")
        if widget and widget != "0":
            check_path(ctx, path, line, screen, widget, known)
        if row.get("tip") and not row.get("tip_pos"):
            ctx.error(path, line, f"step {sid} has a tip without tip_pos")
        if row.get("tip") and widget and widget != "0":
            check_tip_side(ctx, path, line, sid, row)
        if row.get("sound") and not row.get("soundTime"):
            ctx.error(path, line, f"step {sid} has a voice without soundTime")
        call = whole(row.get("specialCall"))
        if call < 0 or call > 11:
            ctx.error(path, line, f"step {sid}: special call {call} is not one of 1 to 11")
        kind = whole(row.get("guideType"))
        if kind in (1, 2) and not row.get("picture"):
            ctx.error(path, line, f"step {sid} of type {kind} needs a picture")
    for path, line, row in guides:
        gid = whole(row["id"])
        check_conditions(ctx, path, line, row.get("conditions", ""))
        first = whole(row.get("process"))
        if first not in by_id or first in RESERVED:
            ctx.error(path, line, f"guide {gid} starts at step {first}, which is no step")
        if row.get("trigger_layer") and row["trigger_layer"] not in known:
            ctx.error(path, line, f"guide {gid} starts on screen {row['trigger_layer']!r}, which {SCREENS} "
                                  "does not describe")
        if row.get("widget_Gray"):
            check_path(ctx, path, line, row["trigger_layer"], row["widget_Gray"], known)
        seen, at = set(), first
        while at:
            if at in seen:
                ctx.error(path, line, f"guide {gid}'s steps come back to step {at}")
            seen.add(at)
            at = whole(by_id[at][2].get("next_step")) if at in by_id else 0
