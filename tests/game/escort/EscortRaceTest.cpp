// The escort race screen: the race time that runs between the model's whole seconds, a tracking cart's step, the
// own view whose farthest rival stands 380 pixels from the own cart, the overview of a player without a cart, a cart
// that leaves when the model drops it and one that drives on when it appears, the countdowns, the own attack's panel
// and the late sign-up's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/escort/EscortCarts.h"
#include "game/features/escort/BiaoCheMainLayer.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortTrack.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/escort.h"
#include "messages/guild.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using escort::BiaoCheMainLayer;
using escort::BiaoCheManager;

TEST(EscortTrackTest, TheRaceTimeRunsBetweenTheWholeSecondsAndFallsBackPastTheNext) {
    EXPECT_DOUBLE_EQ(escort::nextRaceTime(std::nullopt, 5), 5);
    EXPECT_DOUBLE_EQ(escort::nextRaceTime(5.0, 5), 5.015);
    EXPECT_DOUBLE_EQ(escort::nextRaceTime(5.99, 5), 5) << "a second past e: back to e";
    EXPECT_DOUBLE_EQ(escort::nextRaceTime(3.0, 5), 5) << "behind: up to e";
    EXPECT_DOUBLE_EQ(escort::nextRaceTime(20.5, 20), 20.515) << "held at 20 it climbs again";
}

TEST(EscortTrackTest, ATrackingCartNeverPassesItsTargetAndLeavesAFarCandidateAlone) {
    constexpr double w = 160, s = 20;
    struct Case {
        double x, target, speed, own, expected;
    } cases[] = {
        {400, 500, 20, 10, 400 + s * 10 * 0.015},  // faster, still left of its target
        {499.9, 500, 20, 10, 500},                 // faster, would pass it
        {600, 500, 5, 10, 600 - s * 5 * 0.015},    // slower, right of its target: closes in
        {400, 500, 5, 10, 500},                    // slower, left of its target: never stays left of it
        {600, 500, 0, 10, 600 - s * 10 * 0.015},   // stopped: drifts back with the ground
        {300, 300, 10, 10, 300},                   // as fast: keeps its place
        {-100, -300, 10, 10, -300},                // a target just off the left edge is taken
        {-400, -600, 10, 20, -400},                // far target, far candidate: stays
    };
    for (const auto& c : cases)
        EXPECT_NEAR(escort::trackStep(c.x, c.target, c.speed, c.own, s, w), c.expected, 1e-9) << c.x << " " << c.target;
    EXPECT_EQ(escort::positionScale(3), 28);
    EXPECT_EQ(escort::positionScale(5), 0);
}

struct EscortRaceTest : GuildWarsFixture {
    EscortRaceTest() {
        game.emplace<connection::ErrorCodeManager>();
        game.emplace<connection::CommonManager>();
        race = &game.emplace<BiaoCheManager>();
        join(3);
        deliver(s2c::ESCORT_AGENCY_STATUS_RESPONSE{2});
    }
    static s2c::EscortCart cart(std::int64_t guild, int quality, double score) {
        auto c = escortCart(guild, quality, {});
        c.score = float(score);
        return c;
    }
    void info(std::vector<s2c::EscortCart> carts) {
        s2c::ESCORT_AGENCY_RESPONSE m;
        m.cardInfo = std::move(carts);
        m.updateTime = std::int64_t(std::floor(player->getNowtime()));
        deliver(m);
    }
    BiaoCheMainLayer* screen() const {
        return dynamic_cast<BiaoCheMainLayer*>(alerts->getLayerByName(BiaoCheManager::kRacePath));
    }
    double fromMiddle(std::int64_t guild) const {
        const auto* car = screen()->carOf(guild);
        return car ? car->node->getPositionX() - (568 - screen()->cartWidth() / 2) : 1e9;
    }
    static std::string label(QKWidget* w) {
        auto* l = dynamic_cast<QKLabel*>(w);
        return l ? l->getText() : "";
    }
    /// Frames of the track, one tick each.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) step(0.02);
    }

    BiaoCheManager* race = nullptr;
};

TEST_F(EscortRaceTest, TheFarthestRivalStandsThreeHundredAndEightyPixelsFromTheOwnCart) {
    race->openMainLayer();
    info({cart(7, 1, 1000), cart(8, 1, 1100), cart(9, 1, 1050), cart(10, 1, 980)});
    ASSERT_NE(screen(), nullptr);
    ticks(3);
    ASSERT_FALSE(screen()->overview());
    EXPECT_NEAR(fromMiddle(7), 0, 1e-3);
    EXPECT_NEAR(fromMiddle(8), 380, 1e-3);
    EXPECT_NEAR(fromMiddle(9), 190, 1e-3);
    EXPECT_NEAR(fromMiddle(10), -76, 1e-3);
    EXPECT_TRUE(screen()->find("img_juli")->isVisible());
    EXPECT_EQ(label(screen()->find("img_juli.txt_juli")), "1000");
    const float ground = screen()->groundX();
    ticks(3);
    EXPECT_LT(screen()->groundX(), ground) << "the ground runs under the own cart";

    // A cart new in a later race info, ahead: it drives on from the right edge and stops at its target.
    info({cart(7, 1, 1000), cart(11, 1, 1020)});
    ticks(3);
    ASSERT_NE(screen()->carOf(11), nullptr);
    EXPECT_EQ(screen()->carOf(11)->kind, BiaoCheMainLayer::Motion::EnteringRight);
    ticks(1000);  // twice the ground scale: 0.6 pixels a tick over some 490 pixels
    EXPECT_EQ(screen()->carOf(11)->kind, BiaoCheMainLayer::Motion::Tracking);
    EXPECT_NEAR(fromMiddle(11), 76, 1.0);
    EXPECT_EQ(screen()->cars().size(), 5u) << "carts the race info left out keep their nodes";
}

TEST_F(EscortRaceTest, APlayerWithoutACartSeesTheOverviewSpreadByDistance) {
    race->openMainLayer();
    info({cart(8, 2, 900), cart(9, 1, 600), cart(10, 4, 500)});
    ticks(3);
    ASSERT_TRUE(screen()->overview());
    const double lead = 948 - screen()->cartWidth() / 2;
    EXPECT_NEAR(screen()->carOf(8)->node->getPositionX(), lead, 1e-3);
    EXPECT_NEAR(screen()->carOf(9)->node->getPositionX(), lead - 570, 1e-3);
    EXPECT_NEAR(screen()->carOf(10)->node->getPositionX(), lead - 760, 1e-3);
    EXPECT_FALSE(screen()->find("img_juli")->isVisible());
    EXPECT_FALSE(screen()->find("img_paiming")->isVisible());
}

TEST_F(EscortRaceTest, TheOwnAttackPanelShowsAFallenLineUpAndARestHidesIt) {
    race->openMainLayer();
    info({cart(7, 1, 1000)});
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(screen()->find("img_xueliangbg")->isVisible()) << "hidden until the own record comes";
    BiaoCheManager::MyAttack fallen;
    fallen.player.useCoin = 1, fallen.hpPer = 0;
    race->setMyPlayerData(fallen);
    screen()->drawAttackInfo();
    EXPECT_TRUE(screen()->find("img_xueliangbg")->isVisible());
    EXPECT_EQ(label(screen()->find("img_xueliangbg.txt_zhandouzhong")), data::text("BiaoCheBaoMyInfo_txt3"));
    EXPECT_EQ(screen()->find<QKButton>("btn_jingongxiuzheng")->getTextureNormal(),
              "ui_new/faction/biaoche/btn_jgxz_h.png");
    BiaoCheManager::MyAttack standing = fallen;
    standing.hpPer = 40, standing.isInBreak = 1;
    race->setMyPlayerData(standing);
    screen()->drawAttackInfo();
    EXPECT_FALSE(screen()->find("img_xueliangbg")->isVisible()) << "the part broke while he stands";

    const double now = std::floor(player->getNowtime());
    deliver(s2c::ESCORT_AGENCY_REST_RESPONSE{std::int64_t(now)});
    EXPECT_FALSE(screen()->find("img_xueliangbg")->isVisible());
    screen()->showRestColdTime();
    EXPECT_EQ(label(screen()->find("txt_shuoming")),
              data::stringUtils::format(data::text("Biaochemainlayer_reset_3"), 0, 5, 0));
}

TEST_F(EscortRaceTest, TheLateSignUpRefusesWithoutAGuildOrACartAndTheRaceEndCountsDown) {
    race->openMainLayer();
    info({cart(8, 1, 100)});
    ASSERT_NE(screen(), nullptr);
    const auto before = sent.size();
    screen()->lateSignUp();
    EXPECT_EQ(toast(), data::text("BiaoCheBaoMing_txt0")) << "the own guild has no cart";
    s2c::MY_GUILD_MEMBER_INFO none;
    none.guildId = 0;
    deliver(none);
    screen()->lateSignUp();
    EXPECT_EQ(toast(), data::text("BiaoCheBaoMing_txt1"));
    EXPECT_EQ(sent.size(), before);
    at(4 * kDay + 10 * 3600);  // Friday 10:00, an hour before the end
    screen()->showRestColdTime();
    EXPECT_EQ(label(screen()->find("txt_resttime")), "01:00:00");
}

}  // namespace
}  // namespace nf::test
