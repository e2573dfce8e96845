#!/usr/bin/env python3
"""Each layer includes only the layers before it; the fight rules include no nodes or widgets; the game's lower parts
(model, common, connection, data) include no feature header beyond the allowances in tools/feature_includes.txt."""
import re
import subprocess
import sys

ORDER = ["host", "engine", "widgets", "framework", "game"]
RULES_FORBIDDEN = ("widgets/", "engine/", "framework/ui/", "game/fight/view/", "game/common/")
# What these need of a feature goes through the manager registry or a small interface (as model::HeroSources does).
LOWER = ("src/game/model/", "src/game/common/", "src/game/connection/", "src/game/data/")
ALLOWANCES = "tools/feature_includes.txt"


def read_allowances(text):
    pairs = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            path, target = line.split()
            pairs.append((path, target))
    return pairs


def allowances_on_main():
    """The allowances as main has them, or None when there is no main to compare with (or this is main)."""
    def git(*args):
        return subprocess.run(["git", *args], capture_output=True, text=True)
    base = git("merge-base", "HEAD", "main")
    head = git("rev-parse", "HEAD")
    if base.returncode != 0 or base.stdout == head.stdout:
        return None
    shown = git("show", f"{base.stdout.strip()}:{ALLOWANCES}")
    return read_allowances(shown.stdout) if shown.returncode == 0 else None


files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "src"],
                       capture_output=True, text=True, check=True).stdout.split()
allowed = read_allowances(open(ALLOWANCES, encoding="utf-8").read())
used = set()
faults = []
for path in files:
    if not path.endswith((".cpp", ".h")):
        continue
    parts = path.split("/")
    layer = parts[1] if len(parts) > 2 else None
    if layer not in ORDER:
        continue
    try:
        text = open(path, encoding="utf-8", errors="ignore").read()
    except FileNotFoundError:  # deleted but not yet staged
        continue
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
        if path.startswith(LOWER) and target.startswith("game/features/"):
            if (path, target) in allowed:
                used.add((path, target))
            else:
                faults.append(f"{path}:{number}: {path.split('/')[2]} may not include the feature header {target}; "
                              "reach the feature through the manager registry or a small interface of the lower part")
for pair in allowed:
    if pair not in used:
        faults.append(f"{ALLOWANCES}: '{pair[0]} {pair[1]}' is no longer included: remove the line")
on_main = allowances_on_main()
if on_main is not None:
    for pair in allowed:
        if pair not in on_main:
            faults.append(f"{ALLOWANCES}: '{pair[0]} {pair[1]}' is new: the allowances only shrink")
for fault in faults:
    print("layers:", fault)
sys.exit(1 if faults else 0)
