// The developer tools: documentation blocks paired with their functions, the layouts made of them (read back by the
// loader), the record notation, the monster export's table, and the developer test layout of the content.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/editor/RecordNotation.h"
#include "framework/editor/ScriptDoc.h"
#include "framework/ui/records/RecordsFixture.h"
#include "host/Files.h"
#include "support/Content.h"
#include "support/StandIn.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTextField.h"

namespace nf::editor {
namespace {

using test::TempDir;

// Writes small source and XML files into temporary directories, runs the developer tools over them
// and checks the records, layouts and tables that come out. The documentation path is followed
// from end to end: source text becomes a record, the record a layout in JSON, and the layout
// widgets built by the loader. The record notation is checked by writing and reading back, and the
// last test loads a real layout from the content directory. The helper here creates missing parent
// directories and writes in binary mode, so line ends reach the tools unchanged.
void put(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Five comment blocks, each with a different follower: a namespace, a function split over two
// lines, a member whose type has parentheses, a template function, and nothing at all. Only the
// second and the fourth belong to a function; the other three go to the general text.
constexpr std::string_view kSource = R"(#pragma once
/// The map's tiles, stacked upwards.
///   A second line, indented.
namespace nf {

/// Sets the tiles.
void setBigMapTexture(const std::string& prefix,
                      int columns, int rows) const;

/// Only a note: a member follows.
std::function<void()> onDone;
/// The copy.
template <class W>
std::shared_ptr<W> copyOf(const W& source) { return nullptr; }
/// Last words.
)";

TEST(ScriptDoc, BlocksGoToTheFunctionThatFollowsOrToTheGeneralText) {
    const Value record = ScriptDoc::work("framework/EditBigMap.h", kSource);
    // The name loses both its directory and its extension.
    EXPECT_EQ(record["__fileName"].asString(), "EditBigMap");
    // The key is the declaration on one line: the break and the indentation shrink to one blank,
    // and the trailing const and semicolon are dropped.
    EXPECT_EQ(record["void setBigMapTexture(const std::string& prefix, int columns, int rows)"].asString(),
              "Sets the tiles.");
    // The template line in front and the body behind are not part of the key.
    EXPECT_EQ(record["std::shared_ptr<W> copyOf(const W& source)"].asString(), "The copy.");
    // Blocks without a function are joined in source order, one per line. One blank after the
    // slashes is removed and the rest stays, so three blanks in the source leave an indent of two.
    EXPECT_EQ(
        record["default"].asString(),
        "The map's tiles, stacked upwards.\n  A second line, indented.\nOnly a note: a member follows.\nLast words.");
    // Two functions, the general text and the file name.
    EXPECT_EQ(record.size(), 4u);

    const Value none = ScriptDoc::work("plain.cpp", "int main() { return 0; }\n// a plain comment\n");
    // The general text is there even when it is empty, which makes two entries together with the
    // file name.
    EXPECT_EQ(none["default"].asString(), "");
    EXPECT_EQ(none.size(), 2u);
    // The parentheses in the plain comment must not be taken for a parameter list, or the note
    // would be filed under it.
    EXPECT_EQ(ScriptDoc::work("c.h", "/// A note.\n// see (below)\nint y;\n")["default"].asString(), "A note.")
        << "a comment is no function";
}

// Adds nothing to its base, which brings loader_; it only gives these tests a suite name of their
// own.
class DocLayouts : public test::RecordsTest {};

TEST_F(DocLayouts, EachFileBecomesALayoutOfLabelsThatTheLoaderReads) {
    TempDir dir;
    put(dir.path() / "core" / "Map.h", kSource);
    put(dir.path() / "Plain.cpp", "int x = 1;\n");
    put(dir.path() / ".git" / "Hidden.h", "/// hidden\nvoid f();\n");
    put(dir.path() / ".hidden.h", "/// hidden\nvoid g();\n");
    const auto layouts = ScriptDoc::runWithLayoutText(dir.path());
    // Four files were written, but the dot file and the file under a dot directory are skipped.
    ASSERT_EQ(layouts.size(), 2u);
    // Keys are paths relative to the scanned directory, with forward slashes and the extension
    // kept.
    ASSERT_TRUE(layouts.contains("core/Map.h"));
    EXPECT_EQ(ScriptDoc::run(dir.path()).size(), 2u);

    loader_.addDocument("doc.map", *Value::parseJson(layouts.at("core/Map.h")));
    auto page = loader_.createUIByLayout("doc.map");
    auto& panel = dynamic_cast<QKPanel&>(*page);
    EXPECT_EQ(panel.getSize(), (Size{800, 600}));
    EXPECT_EQ(panel.getLayoutType(), QK_LAYOUT_LINEAR_VERTICAL);
    const auto labels = panel.widgetChildren();
    // Three entries with two labels each make 6; the file name entry gets no label.
    ASSERT_EQ(labels.size(), 6u) << "text and name for the general text and both functions";
    // Within a pair the text comes first and the name it belongs to second.
    auto& text = dynamic_cast<QKLabel&>(*labels[0]);
    auto& name = dynamic_cast<QKLabel&>(*labels[1]);
    EXPECT_EQ(name.getText(), "default");
    EXPECT_EQ(text.getFontSize(), 20);
    EXPECT_EQ(text.getColor(), (Color3{255, 0, 255}));
    EXPECT_EQ(name.getColor(), (Color3{255, 0, 0}));
    const auto* below = text.getLayoutParameterAs<QKLinearLayoutParameter>(QK_LAYOUT_PARAMETER_LINEAR);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->getGravity(), LinearGravity::Left);
    EXPECT_EQ(below->getMargin(), (QKMargin{0, 0, 0, 5}));
    EXPECT_EQ(name.getLayoutParameterAs<QKLinearLayoutParameter>(QK_LAYOUT_PARAMETER_LINEAR)->getMargin(),
              (QKMargin{0, 0, 0, 25}));

    loader_.addDocument("doc.plain", *Value::parseJson(layouts.at("Plain.cpp")));
    EXPECT_TRUE(loader_.createUIByLayout("doc.plain")->widgetChildren().empty()) << "no blocks, no labels";

    TempDir out;
    ASSERT_TRUE(ScriptDoc::test(dir.path(), out.path()));
    const auto table = host::readFile((out.path() / "output.csv").string());
    ASSERT_TRUE(table);
    // A search that may match only at position 0 is a test of the prefix. Plain.cpp comes before
    // core/Map.h although its directory is not listed first, because capitals sort before small
    // letters; the layout is quoted since JSON holds commas and quotes.
    EXPECT_EQ(table->rfind("id:text,layout:text\nPlain.cpp,\"{", 0), 0u) << *table;
    EXPECT_NE(table->find("\ncore/Map.h,\"{"), std::string::npos);
}

TEST(ScriptDoc, SerialisedRecordsIndentBySevenAndReadBack) {
    Value record = *Value::parseJson(R"({"name": "a \"b\"", "list": [1, 2.5, true], "inner": {"x": null}})");
    const std::string text = ScriptDoc::serialize(record);
    // Fields come out sorted by key, not in the order of the input. List elements are numbered
    // from 1, null becomes nil, each level adds seven blanks, and the last field of a record has a
    // comma too.
    EXPECT_EQ(text,
              "{\n"
              "       [\"inner\"] = {\n"
              "              [\"x\"] = nil,\n"
              "       },\n"
              "       [\"list\"] = {\n"
              "              [1] = 1,\n"
              "              [2] = 2.5,\n"
              "              [3] = true,\n"
              "       },\n"
              "       [\"name\"] = \"a \\\"b\\\"\",\n"
              "}");
    const auto back = parseRecordNotation("return " + text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["name"].asString(), "a \"b\"");
    // The way back is not exact for lists: they return as records with the text keys "1", "2" and
    // "3", so the second element is found under "2".
    EXPECT_EQ((*back)["list"]["2"].asNumber(), 2.5) << "numbered fields, as the notation reads them";
    EXPECT_EQ(ScriptDoc::serialize(Value(1.0 / 0.0)), "infinity");
}

TEST(XMLHelper, ItemsBecomeRowsByMonsterId) {
    TempDir dir;
    put(dir.path() / "monsterBean.xml", R"(<Items>
  <Item monsterId="101" name="狼" hp="300"/>
  <Item monsterId="102" name="big bear" hp="900" skill="1,2"/>
  <Item name="nobody"/>
  <Item monsterId="101" name="头狼" hp="450"/>
</Items>)");
    // The return value is the XML text itself; the table is written as a side effect into the
    // directory given second, under the name monsterBean.csv.
    const auto text = XMLHelper::read(dir.path() / "monsterBean.xml", dir.path());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<Items>"), std::string::npos);
    // After the id, columns stand in the order in which attributes first appear. Only monster 102
    // has a skill, so the row of 101 ends in an empty field, and the value 1,2 is quoted because
    // of its comma.
    EXPECT_EQ(host::readFile((dir.path() / "monsterBean.csv").string()),
              "id:text,monsterId:text,name:text,hp:text,skill:text\n"
              "101,101,头狼,450,\n"
              "102,102,,900,\"1,2\"\n")
        << "a value with a blank is left out, the later 101 replaces the earlier, an Item without an id is dropped";
    EXPECT_FALSE(XMLHelper::read(dir.path() / "missing.xml", dir.path()));
    ASSERT_TRUE(XMLHelper::read("", dir.path()));
    EXPECT_EQ(host::readFile((dir.path() / "monsterBean.csv").string()), "id:text\n");
}

class TestLayerLayout : public test::RecordsTest {};

TEST_F(TestLayerLayout, TheContentsTestLayoutHoldsItsSixteenControls) {
    const auto text = host::readFile((test::contentDir() / "layouts" / "TestLayer.json").string());
    ASSERT_TRUE(text);
    loader_.addDocument("TestLayer", *Value::parseJson(*text));
    auto root = loader_.createUIByLayout("TestLayer");
    // Counts the direct children, so adding or removing a control in the content's layout means
    // changing this number too.
    EXPECT_EQ(root->widgetChildren().size(), 16u);
    // The pointer cast gives null for a missing child or one of another type, which the next line
    // turns into a readable failure. The reference casts further down throw instead.
    auto* send = dynamic_cast<QKButton*>(root->getChildByName("btn_click"));
    ASSERT_TRUE(send);
    EXPECT_EQ(send->getText(), "发送");
    EXPECT_EQ(send->getTextureNormal(), "ui_new/item/bzt_sj_btn.png");
    EXPECT_EQ(dynamic_cast<QKButton&>(*root->getChildByName("btn_addRole")).getText(), "新增队友");
    // Both input fields have to agree in size and length limit; only the placeholder is checked
    // for one of them.
    for (const char* name : {"txt_id", "txt_num"}) {
        auto* field = dynamic_cast<QKTextField*>(root->getChildByName(name));
        ASSERT_TRUE(field) << name;
        EXPECT_EQ(field->getSize(), (Size{436, 58}));
        EXPECT_EQ(field->getMaxLength(), 16);
        EXPECT_TRUE(field->isTouchEnabled());
    }
    EXPECT_EQ(dynamic_cast<QKTextField&>(*root->getChildByName("txt_num")).getPlaceHolder(), "请输入num");
}

}  // namespace
}  // namespace nf::editor
