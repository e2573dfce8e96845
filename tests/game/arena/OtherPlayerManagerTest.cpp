// Another player's details rebuilt as display heroes: a cast player's line-up from the stand-in, the star-set bonus
// counted per equipment entry, the fight effects kept, a reply stopped by an unknown martial book, the routes of the
// view types, and the one-hero lookup that opens the hero or asks the board to reload.
#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/EquipmentManager.h"
#include "messages/arena.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

using arena::OtherPlayerManager;

constexpr std::int64_t kCastPlayer = 1001LL * 131072 + 100001;
constexpr int kSword = 2001, kArmour = 2007, kRing = 2013, kBelt = 2019, kShoes = 2025;

s2c::PlayerHeroDetails heroWithStars(int id, int cell, std::vector<int> stars) {
    s2c::PlayerHeroDetails hero;
    hero.id = id;
    hero.level = 30;
    hero.power = 5000;
    hero.warIndex = cell;
    hero.attributes = "1_900|2_120";
    hero.effectActive = "40_5|48_3|101_2";
    hero.equipment.emplace();
    const int pieces[] = {kSword, kArmour, kRing, kBelt, kShoes, kSword};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        s2c::DetailsEquipRecord piece;
        piece.id = pieces[i];
        piece.level = 10;
        piece.star = stars[i];
        hero.equipment->push_back(piece);
    }
    return hero;
}

class OtherPlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("lin"));
        auto& events = player.game().get<Director>();
        for (const auto* event : {&OtherPlayerManager::OPENRANKINFO, &OtherPlayerManager::OVERVIEW})
            events.listen(scope, *event, [this, event](const lineup::OtherLineup& record) {
                heard.push_back(std::string(event->name) + ":" + record.name);
            });
        events.listen(scope, OtherPlayerManager::REFRESHDATAOFRANK, [this] { heard.push_back("refresh"); });
    }
    OtherPlayerManager& others() { return player.game().get<OtherPlayerManager>(); }
    template <class M>
    void deliver(const M& message) {
        player.game().get<net::Protocol>().dispatch(message);
    }
    /// A details reply with the given heroes, routed by the view type of the last request.
    void deliverDetails(std::vector<s2c::PlayerHeroDetails> heroes) {
        s2c::OTHER_PLAYER_DETAILS details;
        details.playerId = 7;
        details.playerName = "远山";
        details.warside = std::move(heroes);
        deliver(details);
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    Scope scope;
    std::vector<std::string> heard;
};

TEST_F(OtherPlayerManagerTest, ACastPlayersLineUpIsRebuiltForTheBoardAndRestartForgetsTheHeroesOnly) {
    others().showOtherPlayerdetails(kCastPlayer, "rank");
    ASSERT_TRUE(player.waitFor([&] { return !heard.empty(); }, "the details"));
    EXPECT_EQ(heard.front().rfind("OtherPlayerManager.openRankInfo:", 0), 0u);
    ASSERT_FALSE(others().cardList.empty());
    EXPECT_EQ(others().cardList.size(), others().details()->warside.size());
    const auto& first = others().cardList.front();
    EXPECT_TRUE(first->otherPlayerCard);
    EXPECT_EQ(others().getRoleByid(first->id), first);
    EXPECT_EQ(first->pos, others().details()->warside.front().warIndex + 1);
    // The equipment manager counts suits of that hero through the rebuilt heroes.
    EXPECT_TRUE(player.game()
                    .get<model::EquipmentManager>()
                    .getSuitEquipInfo(first->id, model::EquipmentManager::EquipFromOthen)
                    .has_value());
    others().restart();
    EXPECT_EQ(others().getRoleByid(first->id), nullptr);
    EXPECT_FALSE(others().cardList.empty());
    EXPECT_EQ(others().viewType(), "rank");
    EXPECT_TRUE(player.takeFaults().empty());
}

TEST_F(OtherPlayerManagerTest, StarsCountPerEntryAttributesStandAndUnknownEffectsAreDropped) {
    others().showOtherPlayerdetails(kCastPlayer, "rank");
    ASSERT_TRUE(player.waitFor([&] { return !heard.empty(); }, "the details"));
    // Row 4 of the star table by star (45: 1500) for a lowest star of 9; six entries or four give nothing, and a
    // sixth entry of a kind already worn replaces its piece but its star still counts.
    deliverDetails({heroWithStars(1, 0, {9, 10, 12, 9, 11}), heroWithStars(2, 1, {9, 10, 12, 9, 11, 12}),
                    heroWithStars(3, 2, {10, 10, 10, 10})});
    const auto starsOf = [&](int id) { return others().getRoleByid(id)->getEquipment().allAsArray(); };
    ASSERT_EQ(starsOf(1).size(), 5u);
    for (const auto& piece : starsOf(1)) EXPECT_DOUBLE_EQ(piece->starAddPer, 15);
    ASSERT_EQ(starsOf(2).size(), 5u);
    for (const auto& piece : starsOf(2)) EXPECT_DOUBLE_EQ(piece->starAddPer, 0);
    for (const auto& piece : starsOf(3)) EXPECT_DOUBLE_EQ(piece->starAddPer, 0);

    const auto& hero = *others().getRoleByid(1);
    EXPECT_EQ(hero.getTotalAttribute(1), 900);
    EXPECT_EQ(hero.getTotalAttribute(5), 0);
    EXPECT_EQ(hero.getpower(), 5000);
    EXPECT_EQ(hero.effectExtraAttribute.totalAttribute.value(40), 5);
    EXPECT_EQ(hero.effectExtraAttribute.totalAttribute.value(101), 2);
    EXPECT_FALSE(hero.effectExtraAttribute.totalAttribute.getAttribute(48).has_value());
}

TEST_F(OtherPlayerManagerTest, AnUnknownMartialBookStopsTheReplyAndKeepsTheHeroesBeforeIt) {
    others().showOtherPlayerdetails(kCastPlayer, "overview");
    ASSERT_TRUE(player.waitFor([&] { return !heard.empty(); }, "the details"));
    heard.clear();
    auto broken = heroWithStars(2, 1, {});
    broken.martial = std::vector<s2c::DetailsMartialRecord>{{999999, 42, 0, 0}};
    deliverDetails({heroWithStars(1, 0, {}), broken, heroWithStars(3, 2, {})});
    EXPECT_NE(others().getRoleByid(1), nullptr);
    EXPECT_EQ(others().getRoleByid(2), nullptr);
    EXPECT_EQ(others().getRoleByid(3), nullptr);
    EXPECT_TRUE(heard.empty());  // no view, no event
    player.takeFaults();
}

TEST_F(OtherPlayerManagerTest, AHeroLookupOpensTheHeroUnlessTheBoardShowedAnotherPower) {
    auto& ranks = player.game().get<rankings::RankManager>();
    others().showOtherPlayerdetails(kCastPlayer, "rank");
    ASSERT_TRUE(player.waitFor([&] { return !heard.empty(); }, "the details"));
    const int heroId = others().details()->warside.front().id;
    heard.clear();
    ranks.requestRoleDataById(kCastPlayer, heroId, {"远山", 1});  // the board said power 1
    ASSERT_TRUE(player.waitFor([&] { return !heard.empty(); }, "the refresh"));
    EXPECT_EQ(heard, std::vector<std::string>{"refresh"});
    ranks.requestRoleDataById(kCastPlayer, heroId, {"远山", std::nullopt});
    EXPECT_TRUE(player.waitFor("RoleInfoLayer"));
    EXPECT_EQ(heard.size(), 1u);
    // A refused lookup asks the board to reload too.
    player.refuseNext<c2s::GET_OTHER_ROLE_DETAILS>(3825);
    ranks.requestRoleDataById(kCastPlayer, heroId, {"远山", std::nullopt});
    EXPECT_TRUE(player.waitFor([&] { return heard.size() == 2; }, "the refresh"));
    player.takeFaults();
}

}  // namespace
}  // namespace nf::test
