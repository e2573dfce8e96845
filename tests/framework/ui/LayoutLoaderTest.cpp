// The loading road: documents to widget trees, class names, children and logic, and errors that name the document
// and the node.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "framework/core/Game.h"
#include "framework/ui/FourVersions.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

// Reports a text that doesn't parse and goes on with an empty value. ADD_FAILURE is used because
// the ASSERT macros return without a value and can't stand in a function that returns one.
Value json(std::string_view text) {
    std::string error;
    auto value = Value::parseJson(text, &error);
    if (!value) {
        ADD_FAILURE() << error;
        return Value{};
    }
    return std::move(*value);
}

// Gives each test a game and a loader of its own, so that documents and logic registered in one
// test don't reach another. The loader is a reference into the game, which is why the game is
// declared first.
class LayoutLoader : public ::testing::Test {
protected:
    Game game;
    QKUIBase& loader = game.emplace<QKUIBase>();

    // Each call registers its text under the same name, in place of the one before. Tests use this
    // to get a second tree of the same text by calling createUIByLayout with that name.
    std::shared_ptr<QKWidget> build(std::string_view document) {
        loader.addDocument("test.doc", json(document));
        return loader.createUIByLayout("test.doc");
    }
    // Turns the outcome into a text that can be searched. Only a LayoutError is caught; another
    // exception escapes and fails the test.
    std::string errorOf(std::string_view document) {
        try {
            build(document);
        } catch (const LayoutError& error) {
            return error.what();
        }
        return "no error";
    }
};

// Notes what the widget looks like at the moment init is called, so that a test can tell
// afterwards how much of the tree existed by then.
struct Logic final : LayoutLogic {
    void init(QKWidget& widget) override {
        seen = widget.getName();
        children = widget.getChildrenCount();
        attached = widget.getParent() != nullptr;
    }
    std::string seen;
    std::size_t children = 0;
    bool attached = true;
};

// The three spellings, with ZQ, with QK and without a prefix, have to lead to the same classes. A
// document gives one tree: the second root record is left out, which the name never stands for.
TEST_F(LayoutLoader, BuildsAVersionOneTreeWithEveryClassSpelling) {
    auto root = build(R"({"version": 1, "components": [
        {"classname": "ZQPanel", "name": "root", "ignoreSize": "False", "width": "400", "height": "300",
         "components": [
            {"classname": "Button", "name": "btn_ok", "x": "20", "y": "30", "ZOrder": "0"},
            {"classname": "QKLabel", "name": "txt_title", "text": "标题", "fontSize": "24", "ZOrder": "3",
             "baseNum": "5", "FontColor": "#80FF0000"},
            {"classname": "ImageView", "name": "img", "texturePath": "theme/x.png", "visible": "false"}]},
        {"classname": "QKPanel", "name": "never"}]})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getSize(), (Size{400, 300}));
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 3u);
    auto* button = dynamic_cast<QKButton*>(root->getChildByName("btn_ok"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getPosition(), (Vec2{20, 30}));
    auto* label = dynamic_cast<QKLabel*>(root->getChildByName("txt_title"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getText(), "标题");
    // The baseNum of 5 is what counts, not the ZOrder of 3 written beside it.
    EXPECT_EQ(label->getZOrder(), 5);
    // The alpha of 80 in front is not part of the font colour.
    EXPECT_EQ(label->getFontFillColor(), (Color3{255, 0, 0}));
    auto* image = dynamic_cast<QKImage*>(root->getChildByName("img"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getTexture(), "theme/x.png");
    EXPECT_FALSE(image->isVisible());
    EXPECT_FALSE(loader.version()) << "the version in force is restored after a build";
}

// A wrapped text takes its layout colour as a tint; a colour set on it later is what its glyphs show. A label's
// own font colour in a record keeps the tint beside it.
TEST_F(LayoutLoader, ATextsColourSetAfterItsLayoutColourIsTheColourShown) {
    auto root = build(R"({"version": 1, "components": [
        {"classname": "QKPanel", "name": "root", "components": [
            {"classname": "QKTextArea", "name": "area", "text": "x", "width": "100", "ColorMixing": "#FF000000"},
            {"classname": "QKLabel", "name": "line", "text": "y", "ColorMixing": "#FF808080",
             "FontColor": "#FFFF0000"}]}]})");
    ASSERT_TRUE(root);
    // The colour on screen, taken as fill times tint, channel by channel: a fill of 200 under a
    // tint of 128 shows 200 x 128 / 255 = 100. Under a black tint every fill shows black.
    auto shown = [](const QKLabel& l) {
        const Color3 f = l.getFontFillColor(), t = l.getColor();
        return Color3{static_cast<std::uint8_t>(f.r * t.r / 255), static_cast<std::uint8_t>(f.g * t.g / 255),
                      static_cast<std::uint8_t>(f.b * t.b / 255)};
    };
    auto* area = dynamic_cast<QKLabel*>(root->getChildByName("area"));
    ASSERT_TRUE(area);
    EXPECT_EQ(shown(*area), (Color3{0, 0, 0}));
    // White can only show if the tint of the layout is gone: times the black tint it would still
    // be 0.
    area->setFontFillColor({255, 255, 255});
    EXPECT_EQ(shown(*area), (Color3{255, 255, 255}));
    area->setFontFillColor({200, 10, 10});
    EXPECT_EQ(shown(*area), (Color3{200, 10, 10}));
    auto* line = dynamic_cast<QKLabel*>(root->getChildByName("line"));
    ASSERT_TRUE(line);
    // Hex 80 is 128. The fill is red and the tint remains, so the two colours are kept apart for
    // this label.
    EXPECT_EQ(line->getColor(), (Color3{128, 128, 128}));
    EXPECT_EQ(line->getFontFillColor(), (Color3{255, 0, 0}));
}

TEST_F(LayoutLoader, TheSameDocumentBuildsIndependentTrees) {
    const char* doc = R"({"version": 1, "components": [{"classname": "Panel", "name": "p"}]})";
    auto first = build(doc);
    auto second = loader.createUIByLayout("test.doc");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // The document was written with Panel, so the stored copy holds the class name in its full
    // spelling and not the text as given.
    EXPECT_EQ(loader.document("test.doc")["components"][std::size_t{0}]["classname"].asString(), "QKPanel");
}

TEST_F(LayoutLoader, DocumentsReadFromFilesStayWithinTheBudgetAndAreReadAgainWhenUsed) {
    namespace fs = std::filesystem;
    // The process number keeps test runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("nf-layouts-" + std::to_string(::getpid()));
    fs::create_directories(dir / "layouts");
    // A panel of that name, 60 bytes of text; "outer" holds "inner" as a sub-layout node.
    const auto write = [&](const std::string& file, const std::string& name, const std::string& inside = "") {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a build reads it.
        std::ofstream(dir / "layouts" / (file + ".json"))
            << R"({"version": 1, "components": [{"classname": "Panel", "name": ")" << name << R"(")" << inside << "}]}";
    };
    const auto nameOf = [&](std::string_view path) { return loader.createUIByLayout(path)->getName(); };
    write("a", "a1"), write("b", "b1"), write("c", "c1");
    write("inner", "inner", R"(, "components": [{"classname": "Panel", "name": "deep"}])");
    write("outer", "outer1", R"(, "components": [{"classname": "QKSubLayout", "path": "inner", "name": "sub"}])");
    // With this search path the name a means layouts/a.json in the temporary folder.
    engine::FileUtils files;
    files.setSearchPaths({dir.string()});
    loader.addDocument("by.hand", json(R"({"version": 1, "components": [{"classname": "Panel", "name": "h"}]})"));
    // The names a1, b1 and c1 are equally long, so the three files are too, and twice this size is
    // room for exactly two of them.
    const std::size_t one = fs::file_size(dir / "layouts/a.json");
    loader.setDocumentBudget(2 * one);

    EXPECT_EQ(nameOf("a"), "a1");
    EXPECT_EQ(nameOf("b"), "b1");
    // The files change on disk while both documents are held in memory. From here a name ending in
    // 1 means the kept copy and one ending in 2 a new reading.
    write("a", "a2"), write("b", "b2");
    EXPECT_EQ(nameOf("a"), "a1") << "kept: a is now used more lately than b";
    // Reading c takes the budget past two documents. The order of use is b, then a, so b has to
    // go.
    EXPECT_EQ(nameOf("c"), "c1");
    EXPECT_EQ(nameOf("a"), "a1");
    EXPECT_EQ(nameOf("b"), "b2") << "b, used least lately, was forgotten for c and is read again";
    EXPECT_EQ(nameOf("by.hand"), "h") << "a document registered by hand has no file to read again: it stays";

    // With room for nothing, the outer document is still read whole while its sub-layout's is read within it.
    loader.setDocumentBudget(0);
    // Twice, so that the second turn has to read the outer document and its sub-layout from the
    // files again.
    for (int i = 0; i < 2; ++i) {
        const auto outer = loader.createUIByLayout("outer");
        ASSERT_TRUE(outer && outer->getChildByName("sub"));
        // The content of the inner document hangs below the node that names it, under the name
        // given in the outer one.
        EXPECT_TRUE(outer->getChildByName("sub")->getChildByName("deep"));
        // With a budget of zero the copy named a1 is no longer held, so the changed file is read.
        EXPECT_EQ(nameOf("a"), "a2");
    }
    fs::remove_all(dir);
}

// There are two ways to register logic: an object, which all nodes that name it share, and a
// class, whose function is called for each node built. The vector keeps what the function made, in
// order, so made[0] belongs to the first tree and made[1] to the second.
TEST_F(LayoutLoader, LogicRunsOnceTheSubtreeIsBuiltAndAttached) {
    auto shared = std::make_shared<Logic>();
    loader.modules().addLogicObject("logic.test.Shared", shared);
    std::vector<std::shared_ptr<Logic>> made;
    loader.modules().addLogicClass("logic.test.Own", [&] { return made.emplace_back(std::make_shared<Logic>()); });
    const char* doc = R"({"version": 1, "components": [{"classname": "Panel", "name": "root", "components": [
        {"classname": "Panel", "name": "inner", "logic": "logic.test.Own",
         "components": [{"classname": "Label"}, {"classname": "Label"}]},
        {"classname": "Panel", "name": "other", "logic": "logic.test.Shared"}]}]})";
    auto one = build(doc);
    auto two = loader.createUIByLayout("test.doc");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->seen, "inner");
    // Both labels are already there, so init runs after the children are built.
    EXPECT_EQ(made[0]->children, 2u);
    // The panel has its parent by then as well, so logic may look upwards in the tree from init.
    EXPECT_TRUE(made[0]->attached);
    EXPECT_EQ(loader.logicOf(*one->getChildByName("inner")), made[0]);
    EXPECT_EQ(loader.logicOf(*two->getChildByName("inner")), made[1]);
    EXPECT_EQ(loader.logicOf(*two->getChildByName("other")), shared) << "an object is shared by every tree";
}

// A message starts with the document, followed by the names from the root down to the node, joined
// by slashes. A node without a name appears as its class in angle brackets, and a class is
// reported in its full spelling, so Gizmo becomes QKGizmo. The texts are searched for and not
// compared whole, so more may stand around them.
TEST_F(LayoutLoader, FaultsNameTheDocumentAndTheNode) {
    const struct {
        const char* document;
        const char* message;
    } cases[] = {
        {R"({"version": 1, "components": [{"classname": "Panel", "name": "root", "components": [
            {"classname": "Gizmo", "name": "btn_x"}]}]})",
         "test.doc: root/btn_x: unknown class QKGizmo"},
        {R"({"version": 1, "components": [{"classname": "Panel", "name": "root", "logic": "os.execute"}]})",
         "test.doc: root: unknown logic module os.execute"},
        {R"({"version": 1, "components": [{"classname": "Panel", "compPath": "io.popen"}]})",
         "test.doc: <Panel>: unknown component path io.popen"},
        {R"({"version": 1, "components": [{"classname": "Panel", "name": "p", "components": [
            {"classname": "Label", "name": "t", "fontSize": "big"}]}]})",
         "test.doc: p/t: not a number: \"big\""},
        {R"({"version": 1, "components": [{"classname": "Audio"}]})",
         "test.doc: <Audio>: QKAudio cannot be built from a layout"},
        {R"({"version": 1, "components": [{"name": "nameless"}]})", "test.doc: nameless: the node has no class name"},
        {R"({"version": 1, "components": []})", "test.doc: a document needs a root record"},
        {R"({"version": "1.0.0.0"})", "test.doc: an exported document needs a widgetTree record"},
        {R"([1, 2])", "test.doc: a document must be a record"},
    };
    for (const auto& c : cases)
        EXPECT_NE(errorOf(c.document).find(c.message), std::string::npos) << errorOf(c.document);
    // The version in force is taken back after a failed build too; otherwise the next document
    // could be read by the wrong rules.
    EXPECT_FALSE(loader.version());
    try {
        loader.createUIByLayout("missing/layout");
        ADD_FAILURE();
    } catch (const LayoutError& error) {
        // A document that can't be found is reported under the name that was asked for.
        EXPECT_EQ(error.document(), "missing/layout");
    }
}

// A text of any content means an exported document, and a missing field counts the same as 0. The
// numbers 1 and 2 have readers of their own, and 7 stands here for a number that has none.
TEST_F(LayoutLoader, VersionsFollowTheDocumentField) {
    EXPECT_EQ(adaptVersion(json(R"("any text")")), LayoutVersion::Export);
    EXPECT_EQ(adaptVersion(Value{}), LayoutVersion::Alpha);
    EXPECT_EQ(adaptVersion(Value(0)), LayoutVersion::Alpha);
    EXPECT_EQ(adaptVersion(Value(1)), LayoutVersion::ZQEditor);
    EXPECT_EQ(adaptVersion(Value(2)), LayoutVersion::NewZQEditor);
    EXPECT_EQ(adaptVersion(Value(7)), LayoutVersion::Unknown);
    // A version no reader knows: the root is made bare, without its children.
    auto root = build(R"({"version": 7, "components": [{"classname": "Panel", "name": "p",
                         "components": [{"classname": "Label"}]}]})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "");
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

/// What a tree shows, node by node: enough to tell two builds of one screen apart.
std::string describe(const QKWidget& w, int depth = 0) {
    // Two spaces for each level make the nesting part of the text, so two trees with the same
    // nodes under different parents come out unequal.
    std::string line = std::string(depth * 2, ' ') + std::string(w.getDescription()) + " " + w.getName();
    const auto p = w.getPosition();
    const auto s = w.getSize();
    // Positions and sizes are cut to whole points, so a difference within one point does not show:
    // 40.2 and 40.9 both give 40.
    line += " @" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + " " +
            std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height)) + " z" +
            std::to_string(w.getZOrder()) + (w.isVisible() ? "" : " hidden") + (w.isTouchEnabled() ? " touch" : "");
    // Each of these checks stands alone, so a widget that is of several of these types gets the
    // additions of each.
    if (auto* label = dynamic_cast<const QKLabel*>(&w))
        line += " \"" + label->getText() + "\" " + std::to_string(static_cast<int>(label->getFontSize()));
    if (auto* image = dynamic_cast<const QKImage*>(&w)) line += " " + image->getTexture();
    if (auto* button = dynamic_cast<const QKButton*>(&w))
        line += " " + button->getTextureNormal() + " \"" + button->getText() + "\"";
    if (auto* panel = dynamic_cast<const QKPanel*>(&w))
        line += " bg" + std::to_string(static_cast<int>(panel->getBackGroundColorType()));
    line += "\n";
    // Children follow in the order the widget gives them, so a different order also makes two
    // descriptions differ.
    for (const auto* child : w.widgetChildren()) line += describe(*child, depth + 1);
    return line;
}

// The first tree is the measure for the other three, so all four agree if these comparisons hold.
// A mismatch prints both descriptions in full, and the first line that differs names the node.
TEST_F(LayoutLoader, OneScreenInEveryVersionGivesTheSameTree) {
    auto one = build(test::kScreenV1);
    loader.addDocument("test.v2", json(test::kScreenV2));
    loader.addDocument("test.export", json(test::kScreenExport));
    loader.addDocument("test.alpha", json(test::kScreenAlpha));
    auto two = loader.createUIByLayout("test.v2");
    auto exported = loader.createUIByLayout("test.export");
    auto alpha = loader.createUIByLayout("test.alpha");
    ASSERT_TRUE(one && two && exported && alpha);
    EXPECT_EQ(describe(*one), describe(*two));
    EXPECT_EQ(describe(*one), describe(*exported));
    EXPECT_EQ(describe(*one), describe(*alpha));
    // Four trees that all lost their text would still be equal; this makes sure that the name and
    // its font size were really read.
    EXPECT_NE(describe(*one).find("\"沈无涯\" 24"), std::string::npos) << describe(*one);
}

// The order shows in &amp;lt; alone: with the ampersand replaced first it becomes &lt; and then
// the less-than sign. Replaced last, it would stop at &lt; instead. The group is changed in place.
TEST_F(LayoutLoader, TextEntitiesAreReplacedAmpersandFirst) {
    Value group = json(R"({"szText": "a &lt;b&gt; &amp;lt; &quot;&apos;&bslash;"})");
    QKUIBase::convertSpecialChar(group);
    EXPECT_EQ(group["szText"].asString(), "a <b> < \"'\\");
}

}  // namespace
}  // namespace nf
