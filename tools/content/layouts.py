"""Layouts: short sources, about one line a widget over the theme's components, compiled to layout documents.

content/<feature>/layouts/<name>.yaml becomes layouts/<feature>/<name>.json, the document a screen opens as
"<feature>/<name>". A source names one frame and lists its children; each child is one component with its values:

    popup: {size: [880, 520], title: txt_title, close: Btn_close}
    children:
      - text: {name: txt_storydetail, at: [32, 52], width: 816}
      - grid: {at: [90, 150], columns: 3, step: [94, 92], count: 9, each: {head_slot: {name: "panel_item{i}"}}}
      - button: {name: btn_attack, at: [758, 464], caption: common_challenge}

The components and their looks are in content/theme/components.yaml; a source may add its own in a `components:`
section. Positions are from the parent's top-left corner, y downwards. The step refuses, with file and line: an
unknown component or value, a text key that the catalogue lacks, and a picture that no art recipe draws.
"""
import json
import re

import yaml

from content import art

COMPONENTS = "theme/components.yaml"
OUT_DIR = "layouts"
DESIGN_HEIGHT = 640
DESIGN_WIDTH = 1136
# The narrowest window a layout must hold in, and what a popup's close button keeps from its edges there: the button
# sits on the frame's top right corner unless that would bring it closer to the window's edge.
NARROW_WIDTH = 960
CLOSE_HALF = 26
CLOSE_MARGIN = 8

# The values each kind of component takes (besides `name`, `at`, `anchor` and `base`).
KIND_KEYS = {
    "frame": {"size", "title", "caption", "close", "picture", "ribbon", "ribbon_size", "title_size", "title_color",
              "close_picture", "fill", "banner"},
    "text": {"caption", "width", "height", "size", "color", "align", "valign", "stroke", "children"},
    "bmfont": {"font", "text", "scale"},
    "button": {"caption", "color", "size", "font", "text_color", "picture", "pressed", "children"},
    "image": {"picture", "size", "flip", "children"},
    "panel": {"picture", "size", "children", "touch", "fill"},
    "slot": {"picture", "quality", "size", "children"},
    "bar": {"track", "fill", "color", "size", "percent"},
    "cost": {"picture", "icon", "res", "size", "font", "text_color", "caption"},
    "tabs": {"normal", "selected", "size", "gap", "font", "text_color", "names", "captions"},
    "grid": {"columns", "step", "count", "each"},
    "list": {"size", "gap", "direction", "row"},
    "check": {"off", "on", "size", "selected"},
    "scroll": {"size", "children", "picture", "direction"},
    "slider": {"track", "fill", "ball", "size", "percent"},
    "field": {"size", "picture", "color"},
}
COMMON_KEYS = {"name", "at", "anchor", "kind", "base", "visible", "dock"}
# A docked component keeps to a side or corner of its parent whatever the parent's width (full-screen layouts hold
# from 960 to 1136 wide): its `at` is ignored and its anchor is that corner. Values: where x, y lie (y up).
DOCKS = {"top_left": (0, 1), "top": (0.5, 1), "top_right": (1, 1), "left": (0, 0.5), "center": (0.5, 0.5),
         "right": (1, 0.5), "bottom_left": (0, 0), "bottom": (0.5, 0), "bottom_right": (1, 0)}


class Located(dict):
    """A mapping that remembers the line of each key."""
    line = 0
    lines = None


class LocatedList(list):
    line = 0


def numbered(value, i):
    """A grid item's values with every "{i}" in its texts, its children's included, replaced by its number."""
    if isinstance(value, str):
        return value.replace("{i}", str(i))
    if isinstance(value, dict):
        out = Located({k: numbered(v, i) for k, v in value.items()})
        out.line, out.lines = getattr(value, "line", 0), getattr(value, "lines", {})
        return out
    if isinstance(value, list):
        out = LocatedList(numbered(v, i) for v in value)
        out.line = getattr(value, "line", 0)
        return out
    return value


def to_python(ctx, path, node):
    """A composed YAML node as plain values, mappings and lists remembering their lines."""
    if isinstance(node, yaml.MappingNode):
        result = Located()
        result.line, result.lines = node.start_mark.line + 1, {}
        for key_node, value_node in node.value:
            key = key_node.value
            if key in result:
                ctx.error(path, key_node.start_mark.line + 1, f"{key} is given twice")
            result[key] = to_python(ctx, path, value_node)
            result.lines[key] = key_node.start_mark.line + 1
        return result
    if isinstance(node, yaml.SequenceNode):
        result = LocatedList(to_python(ctx, path, item) for item in node.value)
        result.line = node.start_mark.line + 1
        return result
    return yaml.safe_load(yaml.serialize(node)) if node.tag != "tag:yaml.org,2002:str" else node.value


def load(ctx, path):
    try:
        root = yaml.compose(path.read_text(encoding="utf-8"))
    except yaml.YAMLError as error:
        mark = getattr(error, "problem_mark", None)
        ctx.error(path, mark.line + 1 if mark else 0, f"not YAML: {error}")
    return to_python(ctx, path, root) if root is not None else Located()


def num(value):
    """Version-1 documents write numbers as texts."""
    if isinstance(value, bool):
        return "True" if value else "False"
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return str(value)


class Compiler:
    def __init__(self, ctx, components, colors, texts):
        self.ctx, self.components, self.colors, self.texts = ctx, components, colors, texts
        self.pictures = []  # (file, line, picture)
        self.path = None

    # ---- checks ------------------------------------------------------------------------------------------------
    def fail(self, line, reason):
        self.ctx.error(self.path, line, reason)

    def text(self, key, line):
        if not isinstance(key, str) or key not in self.texts:
            self.fail(line, f"unknown text key {key!r}")
        return self.texts[key]

    def picture(self, name, line):
        if not isinstance(name, str) or not name:
            self.fail(line, f"a picture must be a path, not {name!r}")
        self.pictures.append((self.ctx.rel(self.path), line, name))
        return name

    def color(self, value, line):
        value = self.colors.get(value, value)
        if not isinstance(value, str) or not re.fullmatch(r"#[0-9a-fA-F]{6}", value):
            self.fail(line, f"a colour is a palette name or #rrggbb, not {value!r}")
        return "#FF" + value[1:].upper()

    def pair(self, value, line, what):
        if (not isinstance(value, list) or len(value) != 2
                or not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)):
            self.fail(line, f"{what} must be two numbers, not {value!r}")
        return float(value[0]), float(value[1])

    # ---- components --------------------------------------------------------------------------------------------
    def resolve(self, word, values, line):
        """The component's values merged under the line's own, following `base`."""
        merged, seen = {}, []
        while word is not None:
            if word in seen or word not in self.components:
                self.fail(line, f"unknown component {word!r}" if word not in seen else f"{word!r} is its own base")
            seen.append(word)
            merged = {**self.components[word], **merged}
            word = self.components[word].get("base")
        merged = {**merged, **values}
        kind = merged.get("kind")
        if kind not in KIND_KEYS:
            self.fail(line, f"component {seen[0]!r} has no known kind")
        for key in values:
            if key not in KIND_KEYS[kind] and key not in COMMON_KEYS:
                self.fail(values.lines.get(key, line) if isinstance(values, Located) else line,
                          f"{seen[0]} takes no {key!r}")
        return kind, merged

    def place(self, record, values, line, size, parent_h):
        """Name, position from the top-left (y down) and anchor, as version-1 keys."""
        if "name" in values:
            record["name"] = str(values["name"])
        ax, ay = self.pair(values.get("anchor", [0, 0]), line, "anchor")
        x, y = self.pair(values.get("at", [0, 0]), line, "at")
        record.update(x=num(x), y=num(parent_h - y), anchorPointX=num(ax), anchorPointY=num(1 - ay))
        if size is not None:
            record.update(ignoreSize="False", width=num(size[0]), height=num(size[1]))
        if values.get("visible") is False:
            record["visible"] = "False"
        if "dock" in values:
            corner = DOCKS.get(values["dock"])
            if corner is None:
                self.fail(line, "dock is one of " + ", ".join(DOCKS))
            record.update(percentPosition=f"{num(corner[0] * 100)}%,{num(corner[1] * 100)}%",
                          anchorPointX=num(corner[0]), anchorPointY=num(corner[1]))
        return record

    def children(self, items, line, parent_h, parent_w):
        if items is None:
            return []
        if not isinstance(items, list):
            self.fail(line, "children must be a list")
        nodes = []
        for item in items:
            item_line = getattr(item, "line", line)
            if not isinstance(item, dict) or len(item) != 1:
                self.fail(item_line, "each child is one component with its values: '- text: {...}'")
            (word, values), = item.items()
            if values is None:
                values = Located()
            if not isinstance(values, dict):
                self.fail(item_line, f"the values of {word} must be a mapping")
            nodes.extend(self.component(word, values, item_line, parent_h, parent_w))
        return nodes

    def component(self, word, values, line, parent_h, parent_w):
        kind, v = self.resolve(word, values, line)
        return getattr(self, "make_" + kind)(v, line, parent_h, parent_w)

    def make_text(self, v, line, parent_h, parent_w):
        text = self.text(v["caption"], line) if "caption" in v else ""
        wrap = "width" in v
        record = {"classname": "QKTextArea" if wrap else "QKLabel", "text": text, "fontSize": num(v["size"])}
        if not wrap:
            record["ignoreSize"] = "True"  # a line follows its text, so its anchor places it
        size = (v["width"], v.get("height", 0)) if wrap else None
        self.place(record, v, line, size, parent_h)
        color = self.color(v["color"], line)
        if wrap:
            record["ColorMixing"] = color
            align = {"left": 0, "center": 1, "right": 2}.get(v.get("align", "left"))
            if align is None:
                self.fail(line, "align is left, center or right")
            record["hAlignment"] = num(align)
            valign = {"top": 0, "center": 1, "bottom": 2}.get(v.get("valign", "top"))
            if valign is None:
                self.fail(line, "valign is top, center or bottom")
            record["vAlignment"] = num(valign)
        else:
            record["FontColor"] = color
        if "stroke" in v:
            record["fontStroke"] = {"IsStroke": "True", "StrokeColor": self.color(v["stroke"], line), "StrokeSize": "2"}
        if "children" in v:
            # A line's own parts (a value after its label) ride with it; a line that follows its text has no height
            # of its own, so they are placed from its foot.
            record["components"] = self.children(v["children"], line, size[1] if size else 0, size[0] if size else 0)
        return [record]

    def make_bmfont(self, v, line, parent_h, parent_w):
        """A number in one of the art's bitmap fonts (`font`: its path without extension)."""
        font = v.get("font")
        if not isinstance(font, str) or not font:
            self.fail(line, "a bitmap-font label names its font: font/num_25")
        record = {"classname": "QKLabelBMFont", "fileNameData": font + ".fnt", "text": str(v.get("text", "")),
                  "ignoreSize": "True"}
        if "scale" in v:  # a smaller number in the same font (the font's size is shared by every screen using it)
            scale = v["scale"]
            if not isinstance(scale, (int, float)) or not 0 < scale <= 4:
                self.fail(line, "a bitmap-font label's scale is a number above 0, at most 4")
            record.update(scaleX=num(scale), scaleY=num(scale))
        self.place(record, v, line, None, parent_h)
        return [record]

    def make_button(self, v, line, parent_h, parent_w):
        if "picture" in v:
            normal = self.picture(v["picture"], line)
            pressed = self.picture(v["pressed"], line) if "pressed" in v else ""
        else:
            color = v["color"]
            normal = self.picture(f"theme/button_{color}.png", line)
            pressed = self.picture(f"theme/button_{color}_pressed.png", line)
        size = self.pair(v["size"], line, "size") if "size" in v else None
        record = {"classname": "QKTextButton", "normal": normal, "touchAble": "True"}
        if pressed:
            record["pressed"] = pressed
        if size:
            record["backGroundScale9Enable"] = "True"
        else:
            record["ignoreSize"] = "True"
        self.place(record, v, line, size, parent_h)
        if "caption" in v:
            record.update(titletext=self.text(v["caption"], line), titlefontSize=num(v.get("font", 24)),
                          titletextColor=self.color(self.caption_color(v, line), line))
        h = size[1] if size else 0
        record["components"] = self.children(v.get("children"), line, h, size[0] if size else 0)
        return [record]

    def caption_color(self, v, line):
        """A button's caption colour: one for every face, or chosen by the face's `color` (`other` for the rest)."""
        value = v.get("text_color", "paper")
        if isinstance(value, dict):
            value = value.get(v.get("color"), value.get("other"))
            if value is None:
                self.fail(line, "a text_color by face needs `other` for the faces it does not name")
        return value

    def make_image(self, v, line, parent_h, parent_w):
        size = self.pair(v["size"], line, "size") if "size" in v else None
        record = {"classname": "QKImage", "texturePath": self.picture(v.get("picture"), line)}
        if size:
            record["backGroundScale9Enable"] = "True"
        else:
            record["ignoreSize"] = "True"
        self.place(record, v, line, size, parent_h)
        if v.get("flip"):
            record["flipX"] = "True"
        record["components"] = self.children(v.get("children"), line, size[1] if size else 0, 0)
        return [record]

    def make_panel(self, v, line, parent_h, parent_w):
        w, h = self.pair(v.get("size"), line, "size")
        record = {"classname": "QKPanel"}
        if "picture" in v:
            record.update(panelTexturePath=self.picture(v["picture"], line), backGroundScale9Enable="True")
        if v.get("touch"):
            record["touchAble"] = "True"
        self.place(record, v, line, (w, h), parent_h)
        record["components"] = self.children(v.get("children"), line, h, w)
        return [record]

    def make_slot(self, v, line, parent_h, parent_w):
        w, h = self.pair(v["size"], line, "size")
        picture = str(v["picture"]).replace("{quality}", str(v["quality"]))
        record = {"classname": "QKPanel", "panelTexturePath": self.picture(picture, line),
                  "backGroundScale9Enable": "True", "touchAble": "True"}
        self.place(record, v, line, (w, h), parent_h)
        record["components"] = self.children(v.get("children"), line, h, w)
        return [record]

    def make_bar(self, v, line, parent_h, parent_w):
        w, h = self.pair(v["size"], line, "size")
        name = str(v.get("name", "bar"))
        if v["track"] == "none":  # a bar alone, over a picture of the parent's (a cooldown over a face)
            fill = str(v["fill"]).replace("{color}", str(v["color"]))
            bar = {"classname": "QKLoadingBar", "texture": self.picture(fill, line), "percent": num(v["percent"])}
            return [self.place(bar, v, line, (w, h), parent_h)]
        track = {"classname": "QKImage", "texturePath": self.picture(v["track"], line),
                 "backGroundScale9Enable": "True", "name": name + "_track"}
        self.place(track, {**v, "name": name + "_track"}, line, (w, h), parent_h)
        fill = str(v["fill"]).replace("{color}", str(v["color"]))
        bar = {"classname": "QKLoadingBar", "name": name, "texture": self.picture(fill, line),
               "backGroundScale9Enable": "True", "percent": num(v["percent"]), "ignoreSize": "False",
               "width": num(w), "height": num(h), "x": "0", "y": "0", "anchorPointX": "0", "anchorPointY": "0"}
        track["components"] = [bar]
        return [track]

    def make_cost(self, v, line, parent_h, parent_w):
        w, h = self.pair(v["size"], line, "size")
        name = str(v.get("name", "txt_cost"))
        capsule = {"classname": "QKImage", "texturePath": self.picture(v["picture"], line),
                   "backGroundScale9Enable": "True"}
        self.place(capsule, {**v, "name": name + "_bg"}, line, (w, h), parent_h)
        icon_size = h + 4
        icon = {"classname": "QKImage", "name": name + "_icon", "ignoreSize": "False",
                "texturePath": self.picture(str(v["icon"]).replace("{res}", str(v["res"])), line),
                "width": num(icon_size), "height": num(icon_size), "x": num(icon_size / 2), "y": num(h / 2)}
        amount = {"classname": "QKLabel", "name": name, "fontSize": num(v["font"]),
                  "text": self.text(v["caption"], line) if "caption" in v else "0",
                  "FontColor": self.color(v["text_color"], line), "anchorPointX": "0.5", "anchorPointY": "0.5",
                  "x": num(icon_size + (w - icon_size) / 2), "y": num(h / 2)}
        capsule["components"] = [icon, amount]
        return [capsule]

    def make_tabs(self, v, line, parent_h, parent_w):
        names, captions = v.get("names"), v.get("captions")
        if not isinstance(names, list) or not isinstance(captions, list) or len(names) != len(captions) or not names:
            self.fail(line, "tabs need `names` and `captions`, two lists of the same length")
        w, h = self.pair(v["size"], line, "size")
        x0, y0 = self.pair(v.get("at", [0, 0]), line, "at")
        ax, ay = self.pair(v.get("anchor", [0, 0]), line, "anchor")
        tabs = []
        for i, (name, caption) in enumerate(zip(names, captions)):
            picture = v["selected"] if i == 0 else v["normal"]
            tab = {"classname": "QKTextButton", "normal": self.picture(picture, line),
                   "pressed": self.picture(v["selected"], line), "backGroundScale9Enable": "True",
                   "touchAble": "True", "titletext": self.text(caption, line), "titlefontSize": num(v["font"]),
                   "titletextColor": self.color(v["text_color"], line)}
            at = [x0 + i * (w + v["gap"]), y0]
            self.place(tab, {"name": name, "at": at, "anchor": [ax, ay]}, line, (w, h), parent_h)
            tabs.append(tab)
        return tabs

    def make_grid(self, v, line, parent_h, parent_w):
        columns, count = v.get("columns"), v.get("count")
        if not isinstance(columns, int) or columns < 1 or not isinstance(count, int) or count < 0:
            self.fail(line, "a grid needs whole numbers `columns` (1 or more) and `count`")
        sx, sy = self.pair(v.get("step"), line, "step")
        x0, y0 = self.pair(v.get("at", [0, 0]), line, "at")
        each = v.get("each")
        if not isinstance(each, dict) or len(each) != 1:
            self.fail(line, "a grid's `each` is one component with its values")
        (word, values), = each.items()
        nodes = []
        for i in range(count):
            item = numbered(values or Located(), i + 1)
            item.line, item.lines = line, getattr(values, "lines", {})
            dx, dy = item.get("at", [0, 0])
            item["at"] = [x0 + (i % columns) * sx + dx, y0 + (i // columns) * sy + dy]
            nodes.extend(self.component(word, item, line, parent_h, parent_w))
        return nodes

    def make_list(self, v, line, parent_h, parent_w):
        w, h = self.pair(v.get("size"), line, "size")
        direction = {"vertical": 1, "horizontal": 2}.get(v["direction"])
        if direction is None:
            self.fail(line, "a list's direction is vertical or horizontal")
        record = {"classname": "QKListView", "direction": num(direction), "bounceEnable": "True",
                  "clipAble": "True", "touchAble": "True"}
        self.place(record, v, line, (w, h), parent_h)
        nodes = [record]
        row = v.get("row")
        if row is not None:
            if not isinstance(row, dict):
                self.fail(line, "a list's `row` is the row template's values")
            template = Located({"picture": "theme/row.png", **row, "visible": False})
            template.line, template.lines = getattr(row, "line", line), getattr(row, "lines", {})
            kind, merged = self.resolve("panel", template, template.line)
            merged["at"] = v.get("at", [0, 0])
            nodes.extend(self.make_panel(merged, template.line, parent_h, parent_w))
        return nodes

    def make_scroll(self, v, line, parent_h, parent_w):
        w, h = self.pair(v.get("size"), line, "size")
        directions = {"vertical": "1", "horizontal": "2"}
        direction = v.get("direction", "vertical")
        if direction not in directions:
            self.fail(line, f"a scroll's direction is vertical or horizontal, not {direction!r}")
        record = {"classname": "QKScrollView", "direction": directions.get(direction, "1"), "bounceEnable": "False",
                  "clipAble": "True", "touchAble": "True"}
        if "picture" in v:
            record.update(panelTexturePath=self.picture(v["picture"], line), backGroundScale9Enable="True")
        self.place(record, v, line, (w, h), parent_h)
        record["components"] = self.children(v.get("children"), line, h, w)
        return [record]

    def make_check(self, v, line, parent_h, parent_w):
        w, h = self.pair(v["size"], line, "size")
        record = {"classname": "QKCheckBox", "backGroundTexture": self.picture(v["off"], line),
                  "frontCrossTexture": self.picture(v["on"], line), "touchAble": "True",
                  "selectedState": "True" if v.get("selected") else "False"}
        self.place(record, v, line, (w, h), parent_h)
        return [record]

    def make_slider(self, v, line, parent_h, parent_w):
        w, h = self.pair(v["size"], line, "size")
        record = {"classname": "QKSlider", "texture": self.picture(v["track"], line),
                  "progressbartexture": self.picture(v["fill"], line), "texturenormal": self.picture(v["ball"], line),
                  "texturepressed": self.picture(v["ball"], line), "percent": num(v.get("percent", 0)),
                  "touchAble": "True", "backGroundScale9Enable": "True"}
        self.place(record, v, line, (w, h), parent_h)
        return [record]

    def make_field(self, v, line, parent_h, parent_w):
        """A text field over its ground; the screen sets its placeholder, font and length."""
        w, h = self.pair(v["size"], line, "size")
        ground = {"classname": "QKImage", "texturePath": self.picture(v["picture"], line),
                  "backGroundScale9Enable": "True"}
        name = str(v.get("name", "input"))
        self.place(ground, {**v, "name": name + "_bg"}, line, (w, h), parent_h)
        # What is typed shows in ink on the light ground (`color` for another ground), in the middle of its height.
        field = {"classname": "QKTextField", "name": name, "touchAble": "True", "ignoreSize": "False",
                 "width": num(w - 24), "height": num(h), "x": "12", "y": "0", "anchorPointX": "0",
                 "anchorPointY": "0", "FontColor": self.color(v.get("color", "ink"), line), "vAlignment": "1"}
        ground["components"] = [field]
        return [ground]

    def make_frame(self, v, line, parent_h, parent_w):
        self.fail(line, "a frame is only the root of a layout")

    # ---- the root ----------------------------------------------------------------------------------------------
    def root(self, word, values, line, body, body_line):
        kind, v = self.resolve(word, values, line)
        if kind == "panel":  # a cell or pane: its panel is the root
            if v.get("fill"):  # a full-screen screen: the design size, followed by the window's width
                v = {**v, "size": [DESIGN_WIDTH, DESIGN_HEIGHT]}
            (record,) = self.make_panel({**v, "children": body}, line, 0, 0)
            record.update(x="0", y="0", anchorPointX="0", anchorPointY="0")
            if v.get("fill"):
                record.update(percentSize="100%,100%")
            return record
        if kind != "frame":
            self.fail(line, f"a layout's root is a frame or a panel, not {word!r}")
        fill = bool(v.get("fill"))
        w, h = (DESIGN_WIDTH, DESIGN_HEIGHT) if fill and "size" not in v else self.pair(v.get("size"), line, "size")
        frame = {"classname": "QKPanel", "name": str(v.get("name", "panel_frame")), "touchAble": "True",
                 "panelTexturePath": self.picture(v["picture"], line), "backGroundScale9Enable": "True",
                 "anchorPointX": "0.5", "anchorPointY": "0.5", "percentPosition": "50%,50%"}
        if fill:
            frame.update(percentSize="100%,100%")
        else:
            frame.update(ignoreSize="False", width=num(w), height=num(h))
        parts = []
        titled = "title" in v or "caption" in v
        if titled or "banner" in v:
            rw, rh = self.pair(v["ribbon_size"], line, "ribbon_size")
            # The ribbon rides over the frame's top edge; on a frame too tall for that, centred in the window, it
            # comes down so that its top stays in sight.
            ry = h - 4
            if not fill and h <= DESIGN_HEIGHT:
                ry = min(ry, (DESIGN_HEIGHT + h) / 2 - rh / 2)
            ribbon = {"classname": "QKImage", "name": "img_title_bg", "texturePath": self.picture(v["ribbon"], line),
                      "backGroundScale9Enable": "True", "ignoreSize": "False", "width": num(rw), "height": num(rh),
                      "anchorPointX": "0.5", "anchorPointY": "0.5", "x": num(w / 2), "y": num(ry)}
            title = {"classname": "QKLabel", "name": str(v.get("title", "txt_title")),
                     "text": self.text(v["caption"], line) if "caption" in v else "",
                     "fontSize": num(v["title_size"]), "FontColor": self.color(v["title_color"], line),
                     "ignoreSize": "True",
                     "anchorPointX": "0.5", "anchorPointY": "0.5", "x": num(rw / 2), "y": num(rh / 2 + 2),
                     "fontStroke": {"IsStroke": "True", "StrokeColor": self.color("wood", line), "StrokeSize": "2"}}
            # `banner`: what rides the ribbon besides or instead of the title's text (a title drawn as a picture),
            # placed from the ribbon's top-left corner.
            ribbon["components"] = ([title] if titled else []) + self.children(v.get("banner"), line, rh, rw)
            parts.append(ribbon)
        parts.extend(self.children(body, body_line, h, w))
        if "close" in v:
            cx, cy = w - 6, h - 6
            if not fill and w <= NARROW_WIDTH and h <= DESIGN_HEIGHT:
                cx = min(cx, (NARROW_WIDTH + w) / 2 - CLOSE_HALF - CLOSE_MARGIN)
                cy = min(cy, (DESIGN_HEIGHT + h) / 2 - CLOSE_HALF - CLOSE_MARGIN)
            parts.append({"classname": "QKButton", "name": str(v["close"]), "touchAble": "True",
                          "normal": self.picture(v["close_picture"], line), "ignoreSize": "True",
                          "anchorPointX": "0.5", "anchorPointY": "0.5", "x": num(cx), "y": num(cy)})
        frame["components"] = parts
        return {"classname": "QKPanel", "name": "root", "sizeType": "1", "sizepercentx": "100",
                "sizepercenty": "100", "components": [frame]}

    def compile(self, path, source):
        self.path = path
        local = source.get("components") or {}
        if not isinstance(local, dict):
            self.fail(source.lines.get("components", 1), "components must be a mapping")
        saved = self.components
        self.components = {**self.components, **local}
        try:
            roots = [k for k in source if k not in ("children", "components", "actions")]
            if len(roots) != 1:
                self.fail(source.line or 1, "a layout names one frame (popup, page or panel) and its children")
            word = roots[0]
            values = source[word] if isinstance(source[word], dict) else Located()
            body_line = source.lines.get("children", source.line)
            root = self.root(word, values, source.lines[word], source.get("children"), body_line)
        finally:
            self.components = saved
        return {"version": 1, "components": [root], "actions": self.actions(source.get("actions"), root, source)}

    # ---- keyframe animations -----------------------------------------------------------------------------------
    # A source's `actions` name animations; each gives its frame rate, its length in frames and per node (by name)
    # its keys: `frame`, and any of `alpha` (0-255), `scale` (one number or two), `rotate`, `visible`; `tween: true`
    # eases from this key to the next, any other key holds until the next one.
    ACTION_KEYS = {"frame", "alpha", "scale", "rotate", "visible", "tween"}

    def actions(self, source, root, document):
        if source is None:
            return {}
        line = document.lines.get("actions", 1)
        if not isinstance(source, dict):
            self.fail(line, "actions must be a mapping of animation names")
        names = set()

        def collect(node):
            if node.get("name"):
                names.add(node["name"])
            for child in node.get("components", []):
                collect(child)
        collect(root)
        out = {}
        for name, animation in source.items():
            at = source.lines[name]
            if not isinstance(animation, dict) or not isinstance(animation.get("tracks"), dict):
                self.fail(at, f"animation {name} needs fps, length and tracks")
            fps, length = animation.get("fps"), animation.get("length")
            if not all(isinstance(v, (int, float)) and not isinstance(v, bool) and v > 0 for v in (fps, length)):
                self.fail(at, f"animation {name}: fps and length must be positive numbers")
            record = {"duration": length / fps, "FPS": fps}
            for node, keys in animation["tracks"].items():
                node_line = animation["tracks"].lines[node]
                # A track names a widget, or a path of names when the same name recurs in several panels.
                if not all(part in names for part in node.split(".")):
                    self.fail(node_line, f"animation {name} moves {node!r}, which the layout does not name")
                if not isinstance(keys, list) or not keys:
                    self.fail(node_line, f"the track of {node} is a list of keys")
                record["track_" + node] = {"name": node, "frames": [self.keyframe(k, node_line) for k in keys]}
            out[name] = record
        return out

    def keyframe(self, key, line):
        line = getattr(key, "line", line)
        if not isinstance(key, dict) or not isinstance(key.get("frame"), (int, float)):
            self.fail(line, "a key is a mapping with its frame")
        unknown = set(key) - self.ACTION_KEYS
        if unknown:
            self.fail(line, f"a key takes no {sorted(unknown)[0]!r}")
        out = {"frame": key["frame"], "tweenToNext": bool(key.get("tween"))}
        if "alpha" in key:
            out["alpha"] = key["alpha"]
        if "scale" in key:
            s = key["scale"]
            sx, sy = self.pair(s, line, "scale") if isinstance(s, list) else (s, s)
            out["scale"] = {"x": sx, "y": sy}
        if "rotate" in key:
            out["rotate"] = key["rotate"]
        if "visible" in key:
            out["visible"] = bool(key["visible"])
        return out


def theme(ctx):
    path = ctx.content / COMPONENTS
    if not path.exists():
        ctx.error(path, 0, "the theme's components are missing")
    doc = load(ctx, path)
    components = doc.get("components") or {}
    for word, values in components.items():
        if not isinstance(values, dict):
            ctx.error(path, components.lines[word], f"component {word} must be a mapping")
    return components, dict(doc.get("colors") or {})


def build(ctx):
    sources = ctx.sources("*/layouts/**/*.yaml")
    if not sources:
        return
    components, colors = theme(ctx)
    compiler = Compiler(ctx, components, colors, art.catalogue(ctx))
    for path in sources:
        feature = path.relative_to(ctx.content).parts[0]
        name = path.relative_to(ctx.content / feature / "layouts").with_suffix("")
        document = compiler.compile(path, load(ctx, path))
        text = json.dumps(document, ensure_ascii=False, indent=1, sort_keys=True) + "\n"
        ctx.write(ctx.out / OUT_DIR / feature / f"{name}.json", text, step="layouts")
    missing = art.missing_pictures(ctx, compiler.pictures)
    if missing:
        file, line, picture = missing[0]
        ctx.error(ctx.source / file, line, f"no art recipe draws {picture!r}")
    art.note_pictures(ctx, compiler.pictures)
