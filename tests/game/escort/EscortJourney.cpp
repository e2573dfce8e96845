// The escort race's sign-up played against the stand-in: on Friday morning a guild leader of level 45 taps the town's
// escort button, lands on the sign-up stage with two hours to the race, joins the armour's defenders in the list and
// upgrades the cart to quality 3 for the guild's prosperity. A plain member's upgrade is refused on the client and a
// refused join keeps the list as it was. Then the race: the sign-up stage gives way to the race screen when the race
// starts; a rival's cart opens its detail with the armour alone to attack, the armour's screen takes the attack and
// the own attacker panel appears, the next race info tells the outcome; a refused attack changes nothing; a rest
// takes the player out of his attack with its cool-down; the drawer ranks the carts of other servers; a dropped
// connection comes back to the race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/escort/BiaoCheMainLayer.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/BiaocheBaoMingList.h"
#include "game/features/escort/BiaocheChangeList.h"
#include "game/features/escort/BiaocheReword.h"
#include "game/features/escort/BiaocheShengJi.h"
#include "game/guild_wars/GuildWarJourneySupport.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKLabel.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

using escort::BiaoCheMainLayer;
using escort::BiaoCheManager;

constexpr std::int64_t kFriday8 = 4 * 86400 + 8 * 3600;
constexpr std::int64_t kRaceStart = 4 * 86400 + 10 * 3600, kRaceEnd = 4 * 86400 + 11 * 3600;
constexpr int kPartFull = 2312, kOwnCart = 2315, kEscortEntry = 13;

/// A guild of some prosperity led by the account, or with the account as a plain member.
void escortGuild(server::Server& s, const std::string& account, bool leads) {
    addCharacter(s, account, 45);
    std::int64_t founder = accountOf(s, account);
    if (!leads) {
        addCharacter(s, account + "lead", 45, "韩铁衣");
        founder = accountOf(s, account + "lead");
    }
    const auto guildId = server::world::foundGuild(s, founder, "铁衣门", "2_3_5_1").value();
    auto g = *server::world::guild(s.db(), guildId);
    g.prosperity = 5000;
    server::world::saveGuild(s.db(), g);
    if (!leads) server::world::join(s, guildId, accountOf(s, account));
}

engine::Vec2 centreOf(const QKWidget& widget) {
    const auto size = widget.getContentSize();
    return widget.convertToWorldSpace({size.width / 2, size.height / 2});
}

bool answered(JourneyPlayer& player) {
    const bool down = player.waitFor([&player] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                     "the loading veil lifts");
    player.settle();
    return down;
}

/// From the town on Friday morning (or at another week second): the escort button, the sign-up stage.
bool openSignUp(JourneyPlayer& player, const std::string& account, std::int64_t weekSecond = kFriday8) {
    if (!enterTownAs(player, account) || !player.moveServerClockToWeekSecond(weekSecond)) return false;
    if (!player.waitFor(
            [&player] {
                auto* button = player.find("btn_biaoche");
                return button && button->isVisible();
            },
            "the town's escort button"))
        return false;
    return player.tap("btn_biaoche") && player.waitFor("BiaoCheSignUpLayer") && answered(player);
}

TEST(EscortJourney, ALeaderJoinsTheArmourAndUpgradesTheCartOnce) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { escortGuild(s, "cartleader", true); }});
    ASSERT_TRUE(openSignUp(player, "cartleader"));
    const std::string left = shownText(player, "txt_time");
    EXPECT_TRUE(left == "02:00:00" || left.starts_with("01:59:")) << left;
    EXPECT_TRUE(player.find("btn_bcsj")->isVisible());
    EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{}) << "under the marquee";

    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(player.waitFor("BiaocheBaoMingList") && answered(player));
    EXPECT_EQ(shownText(player, "panel_zhenlie1.txt_number"), "0/5");
    EXPECT_TRUE(player.find("btn_bianji")->isVisible()) << "the leader's editor";
    EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{}) << "under the marquee";
    ASSERT_TRUE(player.tap("panel_zhenlie1.btn_liji"));
    ASSERT_TRUE(answered(player));
    EXPECT_EQ(shownText(player, "panel_zhenlie1.txt_number"), "1/5");
    EXPECT_FALSE(player.find("panel_zhenlie1.btn_liji")->isTouchEnabled()) << "greyed: he defends the armour";

    // The leader moves himself to the wheel in the editor: one move, the columns drawn again.
    ASSERT_TRUE(player.tap("btn_bianji"));
    ASSERT_TRUE(player.waitFor("BiaocheChangeList"));
    player.settle();
    auto* editor = dynamic_cast<escort::BiaocheChangeList*>(player.top());
    ASSERT_NE(editor, nullptr);
    QKWidget* himself = editor->column(1).itemAt(0);
    ASSERT_NE(himself, nullptr);
    player.drag(centreOf(*kit::part(*himself, "img_putong")), centreOf(*player.find("panel_zhenlie3.Panel_role")));
    ASSERT_TRUE(answered(player));
    EXPECT_EQ(shownText(player, "panel_zhenlie1.txt_number"), "0/5");
    EXPECT_EQ(shownText(player, "panel_zhenlie3.txt_number"), "1/5");
    EXPECT_FALSE(editor->dragging()) << "no drag image left behind";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BiaocheBaoMingList"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BiaoCheSignUpLayer"));

    ASSERT_TRUE(player.tap("btn_bcsj"));
    ASSERT_TRUE(player.waitFor("BiaocheShengJi"));
    ASSERT_TRUE(player.tap("btn_jibai2"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("BiaocheShengJi") && answered(player));
    EXPECT_EQ(the<BiaoCheManager>().getMyCarQuality(), 3);
    EXPECT_TRUE(player.find("Icon_jibai2")->isVisible());
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(player.find("btn_jibai" + std::to_string(i))->isTouchEnabled()) << "one upgrade only";
    ASSERT_TRUE(player.tap("Button_BiaocheShengJi_1"));
    ASSERT_TRUE(player.waitFor("BiaoCheSignUpLayer"));
    player.settle();
    EXPECT_FALSE(player.find("btn_bcsj")->isVisible()) << "the stage shows the upgraded cart";
}

TEST(EscortJourney, AMemberIsRefusedTheUpgradeAndARefusedJoinKeepsTheList) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { escortGuild(s, "cartmember", false); }});
    ASSERT_TRUE(openSignUp(player, "cartmember"));
    ASSERT_TRUE(player.tap("btn_bcsj"));
    ASSERT_TRUE(player.waitFor("BiaocheShengJi"));
    ASSERT_TRUE(player.tap("btn_jibai1"));
    player.settle();
    EXPECT_EQ(player.top()->className(), "BiaocheShengJi") << "no confirm for a member";
    ASSERT_TRUE(player.tap("Button_BiaocheShengJi_1"));
    ASSERT_TRUE(player.waitFor("BiaoCheSignUpLayer"));

    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(player.waitFor("BiaocheBaoMingList") && answered(player));
    EXPECT_FALSE(player.find("btn_bianji")->isVisible());
    player.refuseNext(c2s::ESCORT_AGENCY_ENROLL_REQUEST::code, kPartFull);
    ASSERT_TRUE(player.tap("panel_zhenlie3.btn_liji"));
    ASSERT_TRUE(answered(player));
    EXPECT_EQ(shownText(player, "panel_zhenlie3.txt_number"), "0/5");
    EXPECT_TRUE(player.find("panel_zhenlie3.btn_liji")->isTouchEnabled());
    EXPECT_EQ(player.top()->className(), "BiaocheBaoMingList");
}

BiaoCheMainLayer* raceScreen(JourneyPlayer& player) { return dynamic_cast<BiaoCheMainLayer*>(player.top()); }

/// From the sign-up list above the stage into the race as it starts.
bool intoTheRace(JourneyPlayer& player) {
    if (!player.tap("btn_baoming") || !player.waitFor("BiaocheBaoMingList") || !answered(player)) return false;
    player.wait(15);
    return player.waitFor("BiaoCheMainLayer") && answered(player);
}

/// The rival cart standing nearest the middle of the track.
QKWidget* rivalCart(JourneyPlayer& player) {
    auto* screen = raceScreen(player);
    if (!screen) return nullptr;
    const auto own = player.game().get<BiaoCheManager>().getMyInfoNode().guildId;
    QKWidget* best = nullptr;
    float nearest = 1e9f;
    for (const auto& car : screen->cars()) {
        if (own && car.guildId == *own) continue;
        const float off = std::fabs(car.node->getPositionX() - 500);
        if (off < nearest) nearest = off, best = kit::part(*car.node, "Img_Biaoche");
    }
    return best;
}

TEST(EscortRaceJourney, TheRaceReplacesTheSignUpAndARivalsArmourIsAttackedUntilARest) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { escortGuild(s, "raceleader", true); }});
    ASSERT_TRUE(openSignUp(player, "raceleader", kRaceStart - 10));
    ASSERT_TRUE(intoTheRace(player)) << "the race screen takes the sign-up's place, the list above it too";
    EXPECT_EQ(player.game().get<AlertManager>().getLayerByName(BiaoCheManager::kSignUpListPath), nullptr);
    EXPECT_EQ(player.game().get<AlertManager>().getLayerByName(BiaoCheManager::kSignUpPath), nullptr);
    player.wait(1);

    // The drawer ranks the carts, each guild under its server's number.
    ASSERT_TRUE(player.tap("Panel_move"));
    player.wait(0.5);
    ASSERT_TRUE(raceScreen(player)->drawerOpen());
    QKWidget* first = raceScreen(player)->rankList().itemAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shownText(player, "Panel_hdph.txt_benbang").size() > 0);
    auto* name = kit::part<QKLabel>(*kit::part(*first, "rank_row1"), "txt_bangpainame");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->getText().starts_with("S")) << name->getText();
    ASSERT_TRUE(player.tap("Panel_move"));
    player.wait(0.5);

    // A rival's cart: the armour alone can be attacked.
    QKWidget* cart = rivalCart(player);
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(player.tap(*cart));
    ASSERT_TRUE(player.waitFor("BiaoCheInfoLayer") && answered(player));
    EXPECT_TRUE(player.find("Panel_hujia.btn_jingong")->isVisible());
    EXPECT_FALSE(player.find("Panel_biaoqi.btn_jingong")->isVisible());
    ASSERT_TRUE(player.tap("Panel_hujia.btn_jingong"));
    ASSERT_TRUE(player.waitFor("BiaoChePartInfoLayer"));
    EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{}) << "under the marquee";

    player.refuseNext(c2s::ESCORT_AGENCY_ATTACK_REQUEST::code, kOwnCart);
    ASSERT_TRUE(player.tap("Button_attack"));
    ASSERT_TRUE(answered(player));
    EXPECT_TRUE(toastSays(player, data::errorText(kOwnCart)));
    EXPECT_TRUE(player.find("Button_attack")->isVisible()) << "a refusal changes nothing";
    EXPECT_EQ(player.game().get<BiaoCheManager>().getAttackGuildId(), 0);

    ASSERT_TRUE(player.tap("Button_attack"));
    ASSERT_TRUE(answered(player));
    EXPECT_FALSE(player.find("Button_attack")->isVisible()) << "he stands among the attackers";
    ASSERT_TRUE(player.tap("btn_back"));
    ASSERT_TRUE(player.waitFor("BiaoCheInfoLayer"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BiaoCheMainLayer"));
    EXPECT_TRUE(
        player.waitFor([&player] { return player.find("img_xueliangbg")->isVisible(); }, "the own attacker panel"));
    EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{}) << "under the marquee";
    // The next settlement fights his attack, and the race info after it tells him how it went.
    EXPECT_TRUE(player.waitFor(
        [&player] {
            return toastSays(player, data::text("BiaoCheBaoAttackDefeated_txt")) ||
                   toastSays(player, data::text("BiaoCheBaoAttackSuccess_txt"));
        },
        "the attack's outcome", 1200));

    // The attack details lead back to the armour he attacks.
    ASSERT_TRUE(player.tap("btn_jingongxiangqing"));
    ASSERT_TRUE(player.waitFor("BiaoChePartInfoLayer") && answered(player));
    ASSERT_TRUE(player.tap("btn_back"));
    ASSERT_TRUE(player.waitFor("BiaoCheInfoLayer"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BiaoCheMainLayer"));

    // A dropped connection: the race goes on at the next race info.
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(player.waitFor("BiaoCheMainLayer"));
    player.wait(11);

    // A rest takes him out of the attack, with the cool-down showing.
    ASSERT_TRUE(player.tap("btn_jingongxiuzheng"));
    ASSERT_TRUE(player.waitFor("OperateSureTip"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("BiaoCheMainLayer") && answered(player));
    EXPECT_TRUE(toastSays(player, data::text("Biaochemainlayer_reset_success")));
    EXPECT_FALSE(player.find("img_xueliangbg")->isVisible());
    EXPECT_TRUE(player.waitFor([&player] { return !shownText(player, "txt_shuoming").empty(); },
                               "the rest's cool-down, at the next second"));
    EXPECT_TRUE(player.waitFor([&player] { return player.game().get<BiaoCheManager>().getAttackGuildId() == 0; },
                               "the next race info without his attack", 900));
}

TEST(EscortRaceJourney, AfterTheRaceTheResultsShowWithTheNextFridayAndTheRewards) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { escortGuild(s, "racehistory", true); }});
    ASSERT_TRUE(openSignUp(player, "racehistory", kRaceStart - 10));
    ASSERT_TRUE(intoTheRace(player));

    // At 11:00 the race is over: the hub's escort page shows, and its own button leads to the results.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kRaceEnd + 5));
    ASSERT_TRUE(openEntry(player, kEscortEntry));
    ASSERT_EQ(player.topName(), "WulinLayer") << "the tile's tap only shows the page";
    EXPECT_EQ(sentCount(player, "ESCORT_AGENCY_RANK_HISTORY_REQUEST"), 1) << "the page's own question";
    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(player.waitFor("BiaoCheHistoryLayer", 900) && answered(player));
    EXPECT_NE(shownText(player, "panel_gj.txt_name"), data::text("common_wait")) << "the race had its winner";
    EXPECT_FALSE(shownText(player, "panel_gj.txt_fwq").empty());
    EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{}) << "under the marquee";
    const std::string place = shownText(player, "panel_myInfo.txt_pmnumber");
    EXPECT_FALSE(place.empty());
    EXPECT_TRUE(std::all_of(place.begin(), place.end(), [](char c) { return c >= '0' && c <= '9'; }))
        << "the own cart raced: its place stands bare, " << place;
    // The race day is 2027-01-08: past 11:00 the next race is a week on.
    EXPECT_EQ(shownText(player, "txt_tips1"),
              data::stringUtils::format(data::text("BiaoCheBaoNextTime_txt"), 1, 15).value_or("?"));

    ASSERT_TRUE(player.tap("btn_guizhe"));
    ASSERT_TRUE(player.waitFor("BiaocheReword"));
    auto* rewards = dynamic_cast<escort::BiaocheReword*>(player.top());
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->cellCount(), 8);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BiaoCheHistoryLayer"));
}

}  // namespace
}  // namespace nf::test
