// The animated player of one action, on a field without figures: its hits land at the display row's marks, every
// kind of entry (also one that leaves the list, names an empty slot or an unknown hurt effect) lets the hit phase
// close exactly once, a summon joins once, and buffs still waiting for their moment are given before the action
// ends. Also the fight's opening, which never waits for an effect that is missing.
#include "game/fight/view/FightAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/LoginTables.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/MapLayer.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;

using Host = test::PlaybackHost;

using test::hit;

class FightActionTest : public ::testing::Test {
protected:
    /// The fallback display row with the given hit marks (and more cells).
    void display(std::vector<std::string> marks, test::TableRows::Cells more = {}) {
        more.insert_or_assign("id", 9999);
        for (std::size_t i = 0; i < marks.size(); ++i)
            more.insert_or_assign("hitAnimTime" + std::to_string(i + 1), marks[i]);
        fx.tables().add<data::SkillDisplayRow>(std::move(more));
    }
    void start() {
        fx.hero(0, Fighter().hp(5000));
        for (int slot = 9; slot <= 12; ++slot) fx.enemy(slot, Fighter().hp(5000));
        fx.start(3);
        Game& game = fx.loadTables();
        auto clock = std::make_unique<SteppedClock>();
        clock_ = clock.get();
        director_ = &game.emplace<Director>(std::move(clock));
        director_->start();
        host = std::make_unique<Host>(fx);
        scene = std::make_shared<FightScene>();
    }
    std::unique_ptr<FightAction> play(std::vector<FightTargetResult> targets, FightSkillRef skill = {}) {
        record = std::make_shared<FightActionRecord>();
        record->attackerpos = 0;
        record->skillid = skill;
        record->roundIndex = 1;
        record->targetlist = std::move(targets);
        auto player = std::make_unique<FightAction>(record, *host, *scene);
        EXPECT_TRUE(player->Execute());
        return player;
    }
    void frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) {
            clock_->advance(1.0 / 30);
            director_->update(1.0 / 30);
        }
    }

    test::FightFixture fx;
    std::unique_ptr<Host> host;
    std::shared_ptr<FightScene> scene;
    FightActionPtr record;
    SteppedClock* clock_ = nullptr;
    Director* director_ = nullptr;
};

TEST_F(FightActionTest, HitsLandAtTheirMarksAndEntriesThatActOnEveryHitEndTheActionOnce) {
    display({"0", "200", "500"});
    start();
    // Damage on every hit (13), the attacker's own cost (15), a display-only entry (12), an unknown hurt effect and
    // an empty slot: each counts as finished once, on the last hit.
    auto player = play({hit(9, -300, 13), hit(0, -90, 15), hit(10, 0, 12), hit(11, -50, 100), hit(16, -50, 1)});
    EXPECT_EQ(player->hitCount(), 3);
    const double first = fx.at(9).currHp;
    EXPECT_LT(first, 5000);
    EXPECT_GT(first, 4700);
    EXPECT_EQ(host->ended, 0);
    frames(0.2);  // the second mark, at fight speed 1.2
    EXPECT_LT(fx.at(9).currHp, first);
    EXPECT_EQ(host->ended, 0);
    frames(0.5);
    EXPECT_EQ(host->ended, 1);
    EXPECT_EQ(fx.at(9).currHp, 4700);
    EXPECT_EQ(fx.at(0).currHp, 4910);
    EXPECT_EQ(fx.at(11).currHp, 5000);  // the unknown effect applies nothing
    // ... and says so over the fight at each hit it is met.
    EXPECT_EQ(fx.host->toasts, std::vector<std::string>(3, "not ShowHitEffect_100"));
    frames(1);
    EXPECT_EQ(host->ended, 1);
}

TEST_F(FightActionTest, ARowWithoutHitMarksLandsOneHitAtOnce) {
    display({});
    start();
    auto player = play({hit(9, -300, 1)});
    EXPECT_EQ(player->hitCount(), 1);
    EXPECT_EQ(fx.at(9).currHp, 4700);
    EXPECT_EQ(host->ended, 1);
}

TEST_F(FightActionTest, AnEntryTakenOutAfterTheOthersReportedStillEndsTheAction) {
    display({"0"});
    start();
    fx.at(10).SetHp(0);
    FightTargetResult linked = hit(11, -100, 10);
    linked.tagBuffId = 70;  // a link that 11 no longer holds
    struct Case {
        const char* what;
        FightTargetResult late;
    };
    for (const Case& c : {Case{"buffs only, on a fallen fighter", hit(10, 0, 8)}, Case{"an expired link", linked}}) {
        host->ended = 0;
        auto player = play({hit(9, -100, 1), c.late});
        EXPECT_EQ(host->ended, 1) << c.what;
        EXPECT_EQ(record->targetlist->size(), 1u) << c.what;
    }
    EXPECT_EQ(fx.at(11).currHp, 5000);
}

TEST_F(FightActionTest, ASummonJoinsOnceWhateverTheHitsAndAnOutOfRangeSlotIsRefused) {
    display({"0", "200", "500"});
    fx.skill({{"id", 1300}, {"type", 13}, {"buff_id", 77}, {"effect_value", "50"}, {"display_id", 9999}});
    start();
    FightTargetResult summon = hit(0, 0, 14), stray = hit(0, 0, 14);
    summon.activeEffectValue = 5;
    stray.activeEffectValue = 25;
    auto player = play({summon, stray}, {1300, 1});
    frames(1);
    EXPECT_EQ(host->summoned, std::vector<int>{5});
    EXPECT_EQ(host->ended, 1);
}

TEST_F(FightActionTest, BuffsStillWaitingForTheirMomentAreGivenBeforeTheActionEnds) {
    // The attack buff waits half a second and the self buff of skill effect 22 a moment after the strike; the
    // single hit at 0 ends the action first.
    display({"0"}, {{"showBuffDelayTime", 500}});
    fx.buff({{"id", 600}, {"type", 3}, {"good_buff", 1}, {"is_repeat", 1}});
    fx.buff({{"id", 601}, {"type", 4}, {"good_buff", 1}, {"is_repeat", 1}});
    fx.buff({{"id", 602}, {"type", 5}, {"good_buff", 0}, {"is_repeat", 1}});
    fx.skill({{"id", 2200}, {"type", 1}, {"effect", 22}, {"effect_value", "601"}, {"display_id", 9999}});
    start();
    FightTargetResult good = hit(9, -10, 1), drained = hit(10, -10, 1);
    good.triggerBufferID = 600;
    good.triggerBufferLevel = 1;
    drained.activeEffect = 22;
    drained.triggerBufferID = 602;
    drained.triggerBufferLevel = 1;
    bool attackBuff = false, selfBuff = false;
    std::vector<int> reported;
    host->onEnd = [&] {
        attackBuff = fx.at(0).HaveBuff(600);
        selfBuff = fx.at(0).HaveBuff(601);
        for (const FightBuffEntry& b : record->buffList) reported.push_back(b.bufferId);
    };
    auto player = play({good, drained}, {2200, 1});
    ASSERT_EQ(host->ended, 1);
    player.reset();  // the controller disposes of the player once it has ended
    EXPECT_TRUE(attackBuff);
    EXPECT_TRUE(selfBuff);
    EXPECT_FALSE(fx.at(9).HaveBuff(600));
    EXPECT_TRUE(fx.at(10).HaveBuff(602));
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (std::vector<int>{600, 601, 602}));
    frames(1);
    EXPECT_EQ(record->buffList.size(), 3u);  // nothing given twice
}

TEST_F(FightActionTest, AnOwnSkillShakesTheFieldByItsRowsShakeEvenAtZeroElseByHowItIsDealt) {
    struct Case {
        const char* remote;
        const char* shake;
        float expected;
    };
    // An empty cell is not given: no shake value falls back to 6 up close (remote 0) and 3 from afar, and a row
    // that gives no remote does not walk up, so it shakes as from afar.
    const std::vector<Case> cases = {{"0", "", 6}, {"1", "", 3}, {"", "", 3}, {"0", "0", 0}, {"1", "4", 4}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int id = 4001 + int(i);
        fx.tables().add<data::SkillDisplayRow>(
            {{"id", id}, {"remote", cases[i].remote}, {"shake", cases[i].shake}, {"hitAnimTime1", "0"}});
        fx.skill({{"id", id}, {"type", 1}, {"display_id", id}});
    }
    start();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto field = std::make_shared<MapLayer>(1, [] { return 1.0; });
        field->setPosition({10, 20});
        scene->mapLayer = field.get();
        auto player = play({hit(9, -10, 1)}, {4001 + int(i), 1});
        field->tick(0.05f);  // the first step of the shake: to (+s, +s)
        EXPECT_NEAR(field->getPosition().x, 10 + cases[i].expected, 1e-3) << i;
        EXPECT_NEAR(field->getPosition().y, 20 + cases[i].expected, 1e-3) << i;
        player.reset();
        scene->mapLayer = nullptr;
    }
}

TEST_F(FightActionTest, TheOpeningGoesOnAtOnceWhenItsEffectsAreMissing) {
    fx.tables().add<data::BattleArrayRow>({{"id", 50001}, {"quality", 4}, {"effect_id", 1}});
    start();
    auto on = engine::Node::create();
    int starts = 0;
    EXPECT_EQ(FightScene::playOpening(*on, "effect/none.xml", "none_anim", 24, 0, {0, 0}, true, [&] { ++starts; }),
              nullptr);
    EXPECT_EQ(starts, 1);
    struct Case {
        std::optional<int> own, enemy;
    };
    // Both sides, one side, and a formation without its row: the fight starts once.
    for (const Case& c : {Case{50001, 50001}, Case{std::nullopt, 50001}, Case{50001, std::nullopt}, Case{404, 0}}) {
        FightBeginInfo info;
        info.myBattlearrayId = c.own;
        info.enemyBattlearrayId = c.enemy;
        starts = 0;
        FightScene::playFormations(*on, &info, 55.2f, 25, [&] { ++starts; });
        EXPECT_EQ(starts, 1) << c.own.value_or(-1) << " " << c.enemy.value_or(-1);
    }
}

}  // namespace
}  // namespace nf::fight
