"""The art step: recipe tables, located errors, packing and the picture cache."""
import itertools
import json
import struct
import sys
import tempfile
import textwrap
import unittest
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from content import art  # noqa: E402
from content.context import Context, ContentError  # noqa: E402


class Tree:
    """A scratch source tree with one content/demo/art.yaml."""
    made = []

    def __init__(self, yaml_text):
        self.dir = tempfile.TemporaryDirectory()
        Tree.made.append(self.dir)
        self.root = Path(self.dir.name)
        self.write(yaml_text)

    def write(self, yaml_text):
        path = self.root / "content" / "demo" / "art.yaml"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(yaml_text))

    def context(self):
        return Context(self.root, self.root / "build" / "content", self.root / "build" / "gen")


def drawn_pixels(drawing):
    """The columns and rows of a drawing's pixels that are not clear, as rsvg-convert draws it."""
    import subprocess
    with tempfile.TemporaryDirectory() as scratch:
        svg, png = Path(scratch) / "drawing.svg", Path(scratch) / "drawing.png"
        svg.write_text(drawing.svg())
        subprocess.run(["rsvg-convert", "-o", str(png), str(svg)], check=True)
        alpha = subprocess.run(["convert", str(png), "-alpha", "extract", "-depth", "8", "gray:-"],
                               check=True, capture_output=True).stdout
    w = drawing.width
    return [i % w for i, a in enumerate(alpha) if a > 8], [i // w for i, a in enumerate(alpha) if a > 8]


class RecipeTableTest(unittest.TestCase):
    def assertUnique(self, tree, clash):
        """The tree's pictures pass the unique check, or (with a clash) stop it with that reason."""
        ctx = tree.context()
        if clash is None:
            art.check_unique(ctx, art.recipes(ctx))
            return
        with self.assertRaises(ContentError) as caught:
            art.check_unique(ctx, art.recipes(ctx))
        self.assertIn(clash, caught.exception.reason)

    def test_each_expands_lists_and_maps_and_patterns_match_used_names(self):
        tree = Tree("""
            pictures:
              ui/btn_{c}.png: {recipe: button, color: "{c}", each: {c: [jade, grey]}}
              ui/slot_{q}.png: {recipe: slot, each: {q: {a: {quality: 2}, b: {quality: 5}}}}
              icon/*.png: {recipe: glyph, glyph: "{name}"}
            """)
        table = art.recipes(tree.context())
        self.assertEqual(sorted(table.concrete), ["ui/btn_grey.png", "ui/btn_jade.png", "ui/slot_a.png",
                                                  "ui/slot_b.png"])
        self.assertEqual(table.concrete["ui/slot_b.png"][1]["quality"], 5)
        self.assertEqual(table.lookup("icon/anvil.png")[1]["glyph"], "anvil")
        uses = [("a.yaml", 3, "ui/btn_jade.png"), ("a.yaml", 4, "ui/btn_red.png"), ("b.cpp", 9, "icon/x.png")]
        self.assertEqual(art.missing_pictures(tree.context(), uses), [("a.yaml", 4, "ui/btn_red.png")])

    def test_a_table_gives_one_picture_per_row_and_pick_chooses_by_a_word_of_the_row(self):
        tree = Tree("""
            pictures:
              icon/{display}.png:
                recipe: glyph
                table: Goods
                quality: "{quality}"
                glyph: {pick: "{name}", by: {剑: broadsword, 丹: round-potion},
                        default: {pick: "q{quality}", by: {q1: swap-bag}, default: chest}}
                tile: {cycle: "{id}", of: [quality, none]}
            """)
        goods = tree.root / "content" / "demo" / "tables" / "Goods.csv"
        goods.parent.mkdir(parents=True)
        goods.write_text("id:int,name:text,quality:int,display:text\n# comment\n1,青锋剑,4,qf\n2,回春丹,2,hc\n"
                         "3,布袋,1,bd\n4,青锋剑二,5,qf\n5,木箱,3,mx\n")
        table = art.recipes(tree.context())
        got = {name: (p["glyph"], p["quality"], p["tile"]) for name, (_, p) in table.concrete.items()}
        self.assertEqual(got, {"icon/qf.png": ("broadsword", 4, "none"), "icon/hc.png": ("round-potion", 2, "quality"),
                               "icon/bd.png": ("swap-bag", 1, "none"), "icon/mx.png": ("chest", 3, "none")})

        # an 'each' value may name the picture by a column, and keep only some rows for a name of its own
        tree.write("""
            pictures:
              big/{picture}:
                recipe: glyph
                table: Goods
                glyph: chest
                each: {picture: {"{display}.png": {}, "first.png": {only: {id: [1, 3]}}, "fifth.png": {only: {id: 5}}}}
            """)
        table = art.recipes(tree.context())
        self.assertEqual(sorted(table.concrete), ["big/bd.png", "big/fifth.png", "big/first.png", "big/hc.png",
                                                  "big/mx.png", "big/qf.png"])
        self.assertNotIn("only", table.concrete["big/fifth.png"][1])

    def test_portraits_join_their_looks_and_two_heroes_with_one_face_stop_the_build(self):
        faces = """
            pictures:
              icon/{folder}/{image}.png:
                recipe: face
                table: Heroes
                join: {Looks: image}
                unique: {group: faces, ignore: [quality]}
                quality: "{quality}"
                sex: "{sex}"
                head: "{head}"
                face: "{face}"
                each: {folder: {head: {size: [80, 80]}, big: {size: [200, 200]}}}
            """
        tree = Tree(faces)
        tables = tree.root / "content" / "demo" / "tables"
        tables.mkdir(parents=True)
        (tables / "Heroes.csv").write_text("id:int,name:text,quality:int,sex:int,image:text\n"
                                           "1,云逸,4,1,yun\n2,青鸾,5,2,qing\n3,云逸,4,1,yun\n")
        looks = tables / "Looks.csv"
        looks.write_text("id:text,head:text,face:text\nyun,plain,topknot beard\nqing,bun,topknot beard\n")
        ctx = tree.context()
        table = art.recipes(ctx)
        self.assertEqual(table.concrete["icon/big/qing.png"][1]["head"], "bun")
        self.assertEqual(table.concrete["icon/head/yun.png"][1]["face"], "topknot beard")
        art.check_unique(ctx, table)  # one hero's two sizes, and a row that repeats an image, are one face
        drawn = {n: art.draw(ctx, table.concrete[n][0], n, table.concrete[n][1]).svg()
                 for n in ("icon/head/yun.png", "icon/head/qing.png")}
        self.assertNotEqual(drawn["icon/head/yun.png"], drawn["icon/head/qing.png"])

        cases = [  # (looks, the fault's line and reason)
            ("id:text,head:text,face:text\nyun,bun,topknot beard\nqing,bun,topknot beard\n", 3,
             "'yun' looks the same as 'qing'"),
            ("id:text,head:text,face:text\nyun,plain,topknot\n", 6, "image 'qing' has no row in Looks"),
            ("id:text,head:text,face:text\nyun,plain,tophat\nqing,bun,\n", 11, "'face' has no part 'tophat'"),
            # a veil as pale as white hair reads as a white beard on a small head
            ("id:text,head:text,face:text\nyun,plain,topknot\nqing,bun,veil:#dfe8e4\n", 11,
             "a veil as pale as #dfe8e4 reads as a white beard"),
        ]
        for text, line, reason in cases:
            with self.subTest(reason=reason):
                tree = Tree(faces)
                tables = tree.root / "content" / "demo" / "tables"
                tables.mkdir(parents=True)
                (tables / "Heroes.csv").write_text("id:int,name:text,quality:int,sex:int,image:text\n"
                                                   "1,云逸,4,2,yun\n2,青鸾,5,2,qing\n")
                (tables / "Looks.csv").write_text(text)
                with self.assertRaises(ContentError) as caught:
                    art.build(tree.context())
                self.assertEqual((caught.exception.path, caught.exception.line), ("content/demo/art.yaml", line))
                self.assertIn(reason, caught.exception.reason)
        from content import art_recipes
        for veil in ("veil:#5f8fa8", "veil:#d9a941", "veil"):  # a gauze of a colour, a gold one, the default
            with self.subTest(veil=veil):
                art_recipes.face(art_recipes.Params({"sex": 2, "head": "bun", "face": veil}))

    def test_two_faces_told_apart_only_by_the_eyes_a_near_robe_or_skin_or_what_a_hood_hides_are_one_face(self):
        faces = """
            pictures:
              icon/head/{image}.png:
                {recipe: face, table: Heroes, join: {Looks: image}, unique: {group: faces, ignore: [quality]},
                 sex: "{sex}", head: "{head}", color: "{color}", face: "{face}", size: [80, 80]}
            """
        bun = (2, "bun", "#3F8A6E", "hairpin mark:#3f8a6e narrow")
        hood = (1, "hood", "#2F3A44", "mask narrow")
        cases = [  # (the first hero's look; the second's sex, head, robe and parts; whether they are one face)
            ((2, "bun", "#3A7F6A", "gentle closed mark:jade"), True),  # eyes, brows, a pin she wears anyway
            ((2, "bun", "#3F8A6E", "young smile mark:#3f8a6e"), True),  # a blush and a smile
            ((2, "bun", "#3F8A6E", "hairpin mark:#3f8a6e narrow band:gold"), True),  # a band's colour with no band
            ((2, "bun", "#8C2F2B", "gentle closed mark:jade"), False),  # a robe of another colour
            ((2, "bun", "#3A7F6A", "brown closed mark:jade"), False),  # brown hair
            ((2, "bun", "#3A7F6A", "closed mark:cinnabar"), False),  # a mark of another colour
            ((2, "bun", "#3A7F6A", "closed mark:jade tassel"), False),  # a tassel
            ((2, "plain", "#3A7F6A", "closed mark:jade"), False),  # no bun
            ((1, "bun", "#3A7F6A", "closed mark:jade"), False),  # a man
        ]
        cases = [(bun, *case) for case in cases] + [(hood, *case) for case in [
            ((2, "hood", "#33303C", "pale mask narrow"), True),  # a woman whose hood hides her hair: lips and a blush
            ((1, "hood", "#2E2A30", "pale mask narrow"), True),  # a pale skin beside a fair one
            ((1, "hood", "#2F3A44", "tan mask narrow"), False),  # a tanned one
            ((2, "hood", "#33303C", "pale veil:#2b2420 narrow"), False),  # a veil, not a mask
        ]]
        for first, (sex, head, color, face), alike in cases:
            with self.subTest(first=first, face=face, color=color, sex=sex, head=head):
                tree = Tree(faces)
                tables = tree.root / "content" / "demo" / "tables"
                tables.mkdir(parents=True)
                (tables / "Heroes.csv").write_text("id:int,name:text,sex:int,image:text\n"
                                                   f"1,青鸾,{first[0]},qing\n2,方素问,{sex},fang\n")
                (tables / "Looks.csv").write_text("id:text,head:text,color:text,face:text\n"
                                                  f"qing,{first[1]},{first[2]},{first[3]}\n"
                                                  f"fang,{head},{color},{face}\n")
                self.assertUnique(tree, "'qing' looks the same as 'fang'" if alike else None)

    def test_a_fighter_wears_a_heros_or_another_fighters_face_only_as_that_character(self):
        # The heroes' and the fighters' portraits, one key each as the content has them.
        faces = "pictures:\n" + "".join(
            f'  icon/{{{var}}}/{{image}}.png: {{recipe: face, table: {table}, join: {{Looks: image}}, face: "{{face}}", '
            f'unique: {{group: faces, character: "{{name}}"}}, each: {{{var}: {{head: {{size: [80, 80]}}}}}}}}\n'
            for table, var in (("Heroes", "folder"), ("Fighters", "place")))
        cases = [  # (fighters: id, name, image; the clash, or None)
            ("101,恶徒·云逸,yun\n102,护法·云逸,yun\n", None),  # the hero himself, under two titles
            ("101,山贼·韩七,han\n102,山贼·韩七,han\n103,护法·韩七,han\n", None),  # one man at three levels
            ("101,山贼·韩七,yun\n", "'yun' is the face of 云逸 (Heroes 1) and of 山贼·韩七 (Fighters 101)"),
            ("101,山贼·韩七,han\n102,山贼·韩八,han\n", "'han' is the face of 山贼·韩七 (Fighters 101) and of 山贼·韩八"),
        ]
        for fighters, clash in cases:
            with self.subTest(fighters=fighters):
                tree = Tree(faces)
                tables = tree.root / "content" / "demo" / "tables"
                tables.mkdir(parents=True)
                (tables / "Heroes.csv").write_text("id:int,name:text,image:text\n1,云逸,yun\n")
                (tables / "Fighters.csv").write_text("id:int,name:text,image:text\n" + fighters)
                (tables / "Looks.csv").write_text("id:text,face:text\nyun,topknot\nhan,beard\n")
                self.assertUnique(tree, clash)

    def test_goods_of_two_kinds_never_share_a_picture_apart_from_colour_and_tile(self):
        goods = """
            pictures:
              icon/{display}.png:
                recipe: glyph
                table: Goods
                unique:
                  group: goods
                  ignore: [quality, color]
                  kind: {pick: "t{type}.", by: {t1.: "{outline}"}, default: "{name}"}
                quality: "{quality}"
                color: {pick: "{name}", by: {赤: "#f49a84", 紫: "#dcb0f4"}, default: "#fbf6ea"}
                glyph: {pick: "{name}", by: {剑: broadsword, 石: rune-stone}, default: swap-bag}
                emblem: {pick: "{name}", by: {洗: water-drop}, default: ""}
            """
        cases = [  # (rows: id, name, type, quality, display, outline; the clash, or None)
            ("1,1级攻击宝石,2,2,a,\n2,2级攻击宝石,2,3,b,\n", None),  # levels of one thing: their tiles tell them apart
            ("1,精铁剑,1,2,a,武器\n2,玄铁剑,1,4,b,武器\n", None),  # grades of one piece of gear, likewise
            ("1,赤炼石,9,6,a,\n2,紫炼石,9,4,b,\n", "'b' looks the same as 'a'"),  # two kinds in two colours
            ("1,赤炼石,9,6,a,\n2,洗炼石,9,4,b,\n", None),  # the second has an emblem of its own
            ("1,精铁剑,1,2,a,武器\n2,精铁剑谱,6,2,b,\n", "'b' looks the same as 'a'"),
        ]
        for rows, clash in cases:
            with self.subTest(rows=rows):
                tree = Tree(goods)
                table = tree.root / "content" / "demo" / "tables" / "Goods.csv"
                table.parent.mkdir(parents=True)
                table.write_text("id:int,name:text,type:int,quality:int,display:text,outline:text\n" + rows)
                self.assertUnique(tree, clash)

    def test_every_glyph_that_the_content_names_is_in_the_icon_set(self):
        from content import art_recipes
        root = Path(__file__).resolve().parents[2] / "content"
        names = set()

        def glyphs(value):  # a glyph is a name, or a pick whose choices are glyphs
            if isinstance(value, str) and value and "{" not in value:
                names.add(value)
            elif isinstance(value, dict) and "pick" in value:
                for choice in list((value.get("by") or {}).values()) + [value.get("default")]:
                    glyphs(choice)

        def walk(value):
            if isinstance(value, dict):
                for k, v in value.items():
                    glyphs(v) if k in ("glyph", "emblem", "mark") else walk(v)
            elif isinstance(value, list):
                for v in value:
                    walk(v)
        import yaml
        for path in root.glob("*/art.yaml"):
            walk(yaml.safe_load(path.read_text()))
        self.assertGreater(len(names), 20)
        for name in sorted(names):
            with self.subTest(glyph=name):
                art_recipes.icon_body(name)

    def test_a_screens_title_says_what_the_button_that_opens_it_says(self):
        import yaml
        root = Path(__file__).resolve().parents[2] / "content"
        texts = {}
        for path in root.glob("*/texts.yaml"):
            texts.update((yaml.safe_load(path.read_text()) or {}).get("texts") or {})
        titles = {}  # a top bar's title picture -> the text key it is drawn from

        def walk(value):
            if isinstance(value, dict):
                for k, v in value.items():
                    if isinstance(v, dict) and "key" in v and isinstance(k, str) and k.startswith("ui_new/"):
                        titles[k] = v["key"]
                    walk(v)
        walk(yaml.safe_load((root / "theme" / "art.yaml").read_text()))
        cases = [  # the button's caption key, and the title picture of the screen it opens (by its module)
            ("town_btn_pvp", "ui_new/spectrum/jz_jz_title.png"),  # the town's button: the activity hub
            ("hub_entry_everquest", "ui_new/bloodybattle/xz_title.png"),  # the hub's entry: its battle map
            ("factionHome_xlc", "ui_new/faction/xiulian/img_xiulian.png"),  # the guild's building: the practice ground
            ("town_btn_mail", "ui_new/notify/xx.png"),  # the town's button: the mail box
        ]
        for button, title in cases:
            with self.subTest(button=button):
                self.assertEqual(texts[titles[title]], texts[button])

    def test_the_next_unlock_tip_wears_a_locked_picture_captioned_with_its_level_not_a_buttons(self):
        # folded, the tip is its picture alone: 商城's own button picture, grey, read as the shop shown at 6 where it
        # opens at 8 (and 日常, 群豪榜, 爬塔 likewise)
        with tempfile.TemporaryDirectory() as d:
            root = Path(__file__).resolve().parents[2]
            ctx = Context(root, Path(d) / "content", Path(d) / "gen")
            table = art.recipes(ctx)
            texts = art.catalogue(ctx)
            captions = {texts[k] for k in texts if k.startswith("town_btn_")}
            rows = [r for r in art.table_rows(ctx, "OpenData") if r["show"] == 1 and r["path"]]
            self.assertGreater(len(rows), 10)
            for row in rows:
                with self.subTest(row=row["openfunction"]):
                    found = table.lookup("ui_new/home/" + row["path"])
                    self.assertIsNotNone(found)
                    _, params = found
                    words = texts.get(str(params.get("key")))
                    self.assertEqual(words, f"{row['level']}级")
                    self.assertNotIn(words, captions)
                    self.assertTrue(params.get("lock"))

    def test_a_written_mark_stands_whole_and_centred_in_its_picture_and_only_bare(self):
        # a guild banner's emblems: 义 and 武 written where a glyph would stand, at the emblem's size
        from content import art_recipes
        from content.art_recipes import RecipeError
        w = h = 56
        for ch in ("义", "武", "侠"):
            with self.subTest(character=ch):
                drawn = art_recipes.glyph(art_recipes.Params(
                    {"size": [w, h], "tile": "none", "character": ch, "color": "#fbf7ee"}))
                self.assertIn(f">{ch}</text>", drawn.body)
                xs, ys = drawn_pixels(drawn)
                self.assertGreater(len(xs), w * h // 8)  # a mark, not a speck
                self.assertTrue(min(xs) >= 1 and max(xs) <= w - 2 and min(ys) >= 1 and max(ys) <= h - 2)
                self.assertLess(abs((min(xs) + max(xs)) / 2 - w / 2), 4)
                self.assertLess(abs((min(ys) + max(ys)) / 2 - h / 2), 5)
        with self.assertRaises(RecipeError):
            art_recipes.glyph(art_recipes.Params({"size": [w, h], "tile": "quality", "character": "义"}))

    def test_an_edged_banner_ground_reads_on_a_dark_frame_and_on_paper(self):
        # a guild's banner of a black or white ground stood unseen on the founding screen's dark frame (or the
        # editor's paper): its edge, of the other tone, stands out of either
        import subprocess
        from content import art_recipes

        def contrast(drawing, frame):  # the most any pixel's lightness differs from the frame it is laid on
            with tempfile.TemporaryDirectory() as scratch:
                svg, png = Path(scratch) / "d.svg", Path(scratch) / "d.png"
                svg.write_text(drawing.svg())
                subprocess.run(["rsvg-convert", "-o", str(png), str(svg)], check=True)
                grey = subprocess.run(["convert", str(png), "-background", frame, "-flatten", "-colorspace", "gray",
                                       "-depth", "8", "gray:-"], check=True, capture_output=True).stdout
                ground = subprocess.run(["convert", "-size", "1x1", f"xc:{frame}", "-colorspace", "gray", "-depth",
                                         "8", "gray:-"], check=True, capture_output=True).stdout[0]
            return max(abs(g - ground) for g in grey) / 255

        grounds = [("glyph", {"tile": "none", "glyph": "tattered-banner"}), ("solid", {"radius": 60, "ring": 7}),
                   ("solid", {"radius": 16, "ring": 7})]
        for (recipe, shape), (colour, edge, frame) in itertools.product(
                grounds, [("#2b2420", "#e2cf9c", "#3a2a22"), ("#f3e9d2", "ink", "#f3e9d2")]):
            with self.subTest(recipe=recipe, shape=shape, colour=colour):
                params = {"size": [120, 120], "color": colour, **shape}
                edged = art_recipes.RECIPES[recipe](art_recipes.Params({**params, "edge": edge}))
                self.assertGreater(contrast(edged, frame), 0.5)

    def test_a_glyph_drawn_here_fills_its_square_whole_as_the_sets_glyphs_do(self):
        # the escort's cart, drawn where the icon set has only covered wagons of another world
        from content import art_recipes
        for name in art_recipes.OWN_GLYPHS:
            with self.subTest(glyph=name):
                xs, ys = drawn_pixels(art_recipes.glyph(art_recipes.Params(
                    {"size": [128, 128], "tile": "none", "glyph": name})))
                self.assertTrue(min(xs) >= 1 and max(xs) <= 126 and min(ys) >= 1 and max(ys) <= 126)  # none cut
                self.assertGreater(max(xs) - min(xs), 100)  # spanning the square, as the set's glyphs do
                self.assertGreater(len(xs), 128 * 128 // 6)

    def test_a_hall_stands_whole_on_its_pictures_foot(self):
        # the homestead's hut, house, hall, pavilion and gatehouse, and halls of three roofs, in tall and wide pictures
        from content import art_recipes
        from content.art_recipes import RecipeError
        cases = [({"walls": "#cdb48a", "thatch": True}, [150, 128]), ({"walls": "#cdb48a", "thatch": True}, [90, 160]),
                 ({"walls": "#efe4cc"}, [220, 190]), ({"tiers": 2, "platform": True}, [140, 120]),
                 ({"tiers": 2, "open": True}, [150, 150]), ({"walls": "#8c8070"}, [110, 120]),
                 ({"tiers": 3}, [130, 200]), ({"tiers": 3, "platform": True}, [200, 100])]
        for extra, (w, h) in cases:
            with self.subTest(hall=extra, size=(w, h)):
                xs, ys = drawn_pixels(art_recipes.hall(art_recipes.Params({"size": [w, h], **extra})))
                self.assertTrue(min(xs) >= 0 and max(xs) <= w - 1 and min(ys) >= 1)  # no roof cut at the top
                self.assertGreaterEqual(max(ys), h - 2)  # standing on the foot
                self.assertLess(abs((min(xs) + max(xs)) / 2 - w / 2), 3)
        with self.assertRaises(RecipeError):  # a hut is one hall on the ground
            art_recipes.hall(art_recipes.Params({"thatch": True, "tiers": 2}))

    def test_a_splash_title_of_several_words_stands_in_columns_inside_the_picture(self):
        import re
        from content import art_recipes
        w, h = 760, 430
        for title, columns in (("九重", 1), ("九宫布阵 群侠争锋", 2)):
            with self.subTest(title=title):
                drawing = art_recipes.splash(art_recipes.Params({"text": title, "size": [w, h], "seed": 1}))
                marks = [(float(x), float(y), float(size)) for x, y, size in
                         re.findall(r'<text x="([\d.]+)" y="([\d.]+)" [^>]*font-size="([\d.]+)"', drawing.body)]
                self.assertEqual(len(marks), len(title.replace(" ", "")))
                self.assertEqual(len({x for x, _, _ in marks}), columns)
                self.assertTrue(all(y <= h * 0.9 and x + size / 2 < w for x, y, size in marks), marks)
                seal = re.search(r'<rect x="[\d.-]+" y="([\d.]+)" width="[\d.]+" height="([\d.]+)" rx="3"', drawing.body)
                self.assertLessEqual(float(seal.group(1)) + float(seal.group(2)), h)

    def test_a_splash_seal_bears_its_characters_inside_it_at_a_size_that_reads_and_stands_bare_without_them(self):
        # the posters' seal stood as an empty red square under every title; on the feature cards' small pictures
        # its characters were under 2 px, a red ring
        import re
        from content import art_recipes
        for w, h in ((1136, 640), (760, 430), (300, 160)):
            for mark in ("九重", ""):
                with self.subTest(size=(w, h), mark=mark):
                    drawing = art_recipes.splash(art_recipes.Params(
                        {"text": "首充", "seal": mark, "size": [w, h], "seed": 1}))
                    x, y, wide, high = map(float, re.search(r'<rect x="([\d.-]+)" y="([\d.]+)" width="([\d.]+)" '
                                                            r'height="([\d.]+)" rx="3"', drawing.body).groups())
                    self.assertTrue(0 <= x and x + wide <= w and 0 <= y and y + high <= h, (x, y, wide, high))
                    carved = re.findall(r'<text x="([\d.]+)" y="([\d.]+)" [^>]*font-size="([\d.]+)" '
                                        r'[^>]*fill="#f3e9d2">(.)</text>', drawing.body)
                    self.assertEqual([ch for *_, ch in carved], list(mark))
                    for cx, cy, size, _ in carved:
                        cx, cy, size = float(cx), float(cy), float(size)
                        self.assertGreaterEqual(size, art_recipes.SEAL_LETTER)
                        self.assertTrue(x < cx - size / 2 and cx + size / 2 < x + wide, (cx, size, x, wide))
                        self.assertTrue(y < cy - size * 0.8 and cy < y + high, (cy, size, y, high))

    def test_a_splash_line_runs_whole_along_the_foot_below_the_title_and_the_figure(self):
        # the line-up's lesson over the campaign's map is its picture alone: the line says what the lesson is
        import re
        from content import art_recipes
        line = "侠客入阵方能出战，排兵布阵，克敌制胜。"
        for w, h in ((780, 400), (300, 160)):
            with self.subTest(size=(w, h)):
                drawing = art_recipes.splash(art_recipes.Params(
                    {"text": "布阵", "line": line, "size": [w, h], "seed": 1, "figure": "crossed-swords"}))
                found = re.search(r'<rect y="([\d.]+)" width="[\d.]+" height="([\d.]+)"[^>]*/><text x="([\d.]+)" '
                                  r'y="([\d.]+)" [^>]*font-size="([\d.]+)"[^>]*>' + line + '</text>', drawing.body)
                self.assertIsNotNone(found)
                top, band, x, y, size = map(float, found.groups())
                self.assertEqual(top + band, h)
                self.assertLessEqual(size * len(line), w * 0.92)  # whole inside the width
                self.assertLess(abs(x - w / 2), 1)
                self.assertTrue(top < y <= h)
                marks = [float(y) for y in re.findall(r'<text x="[\d.]+" y="([\d.]+)" [^>]*font-weight', drawing.body)]
                self.assertTrue(marks and max(marks) <= top, marks)  # the title above the band
                fx, fy, fsize = map(float, re.findall(r'<svg x="([\d.]+)" y="([\d.]+)" width="([\d.]+)"',
                                                      drawing.body)[-1])
                self.assertLessEqual(fy + fsize, top)  # the figure too

    def test_a_splash_figure_stands_whole_inside_a_wide_or_a_tall_picture(self):
        import re
        from content import art_recipes
        for w, h, title in ((1136, 640, "青鸾"), (300, 160, "青鸾"), (256, 380, "青鸾"), (560, 220, None)):
            with self.subTest(size=(w, h), title=title):
                params = {"size": [w, h], "seed": 1, **({"text": title} if title else {})}
                drawing = art_recipes.splash(art_recipes.Params(params))
                # a place without a title stands alone: no characters, and no seal under them
                self.assertEqual(("<text" in drawing.body, 'rx="3"' in drawing.body), (bool(title), bool(title)))
                x, y, size = map(float, re.findall(r'<svg x="([\d.]+)" y="([\d.]+)" width="([\d.]+)"',
                                                   drawing.body)[-1])
                self.assertLessEqual(x + size, w)
                self.assertLessEqual(y + size, h)
                self.assertGreater(x, w * 0.3)  # clear of the title's column

    def test_what_a_fight_ground_sets_between_or_beside_the_sides_stands_clear_of_every_fighters_place(self):
        # Fighters stand in three columns on either side, 110 to 330 px in on a 960-wide screen and spread wider on a
        # 1136-wide one, the ground's picture centred behind them: a bridge, smoke, halls or a stair stand in the gap
        # between the front columns, posts, a rack or pines beyond the back ones, a cave's roof above the top row's
        # bars and buff icons (its feet 386 px up a 640-high screen at most, bars 102 px over them, icons 15 above).
        import re
        import subprocess
        from content import art_recipes
        w, h = 1136, 640
        clear = (w / 2 - art_recipes.CLEAR_HALF, w / 2 + art_recipes.CLEAR_HALF)
        front = {960: (1136 - 960) / 2 + 330 + 35, 1136: 391 + 35}  # the own front column's right edge, per width
        self.assertLess(max(front.values()), clear[0])
        self.assertLess(art_recipes.BESIDE, 130 - 35)  # the own back column's left edge at 1136
        top_row_icons = h - (386 + 102 + 15 + 8)
        allowed = {"between": lambda x, y: clear[0] - 2 <= x <= clear[1] + 2,
                   "beside": lambda x, y: x <= art_recipes.BESIDE or x >= w - art_recipes.BESIDE,
                   "overhead": lambda x, y: y < top_row_icons}
        found = set()
        with tempfile.TemporaryDirectory() as scratch:
            for scene in art_recipes.SCENES:
                for seed, mark in itertools.product((1, 17, 23, 51), allowed):
                    with self.subTest(scene=scene, seed=seed, mark=mark):
                        drawn = art_recipes.landscape(art_recipes.Params(
                            {"size": [w, h], "scene": scene, "seed": seed, "horizon": 0.42}))
                        pieces = re.findall(f'<g class="{mark}">.*?</g>', drawn.body, re.S)
                        if not pieces:
                            continue
                        found.add((scene, mark))
                        svg = Path(scratch) / "pieces.svg"
                        svg.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
                                       f'<defs>{drawn.defs}</defs>{"".join(pieces)}</svg>')
                        png = Path(scratch) / "pieces.png"
                        subprocess.run(["rsvg-convert", "-o", str(png), str(svg)], check=True)
                        alpha = subprocess.run(["convert", str(png), "-alpha", "extract", "-depth", "8", "gray:-"],
                                               check=True, capture_output=True).stdout
                        drawn_at = {(i % w, i // w) for i, a in enumerate(alpha) if a > 8}
                        self.assertTrue(drawn_at)
                        self.assertEqual(sorted(xy for xy in drawn_at if not allowed[mark](*xy))[:5], [])
        # the horizon's mist lies between the sides on every ground
        self.assertEqual(found, {(s, "between") for s in art_recipes.SCENES}
                         | {("mountain", "beside"), ("yard", "beside"), ("cave", "overhead")})

    def test_faults_name_file_line_and_reason(self):
        cases = [
            ("pictures:\n  a.png: {recipe: nope}\n", 2, "unknown recipe 'nope'"),
            ("pictures:\n  a.png:\n    recipe: button\n    colour: jade\n", 4, "takes no parameter 'colour'"),
            ("pictures:\n  a.png:\n    recipe: glyph\n    glyph: no-such-glyph\n", 4, "no glyph 'no-such-glyph'"),
            ("pictures:\n  a.png: {recipe: slot, quality: 9}\n", 2, "must lie in 0..6"),
            ("pictures:\n  a.png: {recipe: panel, style: veil, opacity: 1.5}\n", 2, "'opacity' must lie in (0, 1]"),
            ("pictures:\n  a.png: {recipe: button, size: [10]}\n", 2, "'size' must be"),
            ("pictures:\n  a.png: {recipe: dot}\n  a.png: {recipe: dot}\n", 3, "duplicate key 'a.png'"),
            ("pictures:\n  a{x}.png: {recipe: dot, each: {y: [1]}}\n", 2, "does not use the 'each' variable"),
            ("pictures: [\n", 2, "not valid YAML"),
            ("page: 4096\npictures:\n  a.png: {recipe: dot}\n", 1, "'page' must be the largest side"),
            ("pictures:\n  a.png: {recipe: check, on: true}\n", 2, "key 'on' reads as true; quote it"),
            ("fonts:\n  font/f: {chars: \"0\", size: 500}\n", 2, "'size' must be"),
            ("fonts:\n  font/f.fnt: {chars: \"0\"}\n", 2, "without extension"),
            ("pictures:\n  a.png:\n    recipe: title\n    key: no_such_text\n", 4, "unknown text key 'no_such_text'"),
        ]
        for text, line, reason in cases:
            with self.subTest(reason=reason):
                tree = Tree(text)
                ctx = tree.context()
                with self.assertRaises(ContentError) as caught:
                    art.build(ctx)
                self.assertEqual(caught.exception.path, "content/demo/art.yaml")
                self.assertEqual(caught.exception.line, line)
                self.assertIn(reason, caught.exception.reason)

    def test_a_table_cell_that_names_an_undrawn_picture_stops_the_build_at_its_row(self):
        tree = Tree("pictures:\n  rig/head/{h}.png: {recipe: dot, each: {h: [bun, bald]}}\n"
                    "references:\n  Looks.head: \"rig/head/{value}.png\"\n")
        looks = tree.root / "content" / "demo" / "tables" / "Looks.csv"
        looks.parent.mkdir(parents=True)
        looks.write_text("id:text,head:text\n# comment\nyun,bun\nqin,\nlan,wig\n")
        with self.assertRaises(ContentError) as caught:
            art.build(tree.context())
        self.assertEqual((caught.exception.path, caught.exception.line), ("content/demo/tables/Looks.csv", 5))
        self.assertIn("head 'wig' names no picture", caught.exception.reason)

    def test_a_used_picture_without_recipe_stops_the_build_at_its_use(self):
        tree = Tree("pictures:\n  a.png: {recipe: dot}\n")
        ctx = tree.context()
        art.note_pictures(ctx, [("content/demo/layouts/x.yaml", 7, "b.png")])
        with self.assertRaises(ContentError) as caught:
            art.build(ctx)
        self.assertEqual((caught.exception.path, caught.exception.line), ("content/demo/layouts/x.yaml", 7))


class MissingTest(unittest.TestCase):
    def test_the_code_scan_names_each_quoted_picture_without_a_recipe(self):
        import contextlib
        import io
        tree = Tree("pictures:\n  ui/a.png: {recipe: dot}\n")
        code = tree.root / "src" / "Screen.cpp"
        code.parent.mkdir()
        code.write_text('show("ui/a.png");\nshow(folder + "a.png");\nshow("ui/b.png");\n')
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = art.main(["--source", str(tree.root), "--missing", str(tree.root / "src")])
        self.assertEqual(status, 1)
        self.assertIn("src/Screen.cpp:3: picture 'ui/b.png' has no recipe", out.getvalue())
        self.assertIn("3 picture names, 1 without a recipe", out.getvalue())


class PackTest(unittest.TestCase):
    def test_frames_stay_inside_their_page_and_never_overlap(self):
        sizes = [(1136, 640)] * 5 + [(132, 52)] * 40 + [(80, 80)] * 60 + [(2000, 30), (7, 900)]
        for side in (art.PAGE_MAX, 1024):
            with self.subTest(side=side):
                self.check_pages([(w, h) for w, h in sizes if max(w, h) + 2 * art.GUTTER <= side], side)

    def check_pages(self, sizes, side):
        pics = [art.Picture(f"p{i}", "a", None, {}, width=w, height=h) for i, (w, h) in enumerate(sizes)]
        pages = art.pack(pics, side)
        self.assertGreater(len(pages), 1)
        self.assertEqual(sum(len(placed) for _, _, placed in pages), len(pics))
        for width, height, placed in pages:
            self.assertLessEqual(max(width, height), side)
            boxes = [(x, y, x + p.width + art.GUTTER, y + p.height + art.GUTTER) for p, x, y in placed]
            for x0, y0, x1, y1 in boxes:
                self.assertTrue(x0 >= art.GUTTER and y0 >= art.GUTTER and x1 <= width and y1 <= height)
            boxes.sort()
            for i, a in enumerate(boxes):
                for b in boxes[i + 1:]:
                    if b[0] >= a[2]:
                        break
                    self.assertFalse(a[1] < b[3] and b[1] < a[3], f"{a} overlaps {b}")

    def test_a_picture_of_a_screens_size_has_a_page_as_large_as_itself(self):
        # Showing one background reads and holds its own pixels, not those of the backgrounds packed beside it.
        pics = [art.Picture(f"bg{i}", "a", None, {}, width=1136, height=640) for i in range(3)]
        pics += [art.Picture(f"icon{i}", "a", None, {}, width=80, height=80) for i in range(10)]
        pics.append(art.Picture("map", "a", None, {}, width=2026, height=640))
        pages = art.pack(pics)
        alone = sorted((w, h, placed[0][0].name) for w, h, placed in pages if len(placed) == 1)
        self.assertEqual(alone, [(1140, 644, "bg0"), (1140, 644, "bg1"), (1140, 644, "bg2"), (2032, 644, "map")])
        self.assertEqual(sorted(len(placed) for _, _, placed in pages), [1, 1, 1, 1, 10])
        with self.assertRaises(ValueError):
            art.pack(pics, 1024)

    def test_a_picture_larger_than_a_page_is_refused(self):
        with self.assertRaises(ValueError):
            art.pack([art.Picture("huge", "a", None, {}, width=3000, height=10)])
        with self.assertRaises(ValueError):
            art.pack([art.Picture("wide", "a", None, {}, width=1100, height=10)], 1024)

    def test_a_page_is_rgba_and_its_rows_are_stored_unfiltered(self):
        # Nothing to undo row by row: a page the client decodes at start costs it less than half the time.
        tree = Tree("pictures:\n" + "".join(f"  p{i}.png: {{recipe: slot, quality: {i % 4}}}\n" for i in range(6)))
        ctx = tree.context()
        art.build(ctx)
        data = (ctx.out / "art" / "demo.png").read_bytes()
        width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
        self.assertEqual((depth, colour), (8, 6))
        chunks, at = b"", 8
        while at < len(data):
            (size,), kind = struct.unpack(">I", data[at:at + 4]), data[at + 4:at + 8]
            if kind == b"IDAT":
                chunks += data[at + 8:at + 8 + size]
            at += 12 + size
        rows = zlib.decompress(chunks)
        stride = width * 4 + 1
        self.assertEqual(len(rows), stride * height)
        self.assertEqual({rows[y * stride] for y in range(height)}, {0})


class CacheTest(unittest.TestCase):
    def test_pictures_with_the_same_drawing_are_drawn_once_and_both_get_frames(self):
        tree = Tree("pictures:\n" + "".join(f"  p{i}.png: {{recipe: slot, quality: 2}}\n" for i in range(12)))
        ctx = tree.context()
        art.build(ctx)
        self.assertEqual(ctx._counts.get("art.drawn"), 1)
        frames = json.loads((ctx.out / "art" / "demo.json").read_text())["frames"]
        self.assertEqual(len(frames), 12)

    def test_only_changed_recipes_are_redrawn_and_outputs_keep_their_bytes(self):
        tree = Tree("pictures:\n  a.png: {recipe: dot}\n  b.png: {recipe: plus}\n")
        ctx = tree.context()
        art.build(ctx)
        self.assertEqual(ctx._counts.get("art.drawn"), 2)
        atlas = ctx.out / "art" / "demo.json"
        first = atlas.read_bytes()
        self.assertIn(b'"a.png"', first)
        ctx = tree.context()
        art.build(ctx)
        self.assertEqual(ctx._counts.get("art.drawn"), 0)
        self.assertEqual(atlas.read_bytes(), first)
        tree.write("pictures:\n  a.png: {recipe: dot, size: [30, 30]}\n  b.png: {recipe: plus}\n")
        ctx = tree.context()
        art.build(ctx)
        self.assertEqual(ctx._counts.get("art.drawn"), 1)
        self.assertTrue((ctx.out / "sheet.png").exists())


def tearDownModule():
    for d in Tree.made:
        d.cleanup()


if __name__ == "__main__":
    unittest.main()
