"""Skeletons: the fighters' shared rigs and the effects, written as skeleton documents (docs/skeleton.md).

A rig is a tree of bones carrying the parts that the art step drew (rig/<build>/*.png, a head and a weapon), with one
set of movements for every build: the fight asks for "stand", "move", "pose2", "back", "pugong", "nuji", "aida",
"win" and "die", and the battle player for "attack", "skill", "hit" and "huanhu", so both names are there.

Effects are small armatures of effect pieces (effect/piece/*.png) moved by a few keys; each effect file holds the
armature "<name>_anim", as the game asks for it. A preview of every rig pose and effect goes on the contact sheet.
"""
import json
import math
from xml.sax.saxutils import escape

FPS = 24

# Setup pose of a standing fighter, facing right: rotations in degrees clockwise, as the engine turns nodes.
STANCE = {"leg_b_up": 14, "leg_b_low": -8, "leg_f_up": -16, "leg_f_low": 10, "arm_b_up": 30, "arm_b_low": -50,
          "arm_f_up": -25, "arm_f_low": -60, "weapon": 100, "torso": 4, "head": -4}


def rig_movements():
    """The movements of every rig, as (name, frames, loop, bone keys, events). Keys offset the stance."""
    def k(f, ease=None, **v):
        key = {"f": f, **{n: round(x, 2) for n, x in v.items()}}
        if ease:
            key["ease"] = ease
        return key

    sine = "ease.sine.in.out"
    stand = {"torso": [k(0, sine), k(12, sine, r=2.5), k(24)],
             "head": [k(0, sine), k(12, sine, r=-2), k(24)],
             "hip": [k(0, sine), k(12, sine, y=-1.5), k(24)],
             "arm_f_low": [k(0, sine), k(12, sine, r=-6), k(24)],
             "arm_b_low": [k(0, sine), k(12, sine, r=5), k(24)]}
    run = {"hip": [k(0), k(3, y=3), k(6), k(9, y=3), k(12)],
           "torso": [k(0, r=12), k(12, r=12)],
           "leg_f_up": [k(0, r=-30), k(6, r=40), k(12, r=-30)],
           "leg_f_low": [k(0, r=10), k(3, r=50), k(6, r=10), k(12, r=10)],
           "leg_b_up": [k(0, r=40), k(6, r=-30), k(12, r=40)],
           "leg_b_low": [k(0, r=10), k(9, r=50), k(12, r=10)],
           "arm_f_up": [k(0, r=30), k(6, r=-30), k(12, r=30)],
           "arm_b_up": [k(0, r=-40), k(6, r=20), k(12, r=-40)]}
    back = {b: [dict(key, r=-key.get("r", 0) * 0.6) if b == "torso" else key for key in keys]
            for b, keys in run.items()}
    strike = {"torso": [k(0), k(6, r=-14), k(10, r=22), k(18)],
              "arm_f_up": [k(0), k(6, r=90), k(10, r=-70), k(14, r=-70), k(18)],
              "arm_f_low": [k(0), k(6, r=40), k(10, r=50), k(14, r=50), k(18)],
              "arm_b_up": [k(0), k(6, r=-30), k(10, r=40), k(18)],
              "leg_f_up": [k(0), k(10, r=-20), k(18)],
              "root": [k(0), k(10, x=10), k(18)]}
    skill = {"root": [k(0), k(8, y=0), k(14, y=46, r=-6), k(20, y=30, x=16), k(26), k(30)],
             "torso": [k(0), k(8, r=-18), k(14, r=-30), k(20, r=16), k(26), k(30)],
             "leg_f_up": [k(0), k(8, r=20), k(14, r=-60), k(20, r=-105), k(24, r=-90), k(30)],
             "leg_f_low": [k(0), k(8, r=40), k(14, r=60), k(20, r=-5), k(24), k(30)],
             "leg_b_up": [k(0), k(8, r=-20), k(14, r=30), k(20, r=20), k(30)],
             "leg_b_low": [k(0), k(14, r=60), k(20, r=30), k(30)],
             "arm_f_up": [k(0), k(14, r=-120), k(20, r=60), k(30)],
             "arm_b_up": [k(0), k(14, r=100), k(20, r=-40), k(30)]}
    hit = {"root": [k(0), k(3, x=-10), k(10)],
           "torso": [k(0), k(3, r=-16), k(10)],
           "head": [k(0), k(3, r=-14), k(10)],
           "arm_f_up": [k(0), k(3, r=30), k(10)],
           "arm_b_up": [k(0), k(3, r=-20), k(10)]}
    win = {"arm_f_up": [k(0), k(8, r=-140), k(24, r=-140)],
           "arm_f_low": [k(0), k(8, r=40), k(24, r=40)],
           "torso": [k(0), k(8, r=-6), k(16, r=-2), k(24, r=-6)],
           "hip": [k(0), k(8, y=4), k(16), k(24, y=4)]}
    die = {"root": [k(0), k(6, r=-12, x=-6), k(16, r=-86, x=-26, y=-4), k(20, r=-84, x=-26, y=-4)],
           "torso": [k(0), k(6, r=-20), k(16, r=4)],
           "head": [k(0), k(8, r=-30), k(16, r=-6)],
           "leg_f_up": [k(0), k(10, r=-40), k(16, r=-10)],
           "arm_f_up": [k(0), k(10, r=-80), k(16, r=-40)],
           "arm_b_up": [k(0), k(10, r=-90), k(16, r=-120)]}
    hit_event = [{"f": 10, "name": "hit"}]
    return [
        ("stand", 24, True, stand, []),
        ("move", 12, True, run, []),
        ("pose2", 12, True, run, []),
        ("back", 12, True, back, []),
        ("pugong", 18, False, strike, hit_event),
        ("nuji", 30, False, skill, [{"f": 20, "name": "hit"}]),
        ("aida", 10, False, hit, []),
        ("win", 24, False, win, []),
        ("die", 20, False, die, []),
        ("attack", 18, False, strike, hit_event),
        ("skill", 30, False, skill, [{"f": 20, "name": "hit"}]),
        ("hit", 10, False, hit, []),
        ("huanhu", 24, False, win, []),
    ]


def _distance(a, b):
    return round(math.hypot(b[0] - a[0], b[1] - a[1]), 2)


def rig(build, frames, head="band", weapon="sword", aliases=None):
    """The armature of one build. frames: picture name -> atlas frame (with pivot and joint)."""
    if build == "beast":
        return beast_rig(frames)
    def part(name):
        f = frames[name]
        return {"picture": name, "pivot": f["pivot"]}, f

    parts, f = {}, {}
    for kind in ("torso", "upper_arm", "lower_arm", "upper_leg", "lower_leg"):
        parts[kind], f[kind] = part(f"rig/{build}/{kind}.png")
    parts["head"], f["head"] = part(f"rig/head/{head}.png")
    parts["weapon"], f["weapon"] = part(f"rig/weapon/{weapon}.png")
    up_leg, low_leg = (_distance(f[k]["pivot"], f[k]["joint"]) for k in ("upper_leg", "lower_leg"))
    up_arm, low_arm = (_distance(f[k]["pivot"], f[k]["joint"]) for k in ("upper_arm", "lower_arm"))
    torso = _distance(f["torso"]["pivot"], f["torso"]["joint"])
    foot = f["lower_leg"]["h"] - f["lower_leg"]["joint"][1] - 4
    hip_y = round(up_leg + low_leg + foot, 1)
    s = STANCE
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": hip_y},
        {"name": "leg_b_up", "parent": "hip", "x": -3, "rotation": s["leg_b_up"], "length": up_leg},
        {"name": "leg_b_low", "parent": "leg_b_up", "y": -up_leg, "rotation": s["leg_b_low"], "length": low_leg},
        {"name": "leg_f_up", "parent": "hip", "x": 3, "rotation": s["leg_f_up"], "length": up_leg},
        {"name": "leg_f_low", "parent": "leg_f_up", "y": -up_leg, "rotation": s["leg_f_low"], "length": low_leg},
        {"name": "torso", "parent": "hip", "rotation": s["torso"], "length": torso},
        {"name": "head", "parent": "torso", "y": torso, "rotation": s["head"]},
        {"name": "arm_b_up", "parent": "torso", "x": -2, "y": torso - 6, "rotation": s["arm_b_up"], "length": up_arm},
        {"name": "arm_b_low", "parent": "arm_b_up", "y": -up_arm, "rotation": s["arm_b_low"], "length": low_arm},
        {"name": "arm_f_up", "parent": "torso", "x": 2, "y": torso - 6, "rotation": s["arm_f_up"], "length": up_arm},
        {"name": "arm_f_low", "parent": "arm_f_up", "y": -up_arm, "rotation": s["arm_f_low"], "length": low_arm},
        {"name": "weapon", "parent": "arm_f_low", "y": -low_arm, "rotation": s["weapon"]},
    ]
    shade = "#cfcfcf"  # the far limbs sit a little darker
    slots = [
        {"name": "arm_b_up", "bone": "arm_b_up", "part": "upper_arm", "color": shade},
        {"name": "arm_b_low", "bone": "arm_b_low", "part": "lower_arm", "color": shade},
        {"name": "leg_b_up", "bone": "leg_b_up", "part": "upper_leg", "color": shade},
        {"name": "leg_b_low", "bone": "leg_b_low", "part": "lower_leg", "color": shade},
        {"name": "leg_f_up", "bone": "leg_f_up", "part": "upper_leg"},
        {"name": "leg_f_low", "bone": "leg_f_low", "part": "lower_leg"},
        {"name": "torso", "bone": "torso", "part": "torso"},  # after the legs: the robe's skirt covers the thighs
        {"name": "head", "bone": "head", "part": "head"},
        {"name": "weapon", "bone": "weapon", "part": "weapon"},
        {"name": "arm_f_up", "bone": "arm_f_up", "part": "upper_arm"},
        {"name": "arm_f_low", "bone": "arm_f_low", "part": "lower_arm"},
    ]
    movements = []
    for name, length, loop, keys, events in rig_movements():
        m = {"name": name, "frames": length, "loop": loop, "bones": keys}
        if events:
            m["events"] = events
        movements.append(m)
    for alias, target in (aliases or {}).items():  # other names a caller plays, such as a loading veil's "animation"
        found = next((m for m in movements if m["name"] == target), None)
        if found is None:
            raise KeyError(target)
        movements.append(dict(found, name=alias))
    height = round(hip_y + torso + f["head"]["h"], 0)
    return {"fps": FPS, "size": [90, height], "bones": bones, "slots": slots, "parts": parts,
            "movements": movements}


def beast_movements():
    """The four-legged rig's movements, under the same names as the fighters'."""
    def k(f, ease=None, **v):
        key = {"f": f, **{n: round(x, 2) for n, x in v.items()}}
        if ease:
            key["ease"] = ease
        return key

    sine = "ease.sine.in.out"
    stand = {"torso": [k(0, sine), k(12, sine, sy=1.03), k(24)], "head": [k(0, sine), k(12, sine, r=-4), k(24)],
             "tail": [k(0, sine), k(12, sine, r=14), k(24)]}
    trot = {"hip": [k(0), k(3, y=3), k(6), k(9, y=3), k(12)],
            "leg_ff_up": [k(0, r=-30), k(6, r=30), k(12, r=-30)], "leg_fb_up": [k(0, r=30), k(6, r=-30), k(12, r=30)],
            "leg_bf_up": [k(0, r=30), k(6, r=-30), k(12, r=30)], "leg_bb_up": [k(0, r=-30), k(6, r=30), k(12, r=-30)],
            "leg_ff_low": [k(0, r=20), k(3, r=50), k(6, r=10), k(12, r=20)],
            "leg_bf_low": [k(0, r=10), k(9, r=50), k(12, r=10)],
            "tail": [k(0, r=-10), k(6, r=10), k(12, r=-10)]}
    pounce = {"root": [k(0), k(6, x=-6), k(10, x=24, y=14), k(18)],
              "torso": [k(0), k(6, r=8), k(10, r=-14), k(18)],
              "leg_ff_up": [k(0), k(6, r=20), k(10, r=-70), k(18)], "leg_fb_up": [k(0), k(6, r=20), k(10, r=-60), k(18)],
              "head": [k(0), k(6, r=10), k(10, r=-16), k(18)]}
    leap = {"root": [k(0), k(8, x=-6), k(16, x=30, y=50, r=-10), k(22, x=36, y=12), k(30)],
            "leg_ff_up": [k(0), k(16, r=-80), k(22, r=-40), k(30)], "leg_fb_up": [k(0), k(16, r=-70), k(30)],
            "leg_bf_up": [k(0), k(16, r=60), k(30)], "leg_bb_up": [k(0), k(16, r=70), k(30)],
            "head": [k(0), k(16, r=-20), k(30)], "tail": [k(0), k(16, r=30), k(30)]}
    hit = {"root": [k(0), k(3, x=-10), k(10)], "torso": [k(0), k(3, r=8), k(10)], "head": [k(0), k(3, r=16), k(10)]}
    roar = {"head": [k(0), k(6, r=-30), k(18, r=-30), k(24)], "torso": [k(0), k(6, r=-6), k(24)],
            "tail": [k(0), k(6, r=30), k(24)]}
    die = {"root": [k(0), k(8, r=-20, x=-4), k(16, r=-80, y=-6, x=-10), k(20, r=-78, y=-6, x=-10)],
           "head": [k(0), k(16, r=20)], "tail": [k(0), k(16, r=-30)]}
    hit_event = [{"f": 10, "name": "hit"}]
    return [("stand", 24, True, stand, []), ("move", 12, True, trot, []), ("pose2", 12, True, trot, []),
            ("back", 12, True, trot, []), ("pugong", 18, False, pounce, hit_event),
            ("nuji", 30, False, leap, [{"f": 22, "name": "hit"}]), ("aida", 10, False, hit, []),
            ("win", 24, False, roar, []), ("die", 20, False, die, []), ("attack", 18, False, pounce, hit_event),
            ("skill", 30, False, leap, [{"f": 22, "name": "hit"}]), ("hit", 10, False, hit, []),
            ("huanhu", 24, False, roar, [])]


def beast_rig(frames):
    """The four-legged rig: a body on four two-part legs, a head in front and a tail behind."""
    def part(name):
        f = frames[f"rig/beast/{name}.png"]
        return {"picture": f"rig/beast/{name}.png", "pivot": f["pivot"]}, f

    parts, f = {}, {}
    for kind in ("torso", "head", "upper_leg", "lower_leg", "tail"):
        parts[kind], f[kind] = part(kind)
    up, low = (_distance(f[n]["pivot"], f[n]["joint"]) for n in ("upper_leg", "lower_leg"))
    foot = f["lower_leg"]["h"] - f["lower_leg"]["joint"][1] - 3
    body_w = f["torso"]["sw"]
    hip_y = round(up + low + foot + 6, 1)
    bones = [{"name": "root"}, {"name": "hip", "parent": "root", "y": hip_y},
             {"name": "torso", "parent": "hip"},
             {"name": "head", "parent": "torso", "x": round(body_w * 0.36, 1), "y": 6},
             {"name": "tail", "parent": "torso", "x": round(-body_w * 0.42, 1), "y": 8, "rotation": 130}]
    slots = []
    for leg, x in (("bb", -0.3), ("fb", 0.3), ("bf", -0.26), ("ff", 0.34)):  # far pair first, then the near pair
        bones.append({"name": f"leg_{leg}_up", "parent": "torso", "x": round(body_w * x, 1), "y": -8, "length": up})
        bones.append({"name": f"leg_{leg}_low", "parent": f"leg_{leg}_up", "y": -up, "length": low})
    shade = "#cfcfcf"
    slots += [{"name": f"leg_{leg}_{seg}", "bone": f"leg_{leg}_{seg}", "part": f"{seg}er_leg".replace("uper", "upper")
               .replace("lowerer", "lower"), "color": shade} for leg in ("bb", "fb") for seg in ("up", "low")]
    slots += [{"name": "tail", "bone": "tail", "part": "tail"}, {"name": "torso", "bone": "torso", "part": "torso"},
              {"name": "head", "bone": "head", "part": "head"}]
    slots += [{"name": f"leg_{leg}_{seg}", "bone": f"leg_{leg}_{seg}", "part": "upper_leg" if seg == "up" else "lower_leg"}
              for leg in ("bf", "ff") for seg in ("up", "low")]
    for slot in slots[:4]:
        slot["part"] = "upper_leg" if slot["name"].endswith("_up") else "lower_leg"
    movements = [dict(name=n, frames=fr, loop=lo, bones=b, **({"events": e} if e else {}))
                 for n, fr, lo, b, e in beast_movements()]
    return {"fps": FPS, "size": [body_w + 40, round(hip_y + f["torso"]["sh"] + 10)], "bones": bones, "slots": slots,
            "parts": parts, "movements": movements}


# ---- effects -----------------------------------------------------------------------------------------------------

def effect(recipe, params):
    """An effect armature from a recipe: a few slots of pieces and one or more movements."""
    def k(f, ease=None, **v):
        key = {"f": f, **v}
        if ease:
            key["ease"] = ease
        return key

    pieces = params.get("pieces", {})
    out = "ease.quad.out"
    if recipe == "hit":  # a burst that pops and fades, with a glow behind it
        burst = params.get("piece", "effect/piece/burst.png")
        slots = [("glow", pieces.get("glow", "effect/piece/glow_gold.png")), ("burst", burst)]
        moves = [("animation", 12, False,
                  {"glow": [k(0, out, sx=0.3, sy=0.3), k(6, sx=1.2, sy=1.2)],
                   "burst": [k(0, out, sx=0.2, sy=0.2, r=0), k(4, sx=1.1, sy=1.1, r=10), k(12, sx=1.25, sy=1.25, r=20)]},
                  {"glow": [k(0, alpha=0.9), k(12, alpha=0)], "burst": [k(0), k(6, alpha=1), k(12, alpha=0)]},
                  [{"f": 2, "name": "hit"}])]
    elif recipe == "slash":
        slots = [("slash", params.get("piece", "effect/piece/slash.png"))]
        moves = [("animation", 10, False, {"slash": [k(0, out, r=-60, sx=0.6, sy=0.6), k(5, r=10, sx=1.1, sy=1.1),
                                                k(10, r=25, sx=1.2, sy=1.2)]},
                  {"slash": [k(0, alpha=0.2), k(3, alpha=1), k(10, alpha=0)]}, [{"f": 3, "name": "hit"}])]
    elif recipe == "pulse":  # a glow and a ring that breathe: ready marks, highlights, buffs
        glow = params.get("piece", "effect/piece/glow_gold.png")
        slots = [("glow", glow), ("ring", pieces.get("ring", "effect/piece/ring_gold.png"))]
        n = int(params.get("frames", 24))
        moves = [("animation", n, True, {"glow": [k(0, "ease.sine.in.out", sx=0.85, sy=0.85), k(n // 2, "ease.sine.in.out",
                                                                                             sx=1.1, sy=1.1), k(n)],
                                     "ring": [k(0, out, sx=0.5, sy=0.5), k(n, sx=1.3, sy=1.3)]},
                  {"glow": [k(0, alpha=0.6), k(n // 2, alpha=1), k(n, alpha=0.6)],
                   "ring": [k(0, alpha=1), k(n, alpha=0)]}, [])]
        # Further animations breathe half a cycle later, so that neighbours asked for by index do not pulse together.
        for index in range(1, int(params.get("animations", 1))):
            moves.append((f"animation{index}", n, True,
                          {"glow": [k(0, "ease.sine.in.out", sx=1.1, sy=1.1), k(n // 2, "ease.sine.in.out",
                                                                              sx=0.85, sy=0.85), k(n, sx=1.1, sy=1.1)],
                           "ring": [k(0, sx=0.9, sy=0.9), k(n // 2, sx=1.3, sy=1.3), k(n // 2 + 1, out, sx=0.5, sy=0.5),
                                    k(n, sx=0.9, sy=0.9)]},
                          {"glow": [k(0, alpha=1), k(n // 2, alpha=0.6), k(n, alpha=1)],
                           "ring": [k(0, alpha=0.5), k(n // 2, alpha=0), k(n // 2 + 1, alpha=1), k(n, alpha=0.5)]}, []))
    elif recipe == "halo":  # a ring that springs out from an icon's rim and fades, leaving what it rings in sight
        slots = [("ring", params.get("piece", "effect/piece/ring_gold.png"))]
        n = int(params.get("frames", 24))
        # At three quarters the ring's bright band lies on the rim of an icon its size: it never crosses the middle.
        moves = [("animation", n, True, {"ring": [k(0, out, sx=0.75, sy=0.75), k(n, sx=1.3, sy=1.3)]},
                  {"ring": [k(0, alpha=1), k(n, alpha=0)]}, [])]
    elif recipe == "rays":  # turning light behind a reward, with sparks
        slots = [("rays", params.get("piece", "effect/piece/rays.png")), ("glow", "effect/piece/glow_gold.png"),
                 ("spark", "effect/piece/spark.png")]
        moves = [("animation", 48, True, {"rays": [k(0, r=0), k(48, r=45)],
                                      "glow": [k(0, "ease.sine.in.out"), k(24, sx=1.15, sy=1.15), k(48)],
                                      "spark": [k(0, x=-40, y=30, sx=0.5, sy=0.5), k(24, x=40, y=-20, sx=1, sy=1),
                                                k(48, x=-40, y=30, sx=0.5, sy=0.5)]},
                  {"spark": [k(0, alpha=0), k(12, alpha=1), k(36, alpha=1), k(48, alpha=0)]}, [])]
    elif recipe == "smash":  # a hammer strikes an egg three times and the egg bursts in light; index i shows egg i
        eggs = params["eggs"]
        slots = [("glow", "effect/piece/glow_gold.png")] + [(f"egg{i}", e) for i, e in enumerate(eggs)] + \
            [("hammer", params["hammer"]), ("burst", params.get("piece", "effect/piece/burst.png"))]
        strikes = [10, 28, 46]
        hammer = [k(0, out, x=90, y=90, r=40)]
        for f in strikes:
            hammer += [k(f - 6, "ease.quad.in", x=90, y=90, r=40), k(f, x=40, y=40, r=-20), k(f + 4, out, x=70, y=70, r=10)]
        hammer += [k(60, x=90, y=90, r=40), k(72, x=90, y=90, r=40)]
        egg = [k(0, sx=1, sy=1, r=0)]
        for f in strikes:
            egg += [k(f, sx=1.08, sy=0.92, r=-6), k(f + 5, sx=1, sy=1, r=4)]
        egg += [k(56, sx=1, sy=1, r=0), k(62, out, sx=1.3, sy=1.3), k(72, sx=1.5, sy=1.5)]
        bones = {"hammer": hammer, "burst": [k(0, sx=0.2, sy=0.2), k(56, out, sx=0.2, sy=0.2), k(66, sx=2.2, sy=2.2),
                                             k(72, sx=2.6, sy=2.6, r=30)],
                 "glow": [k(0, sx=1, sy=1), k(56, out, sx=1, sy=1), k(66, sx=3, sy=3), k(72, sx=3.4, sy=3.4)]}
        moves = []
        for index in range(len(eggs)):
            alpha = {"hammer": [k(0, alpha=1), k(56, alpha=1), k(62, alpha=0)],
                     "burst": [k(0, alpha=0), k(56, alpha=0), k(60, alpha=1), k(72, alpha=0)],
                     "glow": [k(0, alpha=0.4), k(56, alpha=0.5), k(62, alpha=1), k(72, alpha=0)]}
            for i in range(len(eggs)):
                alpha[f"egg{i}"] = [k(0, alpha=1), k(58, alpha=1), k(66, alpha=0)] if i == index else [k(0, alpha=0)]
            moves.append(("animation" if index == 0 else f"animation{index}", 72, False,
                          {**bones, **{f"egg{i}": egg for i in range(len(eggs))}}, alpha, []))
        return slots, moves
    elif recipe == "creature":  # a figure that walks, trots, flinches and bounds away: 0 walk, 1 trot, 2 hit, 3 leave
        slots = [("body", params["piece"])]
        bob = "ease.sine.in.out"
        moves = [("animation", 24, True, {"body": [k(0, bob), k(6, bob, y=6, r=-3), k(12, bob), k(18, bob, y=6, r=3),
                                                  k(24)]}, {}, []),
                 ("animation1", 12, True, {"body": [k(0, bob), k(3, bob, y=10, r=-5), k(6, bob), k(9, bob, y=10, r=5),
                                                   k(12)]}, {}, []),
                 ("animation2", 8, True, {"body": [k(0, x=-6, r=6, sx=1.04, sy=0.96), k(4, x=6, r=-6), k(8, x=-6, r=6)]},
                  {}, []),
                 ("animation3", 24, False, {"body": [k(0, out), k(8, y=40, r=-10, sx=1.1, sy=1.1),
                                                     k(24, x=160, y=10, r=-30, sx=0.6, sy=0.6)]},
                  {"body": [k(0, alpha=1), k(12, alpha=1), k(24, alpha=0)]}, [])]
        return slots, moves
    elif recipe == "spin":  # the loading veil's turning disc
        slots = [("disc", params.get("piece", "effect/piece/taiji.png"))]
        moves = [("animation", 24, True, {"disc": [k(0, r=0), k(24, r=360)]}, {}, [])]
    elif recipe == "banner":  # a picture that slams in, holds and fades: the fight begins, ends, runs out of time
        picture = params["picture"]
        slots = [("glow", "effect/piece/glow_gold.png"), ("banner", picture)]
        moves = [("animation", 36, False, {"banner": [k(0, "ease.back.out", sx=2.4, sy=2.4), k(8, sx=1, sy=1), k(28),
                                                 k(36, sx=1.1, sy=1.1)],
                                      "glow": [k(0, sx=0.5, sy=0.5), k(10, sx=3, sy=1.2), k(36, sx=3.4, sy=1.3)]},
                  {"banner": [k(0, alpha=0), k(6, alpha=1), k(28, alpha=1), k(36, alpha=0)],
                   "glow": [k(0, alpha=0), k(8, alpha=0.9), k(36, alpha=0)]}, [])]
        if params.get("hold") or params.get("stars"):
            # A result's announcement stays on its last frame; with stars, animation i lands 3 - i of them, one
            # at a time, under the word (at 36 frames a second: 0.7, 0.9 and 1.2 s).
            star = params.get("star", "effect/word/star.png")
            lands, length = [25, 32, 43], 48
            banner = [k(0, "ease.back.out", sx=2.4, sy=2.4), k(8, sx=1, sy=1), k(length)]
            glow = [k(0, sx=0.5, sy=0.5), k(10, sx=3, sy=1.2), k(length, sx=3.4, sy=1.3)]
            fades = {"banner": [k(0, alpha=0), k(6, alpha=1), k(length, alpha=1)],
                     "glow": [k(0, alpha=0), k(8, alpha=0.9), k(length, alpha=0.4)]}
            count = 3 if params.get("stars") or params.get("plan") else 0
            slots += [(f"star{n}", star) for n in range(1, count + 1)]
            # A plan gives each animation the stars already held (shown from the start) and the ones it lands.
            plan = params.get("plan") or [[0, max(0, count - i)] for i in range(int(params.get("animations", 1)))]
            moves = []
            for index, (held, won) in enumerate(plan):
                shown = min(count, held + won)
                bones = {"banner": banner, "glow": glow}
                alphas = dict(fades)
                for n in range(1, count + 1):
                    x = (n - 2) * 84
                    if n <= held:
                        bones[f"star{n}"] = [k(0, x=x, y=-78)]
                        alphas[f"star{n}"] = [k(0, alpha=0), k(8, alpha=1), k(length, alpha=1)]
                    elif n <= shown:
                        at = lands[n - held - 1]
                        bones[f"star{n}"] = [k(0, x=x, y=-78, sx=2.6, sy=2.6), k(at - 4, x=x, y=-78, sx=2.6, sy=2.6),
                                             k(at, "ease.back.out", x=x, y=-78, sx=1, sy=1), k(length, x=x, y=-78)]
                        alphas[f"star{n}"] = [k(0, alpha=0), k(at - 4, alpha=0), k(at, alpha=1), k(length, alpha=1)]
                    else:
                        bones[f"star{n}"] = [k(0, x=x, y=-78)]
                        alphas[f"star{n}"] = [k(0, alpha=0.25)]
                moves.append(("animation" if index == 0 else f"animation{index}", length, False, bones, alphas, []))
            return slots, moves
    elif recipe == "rise":  # light that rises: level ups, unlocks, growth
        slots = [("glow", params.get("piece", "effect/piece/glow_gold.png")), ("ring", "effect/piece/ring_gold.png"),
                 ("spark", "effect/piece/spark.png")]
        moves = [("animation", 24, False, {"glow": [k(0, out, sy=0.4), k(12, sy=2.2, sx=0.8, y=40), k(24, sy=2.6, y=70)],
                                      "ring": [k(0, out, sx=0.3, sy=0.15), k(24, sx=1.6, sy=0.6)],
                                      "spark": [k(0, y=0), k(24, y=110)]},
                  {"glow": [k(0, alpha=1), k(24, alpha=0)], "ring": [k(0, alpha=1), k(24, alpha=0)],
                   "spark": [k(0, alpha=1), k(18, alpha=1), k(24, alpha=0)]}, [])]
    elif recipe == "flame":
        slots = [("flame", params.get("piece", "effect/piece/flame.png")), ("glow", "effect/piece/glow_red.png")]
        moves = [("animation", 12, True, {"flame": [k(0, "ease.sine.in.out", sy=0.92), k(6, sy=1.08, sx=0.95), k(12, sy=0.92)],
                                      "glow": [k(0, sx=0.9, sy=0.9), k(6, sx=1.05, sy=1.05), k(12, sx=0.9, sy=0.9)]},
                  {"glow": [k(0, alpha=0.5)]}, [])]
    elif recipe == "word":  # a word that pops over a fighter, rises and fades: dodge, counter, critical hit
        slots = [("word", params["picture"])]
        moves = [("animation", 20, False, {"word": [k(0, "ease.back.out", sx=0.4, sy=0.4), k(5, sx=1.1, sy=1.1),
                                                    k(8, sx=1, sy=1), k(20, y=40)]},
                  {"word": [k(0, alpha=0.3), k(4, alpha=1), k(14, alpha=1), k(20, alpha=0)]}, [])]
    elif recipe == "petals":  # blossom petals drifting down across the screen (loops)
        piece = params.get("piece", "effect/piece/petal.png")
        slots = [(f"petal{i}", piece) for i in range(8)]
        bones, alphas = {}, {}
        shift = float(params.get("shift", 0))  # a second layer drifts between the first one's petals
        for i in range(8):
            x0, start = -520 + i * 140 + shift, (i * 7 + int(shift)) % 48
            bones[f"petal{i}"] = [k(0, x=x0, y=340 - start * 14, r=i * 40),
                                  k(48, x=x0 + 260, y=340 - start * 14 - 672, r=i * 40 + 300)]
            alphas[f"petal{i}"] = [k(0, alpha=0.9)]
        moves = [("animation", 48, True, bones, alphas, [])]
    elif recipe == "shine":  # a streak of light sweeps across a button or a bar, then rests (loops)
        width = float(params.get("width", 60))
        n, sweep = int(params.get("frames", 60)), 14
        slots = [("streak", params.get("piece", "effect/piece/glow_gold.png"))]
        moves = []
        # Index i starts its sweep later, so that neighbours asked for by index do not shine together.
        for index in range(int(params.get("animations", 1))):
            start = (index * (n // 3)) % (n - sweep)
            rest = [k(0, x=-width / 2, r=20, sx=0.25, sy=1.3)] if start else []
            moves.append(("animation" if index == 0 else f"animation{index}", n, True,
                          {"streak": rest + [k(start, "ease.sine.in.out", x=-width / 2, r=20, sx=0.25, sy=1.3),
                                             k(start + sweep, x=width / 2, r=20, sx=0.25, sy=1.3),
                                             k(n, x=width / 2, r=20, sx=0.25, sy=1.3)]},
                          {"streak": ([k(0, alpha=0)] if start else []) +
                                     [k(start, alpha=0), k(start + sweep // 2, alpha=0.85),
                                      k(start + sweep, alpha=0), k(n, alpha=0)]}, []))
        return slots, moves
    elif recipe == "ground":  # a ring of light spreading flat on the ground under a figure (loops)
        slots = [("glow", params.get("piece", "effect/piece/glow_jade.png")),
                 ("ring", pieces.get("ring", "effect/piece/ring_jade.png"))]
        moves = [("animation", 36, True, {"glow": [k(0, sx=1.4, sy=0.4)], "ring": [k(0, out, sx=0.4, sy=0.14),
                                                                                  k(36, sx=1.8, sy=0.6)]},
                  {"glow": [k(0, alpha=0.6)], "ring": [k(0, alpha=1), k(36, alpha=0)]}, [])]
    elif recipe == "tap":  # a hand that taps the spot it points at, a ring spreading under the finger (loops)
        slots = [("ring", pieces.get("ring", "effect/piece/ring_gold.png")),
                 ("hand", params.get("piece", "effect/piece/hand.png"))]
        moves = [("animation", 24, True,
                  {"hand": [k(0, "ease.sine.in.out", x=44, y=-48), k(8, x=32, y=-36, sx=0.9, sy=0.9),
                            k(12, "ease.sine.in.out", x=32, y=-36, sx=0.9, sy=0.9), k(24, x=44, y=-48)],
                   "ring": [k(0, sx=0.2, sy=0.2), k(8, out, sx=0.2, sy=0.2), k(22, sx=1.2, sy=1.2), k(24, sx=1.3, sy=1.3)]},
                  {"ring": [k(0, alpha=0), k(8, alpha=1), k(22, alpha=0), k(24, alpha=0)]}, [])]
    else:
        raise KeyError(recipe)
    if recipe == "pulse":  # its further animations are its own, half a cycle apart
        return slots, moves
    count = int(params.get("animations", 1))  # some effects are asked for by index; each index plays the same way
    return slots, [m for i in range(count) for m in _renamed(moves, i)]


def _renamed(moves, index):
    for name, frames, loop, bones, slots, events in moves:
        yield (name if index == 0 else f"{name}{index}"), frames, loop, bones, slots, events


def effect_armature(recipe, params, frames):
    slots, moves = effect(recipe, params)
    # x and y move the whole effect: from a widget's corner, where it is added, to its middle.
    bones = [{"name": "root", "x": params.get("x", 0), "y": params.get("y", 0)}] + \
        [{"name": name, "parent": "root"} for name, _ in slots]
    parts = {}
    for name, picture in slots:
        if picture not in frames:
            raise KeyError(picture)
        f = frames[picture]
        parts[name] = {"picture": picture, "pivot": [f["sw"] / 2, f["sh"] / 2]}
    movements = []
    for name, length, loop, bone_keys, slot_keys, events in moves:
        m = {"name": name, "frames": length, "loop": loop, "bones": bone_keys}
        if slot_keys:
            m["slots"] = slot_keys
        if events:
            m["events"] = events
        movements.append(m)
    size = max(max(frames[p]["sw"], frames[p]["sh"]) for _, p in slots)
    return {"fps": FPS, "size": [size, size], "bones": bones,
            "slots": [{"name": n, "bone": n, "part": n} for n, _ in slots], "parts": parts, "movements": movements}


# ---- preview -----------------------------------------------------------------------------------------------------

def _value(keys, frame, field, default):
    """A bone key value at a frame, linear between keys (the preview ignores eases)."""
    if not keys:
        return default
    keys = sorted(keys, key=lambda k: k["f"])
    if frame <= keys[0]["f"]:
        return keys[0].get(field, default)
    for a, b in zip(keys, keys[1:]):
        if a["f"] <= frame <= b["f"]:
            t = (frame - a["f"]) / max(1, b["f"] - a["f"])
            return a.get(field, default) + (b.get(field, default) - a.get(field, default)) * t
    return keys[-1].get(field, default)


def _multiply(tint, color):
    return "#" + "".join(f"{int(tint[i:i + 2], 16) * int(color[i:i + 2], 16) // 255:02x}" for i in (1, 3, 5))


def _tinted(svg, tint):
    """A white part's drawing in a fighter's colour: its greys multiplied by the tint, as the engine tints."""
    import re
    return re.sub(r"#([0-9a-fA-F]{6})\b", lambda m: _multiply(tint, m.group(0)), svg)


def pose_svg(armature, movement, frame, needed, tint="#2f4a6e"):
    """The armature posed at a frame of a movement, as SVG in y-down space with the origin at its feet. Each part is
    a <use> of a definition that preview_svg writes once; needed collects (picture, colour) pairs."""
    bones = {b["name"]: b for b in armature["bones"]}
    move = next(m for m in armature["movements"] if m["name"] == movement)
    transforms = {}

    def transform(name):
        if name not in transforms:
            b = bones[name]
            keys = move.get("bones", {}).get(name, [])
            x = b.get("x", 0) + _value(keys, frame, "x", 0)
            y = b.get("y", 0) + _value(keys, frame, "y", 0)
            r = b.get("rotation", 0) + _value(keys, frame, "r", 0)
            sx = b.get("scaleX", 1) * _value(keys, frame, "sx", 1)
            sy = b.get("scaleY", 1) * _value(keys, frame, "sy", 1)
            own = f"translate({x:.2f} {-y:.2f}) rotate({r:.2f}) scale({sx:.3f} {sy:.3f})"
            transforms[name] = (transform(b["parent"]) + " " if "parent" in b else "") + own
        return transforms[name]

    out = []
    for slot in armature["slots"]:
        part = armature["parts"][slot["part"]]
        alpha = _value(move.get("slots", {}).get(slot["name"], []), frame, "alpha", slot.get("alpha", 1))
        px, py = part["pivot"]
        color = _multiply(tint, slot.get("color", "#ffffff"))
        ref = needed.setdefault((part["picture"], color), f"d{len(needed)}")
        out.append(f'<g transform="{transform(slot["bone"])} translate({-px} {-py})" opacity="{alpha:.2f}">'
                   f'<use xlink:href="#{ref}"/></g>')
    return "".join(out)


def preview_svg(rigs, effects, drawings):
    """A strip of every rig in every movement at its middle frame, then every effect, with names.
    drawings: picture name -> (svg text, tinted?)."""
    import re
    cells = []
    for name, armature in rigs:
        for m in armature["movements"]:
            cells.append((f"{name} {m['name']}", armature, m["name"], m["frames"] // 2, True))
    for name, armature in effects:
        cells.append((name, armature, armature["movements"][0]["name"], 4, False))
    cols, cw, ch = 13, 130, 250
    rows = (len(cells) + cols - 1) // cols
    needed = {}
    parts = [f'<rect width="{cols * cw}" height="{rows * ch}" fill="#e7d7b3"/>']
    for i, (label, armature, movement, frame, fighter) in enumerate(cells):
        x, y = (i % cols) * cw + cw / 2, (i // cols) * ch + ch - 30
        scale = 1 if fighter else min(1.0, 110 / max(armature["size"]))
        oy = 0 if fighter else -armature["size"][1] * scale / 2
        parts.append(f'<ellipse cx="{x}" cy="{y}" rx="36" ry="7" fill="#2b2420" opacity="0.2"/>' if fighter else "")
        parts.append(f'<g transform="translate({x} {y + oy}) scale({scale})">'
                     + pose_svg(armature, movement, frame, needed) + "</g>")
        parts.append(f'<text x="{x}" y="{y + 22}" font-size="12" text-anchor="middle" fill="#2b2420">'
                     f'{escape(label)}</text>')
    defs = []
    for (picture, color), ref in needed.items():
        svg, tinted = drawings[picture]
        if tinted:
            svg = _tinted(svg, color)
        svg = re.sub(r'id="([^"]+)"', rf'id="{ref}_\1"', svg)
        svg = re.sub(r"url\(#([^)]+)\)", rf"url(#{ref}_\1)", svg)
        defs.append(svg.replace("<svg ", f'<svg id="{ref}" ', 1))
    return cols * cw, rows * ch, "<defs>" + "".join(defs) + "</defs>" + "".join(parts)


def document(armatures):
    return json.dumps({"armatures": armatures}, ensure_ascii=False, indent=1) + "\n"
