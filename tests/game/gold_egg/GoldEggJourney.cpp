// The golden eggs as a player meets them from the town's egg button while the event runs: the marquee runs the cast's
// wins; the silver egg's free smash plays the hit animation and opens the item result; twenty smashes from there
// reveal five to a row and stop for the quality-4 hero; the records page the own smashes by two; the colour preview
// re-rolls the grand prize after one question whose box was ticked; with too few hammers the silver egg offers the
// hammer and the gold egg toasts; and the event's end closes the screen with its toast.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/gold_egg/GoldEggCheckColorRewardLayer.h"
#include "game/features/gold_egg/GoldEggItemResultLayer.h"
#include "game/features/gold_egg/GoldEggMainLayer.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggRecordLayer.h"
#include "game/features/gold_egg/GoldEggRoleResultLayer.h"
#include "game/features/gold_egg/GoldEggTenRoleResultLayer.h"
#include "messages/gold_egg.h"
#include "support/EventSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKCheckBox.h"

namespace nf::test {
namespace {

using gold_egg::GoldEggManager;

constexpr int kLevel = 30;
constexpr int kSilverHammer = 30410, kGoldHammer = 30411;
constexpr int kMostOffered = 20;
/// The events' fortnight begins at 00:00 UTC+8 of the first login's day; the journeys start at 08:00 of it.
constexpr double kSpanLeftAtStart = 14 * 86400.0 - 8 * 3600.0;
constexpr double kLeft = 60;

JourneyOptions withHammers(int silver, int gold) {
    return {.start = JourneyOptions::Start::Game, .prepare = [silver, gold](server::Server& s) {
                addCharacter(s, "eggs", kLevel);
                giveBagItems(s, "eggs", {{kSilverHammer, silver}, {kGoldHammer, gold}});
            }};
}

template <class T>
T* topAs(JourneyPlayer& player) {
    return dynamic_cast<T*>(player.top());
}

gold_egg::GoldEggMainLayer* openEggs(JourneyPlayer& player) {
    if (!enterTownAs(player, "eggs")) return nullptr;
    if (!player.tap("btn_goldEgg") || !player.waitFor("GoldEggMainLayer", kNet)) return nullptr;
    player.settle();
    return topAs<gold_egg::GoldEggMainLayer>(player);
}

std::string text(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

TEST(GoldEggJourney, FreeSmashTwentyMoreRecordsAndTheColourPrizeReRolled) {
    JourneyPlayer player(withHammers(kMostOffered, 1));
    auto* main = openEggs(player);
    ASSERT_TRUE(main);

    // The marquee runs the cast's wins from the right.
    ASSERT_TRUE(player.waitFor([&] { return !main->marquee().empty(); }, "the marquee's strips", kNet));
    const float first = main->marquee().front().x;
    player.wait(1);
    EXPECT_LT(main->marquee().front().x, first);
    EXPECT_LE(main->marquee().size(), std::size_t(GoldEggManager::ShowHistoryLength));

    // The colour egg's count is a sentence: it stands inside its card with its mark.
    const Rect card = player.find("panel_dan3")->getWorldBoundingBox();
    const Rect count = player.find("panel_dan3.txt_num")->getWorldBoundingBox();
    EXPECT_LE(count.maxX(), card.maxX()) << "剩余彩蛋次数 ran past the card's edge";
    EXPECT_FALSE(overlap(count, player.find("panel_dan3.img_cost")->getWorldBoundingBox()));

    // The free smash: the hit animation, then the item result.
    ASSERT_TRUE(player.find("panel_dan1.txt_mianfei")->isVisible());
    ASSERT_TRUE(player.tap("panel_dan1.btn_zadan"));
    ASSERT_TRUE(player.waitFor([&] { return main->hitPanel() != nullptr; }, "the hit animation", kNet));
    ASSERT_TRUE(player.waitFor("GoldEggItemResultLayer", kNet));
    auto* item = topAs<gold_egg::GoldEggItemResultLayer>(player);
    ASSERT_TRUE(item);
    EXPECT_FALSE(player.find("returnBtn")->isVisible()) << "not before the reveal ends";
    ASSERT_TRUE(player.waitFor([&] { return item->revealed(); }, "the reveal", kNet));
    player.settle();
    EXPECT_EQ(item->smashAgain().times(), kMostOffered) << "min(20 hammers, 20)";

    // Twenty more: five to a row, stopping for each hero of quality 4.
    ASSERT_TRUE(player.tap("getTenCardBtn"));
    ASSERT_TRUE(player.waitFor("GoldEggTenRoleResultLayer", kNet));
    auto* multi = dynamic_cast<gold_egg::GoldEggTenRoleResultLayer*>(
        the<AlertManager>().getLayerByName(GoldEggManager::kTenRoleResultLayer));
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->count(), kMostOffered);
    int heroStops = 0;
    while (!multi->getCardCompelete()) {
        ASSERT_TRUE(
            player.waitFor([&] { return multi->getCardCompelete() || topAs<gold_egg::GoldEggRoleResultLayer>(player); },
                           "the next stop of the reveal", kNet));
        if (auto* hero = topAs<gold_egg::GoldEggRoleResultLayer>(player)) {
            ++heroStops;
            EXPECT_EQ(hero->cardType(), GoldEggManager::kMultiCard);
            ASSERT_TRUE(player.waitFor([&] { return hero->acceptsTaps(); }, "the hero's details", kNet));
            EXPECT_FALSE(player.find("getCardBtn")->isVisible()) << "an interlude offers no smash";
            ASSERT_TRUE(player.tap("returnBtn"));
            player.frames(2);
        }
    }
    EXPECT_EQ(heroStops, 2) << "every tenth draw is the silver egg's hero";
    ASSERT_EQ(multi->icons().size(), std::size_t(kMostOffered));
    const auto place = [&](int i) { return multi->icons()[std::size_t(i)].lock()->getPosition(); };
    EXPECT_FLOAT_EQ(place(0).y, place(4).y) << "five to a row";
    EXPECT_LT(place(5).y, place(0).y);
    EXPECT_FLOAT_EQ(place(5).x, place(0).x);
    player.settle();
    EXPECT_FALSE(player.find("getTenCardBtn")->isVisible()) << "no hammers left for several";
    ASSERT_TRUE(player.tap("returnBtn"));
    ASSERT_TRUE(player.waitFor("GoldEggMainLayer", kNet));
    const auto hitDone = [&] { return main->hitPanel() == nullptr; };

    // The gold egg with its one hammer, then too few hammers: the silver egg offers the hammer, the gold one toasts.
    ASSERT_TRUE(player.waitFor(hitDone, "the hit animation's end", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("panel_dan2.btn_zadan"));
    ASSERT_TRUE(player.waitFor("GoldEggItemResultLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return player.find("returnBtn")->isVisible(); }, "the return button", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("returnBtn"));
    ASSERT_TRUE(player.waitFor("GoldEggMainLayer", kNet));
    ASSERT_TRUE(player.waitFor(hitDone, "the hit animation's end", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("panel_dan2.btn_zadan"));
    EXPECT_TRUE(toastSays(player, text("goldEggItem_no_hammer", data::textListAt("goldEggItem_hammer_type", 2))));
    ASSERT_TRUE(player.tap("panel_dan1.btn_zadan"));
    ASSERT_TRUE(player.waitFor("ShoppingLayer", kNet)) << "the silver hammer's buy dialog";
    the<AlertManager>().closeLayer(*player.top());
    ASSERT_TRUE(player.waitFor("GoldEggMainLayer", kNet));
    player.settle();

    // The records: own smashes two a page, then none more.
    ASSERT_TRUE(player.tap("btn_lishi"));
    ASSERT_TRUE(player.waitFor("GoldEggRecordLayer", kNet));
    auto* records = topAs<gold_egg::GoldEggRecordLayer>(player);
    ASSERT_TRUE(player.waitFor([&] { return records->rowCount() == 3; }, "the first page and the more row", kNet));
    player.settle();
    // The more row lies below the fold: the player drags the list up until it shows.
    const auto moreButton = [&]() -> QKWidget* {
        auto* list = player.find("panel_player");
        const Vec2 middle = list->convertToWorldSpace({list->getSize().width / 2, list->getSize().height / 2});
        for (int drags = 0; drags < 8; ++drags) {
            std::vector<QKWidget*> shown;
            visibleNamed(*player.top(), "btn_more", shown);
            if (!shown.empty() && !player.whyNotTappable(*shown.front())) return shown.front();
            player.drag(middle, {middle.x, middle.y + 150});
            player.settle();
        }
        return nullptr;
    };
    ASSERT_TRUE(moreButton() && player.tap(*moreButton()));
    ASSERT_TRUE(player.waitFor([&] { return records->rowCount() == 4; }, "the second page", kNet));
    player.settle();
    ASSERT_TRUE(moreButton());
    ASSERT_TRUE(player.tap(*moreButton()));
    ASSERT_TRUE(
        player.waitFor([&] { return toastSays(player, data::text("goldEggRecord_history")); }, "no more", kNet));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("GoldEggMainLayer", kNet));
    player.settle();

    // The colour preview: one question, its box ticked; the next re-roll asks nothing.
    ASSERT_TRUE(player.tap("panel_dan3.btn_chakan"));
    ASSERT_TRUE(player.waitFor("GoldEggCheckColorRewardLayer", kNet));
    player.settle();
    const int sent = sentCount(player, "REFRESH_COLOR_EGG_REQUEST");
    ASSERT_TRUE(player.tap("btn_sx"));
    ASSERT_TRUE(player.waitFor("OperateSureTip", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("CheckBox_Game_1"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("GoldEggCheckColorRewardLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return sentCount(player, "REFRESH_COLOR_EGG_REQUEST") == sent + 1; },
                               "the re-roll", kNet));
    EXPECT_TRUE(the<GoldEggManager>().break_start_cost_tip);
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_sx"));
    player.frames(3);
    EXPECT_EQ(player.topName(), "GoldEggCheckColorRewardLayer") << "no second question";
    ASSERT_TRUE(player.waitFor([&] { return sentCount(player, "REFRESH_COLOR_EGG_REQUEST") == sent + 2; },
                               "the second re-roll", kNet));
    player.settle();
}

TEST(GoldEggJourney, TheEventsCentresPageLeadsToTheEggs) {
    constexpr int kEggsActivity = 1501;
    JourneyPlayer player(withHammers(0, 0));
    ASSERT_TRUE(enterTownAs(player, "eggs"));
    ASSERT_TRUE(player.tap("btn_huodong"));
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
    player.settle();
    ASSERT_TRUE(takeShortcut(player, kEggsActivity)) << "the stand-in announces the eggs, whose page leads on";
    ASSERT_TRUE(player.waitFor("GoldEggMainLayer", kNet));
    player.settle();
}

TEST(GoldEggJourney, TheEventsEndClosesTheOpenScreenWithItsToast) {
    JourneyPlayer player(withHammers(0, 0));
    ASSERT_TRUE(enterTownAs(player, "eggs"));
    // A minute before the fortnight ends; the login road takes some seconds of it.
    ASSERT_TRUE(player.moveServerClockAndReLogin(kSpanLeftAtStart - player.now() - kLeft));
    ASSERT_TRUE(player.waitFor(
        [&] {
            auto* eggs = player.find("btn_goldEgg");
            return eggs && eggs->isVisible();
        },
        "the town's egg button", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_goldEgg"));
    ASSERT_TRUE(player.waitFor("GoldEggMainLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return !the<AlertManager>().getLayerByName(GoldEggManager::kMainLayer); },
                               "the screen's close at the end", int(kLeft * 2 * 60)));
    EXPECT_TRUE(toastSays(player, data::text("treasureMain_tiemout")));
}

}  // namespace
}  // namespace nf::test
