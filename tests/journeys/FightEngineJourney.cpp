// The fight engine as a player meets it, against the stand-in on the stepped clock: a fight against the training
// target, skipped and outlasted to its last round, whose long report goes ahead in chunks and comes back whole as a
// replay; and an animated fight played twice from the same seed and clock, which sends the server the same bytes.
#include <gtest/gtest.h>

#include <vector>

#include "Server.h"
#include "framework/net/NetClient.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/fight/FightUiLayer.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/view/FightScene.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKImage.h"

namespace nf::test::fight_engine_journey {
namespace {

/// Frames of a whole animated fight: some twenty actions of a second or two each.
constexpr int kFightBudget = 30 * 240;
/// The training target: one NPC on every enemy cell that outlasts any line-up.
constexpr int kTrainingTarget = 61;
/// An arena challenge: its fights offer the skip button.
constexpr int kArena = 3;

class FightEngineJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("yanqiu"));
        player.settle();
    }
    fight::FightManager& fights() { return player.game().get<fight::FightManager>(); }
    fight::FightScene* scene() { return dynamic_cast<fight::FightScene*>(player.scene()); }
    fight::FightUiLayer* hud() { return dynamic_cast<fight::FightUiLayer*>(fights().controls()); }
    /// A button of the fight's controls (the hidden pause screen stands above them in the screen list).
    QKWidget* control(const std::string& name) { return hud() ? hud()->find<QKWidget>(name) : nullptr; }
    std::int64_t reports() { return *player.server().db().scalar("SELECT COUNT(*) FROM fight_reports"); }

    /// Waits for the fight scene of a fight just asked for, until its opening is over, tapping story lines.
    void waitForTheFight() {
        ASSERT_TRUE(player.waitFor("FightScene", kNet));
        ASSERT_TRUE(player.waitFor(
            [&] {
                tapStory();
                return scene() && scene()->fightStarted() && hud();
            },
            "the fight starts", kNet));
        ASSERT_TRUE(player.waitFor("FightUiLayer", kNet)) << player.topName();
    }
    /// Taps a story line when one shows over the fight.
    void tapStory() {
        auto* s = player.scene();
        if (!s || !s->getBaseLayer()) return;
        for (const auto& layer : s->getBaseLayer()->childLayers())
            if (auto* tip = dynamic_cast<campaign::MissionTipLayer*>(layer.get())) {
                player.tap(*tip->find<QKWidget>("panel_bg"));
                return;
            }
    }
    /// Plays on, tapping story lines, until the result has come.
    void untilTheResult() {
        ASSERT_TRUE(player.waitFor(
            [&] {
                tapStory();
                return fights().fightResultInfo.has_value();
            },
            "the fight's result", kFightBudget));
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(FightEngineJourney, ASkippedFightOutlastsItsLastRoundAndItsLongReportGoesAheadInChunks) {
    fights().requestFight(kArena, kTrainingTarget);
    waitForTheFight();
    QKWidget* skip = control("btn_fastforward");
    ASSERT_TRUE(skip && skip->isVisible());
    ASSERT_TRUE(player.tap(*skip));
    untilTheResult();
    // Nobody fell: the tenth round ran out, which is a defeat.
    EXPECT_TRUE(fights().getFightRoundMgr()->bOverTime);
    EXPECT_EQ(fights().fightResultInfo->result, 0);
    const fight::FightEndReport& report = *fights().lastEndFightMsg;
    EXPECT_FALSE(report.win);
    for (const fight::FightFinalState& f : report.finalState) EXPECT_GT(f.currHp, 0) << f.posindex;
    // Three heroes and nine targets for ten rounds: the actions went in chunks of a hundred, the end request empty.
    ASSERT_GE(fights().lastEndFightReport.size(), 2u);
    EXPECT_TRUE(report.actions.empty());
    std::size_t reported = 0;
    for (const fight::FightReportChunk& chunk : fights().lastEndFightReport) {
        EXPECT_LE(chunk.actions.size(), 100u);
        reported += chunk.actions.size();
    }
    EXPECT_GT(reported, 100u);
    EXPECT_EQ(reports(), 1);
    // The stored fight comes back with every chunk's actions.
    const std::int64_t id = *player.server().db().scalar("SELECT id FROM fight_reports");
    fights().LeaveFight();
    player.settle();
    fights().requestReplay(id, false);
    ASSERT_TRUE(
        player.waitFor([&] { return fights().isReplayFight && fights().getFightRoundMgr(); }, "the replay", kNet));
    EXPECT_EQ(std::size_t(fights().getFightRoundMgr()->actionList.length()), reported);
}

TEST(FightEngineJourneys, AnAnimatedFightReportsTheSameBytesForTheSameSeedAndClock) {
    const auto play = [] {
        JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
        EXPECT_TRUE(player.loginAs("lin"));
        player.settle();
        auto& fights = player.game().get<fight::FightManager>();
        fights.requestFight(2, 1);
        EXPECT_TRUE(player.waitFor([&] { return fights.fightResultInfo.has_value(); }, "the result", kFightBudget));
        EXPECT_FALSE(fights.isTiaoGuo);
        std::vector<std::string> bodies;
        const auto& codec = player.game().get<net::NetClient>().codec();
        for (const fight::FightReportChunk& chunk : fights.lastEndFightReport)
            bodies.push_back(codec.encode(net::Direction::C2S, fight::toChunkRequest(chunk)).value_or(""));
        if (fights.lastEndFightMsg)
            bodies.push_back(
                codec.encode(net::Direction::C2S, fight::toEndRequest(*fights.lastEndFightMsg)).value_or(""));
        return bodies;
    };
    const std::vector<std::string> first = play();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace nf::test::fight_engine_journey
