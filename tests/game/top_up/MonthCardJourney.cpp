// The month card as a player meets it from the town: bought by its button, its daily ingots claimed once a day, a
// second claim the same day refused at no gain, and again after midnight in UTC+8; the card outlives a re-login.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/connection/CommonManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::month_card_journey {
namespace {

constexpr double kDay = 86400, kZone = 8 * 3600, kBeforeMidnight = 120;

/// Closes what a purchase brings up over the month-card screen (the card's notice, the result, the level-up).
bool closePurchasePopups(JourneyPlayer& player) {
    struct Popup {
        std::string_view screen, close;
    };
    constexpr Popup kPopups[] = {
        {"CardJihuoLayer", "btn_ok"}, {"PayResultLayer", "Btn_OK"}, {"VipChangeLayer", "btn_close"}};
    for (int step = 0; step < 6; ++step) {
        player.settle();
        const auto top = player.top()->className();
        if (top == "MonthCardLayer") return true;
        const auto it = std::ranges::find_if(kPopups, [&](const Popup& p) { return p.screen == top; });
        if (it == std::end(kPopups) || !player.tap(it->close)) return false;
    }
    return false;
}

std::int64_t sycee(JourneyPlayer& player) { return player.game().get<model::MainPlayer>().getSycee(); }

bool claimSmallCard(JourneyPlayer& player) {
    const std::int64_t before = sycee(player);
    if (!player.tap("Card1.Btn_get")) return false;
    const bool paid = player.waitFor([&] { return sycee(player) > before; }, "the card's daily ingots", kNet);
    player.settle();
    return paid;
}

}  // namespace

TEST(MonthCardJourney, TheSmallCardIsBoughtAndItsIngotsClaimedOnceADayAcrossMidnightAndAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    // The player comes two minutes before midnight in UTC+8.
    const double start = player.serverTime();
    const double midnight = std::floor((start + kZone) / kDay + 1) * kDay - kZone;
    player.moveServerClock(midnight - kBeforeMidnight - start);
    ASSERT_TRUE(enterTownAs(player, "cardholder"));
    auto& cards = player.game().get<top_up::MonthCardManager>();
    auto& me = player.game().get<model::MainPlayer>();
    ASSERT_TRUE(player.find("btn_yueka")->isVisible());
    ASSERT_TRUE(player.tap("btn_yueka"));
    ASSERT_TRUE(player.waitFor("MonthCardLayer", kNet));
    player.settle();
    // Each card's mark stands inside the card, clear of its edge.
    for (const std::string card : {"Card1", "Card2"}) {
        constexpr float kInside = 4;
        EXPECT_GE(player.find(card)->getWorldBoundingBox().maxX() -
                      player.find(card + ".Img_morepay")->getWorldBoundingBox().maxX(),
                  kInside)
            << card;
    }

    ASSERT_TRUE(player.tap("Card1.Btn_buy"));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor("CardJihuoLayer", kNet));
    ASSERT_TRUE(closePurchasePopups(player));
    ASSERT_TRUE(player.waitFor([&] { return cards.isExistMonthCard(top_up::MonthCardManager::CARD_TYPE_1); },
                               "the card in force", kNet));
    player.settle();

    ASSERT_TRUE(claimSmallCard(player));
    ASSERT_LT(double(me.getNowtime()), midnight) << "the first claim belongs to the first day";
    EXPECT_TRUE(player.find("Card1.Btn_got")->isVisible());
    EXPECT_FALSE(player.find("Card1.Btn_get")->isVisible()) << "claimed for today";

    // Past midnight the day's claim is open again on the screen opened anew.
    player.wait(midnight - double(me.getNowtime()) + 1);
    ASSERT_TRUE(player.tap("Btn_Close"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_yueka"));
    ASSERT_TRUE(player.waitFor("MonthCardLayer", kNet));
    player.settle();
    EXPECT_TRUE(player.find("Card1.Btn_get")->isVisible());
    ASSERT_TRUE(claimSmallCard(player));

    // After a re-login the card is still in force and claimed for the day.
    ASSERT_TRUE(player.reLogin());
    EXPECT_TRUE(cards.isExistMonthCard(top_up::MonthCardManager::CARD_TYPE_1));
    EXPECT_EQ(cards.getBtnStatus(top_up::MonthCardManager::CARD_TYPE_1).btnStatus,
              top_up::MonthCardManager::BTN_STATUS_GOT);
}

}  // namespace nf::test::month_card_journey
