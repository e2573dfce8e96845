"""The guides step: a tip beside its widget leans its bubble's tail towards it, whatever the side."""
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from content import guides  # noqa: E402
from content.context import Context, ContentError  # noqa: E402


class TipSide(unittest.TestCase):
    def check(self, tip_pos, right):
        with tempfile.TemporaryDirectory() as d:
            root = Path(d)
            ctx = Context(root, root / "build" / "content", root / "build" / "gen")
            try:
                guides.check_tip_side(ctx, root / "Steps.csv", 3, 7, {"tip_pos": tip_pos, "right": right})
            except ContentError as error:
                return error.reason
            return "clean"

    def test_the_tail_leans_back_towards_the_widget_and_a_bubble_above_or_below_takes_either(self):
        cases = [
            ("-240,150", "1", "clean"),
            ("200,140", "0", "clean"),
            ("0,200", "1", "clean"),
            ("-99,120", "0", "clean"),
            ("-240,150", "0", "step 7's tip stands left of its widget: its tail must lean right (right 1)"),
            ("200,140", "1", "step 7's tip stands right of its widget: its tail must lean left (right 0)"),
            ("-100,0", "", "step 7's tip stands left of its widget: its tail must lean right (right 1)"),
        ]
        for tip_pos, right, expected in cases:
            with self.subTest(tip_pos=tip_pos, right=right):
                self.assertEqual(self.check(tip_pos, right), expected)


if __name__ == "__main__":
    unittest.main()
