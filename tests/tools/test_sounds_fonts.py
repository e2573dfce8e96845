"""Bitmap fonts and synthesised sounds: outputs that the engine parses, and located errors."""
import re
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from content import art, sounds  # noqa: E402
from content.context import Context, ContentError  # noqa: E402


def tree(files):
    d = tempfile.TemporaryDirectory()
    root = Path(d.name)
    for rel, text in files.items():
        (root / rel).parent.mkdir(parents=True, exist_ok=True)
        (root / rel).write_text(text)
    return d, Context(root, root / "build" / "content", root / "build" / "gen")


class FontTest(unittest.TestCase):
    def test_every_character_has_a_record_inside_the_page_and_advances_follow_the_typeface(self):
        d, ctx = tree({"content/f/art.yaml": 'fonts:\n  font/n: {chars: "01-暴", size: 40}\n'})
        self.addCleanup(d.cleanup)
        art.build(ctx)
        text = (ctx.out / "font" / "n.fnt").read_text()
        common = dict(re.findall(r"(\w+)=(\d+)", text.splitlines()[1]))
        chars = {int(m["id"]): m for m in (dict(re.findall(r"(\w+)=(-?\d+)", line))
                                            for line in text.splitlines() if line.startswith("char "))}
        self.assertEqual(sorted(chars), sorted(map(ord, "01-暴")))
        for c in chars.values():
            self.assertLessEqual(int(c["x"]) + int(c["width"]), int(common["scaleW"]))
            self.assertLessEqual(int(c["y"]) + int(c["height"]), int(common["scaleH"]))
        # digits share one advance; a CJK character is a full em wide
        self.assertEqual(chars[ord("0")]["xadvance"], chars[ord("1")]["xadvance"])
        self.assertEqual(int(chars[ord("暴")]["xadvance"]), 40)
        self.assertIn('file="n.png"', text)
        self.assertTrue((ctx.out / "font" / "n.png").exists())

    def test_a_character_the_typeface_lacks_is_refused_at_its_line(self):
        d, ctx = tree({"content/f/art.yaml": 'fonts:\n  font/n:\n    chars: "1\U0001F600"\n'})
        self.addCleanup(d.cleanup)
        with self.assertRaises(ContentError) as caught:
            art.build(ctx)
        self.assertEqual(caught.exception.line, 3)


class SoundTest(unittest.TestCase):
    def test_notes_are_tuned_to_a440(self):
        for note, expected in [("A4", 440.0), ("A5", 880.0), ("C4", 261.63), ("F#3", 185.0), ("Bb2", 116.54)]:
            self.assertAlmostEqual(sounds.hz(note), expected, places=1)

    def test_an_effect_and_a_loop_are_written_and_a_second_build_reuses_them(self):
        d, ctx = tree({"content/s/sounds.yaml": "effects:\n  sound/a: {recipe: click}\n"
                                                 "music:\n  sound/m: {recipe: loop, bars: 2}\n"})
        self.addCleanup(d.cleanup)
        sounds.build(ctx)
        effect, music = ctx.out / "sound" / "a.ogg", ctx.out / "sound" / "m.ogg"
        self.assertEqual(effect.read_bytes()[:4], b"OggS")
        self.assertGreater(music.stat().st_size, effect.stat().st_size)
        stamp = music.stat().st_mtime_ns
        sounds.build(ctx)
        self.assertEqual(music.stat().st_mtime_ns, stamp)

    def test_voices_are_one_shout_per_file_the_voice_table_names_in_the_heros_voice(self):
        d, ctx = tree({
            "content/s/sounds.yaml": "voices: {table: Voices, columns: [a, b], folder: sound/role, sex_from: Heroes}\n",
            "content/s/tables/Voices.csv": "id:int,a:text,b:text\n1,yun_1.mp3,\n2,luan_1.mp3,luan_fight.mp3\n",
            "content/s/tables/Heroes.csv": "id:int,sex:int\n1,1\n2,2\n"})
        self.addCleanup(d.cleanup)
        listed = dict(sounds.voices(ctx, {"table": "Voices", "columns": ["a", "b"], "folder": "sound/role",
                                          "sex_from": "Heroes"}, "x", 1))
        self.assertEqual(sorted(listed), ["sound/role/luan_1", "sound/role/luan_fight", "sound/role/yun_1"])
        self.assertEqual(listed["sound/role/yun_1"]["voice"], "male")
        self.assertEqual(listed["sound/role/luan_1"]["voice"], "female")
        sounds.build(ctx)
        self.assertTrue((ctx.out / "sound" / "role" / "luan_fight.ogg").exists())

    def test_faults_name_file_line_and_reason(self):
        cases = [
            ("effects:\n  a: {recipe: boom}\n", 2, "unknown recipe 'boom'"),
            ("effects:\n  a:\n    recipe: chime\n    notes: [H9]\n", 4, "not a note"),
            ("effects:\n  a.ogg: {recipe: click}\n", 2, "without extension"),
            ("effects:\n  ../a: {recipe: click}\n", 2, "without extension"),
            ("songs: {}\n", 1, "unknown section"),
        ]
        for text, line, reason in cases:
            with self.subTest(reason=reason):
                d, ctx = tree({"content/s/sounds.yaml": text})
                self.addCleanup(d.cleanup)
                with self.assertRaises(ContentError) as caught:
                    sounds.build(ctx)
                self.assertEqual((caught.exception.path, caught.exception.line), ("content/s/sounds.yaml", line))
                self.assertIn(reason, caught.exception.reason)


if __name__ == "__main__":
    unittest.main()
