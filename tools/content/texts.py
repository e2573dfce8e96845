"""Texts: merges every content/<feature>/texts.yaml into one catalogue file the client reads.

A texts.yaml has two optional sections:

    texts:                        # the display catalogue
      common_tips: 提示            #   a text
      QUALITY_STR: [丁, 丙, 乙]     #   a list, position 1 first
      ResourceName: {3: 金币}       #   a table keyed by whole numbers
      RoundTitles: {1: [甲, 乙]}     #   a table of lists: an entry by number, then by position from 1
    errors:                       # the server's error codes
      OK: [0, 操作成功，无错误]       #   name: [code, text]
      BAN: 1017                   #   name: code (a code without a text of its own)

The step refuses, with file and line: a key defined twice, a malformed key or value, an error code used twice, an
error written under texts (a code and its text), and any key that is used but defined nowhere: literal keys passed
to text(), textList(), textListAt(), textAt(), textGridAt() or errorCode() in src/, `caption` fields of layouts,
and keys that earlier steps report in ctx.shared["text_refs"].
"""
import re

import yaml

OUTPUT = "texts/catalogue.txt"
HEADER = "ninefold-texts 1"
KEY = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
# How code names a catalogue key; the functions of game/data/Texts.h that take one.
CODE_USE = re.compile(r'\b(text|textList|textListAt|textAt|textGridAt|errorCode)\(\s*"([^"\\]*)"')
LAYOUT_TEXT_FIELDS = {"caption"}
CODE_SUFFIXES = (".cpp", ".h")


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def line_of(node):
    return node.start_mark.line + 1


def scalar(ctx, path, node, what):
    if not isinstance(node, yaml.ScalarNode):
        ctx.error(path, line_of(node), f"{what} must be a plain text")
    return node.value


def whole(ctx, path, node, what):
    value = scalar(ctx, path, node, what)
    if not re.fullmatch(r"-?\d+", value):
        ctx.error(path, line_of(node), f"{what} must be a whole number, not {value!r}")
    return int(value)


def mapping_items(ctx, path, node, what):
    if not isinstance(node, yaml.MappingNode):
        ctx.error(path, line_of(node), f"{what} must be a mapping")
    seen = {}
    for key_node, value_node in node.value:
        key = scalar(ctx, path, key_node, "a key")
        if key in seen:
            ctx.error(path, line_of(key_node), f"{key} is defined twice in this mapping (first at line {seen[key]})")
        seen[key] = line_of(key_node)
        yield key, key_node, value_node


class Catalogue:
    def __init__(self):
        self.entries = {}  # key -> (kind, value, where)
        self.errors = {}  # name -> (code, text or None, where)
        self.codes = {}  # code -> name

    def add_texts(self, ctx, path, node):
        for key, key_node, value in mapping_items(ctx, path, node, "texts"):
            where = f"{ctx.rel(path)}:{line_of(key_node)}"
            if not KEY.match(key):
                ctx.error(path, line_of(key_node), f"{key!r} is not a text key (letters, digits, underscores)")
            if key in self.entries:
                ctx.error(path, line_of(key_node), f"text {key} is already defined at {self.entries[key][2]}")
            if isinstance(value, yaml.ScalarNode):
                self.entries[key] = ("t", value.value, where)
            elif isinstance(value, yaml.SequenceNode):
                items = [scalar(ctx, path, item, f"an entry of {key}") for item in value.value]
                # [code, text] is how an error is written: under texts it would become a list, and the server's
                # refusal with that code would show no words.
                if len(items) == 2 and items[0].isdigit() and not items[1].isdigit():
                    ctx.error(path, line_of(key_node), f"{key} is a code and its text: an error, to go under errors")
                self.entries[key] = ("l", items, where)
            else:
                table, lists = {}, {}
                for number, number_node, item in mapping_items(ctx, path, value, key):
                    at = whole(ctx, path, number_node, f"a key of {key}")
                    if isinstance(item, yaml.SequenceNode):
                        lists[at] = [scalar(ctx, path, entry, f"an entry of {key}[{number}]") for entry in item.value]
                    else:
                        table[at] = scalar(ctx, path, item, f"{key}[{number}]")
                if table and lists:
                    ctx.error(path, line_of(key_node), f"{key} mixes texts and lists; give it one or the other")
                self.entries[key] = ("g", lists, where) if lists else ("m", table, where)

    def add_errors(self, ctx, path, node):
        for name, name_node, value in mapping_items(ctx, path, node, "errors"):
            line = line_of(name_node)
            if not KEY.match(name):
                ctx.error(path, line, f"{name!r} is not an error name")
            if name in self.errors:
                ctx.error(path, line, f"error {name} is already defined at {self.errors[name][2]}")
            if isinstance(value, yaml.SequenceNode):
                if len(value.value) != 2:
                    ctx.error(path, line, f"error {name} needs [code, text]")
                code = whole(ctx, path, value.value[0], f"the code of {name}")
                message = scalar(ctx, path, value.value[1], f"the text of {name}")
            else:
                code, message = whole(ctx, path, value, f"the code of {name}"), None
            if code in self.codes:
                ctx.error(path, line, f"error code {code} of {name} is already used by {self.codes[code]}")
            self.codes[code] = name
            self.errors[name] = (code, message, f"{ctx.rel(path)}:{line}")

    def data(self):
        lines = [HEADER]
        for key in sorted(self.entries):
            kind, value, _ = self.entries[key]
            if kind == "t":
                fields = ["t", key, value]
            elif kind == "l":
                fields = ["l", key, *value]
            elif kind == "g":
                lines.extend("\t".join(escape(f) for f in ["g", key, str(n), *value[n]]) for n in sorted(value))
                continue
            else:
                fields = ["m", key]
                for number in sorted(value):
                    fields += [str(number), value[number]]
            lines.append("\t".join(escape(f) for f in fields))
        for name in sorted(self.errors):
            code, message, _ = self.errors[name]
            lines.append("\t".join(["e", name, str(code)]))
            if message is not None:
                lines.append("\t".join(["x", str(code), escape(message)]))
        return "\n".join(lines) + "\n"


def code_uses(ctx):
    """(path, line, function, key) of every literal key in the client's code."""
    src = ctx.source / "src"
    if not src.is_dir():
        return
    for path in sorted(src.rglob("*")):
        if path.suffix not in CODE_SUFFIXES or not path.is_file():
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            for match in CODE_USE.finditer(line):
                yield path, number, match.group(1), match.group(2)


def layout_uses(ctx):
    """(path, line, key) of every text key that a layout names."""
    for path in ctx.sources("*/layouts/**/*.yaml"):
        try:
            root = yaml.compose(path.read_text(encoding="utf-8"))
        except yaml.YAMLError as error:
            mark = getattr(error, "problem_mark", None)
            ctx.error(path, mark.line + 1 if mark else 0, f"not YAML: {error}")
        stack = [root] if root is not None else []
        while stack:
            node = stack.pop()
            if isinstance(node, yaml.MappingNode):
                for key_node, value_node in node.value:
                    if (isinstance(key_node, yaml.ScalarNode) and key_node.value in LAYOUT_TEXT_FIELDS
                            and isinstance(value_node, yaml.ScalarNode)):
                        yield path, line_of(value_node), value_node.value
                    stack.append(value_node)
            elif isinstance(node, yaml.SequenceNode):
                stack.extend(node.value)


def build(ctx):
    catalogue = Catalogue()
    for path in ctx.sources("*/texts.yaml"):
        try:
            root = yaml.compose(path.read_text(encoding="utf-8"))
        except yaml.YAMLError as error:
            mark = getattr(error, "problem_mark", None)
            ctx.error(path, mark.line + 1 if mark else 0, f"not YAML: {error}")
        if root is None:
            continue
        for section, section_node, value in mapping_items(ctx, path, root, "a texts file"):
            if section == "texts":
                catalogue.add_texts(ctx, path, value)
            elif section == "errors":
                catalogue.add_errors(ctx, path, value)
            else:
                ctx.error(path, line_of(section_node), f"unknown section {section!r} (texts or errors)")

    kinds = {"text": "t", "textListAt": "l", "textList": "l", "textAt": "m", "textGridAt": "g"}
    for path, line, function, key in code_uses(ctx):
        if function == "errorCode":
            if key not in catalogue.errors:
                ctx.error(path, line, f"unknown error name {key!r}")
            continue
        entry = catalogue.entries.get(key)
        if entry is None:
            ctx.error(path, line, f"unknown text key {key!r}")
        if entry[0] != kinds[function]:
            ctx.error(path, line, f"{function}() of {key!r}, which is a {dict(t='text', l='list', m='table', g='table of lists')[entry[0]]}")
    for path, line, key in layout_uses(ctx):
        if catalogue.entries.get(key, ("",))[0] != "t":
            ctx.error(path, line, f"unknown text key {key!r}")
    for path, line, key in ctx.shared.get("text_refs", []):
        if key not in catalogue.entries:
            ctx.error(path, line, f"unknown text key {key!r}")

    ctx.shared["texts"] = set(catalogue.entries)
    ctx.shared["error_names"] = {name: code for name, (code, _, _) in catalogue.errors.items()}
    ctx.write(ctx.out / OUTPUT, catalogue.data(), step="texts")
