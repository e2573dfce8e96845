// The aid hall's and the red packets' screen rules: what the own request's panel offers by its state and the day, how
// many copies a gift or a request may take, which items the request chooser lists and in what order, and the
// blessing a packet goes out with.
#include <gtest/gtest.h>

#include "game/features/guild/JiShiTangChooseLayer.h"
#include "game/features/guild/JiShiTangMainLayer.h"
#include "game/features/guild/JiShiTangNumberLayer.h"
#include "game/features/guild/RedPacketSendLayer.h"
#include "game/model/PlayerFixture.h"

namespace nf::test {
namespace {

using guild::GuildGiveInfo;
using guild::JiShiTangMainLayer;

// Builds a request of type 7 from the four figures the cases vary. Every other field keeps its
// default, so no case depends on a player, a name or a time.
GuildGiveInfo request(int item, int limit, int current, int received) {
    GuildGiveInfo g;
    g.type = 7, g.templateId = item, g.limitNum = limit, g.currentNum = current, g.receiveNum = received;
    return g;
}

TEST(AidHallScreens, TheOwnPanelOffersOneRequestADay) {
    struct Case {
        const char* what;
        std::optional<GuildGiveInfo> mine;
        bool newDay;
        bool add, icon, claim, claimable, more;
        std::string_view info;
    };
    // An open request never offers a new one, even on a later day, when the panel turns on more
    // instead. A full request (5 of 5) holds the add button back for the rest of its day and then
    // gives way to it. A present request with template 0 is treated just like no request, so
    // callers may pass either. The claim becomes claimable only when received is above 0.
    const Case cases[] = {
        {"no request", std::nullopt, false, true, false, false, false, false, "jishitang_txt_need"},
        {"template 0", request(0, 0, 0, 0), true, true, false, false, false, false, "jishitang_txt_need"},
        {"full, same day", request(4001, 5, 5, 0), false, false, true, false, false, false,
         "jishitang_txt_need_reward"},
        {"full, a day later", request(4001, 5, 5, 0), true, true, false, false, false, false, "jishitang_txt_need"},
        {"open, nothing waits", request(4001, 5, 2, 0), false, false, true, true, false, false, ""},
        {"open, copies wait", request(4001, 5, 2, 1), false, false, true, true, true, false, ""},
        {"open from an earlier day", request(4001, 5, 2, 1), true, false, true, true, true, true, ""},
    };
    for (const auto& c : cases) {
        // An empty optional becomes a null pointer, the form in which ownPanel takes the absence
        // of a request.
        const auto p = JiShiTangMainLayer::ownPanel(c.mine ? &*c.mine : nullptr, c.newDay);
        EXPECT_EQ(p.add, c.add) << c.what;
        EXPECT_EQ(p.icon, c.icon) << c.what;
        EXPECT_EQ(p.claim, c.claim) << c.what;
        EXPECT_EQ(p.claimable, c.claimable) << c.what;
        EXPECT_EQ(p.more, c.more) << c.what;
        EXPECT_EQ(p.infoKey, c.info) << c.what;
    }
}

struct AidHallChoices : PlayerFixture {
    AidHallChoices() { makePlayer(); }
};

// For a gift the copies already received but not yet claimed count as filled: 5 - 2 - 1 leaves 2.
// For a request the limit comes from the item, so the zeros passed in limitNum do not matter.
TEST_F(AidHallChoices, AGiftTakesTheRemainingNeedAndARequestItsQualitysLimit) {
    using guild::JiShiTangNumberLayer;
    constexpr int kGive = guild::FactionJiShiTangManager::TYPE_GIVE, kNeed = guild::FactionJiShiTangManager::TYPE_NEED;
    EXPECT_EQ(JiShiTangNumberLayer::maxNumOf(request(4001, 5, 2, 1), kGive), 2);
    EXPECT_EQ(JiShiTangNumberLayer::maxNumOf(request(4001, 0, 0, 0), kNeed), 5) << "a quality-5 soul";
    EXPECT_EQ(JiShiTangNumberLayer::maxNumOf(request(4004, 0, 0, 0), kNeed), 3) << "a quality-6 soul";
}

TEST_F(AidHallChoices, TheChooserListsOwnHeroesSoulsByQualityAndQualityFivePiecesByKind) {
    using guild::JiShiTangChooseLayer;
    // Two heroes of quality 5 and one of 6, in the bag's order, and an id no hero has.
    std::vector<int> order;
    // Four ids give three souls, as the unknown 987654 is dropped rather than listed empty. The
    // higher quality leads, and within quality 5 the result is 4001 before 4002, although hero 2
    // stands before hero 1 in the input.
    for (const auto& s : JiShiTangChooseLayer::soulList({2, 4, 987654, 1})) order.push_back(s.itemid);
    EXPECT_EQ(order, (std::vector<int>{4004, 4001, 4002}));
    const auto pieces = JiShiTangChooseLayer::pieceList();
    // Stops the test here on an empty list, since the loop below would otherwise pass without
    // checking a single piece.
    ASSERT_FALSE(pieces.empty());
    for (const auto& p : pieces) {
        EXPECT_EQ(p.quality, 5);
        EXPECT_NE(p.kind, 10);
        EXPECT_FALSE(p.itemid >= 80110 && p.itemid <= 80114);
    }
    // The first two calls differ only in the fourth value, 4 against 6, which alone moves the cap
    // from 150 to 200.
    EXPECT_EQ(JiShiTangChooseLayer::capOf({4001, "", 7, 4, 1}), 150);
    EXPECT_EQ(JiShiTangChooseLayer::capOf({4001, "", 7, 6, 1}), 200);
    EXPECT_EQ(JiShiTangChooseLayer::capOf({2129, "", 8, 5, 5}), 30);
}

TEST_F(AidHallChoices, ABlessingIsCutAndCleanedAndNeverEmpty) {
    using guild::RedPacketSendLayer;
    EXPECT_EQ(RedPacketSendLayer::blessingOf(""), "恭喜发财，大吉大利");
    EXPECT_EQ(RedPacketSendLayer::blessingOf("同门\xEE\x80\x80共贺"), "同门共贺") << "private-use characters go";
    // The length that triggers the cut and the length kept are different: 70 bytes exceed 60, and
    // 30 remain rather than 60. Both count bytes, so in three-byte Chinese characters 30 bytes
    // hold ten.
    const std::string longText(70, 'a');
    EXPECT_EQ(RedPacketSendLayer::blessingOf(longText), std::string(30, 'a')) << "over 60 bytes: its first 30";
}

}  // namespace
}  // namespace nf::test
