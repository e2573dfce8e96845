// The codex played by taps against the stand-in: the heroes by quality with what the player owns, a filter, a
// piece's drop source leading to its stage (a locked one only toasts), and a biography set completed by a new hero,
// whose red point and bonus come back after a re-login with the red point seen.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/connection/CommonManager.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/codex/IllustrationLayer.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/codex/IllustrationPage.h"
#include "game/features/heroes/RoleInfoLayer.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/mall/MallLayer.h"
#include "game/features/tasks/TaskManager.h"
#include "game/features/travel/AdventureMissionLayer.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::test {
namespace {

using codex::IllustrationLayer;
using codex::IllustrationManager;

constexpr int kBiographyTask = 1101;
constexpr int kLastHero = 34;   // completes the first biography set with the starter hero 33
constexpr int kTeamLevel = 10;  // the task button shows from level 6

/// A character of the team level, whose starter heroes come with its first hero list.
JourneyOptions grown(std::string account, int level = kTeamLevel) {
    return {.start = JourneyOptions::Start::Game, .prepare = [account, level](server::Server& server) {
                auto& db = server.db();
                server::players::ensureSchema(db);
                db.exec("INSERT INTO accounts (user_id, logins) VALUES (?, 1)", {account});
                const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {account});
                db.exec(
                    "INSERT INTO players (account, name, sex, profession, level, regist_time) "
                    "VALUES (?, '沈书白', 1, 77, ?, 0)",
                    {id, std::int64_t{level}});
            }};
}

/// The server grants a hero to the account, as a recruit would, and the client comes to hold it.
void grantFromServer(JourneyPlayer& player, std::string_view account, int templateId) {
    const auto found = player.account(account);
    ASSERT_TRUE(found);
    auto sessions = player.server().sessionsOf(found->id);
    ASSERT_FALSE(sessions.empty());
    server::Call call(player.server(), *sessions.front(), 0);
    ASSERT_TRUE(server::heroes::grantHero(call, templateId));
    auto& heroes = player.game().get<model::CardRoleManager>();
    ASSERT_TRUE(player.waitFor([&] { return heroes.getRoleById(templateId) != nullptr; }, "the new hero", kNet));
    player.settle();
}

codex::IllustrationPage* currentPage(JourneyPlayer& player) {
    auto* layer = dynamic_cast<IllustrationLayer*>(player.game().get<AlertManager>().getTopLayer());
    return layer ? layer->currentLayer() : nullptr;
}

TEST(CodexJourney, TheHeroesShowByQualityWithWhatIsOwnedAndAFilterNarrowsThem) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "collector"));
    ASSERT_TRUE(player.tap("btn_tujian"));
    ASSERT_TRUE(player.waitFor("IllustrationLayer"));
    ASSERT_TRUE(player.waitFor([&] { return currentPage(player) && !currentPage(player)->cellList().empty(); },
                               "the heroes after the collection reply", kNet));
    player.settle();
    const auto& counts = currentPage(player)->qualityNumList();
    ASSERT_FALSE(counts.empty());
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_GT(counts[i - 1].quality, counts[i].quality);
    // The starter heroes 33, 27 and 21 are of qualities 1, 2 and 3; the main hero is not listed.
    std::map<int, int> owned;
    for (const auto& count : counts) owned[count.quality] = count.curNum;
    EXPECT_EQ(owned[1], 1);
    EXPECT_EQ(owned[2], 1);
    EXPECT_EQ(owned[3], 1);
    EXPECT_EQ(owned[4], 0);

    ASSERT_TRUE(player.tap("btn_defense"));
    player.settle();
    int listed = 0;
    for (const auto& [quality, entries] : currentPage(player)->qualityRoleList())
        for (const auto& entry : entries) {
            ++listed;
            EXPECT_EQ(data::RoleData().objectByID(entry.id)->outline, "2") << entry.id;
        }
    EXPECT_GT(listed, 0);
    EXPECT_EQ(currentPage(player)->btnCurIndex(), 3);

    // A later collection reply redraws the page with the filter that is chosen, not with every hero.
    const std::size_t rows = currentPage(player)->cellList().size();
    player.game().get<IllustrationManager>().RequestIllustration();
    player.settle();
    EXPECT_EQ(currentPage(player)->cellList().size(), rows);
    for (const auto& [quality, entries] : currentPage(player)->qualityRoleList())
        for (const auto& entry : entries) EXPECT_EQ(data::RoleData().objectByID(entry.id)->outline, "2") << entry.id;
}

// The plainest ring comes from 1-6 and 3-1 (its 获取途径 names the stages that drop its fragments): a player past 1-5
// opens the first and only hears that the second is not reached.
TEST(CodexJourney, APiecesSourceOpensItsStageAndALockedStageOnlyToasts) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
                              addCharacter(server, "seeker", 10);
                              winStagesThrough(server, "seeker", 5);
                          }});
    ASSERT_TRUE(enterTownAs(player, "seeker"));
    ASSERT_TRUE(player.tap("btn_tujian"));
    ASSERT_TRUE(player.waitFor("IllustrationLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_equipment"));
    ASSERT_TRUE(player.tap("btn_ring"));
    player.settle();
    // The plainest ring is in the last group: scroll down to it.
    auto* list = currentPage(player)->tableView();
    ASSERT_TRUE(list);
    const auto centre = list->convertToWorldSpace({list->getSize().width / 2, list->getSize().height / 2});
    for (int i = 0; i < 4; ++i) {
        player.drag(centre, {centre.x, centre.y + 360});
        player.settle();
    }
    ASSERT_TRUE(player.tap("codex_2013.btn_pingzhianniu"));
    ASSERT_TRUE(player.waitFor("IllustrationEquipDetailLayer"));
    ASSERT_TRUE(player.tap("btn_huodetujin"));
    ASSERT_TRUE(player.waitFor("IllustrationOutPutLayer"));
    player.settle();

    ASSERT_TRUE(player.tap("output_item2.panel_card"));  // 3-1: not reached yet
    player.settle();
    EXPECT_TRUE(player.waitFor("IllustrationOutPutLayer"));
    ASSERT_TRUE(player.tap("output_item1.panel_card"));  // 1-6
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
}

TEST(CodexJourney, TheSetsLastHeroLightsTheRedPointAndTheBonusSurvivesAReLogin) {
    JourneyPlayer player(grown("biographer"));
    ASSERT_TRUE(enterTownAs(player, "biographer"));
    auto& codex = player.game().get<IllustrationManager>();
    ASSERT_TRUE(player.waitFor([&] { return codex.isInitedHeroPu(); }, "the codex", kNet));
    EXPECT_EQ(codex.getZhuanJiListByType(1)->curStar, -1);
    EXPECT_FALSE(codex.checkRedPoint());
    auto& lineup = player.game().get<lineup::StrategyManager>();
    const long long powerBefore = lineup.getPower();
    ASSERT_GT(powerBefore, 0);

    // The server grants the last hero of the first set, as a recruit would.
    ASSERT_NO_FATAL_FAILURE(grantFromServer(player, "biographer", kLastHero));
    EXPECT_EQ(codex.getZhuanJiListByType(1)->curStar, 0);
    EXPECT_TRUE(codex.checkRedPoint());
    EXPECT_EQ(codex.getZhuanJiAllAttri(), (codex::AttrMap{{1, 300}}));
    EXPECT_GT(lineup.getPower(), powerBefore);
    player.frames(400);  // the town's red points are asked again after a few seconds
    EXPECT_TRUE(hasRedPoint(*player.find("btn_tujian")));

    // The biographies open from their task; the set list shows the red point and, closed, sends it as seen.
    ASSERT_TRUE(player.tap("btn_change"));  // the second page of the bottom bar
    player.wait(1);                         // the bar slides out and back with it
    ASSERT_TRUE(player.tap("taskBtn"));
    ASSERT_TRUE(player.waitFor("TaskLayer"));
    player.settle();
    auto& tasks = player.game().get<tasks::TaskManager>();
    int place = 0;
    for (int n = 1; n <= tasks.GetTaskNum(tasks::TaskManager::kMainCategory); ++n)
        if (tasks.GetTaskInfo(tasks::TaskManager::kMainCategory, n)->taskid == kBiographyTask) place = n;
    ASSERT_GT(place, 0);
    ASSERT_TRUE(player.tap("task_item" + std::to_string(place) + ".btn_go"));
    ASSERT_TRUE(player.waitFor("IllustrationZhuanJiLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("Panel_all.Panel_level1.btn"));
    ASSERT_TRUE(player.waitFor("IllustrationZhuanJiTabsLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("IllustrationZhuanJiLayer"));
    player.settle();
    EXPECT_FALSE(codex.checkRedPoint());

    ASSERT_TRUE(player.reLogin(kNet));
    ASSERT_TRUE(player.waitFor([&] { return codex.isInitedHeroPu(); }, "the codex again", kNet));
    player.settle();
    EXPECT_TRUE(codex.checkRoleIsPossess(kLastHero));
    EXPECT_EQ(codex.getZhuanJiListByType(1)->curStar, 0);
    EXPECT_EQ(codex.getZhuanJiAllAttri(), (codex::AttrMap{{1, 300}}));
    EXPECT_FALSE(codex.checkRedPoint());
}

TEST(CodexJourney, AHeroSeenAtAStarButNotHeldOpensAsALevelOneCopyAtThatStar) {
    JourneyPlayer player(grown("remembered"));
    ASSERT_TRUE(enterTownAs(player, "remembered"));
    auto& codex = player.game().get<IllustrationManager>();
    ASSERT_TRUE(player.waitFor([&] { return codex.isInitedHeroPu(); }, "the codex", kNet));
    ASSERT_FALSE(player.game().get<model::CardRoleManager>().getRoleById(kLastHero));
    codex.updateZhuanJiByRoleId(kLastHero, 3);  // seen at star 3, as by a hero since retired
    codex.openZhuanJi();
    ASSERT_TRUE(player.waitFor("IllustrationZhuanJiLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("Panel_all.Panel_level1.btn"));
    ASSERT_TRUE(player.waitFor("IllustrationZhuanJiTabsLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("zhuanji_set1.hero2.btn_quality"));  // the first set's second hero
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    auto* screen = dynamic_cast<heroes::RoleInfoLayer*>(player.top());
    ASSERT_TRUE(screen && screen->preview());
    EXPECT_EQ(screen->preview()->id, kLastHero);
    EXPECT_EQ(screen->preview()->level, 1);
    EXPECT_EQ(screen->preview()->starlevel, 3);
}

TEST(CodexJourney, AnOwnedHeroOfASetOpensAloneOnTheHeroScreen) {
    JourneyPlayer player(grown("owner"));
    ASSERT_TRUE(enterTownAs(player, "owner"));
    auto& codex = player.game().get<IllustrationManager>();
    ASSERT_TRUE(player.waitFor([&] { return codex.isInitedHeroPu(); }, "the codex", kNet));
    // A second hero of the set is held too, so that a screen paging through all heroes would show more than one.
    ASSERT_NO_FATAL_FAILURE(grantFromServer(player, "owner", kLastHero));

    codex.openZhuanJi();
    ASSERT_TRUE(player.waitFor("IllustrationZhuanJiLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("Panel_all.Panel_level1.btn"));
    ASSERT_TRUE(player.waitFor("IllustrationZhuanJiTabsLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("zhuanji_set1.hero2.btn_quality"));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    auto* screen = dynamic_cast<heroes::RoleInfoLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->preview());
    EXPECT_EQ(screen->gmId(), player.game().get<model::CardRoleManager>().getRoleById(kLastHero)->gmId);
    EXPECT_EQ(screen->roleList(), QKArray<int>{kLastHero});
    EXPECT_EQ(screen->fightType(), std::optional<int>{1});
}

TEST(CodexJourney, EachSourceOpensItsFeatureAndALockedOneTellsItsLevel) {
    constexpr int kLevel = 24;  // the arena, the trials and the prayer are open; the pets (25) are not yet
    JourneyPlayer player(grown("collector", kLevel));
    ASSERT_TRUE(enterTownAs(player, "collector"));
    auto& codex = player.game().get<IllustrationManager>();
    // The arena, the shop's first and second tabs, the VIP screen, the prayer and the pets.
    codex.showOutputList("2|7|13|12|20|24");
    ASSERT_TRUE(player.waitFor("IllustrationOutPutLayer"));
    player.settle();
    const auto back = [&] {
        player.game().get<AlertManager>().close();
        return player.waitFor("IllustrationOutPutLayer", kNet);
    };

    ASSERT_TRUE(player.tap("output_item1.panel_card"));
    ASSERT_TRUE(player.waitFor("ActivityLayer", kNet));
    player.settle();
    auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_Arena);
    ASSERT_TRUE(back());

    for (const auto& [row, tab] : {std::pair{2, 1}, std::pair{3, 2}}) {
        ASSERT_TRUE(player.tap("output_item" + std::to_string(row) + ".panel_card"));
        ASSERT_TRUE(player.waitFor("MallLayer", kNet));
        player.settle();
        EXPECT_EQ(dynamic_cast<mall::MallLayer*>(player.top())->selectedIdx(), tab) << "row " << row;
        ASSERT_TRUE(back());
    }
    ASSERT_TRUE(player.tap("output_item4.panel_card"));
    ASSERT_TRUE(player.waitFor("VipLayer", kNet));
    ASSERT_TRUE(back());
    ASSERT_TRUE(player.tap("output_item5.panel_card"));
    ASSERT_TRUE(player.waitFor("QiYuanLayer", kNet));
    ASSERT_TRUE(back());

    ASSERT_TRUE(player.tap("output_item6.panel_card"));  // the pets open at level 25
    player.settle();
    EXPECT_EQ(player.topName(), "IllustrationOutPutLayer") << "a locked source opens nothing";
    EXPECT_TRUE(toastSays(player, *data::stringUtils::format(data::text("common_function_openlevel"), 25)));
}

// Travel missions share the campaign's stage records: the first two are passed, the third is not.
TEST(CodexJourney, ATravelSourceNamesItsMissionAndOpensItOnlyOncePassedAndATrialZoneIsNamed) {
    auto options = grown("traveller", 40);
    options.prepare = [prepare = options.prepare](server::Server& server) {
        prepare(server);
        auto& db = server.db();
        db.exec(
            "CREATE TABLE IF NOT EXISTS campaign_stages (account INTEGER, mission INTEGER, challenges INTEGER, "
            "stars INTEGER, resets INTEGER, state INTEGER, PRIMARY KEY (account, mission))");
        const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'traveller'");
        for (const auto& [mission, stars] : {std::pair{20001, 3}, std::pair{20002, 1}})
            db.exec("INSERT INTO campaign_stages VALUES (?, ?, 0, ?, 0, 0)",
                    {id, std::int64_t{mission}, std::int64_t{stars}});
    };
    JourneyPlayer player(options);
    ASSERT_TRUE(enterTownAs(player, "traveller"));
    player.game().get<IllustrationManager>().showOutputList("22_20003|22_20002|22_29999|23_1|23_9");
    ASSERT_TRUE(player.waitFor("IllustrationOutPutLayer"));
    player.settle();
    const auto desc = [&](int row) {
        return dynamic_cast<QKLabel*>(player.find("output_item" + std::to_string(row) + ".txt_leveldesc"))->getText();
    };
    EXPECT_EQ(desc(1), "青石岭 松林夜行");
    EXPECT_EQ(desc(2), "青石岭 古道伏击");
    EXPECT_EQ(desc(3), "") << "no such mission";
    EXPECT_EQ(desc(4), data::text("StrategyCard_path"));
    EXPECT_EQ(desc(5), "") << "no such zone";
    EXPECT_FALSE(player.find("output_item4.txt_levelopen")->isVisible());

    ASSERT_TRUE(player.tap("output_item1.panel_card"));  // not passed yet
    player.settle();
    EXPECT_EQ(player.topName(), "IllustrationOutPutLayer");
    EXPECT_TRUE(toastSays(player, data::text("Tianshu_hecheng_text4")));
    ASSERT_TRUE(player.tap("output_item2.panel_card"));
    ASSERT_TRUE(player.waitFor("AdventureMissionLayer"));
    player.settle();
    auto* missions = dynamic_cast<travel::AdventureMissionLayer*>(player.top());
    ASSERT_TRUE(missions);
    EXPECT_EQ(missions->shownMission(), 20002);
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_mapname"))->getText(), "青石岭");
    EXPECT_EQ(missions->listedMissions(), (std::vector<int>{20001, 20002, 20003}));
    EXPECT_TRUE(player.find("mission2.img_xuanzhong")->isVisible());
    EXPECT_TRUE(player.find("mission1.img_star3")->isVisible());
    EXPECT_FALSE(player.find("mission3.img_star1")->isVisible());
}

}  // namespace
}  // namespace nf::test
