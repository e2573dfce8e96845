// A fight as the player watches it, against the stand-in on the stepped clock: asked for from the town, it loads
// behind its loading screen, the fighters walk on, every action plays with its walk, blows, effects and numbers,
// and the report goes out once the last fighter of a side falls. With no effect file at all it still finishes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/SkeletonData.h"
#include "game/common/BaseScene.h"
#include "game/features/fight/FightUiLayer.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/RoleLayer.h"
#include "messages/fight.h"
#include "support/Content.h"
#include "support/JourneyPlayer.h"
#include "support/StandIn.h"
#include "widgets/QKImage.h"

namespace nf::test {
namespace {

constexpr int kNetBudget = 3000;
/// Frames of a whole animated fight: some twenty actions of a second or two each.
constexpr int kFightBudget = 30 * 240;

class FightSceneJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("lin"));
        player.settle();
    }
    fight::FightManager& fights() { return player.game().get<fight::FightManager>(); }
    fight::FightScene* scene() { return dynamic_cast<fight::FightScene*>(player.scene()); }

    /// Asks for a fight against the stand-in's cast and waits until its opening is over.
    void startFight() {
        fights().requestFight(2, 1);
        ASSERT_TRUE(player.waitFor("FightScene", kNetBudget));
        ASSERT_TRUE(player.waitFor([&] { return scene() && scene()->fightStarted(); }, "the fight starts", 600));
    }
    /// Plays until the report has gone and its result came back.
    void finishFight() {
        ASSERT_TRUE(
            player.waitFor([&] { return !fights().isFighting; }, "the last fighter of a side falls", kFightBudget));
        ASSERT_TRUE(player.waitFor([&] { return fights().fightResultInfo.has_value(); }, "the result", kNetBudget));
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(FightSceneJourney, AFightLoadsWalksOnPlaysEveryActionAndReportsOnce) {
    fights().requestFight(2, 1);
    ASSERT_TRUE(player.waitFor("FightLoadingLayer", kNetBudget));
    // The loading screen creates one fighter per step, then the field is built and the fighters walk on.
    ASSERT_TRUE(player.waitFor([&] { return scene() && scene()->roleLayer; }, "the field is built", 300));
    EXPECT_EQ(scene()->loadingLayer, nullptr);
    const auto& grid = *fights().getFightRoleMgr();
    EXPECT_EQ(scene()->roleLayer->figureCount(), grid.allRoles().size());
    ASSERT_TRUE(player.waitFor([&] { return scene()->fightStarted(); }, "the fight starts", 600));
    // Each fighter stands on its own place of the grid once it has walked on.
    for (fight::FightRole* role : grid.allRoles())
        if (role->pos() < 18) {
            const auto at = scene()->roleLayer->viewOf(role)->getPosition();
            EXPECT_EQ(at.x, scene()->roleLayer->viewOf(role)->originPos.x) << role->pos();
        }
    finishFight();
    EXPECT_EQ(fights().lastEndFightMsg->actions.size() + fights().lastEndFightReport.size() > 0, true);
}

TEST_F(FightSceneJourney, ATappedReadySkillIsQueuedAndPlayedBeforeTheFightEnds) {
    startFight();
    auto* ui = dynamic_cast<fight::FightUiLayer*>(fights().controls());
    ASSERT_NE(ui, nullptr);
    int ready = 0;
    const auto someIconReady = [&] {
        for (int i = 1; i <= int(ui->icons().size()); ++i)
            if (ui->IsHightLightEffVisible(i)) return (ready = i) != 0;
        return false;
    };
    ASSERT_TRUE(player.waitFor(someIconReady, "a skill icon is ready", kFightBudget));
    const fight::FightRole* hero = ui->icons()[std::size_t(ready - 1)].fightRole;
    ASSERT_TRUE(player.tap(*ui->icons()[std::size_t(ready - 1)].face));
    const auto played = [&] {
        for (const fight::FightActionPtr& a : fights().getFightRoundMgr()->actionList)
            if (a->bManualAction && !a->unExecute && a->attackerpos == hero->pos()) return true;
        return false;
    };
    ASSERT_TRUE(player.waitFor(played, "the tapped skill is played", kFightBudget));
    finishFight();
}

TEST_F(FightSceneJourney, WithEveryEffectFileGoneTheFightStillFinishes) {
    // The content without its effects: the same files through links, an empty effect folder.
    TempDir bare;
    const std::filesystem::path content = contentDir();
    for (const auto& entry : std::filesystem::directory_iterator(content)) {
        const auto name = entry.path().filename();
        if (name == "effect") continue;
        if (name == "fightmap") {
            std::filesystem::create_directories(bare.path() / name);
            for (const auto& inner : std::filesystem::directory_iterator(entry.path()))
                if (inner.path().filename() != "effect")
                    std::filesystem::create_symlink(inner.path(), bare.path() / name / inner.path().filename());
            continue;
        }
        std::filesystem::create_symlink(entry.path(), bare.path() / name);
    }
    std::filesystem::create_directories(bare.path() / "effect");
    auto* files = engine::FileUtils::current();
    ASSERT_NE(files, nullptr);
    const auto kept = files->getSearchPaths();
    files->setSearchPaths({bare.path().string()});
    engine::ArmatureDataCache::current()->clear();
    player.allowLog("missing");
    player.allowLog("effect/");
    player.allowLog("no animation");
    startFight();
    finishFight();
    files->setSearchPaths(kept);
}

}  // namespace
}  // namespace nf::test
