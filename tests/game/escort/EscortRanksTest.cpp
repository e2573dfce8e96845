// The race screen's rank drawer and kill broadcasts: the drawer opens on the cart ranking and keeps no tab across a
// close, rows carry the server number and the rally mark, the own row without an own cart, the enemies' age texts,
// and a queue of broadcasts that keeps the newest twenty while one is on show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/common/kit/AgeText.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/escort/EscortCarts.h"
#include "game/features/escort/BiaoCheMainLayer.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/escort.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using escort::BiaoCheMainLayer;
using escort::BiaoCheManager;

// The expected age words come from the same text table as the screen's, so a changed wording does
// not break the tests. A template that cannot be filled gives an empty string through value_or.
std::string minutes(long long n) { return data::stringUtils::format(data::text("time_minute_txt"), n).value_or(""); }
std::string hours(long long n) { return data::stringUtils::format(data::text("time_hour_txt"), n).value_or(""); }
std::string days(long long n) { return data::stringUtils::format(data::text("time_day_txt"), n).value_or(""); }

// The constructor delivers status 2 before a test calls openMainLayer, because opening then leads
// to the race screen that screen() looks up. join(3) makes the player an ordinary member of a
// guild. The carts 8 and 9 used below are not that guild's, which is why the own row finds no
// cart.
struct EscortRanksTest : GuildWarsFixture {
    EscortRanksTest() {
        game.emplace<connection::ErrorCodeManager>();
        game.emplace<connection::CommonManager>();
        race = &game.emplace<BiaoCheManager>();
        join(3);
        deliver(s2c::ESCORT_AGENCY_STATUS_RESPONSE{2});
    }
    // One message fills the carts, both rankings and the clock. Each cart's guildId is
    // dereferenced, so it must be set. The kill ranking is one fixed row whatever the carts are.
    void info(std::vector<s2c::EscortCart> carts, std::int64_t target = 0) {
        s2c::ESCORT_AGENCY_RESPONSE m;
        m.cardInfo = carts;
        m.targetId = target;
        m.updateTime = std::int64_t(std::floor(player->getNowtime()));
        s2c::EscortCartRankInfo ranks;
        std::vector<s2c::EscortCartRank> rows;
        // Place i + 1 goes to the cart at index i, with no sorting by score here, so the carts
        // must be passed in ranking order: {8, 9} puts 帮8 first and 帮9 second.
        for (std::size_t i = 0; i < carts.size(); ++i)
            rows.push_back({int(i) + 1, 2003, "青石", "帮" + std::to_string(*carts[i].guildId), carts[i]});
        ranks.cardRank = rows;
        m.cardRankInfo = std::vector<s2c::EscortCartRankInfo>{ranks};
        s2c::EscortKillRankInfo kills;
        // Place 0 means the player is not ranked, and the kill tab must then show txt_noinrank.
        kills.myRanking = 0;
        kills.killRank = std::vector<s2c::EscortKillRank>{{1, 1005, 77, "萧疏", "青石帮", 180000, 4}};
        m.killRankInfo = std::vector<s2c::EscortKillRankInfo>{kills};
        deliver(m);
    }
    // The layer is looked up afresh on each call, so no pointer outlives a closed screen. The
    // result is null while the race screen is not open.
    BiaoCheMainLayer* screen() const {
        return dynamic_cast<BiaoCheMainLayer*>(alerts->getLayerByName(BiaoCheManager::kRacePath));
    }
    // A null widget or one that is no label reads as an empty text, so a wrong path fails as a
    // text mismatch instead of a crash.
    static std::string label(QKWidget* w) {
        auto* l = dynamic_cast<QKLabel*>(w);
        return l ? l->getText() : "";
    }
    // A list item is searched for the row named after the current ranking, rank_row1 for carts or
    // rank_row2 for kills. The same index therefore gives another widget after showRankList. An
    // index without an item gives null.
    QKWidget* shownRow(int index) const {
        QKWidget* row = screen()->rankList().itemAt(index);
        return row ? kit::part(*row, "rank_row" + std::to_string(screen()->rankType())) : nullptr;
    }

    BiaoCheManager* race = nullptr;
};

TEST_F(EscortRanksTest, TheDrawerOpensOnTheCartRankingWithServerNumbersAndTheRallyMark) {
    race->openMainLayer();
    info({escortCart(8, 2, {}), escortCart(9, 1, {})}, 9);
    ASSERT_NE(screen(), nullptr);
    auto* drawer = screen()->find("Panel_paihang");
    screen()->onRankBtnClick();
    step(0.5);
    EXPECT_TRUE(screen()->drawerOpen());
    EXPECT_EQ(drawer->getNumberOfRunningActions(), 1u) << "it moves in";
    ASSERT_EQ(screen()->rankList().count(), 2);
    // The row carries server 2003 and shows S3; the killer's 1005 below shows S5. The thousands do
    // not appear.
    EXPECT_EQ(label(kit::part(*shownRow(0), "txt_bangpainame")), "S3帮8");
    EXPECT_FALSE(kit::part(*shownRow(0), "img_jihuo")->isVisible());
    EXPECT_TRUE(kit::part(*shownRow(1), "img_jihuo")->isVisible()) << "the guild's rally target";
    EXPECT_TRUE(screen()->find("Panel_hdph.txt_nocheingame")->isVisible()) << "his guild has no cart";
    EXPECT_FALSE(screen()->find("Panel_hdph.btn_xiang")->isVisible());

    screen()->showRankList(2);
    EXPECT_EQ(screen()->rankList().count(), 1);
    EXPECT_EQ(label(kit::part(*shownRow(0), "txt_bangpainame")), "S5萧疏");
    EXPECT_EQ(label(kit::part(*shownRow(0), "txt_Killnumber")), "4");
    EXPECT_TRUE(screen()->find("Panel_jpph.txt_noinrank")->isVisible());
    EXPECT_FALSE(screen()->find("Panel_hdph")->isVisible());

    // The button toggles: this second click closes the drawer. Still one running action means that
    // the new move replaced the old one; two would pull the drawer both ways.
    screen()->onRankBtnClick();
    EXPECT_FALSE(screen()->drawerOpen());
    EXPECT_EQ(drawer->getNumberOfRunningActions(), 1u) << "the move in gives way to the move out";
    // The kill tab, type 2, was chosen before the close, so a drawer that remembered its tab would
    // give 2 here.
    screen()->onRankBtnClick();
    EXPECT_EQ(screen()->rankType(), 1) << "every opening starts on the cart ranking";
}

TEST_F(EscortRanksTest, TwentyOneBroadcastsWhileOneShowsLeaveTheNewestTwentyWaiting) {
    race->openMainLayer();
    info({escortCart(8, 2, {})});
    ASSERT_NE(screen(), nullptr);
    chat::Notify31Record first{"青石", "萧疏", 1, 3, 1, 1, 2005};
    // With nothing on show the first record is displayed at once and never counts as waiting. Its
    // 3 fills the streak text and its 2005 becomes S5.
    screen()->pushMsg(first);
    EXPECT_TRUE(screen()->pushing());
    EXPECT_EQ(label(screen()->find("img_bobaobg.txt_name")), "S5 萧疏");
    EXPECT_EQ(label(screen()->find("img_bobaobg.txt_lianji")),
              data::stringUtils::format(data::text("Biaochemainlayer_pushmsg1"), 3));
    // The shown record stays on show, so 侠1 to 侠21 all go to the queue. The twenty-first exceeds
    // the limit of 20 and pushes out the oldest, 侠1, which leaves 侠2 in front.
    for (int i = 1; i <= 21; ++i) screen()->pushMsg({"青石", "侠" + std::to_string(i), 2, i, 1, 1, 2005});
    ASSERT_EQ(screen()->waitingMessages().size(), 20u);
    EXPECT_EQ(screen()->waitingMessages().front().playerName, "侠2");
}

TEST_F(EscortRanksTest, AnAgeIsInMinutesUpToAnHourThenHoursUpToADayThenDays) {
    constexpr double now = 1'000'000;
    const std::string ago = data::text("shalurecord_txt2");
    // The limits belong to the smaller unit: 3600 s is still 60 minutes and 86400 s still 24
    // hours. Fractions are cut, so 90 s is 1 minute and 90000 s, 25 hours, is 1 day. A time ahead
    // of the clock, age -30, is held at 1 minute.
    struct Case {
        double age;
        std::string shown;
    } cases[] = {
        {90, minutes(1) + ago}, {-30, minutes(1) + ago},  {3600, minutes(60) + ago},
        {3660, hours(1) + ago}, {86400, hours(24) + ago}, {90000, days(1) + ago},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::ageText(now, now - c.age), c.shown) << c.age;
}

}  // namespace
}  // namespace nf::test
