#!/usr/bin/env python3
"""The content builder: content/*/ sources -> build/content (data the client reads) and build/gen (C++ headers).

Each step is a module in tools/content with build(ctx). Steps run in ORDER; within a step, work is incremental:
outputs are rewritten only when their bytes change. An error names file, line and reason and stops the build.

A whole build that succeeded leaves a stamp beside the output folder (in cache/, with the drawn art): the size and
time of every file it read and of every file it wrote. When none of them has changed since, the builder does nothing
and says so.
"""
import argparse
import importlib
import json
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content.context import Context, ContentError  # noqa: E402

# Messages first (tables and layouts may name message codes), then tables, texts (which check keys used by
# tables and layouts), layouts, and last the art that layouts name.
ORDER = ["messages", "tables", "texts", "layouts", "guides", "art", "sounds"]
# The steps that write the headers the code compiles against (build/gen): the build runs them alone first, so that
# compiling waits for them and not for the rest (the art above all), which runs beside the compilers.
HEADER_STEPS = ["messages", "tables"]


def inputs(ctx, headers=False):
    """Every file the steps may read: the content, the client's code (texts checks its keys), the builder itself and
    the icon set and fonts the art draws with; for the header steps, the content and the builder."""
    from content import art_fonts, art_recipes
    tools = Path(__file__).resolve().parent
    files = [Path(__file__).resolve()]
    folders = [ctx.content, tools / "content"]
    if not headers:
        files.append(art_recipes.ICON_FILE)
        folders += [ctx.source / "src", *art_fonts.FONT_DIRS]
    for folder in folders:
        if folder.is_dir():
            files += (p for p in folder.rglob("*") if p.is_file() and "__pycache__" not in p.parts)
    return sorted(set(files))


def signature(paths):
    """{path: [size, time]} of each path; a missing file is [-1, 0], so that one appearing counts as a change."""
    out = {}
    for path in paths:
        try:
            stat = Path(path).stat()
            out[str(path)] = [stat.st_size, stat.st_mtime_ns]
        except OSError:
            out[str(path)] = [-1, 0]
    return out


def write_mark(mark, ctx, read):
    """The mark and its dependency file (make's form, which Ninja reads): every file read and every folder they lie
    in, since a file added to a folder changes the folder's time."""
    if mark is None:
        return
    folders = sorted({str(p.parent) for p in read} | {str(ctx.content)})

    def escaped(path):
        return str(path).replace("$", "$$").replace("#", "\\#").replace(" ", "\\ ")

    names = " \\\n  ".join(escaped(p) for p in [*map(str, read), *folders])
    mark.parent.mkdir(parents=True, exist_ok=True)
    Path(f"{mark}.d").write_text(f"{escaped(mark)}: \\\n  {names}\n", encoding="utf-8")
    mark.write_text("", encoding="utf-8")


def unchanged(stamp_path, ctx, sources):
    try:
        stamp = json.loads(stamp_path.read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return False
    if stamp.get("folders") != [str(ctx.out), str(ctx.gen)] or stamp.get("inputs") != sources:
        return False
    outputs = stamp.get("outputs", {})
    return signature(outputs) == outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--gen", required=True, type=Path)
    parser.add_argument("--only", action="append", help="run only these steps")
    parser.add_argument("--headers", action="store_true", help="run only the steps that write build/gen")
    parser.add_argument("--mark", type=Path,
                        help="write this file once the run succeeds, and beside it (.d) the files the run read, so "
                             "that the build tool runs it again only when one of them changes")
    args = parser.parse_args()
    if args.headers:
        args.only = None
    ctx = Context(args.source, args.out, args.gen)
    steps = HEADER_STEPS if args.headers else args.only or ORDER
    kind = ".headers" if args.headers else ""
    stamp = ctx.out.parent / "cache" / f"{ctx.out.name}{kind}.stamp.json"
    read = inputs(ctx, args.headers)
    sources = None if args.only else signature(read)
    if sources is not None and unchanged(stamp, ctx, sources):
        ctx.progress("nothing changed")
        write_mark(args.mark, ctx, read)
        return 0
    stamp.unlink(missing_ok=True)  # a build that stops part way leaves no stamp behind it
    for name in ORDER:
        if name not in steps:
            continue
        try:
            step = importlib.import_module(f"content.{name}")
        except ModuleNotFoundError as missing:
            if missing.name == f"content.{name}":
                continue  # that kind of content has no builder yet
            raise
        started = time.monotonic()
        try:
            step.build(ctx)
        except ContentError as error:
            print(f"content: {error}", file=sys.stderr)
            return 1
        ctx.progress(f"{name}: {ctx.summary(name)} in {time.monotonic() - started:.1f}s")
    ctx.finish()
    if sources is not None:
        # The inputs are signed as they were before the build: one edited meanwhile is seen by the next build.
        stamp.parent.mkdir(parents=True, exist_ok=True)
        outputs = signature(sorted(ctx.written()))
        document = {"folders": [str(ctx.out), str(ctx.gen)], "inputs": sources, "outputs": outputs}
        stamp.write_text(json.dumps(document, indent=0), encoding="utf-8")
    write_mark(args.mark, ctx, read)
    return 0


if __name__ == "__main__":
    sys.exit(main())
