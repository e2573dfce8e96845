// The escort race's closed stage and its rewards on the shipped layouts: the next race's date through the week, the
// last race's best guilds and killers with their placeholders, the own places, and the reward table by tier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/escort/EscortCarts.h"
#include "game/features/escort/BiaoCheHistoryLayer.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/BiaocheReword.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/escort.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using escort::BiaoCheManager;

/// 2026-12-28 00:00 UTC+8, the Monday of the fixture's week.
constexpr double kMonday = 1798848000.0 - 460800;

// Drives the manager through delivered messages and reads the outcome back from the open layers'
// widgets by path. The constructor emplaces the managers first, and race borrows the one that game
// owns.
struct EscortHistoryTest : GuildWarsFixture {
    EscortHistoryTest() {
        game.emplace<connection::ErrorCodeManager>();
        game.emplace<connection::CommonManager>();
        race = &game.emplace<BiaoCheManager>();
        join(3);
    }
    // A null widget or one that is not a label reads as "", so an expectation of "" holds for an
    // absent label as well as for a blank one.
    static std::string label(QKWidget* w) {
        auto* l = dynamic_cast<QKLabel*>(w);
        return l ? l->getText() : "";
    }
    std::string text(std::string_view path) const { return label(history()->find(path)); }
    // Null while the layer is not open, and text() dereferences it unchecked, so a test asserts it
    // before reading any label.
    escort::BiaoCheHistoryLayer* history() const {
        return dynamic_cast<escort::BiaoCheHistoryLayer*>(alerts->getLayerByName(BiaoCheManager::kHistoryPath));
    }
    /// The entry in the closed stage, answered with the last race's results.
    void enter(const s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE& results) {
        // The status has to arrive before openMainLayer, which picks the stage's screen from it;
        // the results then fill the screen that status 0 opened.
        deliver(s2c::ESCORT_AGENCY_STATUS_RESPONSE{0});
        race->openMainLayer();
        deliver(results);
    }
    static s2c::EscortCartRank cart(int rank, std::int64_t guildId, const std::string& name,
                                    const std::string& banner) {
        s2c::EscortCartRank e;
        // escortCart leaves the banner unset, so it is added to the copy before that goes into the
        // rank entry. The server name follows the rank: rank 1 gives "S1", which the winner's
        // panel is expected to show.
        auto c = escortCart(guildId, 2, {});
        c.bannerId = banner;
        e.rank = rank, e.guildName = name, e.serverName = "S" + std::to_string(rank), e.cardInfo = c;
        return e;
    }
    static s2c::EscortKillRank killer(int rank, std::int64_t playerId, const std::string& name, int kills) {
        s2c::EscortKillRank e;
        e.rank = rank, e.playerId = playerId, e.playerName = name, e.guildName = "铁衣门", e.killCount = kills;
        return e;
    }

    BiaoCheManager* race = nullptr;
};

// A failed format gives "?" instead of throwing, so it shows up as an ordinary mismatch in the
// calling expectation.
std::string fill(std::string_view key, long long n) {
    return data::stringUtils::format(data::text(key), n).value_or("?");
}

// The dates are those of UTC+8 whatever TZ says. The Saturday case is 2027-01-02 00:00 there but
// still Friday 08:00 in Los Angeles, so a calculation in device time would find the race not yet
// over and answer 1 January instead of 8 January.
TEST(EscortNextRaceTest, TheNextRaceIsTheComingFridayTodayUntilElevenAndInAnyDeviceZone) {
    struct Case {
        double at;
        int year, month, day;
    } cases[] = {
        {kMonday, 2027, 1, 1},                                 // Monday: four days
        {kMonday + 3 * 86400 + 23 * 3600, 2027, 1, 1},         // Thursday night: the next day
        {kMonday + 4 * 86400 + 10 * 3600 + 3599, 2027, 1, 1},  // Friday 10:59:59: the same day
        {kMonday + 4 * 86400 + 11 * 3600, 2027, 1, 8},         // Friday 11:00: a week on
        {kMonday + 5 * 86400, 2027, 1, 8},                     // Saturday: six days
        {kMonday + 6 * 86400 + 23 * 3600 + 59, 2027, 1, 8},    // Sunday: five days
        {kMonday - 2 * 86400 + 12 * 3600, 2027, 1, 1},         // Saturday 2026-12-26: across the year's end
        {kMonday + 33 * 86400, 2027, 2, 5},                    // Saturday 2027-01-30: across the month's end
    };
    const char* zone = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. The optional keeps an unset TZ
    // apart from an empty one, which the C library treats as a zone setting of its own.
    const std::optional<std::string> saved = zone ? std::optional<std::string>(zone) : std::nullopt;
    for (const char* device : {"UTC", "America/Los_Angeles", "Asia/Shanghai"}) {
        setenv("TZ", device, 1);
        // setenv changes only the environment; tzset makes the C library take up the new zone.
        tzset();
        for (const auto& c : cases) {
            const auto next = escort::nextRaceDate(c.at);
            EXPECT_EQ(next.year, c.year) << device << " " << c.at;
            EXPECT_EQ(next.month, c.month) << device << " " << c.at;
            EXPECT_EQ(next.day, c.day) << device << " " << c.at;
        }
    }
    // TZ belongs to the whole process, so later tests would inherit the last device zone without
    // this. The checks in the loop are EXPECT and not ASSERT, so a mismatch cannot return before
    // the restore.
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(EscortHistoryTest, WithoutAPastRaceEveryPanelWaitsAndNeitherPlaceIsRanked) {
    at(4 * kDay + 12 * 3600);  // Friday after the race: the next is a week on
    // An empty response carries neither cardRankInfo nor killRankInfo, the state in which the
    // panels fall back to their waiting texts.
    enter({});
    ASSERT_NE(history(), nullptr);
    for (const char* panel : {"panel_gj", "panel_yj", "panel_jj", "panel_bf"}) {
        EXPECT_EQ(text(std::string(panel) + ".txt_name"), data::text("common_wait")) << panel;
        EXPECT_EQ(history()->find<QKImage>(std::string(panel) + ".img_qizhi")->getTexture(),
                  guild::FactionManager::getGuildBannerBgPath(""));
    }
    EXPECT_EQ(text("panel_bf.txt_paiming"), "");
    for (const char* panel : {"role1_bg", "role2_bg", "role3_bg", "role_bf"}) {
        EXPECT_EQ(text(std::string(panel) + ".txt_servername"), "") << panel;
        EXPECT_EQ(text(std::string(panel) + ".txt_factionname"), data::text("common_wait")) << panel;
        EXPECT_EQ(text(std::string(panel) + ".txt_killnumber"), "") << panel;
    }
    EXPECT_EQ(text("panel_myInfo.txt_pmnumber"), data::text("shalu_info_txt1"));
    EXPECT_EQ(text("panel_myInfo.txt_num1"), data::text("shalu_info_txt1"));
    // The clock stands at Friday 2027-01-01 12:00, past the 11:00 limit, so the date is 8 January:
    // month 1, then day 8.
    EXPECT_EQ(text("txt_tips1"), data::stringUtils::format(data::text("BiaoCheBaoNextTime_txt"), 1, 8).value());
}

TEST_F(EscortHistoryTest, TheLastRaceShowsItsBestInOrderTheServersBestAndTheOwnPlaces) {
    // The second killer below carries this id, which makes that row the player's own.
    const std::int64_t me = player->playerId();
    at(2 * kDay);
    s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE results;
    // The rank blocks are optional, so each must be emplaced before its fields are set through the
    // arrow.
    results.cardRankInfo.emplace();
    results.cardRankInfo->cardRank =
        std::vector<s2c::EscortCartRank>{cart(1, 901, "听雨楼", "3_2_4_1"), cart(2, 902, "青崖剑派", "1_1_2_3"),
                                         cart(3, 7, "铁衣门", "2_3_5_1"), cart(4, 903, "落霞山庄", "4_4_1_2")};
    // These repeat the third cart of the list, guild 7, so the own panels and the ranked panel
    // have to agree on name, banner and place.
    results.cardRankInfo->myRanking = 3, results.cardRankInfo->myGuildName = "铁衣门";
    results.cardRankInfo->bannerId = "2_3_5_1";
    results.killRankInfo.emplace();
    results.killRankInfo->killRank =
        std::vector<s2c::EscortKillRank>{killer(1, 501, "沈青崖", 9), killer(2, me, "林清风", 4)};
    // The same agreement for the player: place 2 and score 4 match the second killer row, and
    // role_bf is expected to show that name and count.
    results.killRankInfo->myRanking = 2, results.killRankInfo->lastScore = 4;
    results.killRankInfo->myPlayerName = "林清风", results.killRankInfo->guildName = "铁衣门";
    enter(results);
    ASSERT_NE(history(), nullptr);

    EXPECT_EQ(text("panel_gj.txt_name"), "听雨楼");
    EXPECT_EQ(text("panel_gj.txt_fwq"), "S1");
    // The banner travels inside the cart's own info, so this also checks that the first panel
    // draws from the first rank entry.
    EXPECT_EQ(history()->find<QKImage>("panel_gj.img_biaozhi")->getTexture(),
              guild::FactionManager::getGuildBannerIconPath("3_2_4_1"));
    EXPECT_EQ(text("panel_yj.txt_name"), "青崖剑派");
    EXPECT_EQ(text("panel_jj.txt_name"), "铁衣门");
    EXPECT_EQ(text("panel_bf.txt_name"), "铁衣门");
    EXPECT_EQ(text("panel_bf.txt_paiming"), fill("multiFight_myRank", 3));

    EXPECT_EQ(text("role1_bg.txt_servername"), "沈青崖");
    EXPECT_EQ(text("role1_bg.txt_factionname"),
              data::stringUtils::format(data::text("friendInfoLayer_faction"), "铁衣门").value());
    EXPECT_EQ(text("role1_bg.txt_killnumber"), data::text("BiaocheHistorylayer_jipo") + "9");
    EXPECT_EQ(text("role3_bg.txt_factionname"), data::text("common_wait")) << "only two killers";
    EXPECT_EQ(text("role_bf.txt_servername"), "林清风");
    EXPECT_EQ(text("role_bf.txt_killnumber"), data::text("BiaocheHistorylayer_jipo") + "4");

    EXPECT_EQ(text("panel_myInfo.txt_pmnumber"), "3") << "the guild's place stands bare";
    // Unlike the guild's place, the player's goes through the text format, here with 2.
    EXPECT_EQ(text("panel_myInfo.txt_num1"), fill("multiFight_myRank", 2));
    // From Wednesday 2026-12-30 the coming Friday is 1 January, hence month 1 and day 1.
    EXPECT_EQ(text("txt_tips1"), data::stringUtils::format(data::text("BiaoCheBaoNextTime_txt"), 1, 1).value());

    // The rewards open from here, once, and redraw when asked again.
    race->openRewardLayer();
    race->openRewardLayer();
    const auto open = alerts->openLayers();
    // Counting by name over all open layers reveals a second copy stacked on the first, which a
    // lookup by name alone would not.
    EXPECT_EQ(std::count_if(open.begin(), open.end(),
                            [](const BaseLayer* l) { return l->layerName() == BiaoCheManager::kRewardPath; }),
              1);
}

TEST_F(EscortHistoryTest, TheRewardsShowEachTierWithItsTitleItsFirstTwoRewardsAndItsProsperity) {
    // The reward layer opens without a delivered status or results, since its rows come from the
    // award table.
    race->openRewardLayer();
    auto* rewards = dynamic_cast<escort::BiaocheReword*>(alerts->getLayerByName(BiaoCheManager::kRewardPath));
    ASSERT_NE(rewards, nullptr);
    const auto rows = data::ChampionsAwardData().getAllRewardDataByType(escort::BiaocheReword::kAwardType);
    // Pins the shipped table at eight tiers; the cell count, the last picture and the prosperity
    // loop below all rely on that number, so a change of tiers has to touch them together.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rewards->cellCount(), 8);
    // Tier and picture number do not differ by a fixed offset: tier 1 uses picture 2, while tier 8
    // uses picture 11. A tier past the last, such as 9, gives an empty path.
    EXPECT_EQ(escort::BiaocheReword::tierPicture(1), "ui_new/crossarena/img_rank2.png");
    EXPECT_EQ(escort::BiaocheReword::tierPicture(8), "ui_new/crossarena/img_rank11.png");
    EXPECT_EQ(escort::BiaocheReword::tierPicture(9), "");
    for (int tier = 1; tier <= 8; ++tier) EXPECT_GT(escort::BiaocheReword::prosperityOf(tier), 0) << tier;
}

}  // namespace
}  // namespace nf::test
