"""The layouts step: short sources to version-1 documents, and errors that name file and line."""
import json
import shutil
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from content import layouts  # noqa: E402
from content.context import Context, ContentError  # noqa: E402

ART = """
pictures:
  theme/{p}.png: {recipe: panel, style: inset, each: {p: [popup, inset, ribbon, close, row, cost, tab, tab_selected]}}
  theme/button_{c}.png: {recipe: button, color: jade, each: {c: [cinnabar, jade, gold]}}
  theme/button_{c}_pressed.png: {recipe: button, color: jade, each: {c: [cinnabar, jade, gold]}}
  theme/slot_q0.png: {recipe: slot, quality: 0}
"""


class Tree:
    def __init__(self, layout, texts="texts: {demo_ok: 确定, demo_title: 标题}\n"):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)
        theme = self.root / "content" / "theme"
        theme.mkdir(parents=True)
        shutil.copy(ROOT / "content" / "theme" / "components.yaml", theme / "components.yaml")
        (theme / "art.yaml").write_text(ART)
        demo = self.root / "content" / "demo"
        (demo / "layouts").mkdir(parents=True)
        (demo / "texts.yaml").write_text(texts)
        (demo / "layouts" / "panel.yaml").write_text(textwrap.dedent(layout))

    def build(self):
        ctx = Context(self.root, self.root / "build" / "content", self.root / "build" / "gen")
        layouts.build(ctx)
        return json.loads((ctx.out / "layouts" / "demo" / "panel.json").read_text())

    def error(self):
        try:
            self.build()
        except ContentError as error:
            return str(error)
        return "no error"

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.dir.cleanup()


class LayoutsTest(unittest.TestCase):
    def test_a_popup_compiles_to_a_version_one_tree(self):
        with Tree("""
            popup: {size: [400, 300], title: txt_title, caption: demo_title, close: btn_close}
            children:
              - button: {name: btn_ok, at: [200, 260], caption: demo_ok}
              - grid: {at: [50, 100], columns: 2, step: [90, 90], count: 3, each: {slot: {name: "slot{i}"}}}
            """) as tree:
            doc = tree.build()
        self.assertEqual(doc["version"], 1)
        root = doc["components"][0]
        self.assertEqual((root["name"], root["sizeType"]), ("root", "1"))
        frame = root["components"][0]
        self.assertEqual((frame["width"], frame["height"]), ("400", "300"))
        names = [n.get("name") for n in frame["components"]]
        self.assertEqual(names, ["img_title_bg", "btn_ok", "slot1", "slot2", "slot3", "btn_close"])
        ok = frame["components"][1]
        # Positions are from the top-left in the source and from the bottom-left, as texts, in the document.
        self.assertEqual((ok["x"], ok["y"], ok["titletext"]), ("200", "40", "确定"))
        self.assertEqual([(n["x"], n["y"]) for n in frame["components"][2:5]], [("50", "200"), ("140", "200"),
                                                                               ("50", "110")])
        self.assertEqual(frame["components"][0]["components"][0]["text"], "标题")

    def test_a_caption_on_the_gold_face_is_in_ink_unless_the_line_says_otherwise(self):
        with Tree("""
            popup: {size: [400, 300]}
            children:
              - button: {name: btn_gold, color: gold, caption: demo_ok}
              - small_button: {name: btn_small_gold, color: gold, caption: demo_ok}
              - button: {name: btn_jade, color: jade, caption: demo_ok}
              - button: {name: btn_own, color: gold, caption: demo_ok, text_color: paper}
            """) as tree:
            frame = tree.build()["components"][0]["components"][0]
        got = {n["name"]: n["titletextColor"] for n in frame["components"] if n.get("name", "").startswith("btn_")}
        self.assertEqual(got, {"btn_gold": "#FF2B2420", "btn_small_gold": "#FF2B2420", "btn_jade": "#FFF3E9D2",
                               "btn_own": "#FFF3E9D2"})

    def test_a_wide_or_tall_popups_close_button_keeps_inside_the_narrowest_window(self):
        for size, at in (([400, 300], ("394", "294")), ([920, 600], ("906", "586"))):
            with self.subTest(size=size), Tree(f"""
                popup: {{size: {size}, close: btn_close}}
                """) as tree:
                frame = tree.build()["components"][0]["components"][0]
                close = next(n for n in frame["components"] if n.get("name") == "btn_close")
                self.assertEqual((close["x"], close["y"]), at)

    def test_a_tall_popups_title_ribbon_comes_down_to_stay_in_the_window(self):
        # The ribbon (56 high) rides 24 over the frame's top; centred in a window 640 high, a frame of 600 or 640
        # leaves less above it, so its ribbon's top comes down to the window's edge.
        for size, y in (([400, 300], "296"), ([920, 600], "592"), ([560, 640], "612")):
            with self.subTest(size=size), Tree(f"""
                popup: {{size: {size}, title: txt_title, caption: demo_title}}
                """) as tree:
                frame = tree.build()["components"][0]["components"][0]
                ribbon = next(n for n in frame["components"] if n.get("name") == "img_title_bg")
                self.assertEqual(ribbon["y"], y)

    def test_a_banner_rides_the_title_ribbon_with_or_without_the_titles_text(self):
        banner = "banner: [{image: {name: img_word, at: [180, 28], picture: theme/close.png}}]"
        for head, names in (("title: txt_title, caption: demo_title, ", ["txt_title", "img_word"]), ("", ["img_word"])):
            with self.subTest(head=head), Tree(f"""
                popup: {{size: [400, 300], {head}{banner}}}
                """) as tree:
                frame = tree.build()["components"][0]["components"][0]
                ribbon = next(n for n in frame["components"] if n.get("name") == "img_title_bg")
                self.assertEqual([n["name"] for n in ribbon["components"]], names)
                self.assertEqual((ribbon["components"][-1]["x"], ribbon["components"][-1]["y"]), ("180", "28"))

    def test_a_text_area_stands_at_the_top_of_its_height_or_in_its_middle(self):
        with Tree("""
            popup: {size: [400, 300]}
            children:
              - text: {name: txt_top, width: 200, height: 100}
              - text: {name: txt_middle, width: 200, height: 100, valign: center}
            """) as tree:
            frame = tree.build()["components"][0]["components"][0]
        got = {n["name"]: n["vAlignment"] for n in frame["components"] if n.get("name", "").startswith("txt_")}
        self.assertEqual(got, {"txt_top": "0", "txt_middle": "1"})

    def test_a_grid_numbers_the_names_of_its_cells_children_too(self):
        with Tree("""
            popup: {size: [400, 300]}
            children:
              - grid:
                  columns: 2
                  step: [90, 90]
                  count: 2
                  each: {slot: {name: "cell{i}", children: [{button: {name: "btn{i}", caption: demo_ok}}]}}
            """) as tree:
            doc = tree.build()
        cells = [n for n in doc["components"][0]["components"][0]["components"] if n.get("name", "").startswith("cell")]
        self.assertEqual([(c["name"], [k.get("name") for k in c["components"]]) for c in cells],
                         [("cell1", ["btn1"]), ("cell2", ["btn2"])])

    def test_actions_pass_through_as_keyframes_of_the_named_nodes(self):
        with Tree("""
            popup: {size: [400, 300]}
            children:
              - button: {name: btn_ok, at: [200, 260], caption: demo_ok}
            actions:
              come_in:
                fps: 30
                length: 15
                tracks:
                  btn_ok: [{frame: 0, alpha: 0, scale: 0.5, tween: true}, {frame: 15, alpha: 255, scale: [1, 2]}]
            """) as tree:
            doc = tree.build()
        animation = doc["actions"]["come_in"]
        self.assertEqual((animation["duration"], animation["FPS"]), (0.5, 30))
        self.assertEqual(animation["track_btn_ok"], {"name": "btn_ok", "frames": [
            {"frame": 0, "tweenToNext": True, "alpha": 0, "scale": {"x": 0.5, "y": 0.5}},
            {"frame": 15, "tweenToNext": False, "alpha": 255, "scale": {"x": 1.0, "y": 2.0}}]})

    def test_faults_name_file_and_line(self):
        cases = [
            ("popup: {size: [400, 300]}\nchildren:\n  - gizmo: {at: [1, 2]}\n", ":3: unknown component 'gizmo'"),
            ("popup: {size: [400, 300]}\nchildren:\n  - text: {width: 200, valign: middle}\n",
             ":3: valign is top, center or bottom"),
            ("popup: {size: [400, 300]}\nchildren:\n  - button: {caption: demo_nope}\n",
             ":3: unknown text key 'demo_nope'"),
            ("popup: {size: [400, 300]}\nchildren:\n  - image: {picture: nowhere/none.png}\n",
             ":3: no art recipe draws 'nowhere/none.png'"),
            ("popup: {size: [400, 300]}\nchildren:\n  - text:\n      at: [1, 2]\n      colour: ink\n",
             ":5: text takes no 'colour'"),
            ("popup: {size: [400, 300]}\nchildren:\n  - scroll: {size: [200, 40], direction: sideways}\n",
             ":3: a scroll's direction is vertical or horizontal, not 'sideways'"),
            ("popup: {size: [400]}\n", ":1: size must be two numbers"),
            ("popup: {size: [400, 300]}\nchildren: [1]\n", ":2: each child is one component"),
            ("popup: {size: [400, 300]}\nactions:\n  a: {fps: 30, length: 5, tracks: {nobody: [{frame: 0}]}}\n",
             ":3: animation a moves 'nobody', which the layout does not name"),
            ("popup: {size: [400, 300], name: p}\nactions:\n  a: {fps: 30, length: 5, tracks: {p: [{frame: 0, x: 1}]}}\n",
             "a key takes no 'x'"),
        ]
        for source, message in cases:
            with self.subTest(message=message), Tree(source) as tree:
                error = tree.error()
                self.assertIn("content/demo/layouts/panel.yaml", error)
                self.assertIn(message, error)


if __name__ == "__main__":
    unittest.main()
