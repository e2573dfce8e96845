#!/usr/bin/env python3
"""The content builder: content/*/ sources -> build/content (data the client reads) and build/gen (C++ headers).

Each step is a module in tools/content with build(ctx). Steps run in ORDER; within a step, work is incremental:
outputs are rewritten only when their bytes change. An error names file, line and reason and stops the build.
"""
import argparse
import importlib
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content.context import Context, ContentError  # noqa: E402

# Messages first (tables and layouts may name message codes), then tables, texts (which check keys used by
# tables and layouts), layouts, and last the art that layouts name.
ORDER = ["messages", "tables", "texts", "layouts", "guides", "art", "sounds"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--gen", required=True, type=Path)
    parser.add_argument("--only", action="append", help="run only these steps")
    args = parser.parse_args()
    ctx = Context(args.source, args.out, args.gen)
    for name in ORDER:
        if args.only and name not in args.only:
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
    return 0


if __name__ == "__main__":
    sys.exit(main())
