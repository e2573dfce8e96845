// UI modules: loaded under a name with their logic, kept until unloaded, loadable again by name.
#include <gtest/gtest.h>

#include "framework/core/Game.h"
#include "framework/ui/QKUIBase.h"
#include "framework/ui/QKUILoadManager.h"
#include "widgets/QKWidget.h"

namespace nf {
namespace {

struct Counting final : LayoutLogic {
    void init(QKWidget&) override { ++inits; }
    void dispose() override { ++disposals; }
    int inits = 0, disposals = 0;
};

class UIModules : public ::testing::Test {
protected:
    UIModules() {
        const char* doc = R"({"version": 1, "components": [{"classname": "Panel", "name": "p"}]})";
        for (const char* path : {"ui.a", "ui.b"}) loader.addDocument(path, *Value::parseJson(doc));
        loader.modules().addLogicObject("logic.Counting", logic);
    }
    Game game;
    QKUIBase& loader = game.emplace<QKUIBase>();
    QKUILoadManager& modules = game.emplace<QKUILoadManager>();
    std::shared_ptr<Counting> logic = std::make_shared<Counting>();
};

TEST_F(UIModules, AConfigurationLoadsItsNamedEntriesAndANewOneUnloadsThem) {
    const auto config = *Value::parseJson(R"([
        {"name": "a", "ui": "a", "logic": "logic.Counting", "x": 0, "y": 5},
        {"name": "skipped", "ui": "b", "canLoad": false},
        {"ui": "b"},
        {"name": "b", "ui": "b"}])");
    const auto roots = modules.load(config, "ui.");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->getPosition(), (Vec2{0, 5}));
    EXPECT_EQ(logic->inits, 1);
    EXPECT_EQ(modules.getLogic("a"), logic);
    EXPECT_FALSE(modules.getUI("skipped"));

    EXPECT_EQ(modules.getDictInOrder(), (std::vector<std::string>{"a", "b"}));
    modules.load(*Value::parseJson(R"([{"name": "c", "ui": "a"}])"), "ui.");
    EXPECT_EQ(logic->disposals, 1);
    EXPECT_FALSE(modules.getUI("a"));
    EXPECT_FALSE(modules.loadModule("a")) << "a new configuration forgets the old parameters";
}

TEST_F(UIModules, AnUnloadedModuleLoadsAgainByName) {
    auto first = modules.loadModule("ui.a", "logic.Counting", "panel", 3, 4);
    modules.unLoadModule("panel");
    EXPECT_EQ(logic->disposals, 1);
    EXPECT_FALSE(modules.getUI("panel"));
    auto again = modules.loadModule("panel");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->getPosition(), (Vec2{3, 4}));
    EXPECT_FALSE(modules.loadModule("never"));
    EXPECT_THROW(modules.loadModule("ui.a", "os.execute", "x"), LayoutError);

    auto own = std::make_shared<Counting>();
    modules.loadModule("ui.b", own, "given");
    modules.unLoadModule("given");
    EXPECT_TRUE(modules.loadModule("given")) << "a logic given as an object comes back with a load by name";
    EXPECT_EQ(own->inits, 2);
    EXPECT_EQ(own->disposals, 1);
}

}  // namespace
}  // namespace nf
