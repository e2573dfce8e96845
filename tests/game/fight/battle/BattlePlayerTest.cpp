// The player of battles that the server computed, without a battlefield: the rounds walked with their state
// changes at their moments, the order strip's list, the fighters' states, and the hits an action splits and shows.
#include <gtest/gtest.h>

#include <limits>

#include "engine/Armature.h"
#include "game/common/BaseScene.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BattlePetTables.h"
#include "game/data/LoginTables.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleAction.h"
#include "game/fight/battle/BattleReplayManager.h"
#include "game/fight/battle/BattleRoleDisplay.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "game/fight/battle/BattleScene.h"
#include "game/fight/rules/FightSceneView.h"
#include "messages/fight.h"
#include "support/FightControllerFixture.h"

namespace nf::fight {
namespace {

constexpr int kPoison = 500, kMark = 600, kSeal = 700, kLast = 800;

s2c::BattleRoundTarget target(int position, double value, int effect = 1) {
    s2c::BattleRoundTarget t;
    t.position = position;
    t.effectType = effect;
    t.effectValue = float(value);
    return t;
}

s2c::BattleRoundAction action(int type, int from, std::vector<s2c::BattleRoundTarget> targets) {
    s2c::BattleRoundAction a;
    a.type = type;
    a.fromPos = from;
    a.target = std::move(targets);
    return a;
}

s2c::BattleNewState state(int id) { return {id, 1, 0}; }

struct RoundsShown final : FightSceneView {
    void SetCurrRoundNum(int round) override { rounds.push_back(round); }
    std::vector<int> rounds;
};

class BattlePlayerTest : public test::FightControllerFixture {
protected:
    void SetUp() override {
        for (int id : {kPoison, kMark, kSeal, kLast})
            fx.buff({{"id", id}, {"type", id == kPoison ? 1 : 3}, {"is_repeat", 1}});
        fx.buff({{"id", 83}, {"type", 83}, {"is_repeat", 1}});
        fx.buff({{"id", 501}, {"type", 30}, {"is_repeat", 0}, {"attr_change", "18_50"}});
        fx.buff({{"id", 502}, {"type", 30}, {"is_repeat", 0}});
        fx.buff({{"id", 503}, {"type", 31}, {"is_repeat", 1}});
        fx.buff({{"id", 504}, {"type", 32}, {"is_repeat", 1}, {"good_buff", 1}});
        fx.buff({{"id", 505}, {"type", 33}, {"is_repeat", 1}, {"good_buff", 0}});
        fx.buff({{"id", 506}, {"type", 34}, {"is_repeat", 1}, {"good_buff", 0}, {"is_clean", 1}});
        fx.buff({{"id", 525}, {"type", 25}, {"is_repeat", 1}});
        fx.buff({{"id", 526}, {"type", 26}, {"is_repeat", 1}});
        fx.buff({{"id", 556}, {"type", 56}, {"is_repeat", 1}});
        fx.role({{"id", 1}, {"name", "hero"}, {"quality", 1}, {"outline", "1"}, {"sex", 1}});
        fx.role({{"id", 2}, {"name", "lefty"}, {"quality", 1}, {"outline", "1"}, {"directional_sensitivity", 1}});
        fx.role({{"id", 90}, {"name", "shadow"}, {"quality", 1}, {"outline", "1"}, {"summoned", 1}});
        fx.skill({{"id", 9001},
                  {"type", BattleAction::kSummonSkill},
                  {"buff_id", 90},
                  {"effect_value", "60"},
                  {"display_id", 77}});
        // Three hits, 100 ms apart; the summoner's hit effect has no file here.
        fx.tables().add<data::SkillDisplayRow>({{"id", 77},
                                                {"remote", "1"},
                                                {"hitAnimTime1", "100"},
                                                {"hitAnimTime2", "200"},
                                                {"hitAnimTime3", "300"},
                                                {"hitEff", "nofile"}});
        // A skill whose display row has no hit marks: one hit, at once.
        // A passive that raises its side's hit-point cap by half.
        fx.skill({{"id", 9100}, {"type", 1}, {"effect", BattleRoleManager::kMaxHpPassive}, {"effect_value", "50"}});
        fx.skill({{"id", 9002}, {"type", 1}, {"display_id", 78}});
        fx.tables().add<data::SkillDisplayRow>({{"id", 78}, {"remote", "1"}});
        fx.tables().add<data::BattlePetRow>({{"id", 7}, {"icon", "5,6"}});
        fx.constant("Fight.FullAnger", 100);
        for (int slot : {0, 1, 2, 9, 10}) fx.fighter(slot, test::Fighter().hp(1000));
        boot();
        roles = &game->emplace<BattleRoleManager>();
        rounds = &game->emplace<BattleReplayManager>(*fights, *roles);
        fights->setView(&view);
    }

    /// Hands the rounds over as the last packet of a live battle does, makes the fighters and starts playing.
    void play(std::vector<s2c::BattleRound> list) {
        s2c::BATTLE_START start;
        start.fighttype = 24;
        std::vector<s2c::FightRoleRecord> records;
        for (const auto& role : fx.info.rolelist) {
            s2c::FightRoleRecord r;
            r.posindex = role->posindex;
            r.roleId = role->roleId;
            r.maxhp = float(role->maxhp);
            r.attr = std::vector<s2c::FightAttrRecord>{{1, float(role->maxhp)}};
            records.push_back(r);
        }
        start.rolelist = records;
        receive(start);
        s2c::ROUNDS_BATTLE packet;
        packet.rounds = std::move(list);
        packet.totle = 1;
        packet.win = true;
        receive(packet);
        roles->CreateAllRole(fights->description()->rolelist, nullptr, nullptr);
        fights->OnEnterFightScene();
    }
    BattleRoleDisplay& at(int slot) { return *roles->GetRoleByGirdIndex(slot); }

    RoundsShown view;
    BattleRoleManager* roles = nullptr;
    BattleReplayManager* rounds = nullptr;
};

TEST_F(BattlePlayerTest, RoundsPlayInOrderWithTheirTicksAndExpiriesBetweenThemButNotAfterTheLast) {
    s2c::BattleRound r1;
    auto poisoned = target(9, -100);
    poisoned.newState = std::vector<s2c::BattleNewState>{state(kPoison)};
    auto marked = target(0, 0, 8);
    marked.newState = std::vector<s2c::BattleNewState>{state(kMark), state(kSeal)};
    r1.action = std::vector<s2c::BattleRoundAction>{action(1, 0, {poisoned}), action(5, 9, {marked})};
    // Two ticks on one fighter show as one change; the mark loses a repetition and stays, the seal runs out.
    r1.stateCycle = std::vector<s2c::BattleStateCycle>{{9, kPoison, 0, -20}, {9, kPoison, 0, -10}};
    r1.lostState = std::vector<s2c::BattleLostState>{{0, kMark, 1}, {0, kSeal, 0}};
    s2c::BattleRound r2;
    r2.action = std::vector<s2c::BattleRoundAction>{action(1, 9, {target(0, -50)})};
    r2.stateCycle = std::vector<s2c::BattleStateCycle>{{9, kPoison, 0, -5}};
    s2c::BattleRound r3;
    auto last = target(0, 0, 8);
    last.newState = std::vector<s2c::BattleNewState>{state(kLast)};
    // A round that begins with (and is only) a states-only action: applied, and the battle ends without waiting.
    r3.action = std::vector<s2c::BattleRoundAction>{action(5, 1, {last})};
    r3.stateCycle = std::vector<s2c::BattleStateCycle>{{9, kPoison, 0, -1000}};
    r3.lostState = std::vector<s2c::BattleLostState>{{0, kMark, 0}};
    play({r1, r2, r3});
    frames(1);

    EXPECT_EQ(view.rounds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(at(9).currHp, 1000 - 100 - 30 - 5);  // the last round's tick never shows
    EXPECT_EQ(at(0).currHp, 1000 - 50);
    EXPECT_TRUE(at(0).HaveBuff(kMark));
    EXPECT_FALSE(at(0).HaveBuff(kSeal));
    EXPECT_TRUE(at(0).HaveBuff(kLast));
    EXPECT_FALSE(fights->isBattle);
    EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::BATTLERESULT));
}

TEST_F(BattlePlayerTest, ARoundInWhichNobodyActsShowsItsNumberForAMomentThenItsTicks) {
    s2c::BattleRound r1, idle, r3, idleLast;
    r1.action = std::vector<s2c::BattleRoundAction>{action(1, 0, {target(9, -100)})};
    idle.stateCycle = std::vector<s2c::BattleStateCycle>{{9, kPoison, 0, -20}};
    r3.action = std::vector<s2c::BattleRoundAction>{action(1, 9, {target(0, -50)})};
    idleLast.stateCycle = std::vector<s2c::BattleStateCycle>{{9, kPoison, 0, -20}};
    play({r1, idle, r3, idleLast});
    for (int frame = 0; frame < 90 && view.rounds.size() < 2; ++frame) frames(1.0 / 30);
    frames(0.2);
    // Round 2 stands with its number; nobody of round 3 has acted yet.
    EXPECT_EQ(view.rounds, (std::vector<int>{1, 2}));
    EXPECT_EQ(at(0).currHp, 1000);
    EXPECT_TRUE(fights->isBattle);
    frames(2);
    // Round 2's tick came between the rounds; the last round shows its number too, and its tick never comes.
    EXPECT_EQ(view.rounds, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(at(9).currHp, 1000 - 100 - 20);
    EXPECT_EQ(at(0).currHp, 1000 - 50);
    EXPECT_FALSE(fights->isBattle);
}

TEST_F(BattlePlayerTest, TheOrderStripListsAtMostFiveLivingUnsummonedActorsAndACounterHoldsTheActor) {
    fx.fighter(16, test::Fighter().roleId(90));
    s2c::BattleRound r;
    r.action = std::vector<s2c::BattleRoundAction>{action(2, 0, {target(9, -1)}), action(3, 9, {target(0, -1)}),
                                                   action(1, 1, {target(9, -1)}), action(1, 16, {target(0, -1)}),
                                                   action(5, 2, {target(9, 0)}),  action(1, 0, {target(9, -1)}),
                                                   action(1, 1, {target(9, -1)})};
    rounds->AddReplayAction({r});
    fights->fightBeginInfo = fx.info;
    roles->CreateAllRole(fx.info.rolelist, nullptr, nullptr);
    const auto order = rounds->GetAttackOrder();
    ASSERT_EQ(order.size(), 5u);
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 3}, {2, 5}, {0, 6}, {1, 7}};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].fightRole->pos(), expected[i].first) << i;
        EXPECT_EQ(order[i].nCurrActionIndex, expected[i].second) << i;
    }
    EXPECT_TRUE(order[0].bManualAction);
    EXPECT_FALSE(order[1].bManualAction);
    // The counter after the first action keeps its actor in place, unless the counter is a mirror one.
    EXPECT_TRUE(rounds->HaveBackAttackAction());
    at(9).AddBuff(83, 1, 0);
    EXPECT_FALSE(rounds->HaveBackAttackAction());
}

TEST_F(BattlePlayerTest, StatesReplaceStackCleanseAndKillByTheRecordsRules) {
    fights->fightBeginInfo = fx.info;
    roles->CreateAllRole(fx.info.rolelist, nullptr, nullptr);
    BattleRoleDisplay& f = at(0);
    f.AddBuff(501, 1, 0);
    EXPECT_EQ(f.GetAttrNum(1), 1500);  // index 18: attribute 1 raised by half
    f.AddBuff(502, 1, 0);              // the same type, not stacking: it replaces the first
    EXPECT_FALSE(f.HaveBuff(501));
    EXPECT_EQ(f.GetAttrNum(1), 1000);
    EXPECT_EQ(f.GetAttrNum(7), 0);  // an attribute the record lacks
    f.AddBuff(503, 1, 0);
    f.AddBuff(503, 1, 0);
    int held = 0;
    for (const auto& e : f.buffList) held += e->bValid && e->id() == 503;
    EXPECT_EQ(held, 2);
    f.RemoveBuffById(503);
    EXPECT_FALSE(f.HaveBuff(503));

    for (int id : {504, 505, 506}) f.AddBuff(id, 1, 0);
    f.CleanBuff(at(9));  // hostile: the good ones that may be cleansed
    EXPECT_FALSE(f.HaveBuff(504));
    EXPECT_TRUE(f.HaveBuff(505));
    f.CleanBuff(at(1));  // friendly: the bad ones that may be cleansed
    EXPECT_FALSE(f.HaveBuff(505));
    EXPECT_TRUE(f.HaveBuff(506));

    f.AddBuff(556, 1, 0);
    f.ShowFightText("", -5000);
    EXPECT_EQ(f.currHp, 1);  // type 56 keeps one hit point
    f.AddBuff(525, 1, 0);
    EXPECT_TRUE(f.IsLive());
    f.AddBuff(526, 1, 0);  // 25 and 26 held together: the fighter dies
    EXPECT_FALSE(f.IsLive());
    EXPECT_TRUE(f.buffIcons().empty());

    roles->AddAnger(false, 250);
    roles->AddAnger(true, -40);
    EXPECT_EQ(roles->selfAnger, 100);
    EXPECT_EQ(roles->enemyAnger, 0);
}

TEST_F(BattlePlayerTest, TheWorldBossSideIsAllBossesAndTheOwnPetStaysAsItIs) {
    fx.info.fighttype = 10;
    for (int slot : {18, 19}) fx.fighter(slot, test::Fighter().roleId(7).hp(2));
    fights->fightBeginInfo = fx.info;
    roles->CreateAllRole(fx.info.rolelist, nullptr, nullptr);
    for (int slot : {9, 10, 19}) EXPECT_TRUE(at(slot).isBoss()) << slot;
    for (int slot : {0, 1, 18}) EXPECT_FALSE(at(slot).isBoss()) << slot;
    EXPECT_TRUE(at(18).IsLive());                        // a pet's hit points are its quality
    EXPECT_EQ(roles->GetAllLiveRole(false).size(), 4u);  // 0, 1, 2 and the own pet
}

TEST_F(BattlePlayerTest, ACapRaisedByASidesPassiveHoldsWhatItGaveOnceItsOwnerFalls) {
    fx.fighter(3, test::Fighter().hp(1000).passives({{9100, 1}}));
    fights->fightBeginInfo = fx.info;
    roles->CreateAllRole(fx.info.rolelist, nullptr, nullptr);
    BattleRoleDisplay& f = at(1);
    f.SetHp(2000);
    EXPECT_EQ(f.currHp, 1500);  // half as much again
    at(3).SetHp(0);
    f.SetHp(1600);
    EXPECT_EQ(f.currHp, 1500);  // the owner has fallen: a rise above the maximum is undone
    f.SetHp(1200);
    EXPECT_EQ(f.currHp, 1200);  // a fall stays
    f.SetHp(900);
    f.SetHp(1100);
    EXPECT_EQ(f.currHp, 1000);  // once at or below the maximum, the old cap is forgotten
}

TEST_F(BattlePlayerTest, ADirectionalFigureAsksForEveryMovementWithItsSuffixSaveTheWalkBackAfterACounter) {
    fx.fighter(4, test::Fighter().roleId(2));
    fights->fightBeginInfo = fx.info;
    const auto layer = std::make_shared<BattleRoleLayer>(nullptr, *roles, fx.info);
    BattleRoleDisplay& f = at(4);
    ASSERT_NE(f.figure(), nullptr);
    const auto movement = [&f] { return f.figure()->armature().getCurrentMovementID(); };
    EXPECT_EQ(movement(), "standl");
    f.PlayHitAnim(false);
    EXPECT_EQ(movement(), "hitl");
    f.PlayYuanHuAnim(f.getPosition());
    EXPECT_EQ(movement(), "huanhul");
    f.MoveToPosition({100, 100});
    EXPECT_EQ(movement(), "movel");
    // The walk back after a counter attack keeps the plain name; an ordinary walk back does not.
    f.setPosition({100, 100});
    f._ReturnBack();
    EXPECT_EQ(movement(), "back");
    f.setPosition({100, 100});
    f.ReturnBack();
    EXPECT_EQ(movement(), "backl");
}

TEST(BattleHitShares, AValueSplitsOverTheHitsAndANegativeOneNeverEndsOnAGain) {
    const auto all = [](double share) { return share; };
    const struct {
        double value;
        int hits;
        std::vector<double> shares;
    } cases[] = {
        {-100, 1, {-100}}, {-10, 3, {-4, -4, -2}}, {-1, 3, {-1, -1, 0}}, {10, 3, {3, 3, 4}}, {0, 2, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(BattleAction::splitValue(c.value, c.hits, all), c.shares) << c.value;
}

TEST_F(BattlePlayerTest, AnEffectOnlyEntryReportsOnceSoEveryHitOfTheOthersLands) {
    s2c::BattleRound r;
    auto skill = action(4, 0, {target(9, 0, 12), target(10, -30), target(1, 0, 77)});
    skill.skill = std::vector<c2s::FightSkillRecord>{{9001, 1}};
    // A damage entry whose passive turns the blow aside shows its text only.
    auto spared = target(9, -100);
    spared.passiveEffect = std::vector<s2c::BattleEffectRecord>{{25, 0}};
    s2c::BattleRound r2;
    r2.action = std::vector<s2c::BattleRoundAction>{action(1, 1, {spared})};
    r.action = std::vector<s2c::BattleRoundAction>{skill};
    play({r, r2});
    frames(2);
    EXPECT_EQ(at(10).currHp, 1000 - 30);  // all three shares, not two
    EXPECT_EQ(at(9).currHp, 1000);
    EXPECT_FALSE(fights->isBattle);
}

TEST_F(BattlePlayerTest, ASummonJoinsOnceWithItsShareOfTheSummonersAttributesAndTheBattleGoesOn) {
    s2c::BattleRound r;
    auto summon = action(4, 9, {target(9, 16, 14)});
    summon.skill = std::vector<c2s::FightSkillRecord>{{9001, 1}};
    r.action = std::vector<s2c::BattleRoundAction>{summon, action(1, 0, {target(9, -10)})};
    play({r});
    frames(2);
    BattleRoleDisplay* shadow = roles->GetRoleByGirdIndex(16);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->maxhp, 600);
    EXPECT_NE(shadow->GetSummoned(), 0);
    EXPECT_EQ(at(9).currHp, 990);  // the action after the summon played
    EXPECT_FALSE(fights->isBattle);
}

TEST_F(BattlePlayerTest, ValuesThatNameNoSlotOnTheFieldAreLeftAloneAndTheBattleGoesOn) {
    s2c::BattleRound r;
    // An actor off the field shows nothing.
    auto stray = action(1, 25, {target(9, -500)});
    // A summon's slot travels in its value: a fraction or not-a-number names no slot, and nobody joins.
    auto summon = action(4, 9, {target(9, 16.5, 14), target(10, std::numeric_limits<double>::quiet_NaN(), 14)});
    summon.skill = std::vector<c2s::FightSkillRecord>{{9001, 1}};
    // A blow whose passive names its saver by a value far off the field, beside targets on empty or unknown
    // slots and a guard of a fighter that is not there, from a display row without hit marks.
    auto struck = target(9, -40);
    struck.passiveEffect = std::vector<s2c::BattleEffectRecord>{{100, 1e12f}};
    auto guard = target(10, 0, 9);
    guard.activeEffect = std::vector<s2c::BattleEffectRecord>{{42, 0}};
    auto blow = action(4, 0, {struck, target(5, -10), target(-3, -10), guard});
    blow.skill = std::vector<c2s::FightSkillRecord>{{9002, 1}};
    r.action = std::vector<s2c::BattleRoundAction>{stray, summon, blow};
    play({r});
    frames(2);
    EXPECT_EQ(roles->GetRoleByGirdIndex(16), nullptr);
    EXPECT_EQ(at(9).currHp, 1000 - 40);
    EXPECT_EQ(at(10).currHp, 1000);
    EXPECT_FALSE(fights->isBattle);
    EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::BATTLERESULT));
}

TEST(BattleMaps, ABattleHasItsOwnTableOfBattlefieldsWithoutTheFightsSpecialCases) {
    const struct {
        int fighttype, battle;
    } cases[] = {{2, 2}, {3, 30}, {5, 22}, {8, 5}, {9, 10}, {12, 30}, {15, 30}, {34, 43}, {16, 1}, {25, 1}, {30, 1}};
    for (const auto& c : cases) {
        FightBeginInfo info;
        info.fighttype = c.fighttype;
        EXPECT_EQ(BattleScene::GetMapID(&info, nullptr), c.battle) << c.fighttype;
    }
    // A campaign battle takes its stage's picture, and the first one without a stage.
    FightModeQueries modes;
    modes.modeMapId = [](int type) { return type == 1 ? std::optional<int>(7) : std::nullopt; };
    FightBeginInfo campaign;
    campaign.fighttype = 1;
    EXPECT_EQ(BattleScene::GetMapID(&campaign, &modes), 7);
    EXPECT_EQ(BattleScene::GetMapID(&campaign, nullptr), 1);
}

}  // namespace
}  // namespace nf::fight
