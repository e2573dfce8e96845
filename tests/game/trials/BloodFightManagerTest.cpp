// The bloody battle's model: the stages and their boxes as the server moves the run on (absent is not 0, a box keeps
// a state it reached), the line-up with carried hit points (a hero off the grid keeps his values, the hired hero
// stands like an own one), one change from the server, the pre-fight check, and the inspiration rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "game/connection/ErrorCodeManager.h"
#include "game/data/TrialTables.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/lineup/LineupFixture.h"
#include "messages/mercenaries.h"
#include "messages/trials.h"

namespace nf::test {
namespace {

using trials::BloodFightManager;

// Builds a box as the server sends it, with one choice per entry of taken; choices count from 1,
// so {true, false, false} gives choices 1 to 3 with only the first one taken.
s2c::BloodyBox box(int index, std::vector<bool> taken) {
    s2c::BloodyBox b;
    b.index = index;
    b.needResType = 4;
    b.needResNum = 100;
    // The choice list is optional in the message and has to exist before the loop pushes into it;
    // an empty taken still sends a list, just one with no choices.
    b.BloodyBoxList.emplace();
    for (std::size_t i = 0; i < taken.size(); ++i) {
        s2c::BloodyBoxChoice c;
        c.index = int(i) + 1;
        c.rewardId = 10 + int(i);
        c.type = 3;
        c.number = 500;
        c.bIsget = taken[i];
        b.BloodyBoxList->push_back(c);
    }
    return b;
}

// The index is the server's grid place: 0 to 8 stand for positions 1 to 9, and -1 is a hero who is
// off the grid. The maximum comes before the current hit points.
s2c::BloodyStation station(model::HeroGmId id, int index, long long maxHp, long long curHp) {
    return {id, index, maxHp, curHp};
}

// Runs the model on delivered server messages and records what comes out: the code of each message
// sent, and the payloads of three events. The records grow through a whole test, so a test that
// cares only about later events clears them first.
struct BloodFightManagerTest : LineupFixture {
    BloodFightManagerTest() {
        game.emplace<connection::ErrorCodeManager>();
        employ = &game.emplace<mercenaries::EmployManager>();
        bloody = &game.emplace<BloodFightManager>();
        makePlayer();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        // The first number is the template id and the second the instance id; stations and
        // line-ups name heroes by the second.
        a = add(1, 101, 30);
        b = add(2, 102, 30);
        c = add(3, 103, 30);
        director->listen(scope, BloodFightManager::MSG_BATTLE_RESULT,
                         [this](const trials::BloodBattleStep& s) { steps.push_back(s); });
        director->listen(scope, BloodFightManager::MSG_UPDATE_BOX,
                         [this](const trials::BloodBoxUpdate& u) { boxes.push_back(u.index); });
        director->listen(scope, BloodFightManager::UPDATE_GENERRAL_LIST,
                         [this](const std::optional<bool>& flag) { flags.push_back(flag); });
    }
    // Beaten is the last stage won, so the current stage is one higher; nullopt sends the update
    // with the field absent, which differs from sending 0.
    void section(std::optional<int> beaten) { deliver(s2c::BLOODY_CURR_SECTION_UPDATE{std::nullopt, beaten}); }
    void detail(int beaten, std::vector<s2c::BloodyBox> list) {
        s2c::BLOODY_ENEMY_DETAIL d;
        d.currSection = beaten;
        d.coinInspireCount = 0;
        d.sysceeInspireCount = 0;
        d.resetCount = 2;
        d.BloodyBoxList = std::move(list);
        deliver(d);
    }
    // Hires a hero for the bloody battle. Template 4 is none of the own heroes' 1 to 3, so a
    // lookup by template can tell him apart, and attribute 1 makes his maximum 900.
    void hire(model::HeroGmId id, long long hp) {
        s2c::EMPLOY_SINGLE_ROLE_DETAILS d;
        d.useType = mercenaries::EmployManager::kBloodyType;
        d.instanceId = id;
        d.roleId = 4;
        d.level = 30;
        d.hp = hp;
        d.attributes = "1_900|2_50";
        deliver(d);
    }
    template <class T>
    int count() const {
        return int(std::count(sent.begin(), sent.end(), T::code));
    }

    mercenaries::EmployManager* employ = nullptr;
    BloodFightManager* bloody = nullptr;
    model::HeroPtr a, b, c;
    std::vector<std::uint16_t> sent;
    std::vector<trials::BloodBattleStep> steps;
    std::vector<int> boxes;
    // Empty for a whole line-up, a value for a single change.
    std::vector<std::optional<bool>> flags;
};

TEST_F(BloodFightManagerTest, TheRunMovesOnBySectionAndOpensTheBoxOfEveryFourthStageOnce) {
    EXPECT_EQ(bloody->getPlayer(7)->playerId, BloodFightManager::kPlaceholderPlayer) << "no enemy named yet";
    EXPECT_EQ(bloody->getPlayer(7)->star, 1);
    EXPECT_EQ(bloody->getInfo(5)->type, BloodFightManager::BOX_TYPE);
    EXPECT_EQ(bloody->getInfo(6)->index, 5) << "stage 5 follows box 1";
    // The total index counts boxes among the stages: five of them, after stages 4, 8, 12, 16 and
    // 20, come before stage 24, so 24 + 5 = 29.
    EXPECT_EQ(bloody->getPlayer(24)->totalIndex, 29);

    bloody->PlayerEnterBloodFighting();  // as while the map is shown: the detail opens nothing
    detail(0, {box(1, {false, false, false}), box(2, {true, true, true})});
    EXPECT_EQ(bloody->getBox(1)->got, BloodFightManager::kBoxLocked);
    EXPECT_EQ(bloody->getBox(2)->got, BloodFightManager::kBoxTaken) << "all taken, though its stages are not beaten";

    section(std::nullopt);
    section(0);
    EXPECT_TRUE(steps.empty()) << "absent, or the stage already current, changes nothing";
    for (const int beaten : {1, 3}) section(beaten);
    EXPECT_TRUE(boxes.empty()) << "no box 0";
    // Stage 4 completes the first group of four, and 4 / 4 = 1 names the box to open.
    section(4);
    EXPECT_EQ(bloody->getBox(1)->got, BloodFightManager::kBoxOpen);
    EXPECT_EQ(boxes, std::vector<int>{1});
    EXPECT_EQ(steps.back().last, 4);
    EXPECT_EQ(steps.back().now, 5);
    EXPECT_EQ(bloody->getPlayerStaus(4), BloodFightManager::PLAYER_PASS);
    EXPECT_EQ(bloody->getPlayerStaus(5), BloodFightManager::PLAYER_NOW);
    EXPECT_EQ(bloody->getPlayerStaus(6), BloodFightManager::PLAYER_LOCK);

    // A box partly taken keeps its state when its stage's section comes again.
    detail(4, {box(1, {true, false, false})});
    EXPECT_EQ(bloody->getBox(1)->got, BloodFightManager::kBoxPartly);
    // Stepping back to 3 matters: after the detail stage 5 is already current, so section(4) alone
    // would change nothing and never reach the box.
    section(3);
    section(4);
    EXPECT_EQ(bloody->getBox(1)->got, BloodFightManager::kBoxPartly);

    section(8);
    EXPECT_EQ(bloody->getCurMapIndex(), 2) << "stage 9 is on page 2";
    section(24);
    // The mission index is the beaten stage plus one, so it runs on to 25, while the page still
    // has to read 3.
    EXPECT_EQ(bloody->getMissionIndex(), 25);
    EXPECT_EQ(bloody->getCurMapIndex(), 3);
    EXPECT_EQ(bloody->getPlayerStaus(24), BloodFightManager::PLAYER_PASS);
}

TEST_F(BloodFightManagerTest, AFullLineupCarriesHitPointsFromStationsOnlyAndKeepsTheBenchedOnesValues) {
    // The hire comes before the line-up so that id 900 can be resolved when the stations arrive;
    // an id nobody has, like 555 below, is dropped.
    hire(900, 700);
    bloody->getList().set(1, 103);  // a stale line-up: cleared before the new one stands
    // Hero 103 is in none of the stations below, so only the clearing can bring this position back
    // to 0.
    c->blood_pos = 1;
    s2c::BLOODY_WAR_MATIX_CONF conf;
    conf.capacity = 5;
    conf.stations = std::vector{station(101, 4, 1000, 400), station(102, -1, 800, 0), station(900, 0, 900, 650),
                                station(555, 2, 10, 10)};
    deliver(conf);
    EXPECT_EQ(bloody->maxNum, 5);
    EXPECT_EQ(bloody->getList().at(5), 101) << "index 4 is position 5";
    EXPECT_EQ(bloody->getList().at(1), 900) << "the hired hero stands by his instance id";
    EXPECT_EQ(bloody->getList().at(3), 0) << "an unknown id is skipped";
    EXPECT_EQ(bloody->getPosByGmId(102), 0) << "index -1: kept values, not placed";
    EXPECT_EQ(b->blood_maxHp, 800);
    EXPECT_EQ(b->blood_pos, 0);
    EXPECT_EQ(c->blood_pos, 0);
    EXPECT_EQ(c->blood_tag, 0);
    EXPECT_EQ(a->blood_curHp, 400);
    EXPECT_EQ(a->getPosByFightType(lineup::StrategyType_BLOOY), 5);
    const auto* hired = bloody->getMercenaryById(900);
    ASSERT_NE(hired, nullptr);
    // The station's 650 wins over the 700 he was hired with.
    EXPECT_EQ(hired->blood_curHp, 650);
    const auto atOne = bloody->getRoleByIndex(1);
    ASSERT_TRUE(atOne);
    EXPECT_TRUE(std::holds_alternative<mercenaries::HiredRole*>(*atOne));
    EXPECT_EQ(bloody->getRoleByTemplateId(1), a);
    EXPECT_EQ(bloody->getRoleByTemplateId(4), nullptr) << "the hired hero is not an own hero";
    // Only 101 and 900 count: 102 is off the grid and 555 was skipped.
    EXPECT_EQ(bloody->getFightRoleNum(), 2);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_FALSE(flags[0]) << "a whole line-up carries no flag";

    // A hired hero the server gave no run values reads his record: hp now, attribute 1 as the maximum.
    mercenaries::HiredRole fresh;
    fresh.hp = 300;
    // Attribute 1 stands second on purpose: the maximum must be found by its key, giving 1200, and
    // not by its place, which would give 10.
    fresh.attributes = "2_10|1_1200";
    BloodFightManager::fillHiredBlood(fresh);
    EXPECT_EQ(fresh.blood_maxHp, 1200);
    EXPECT_EQ(fresh.blood_curHp, 300);
}

// Positions here count from 1, and 0 means off the grid, both as the origin and as the target. The
// flag is true in the cases whose origin is 0.
TEST_F(BloodFightManagerTest, OneChangeFromTheServerPutsOnTakesOffAndSwapsLeavingEachHeroOnce) {
    s2c::BLOODY_WAR_MATIX_CONF conf;
    conf.stations = std::vector{station(101, 0, 100, 100), station(102, 1, 100, 100), station(103, -1, 100, 100)};
    deliver(conf);
    // The whole line-up has just pushed an empty flag, which is not part of the cases.
    flags.clear();

    struct Case {
        int from, to;
        model::HeroGmId hero;
        std::vector<model::HeroGmId> after;
        bool flag;
    };
    // The cases build on each other, so their order matters: the grid starts as 101, 102, 0 and
    // each case begins from the one before it. The third, for example, moves 101 from 2 to 3 in
    // 103, 101, 0 and leaves 103, 0, 101.
    const Case cases[] = {
        {0, 2, 103, {101, 103, 0}, true},   // put on over 102, who leaves the grid
        {1, 2, 101, {103, 101, 0}, false},  // a swap
        {2, 3, 101, {103, 0, 101}, false},  // a move onto an empty position
        {0, 0, 103, {103, 0, 101}, true},   // from outside onto nowhere: nothing moves
        {1, 0, 103, {0, 0, 101}, false},    // taken off
    };
    for (const auto& k : cases) {
        deliver(s2c::BLOODY_WAR_MATIX_CONF_RESULT{k.from, k.to, k.hero});
        const auto& list = bloody->getList();
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::vector<model::HeroGmId>{list.at(1), list.at(2), list.at(3)}), k.after)
            << k.from << "->" << k.to;
        // Checked with an assert because the next line dereferences the optional.
        ASSERT_TRUE(flags.back());
        EXPECT_EQ(*flags.back(), k.flag);
    }
    // 102 was pushed out by the first case and never came back, and his own position has to agree
    // with the list.
    EXPECT_EQ(b->blood_pos, 0);
    EXPECT_EQ(a->blood_pos, 3);
    deliver(s2c::BLOODY_WAR_MATIX_CONF_RESULT{12, 1, 101});  // a position past the grid is no change
    EXPECT_EQ(bloody->getList().at(3), 101);
}

TEST_F(BloodFightManagerTest, ThePreFightCheckCountsCarriedHitPointsAndTheHiredHerosOwn) {
    EXPECT_FALSE(bloody->CheckAllRuleReachBeforeAttack()) << "nobody on the grid";
    s2c::BLOODY_WAR_MATIX_CONF conf;
    conf.stations = std::vector{station(101, 0, 100, 0), station(102, 1, 100, 0)};
    deliver(conf);
    EXPECT_FALSE(bloody->CheckAllRuleReachBeforeAttack()) << "everyone fallen";
    hire(900, 50);
    // He joins at position 3 beside two fallen heroes, and no station gave him run values, so the
    // 50 from his hire record alone turns the check true.
    deliver(s2c::BLOODY_WAR_MATIX_CONF_RESULT{0, 3, 900});
    EXPECT_TRUE(bloody->CheckAllRuleReachBeforeAttack()) << "the hired hero's hp counts";
    // The check only answers; it does not send the challenge itself.
    EXPECT_EQ(count<c2s::CHALLENGE_BLOODY_ENEMY>(), 0);

    // Requests carry grid positions 0-8.
    bloody->ChangePos(1, 9);
    bloody->ChangePos(0, 3);  // no such position: nothing sent
    EXPECT_EQ(count<c2s::BLOODY_CHANGE_STATION>(), 1);
}

TEST_F(BloodFightManagerTest, InspirationIsPricedByItsKindsRowsAndAResultNeedsBothCounts) {
    const auto& coin = bloody->inspireList(1);
    ASSERT_EQ(coin.size(), 8u);
    // Order by id matters because the number of inspirations already bought picks the next row.
    EXPECT_TRUE(std::is_sorted(coin.begin(), coin.end(), [](auto* x, auto* y) { return x->id < y->id; }));
    for (const auto* row : bloody->inspireList(2)) EXPECT_EQ(row->need_res_type, 4);

    int told = 0;
    director->listen(scope, BloodFightManager::MSG_INSPIRE_RESULT, [&told] { ++told; });
    // The second count is absent, so the 8 must not be stored either and no listener is told.
    deliver(s2c::BLOODY_INSPIRE_RESULT{8, std::nullopt});
    EXPECT_EQ(told, 0);
    EXPECT_EQ(bloody->coinInspireCount, 0) << "one count alone changes nothing";
    deliver(s2c::BLOODY_INSPIRE_RESULT{8, 0});
    EXPECT_EQ(told, 1) << "0 is a count";
    // Eight bought would point at a ninth row of a list of eight, so the choice stays on the last
    // one.
    EXPECT_EQ(bloody->nextInspire(1), coin.back()) << "the 9th is priced by the last row";
    EXPECT_EQ(bloody->nextInspire(2), bloody->inspireList(2).front());
    int expected = 0;
    // All eight coin rows are bought and none of the second kind, so the bonus is the sum of the
    // whole coin list.
    for (const auto* row : coin) expected += row->add_attribute_percent;
    EXPECT_EQ(bloody->inspireBonus(), expected);
}

TEST_F(BloodFightManagerTest, BondsFollowTheBloodyLineupOnlyWhileTheMapIsShown) {
    auto& sources = model::heroSources();
    EXPECT_FALSE(sources.inBloodyBattle());
    bloody->PlayerEnterBloodFighting();
    EXPECT_TRUE(sources.inBloodyBattle());
    // Set by hand so that the exit has something to clear.
    bloody->showQuickPassLayer = true;
    bloody->PlayerExitBloodFighting();
    EXPECT_FALSE(sources.inBloodyBattle());
    EXPECT_FALSE(bloody->showQuickPassLayer);
    bloody->restart();
    EXPECT_EQ(bloody->getPlayer(1)->index, 1) << "a logout keeps the run";
}

}  // namespace
}  // namespace nf::test
