// The escort race's sign-up played against the stand-in: on Friday morning a guild leader of level 45 taps the town's
// escort button, lands on the sign-up stage with two hours to the race, joins the armour's defenders in the list and
// upgrades the cart to quality 3 for the guild's prosperity. A plain member's upgrade is refused on the client and a
// refused join keeps the list as it was.
#include <gtest/gtest.h>

#include <string>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/BiaocheBaoMingList.h"
#include "game/features/escort/BiaocheShengJi.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

using escort::BiaoCheManager;

constexpr std::int64_t kFriday8 = 4 * 86400 + 8 * 3600;
constexpr int kPartFull = 2312;

std::int64_t accountOf(server::Server& s, const std::string& account) {
    return s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {account}).value_or(0);
}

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

bool answered(JourneyPlayer& player) {
    const bool down = player.waitFor([&player] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                     "the loading veil lifts");
    player.settle();
    return down;
}

std::string labelText(JourneyPlayer& player, std::string_view path) {
    auto* label = dynamic_cast<QKLabel*>(player.find(path));
    return label ? label->getText() : std::string();
}

/// From the town on Friday morning: the escort button, the sign-up stage.
bool openSignUp(JourneyPlayer& player, const std::string& account) {
    if (!enterTownAs(player, account) || !player.moveServerClockToWeekSecond(kFriday8)) return false;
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
    const std::string left = labelText(player, "txt_time");
    EXPECT_TRUE(left == "02:00:00" || left.starts_with("01:59:")) << left;
    EXPECT_TRUE(player.find("btn_bcsj")->isVisible());

    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(player.waitFor("BiaocheBaoMingList") && answered(player));
    EXPECT_EQ(labelText(player, "panel_zhenlie1.txt_number"), "0/5");
    EXPECT_TRUE(player.find("btn_bianji")->isVisible()) << "the leader's editor";
    ASSERT_TRUE(player.tap("panel_zhenlie1.btn_liji"));
    ASSERT_TRUE(answered(player));
    EXPECT_EQ(labelText(player, "panel_zhenlie1.txt_number"), "1/5");
    EXPECT_FALSE(player.find("panel_zhenlie1.btn_liji")->isTouchEnabled()) << "greyed: he defends the armour";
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
    EXPECT_EQ(labelText(player, "panel_zhenlie3.txt_number"), "0/5");
    EXPECT_TRUE(player.find("panel_zhenlie3.btn_liji")->isTouchEnabled());
    EXPECT_EQ(player.top()->className(), "BiaocheBaoMingList");
}

}  // namespace
}  // namespace nf::test
