// Configured scenes and preloading: scenes read from a game configuration, modules looked up by name, and resource
// lists preloaded with a progress report that always finishes.
#include "framework/ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/SceneManager.h"
#include "framework/ui/QKResourceCache.h"
#include "framework/ui/QKUIBase.h"
#include "framework/ui/QKUILoadManager.h"
#include "widgets/QKWidget.h"

namespace nf::ui_manager_test {
namespace {

namespace fs = std::filesystem;

struct Counting final : LayoutLogic {
    void init(QKWidget&) override { ++inits; }
    int inits = 0;
};

class ConfiguredScenes : public ::testing::Test {
protected:
    ConfiguredScenes() {
        fs::create_directories(base / "config" / "main");
        write("config/game.json", R"({"scenes": [{"name": "main", "path": " main/Scene.lua "}]})");
        write("config/main/Scene.json",
              R"([{"name": "top", "ui": "Top", "layer": "main", "x": 0, "y": 5, "logic": "logic.Counting"},
                                            {"name": "skipped", "ui": "Top", "canLoad": false}])");
        write("res/a.json", R"({"respaths": {"textures": ["pics/one.png", "pics/two.png"], "armatures": []}})");
        write("res/b.json", R"({"respaths": {"textures": ["pics/two.png"], "movieclips": []}})");
        write("res/none.json", R"({"respaths": {"textures": [], "armatures": [], "movieclips": []}})");
        files.setSearchPaths({base.string()});
        director.start();
        loader.addDocument("config.main.Top", *Value::parseJson(R"({"components": [{"classname": "Panel"}]})"));
        loader.modules().addLogicObject("logic.Counting", logic);
    }
    ~ConfiguredScenes() override { fs::remove_all(base); }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((base / name).parent_path());
        std::ofstream(base / name) << text;
    }
    fs::path base = fs::temp_directory_path() / ("nf_ui_config_" + std::to_string(::getpid()));
    engine::FileUtils files;
    Game game;
    Director& director = game.emplace<Director>();
    SceneManager& sceneManager = game.emplace<SceneManager>(director);
    QKUIBase& loader = game.emplace<QKUIBase>();
    QKUILoadManager& modules = game.emplace<QKUILoadManager>();
    QKResourceCache& cache = game.emplace<QKResourceCache>();
    UIManager& ui = game.emplace<UIManager>();
    std::shared_ptr<Counting> logic = std::make_shared<Counting>();
};

TEST_F(ConfiguredScenes, AConfiguredSceneHoldsItsLoadableModulesUntilItIsLeft) {
    const auto& scenes = ui.readConfig("config.game");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes.at("main"), "config.main.Scene");
    auto scene = ui.createZQScene("main");
    ASSERT_TRUE(scene);
    auto top = modules.getUI("top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->getPosition(), (Vec2{0, 5}));
    EXPECT_FALSE(modules.getUI("skipped"));
    EXPECT_EQ(logic->inits, 1);
    std::dynamic_pointer_cast<ManagedScene>(scene)->leave();
    EXPECT_FALSE(modules.getUI("top"));
    EXPECT_TRUE(ui.getUI("top")) << "a configured module loads again by its name";
    EXPECT_FALSE(ui.getUI("nowhere"));
}

TEST_F(ConfiguredScenes, AnEditingSceneLoadsTheModulesWithoutTheirLogic) {
    auto scene = ui.createZQEditorScene("config.main.Scene");
    ASSERT_TRUE(scene);
    EXPECT_TRUE(modules.getUI("top"));
    EXPECT_EQ(logic->inits, 0);
    EXPECT_FALSE(ui.createZQScene("config.nothing")) << "a scene that is neither class nor configuration";
}

TEST_F(ConfiguredScenes, AModuleBuiltWithoutASceneIsNotRegistered) {
    auto root = ui.createZQModule("config.main.Top");
    EXPECT_TRUE(root);
    EXPECT_FALSE(modules.getUI("config.main.Top"));
}

TEST_F(ConfiguredScenes, PreloadingEmptyListsFinishesAtOnceAndLeavesNoHandler) {
    std::vector<std::pair<int, int>> reports;
    ui.preLoadResourceByPath("res.none", [&](int loaded, int total) { reports.emplace_back(loaded, total); });
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_FALSE(cache.hasScriptHandler());
    ui.preLoadResourceByPath("res.missing", [&](int loaded, int total) { reports.emplace_back(loaded, total); });
    EXPECT_EQ(reports.size(), 2u) << "a module without lists finishes too";
}

TEST_F(ConfiguredScenes, PreloadingSeveralModulesRequestsASharedPictureOnceAndCountsToTheEnd) {
    std::vector<std::pair<int, int>> reports;
    ui.preLoadResourceByTable(std::vector<std::string>{"res.a", "res.b"},
                              [&](int loaded, int total) { reports.emplace_back(loaded, total); });
    EXPECT_EQ(cache.pending(), 2u);
    EXPECT_TRUE(reports.empty()) << "completions come later";
    for (int i = 0; i < 4; ++i) director.update(1.0 / 30);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_FALSE(cache.hasScriptHandler()) << "the handler goes once everything is in";
}

}  // namespace
}  // namespace nf::ui_manager_test
