/*
 * Checks how resource numbers turn into icons, quality backgrounds, names and top bar values. The
 * player's side is played by a small service whose fields the tests change between calls, so the
 * functions must read it afresh. Drop types and head types are two numberings that the icon
 * functions treat differently. Values come back as a variant of number or text, and std::get also
 * checks which of the two was chosen.
 */
#include "game/data/ResourceUtil.h"

#include <gtest/gtest.h>

#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "support/Content.h"

namespace nf::data {
namespace {

// Stands in for the player's data. The tests register it under TopBarSource, the interface it is
// looked up by, and keep a reference so that they can change coins and teams afterwards.
struct FakePlayer final : Service, TopBarSource {
    double coins = 0;
    std::optional<std::vector<TrialTeam>> teams;
    std::optional<double> playerField(PlayerField f) const override {
        if (f == PlayerField::coin) return coins;
        // A field without a value is shown as 0 in the top bar, as the LOWHONOR and VIPJF checks
        // expect.
        return std::nullopt;
    }
    std::pair<int, int> counter(EnumRecoverableResType type) const override {
        return type == EnumRecoverableResType::PUSH_MAP ? std::pair{35, 120} : std::pair{7, 10};
    }
    int bagCount(int itemId) const override { return itemId == 30099 ? 4 : 0; }
    double northDiamond() const override { return 12; }
    // The team lists below use 501 to make this player a leader or a plain member.
    long long playerId() const override { return 501; }
    std::optional<std::vector<TrialTeam>> trialTeams() const override { return teams; }
};

TEST(ResourceUtil, DropAndHeadNumberingsGiveTheirOwnIcons) {
    EXPECT_EQ(GetResourceIcon(9), "ui_new/common/icon_vip.png");  // the drop numbering is tried first
    EXPECT_EQ(GetResourceIconForGeneralHead(HeadResType::PUSH_MAP), "ui_new/common/img_tili.png");
    EXPECT_EQ(GetResourceIcon(HeadResType::SPECIAL_QI), "ui_new/qiyu/jisi/img_lq.png");
    EXPECT_EQ(GetResourceIconForGeneralHead(HeadResType::SPECIAL_QI), "ui_new/qiyu/jisi/img_lq2.png");
    EXPECT_EQ(GetResourceIcon(HeadResType::JINGPO), "ui_new/common/icon_jingpo1.png");
    EXPECT_EQ(GetResourceIconForGeneralHead(HeadResType::JINGPO), "ui_new/common/icon_jingpo2.png");
    // A number in neither numbering gets the placeholder picture instead of an empty path.
    EXPECT_EQ(GetResourceIcon(12345), "icon/notfound.png");
    EXPECT_EQ(GetResourceQualityBG(EnumDropType::WEIWANG), "ui_new/common/icon_bg/cheng_124.png");
    EXPECT_EQ(GetResourceQualityBG(EnumDropType::GOODS), "ui_new/common/icon_bg/pz_bg_jia_124.png");
    EXPECT_EQ(GetResourceQuality(EnumDropType::COIN), 4);
    EXPECT_FALSE(canBuyResource(HeadResType::GENUINE_QI));
    EXPECT_TRUE(canBuyResource(HeadResType::KUNLUNYU));
    EXPECT_FALSE(canBuyResource(HeadResType::GOODS));
}

TEST(ResourceUtil, TopBarAbbreviatesLargeValuesInTenThousands) {
    test::TextsGame game;
    auto& player = game.game().emplace<FakePlayer, TopBarSource>();
    // Values above 1000000 are divided by 10000 and rounded to a whole number. The two halves go
    // to the even neighbour: 101.5 gives 102 and 100.5 gives 100.
    const std::pair<double, std::string> cases[] = {
        {1000001, "100"}, {1015000, "102"}, {1005000, "100"}, {25000000, "2500"}};
    for (const auto& [coins, shown] : cases) {
        player.coins = coins;
        EXPECT_EQ(std::get<std::string>(getResValueExpressionByTypeForGH(HeadResType::COIN)),
                  *stringUtils::format(text("fun_wan_desc"), shown))
            << coins;
    }
    // Exactly 1000000 still comes back as a plain number, as the short form starts above it.
    player.coins = 1000000;
    EXPECT_EQ(std::get<double>(getResValueExpressionByTypeForGH(HeadResType::COIN)), 1000000);
    EXPECT_EQ(std::get<std::string>(getResValueExpressionByTypeForGH(HeadResType::PUSH_MAP)), "35/120");
    EXPECT_EQ(std::get<double>(getResValueByTypeForGH(HeadResType::ZHENBCY)), 4);
    EXPECT_EQ(std::get<double>(getResValueByTypeForGH(HeadResType::CLIMBDIAMOD)), 12);
    EXPECT_EQ(std::get<double>(getResValueByTypeForGH(HeadResType::LOWHONOR)), 0);
    EXPECT_EQ(std::get<double>(getResValueByTypeForGH(HeadResType::VIPJF)), 0);
    EXPECT_EQ(GetResourceName(EnumDropType::SYCEE), "元宝");
}

TEST(ResourceUtil, TeamTrialStaminaFollowsThePlayersTeam) {
    test::TextsGame game;
    auto& player = game.game().emplace<FakePlayer, TopBarSource>();
    // Asks anew on each call, so a change of the team list shows at once.
    const auto stamina = [] { return std::get<double>(getResValueByTypeForGH(HeadResType::SHIXINTAI)); };
    EXPECT_EQ(stamina(), 7);  // no team list: the own counter
    EXPECT_TRUE(canBuyResource(HeadResType::SHIXINTAI));
    // A member of a team led by someone else sees the team's stamina, 3, and cannot buy more.
    player.teams = std::vector<TrialTeam>{{.leader = 9, .members = {9, 501}, .stamina = 3}};
    EXPECT_EQ(stamina(), 3);
    EXPECT_FALSE(canBuyResource(HeadResType::SHIXINTAI));
    // The leader keeps the own counter, 7, and may buy, although the team carries a stamina of 3.
    player.teams = std::vector<TrialTeam>{{.leader = 501, .members = {501, 9}, .stamina = 3}};
    EXPECT_EQ(stamina(), 7);
    EXPECT_TRUE(canBuyResource(HeadResType::SHIXINTAI));
    // An empty list counts like no list: buying is allowed.
    player.teams = std::vector<TrialTeam>{};
    EXPECT_TRUE(canBuyResource(HeadResType::SHIXINTAI));
}

}  // namespace
}  // namespace nf::data
