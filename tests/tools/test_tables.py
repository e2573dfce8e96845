"""The tables step: how a table's CSV source is read."""
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from content import tables  # noqa: E402
from content.context import Context  # noqa: E402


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


if __name__ == "__main__":
    unittest.main()
