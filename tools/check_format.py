#!/usr/bin/env python3
"""Fails when a tracked C++ file differs from what clang-format makes of it; names each such file."""
import subprocess
import sys

files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "*.cpp", "*.h"],
                       capture_output=True, text=True, check=True).stdout.split()
bad = []
for chunk in range(0, len(files), 200):
    part = files[chunk:chunk + 200]
    if not part:
        continue
    out = subprocess.run(["clang-format", "--dry-run", "--Werror", *part], capture_output=True, text=True)
    if out.returncode != 0:
        bad.extend(sorted({line.split(":")[0] for line in out.stderr.splitlines() if ": error:" in line}))
for name in bad:
    print(f"format: {name} is not clang-formatted (run clang-format -i {name})")
sys.exit(1 if bad else 0)
