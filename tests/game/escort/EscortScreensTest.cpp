// The escort race's sign-up screens on the shipped layouts: the countdown to the race and the upgrade button by
// quality; the defenders' columns with their counts, the grey join of the own part, the refusals before a join and
// the leader-only editor; the upgrade's options, their bonus texts and the one upgrade that dims them all.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/common/OperateSure.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/escort/EscortCarts.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/BiaoCheSignUpLayer.h"
#include "game/features/escort/BiaocheBaoMingList.h"
#include "game/features/escort/BiaocheShengJi.h"
#include "game/features/escort/EscortTrack.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/escort.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using escort::BiaoCheManager;

// Times count seconds within a week that starts on Monday, so day 4 is Friday and day 6 Sunday.
constexpr std::int64_t kFriday = 4 * kDay;

// Unlike the ranks fixture, nothing is joined or delivered here: each test picks its post with
// join (1 leader, 2 deputy, 3 member) and then calls enter. The manager keeps the cart, and the
// screens are found through the alert layers by path.
struct EscortScreensTest : GuildWarsFixture {
    EscortScreensTest() {
        game.emplace<connection::ErrorCodeManager>();
        game.emplace<connection::CommonManager>();
        race = &game.emplace<BiaoCheManager>();
    }
    // Gives null both when no layer has this path and when the layer is of another type, so the
    // tests assert the result before using it.
    template <class T>
    T* open(std::string_view path) const {
        return dynamic_cast<T*>(alerts->getLayerByName(path));
    }
    static std::string label(QKWidget* w) {
        auto* l = dynamic_cast<QKLabel*>(w);
        return l ? l->getText() : "";
    }
    // Each pair is a part and a player id; the id also makes the name. The cart belongs to guild
    // 7, the player's own in these tests, and every message built from it replaces all the
    // defenders at once.
    static s2c::EscortCart ownCart(int quality, const std::vector<std::pair<int, std::int64_t>>& at) {
        std::vector<Defender> defenders;
        for (const auto& [part, id] : at) defenders.push_back({part, id, "侠" + std::to_string(id), 1, id});
        return escortCart(7, quality, defenders);
    }
    // The status must come before the opening, since it decides which screen opens. In the cart
    // message the second field tells what the cart is for: 1 fills the sign-up stage, 2 opens or
    // redraws the defenders' list.
    void enter(int quality) {
        deliver(s2c::ESCORT_AGENCY_STATUS_RESPONSE{1});
        race->openMainLayer();
        deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{ownCart(quality, {}), 1});
    }

    BiaoCheManager* race = nullptr;
};

TEST_F(EscortScreensTest, TheCountdownReadsTheHoursLeftUnwrappedAndStopsAtTheStart) {
    // The race starts at 381600 = 4 * 86400 + 10 * 3600, Friday 10:00. Two days and three hours
    // before it are 51 hours, not wrapped at 24. On Sunday the difference is 381600 - 522000 =
    // -140400, which is held at zero.
    struct Case {
        std::int64_t now;
        const char* shown;
    } cases[] = {
        {381600 - 4 * 3600 - 5, "04:00:05"},
        {381600 - 2 * kDay - 3 * 3600, "51:00:00"},
        {381600, "00:00:00"},
        {6 * kDay + 3600, "00:00:00"},  // Sunday lies after every Friday value
    };
    for (const auto& c : cases) EXPECT_EQ(data::clockText(double(381600 - c.now)), c.shown) << c.now;
}

TEST_F(EscortScreensTest, TheSignUpStageShowsTheCartAndItsCountdownAndHidesTheUpgradeOnceDone) {
    join(1);
    // Friday 08:00 is two hours before the start. The clock is set before the screen opens because
    // the first text is drawn from it.
    at(kFriday + 8 * 3600);
    enter(1);
    auto* screen = open<escort::BiaoCheSignUpLayer>(BiaoCheManager::kSignUpPath);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(label(screen->find("txt_time")), "02:00:00");
    EXPECT_TRUE(screen->find("btn_bcsj")->isVisible());
    // The two steps make 1.5 s, of which one whole second shows: 7200 - 1 = 7199 s, or 01:59:59.
    step(0.5);
    step(1.0);
    EXPECT_EQ(label(screen->find("txt_time")), "01:59:59") << "redrawn from the clock each second";

    // The answer changes the cart's quality, and onShow draws the screen from it: no upgrade
    // button and the picture of quality 3.
    deliver(s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE{3});
    screen->onShow();
    EXPECT_FALSE(screen->find("btn_bcsj")->isVisible());
    EXPECT_EQ(screen->find<QKImage>("img_level")->getTexture(), "ui_new/faction/biaoche/img_jisubc.png");
}

TEST_F(EscortScreensTest, TheDefendersListGreysTheOwnPartAndRefusesAFullPartBeforeAMissingGuild) {
    const std::int64_t me = player->playerId();
    join(3);
    enter(1);
    // The player's own id stands at part 2, which is how the list knows the part to grey. Part 1
    // holds five, the most a part takes.
    deliver(
        s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{ownCart(1, {{2, me}, {1, 11}, {1, 12}, {1, 13}, {1, 14}, {1, 15}}), 2});
    auto* list = open<escort::BiaocheBaoMingList>(BiaoCheManager::kSignUpListPath);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(label(list->find("panel_zhenlie1.txt_number")), "5/5");
    EXPECT_EQ(label(list->find("panel_zhenlie2.txt_number")), "1/5");
    EXPECT_EQ(list->list(1).count(), 5);
    EXPECT_FALSE(list->find("panel_zhenlie2.btn_liji")->isTouchEnabled()) << "the own part";
    EXPECT_TRUE(list->find("panel_zhenlie3.btn_liji")->isTouchEnabled());
    EXPECT_FALSE(list->find("btn_bianji")->isVisible()) << "a member has no editor";

    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{ownCart(1, {{2, me}}), 2});
    EXPECT_EQ(alerts->openLayers().size(), 2u) << "the open list redraws, no second one";

    // The player is taken out of every part while part 1 stays full, so having joined already
    // cannot be the reason for the refusals below.
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{ownCart(1, {{1, 11}, {1, 12}, {1, 13}, {1, 14}, {1, 15}}), 2});
    s2c::MY_GUILD_MEMBER_INFO none;
    none.guildId = 0;
    deliver(none);
    // Counted after the deliveries, so any request sent by the two refused joins would show as a
    // difference.
    const auto before = sent.size();
    // Part 1 is full and the player has no guild, so both refusals apply and the toast tells which
    // test runs first. Part 3 has room, so the next call gets as far as the guild test.
    list->joinPart(1);
    EXPECT_EQ(toast(), data::text("BiaoCheBaoMing_txt")) << "the capacity is tested first";
    list->joinPart(3);
    EXPECT_EQ(toast(), data::text("BiaoCheBaoSignUp_txt"));
    EXPECT_EQ(sent.size(), before);

    join(3);
    list->joinPart(3);
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_ENROLL_REQUEST::code), 1);
    // The answer carries the whole cart, now with the player at part 3; the count and the grey
    // button are read after it.
    deliver(s2c::ESCORT_AGENCY_ENROLL_RESPONSE{ownCart(1, {{3, me}})});
    EXPECT_EQ(toast(), data::text("KingWarSignUpSuccess"));
    EXPECT_EQ(label(list->find("panel_zhenlie3.txt_number")), "1/5");
    EXPECT_FALSE(list->find("panel_zhenlie3.btn_liji")->isTouchEnabled());
}

TEST_F(EscortScreensTest, TheUpgradeOffersThreeQualitiesOnceAndOnlyToTheLeader) {
    // The bonus is the gain over the base in percent: (13 - 10) / 10 gives 30. A third is written
    // with 14 significant digits. A base of 0 would mean a division by zero, so there is no text.
    EXPECT_EQ(escort::scoreBonusText(10, 13), "+30");
    EXPECT_EQ(escort::scoreBonusText(3, 4), "+33.333333333333");
    EXPECT_EQ(escort::scoreBonusText(0, 13), std::nullopt) << "no base, no bonus";
    join(2);
    enter(1);
    race->openShengjiLayer();
    auto* up = open<escort::BiaocheShengJi>(BiaoCheManager::kUpgradePath);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(label(up->find("btn_jibai1.txt_price")), "200");
    // Option i leads to quality i + 1. Option 2 is thus quality 3, whose speed of 16 against 10
    // for quality 1 is a gain of 60 percent.
    EXPECT_EQ(label(up->find("btn_jibai2.txt_jibai")), "+60");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(up->find("btn_jibai" + std::to_string(i))->isTouchEnabled());
        EXPECT_FALSE(up->find("Icon_jibai" + std::to_string(i))->isVisible());
    }
    up->upgrade(2);
    EXPECT_EQ(toast(), data::text("BiaocheShengJi_tips3")) << "a deputy may not";

    // The post changes while the screen stays open, so upgrade must read it at the call and not
    // when the screen was built.
    join(1);
    up->upgrade(2);
    auto* sure = dynamic_cast<OperateSure*>(alerts->getTopLayer());
    ASSERT_NE(sure, nullptr);
    EXPECT_EQ(sure->find<QKLabel>("txt_message")->getText(),
              data::stringUtils::format(data::text("BiaocheShengJi_tips2"), data::textListAt("Biaoche_type", 3)));
    // The dialog is closed unconfirmed and the server's answer is delivered by hand, so what
    // follows depends on the answer alone. Quality 3 marks option 3 - 1 = 2.
    alerts->closeLayer(*sure);
    deliver(s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE{3});
    EXPECT_TRUE(up->find("Icon_jibai2")->isVisible());
    for (int i = 1; i <= 3; ++i) {
        auto* option = up->find("btn_jibai" + std::to_string(i));
        EXPECT_FALSE(option->isTouchEnabled());
        EXPECT_EQ(option->getOpacity(), escort::BiaocheShengJi::kDimmed);
    }
    // The two layers left are the sign-up stage and the upgrade.
    EXPECT_EQ(alerts->openLayers().size(), 2u) << "the dialog closed";
}

}  // namespace
}  // namespace nf::test
