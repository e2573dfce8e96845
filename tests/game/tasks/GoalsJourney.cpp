// The goal screens played by taps from the town against the stand-in: a fourteen-day goal claimed once and a second
// claim refused, the day's half-price item bought and its prompt put out, an opening gift claimed, the records kept
// through a reconnect and gone at the logout; the power goals' point and a power reward claimed.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Server.h"
#include "framework/core/Director.h"
#include "game/common/RedPoint.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/tasks/FourteenDayLayer.h"
#include "game/features/tasks/GoalTables.h"
#include "game/features/tasks/SevenDayPowerManager.h"
#include "game/features/tasks/SevenDaysLayer.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/features/tasks/SevenDaysPowerLayer.h"
#include "game/features/town/MenuLayer.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/tasks.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using tasks::SevenDaysManager;

constexpr int kTeamLevel = 10;
constexpr int kLogin1 = 111, kGift1 = 101, kHalf1 = 191;
constexpr int kOneStage = 121, kTwoStages = 122;
constexpr int kLoginTab = 0, kStagesTab = 1, kHalfPriceTab = 3;  // day 1's tabs: login, stages, level, half price
constexpr std::int64_t kIngots = 300, kCoins = 20000, kLoginReward = 1000, kHalfPrice = 60;

/// A character of the team level registered as the stand-in's clock starts: its first week runs.
JourneyOptions grown(std::string account) {
    return {.start = JourneyOptions::Start::Game, .prepare = [account](server::Server& server) {
                addCharacter(server, account, kTeamLevel, "顾长歌");
                server.db().exec(
                    "UPDATE players SET regist_time = ? WHERE account = "
                    "(SELECT id FROM accounts WHERE user_id = ?)",
                    {static_cast<std::int64_t>(JourneyPlayer::kServerEpoch * 1000), account});
            }};
}

std::int64_t held(JourneyPlayer& player, data::EnumDropType kind) {
    return player.game().get<model::MainPlayer>().getResValueByType(kind);
}

/// A widget inside a shown row; the test stops at a missing one.
QKWidget* part(QKWidget* row, std::string_view name) {
    auto* found = row ? dynamic_cast<QKWidget*>(row->findDescendant(name)) : nullptr;
    if (!found) throw std::runtime_error("no " + std::string(name) + " in the row");
    return found;
}

int stateOf(JourneyPlayer& player, int goal) {
    const auto* status = player.game().get<SevenDaysManager>().getTaskStauts(goal);
    return status ? status->state : -1;
}

/// In town, then a day later the opening gifts opened from their button.
bool openGiftsOnDayTwo(JourneyPlayer& player, std::string_view account) {
    if (!enterTownAs(player, account) || !player.moveServerClockAndReLogin(86400) || !player.waitFor("MenuLayer", kNet))
        return false;
    player.settle();
    return player.game().get<SevenDaysManager>().getRegisterDay() == 2 && player.tap("btn_kfdl") &&
           player.waitFor("FourteenDayLayer", kNet);
}

TEST(GoalsJourney, AFourteenDayGoalPaysOnceItsHalfPriceItemSellsAndTheRecordsLeaveAtLogout) {
    JourneyPlayer player(grown("diligent"));
    ASSERT_TRUE(enterTownAs(player, "diligent"));
    auto& goals = player.game().get<SevenDaysManager>();
    ASSERT_EQ(goals.getRegisterDay(), 1) << "the stand-in opened today";
    ASSERT_EQ(stateOf(player, kLogin1), 1);
    auto* town = dynamic_cast<town::MenuLayer*>(player.top());
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(hasRedPoint(*town->widget("sevenday")));

    ASSERT_TRUE(player.tap("sevenday"));
    ASSERT_TRUE(player.waitFor("SevenDaysLayer", kNet));
    // The time left shows from the first frame, not only from the countdown's first tick; the chosen day stands out.
    EXPECT_NE(dynamic_cast<QKLabel*>(player.find("txt_time"))->getText(), "");
    player.settle();
    auto* screen = dynamic_cast<tasks::SevenDaysLayer*>(player.top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->day(), 1);
    EXPECT_EQ(dynamic_cast<QKButton*>(player.find("btn_day"))->getTextureNormal(), "theme/button_cinnabar.png");
    EXPECT_EQ(screen->tab(), kLoginTab);
    player.checkScreen();
    // The half-price tab's prompt is lit, clear of its caption's last character.
    auto* halfPrice = dynamic_cast<QKButton*>(player.find("tab_" + std::to_string(kHalfPriceTab + 1)));
    ASSERT_TRUE(halfPrice && hasRedPoint(*halfPrice));
    EXPECT_FALSE(
        halfPrice->getChildByName("RedPoint")->getWorldBoundingBox().intersects(textBox(*halfPrice->getLabel())));
    const auto goal = [&](std::string_view name) { return part(screen->goalRow(0), name); };
    ASSERT_TRUE(player.tap(*goal("btn_get")));
    ASSERT_TRUE(player.waitFor([&] { return stateOf(player, kLogin1) == 2; }, "the claim", kNet));
    player.settle();
    EXPECT_EQ(held(player, data::EnumDropType::COIN), kCoins + kLoginReward);
    EXPECT_FALSE(goal("btn_get")->isVisible());

    // A second claim of the same goal is refused: nothing more is paid, and the veil lifts.
    goals.getSevenDaysReward(kLogin1);
    player.wait(1);
    EXPECT_EQ(held(player, data::EnumDropType::COIN), kCoins + kLoginReward);
    EXPECT_EQ(stateOf(player, kLogin1), 2);

    // The half-price tab: seeing it puts out the day's prompt; the item is bought for its price, once.
    ASSERT_TRUE(player.tap("tab_" + std::to_string(kHalfPriceTab + 1)));
    ASSERT_TRUE(
        player.waitFor([&] { return goals.prompts() && (*goals.prompts())[0] == 0; }, "the prompt put out", kNet));
    player.settle();
    ASSERT_TRUE(player.tap(*goal("btn_buy")));
    ASSERT_TRUE(player.waitFor([&] { return goals.getShopItemInfo(1) && goals.getShopItemInfo(1)->number == 1; },
                               "the purchase", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("SevenDaysLayer", kNet));
    player.settle();
    EXPECT_EQ(held(player, data::EnumDropType::SYCEE), kIngots - kHalfPrice);
    EXPECT_TRUE(goal("btn_done")->isVisible()) << "item 1 sells once";
    EXPECT_FALSE(goals.checkRedPointWithTitle(1, 16));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));

    // The opening gift from its button in the top row.
    player.settle();
    ASSERT_TRUE(town->widget("btn_kfdl")->isVisible());
    ASSERT_TRUE(player.tap("btn_kfdl"));
    ASSERT_TRUE(player.waitFor("FourteenDayLayer", kNet));
    player.settle();
    player.checkScreen();
    auto* gifts = dynamic_cast<tasks::FourteenDayLayer*>(player.top());
    ASSERT_NE(gifts, nullptr);
    // The cumulative gifts say the days each asks for; the first, which one day's login reaches, wears a red point.
    const auto slot = [&](int i) { return player.find("panel_item" + std::to_string(i)); };
    const auto need = [&](int i) { return dynamic_cast<QKLabel*>(part(slot(i), "txt_need"))->getText(); };
    EXPECT_EQ(need(1), "1天");
    EXPECT_EQ(need(6), "14天");
    ASSERT_EQ(stateOf(player, 3101), 1);
    EXPECT_TRUE(hasRedPoint(*slot(1)));
    EXPECT_FALSE(hasRedPoint(*slot(2)));
    ASSERT_TRUE(player.tap(*part(gifts->dayCell(0), "btn_lingqu")));
    ASSERT_TRUE(player.waitFor([&] { return stateOf(player, kGift1) == 2; }, "the gift", kNet));
    player.settle();
    EXPECT_TRUE(part(gifts->dayCell(0), "img_ylq")->isVisible());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));

    // A reconnect keeps the records; the logout takes them with the account.
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the re-login", kNet));
    EXPECT_EQ(stateOf(player, kLogin1), 2);
    EXPECT_EQ(stateOf(player, kHalf1), 2);
    player.game().get<settings::SettingManager>().LoginOut();
    ASSERT_TRUE(player.waitFor([&] { return goals.getTaskStauts(kLogin1) == nullptr; }, "the logout", kNet));
    EXPECT_FALSE(goals.prompts().has_value());
}

TEST(GoalsJourney, ThePlayerKeepsTheDayAndTabTheyChoseThroughAClaimsRewardList) {
    auto options = grown("steady");
    options.prepare = [base = options.prepare](server::Server& server) {
        base(server);
        // The stand-in opened yesterday: today is the event's second day.
        server::players::openTime(server);
        server.db().exec("UPDATE server_meta SET value = ? WHERE key = 'open_time'",
                         {static_cast<std::int64_t>((JourneyPlayer::kServerEpoch - 86400) * 1000)});
    };
    JourneyPlayer player(options);
    ASSERT_TRUE(enterTownAs(player, "steady"));
    ASSERT_EQ(player.game().get<SevenDaysManager>().getRegisterDay(), 2);
    ASSERT_TRUE(player.tap("sevenday"));
    ASSERT_TRUE(player.waitFor("SevenDaysLayer", kNet));
    player.settle();
    auto* screen = dynamic_cast<tasks::SevenDaysLayer*>(player.top());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->day(), 2);
    const auto goal = [&](std::string_view name) { return part(screen->goalRow(0), name); };
    const auto desc = [&] { return dynamic_cast<QKLabel*>(goal("txt_desc"))->getText(); };

    // Another day, from the first tab: its own first tab's goals show.
    ASSERT_TRUE(player.tap(*part(screen->dayRow(0), "btn_day")));
    player.settle();
    EXPECT_EQ(screen->day(), 1);
    EXPECT_EQ(screen->tab(), kLoginTab);
    EXPECT_EQ(desc(), "第一天登录江湖");

    // The day's half-price item pays out in a list; once it is closed, the player is where they were.
    ASSERT_TRUE(player.tap("tab_" + std::to_string(kHalfPriceTab + 1)));
    player.settle();
    ASSERT_TRUE(player.tap(*goal("btn_buy")));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("SevenDaysLayer", kNet));
    player.settle();
    EXPECT_EQ(screen->day(), 1);
    EXPECT_EQ(screen->tab(), kHalfPriceTab);
    EXPECT_TRUE(goal("btn_done")->isVisible());
}

// Two goals of a tab claimable: the one claimed keeps its row while the tab shows, and the other stays where it was;
// turning to another tab and back sorts the tab again, the claimed goal last.
TEST(GoalsJourney, AClaimedGoalKeepsItsRowWhileTheTabShows) {
    auto options = grown("thorough");
    options.prepare = [base = options.prepare](server::Server& server) {
        base(server);
        winStagesThrough(server, "thorough", 2);
    };
    JourneyPlayer player(options);
    ASSERT_TRUE(enterTownAs(player, "thorough"));
    ASSERT_EQ(stateOf(player, kOneStage), 1);
    ASSERT_EQ(stateOf(player, kTwoStages), 1);
    ASSERT_TRUE(player.tap("sevenday"));
    ASSERT_TRUE(player.waitFor("SevenDaysLayer", kNet));
    player.settle();
    auto* screen = dynamic_cast<tasks::SevenDaysLayer*>(player.top());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(player.tap("tab_" + std::to_string(kStagesTab + 1)));
    player.settle();
    const auto goal = [&](int row, std::string_view name) { return part(screen->goalRow(row), name); };
    const auto desc = [&](int row) { return dynamic_cast<QKLabel*>(goal(row, "txt_desc"))->getText(); };
    const auto claim = [&](int row, int id) {
        ASSERT_TRUE(goal(row, "btn_get")->isVisible());
        ASSERT_TRUE(player.tap(*goal(row, "btn_get")));
        ASSERT_TRUE(player.waitFor([&] { return stateOf(player, id) == 2; }, "the claim", kNet));
        player.settle();
        if (player.topName() == "RewardListMessage") {
            ASSERT_TRUE(player.tap("btn_ok"));
            ASSERT_TRUE(player.waitFor("SevenDaysLayer", kNet));
            player.settle();
        }
    };
    const std::string one = desc(0), two = desc(1);
    ASSERT_EQ(one, "累计通关1个主线关卡");

    claim(0, kOneStage);
    EXPECT_EQ(desc(0), one) << "the claimed goal stays in the row tapped";
    EXPECT_TRUE(goal(0, "btn_done")->isVisible());
    EXPECT_EQ(desc(1), two);
    EXPECT_TRUE(goal(1, "btn_get")->isVisible());

    // Away and back: sorted again, the claimable goal first.
    ASSERT_TRUE(player.tap("tab_" + std::to_string(kLoginTab + 1)));
    player.settle();
    ASSERT_TRUE(player.tap("tab_" + std::to_string(kStagesTab + 1)));
    player.settle();
    EXPECT_EQ(desc(0), two);
    EXPECT_EQ(desc(1), one);
    claim(0, kTwoStages);
    EXPECT_EQ(desc(0), two);
    EXPECT_TRUE(goal(0, "btn_done")->isVisible());
}

TEST(GoalsJourney, TheOpeningGiftsOpenWithTheEarliestGiftStillToClaimInSight) {
    // Day 1's gift left unclaimed: on day 2 the list opened on day 2 and day 1's claim stood out of sight to the
    // left, as if there were nothing left to take from it.
    JourneyPlayer player(grown("late"));
    ASSERT_TRUE(openGiftsOnDayTwo(player, "late"));
    ASSERT_EQ(stateOf(player, kGift1), 1);
    player.wait(1);
    auto* gifts = dynamic_cast<tasks::FourteenDayLayer*>(player.top());
    ASSERT_NE(gifts, nullptr);
    const auto view = player.find("panel_jiangli")->getWorldBoundingBox();
    const auto inSight = [&](int day) {
        auto* cell = gifts->dayCell(day - 1);  // a table keeps only the cells in sight
        if (!cell) return false;
        const auto box = part(cell, "btn_lingqu")->getWorldBoundingBox();
        return box.minX() >= view.minX() && box.maxX() <= view.maxX();
    };
    EXPECT_TRUE(inSight(1)) << "day 1's claim";
    EXPECT_TRUE(inSight(2)) << "and today's";
}

// The cumulative login gifts along the top row, each claimed by a tap on its picture: each tells what it gave, the
// experience pills of day 1 (a soul's blank before the plus) as the coins of day 2, and wears the claimed shade after.
TEST(GoalsJourney, EachCumulativeLoginGiftTellsWhatItGave) {
    JourneyPlayer player(grown("regular"));
    ASSERT_TRUE(openGiftsOnDayTwo(player, "regular"));
    player.settle();
    const auto slot = [&](int i) { return player.find("panel_item" + std::to_string(i)); };
    struct Gift {
        int slot, goal;
        const char* told;
    };
    for (const Gift gift : {Gift{1, 3101, "小经验丹 +3"}, Gift{2, 3102, "金币+8000"}}) {
        SCOPED_TRACE(gift.told);
        ASSERT_EQ(stateOf(player, gift.goal), 1);
        ASSERT_TRUE(player.tap(*part(slot(gift.slot), "bg_icon")));
        ASSERT_TRUE(player.waitFor([&] { return stateOf(player, gift.goal) == 2; }, "the claim", kNet));
        EXPECT_TRUE(player.waitFor([&] { return toastSays(player, gift.told); }, "what the gift gave", kNet));
        EXPECT_TRUE(part(slot(gift.slot), "img_hei")->isVisible());
        EXPECT_FALSE(hasRedPoint(*slot(gift.slot)));
        player.wait(3);
    }
}

TEST(GoalsJourney, ThePowerGoalsButtonLeadsToARewardClaimedOnce) {
    JourneyPlayer player(grown("mighty"));
    ASSERT_TRUE(enterTownAs(player, "mighty"));
    auto& power = player.game().get<tasks::SevenDayPowerManager>();
    ASSERT_GT(power.curPower(), 0);
    ASSERT_EQ(power.sevenDaysOpenSatus(), 1);
    auto* town = dynamic_cast<town::MenuLayer*>(player.top());
    ASSERT_NE(town, nullptr);
    ASSERT_TRUE(town->widget("btn_sevenDayPower")->isVisible());
    EXPECT_TRUE(power.getRedPoint()) << "the first threshold is reached";
    EXPECT_TRUE(hasRedPoint(*town->widget("btn_sevenDayPower")));

    ASSERT_TRUE(player.tap("btn_sevenDayPower"));
    ASSERT_TRUE(player.waitFor("SevenDaysPowerLayer", kNet));
    EXPECT_NE(dynamic_cast<QKLabel*>(player.find("txt_time"))->getText(), "") << "the time left from the first frame";
    player.settle();
    player.checkScreen();
    auto* screen = dynamic_cast<tasks::SevenDaysPowerLayer*>(player.top());
    ASSERT_NE(screen, nullptr);
    const int first = power.rewardList().front()->id;
    ASSERT_TRUE(player.tap(*part(screen->rewardRow(0), "btn_get")));
    ASSERT_TRUE(player.waitFor([&] { return power.isClaimed(first); }, "the claim", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("SevenDaysPowerLayer", kNet));
    player.settle();
    EXPECT_EQ(power.rewardList().back()->id, first) << "the claimed reward sorts last";
    EXPECT_TRUE(part(screen->rewardRow(0), "btn_get")->isVisible()) << "the next one is reached too";
    // The stand-in refuses it a second time with its result code.
    power.receivePowerRewardRequest(first);
    player.wait(1);
    EXPECT_EQ(power.pendingClaim(), first);
}

}  // namespace
}  // namespace nf::test
