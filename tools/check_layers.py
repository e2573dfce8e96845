#!/usr/bin/env python3
"""Each layer includes only the layers before it; the fight rules include no nodes or widgets."""
import re
import subprocess
import sys

ORDER = ["host", "engine", "widgets", "framework", "game"]
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([a-z_]+)/', re.M)
RULES_FORBIDDEN = ("widgets/", "engine/", "framework/ui/", "game/fight/view/", "game/common/")

files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "src"],
                       capture_output=True, text=True, check=True).stdout.split()
faults = []
for path in files:
    if not path.endswith((".cpp", ".h")):
        continue
    parts = path.split("/")
    layer = parts[1] if len(parts) > 2 else None
    if layer not in ORDER:
        continue
    text = open(path, encoding="utf-8", errors="ignore").read()
    for number, line in enumerate(text.splitlines(), 1):
        m = re.match(r'\s*#\s*include\s*["<]([^">]+)[">]', line)
        if not m:
            continue
        target = m.group(1)
        top = target.split("/")[0]
        if top in ORDER and ORDER.index(top) > ORDER.index(layer):
            faults.append(f"{path}:{number}: {layer} may not include {target}")
        if path.startswith("src/game/fight/rules/") and target.startswith(RULES_FORBIDDEN):
            faults.append(f"{path}:{number}: the fight rules may not include {target}")
for fault in faults:
    print("layers:", fault)
sys.exit(1 if faults else 0)
