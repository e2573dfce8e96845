"""Skeleton documents of the rigs and effects: consistent with themselves and with the atlas they draw from."""
import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from content import art  # noqa: E402
from content.context import Context, ContentError  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
ART = (ROOT / "content" / "fight" / "art.yaml").read_text()


def build(extra_skeletons):
    """Builds the fight's art plus a theme with effect pieces, in a scratch tree; returns (context, folder)."""
    d = tempfile.TemporaryDirectory()
    root = Path(d.name)
    # the fight's captions are drawn from its texts, so those come along
    for rel in ("content/theme/art.yaml", "content/theme/texts.yaml", "content/fight/texts.yaml"):
        if (ROOT / rel).exists():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text((ROOT / rel).read_text())
    fight = root / "content" / "fight" / "art.yaml"
    fight.parent.mkdir(parents=True, exist_ok=True)
    fight.write_text(ART.split("skeletons:")[0] + "skeletons:\n" + extra_skeletons)
    # drawings are named by the hash of what they draw, so runs can share one cache and redraw only what changed
    shared = Path(tempfile.gettempdir()) / "ninefold-art-test-cache"
    shared.mkdir(exist_ok=True)
    (root / "build").mkdir()
    (root / "build" / "cache").symlink_to(shared)
    ctx = Context(root, root / "build" / "content", root / "build" / "gen")
    return ctx, d


class SkeletonTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ctx, cls.dir = build("  rig/standard: {rig: standard}\n  rig/beast: {rig: beast}\n"
                                 "  effect/x: {effect: hit, animations: 3}\n"
                                 "  spine/run: {rig: slim, weapon: fan, aliases: {animation: move}}\n")
        art.build(cls.ctx)
        cls.frames = {}
        for atlas in json.loads((cls.ctx.out / "art" / "index.json").read_text())["atlases"]:
            cls.frames.update(json.loads((cls.ctx.out / "art" / atlas).read_text())["frames"])

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def armature(self, file, name):
        return json.loads((self.ctx.out / file).read_text())["armatures"][name]

    def check_consistent(self, a):
        names = [b["name"] for b in a["bones"]]
        for i, bone in enumerate(a["bones"]):
            if "parent" in bone:
                self.assertIn(bone["parent"], names[:i], f"{bone['name']} comes before its parent")
        for slot in a["slots"]:
            self.assertIn(slot["bone"], names)
            self.assertIn(slot["part"], a["parts"])
        for part in a["parts"].values():
            frame = self.frames[part["picture"]]
            self.assertTrue(0 <= part["pivot"][0] <= frame["sw"] and 0 <= part["pivot"][1] <= frame["sh"])
        for m in a["movements"]:
            self.assertLessEqual(set(m["bones"]), set(names), m["name"])
            for keys in list(m["bones"].values()) + list(m.get("slots", {}).values()):
                self.assertTrue(all(0 <= k["f"] <= m["frames"] for k in keys), m["name"])

    def test_a_rig_has_both_vocabularies_of_movements_and_hangs_on_the_atlas_parts(self):
        beast = self.armature("rig/beast.json", "beast")
        self.check_consistent(beast)
        self.assertEqual([m["name"] for m in beast["movements"]],
                         [m["name"] for m in self.armature("rig/standard.json", "standard")["movements"]])
        a = self.armature("rig/standard.json", "standard")
        self.check_consistent(a)
        moves = {m["name"]: m for m in a["movements"]}
        for name in ["stand", "move", "pose2", "back", "pugong", "nuji", "aida", "win", "die",
                     "attack", "skill", "hit", "huanhu"]:
            self.assertIn(name, moves)
        self.assertTrue(moves["stand"]["loop"])
        self.assertFalse(moves["die"]["loop"])
        self.assertEqual([e["name"] for e in moves["pugong"]["events"]], ["hit"])
        # a bone's length is the distance from its part's pivot to its joint
        upper = self.frames["rig/standard/upper_leg.png"]
        leg = next(b for b in a["bones"] if b["name"] == "leg_f_up")
        self.assertAlmostEqual(leg["length"], upper["joint"][1] - upper["pivot"][1], places=1)

    def test_aliases_and_weapons_are_taken_per_skeleton(self):
        a = self.armature("spine/run.json", "run")
        moves = {m["name"]: m for m in a["movements"]}
        self.assertEqual(moves["animation"]["bones"], moves["move"]["bones"])
        self.assertEqual(a["parts"]["weapon"]["picture"], "rig/weapon/fan.png")

    def test_an_effect_is_named_after_its_file_and_repeats_its_movement_per_index(self):
        a = self.armature("effect/x.json", "x_anim")
        self.check_consistent(a)
        self.assertEqual([m["name"] for m in a["movements"]], ["animation", "animation1", "animation2"])

    def test_an_unknown_effect_recipe_or_picture_stops_the_build_at_its_line(self):
        for text, reason in [("  effect/y: {effect: explode}\n", "'explode'"),
                             ("  effect/../y: {effect: hit}\n", "without extension"),
                             ("  effect/y: {effect: hit, piece: effect/piece/none.png}\n", "none.png")]:
            with self.subTest(reason=reason):
                ctx, d = build(text)
                self.addCleanup(d.cleanup)
                with self.assertRaises(ContentError) as caught:
                    art.build(ctx)
                self.assertEqual(caught.exception.path, "content/fight/art.yaml")
                self.assertIn(reason, caught.exception.reason)
                lines = (ctx.content / "fight" / "art.yaml").read_text().splitlines()
                self.assertRegex(lines[caught.exception.line - 1], r"^  effect/\S*: \{effect")


if __name__ == "__main__":
    unittest.main()
