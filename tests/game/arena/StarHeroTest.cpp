// The star-hero ranking as the loading screen of a fight uses it: the first places asked for at login and kept by
// place, a reply that keeps the player's own place, and a famous player's card among the loading screens.
#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "messages/arena.h"
#include "support/JourneyPlayer.h"
#include "support/PopupLayout.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using arena::StarHeroManager;

class StarHeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("lin"));
        // The first places are asked for once the player record is in; the answer follows.
        ASSERT_TRUE(player.waitFor([this] { return stars().getRankSize() > 0; }, "the star-hero ranking", 300));
    }
    StarHeroManager& stars() { return player.game().get<StarHeroManager>(); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    Scope scope;
};

TEST_F(StarHeroTest, TheFirstPlacesComeAtLoginAndARankingReplyKeepsTheOwnPlaceWhenItSaysSo) {
    // The world's power board, strongest first, each row naming its server.
    ASSERT_EQ(stars().getRankSize(), StarHeroManager::kLoginPlaces);
    EXPECT_FALSE(stars().getRankInfo(1)->name.empty());
    EXPECT_FALSE(stars().getRankInfo(1)->serverName.empty());
    EXPECT_GE(stars().getRankInfo(1)->power, stars().getRankInfo(2)->power);
    EXPECT_FALSE(stars().getRankInfo(6).has_value());
    // A later reply: a place of its own, praised players and the reward; then one that keeps them (-1) and brings
    // a row beyond a gap, which the consecutive count leaves out.
    auto& protocol = player.game().get<net::Protocol>();
    protocol.dispatch(s2c::STAR_HERO_RANKING_REPONSE{std::vector<s2c::StarHeroRankRecord>{}, 12,
                                                     std::vector<std::int64_t>{900001}, 1});
    EXPECT_EQ(stars().getMyRank(), 12);
    EXPECT_TRUE(stars().IsCanGetReward());
    protocol.dispatch(s2c::STAR_HERO_RANKING_REPONSE{
        std::vector<s2c::StarHeroRankRecord>{{8, 900009, 0, "远山", "青云", 5000, 0}}, -1, std::nullopt, 0});
    EXPECT_EQ(stars().getMyRank(), 12);
    EXPECT_EQ(stars().praisedPlayers(), std::vector<std::int64_t>{900001});
    EXPECT_FALSE(stars().IsCanGetReward());
    EXPECT_EQ(stars().getRankSize(), 5);
    EXPECT_TRUE(stars().getRankInfo(8).has_value());
    // A player already thumbed up cannot be again; a claim's answer changes no row and names no place.
    EXPECT_FALSE(stars().isCanThumb(900001));
    EXPECT_TRUE(stars().isCanThumb(900002));
    std::vector<std::optional<int>> paid;
    player.game().get<Director>().listen(scope, StarHeroManager::RECEIVE_GET_REWARD,
                                         [&](const std::optional<int>& place) { paid.push_back(place); });
    const int praise = stars().getRankInfo(1)->praise;
    protocol.dispatch(s2c::STAR_HERO_REWARD_REPONSE{2});
    EXPECT_EQ(paid, std::vector<std::optional<int>>{std::nullopt});
    EXPECT_EQ(stars().getRankInfo(1)->praise, praise);
    player.settle();

    // A logout forgets the thumbs given too, so the next account may thumb the same players.
    stars().restart();
    EXPECT_EQ(stars().getRankSize(), 0);
    EXPECT_EQ(stars().getMyRank(), 0);
    EXPECT_TRUE(stars().praisedPlayers().empty());
    EXPECT_TRUE(stars().isCanThumb(900001));
}

TEST_F(StarHeroTest, SomeLoadingScreensShowAFamousPlayersCardAndTheOthersATip) {
    int cards = 0, tips = 0;
    for (int i = 0; i < 30; ++i) {
        auto loading = makeLayer<fight::FightLoadingLayer>();
        if (!loading->find("Panel_Loading_n")->isVisible()) {
            ++tips;
            continue;
        }
        ++cards;
        // The server's short name for a server the list knows, the power, a portrait and a badge.
        const std::string name = loading->find<QKLabel>("Panel_Loading_n.txt_name")->getText();
        EXPECT_TRUE(name.rfind("S1 ", 0) == 0 || name.rfind("S2 ", 0) == 0 || name.rfind("S3 ", 0) == 0) << name;
        EXPECT_FALSE(loading->find<QKLabel>("Panel_Loading_n.txt_power")->getText().empty());
    }
    // About three in ten: the roll below 30 with the ranking's rows and the switch on.
    EXPECT_GE(cards, 3);
    EXPECT_GE(tips, 10);
}

// The marquee scrolls along the window's foot over the battle scene's loading screen too: the progress bar and its
// line stand above its band, with a card (the bar lower) and with a tip.
TEST_F(StarHeroTest, TheLoadingScreensBarAndItsLineStandAboveTheMarqueesBand) {
    auto& alerts = the<AlertManager>();
    int looks[2] = {0, 0};
    for (int i = 0; i < 30; ++i) {
        auto& loading = alerts.addLayerByFile<fight::FightLoadingLayer>(fight::FightLoadingLayer::kPath);
        alerts.show();
        player.settle();
        const bool card = loading.find("Panel_Loading_n")->isVisible();
        ++looks[card];
        for (const char* part : {"bg_bar", "txt_update"})
            EXPECT_GE(loading.find(part)->getWorldBoundingBox().minY(), kMarqueeBandTop)
                << part << (card ? " under a card" : " under a tip") << ": "
                << loading.find(part)->getWorldBoundingBox();
        alerts.closeLayer(loading);
        player.frame();
    }
    EXPECT_GT(looks[0], 0);
    EXPECT_GT(looks[1], 0);
}

}  // namespace
}  // namespace nf::test
