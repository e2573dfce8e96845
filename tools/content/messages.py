"""Messages: content/<feature>/messages.proto -> the description tables the codec runs on, and one header per feature.

A messages.proto is proto2 with two sections, `package c2s;` (requests) and `package s2c;` (server messages). A
message with the option `(nf.code)` is a message under that code; one without is a record that messages use as a
sub-record. All sections of one package are joined into one proto file (gen/proto/c2s.proto, s2c.proto; s2c may use
records of c2s) and compiled by protoc, so a name declared twice anywhere is an error at its line. Their descriptor set
(gen/proto/messages.desc) is what tests hand to libprotobuf, as an outside judge of the codec.

Outputs:
- content/messages.json: {"c2s": {name: code}, "s2c": {...}, "c2sData": {code: [types, names]}, "s2cData": {...}}.
  A type list holds one entry per field: a type letter, or [isRepeated, [inner entries]] for a sub-record; a name
  list holds the field's name, or [isRepeated, [name, inner names...]] for a sub-record.
- gen/messages/<feature>.h: one struct per message and record, absent fields as std::optional, and a static fields()
  that names each member for the codec's binding; gen/messages/All.h includes every feature and lists every message.
- gen/messages/<feature>.cpp: the feature's codec unit, where the binding of each of its structs is compiled, once.
  The header declares those bindings extern, so that no unit that sends or reads a message compiles them again.
"""
import importlib
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

STEP = "messages"
PACKAGES = ("c2s", "s2c")
PACKAGE_LINE = re.compile(r"^\s*package\s+(\w+)\s*;\s*(//.*)?$")
HEADER_LINE = re.compile(r"^\s*(syntax|import)\b")

# protobuf field type -> (type letter, C++ type): the forms that read back as written. Filled once protobuf loads.
SCALARS = {}



# Field names that are C++ keywords, or the names every message struct declares itself (its code), get a trailing
# underscore as members; the wire keeps the name as written.
CPP_KEYWORDS = {"typeid", "class", "new", "delete", "default", "template", "operator", "union", "register", "public",
                "private", "protected", "namespace", "this", "friend", "virtual", "explicit", "export", "auto",
                "code"}


def _member(field):
    return field + "_" if field in CPP_KEYWORDS else field

def _init_types(descriptor_pb2):
    F = descriptor_pb2.FieldDescriptorProto
    SCALARS.update({
        F.TYPE_INT32: ("v4", "std::int32_t"),
        F.TYPE_UINT32: ("v4", "std::uint32_t"),
        F.TYPE_SINT32: ("sv4", "std::int32_t"),
        F.TYPE_INT64: ("v8", "std::int64_t"),
        F.TYPE_UINT64: ("v8", "std::uint64_t"),
        F.TYPE_BOOL: ("b", "bool"),
        F.TYPE_FLOAT: ("f4", "float"),
        F.TYPE_STRING: ("s", "std::string"),
        F.TYPE_BYTES: ("s", "std::string"),
    })


class Source:
    """Where each line of a joined proto file came from."""

    def __init__(self):
        self.lines = []
        self.origin = []  # (path, line) per output line

    def add(self, text, origin=None):
        self.lines.append(text)
        self.origin.append(origin)

    def text(self):
        return "\n".join(self.lines) + "\n"


def _split(ctx, path, joined):
    """Adds the lines of each package section of one file to the joined sources, remembering their origin."""
    package = None
    lines = path.read_text(encoding="utf-8").splitlines()
    if not any(re.match(r'^\s*syntax\s*=\s*"proto2"\s*;', line) for line in lines):
        ctx.error(path, 1, 'a messages.proto says syntax = "proto2";')
    for number, line in enumerate(lines, 1):
        m = PACKAGE_LINE.match(line)
        if m:
            package = m.group(1)
            if package not in PACKAGES:
                ctx.error(path, number, f"package {package}: only c2s and s2c")
            continue
        if HEADER_LINE.match(line):
            continue
        if package is None:
            if line.strip() and not line.strip().startswith("//"):
                ctx.error(path, number, "declarations go after `package c2s;` or `package s2c;`")
            continue
        joined[package].add(line, (path, number))


def _compile(ctx, joined, workdir):
    proto_dir = ctx.gen / "proto"
    for package, source in joined.items():
        ctx.write(proto_dir / f"{package}.proto", source.text(), STEP)
    descriptor = Path(workdir) / "messages.desc"
    command = ["protoc", f"-I{proto_dir}", f"-I{ctx.content}", "-I/usr/include", "--include_imports", "--include_source_info",
               f"--descriptor_set_out={descriptor}", "c2s.proto", "s2c.proto"]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        located = []
        for line in run.stderr.splitlines():
            m = re.match(r"^(c2s|s2c)\.proto:(\d+):(\d+): (.*)$", line)
            if m and joined[m.group(1)].origin[int(m.group(2)) - 1]:
                located.append((joined[m.group(1)].origin[int(m.group(2)) - 1], m.group(4)))
        # A message declared twice also makes each of its fields a duplicate: name the message.
        located.sort(key=lambda e: not re.match(r'^"\w+" is already defined in "(c2s|s2c)"\.$', e[1]))
        if located:
            (path, line), reason = located[0]
            ctx.error(path, line, reason)
        ctx.error(ctx.content, 0, "protoc: " + run.stderr.strip())
    return descriptor


def _header(package):
    lines = ['syntax = "proto2";', f"package {package};", 'import "common/options.proto";']
    if package == "s2c":
        lines.append('import "c2s.proto";')
    return lines


def build(ctx):
    files = ctx.sources("*/messages.proto")
    if not files:
        return
    joined = {p: Source() for p in PACKAGES}
    for package in PACKAGES:
        for line in _header(package):
            joined[package].add(line)
    for path in files:
        _split(ctx, path, joined)

    with tempfile.TemporaryDirectory() as workdir:
        descriptor = _compile(ctx, joined, workdir)
        subprocess.run(["protoc", f"-I{ctx.content}", "-I/usr/include", f"--python_out={workdir}",
                        "common/options.proto"], check=True)
        sys.path.insert(0, workdir)
        try:
            from google.protobuf import descriptor_pb2
            options = importlib.import_module("common.options_pb2")
            data = Path(descriptor).read_bytes()
            ctx.write(ctx.gen / "proto" / "messages.desc", data, STEP)
            fds = descriptor_pb2.FileDescriptorSet.FromString(data)
        finally:
            sys.path.remove(workdir)
    _init_types(descriptor_pb2)
    model = Model(ctx, joined, options, descriptor_pb2)
    for fd in fds.file:
        if fd.package in PACKAGES and fd.name in ("c2s.proto", "s2c.proto"):
            model.add_file(fd)
    model.finish()
    ctx.write(ctx.out / "messages.json", model.tables(), STEP)
    for feature, text in model.headers().items():
        ctx.write(ctx.gen / "messages" / f"{feature}.h", text, STEP)
    for feature, text in model.codec_units().items():
        ctx.write(ctx.gen / "messages" / f"{feature}.cpp", text, STEP)


class Record:
    def __init__(self, package, path, proto, origin, parent=None):
        self.package, self.path, self.proto, self.origin, self.parent = package, path, proto, origin, parent
        self.code = None
        self.fields = []  # (name, letter or Record, repeated, cpp element type)
        self.nested = []

    @property
    def feature(self):
        return self.origin[0].parent.name

    @property
    def cpp(self):
        return "::" + self.package + "::" + "::".join(self.path)


class Model:
    def __init__(self, ctx, joined, options, descriptor_pb2):
        self.ctx, self.joined, self.options, self.pb = ctx, joined, options, descriptor_pb2
        self.records = {}  # ".c2s.ECHO" -> Record
        self.top = []
        self.lines = {}  # file name -> {location path: first line of its span}

    def locate(self, fd, path):
        """The (file, line) of a message or field, from the joined file's source info."""
        lines = self.lines.get(fd.name)
        if lines is None:
            # One pass over the file's locations: looking each up afresh took minutes over some 6,000 fields.
            lines = self.lines[fd.name] = {}
            for loc in fd.source_code_info.location:
                lines.setdefault(tuple(loc.path), loc.span[0])
        line = lines.get(tuple(path))
        return None if line is None else self.joined[fd.package].origin[line]

    def add_file(self, fd):
        for i, proto in enumerate(fd.message_type):
            self.top.append(self._add(fd, proto, [proto.name], [4, i], None))

    def _add(self, fd, proto, path, where, parent):
        origin = self.locate(fd, where)
        record = Record(fd.package, path, proto, origin, parent)
        record.where, record.fd = where, fd
        self.records["." + fd.package + "." + ".".join(path)] = record
        if proto.options.HasExtension(self.options.code):
            if parent is not None:
                self.ctx.error(origin[0], origin[1], "a nested record carries no message code")
            record.code = proto.options.Extensions[self.options.code]
        for j, inner in enumerate(proto.nested_type):
            record.nested.append(self._add(fd, inner, path + [inner.name], where + [3, j], record))
        return record

    def finish(self):
        F = self.pb.FieldDescriptorProto
        codes = {p: {} for p in PACKAGES}
        for record in self.records.values():
            fd, proto = record.fd, record.proto
            for k, field in enumerate(proto.field):
                origin = self.locate(fd, record.where + [2, k]) or record.origin
                if field.number != k + 1:
                    self.ctx.error(origin[0], origin[1],
                                   f"field {field.name} is number {field.number}: fields are numbered 1, 2, 3 ... in order")
                repeated = field.label == F.LABEL_REPEATED
                if field.type == F.TYPE_MESSAGE:
                    inner = self.records[field.type_name]
                    if repeated and len(inner.proto.field) == 1:
                        self.ctx.error(origin[0], origin[1],
                                       f"{field.name}: a repeated record of one field does not read back; give it two")
                    record.fields.append((field.name, inner, repeated, inner.cpp))
                    continue
                if field.type not in SCALARS:
                    self.ctx.error(origin[0], origin[1], f"{field.name}: this field type has no type letter")
                letter, cpp = SCALARS[field.type]
                if repeated:
                    packed = field.options.packed
                    if packed and letter not in ("v4", "v8"):
                        self.ctx.error(origin[0], origin[1], f"{field.name}: only int32 and int64 lists pack")
                    letter = ("p" if packed else "t") + letter
                record.fields.append((field.name, letter, repeated, cpp))
            if record.code is not None:
                seen = codes[record.package]
                if record.code in seen:
                    self.ctx.error(record.origin[0], record.origin[1],
                                   f"code 0x{record.code:04x} is also {seen[record.code]}")
                if not 0 < record.code < 0x10000:
                    self.ctx.error(record.origin[0], record.origin[1], "a message code lies in 1..0xffff")
                seen[record.code] = record.path[0]
        self._check_cycles()

    def _check_cycles(self):
        state = {}

        def visit(record):
            if state.get(id(record)) == 1:
                self.ctx.error(record.origin[0], record.origin[1], f"{record.path[-1]} contains itself")
            if state.get(id(record)) == 2:
                return
            state[id(record)] = 1
            for _, kind, _, _ in record.fields:
                if isinstance(kind, Record):
                    visit(kind)
            state[id(record)] = 2

        for record in self.records.values():
            visit(record)

    # --- description tables ------------------------------------------------------------------------------------
    def _types(self, record):
        return [[rep, self._types(kind)] if isinstance(kind, Record) else kind for _, kind, rep, _ in record.fields]

    def _names(self, record):
        return [[rep, [name] + self._names(kind)] if isinstance(kind, Record) else name
                for name, kind, rep, _ in record.fields]

    def tables(self):
        out = {"c2s": {}, "s2c": {}, "c2sData": {}, "s2cData": {}}
        for record in self.top:
            if record.code is None:
                continue
            out[record.package][record.path[0]] = record.code
            out[record.package + "Data"][str(record.code)] = [self._types(record), self._names(record)]
        for key in out:
            out[key] = dict(sorted(out[key].items()))
        return json.dumps(out, ensure_ascii=False, separators=(",", ":")) + "\n"

    # --- headers -----------------------------------------------------------------------------------------------
    def headers(self):
        features = sorted({r.feature for r in self.top})
        result = {}
        for feature in features:
            result[feature] = self._feature_header(feature)
        result["All"] = self._all_header(features)
        self._check_includes(features)
        return result

    def _structs(self, feature):
        """Every struct of a feature, messages and records, nested ones included, in declaration order."""
        out = []

        def visit(record):
            for inner in self._ordered(record.nested):
                visit(inner)
            out.append(record)

        for package in PACKAGES:
            for record in self._ordered([r for r in self.top if r.feature == feature and r.package == package]):
                visit(record)
        return out

    def codec_units(self):
        result = {}
        for feature in sorted({r.feature for r in self.top}):
            lines = [f"// Generated from content/{feature}/messages.proto by the content builder; edit the source instead.",
                     "// The codec's binding of each struct of this file, compiled here once.",
                     '#include "framework/net/Codec.h"', f'#include "messages/{feature}.h"', ""]
            lines += [f"NF_CODEC_INSTANTIATE({r.cpp});" for r in self._structs(feature)]
            result[feature] = "\n".join(lines) + "\n"
        return result

    def _deps(self, record):
        """Features whose records this one (and its nested records) use."""
        out = set()
        for _, kind, _, _ in record.fields:
            if isinstance(kind, Record):
                top = kind
                while top.parent:
                    top = top.parent
                out.add(top.feature)
        for inner in record.nested:
            out |= self._deps(inner)
        return out

    def _check_includes(self, features):
        graph = {f: set() for f in features}
        for record in self.top:
            graph[record.feature] |= self._deps(record) - {record.feature}
        state = {}

        def visit(feature, trail):
            if state.get(feature) == 1:
                path = self.ctx.content / feature / "messages.proto"
                self.ctx.error(path, 0, "features use each other's records in a circle: " + " -> ".join(trail))
            if state.get(feature) == 2:
                return
            state[feature] = 1
            for dep in sorted(graph[feature]):
                visit(dep, trail + [dep])
            state[feature] = 2

        for feature in features:
            visit(feature, [feature])

    def _ordered(self, records):
        """Records of one feature and package, each after those of the same scope that it uses."""
        done, out = set(), []

        def visit(record):
            if id(record) in done:
                return
            done.add(id(record))
            for _, kind, _, _ in record.fields:
                if isinstance(kind, Record) and kind in records:
                    visit(kind)
            out.append(record)

        for record in records:
            visit(record)
        return out

    def _struct(self, record, indent):
        pad = " " * indent
        member = _member
        if record.code is not None:
            # A message's own code and name are static members: fields of those names take the trailing underscore.
            member = lambda field: field + "_" if field in ("code", "name") else _member(field)
        name = record.path[-1]
        lines = [f"{pad}struct {name} {{"]
        if record.code is not None:
            lines.append(f"{pad}    static constexpr std::uint16_t code = 0x{record.code:04x};")
            lines.append(f'{pad}    static constexpr std::string_view name = "{name}";')
        for inner in self._ordered(record.nested):
            lines += self._struct(inner, indent + 4)
        for field, kind, repeated, cpp in record.fields:
            element = cpp
            if repeated:
                element = f"std::vector<{element}>"
            lines.append(f"{pad}    std::optional<{element}> {member(field)};")
        body = " ".join(f'v("{field}", &{name}::{member(field)});' for field, _, _, _ in record.fields)
        lines.append(f"{pad}    template <class V>")
        lines.append(f"{pad}    static void fields([[maybe_unused]] V&& v) {{ {body} }}".rstrip())
        lines.append(f"{pad}}};")
        return lines

    def _feature_header(self, feature):
        mine = [r for r in self.top if r.feature == feature]
        deps = set()
        for record in mine:
            deps |= self._deps(record)
        deps.discard(feature)
        source = f"content/{feature}/messages.proto"
        lines = ["#pragma once", f"// Generated from {source} by the content builder; edit the source instead.",
                 "#include <cstdint>", "#include <optional>", "#include <string>", "#include <string_view>",
                 "#include <vector>", "", '#include "framework/net/CodecBinding.h"']
        lines += [f'#include "messages/{dep}.h"' for dep in sorted(deps)]
        for package in PACKAGES:
            records = [r for r in mine if r.package == package]
            if not records:
                continue
            lines += ["", f"namespace {package} {{", ""]
            for record in self._ordered(records):
                lines += self._struct(record, 0)
                lines.append("")
            lines.append(f"}}  // namespace {package}")
        lines += ["", f"// The codec's bindings of these structs are compiled once, in messages/{feature}.cpp."]
        lines += [f"NF_CODEC_EXTERN({r.cpp});" for r in self._structs(feature)]
        return "\n".join(lines) + "\n"

    def _all_header(self, features):
        lines = ["#pragma once", "// Generated by the content builder: every message, for the server and the tests."]
        lines += [f'#include "messages/{f}.h"' for f in features]
        for package in PACKAGES:
            names = sorted(r.path[0] for r in self.top if r.package == package and r.code is not None)
            lines.append("")
            lines.append(f"// X(name) for every {package} message.")
            lines.append(f"#define NF_{package.upper()}_MESSAGES(X) " + " ".join(f"X({n})" for n in names))
        return "\n".join(lines) + "\n"
