// The campaign as a player meets it, against the stand-in: a stage fought from its popup, the stars it leaves and the
// experience its heroes gain, a level it gains told back on the map, a three-star stage swept once and many times
// with free sweeps and ingots, each sweep bringing its experience, its challenges bought back, a refused sweep that
// loses nothing, and the red point on a dropped book the main hero can learn.
#include <gtest/gtest.h>

#include "Server.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/RedPoint.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/RoleTable.h"
#include "game/features/campaign/MissionDetailLayer.h"
#include "game/features/campaign/MissionLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/profile/MainLevelUpLayer.h"
#include "game/features/town/MenuLayer.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroSources.h"
#include "game/model/MainPlayer.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/campaign.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKLabel.h"
#include "widgets/TPageView.h"

namespace nf::test::campaign_journey {
namespace {

using campaign::MissionDetailLayer;

/// A widget inside a node, by name.
QKWidget& part(QKWidget* node, const std::string& name) {
    auto* found = node ? dynamic_cast<QKWidget*>(Director::getChildByName(node, name)) : nullptr;
    if (!found) throw std::runtime_error("no " + name);
    return *found;
}
using campaign::MissionManager;

/// Frames a wait on the stand-in may take: its answers come over real sockets.

class CampaignJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("wanderer"));
        player.settle();
    }
    MissionManager& missions() { return player.game().get<MissionManager>(); }
    std::string label(std::string_view name) {
        auto* l = dynamic_cast<QKLabel*>(player.find(name));
        return l ? l->getText() : std::string("(no label ") + std::string(name) + ")";
    }
    int stars(int stage) { return missions().starLevelOf(stage); }
    /// The multiple sweep's count on its corner, disc and number, is in sight.
    bool sweepCountShown() {
        auto* disc = player.find("btn_quick3.CountBadge");
        auto* number = player.find("btn_quick3.LabelBMFont_MissionDetail_1");
        return disc && number && disc->isVisible() && number->isVisible();
    }
    void openStage(int stage) {
        missions().showDetailLayer(stage);
        ASSERT_TRUE(player.waitFor("MissionDetailLayer")) << player.topName();
        player.settle();
    }
    /// Plays the fight that an attack started, skipped through as the skip button does, with its story before and
    /// after when it has one (the lines tapped are counted), and leaves it from its result screen. While the client
    /// has no fight scene, this stands in for the scene's part: the veil it would cover and its opening story.
    int fightThrough(bool settleAfterLeaving = true) {
        auto& fights = player.game().get<fight::FightManager>();
        int lines = 0;
        EXPECT_TRUE(player.waitFor([&] { return fights.isFighting; }, "the stage fight", kNet));
        if (SceneManager::hasScene(SceneType::FIGHT)) {
            // The fight's scene opens with the story and plays the fight.
            EXPECT_TRUE(player.waitFor("FightScene", kNet));
            lines += tapStory([&] { return fights.fightResultInfo.has_value(); }, 30 * 240);
        } else {
            // A plain scene stands over the town as the fight's would, with the opening story, and the fight is
            // skipped through.
            the<SceneManager>().changeScene(engine::ScenePtr(std::make_shared<BaseScene>()), {},
                                            QKSceneChangeType_PushBack);
            player.frames(2);
            if (fights.NeedShowText(true)) {
                bool ended = false;
                fights.modes.showMissionTip(fights.modes.attackMissionId(), true, [&] { ended = true; });
                lines += tapStory([&] { return ended; });
            }
            fights.setTiaoGuo();
            fights.OnEnterFightScene();
        }
        EXPECT_TRUE(player.waitFor([&] { return fights.fightResultInfo.has_value(); }, "the fight result", 30 * 240));
        // What the fight was: its fighters by slot, and the actions its round loop played.
        enemySlots.clear();
        ownSlots.clear();
        ownFighters.clear();
        for (const auto& role : fights.fightBeginInfo->rolelist) {
            (role->posindex >= 9 ? enemySlots : ownSlots).push_back(role->posindex);
            if (role->posindex < 9) ownFighters[role->roleId] = role->attr;
        }
        actions = fights.getFightRoundMgr()->actionList.count();
        heroExp = fights.fightResultInfo->explist;
        drops = fights.fightResultInfo->reslist;
        drops.insert(drops.end(), fights.fightResultInfo->itemlist.begin(), fights.fightResultInfo->itemlist.end());
        overTime = fights.getFightRoundMgr()->bOverTime;
        // The result scene tells the closing story first, then shows the result.
        player.frames(2);
        lines += tapStory([&] { return player.topName() == "FightResultLayer"; });
        EXPECT_TRUE(player.waitFor("FightResultLayer", kNet));
        const auto leave = [&] { return player.find("leaveBtn") && !player.whyNotTappable(*player.find("leaveBtn")); };
        EXPECT_TRUE(player.waitFor(leave, "the result's buttons", kNet));
        EXPECT_TRUE(player.tap("leaveBtn"));
        if (settleAfterLeaving) player.settle();
        return lines;
    }
    /// Taps the story player's lines as they come until the story, or what follows it, is over.
    int tapStory(const std::function<bool()>& over, int budget = kNet) {
        int taps = 0;
        for (int frame = 0; frame < budget && !over(); ++frame) {
            if (auto* tip = storyShown()) {
                EXPECT_TRUE(player.tap(*tip->find<QKWidget>("panel_bg")));
                ++taps;
            }
            player.frame();
        }
        EXPECT_TRUE(over());
        return taps;
    }
    campaign::MissionTipLayer* storyShown() {
        auto* scene = player.scene();
        if (!scene || !scene->getBaseLayer()) return nullptr;
        for (const auto& layer : scene->getBaseLayer()->childLayers())
            if (auto* tip = dynamic_cast<campaign::MissionTipLayer*>(layer.get())) return tip;
        return nullptr;
    }
    /// The stand-in's player record changed, then a dropped connection: the re-login brings it.
    /// The first stage won from its popup with three stars, as the starter line-up wins it without a loss.
    void threeStarFirstStage() {
        openStage(1);
        ASSERT_TRUE(player.tap("btn_attack"));
        fightThrough();
        ASSERT_EQ(stars(1), 3) << "the starter line-up clears the first stage without a loss";
    }
    /// The stand-in's id of the player's account, for records a test sets there.
    std::int64_t accountId() {
        const auto account = player.account("wanderer");
        EXPECT_TRUE(account);
        return account ? account->id : 0;
    }
    /// The level-up popup on top, its close button there to tap.
    bool levelUpClosable() {
        return player.topName() == "MainLevelUpLayer" && player.find("btn_close") &&
               !player.whyNotTappable(*player.find("btn_close"));
    }
    /// A level-10 player (his heroes at 10, 陈阿福 on the third place) with the first chapter's nine stages behind
    /// him and the experience given: the re-login's level-up closed, the map opened and its last stage attacked.
    void attackTheFirstChaptersLastStage(std::int64_t exp) {
        const std::int64_t account = accountId();
        auto& db = player.server().db();
        for (int stage = 1; stage <= 9; ++stage)
            db.exec(
                "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
                "VALUES (?, ?, 1, 3, 0, 1)",
                {account, std::int64_t(stage)});
        db.exec("UPDATE players SET level = 10, exp = ? WHERE account = ?", {exp, account});
        db.exec("UPDATE heroes SET level = 10 WHERE account = ?", {account});
        db.exec(
            "INSERT OR REPLACE INTO lineups (account, type, pos, gmid) "
            "SELECT account, 1, 8, gmid FROM heroes WHERE account = ? AND hero = 27",
            {account});
        player.dropConnection();
        ASSERT_TRUE(player.waitFor([&] { return stars(9) == 3; }, "the re-login's stage list", kNet));
        player.settle();
        // The re-login tells the levels gained since the client last heard of its level, and the level-up shows.
        auto& me = player.game().get<model::MainPlayer>();
        ASSERT_TRUE(player.waitFor([&] { return me.getLevel() == 10; }, "the level", kNet));
        ASSERT_TRUE(player.waitFor([&] { return levelUpClosable(); }, "the level-up's close button", kNet));
        ASSERT_TRUE(player.tap("btn_close"));
        player.settle();

        missions().showHomeLayer();
        ASSERT_TRUE(player.waitFor("MissionLayer"));
        player.frames(2);
        player.settle();
        ASSERT_TRUE(player.tap("cur_mission.btn_base"));
        ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
        ASSERT_TRUE(player.tap("btn_attack"));
    }
    /// The first stage's popup, then its sweep settings over it.
    void openSweepSettings() {
        openStage(1);
        ASSERT_TRUE(player.tap("btn_autoreset"));
        ASSERT_TRUE(player.waitFor("MissionAutoResetLayer"));
        player.settle();
    }
    void setVip(int level) {
        const auto account = player.account("wanderer");
        ASSERT_TRUE(account);
        player.server().db().exec("UPDATE players SET vip = ? WHERE account = ?", {std::int64_t(level), account->id});
        player.dropConnection();
        auto& mainPlayer = player.game().get<model::MainPlayer>();
        ASSERT_TRUE(player.waitFor([&] { return mainPlayer.getVipLevel() == level; }, "the re-login", kNet));
        player.settle();
    }

    /// The level-up that experience brought is announced at that level and closed, back onto the stage.
    void closeLevelUp(int level) {
        auto& me = player.game().get<model::MainPlayer>();
        ASSERT_TRUE(player.waitFor([&] { return me.getLevel() == level; }, "the level", kNet)) << me.getLevel();
        ASSERT_TRUE(player.waitFor("MainLevelUpLayer", kNet));
        const auto close = [&] {
            return player.find("btn_close") && !player.whyNotTappable(*player.find("btn_close"));
        };
        ASSERT_TRUE(player.waitFor(close, "the level-up's close button", kNet));
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor([&] { return player.topName() == "MissionDetailLayer"; }, "the stage", kNet));
        player.settle();
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    /// The last fight played through: the slots of both sides and its actions.
    std::vector<int> ownSlots, enemySlots;
    int actions = 0;
    bool overTime = false;
    std::vector<fight::FightExpInfo> heroExp;
    /// Its own heroes' attributes, by template.
    std::map<int, std::map<int, double>> ownFighters;
    /// What its result listed: currencies and experience, then goods.
    std::vector<fight::FightDropInfo> drops;
};

TEST_F(CampaignJourney, TheFirstStageIsFoughtFromItsPopupAndTheNextOneOpens) {
    openStage(1);
    EXPECT_EQ(label("txt_number"), "3/3");
    // The enemy line-up: two bandits in the middle column; the empty cells show no head.
    EXPECT_FALSE(player.find("btn_icon1")->isVisible());
    EXPECT_TRUE(player.find("btn_icon2")->isVisible());
    EXPECT_TRUE(player.find("btn_icon5")->isVisible());
    EXPECT_TRUE(player.find("btn_army")->isVisible());
    EXPECT_FALSE(player.find("btn_quick1")->isVisible());
    ASSERT_TRUE(player.tap("btn_attack"));
    fightThrough();
    // The stage's two bandits stand on the enemy side, facing the player's heroes, and fall to blows.
    EXPECT_EQ(enemySlots, (std::vector<int>{10, 13}));
    EXPECT_FALSE(ownSlots.empty());
    for (int slot : ownSlots) EXPECT_LT(slot, 9);
    EXPECT_GT(actions, 0);
    EXPECT_FALSE(overTime);
    EXPECT_GE(stars(1), 1);
    EXPECT_EQ(missions().getMissionPassStatus(1), MissionManager::STATUS_PASS);
    EXPECT_EQ(missions().getMissionPassStatus(2), MissionManager::STATUS_CUR);
    EXPECT_EQ(missions().stageState(1)->challengeCount, 1);
    // The heroes who fought gained the stage's experience and the 100 of its hero experience drop, as the result
    // listed it, up to the team's level 1 (149 of its 150).
    ASSERT_EQ(heroExp.size(), ownSlots.size());
    for (const auto& grown : heroExp) {
        EXPECT_EQ(grown.addExp, 160);
        const auto hero = player.game().get<model::CardRoleManager>().getRoleById(grown.typeid_);
        ASSERT_TRUE(hero) << grown.typeid_;
        EXPECT_EQ(hero->curExp, std::min(grown.oldExp + 160, 149)) << grown.typeid_;
    }
    // The team keeps its own experience: the main hero's, stopped at its cap, is not told as the team's.
    const auto record = server::players::find(player.server().db(), player.account("wanderer")->id);
    ASSERT_TRUE(record);
    EXPECT_EQ(player.game().get<model::MainPlayer>().getExpCur(), record->exp);
}

TEST_F(CampaignJourney, ALevelGainedInAFightIsAnnouncedBackOnTheMap) {
    // Ten short of the second level: the first stage's win raises it while the fight's scenes are on, where a popup
    // would go with them; it is told as the player comes back on the map, at the stamina the level brought, within
    // the first frames after 离开: no moment is left in which a tap meant for it lands on the map beneath.
    constexpr double kAtOnceSeconds = 0.5;
    const auto account = player.account("wanderer")->id;
    player.server().db().exec("UPDATE players SET exp = 110 WHERE account = ?", {account});
    ASSERT_TRUE(player.reLogin());
    auto& me = player.game().get<model::MainPlayer>();
    ASSERT_EQ(me.getLevel(), 1);
    missions().showHomeLayer();
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.frames(2);
    player.settle();
    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
    ASSERT_TRUE(player.tap("btn_attack"));
    fightThrough(false);
    ASSERT_EQ(me.getLevel(), 2);
    const int frames = static_cast<int>(kAtOnceSeconds / player.game().get<Director>().frameInterval());
    ASSERT_TRUE(player.waitFor("MainLevelUpLayer", frames)) << "the top is " << player.topName();
    player.tapAt({40, 40});  // beside the popup, over the map's corner
    player.frames(2);
    ASSERT_EQ(player.topName(), "MainLevelUpLayer") << "the map beneath takes no tap";
    auto* levelUp = dynamic_cast<profile::MainLevelUpLayer*>(player.top());
    ASSERT_TRUE(levelUp);
    EXPECT_EQ(levelUp->oldLevel, 1);
    EXPECT_EQ(levelUp->newLevel, 2);
    const auto close = [&] { return player.find("btn_close") && !player.whyNotTappable(*player.find("btn_close")); };
    ASSERT_TRUE(player.waitFor(close, "the level-up's close button", kNet));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() != "MainLevelUpLayer"; }, "the popup closed", kNet));
    player.settle();
    EXPECT_EQ(player.topName(), "MissionLayer") << "one popup for the one level, over the map";
}

TEST_F(CampaignJourney, TheTownUnderTheMapTellsThePowerOfALevelGainedInAWatchedFight) {
    // The level and the heroes' levels come while the fight is watched: the town under the map and the line-up screen
    // tell the power they bring, the one the stand-in counts, not the one they read before them.
    const auto account = player.account("wanderer")->id;
    player.server().db().exec("UPDATE players SET exp = 110 WHERE account = ?", {account});
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    auto* menu = dynamic_cast<town::MenuLayer*>(player.top());
    ASSERT_NE(menu, nullptr);
    // The line-up screen seen before the fight is kept, and shown again after it.
    lineup::ArmyLayer::open();
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.back();
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    missions().showHomeLayer();
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.frames(2);
    player.settle();
    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
    ASSERT_TRUE(player.tap("btn_attack"));
    fightThrough();
    ASSERT_TRUE(player.waitFor("MainLevelUpLayer", kNet)) << "the top is " << player.topName();
    const auto close = [&] { return player.find("btn_close") && !player.whyNotTappable(*player.find("btn_close")); };
    ASSERT_TRUE(player.waitFor(close, "the level-up's close button", kNet));
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    const long long counted = server::heroes::countedPower(player.server(), account);
    EXPECT_EQ(player.game().get<lineup::StrategyManager>().getPower(), counted);
    EXPECT_EQ(menu->find<QKLabel>("txt_zhanlizhi")->getText(),
              data::text("town_power") + " " + std::to_string(counted));
    lineup::ArmyLayer::open();
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.settle();
    EXPECT_EQ(label("txt_zhanlizhi_word"), std::to_string(counted));
}

TEST_F(CampaignJourney, WhatAStagesPopupListsIsWhatItsWinListsAndGives) {
    // The popup lists the stage's drops at their shown counts and its coins last; the win gives each of them, and
    // its result lists the same.
    std::vector<std::tuple<int, int, long long>> promised;
    for (const auto& reward : missions().getDropItemListByMissionId(1))
        promised.emplace_back(reward.type.value_or(0), reward.itemid.value_or(0), reward.number.value_or(0));
    promised.emplace_back(int(data::EnumDropType::COIN), 0, missions().getMissionById(1)->money);
    auto& me = player.game().get<model::MainPlayer>();
    auto& bag = player.game().get<model::BagManager>();
    long long coinsPromised = 0;
    std::map<int, int> goodsBefore;
    for (const auto& [type, id, number] : promised) {
        if (type == int(data::EnumDropType::COIN)) coinsPromised += number;
        if (type == int(data::EnumDropType::GOODS)) goodsBefore[id] = bag.getItemNumById(id);
    }
    ASSERT_GT(coinsPromised, 0);
    ASSERT_FALSE(goodsBefore.empty());
    const auto coins = me.getCoin();
    openStage(1);
    ASSERT_TRUE(player.tap("btn_attack"));
    fightThrough();
    std::vector<std::tuple<int, int, long long>> listed;
    for (const auto& drop : drops) listed.emplace_back(drop.type, drop.itemid, drop.num);
    std::sort(promised.begin(), promised.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, promised);
    EXPECT_EQ(me.getCoin(), coins + coinsPromised);
    for (const auto& [type, id, number] : promised)
        if (type == int(data::EnumDropType::GOODS)) {
            EXPECT_EQ(bag.getItemNumById(id), goodsBefore[id] + number) << id;
        }
}

TEST_F(CampaignJourney, HeroesFightWithTheStarsAndEquipmentTheirScreensCountAndThePowerTheyShow) {
    // The heroes beside the main hero rise two stars, and the first of them wears the starter sword, strengthened.
    const auto account = player.account("wanderer")->id;
    auto& db = player.server().db();
    const auto wearer = db.scalar("SELECT gmid FROM lineups WHERE account = ? AND type = 1 AND gmid <> ? ORDER BY pos",
                                  {account, account});
    ASSERT_TRUE(wearer);
    db.exec("UPDATE heroes SET star = 2 WHERE account = ? AND gmid <> ?", {account, account});
    db.exec("UPDATE pieces SET wearer = ?, level = 10 WHERE account = ? AND item = 2001", {*wearer, account});
    ASSERT_TRUE(player.reLogin());
    auto& heroes = player.game().get<model::CardRoleManager>();
    const auto sword = heroes.getRoleByGmid(*wearer);
    ASSERT_TRUE(sword);
    ASSERT_FALSE(sword->getEquipment().pieces().empty());

    openStage(1);
    ASSERT_TRUE(player.tap("btn_attack"));
    fightThrough();
    // Each hero fights with the totals the header counts for it in the main line-up (the starter sword's bond and
    // what the line-up gives its members included), and the power the stand-in counts for the power goals and the
    // boards is the line-up's power the header shows.
    const long long shown = player.game().get<lineup::StrategyManager>().getPower();
    ASSERT_FALSE(ownFighters.empty());
    for (const auto& [roleId, attr] : ownFighters) {
        const auto hero = heroes.getRoleById(roleId);
        ASSERT_TRUE(hero) << roleId;
        for (const auto& [type, value] : hero->getTotalAttributeByFightType(model::HeroSources::kMainLineup))
            if (value != 0) {
                EXPECT_EQ(attr.count(type) ? attr.at(type) : 0, value) << "hero " << roleId << ", attribute " << type;
            }
    }
    EXPECT_EQ(server::heroes::countedPower(player.server(), account), shown);
}

TEST_F(CampaignJourney, TheMapOpensFromTheTownAndAFoughtStageShowsItsStarsWithTheNextOneCurrent) {
    ASSERT_TRUE(player.tap("pveBtn"));
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.frames(2);  // the first page draws on the next frame
    player.settle();
    auto* map = dynamic_cast<campaign::MissionLayer*>(player.top());
    ASSERT_TRUE(map);
    EXPECT_EQ(label("txt_chapter"), "初入江湖");
    EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{}) << "the tabs, boxes and one-key play";
    ASSERT_TRUE(map->nodeOf(1) && map->nodeOf(2));
    EXPECT_EQ(map->nodeOf(1)->getName(), "cur_mission");
    EXPECT_TRUE(part(map->nodeOf(2), "btn_base").isGrayEnabled());

    // A closed stage says which one to play first.
    ASSERT_TRUE(player.tap(part(map->nodeOf(2), "btn_base")));
    EXPECT_EQ(player.topName(), "MissionLayer");

    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
    player.settle();
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{});
    EXPECT_TRUE(inSight(*map)) << "the map lies dark under the stage's popup, not the town";
    ASSERT_TRUE(player.tap("btn_attack"));
    EXPECT_EQ(fightThrough(), 6) << "three lines before the first clear and three after";
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    const int won = stars(1);
    ASSERT_GE(won, 1);
    EXPECT_EQ(map->nodeOf(1)->getName(), "pre_mission_1");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(part(map->nodeOf(1), "img_star" + std::to_string(i)).isVisible(), i <= won) << i;
    EXPECT_EQ(map->nodeOf(2)->getName(), "cur_mission");
    EXPECT_FALSE(part(map->nodeOf(2), "btn_base").isGrayEnabled());
}

TEST_F(CampaignJourney, ARefusedChallengeSaysWhyAndLeavesTheMapAsItWas) {
    missions().showHomeLayer();
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.frames(2);
    player.settle();
    player.refuseNext<c2s::CHALLENGE_MISSION>(1);
    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
    ASSERT_TRUE(player.tap("btn_attack"));
    ASSERT_TRUE(player.waitFor(
        [&] {
            for (const auto& layer : player.scene()->getBaseLayer()->childLayers())
                if (dynamic_cast<ToastMessage*>(layer.get())) return true;
            return false;
        },
        "the refusal's toast", kNet));
    player.wait(1);
    EXPECT_EQ(player.topName(), "MissionLayer");
    EXPECT_FALSE(player.game().get<fight::FightManager>().isFighting);
    EXPECT_EQ(stars(1), 0);
    // The map still answers: the stage can be tried again.
    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    EXPECT_TRUE(player.waitFor("MissionDetailLayer"));
}

TEST_F(CampaignJourney, AnEarnedBoxOpensOnceGivesWhatItHoldsAndAnUnearnedOneShowsIt) {
    constexpr int kBoxPill = 1003;  // the first box of the first chapter: 2,000 coins, 50 ingots and five of these
    // Four stages of the first chapter already cleared with three stars: twelve stars.
    const auto account = player.account("wanderer");
    ASSERT_TRUE(account);
    for (int stage = 1; stage <= 4; ++stage)
        player.server().db().exec(
            "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
            "VALUES (?, ?, 1, 3, 0, 0)",
            {account->id, std::int64_t(stage)});
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return stars(4) == 3; }, "the re-login's stage list", kNet));
    player.settle();

    missions().showHomeLayer();
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.frames(2);  // the first page draws on the next frame
    player.settle();
    const auto& me = player.game().get<model::MainPlayer>();
    const auto& bag = player.game().get<model::BagManager>();
    const std::int64_t ingots = me.getSycee();
    const int pills = bag.getItemNumById(kBoxPill);
    ASSERT_TRUE(player.tap("Button_star_box1"));
    ASSERT_TRUE(player.waitFor([&] { return missions().isAlreadyOpenByBoxId(1, 1); }, "the box", kNet));
    // What the box held is announced and given: the ingots to the purse, the goods to the bag.
    ASSERT_TRUE(player.waitFor("RewardListMessage"));
    player.settle();
    EXPECT_EQ(me.getSycee(), ingots + 50);
    EXPECT_EQ(bag.getItemNumById(kBoxPill), pills + 5);
    // Its list closes back onto the map.
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.settle();
    EXPECT_FALSE(player.find("Label_star_box1")->isVisible());

    // Thirty stars are far off: the third box shows its rewards and the stars it needs.
    ASSERT_TRUE(player.tap("Button_star_box3"));
    ASSERT_TRUE(player.waitFor("StarBoxPanel"));
    EXPECT_EQ(label("Txt_letter"), "集齐30颗星可领取");
    player.back();
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.frames(2);  // the first page draws on the next frame
    player.settle();

    // The opened box is not asked for twice.
    ASSERT_TRUE(player.tap("Button_star_box1"));
    player.wait(1);
    EXPECT_EQ(player.topName(), "MissionLayer");

    // The whole chapter with three stars: the third box's hero, one of the starters, comes as the souls that
    // recruit it.
    constexpr int kBoxHeroSouls = 4027, kSoulsPerHero = 10;  // hero 27's souls, beside the box's ingots and goods
    ASSERT_TRUE(player.game().get<model::CardRoleManager>().getRoleById(27));
    const int souls = bag.getItemNumById(kBoxHeroSouls);
    for (int stage = 5; stage <= 10; ++stage)
        player.server().db().exec(
            "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
            "VALUES (?, ?, 1, 3, 0, 1)",
            {account->id, std::int64_t(stage)});
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.frames(2);
    player.settle();
    ASSERT_TRUE(player.tap("Button_star_box3"));
    ASSERT_TRUE(player.waitFor([&] { return missions().isAlreadyOpenByBoxId(3, 1); }, "the third box", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage"));
    EXPECT_EQ(bag.getItemNumById(kBoxHeroSouls), souls + kSoulsPerHero);
}

TEST_F(CampaignJourney, TheFirstClearOfAChaptersLastStageShowsTheChapterCompleteAndGoesOnToTheNext) {
    // Nine stages of the first chapter behind a level-10 player whose heroes have grown with it, with a third hero
    // (陈阿福) on the place that opened at level 5: the chapter's end asks for three.
    ASSERT_NO_FATAL_FAILURE(attackTheFirstChaptersLastStage(0));
    auto& mainPlayer = player.game().get<model::MainPlayer>();
    fightThrough();
    ASSERT_GE(stars(10), 1);
    ASSERT_TRUE(player.waitFor("MissionSkipNewLayer", kNet));
    player.settle();
    EXPECT_EQ(label("img_wenzidi.txt_name"), "初入江湖");
    EXPECT_EQ(label("img_di2.txt_name"), "第二章 风雪山庄");
    EXPECT_EQ(player.find("Btn_getstar")->isVisible(), stars(10) < 3);
    // The twenty-star box, reached, glows here and opens with a tap: its coins land, and it shows itself open.
    const auto glows = [&] {
        return Director::getChildByName(player.find("Button_star_box2"), "effect_northClimbBox") != nullptr;
    };
    EXPECT_TRUE(glows());
    const std::int64_t coins = mainPlayer.getCoin();
    ASSERT_TRUE(player.tap("Button_star_box2"));
    ASSERT_TRUE(player.waitFor([&] { return missions().isAlreadyOpenByBoxId(2, 1); }, "the box", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage"));
    player.settle();
    EXPECT_EQ(mainPlayer.getCoin(), coins + 3000);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("MissionSkipNewLayer"));
    player.settle();
    EXPECT_FALSE(glows());
    // On to the second chapter.
    ASSERT_TRUE(player.tap("Btn_goon"));
    ASSERT_TRUE(player.waitFor("MissionLayer"));
    player.settle();
    auto* map = dynamic_cast<campaign::MissionLayer*>(player.top());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->currentPage(), 2);
    EXPECT_EQ(label("txt_chapter"), "风雪山庄");
}

TEST_F(CampaignJourney, ALevelGainedOnAChaptersLastStageIsToldOnceWithItsOwnFigures) {
    // The first clear of the first chapter's last stage, one point of experience short of level 11.
    ASSERT_NO_FATAL_FAILURE(attackTheFirstChaptersLastStage(data::LevelData().getMaxPlayerExp(10) - 1));
    auto& me = player.game().get<model::MainPlayer>();
    fightThrough(false);
    ASSERT_EQ(me.getLevel(), 11);
    // The popups on top as they come, each level-up with the levels it tells.
    std::vector<std::string> seen;
    const auto look = [&] {
        std::string top = player.topName();
        if (auto* up = dynamic_cast<profile::MainLevelUpLayer*>(player.top()))
            top += " " + std::to_string(up->oldLevel) + "-" + std::to_string(up->newLevel);
        if (seen.empty() || seen.back() != top) seen.push_back(top);
    };
    const auto watch = [&](const std::function<bool()>& until) {
        for (int frame = 0; frame < kNet && !until(); ++frame) {
            look();
            player.frame();
        }
        look();
        return until();
    };
    // The level-up first, over the map, then the chapter's popup once it has closed.
    ASSERT_TRUE(watch([&] { return levelUpClosable(); })) << "the top is " << player.topName();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(watch([&] { return player.topName() == "MissionSkipNewLayer"; })) << player.topName();
    player.settle();
    // Its chest, then 补齐星级 back to the stage short of stars: nothing else comes up on the way.
    ASSERT_TRUE(player.tap("Button_star_box2"));
    ASSERT_TRUE(watch([&] { return player.topName() == "RewardListMessage"; }));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(watch([&] { return player.topName() == "MissionSkipNewLayer"; }));
    player.settle();
    if (stars(10) < 3) {
        ASSERT_TRUE(player.tap("Btn_getstar"));
        ASSERT_TRUE(watch([&] { return player.topName() == "MissionDetailLayer"; }));
    } else {
        ASSERT_TRUE(player.tap("Btn_goon"));
        ASSERT_TRUE(watch([&] { return player.topName() == "MissionLayer"; }));
    }
    for (int frame = 0; frame < 120; ++frame) {
        look();
        player.frame();
    }
    // The map and the fight's own screens between them aside.
    std::vector<std::string> popups;
    for (const auto& top : seen)
        if (top.starts_with("MainLevelUpLayer") || top.starts_with("Mission") || top == "RewardListMessage")
            if (top != "MissionLayer") popups.push_back(top);
    std::vector<std::string> expected{"MainLevelUpLayer 10-11", "MissionSkipNewLayer", "RewardListMessage",
                                      "MissionSkipNewLayer"};
    if (stars(10) < 3) expected.push_back("MissionDetailLayer");
    EXPECT_EQ(popups, expected);
}

TEST_F(CampaignJourney, AThreeStarStageIsSweptWithFreeSweepsThenIngotsAndItsChallengesBoughtBack) {
    threeStarFirstStage();
    setVip(3);  // three free sweeps a day and resets of a stage's challenges

    openStage(1);
    EXPECT_TRUE(player.find("btn_quick3")->isVisible());
    EXPECT_FALSE(player.find("btn_army")->isVisible());
    EXPECT_EQ(label("txt_freequick"), "今日免费扫荡：3次");
    EXPECT_EQ(label("LabelBMFont_MissionDetail_1"), "2") << "the challenges left of the day's three";
    EXPECT_TRUE(sweepCountShown());
    EXPECT_FALSE(player.find("btn_quick3")->isGrayEnabled());
    const auto coins = player.game().get<model::MainPlayer>().getCoin();
    ASSERT_TRUE(player.tap("btn_quick1"));
    ASSERT_TRUE(player.waitFor([&] { return missions().useQuickPassTimes == 1; }, "the sweep", kNet));
    // The sweep's result: one fight, revealed by itself, with the stage's coins and goods.
    ASSERT_TRUE(player.waitFor("QuickPassReslutListLayer"));
    auto* result = dynamic_cast<campaign::QuickPassReslutListLayer*>(player.top());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->rowCount(), 1);
    ASSERT_TRUE(player.waitFor([&] { return result->revealDone(); }, "the reveal", kNet));
    EXPECT_EQ(label("txt_addExp"), "110");
    // The coins a won fight brings, as the stage's popup lists them: its 820.
    EXPECT_EQ(player.game().get<model::MainPlayer>().getCoin(), coins + 820);
    ASSERT_TRUE(player.tap("btn_close"));
    // The fight's 110 experience and the sweep's, the 110 the stage's popup lists, make the 120 of the first level
    // and 100 over.
    closeLevelUp(2);
    EXPECT_EQ(player.game().get<model::MainPlayer>().getExpCur(), 100);
    EXPECT_EQ(label("txt_number"), "1/3");

    // The last challenge by the multiple sweep, a free one too: no confirmation.
    ASSERT_TRUE(player.tap("btn_quick3"));
    ASSERT_TRUE(player.waitFor([&] { return missions().useQuickPassTimes == 2; }, "the second sweep", kNet));
    ASSERT_TRUE(player.waitFor("QuickPassReslutListLayer"));
    EXPECT_EQ(dynamic_cast<campaign::QuickPassReslutListLayer*>(player.top())->rowCount(), 1);
    ASSERT_TRUE(player.tap("panel_tiaoguo"));
    ASSERT_TRUE(player.tap("btn_close"));
    closeLevelUp(3);  // 210: the 165 of level 2 and 45 over
    EXPECT_EQ(label("txt_number"), "0/3");
    EXPECT_FALSE(player.find("btn_attack")->isVisible());
    EXPECT_FALSE(sweepCountShown()) << "nothing left to count: the multiple sweep wears no 0";

    // No challenge left: the reset, paid in ingots since no reset token is held.
    const auto sycee = player.game().get<model::MainPlayer>().getSycee();
    ASSERT_TRUE(player.tap("btn_reset"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return missions().useResetTimes == 1; }, "the reset", kNet));
    player.settle();
    EXPECT_EQ(label("txt_number"), "3/3");
    EXPECT_TRUE(sweepCountShown());
    EXPECT_EQ(label("LabelBMFont_MissionDetail_1"), "3");
    EXPECT_EQ(player.game().get<model::MainPlayer>().getSycee(), sycee - 50);

    // Three more: the day's last free one, then two at two ingots each, after the confirmation.
    ASSERT_TRUE(player.tap("btn_quick3"));
    ASSERT_TRUE(player.waitFor("OperateSureTip"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return missions().useQuickPassTimes == 5; }, "the sweeps", kNet));
    // Three fights to reveal: a tap on the list shows them all at once, and the screen closes on its close button.
    ASSERT_TRUE(player.waitFor("QuickPassReslutListLayer"));
    EXPECT_EQ(dynamic_cast<campaign::QuickPassReslutListLayer*>(player.top())->rowCount(), 3);
    ASSERT_TRUE(player.tap("panel_tiaoguo"));
    EXPECT_TRUE(dynamic_cast<campaign::QuickPassReslutListLayer*>(player.top())->revealDone());
    EXPECT_FALSE(player.find("panel_tiaoguo")->isVisible());
    EXPECT_EQ(label("txt_addExp"), "330");
    ASSERT_TRUE(player.tap("btn_close"));
    closeLevelUp(4);  // 45 + 330: the 211 of level 3 and 164 over
    EXPECT_EQ(player.game().get<model::MainPlayer>().getExpCur(), 164);
    EXPECT_EQ(player.game().get<model::MainPlayer>().getSycee(), sycee - 50 - 4);
    EXPECT_EQ(label("txt_number"), "0/3");
}

TEST_F(CampaignJourney, BelowVipTwoTheMultipleSweepOffersTheTopUpAndSweepsNothing) {
    threeStarFirstStage();
    setVip(1);
    EXPECT_FALSE(missions().isSystemUnlocked(campaign::MissionDetailLayer::kMultipleSweep));
    openStage(1);
    // The sweep settings offer only the one sweep the player may make, not the two left that a multiple sweep takes.
    ASSERT_TRUE(player.tap("btn_autoreset"));
    ASSERT_TRUE(player.waitFor("MissionAutoResetLayer"));
    player.settle();
    EXPECT_EQ(label("txt_times"), "可扫荡：1次");
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
    player.settle();
    // Locked by VIP, the multiple sweep looks locked: grey, without the count it cannot sweep.
    EXPECT_TRUE(player.find("btn_quick3")->isGrayEnabled());
    EXPECT_FALSE(sweepCountShown());
    ASSERT_TRUE(player.tap("btn_quick3"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    EXPECT_EQ(label("txt_title"), "提升VIP等级");
    EXPECT_EQ(label("txt_message"), "VIP2开启扫荡多次，是否前往充值？");
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    EXPECT_EQ(missions().useQuickPassTimes, 0);
    EXPECT_EQ(missions().stageState(1)->challengeCount, 1);
    player.game().get<AlertManager>().close();
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));

    // From VIP 2 the stand-in opens it at login, and the same tap sweeps.
    setVip(2);
    EXPECT_TRUE(missions().isSystemUnlocked(campaign::MissionDetailLayer::kMultipleSweep));
    openStage(1);
    EXPECT_FALSE(player.find("btn_quick3")->isGrayEnabled());
    EXPECT_TRUE(sweepCountShown());
    EXPECT_EQ(label("LabelBMFont_MissionDetail_1"), "2");
    ASSERT_TRUE(player.tap("btn_quick3"));
    ASSERT_TRUE(player.waitFor([&] { return missions().useQuickPassTimes == 2; }, "the two sweeps", kNet));
}

TEST_F(CampaignJourney, TheSweepSettingsAskWhatTheSweepsTakeTheDaysFreeOnesThenCardsThenIngots) {
    threeStarFirstStage();
    // VIP 2's three free sweeps of the day used, one sweep card held: of the two sweeps left, the card pays one and
    // two ingots the other.
    const std::int64_t account = accountId();
    auto& db = player.server().db();
    db.exec("INSERT OR REPLACE INTO campaign_counts (account, sweeps, resets) VALUES (?, 3, 0)", {account});
    db.exec("INSERT OR REPLACE INTO bag_items VALUES (?, ?, 1)",
            {account, std::int64_t{campaign::MissionDetailLayer::kSweepCard}});
    setVip(2);
    ASSERT_EQ(missions().useQuickPassTimes, 3);
    openSweepSettings();
    EXPECT_EQ(label("txt_times"), "可扫荡：2次");
    EXPECT_EQ(label("txt_cost"), "共需元宝：2");
    // The resets left are the stage's own, as its popup and the stand-in count them: none below VIP 3.
    EXPECT_EQ(label("txt_autoResetTimes"), "今日还可重置0次");
    auto& me = player.game().get<model::MainPlayer>();
    const auto sycee = me.getSycee();
    ASSERT_TRUE(player.tap("btn_quick"));
    ASSERT_TRUE(player.waitFor([&] { return missions().useQuickPassTimes == 5; }, "the two sweeps", kNet));
    EXPECT_EQ(me.getSycee(), sycee - 2) << "what the popup asked";
    EXPECT_EQ(me.bagCount(campaign::MissionDetailLayer::kSweepCard), 0);
}

TEST_F(CampaignJourney, TheAutomaticSweepMakesTheResetAndTheStaminaPurchaseFirstSoThatItsSweepsGoThrough) {
    threeStarFirstStage();
    // The day's three challenges used and no stamina left, at VIP 3: one reset a day, three free sweeps.
    const std::int64_t account = accountId();
    player.server().db().exec("UPDATE campaign_stages SET challenges = 3 WHERE account = ? AND mission = 1", {account});
    setVip(3);
    const int stamina = server::players::counter(player.server(), account, server::players::kStamina).value;
    ASSERT_TRUE(server::players::spendCounter(player.server(), account, server::players::kStamina, stamina));
    for (auto* session : player.server().sessionsOf(account))
        server::players::pushCounter(player.server(), *session, server::players::kStamina);
    auto& me = player.game().get<model::MainPlayer>();
    ASSERT_TRUE(player.waitFor(
        [&] { return me.GetChallengeTimesInfo(data::EnumRecoverableResType::PUSH_MAP)->getLeftChallengeTimes() == 0; },
        "the stamina spent", kNet));
    openSweepSettings();
    for (const char* on : {"btn_selectAuto", "btn_selectTili", "btn_selectTimes"}) ASSERT_TRUE(player.tap(on));
    // Three sweeps after one reset and one purchase of 60 stamina: the free sweeps pay the sweeps, 50 ingots the
    // reset and 50 the purchase.
    EXPECT_EQ(label("txt_times"), "可扫荡：3次");
    EXPECT_EQ(label("txt_cost"), "共需元宝：100");
    const auto sycee = me.getSycee();
    ASSERT_TRUE(player.tap("btn_quick"));
    ASSERT_TRUE(player.waitFor([&] { return missions().useQuickPassTimes == 3; }, "the three sweeps", kNet));
    ASSERT_TRUE(player.waitFor("QuickPassReslutListLayer", kNet));
    EXPECT_EQ(missions().stageState(1)->challengeCount, 3);
    EXPECT_EQ(missions().stageState(1)->resetCount, 1);
    EXPECT_EQ(me.getSycee(), sycee - 100) << "what the popup asked";
}

TEST_F(CampaignJourney, AResetPaidByResetTokensTakesATokenAndNoIngot) {
    constexpr int kToken = 30036;
    threeStarFirstStage();
    // The day's three challenges used, two reset tokens held; VIP 3 resets a stage once a day.
    const auto account = player.account("wanderer");
    ASSERT_TRUE(account);
    auto& db = player.server().db();
    db.exec("UPDATE campaign_stages SET challenges = 3 WHERE account = ? AND mission = 1", {account->id});
    db.exec("INSERT OR REPLACE INTO bag_items VALUES (?, ?, 2)", {account->id, std::int64_t{kToken}});
    setVip(3);
    openStage(1);
    EXPECT_EQ(label("txt_number"), "0/3");
    auto& me = player.game().get<model::MainPlayer>();
    const auto sycee = me.getSycee();
    ASSERT_TRUE(player.tap("btn_reset"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    EXPECT_EQ(label("txt_message"), "本次重置需要1个重置令。拥有重置令2个，今日还可重置1次。");
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return missions().useResetTimes == 1; }, "the reset", kNet));
    player.settle();
    EXPECT_EQ(label("txt_number"), "3/3");
    EXPECT_EQ(me.getSycee(), sycee);
    EXPECT_EQ(me.bagCount(kToken), 1);
    EXPECT_EQ(
        db.scalar("SELECT num FROM bag_items WHERE account = ? AND item = ?", {account->id, std::int64_t{kToken}}), 1);
}

TEST_F(CampaignJourney, ARefusedSweepChangesNothingAndReleasesTheHeldDrops) {
    threeStarFirstStage();
    openStage(1);
    player.refuseNext<c2s::SINGLE_SWEEP_SECTION>(1);
    ASSERT_TRUE(player.tap("btn_quick1"));
    player.wait(1);
    EXPECT_EQ(missions().useQuickPassTimes, 0);
    EXPECT_EQ(label("txt_number"), "2/3");
    EXPECT_FALSE(player.game().get<RewardManager>().stopGodDropShow());
}

TEST_F(CampaignJourney, ADroppedBookTheMainHeroCanLearnCarriesTheRedPointOnTheStagePopup) {
    // Chapter two's stages may drop the book that the first slot of every hero's first martial rank expects.
    openStage(11);
    // Marks on the icons shown (a slot past the end of a shorter list is hidden).
    std::function<int(const QKWidget&)> marks = [&](const QKWidget& w) {
        int n = 0;
        for (const QKWidget* child : w.widgetChildren())
            if (child->isVisible()) n += hasRedPoint(*child) + marks(*child);
        return n;
    };
    EXPECT_EQ(marks(*player.find("panel_reward")), 1);
    player.game().get<AlertManager>().close();
    ASSERT_TRUE(player.waitFor([&] { return player.topName() != "MissionDetailLayer"; }, "the popup closed"));
    // Chapter one's drops hold no book: nothing is marked.
    openStage(1);
    EXPECT_EQ(marks(*player.find("panel_reward")), 0);
}

TEST(CampaignStamina, OutOfStaminaThePillsInTheBagAreOfferedUsedAndTheStageFought) {
    static constexpr int kBigPill = 30010;  // 60 stamina each
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
             addCharacter(server, "weary", 5);
             giveBagItems(server, "weary", {{kBigPill, 2}});
             auto& db = server.db();
             const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'weary'");
             db.exec(server::players::kCountersTable);
             db.exec("INSERT OR REPLACE INTO counters VALUES (?, 1, 0, ?)", {id, JourneyPlayer::kServerEpoch});
         }});
    ASSERT_TRUE(enterTownAs(player, "weary"));
    auto& me = player.game().get<model::MainPlayer>();
    const auto stamina = [&] {
        const auto* record = me.GetChallengeTimesInfo(data::EnumRecoverableResType::PUSH_MAP);
        return record ? record->currentValue : -1;
    };
    ASSERT_EQ(stamina(), 0);
    ASSERT_TRUE(player.tap("pveBtn"));
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    player.frames(2);
    player.settle();
    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer", kNet));
    player.settle();

    // The attack finds no stamina: the two pills are offered before ingots, and taken.
    ASSERT_TRUE(player.tap("btn_attack"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return stamina() == 120; }, "the pills' stamina", kNet));
    player.settle();
    EXPECT_EQ(me.bagCount(kBigPill), 0);
    EXPECT_EQ(player.server()
                  .db()
                  .scalar("SELECT COUNT(*) FROM bag_items WHERE item = ? AND account = ?",
                          {std::int64_t{kBigPill}, player.account("weary")->id})
                  .value_or(-1),
              0);

    // Now the stage is fought.
    ASSERT_TRUE(player.waitFor("MissionDetailLayer", kNet));
    ASSERT_TRUE(player.tap("btn_attack"));
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<fight::FightManager>().isFighting; }, "the fight", kNet));
}

}  // namespace
}  // namespace nf::test::campaign_journey
