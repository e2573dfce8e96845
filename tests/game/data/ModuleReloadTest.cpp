// The development reload: tables read and bound afresh while rows handed out before stay valid, layouts read again,
// and nothing at all without the development switch on the desktop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "framework/core/Value.h"

#include "framework/core/Settings.h"
#include "framework/ui/QKUIBase.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ItemTable.h"
#include "game/data/ModuleReload.h"
#include "game/data/SkillLevelData.h"
#include "support/Content.h"

namespace nf::data {
namespace {

TEST(ModuleReload, TablesAreReadAfreshAndOldRowsStayValid) {
    test::DataGame data;
    auto& settings = data.game().emplace<Settings>();
    const ItemTable* before = &ItemData();
    const ItemRow* held = &*ItemData().begin();
    const std::string name = held->name;
    SkillLevelData* levels = &db().skillLevels();

    EXPECT_FALSE(ResetLoadModuleFile(false, true));  // the switch is off
    EXPECT_EQ(&ItemData(), before);
    settings.versionDebug = true;
    EXPECT_FALSE(ResetLoadModuleFile(true, true));  // the fight's code is compiled in: nothing to read
    EXPECT_EQ(&ItemData(), before);

    ASSERT_TRUE(ResetLoadModuleFile(false, true));
    EXPECT_NE(&ItemData(), before);
    EXPECT_EQ(ItemData().size(), before->size());
    EXPECT_EQ(held->name, name);  // a screen still holding the old row reads it safely
    EXPECT_NE(&db().skillLevels(), levels);

    settings.platformId = 2;  // not the desktop
    EXPECT_FALSE(ResetLoadModuleFile(false, true));
}

TEST(ModuleReload, AFailedReloadKeepsTheTablesInUse) {
    bool broken = false;
    Game game;
    auto built = BaseDataManager::folder(test::contentDir());
    auto& manager = game.emplace<BaseDataManager>([&broken, built](std::string_view name) {
        return broken && name == "ConstantData" ? std::nullopt : built(name);
    });
    const ItemTable* before = &ItemData();
    broken = true;
    EXPECT_THROW(manager.reload(), DataError);
    EXPECT_EQ(&ItemData(), before);
    EXPECT_GT(ItemData().size(), 0u);
}

TEST(ModuleReload, LayoutsReadFromFilesAreReadAgain) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("nf-reload-" + std::to_string(::getpid()));
    fs::create_directories(dir / "layouts");
    const auto write = [&](int version) { std::ofstream(dir / "layouts/reload_probe.json") << version; };
    write(1);
    engine::FileUtils files;
    files.setSearchPaths({dir.string()});
    Game game;
    auto& settings = game.emplace<Settings>();
    auto& ui = game.emplace<QKUIBase>();
    ui.addDocument("by.hand", Value(7.0));
    EXPECT_EQ(ui.document("reload_probe").asNumber(), 1);
    write(2);
    EXPECT_FALSE(ResetLoadModuleFile());  // the switch is off
    EXPECT_EQ(ui.document("reload_probe").asNumber(), 1);
    settings.versionDebug = true;
    EXPECT_TRUE(ResetLoadModuleFile());
    EXPECT_EQ(ui.document("reload_probe").asNumber(), 2);
    EXPECT_EQ(ui.document("by.hand").asNumber(), 7);  // registered by hand: no file to read again
    fs::remove_all(dir);
}

}  // namespace
}  // namespace nf::data
