"""The tables step: how a table's CSV source is read, the faces it holds to one fighter, the story's words for a
hero of either sex, the town's notices it holds to the timetable's hours, the goods to one name and one picture, and
the shops' goods to one price."""
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from content import tables  # noqa: E402
from content.context import Context, ContentError  # noqa: E402


class CsvSource(unittest.TestCase):
    def read(self, text):
        with tempfile.TemporaryDirectory() as d:
            root = Path(d)
            path = root / "content" / "demo" / "tables" / "Demo.csv"
            path.parent.mkdir(parents=True)
            path.write_text(text, encoding="utf-8")
            ctx = Context(root, root / "build" / "content", root / "build" / "gen")
            found = {}
            tables.read_csv(ctx, path, found)
            return [(line, values) for _, line, values in found["Demo"].rows]

    def test_a_quote_in_a_comment_swallows_no_rows(self):
        rows = self.read('id:int,name:text\n# notes,"the first rows\n1,one\n# more,"notes\n2,two\n')
        self.assertEqual(rows, [(3, [1, "one"]), (5, [2, "two"])])



def run_check(check, files):
    """Writes the tables' sources into a content folder, reads them and runs the check: its error, or "clean"."""
    with tempfile.TemporaryDirectory() as d:
        root = Path(d)
        folder = root / "content" / "demo" / "tables"
        folder.mkdir(parents=True)
        for name, text in files.items():
            (folder / name).write_text(text, encoding="utf-8")
        ctx = Context(root, root / "build" / "content", root / "build" / "gen")
        found = {}
        for path in sorted(folder.iterdir()):
            tables.read_csv(ctx, path, found)
        try:
            check(ctx, found)
        except ContentError as error:
            return str(error)
        return "clean"


HEROES = "id:int,name:text,image:text\n1,丁,ding\n"
NPCS = "id:int,name:text,image:text\n1,山贼·甲,jia\n2,山贼·乙,yi\n3,寨主·丙,bing\n"
STAGES = "id:int,boss_index:text,npc:text,npc_first:text,image:text\n1,,\"0,1,0\",,\n2,2,\"1,3,0\",,{icon}\n"
LINES = "id:int,stageid:int,type:int,position:int,image:text,name:text\n" \
        "1,1,1,1,0,\n2,1,1,2,{first},{first_name}\n3,2,1,2,{boss},寨主\n4,2,2,2,{after},寨主\n"


class Address(unittest.TestCase):
    STEPS = "id:int,skill:text,mission_id:int\n10001,1_2_9002,9001\n1,,0\n"

    def check(self, stage, content, movie="action_type=4,content=走吧。"):
        return run_check(tables.check_address, {
            "PlayerGuideStepData.csv": self.STEPS,
            "StageDialData.csv": f"id:int,stageid:int,content:text\n1,{stage},{content}\n",
            "MoiveScriptData.csv": f"id:int,actions:text\n5,\"{movie}\"\n"})

    def test_the_story_speaks_to_the_chosen_hero_by_a_word_for_either(self):
        self.assertEqual(self.check(1, "要想从此过，留下买路钱！"), "clean")
        self.assertIn("StageDialData.csv:2: StageDialData 1: 小子 speaks to a man alone",
                      self.check(1, "小子，留下买路钱！"))
        self.assertIn("MoiveScriptData.csv:2: MoiveScriptData 5: 小子", self.check(1, "站住！", movie="content=小子"))
        # The guide fight and its skill call come before the choice and speak to their own hero.
        for stage in (9001, 9002):
            self.assertEqual(self.check(stage, "小子，看招！"), "clean")


class Faces(unittest.TestCase):
    def check(self, icon="bing", first="jia", first_name="山贼·甲", boss="bing", after="bing"):
        return run_check(tables.check_faces, {
            "NPCData.csv": NPCS, "StageData.csv": STAGES.format(icon=icon), "RoleData.csv": HEROES,
            "StageDialData.csv": LINES.format(first=first, first_name=first_name, boss=boss, after=after)})

    def test_each_fighter_keeps_one_face_on_the_map_in_the_story_and_in_the_fight(self):
        self.assertEqual(self.check(), "clean")
        cases = [
            (dict(icon="jia"), "StageData.csv:3: StageData 2: the head icon jia is not the face of its boss"),
            (dict(first="yi", first_name="山贼·乙"), "StageDialData.csv:3: story line 2: 山贼·乙 is no fighter"),
            (dict(first="yi"), "StageDialData.csv:3: story line 2: 山贼·甲 is no fighter of stage 1 with the face"),
            (dict(boss="jia", after="jia"), "StageDialData.csv:4: story line 3: 寨主 opens the boss stage 2"),
            (dict(after="yi"), "StageDialData.csv:5: story line 4: 寨主 speaks with the face yi here and bing"),
        ]
        for change, error in cases:
            with self.subTest(change):
                self.assertIn(error, self.check(**change))
        self.assertEqual(self.check(first="qiu", first_name="路人"), "clean", "a passer-by is no fighter")
        self.assertEqual(self.check(first="ding", first_name="侠客·丁"), "clean", "the hero himself, under a title")
        self.assertIn("story line 2: 路人 wears the face of the hero 丁", self.check(first="ding", first_name="路人"))

    def test_a_fighter_of_a_name_that_another_bears_elsewhere_speaks_where_he_stands(self):
        # A second 山贼·甲 (4), a copy that fights in other places, stands nowhere here: stage 1's own speaks.
        files = {"NPCData.csv": NPCS + "4,山贼·甲,jia\n", "StageData.csv": STAGES.format(icon="bing"),
                 "StageDialData.csv": LINES.format(first="jia", first_name="山贼·甲", boss="bing", after="bing")}
        self.assertEqual(run_check(tables.check_faces, files), "clean")
        files["StageData.csv"] = files["StageData.csv"].replace('"0,1,0"', '"0,2,0"')
        self.assertIn("story line 2: 山贼·甲 is no fighter of stage 1", run_check(tables.check_faces, files))


    def test_a_player_of_the_cast_wears_the_face_and_leads_a_hero_of_his_or_her_own_sex(self):
        heroes = ("id:int,name:text,sex:int,image:text\n16,叶知秋,2,yezhiqiu\n11,雷万钧,1,leiwanjun\n"
                  "77,云逸,1,yunyi\n79,青鸾,2,qingluan\n")
        cast = "id:int,name:text,sex:int,icon:int\n83,郝秋生,1,{icon}\n85,邝无双,2,16\n"
        # the first row of a player's line-up is the leading role, whatever cell it stands on
        line_ups = "id:int,player:int,cell:int,hero:int\n1,83,5,{lead}\n2,83,1,79\n3,85,1,79\n4,85,2,11\n"
        cases = [(11, 77, "clean"),
                 (16, 77, "CastPlayerData.csv:2: the cast's 郝秋生 (a man) wears the face of 叶知秋 (a woman)"),
                 (11, 79, "CastPlayerData.csv:2: the cast's 郝秋生 (a man) leads 青鸾 (a woman)")]
        for icon, lead, found in cases:
            with self.subTest(icon=icon, lead=lead):
                result = run_check(tables.check_faces, {"RoleData.csv": heroes,
                                                        "CastPlayerData.csv": cast.format(icon=icon),
                                                        "CastHeroData.csv": line_ups.format(lead=lead)})
                self.assertIn(found, result)


class Robes(unittest.TestCase):
    def test_no_hero_wears_the_enemy_sides_red_and_the_computers_fighters_may(self):
        heroes = "id:int,name:text,image:text\n1,萧望川,xiao\n"
        cases = [("#8C2F2B", "spid.csv:2: the hero 萧望川 (xiao) wears #8C2F2B, the enemy side's red"),
                 ("#C85A4A", "the enemy side's red"),  # a lighter vermilion
                 ("#7A3B2A", "the enemy side's red"),  # a rust red
                 ("#3A4E6E", "clean"), ("#8C5A2B", "clean"),  # blue, a brown
                 ("#B5476A", "clean"),  # a rose, of another hue
                 ("#3F1A16", "clean"), ("#9A8A86", "clean")]  # too dark, too grey to read as red
        for colour, found in cases:
            with self.subTest(colour=colour):
                looks = f"id:text,color:text\nxiao,{colour}\nbandit,#B5372A\n"
                self.assertIn(found, run_check(tables.check_robes, {"RoleData.csv": heroes, "spid.csv": looks}))


TIMETABLE = "id:int,event:text,stage:int,day:int,at:text,in_row:int\n" \
            "1,duel,1,0,10:00,0\n2,duel,2,0,22:00,0\n3,final,1,3,20:00,0\n4,final,0,4,00:00,0\n"
NOTICES = "id:int,week:int,timeBegin:text,timeEnd:text,name:text,gotoType:int,LayerId:int,event:text,stage:int\n" \
          "1,{week},{begin},{end},对决,1,8,{event},{stage}\n"


class Notices(unittest.TestCase):
    def check(self, week=6, begin="10:00", end="22:00", event="duel", stage=1):
        notice = NOTICES.format(week=week, begin=begin, end=end, event=event, stage=stage)
        return run_check(tables.check_notices, {"EventTimetable.csv": TIMETABLE, "EventNoticement.csv": notice})

    def test_a_notice_tells_the_hours_of_its_timetable_stage_on_its_day(self):
        self.assertEqual(self.check(), "clean", "a stage of every day, on a Saturday")
        self.assertEqual(self.check(week=3, begin="20:00", end="24:00", event="final"), "clean", "to midnight")
        wrong = "EventNoticement.csv:2: notice 1 (对决): the timetable does not hold"
        cases = [
            dict(begin="9:00", end="23:00"),  # an hour wider on both sides
            dict(begin="10:00", end="21:30"),  # ends before the stage does
            dict(stage=2),  # the hours of another stage
            dict(week=4, begin="20:00", end="24:00", event="final"),  # the day after
            dict(week=3, begin="20:00", end="23:00", event="final"),
        ]
        for change in cases:
            with self.subTest(change):
                self.assertIn(wrong, self.check(**change))
        self.assertIn("names no event of the timetable: 'boss'", self.check(event="boss"))
        self.assertIn("are no hours of one day", self.check(begin="22:00", end="10:00"))


GOODS = "id:int,name:text,type:int,kind:int,quality:int,display:text\n" \
        "30010,大还丹,3,1,4,dahuandan\n2001,粗制剑,1,1,1,weapon1\n7101,青鸾灵鸟,24,1,1,7101\n{row}\n"


class GoodsNamesAndPictures(unittest.TestCase):
    def check(self, row):
        return run_check(tables.check_goods, {"ItemData.csv": GOODS.format(row=row)})

    def test_one_good_has_one_name_and_each_kind_its_own_picture(self):
        clean = [
            "2101,粗制剑碎片,8,1,1,weapon1",  # a piece wears the picture of what it makes
            "7102,青鸾灵鸟,24,1,2,7102",  # one pet at another quality
            "1003,小经验丹,7,3,2,jingyandan2",
            "1004,大经验丹,3,1,3,dahuandan",  # one kind at another quality: its tile tells it apart
        ]
        for row in clean:
            with self.subTest(row):
                self.assertEqual(self.check(row), "clean")
        refused = [
            ("1002,大还丹,3,1,4,dahuandan", "two goods are named 大还丹: 30010 and 1002"),  # the same good twice
            ("5102,大还丹,7,3,3,dahuandan", "two goods are named 大还丹: 30010 and 5102"),  # another kind, one name
            ("7102,青鸾灵鸟,24,1,1,7102", "two goods are named 青鸾灵鸟: 7101 and 7102"),  # one quality
            ("5102,凝元丹,7,3,3,dahuandan", "凝元丹 (5102) and 大还丹 (30010), goods of two kinds, wear one picture"),
            ("2013,粗制戒,1,3,1,weapon1", "粗制戒 (2013) and 粗制剑 (2001), goods of two kinds, wear one picture"),
            ("1004,小还丹,3,1,4,dahuandan", "小还丹 (1004) and 大还丹 (30010), two goods of one quality, wear one face"),
        ]
        for row, error in refused:
            with self.subTest(row):
                self.assertIn(error, self.check(row))

    def test_the_content_holds_every_good_to_one_name_and_one_picture(self):
        with tempfile.TemporaryDirectory() as d:
            ctx = Context(ROOT, Path(d) / "content", Path(d) / "gen")
            found = {}
            for path in ctx.sources("*/tables/ItemData.csv"):
                tables.read_csv(ctx, path, found)
            try:
                tables.check_goods(ctx, found)
            except ContentError as error:
                self.fail(str(error))


ITEMS = "id:int,name:text\n1,大还丹\n2,{second}\n3,精钢\n"
FIXED = "id:int,res_type:int,res_id:int,number:int,consume_type:int,consume_number:int\n" \
        "1,1,1,1,4,{pill}\n2,1,3,5,4,60\n3,2,1,1,4,999\n"
RANDOM = "id:int,goods_id:int,res_type:int,res_num:int\n1,1,4,50\n2,1,3,500\n3,3,4,30\n4,{goods},4,30\n"


class ShopGoods(unittest.TestCase):
    def check(self, pill=50, second="小还丹", goods=2):
        return run_check(tables.check_shop_goods, {
            "ItemData.csv": ITEMS.format(second=second), "ShopData.csv": FIXED.format(pill=pill),
            "RandomShopData.csv": RANDOM.format(goods=goods)})

    def test_a_good_on_sale_has_one_name_and_one_price_in_a_currency(self):
        # Coins beside ingots, a pack of five at less a unit and a hero row of the same id are other offers.
        self.assertEqual(self.check(), "clean")
        self.assertIn("RandomShopData.csv:2: 大还丹 (1) costs 50 of currency 4 here and 80 in another shop",
                      self.check(pill=80))
        self.assertIn("RandomShopData.csv:5: two goods on sale are named 大还丹: 1 and 2",
                      self.check(second="大还丹"))
        self.assertEqual(self.check(second="大还丹", goods=3), "clean", "a good of that name not on sale")


if __name__ == "__main__":
    unittest.main()


BUTTONS = "id:int,btnName:text,level:int,guide:int\n1,roleBtn,0,0\n2,equipBtn,3,0\n3,mallBtn,{mall},0\n"
FUNCTIONS = "id:int,name:text,level:int\n101,装备,3\n703,阵位三,5\n"
LINES_OPEN = "id:int,level:int,openfunction:text,buttons:text,functions:text\n" \
             "1,3,装备,equipBtn,101\n2,{level},招募|上阵三人,,{functions}\n3,8,商城,{buttons},\n"


class OpenLevels(unittest.TestCase):
    def check(self, mall=8, level=5, functions="703", buttons="mallBtn"):
        return run_check(tables.check_open_levels, {
            "MenuBtnOpenData.csv": BUTTONS.format(mall=mall), "FunctionOpenConfigure.csv": FUNCTIONS,
            "OpenData.csv": LINES_OPEN.format(level=level, functions=functions, buttons=buttons)})

    def test_a_level_up_line_is_told_at_the_level_its_buttons_show_and_its_functions_open(self):
        self.assertEqual(self.check(), "clean")
        refused = [
            (dict(mall=6), "OpenData.csv:4: level-up line 3 (商城, level 8): the town shows mallBtn at level 6"),
            (dict(level=6), "OpenData.csv:3: level-up line 2 (招募|上阵三人, level 6): function 703 opens at level 5"),
            (dict(functions="704"), "names no function of FunctionOpenConfigure: '704'"),
            (dict(buttons="shopBtn"), "names no town button of MenuBtnOpenData: 'shopBtn'"),
            (dict(buttons=""), "MenuBtnOpenData.csv:4: the town shows mallBtn from level 8, and no level-up line"),
        ]
        for change, error in refused:
            with self.subTest(change):
                self.assertIn(error, self.check(**change))
