// The practice ground played against the stand-in from the guild's home map: a locked house names its condition, an
// empty one opens the choice with the picker, a practice starts and counts down with its price, finishing at once
// without the sycee sends nothing, a practice whose time passed collects without a dialog and its result shows the
// old and new level. The leader researches a type up to the practice ground's limit; a member sees no research. A
// hero's level passes to another for sycee, and a refused inheritance keeps the slots and rows.
#include <gtest/gtest.h>

#include <string>

#include "Database.h"
#include "Server.h"
#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_practice/FactionPractice.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_practice/PracticeChooseLayer.h"
#include "game/features/guild_practice/PracticeInherit.h"
#include "game/features/guild_practice/PracticeRoleSelect.h"
#include "game/features/guild_practice/PracticeStudyLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "guild_practice/Practice.h"
#include "messages/guild_practice.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "world/SharedState.h"

namespace nf::test::practice_journey {
namespace {

using guild_practice::FactionPracticeManager;

constexpr int kSycee = 4, kContribution = 11;

void setResource(server::Server& s, const std::string& account, int kind, std::int64_t amount) {
    s.db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, ?, ?)",
                {accountOf(s, account), std::int64_t{kind}, amount});
}

/// A player of level 30 in a guild of that level with that post, the guild having researched type 1 to level 1.
std::int64_t inGuild(server::Server& s, const std::string& account, int level, server::world::Post post) {
    addCharacter(s, account, 30);
    const auto guildId = server::world::foundGuild(s, accountOf(s, account), "铁衣门", "2_3_5_1").value();
    auto g = *server::world::guild(s.db(), guildId);
    g.level = level;
    g.prosperity = 5000;
    server::world::saveGuild(s.db(), g);
    server::world::setPost(s.db(), guildId, accountOf(s, account), post);
    server::guild_practice::ensurePracticeTables(s.db());
    s.db().exec("INSERT INTO guild_practice_levels VALUES (?, 1, 1)", {guildId});
    // The contribution, which the guild's personal record tells at the entry and the practice pays.
    setResource(s, account, kContribution, 5000);
    return guildId;
}

bool openGround(JourneyPlayer& player, const std::string& account) {
    if (!enterTownAs(player, account)) return false;
    the<guild::FactionManager>().openFactionFromHomeIcon();
    if (!player.waitFor("FactionHomeLayer") || !player.tap("btn_xlc")) return false;
    return player.waitFor("FactionPractice");
}

QKWidget* inItem(QKWidget* item, std::string_view path) {
    return item ? dynamic_cast<QKWidget*>(Director::getChildByPath(item, path)) : nullptr;
}

/// Taps the hero shown first in the open picker, and waits until the picker has slid out.
bool pickFirst(JourneyPlayer& player) {
    if (!player.waitFor("PracticeRoleSelect")) return false;
    player.wait(1);  // slid in
    auto* picker = dynamic_cast<guild_practice::PracticeRoleSelect*>(player.top());
    auto* frame = picker ? inItem(picker->list().itemAt(0), "btn_pingzhianniu") : nullptr;
    if (!frame || !player.tap(*frame)) return false;
    return player.waitFor([&player] { return player.topName() != "PracticeRoleSelect"; }, "the picker slides out");
}

TEST(PracticeJourney, APracticeStartsCountsDownAndIsCollectedOnceItsTimeHasPassed) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              inGuild(s, "practiser", 4, server::world::Post::Leader);
                              setResource(s, "practiser", kSycee, 0);
                          }});
    ASSERT_TRUE(openGround(player, "practiser"));
    player.settle();
    EXPECT_EQ(shownText(player, "panel_xiulian4.Panel_unkaiqi.txt_jr"), "队伍等级35开启");
    EXPECT_EQ(shownText(player, "panel_xiulian5.Panel_unkaiqi.txt_jr"), "队伍等级40开启");
    EXPECT_TRUE(player.find("btn_yanjiu")->isVisible()) << "the leader researches";

    // An empty house: the choice with the picker at once; a hero and the first type start the practice.
    ASSERT_TRUE(player.tap("panel_xiulian1.Panel_kaiqi.btn_jiahao"));
    ASSERT_TRUE(pickFirst(player));
    ASSERT_TRUE(player.waitFor("PracticeChooseLayer"));
    player.settle();
    auto* choice = dynamic_cast<guild_practice::PracticeChooseLayer*>(player.top());
    ASSERT_TRUE(choice);
    const std::int64_t hero = choice->roleId();
    EXPECT_NE(hero, 0);
    ASSERT_TRUE(player.tap(*inItem(choice->list(1).itemAt(0), "btn_xiulian")));
    ASSERT_TRUE(player.waitFor("FactionPractice"));
    player.settle();
    auto* ground = dynamic_cast<guild_practice::FactionPractice*>(player.top());
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->house(1).gmId, hero);
    EXPECT_TRUE(ground->counting());
    EXPECT_EQ(shownText(player, "panel_xiulian1.Panel_kaiqi.panel_nocard.img_newprice_bg.txt_price"), "1");
    EXPECT_EQ(the<model::MainPlayer>().getDedication(), 4000);

    // Finishing at once asks for the price; without the sycee the shortage prompt opens and nothing is sent.
    ASSERT_TRUE(player.tap("panel_xiulian1.Panel_kaiqi.panel_nocard.btn_liji"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();
    EXPECT_EQ(sentCount(player, "END_PRACTICE"), 0);
    the<AlertManager>().closeAll();

    // The server's clock passes the practice's end: reopened, the house shows the finished look and collects at once.
    ASSERT_TRUE(player.moveServerClockAndReLogin(700));
    player.wait(2);  // the entry's requests are answered
    the<guild::FactionManager>().openFactionFromHomeIcon();
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_xlc"));
    ASSERT_TRUE(player.waitFor("FactionPractice"));
    player.settle();
    EXPECT_EQ(shownText(player, "panel_xiulian1.Panel_kaiqi.panel_nocard.txt_time"), "00:00:00");
    EXPECT_FALSE(player.find("panel_xiulian1.Panel_kaiqi.panel_nocard.img_newprice_bg")->isVisible());
    ASSERT_TRUE(player.tap("panel_xiulian1.Panel_kaiqi.panel_nocard.btn_liji"));
    ASSERT_TRUE(player.waitFor("PracticeResult"));
    player.settle();
    EXPECT_EQ(shownText(player, "img_lv.txt_old"), "0");
    EXPECT_EQ(shownText(player, "img_lv.txt_new"), "1");
    EXPECT_EQ(shownText(player, "img_jn.txt_old"), "0");
    EXPECT_EQ(shownText(player, "img_jn.txt_new"), "20") << "Force 20 at level 1";
    EXPECT_EQ(the<model::CardRoleManager>().getRoleByGmid(hero)->getFactionPracticeLevelByType(1), 1);

    // The guild core's refresh of the levels, which asked for no screen, opens no second practice ground.
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("FactionPractice"));
    the<FactionPracticeManager>().requestGuildPracticeInfo(false);
    player.settle();
    int grounds = 0;
    for (auto* layer : the<AlertManager>().openLayers()) grounds += layer->layerName() == guild_practice::kGroundPath;
    EXPECT_EQ(grounds, 1);
}

TEST(PracticeJourney, TheLeaderResearchesToTheGroundsLimitWithTheGuildsProsperity) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              inGuild(s, "researcher", 6, server::world::Post::Leader);
                          }});
    ASSERT_TRUE(openGround(player, "researcher"));
    ASSERT_TRUE(player.tap("btn_yanjiu"));
    ASSERT_TRUE(player.waitFor("PracticeStudyLayer"));
    player.settle();
    auto* study = dynamic_cast<guild_practice::PracticeStudyLayer*>(player.top());
    ASSERT_TRUE(study);
    const auto confirm = [&player] { return player.waitFor("OperateSure") && player.tap("btn_ok"); };
    // Guild level 6 has a practice ground of level 2: type 2 opens (500), rises once (1000) and stops there.
    ASSERT_TRUE(player.tap(*inItem(study->list().itemAt(1), "btn_kaiqi")));
    ASSERT_TRUE(confirm());
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("practiceStudyLayer_open_suc")));
    EXPECT_EQ(the<FactionPracticeManager>().researchedLevel(2), 1);
    ASSERT_TRUE(inItem(study->list().itemAt(1), "btn_yanjiu")->isVisible()) << "the row turns to research at once";
    ASSERT_TRUE(player.tap(*inItem(study->list().itemAt(1), "btn_yanjiu")));
    ASSERT_TRUE(confirm());
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("practiceStudyLayer_yanjiu_suc")));
    EXPECT_EQ(the<FactionPracticeManager>().researchedLevel(2), 2);
    EXPECT_EQ(the<guild::FactionManager>().getFactionBoom(), 5000 - 500 - 1000) << "the prosperity falls";
    ASSERT_TRUE(player.tap(*inItem(study->list().itemAt(1), "btn_yanjiu")));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("Field_Research_skill_max_level")));
    EXPECT_EQ(sentCount(player, "STUDY"), 2);
}

TEST(PracticeJourney, ALevelPassesToAnotherHeroForSyceeAndARefusalKeepsTheSlots) {
    std::int64_t giverId = 0;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [&giverId](server::Server& s) {
                              inGuild(s, "heir", 4, server::world::Post::Member);
                              setResource(s, "heir", kSycee, 500);
                              giverId = accountOf(s, "heir");  // the main hero's instance id is the player's
                              s.db().exec("INSERT INTO hero_practice VALUES (?, ?, 5, 3)", {giverId, giverId});
                          }});
    ASSERT_TRUE(openGround(player, "heir"));
    EXPECT_FALSE(player.find("btn_yanjiu")->isVisible()) << "a member sees no research";
    ASSERT_TRUE(player.tap("btn_chuancheng"));
    ASSERT_TRUE(player.waitFor("PracticeInherit"));
    player.settle();
    auto* screen = dynamic_cast<guild_practice::PracticeInherit*>(player.top());
    ASSERT_TRUE(screen);

    // The giver's picker offers only heroes with levels; the receiver's every other hero.
    ASSERT_TRUE(player.tap("bg_xuanzhong"));
    ASSERT_TRUE(player.waitFor("PracticeRoleSelect"));
    auto* picker = dynamic_cast<guild_practice::PracticeRoleSelect*>(player.top());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->count(), 1);
    ASSERT_TRUE(pickFirst(player));
    ASSERT_TRUE(player.waitFor("PracticeInherit"));
    player.settle();
    EXPECT_EQ(screen->slotHero(1), giverId);
    ASSERT_TRUE(player.tap("bg_touxiang"));
    ASSERT_TRUE(pickFirst(player));
    ASSERT_TRUE(player.waitFor("PracticeInherit"));
    player.settle();
    const std::int64_t receiverId = screen->slotHero(2);
    ASSERT_NE(receiverId, 0);
    ASSERT_EQ(screen->rows(2).size(), 1u) << "type 5 is on the second page";
    ASSERT_TRUE(player.tap("btn_2"));
    player.settle();

    // Refused: the slots and the row stay.
    player.refuseNext<c2s::INHERITANCE>(2263);
    ASSERT_TRUE(player.tap(*inItem(screen->list().itemAt(0), "btn_xiulian")));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();
    EXPECT_EQ(screen->slotHero(1), giverId);
    EXPECT_EQ(screen->slotHero(2), receiverId);
    EXPECT_EQ(screen->rows(2).size(), 1u);
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), 500);

    // Accepted: the effect, the result popup, the type gone from the rows, the sycee paid.
    ASSERT_TRUE(player.tap(*inItem(screen->list().itemAt(0), "btn_xiulian")));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("PracticeInheritResult"));
    player.settle();
    EXPECT_FALSE(screen->canTouch());
    EXPECT_EQ(shownText(player, "img_lv.txt_old"), "0");
    EXPECT_EQ(shownText(player, "img_lv.txt_new"), "3");
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), 500 - 60);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("PracticeInherit"));
    EXPECT_TRUE(screen->canTouch());
    EXPECT_TRUE(screen->rows(2).empty());
    auto& heroes = the<model::CardRoleManager>();
    EXPECT_EQ(heroes.getRoleByGmid(receiverId)->getFactionPracticeLevelByType(5), 3);
    EXPECT_EQ(heroes.getRoleByGmid(giverId)->getFactionPracticeLevelByType(5), 0);
}

}  // namespace
}  // namespace nf::test::practice_journey
