// The contract card against the stand-in, opened as only its entry opens it: the buy popup pays the first card row on
// the top-up road and gives way to the claim popup with one toast; the claim sounds, toasts and greys, and a second
// tap only says it is done; the server's midnight lights it again; a card that ran out opens the buy popup. Days
// are the server's, in its zone.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/encounters/MonthCardGetLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using encounters::MonthCardGetLayer;
using encounters::QiyuManager;

constexpr std::int64_t kDay = 86400, kMs = 1000;
// 2027-01-02 00:00 in the server's zone, in seconds.
constexpr std::int64_t kMidnight = 1798819200;

TEST(ContractCardDaysTest, DaysAreTheServersAndTheLastDayOfTheCardCountsNone) {
    struct Case {
        std::int64_t now, end, last;
        bool claimed;
        std::int64_t left;
    };
    const std::int64_t noon = kMidnight + 12 * 3600;
    for (const Case c : {
             Case{noon, (noon + 3600) * kMs, 0, false, 0},                     // ends later today
             Case{noon, (noon + kDay) * kMs, 0, false, 0},                     // ends tomorrow
             Case{noon, (noon + 5 * kDay) * kMs, 0, false, 4},                 // ends in five days
             Case{noon, (noon + 5 * kDay) * kMs, (noon - 60) * kMs, true, 4},  // claimed this morning
             // Claimed at 23:59 in the server's zone: claimable again at its midnight, whatever the UTC date.
             Case{kMidnight + kDay - 60, (noon + 9 * kDay) * kMs, (kMidnight + kDay - 120) * kMs, true, 8},
             Case{kMidnight + kDay, (noon + 9 * kDay) * kMs, (kMidnight + kDay - 120) * kMs, false, 7},
         }) {
        const auto days = MonthCardGetLayer::daysOf(c.now, c.end, c.last);
        EXPECT_EQ(days.claimed, c.claimed) << c.now << " " << c.last;
        EXPECT_EQ(days.left, c.left) << c.now << " " << c.end;
    }
}

class ContractCardJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "contractor")); }
    QiyuManager& qiyu() { return player.game().get<QiyuManager>(); }
    bool open(std::string_view path) { return player.game().get<AlertManager>().getLayerByName(path) != nullptr; }
    std::string text(std::string_view path) {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getText() : "(none)";
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "contractor", 20); }}};
};

TEST_F(ContractCardJourney, TheCardIsBoughtClaimedOnceADayAndBoughtAgainOnceItRanOut) {
    qiyu().EntryMonthCard();
    ASSERT_TRUE(player.waitFor("MonthCardBuyLayer", kNet));
    player.settle();
    EXPECT_FALSE(qiyu().ContractInfo().OwnMonthCard);
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor([&] { return open(QiyuManager::kMonthCardGetLayer); }, "the claim popup", kNet));
    player.settle();
    EXPECT_FALSE(open(QiyuManager::kMonthCardBuyLayer)) << "the buy popup itself went, under the top-up's result";
    EXPECT_TRUE(qiyu().ContractInfo().OwnMonthCard);
    EXPECT_TRUE(toastSays(player, data::text("monthCardBuy_buy_suc")));
    player.game().get<AlertManager>().closeLayerByName("PayResultLayer");
    player.settle();
    ASSERT_EQ(player.topName(), "MonthCardGetLayer");
    EXPECT_EQ(text("txt_wenben1"), data::text("monthCard_text3"));
    EXPECT_EQ(text("txt_num"), std::to_string(29)) << "thirty days from today, today's the first";

    ASSERT_TRUE(player.tap("btn_get"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, data::text("monthCard_text1")); }, "the claim", kNet));
    player.settle();
    auto* claim = dynamic_cast<MonthCardGetLayer*>(player.top());
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->getReward());
    EXPECT_EQ(text("txt_wenben1"), data::text("monthCard_text2"));
    EXPECT_TRUE(player.find("btn_get")->isGrayEnabled());
    EXPECT_FALSE(player.find("btn_get")->isTouchEnabled());
    const int asked = sentCount(player, "GET_CONTRACT_DAILY_REWARD");
    claim->find("btn_get")->setTouchEnabled(true);  // a tap that reaches it anyway only says it is done
    ASSERT_TRUE(player.tap("btn_get"));
    EXPECT_TRUE(toastSays(player, data::text("monthCartGet_already")));
    EXPECT_EQ(sentCount(player, "GET_CONTRACT_DAILY_REWARD"), asked);

    // The server's midnight: claimable again.
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    ASSERT_TRUE(player.moveServerClockAndReLogin(16 * 3600));
    player.settle();
    qiyu().EntryMonthCard();
    ASSERT_TRUE(player.waitFor("MonthCardGetLayer", kNet));
    player.settle();
    claim = dynamic_cast<MonthCardGetLayer*>(player.top());
    ASSERT_TRUE(claim);
    EXPECT_FALSE(claim->getReward());
    EXPECT_FALSE(player.find("btn_get")->isGrayEnabled());
    EXPECT_EQ(text("txt_num"), std::to_string(28));
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();

    // Run out, the card is dropped at the entry and the buy popup opens.
    ASSERT_TRUE(player.moveServerClockAndReLogin(31 * kDay));
    player.settle();
    qiyu().EntryMonthCard();
    ASSERT_TRUE(player.waitFor("MonthCardBuyLayer", kNet));
}

}  // namespace
}  // namespace nf::test
