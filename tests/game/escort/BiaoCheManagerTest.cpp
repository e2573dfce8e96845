// The escort race's manager as far as its entry: the line-up health from its pieces, the request of each stage, the
// entry that asks again when the stage changed under it, a refused or abandoned entry that opens nothing later, the
// race info's live rankings, the own sign-up and the own attack record; an entry that followed the stage from screens
// closed meanwhile opens nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/Texts.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/escort.h"

namespace nf::test {
namespace {

using escort::BiaoCheManager;

// Guild 7 stands for the player's own guild in these tests: cart() stamps it on its carts, and the
// model test finds the own node by it. ErrorCodeManager goes in before the race manager, and its
// pointer is kept so that a test can play a refusal.
struct BiaoCheManagerTest : GuildWarsFixture {
    BiaoCheManagerTest() {
        errors = &game.emplace<connection::ErrorCodeManager>();
        game.emplace<connection::CommonManager>();
        race = &game.emplace<BiaoCheManager>();
        join();
    }
    // The stage moves only through the server's status reply, so whatever the manager does on a
    // change of stage runs here as well.
    void stage(int s) { deliver(s2c::ESCORT_AGENCY_STATUS_RESPONSE{s}); }
    // Type 0 is a defender and type 1 an attacker. The default blood "" means an untouched line-up
    // at 100 percent, while nullopt would count as 0.
    static s2c::EscortPlayer standing(int type, std::int64_t id, std::optional<std::string> blood = "") {
        s2c::EscortPlayer p;
        p.type = type, p.playerId = id, p.formationBlood = blood;
        return p;
    }
    // The cart has a single part, of type 1, and every player given goes into it. That is why the
    // tests read the line-up back with getSignUpInfo(1).
    static s2c::EscortCart cart(int quality, std::vector<s2c::EscortPlayer> armour) {
        s2c::EscortCart c;
        c.guildId = 7, c.quality = quality;
        s2c::EscortPart part;
        part.type = 1, part.status = 1, part.player = std::move(armour);
        c.partInfo = std::vector<s2c::EscortPart>{part};
        return c;
    }

    connection::ErrorCodeManager* errors = nullptr;
    BiaoCheManager* race = nullptr;
};

// The percent is the sum of what is left over the sum of the maxima, rounded up:
// "1_500_1000;2_0_1000" gives 500 of 2000, so 25, and "1_1_3" gives 33.3, so 34. An empty text is
// full health, but a missing one, or one without a whole piece such as "x", is 0.
TEST_F(BiaoCheManagerTest, TheHealthPercentCountsOnlyWholePieces) {
    struct Case {
        std::optional<std::string> blood;
        int percent;
    } cases[] = {
        {"", 100},    {std::nullopt, 0}, {"0", 0},          {"1_500_1000;2_0_1000", 25}, {"1_1_3", 34},  // rounded up
        {"1_0_0", 0}, {";1_1_3;", 34},   {"1_5;2_1_3", 34},  // a piece without its maximum is left out, not a crash
        {"x", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(escort::healthPercent(c.blood), c.percent) << c.blood.value_or("(none)");
}

// Stage 1 asks for the sign-up cart, stage 2 for the race and stage 0 for the results. One
// openMainLayer() call is carried through all three, so each later request comes from the manager
// following the stage.
TEST_F(BiaoCheManagerTest, TheEntryAsksWhatItsStageNeedsAndAsksAgainWhenTheStageMoved) {
    stage(1);
    race->openMainLayer();
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST::code), 1);
    stage(2);
    // This answers the request of stage 1 but arrives in stage 2. The manager has to drop its cart
    // with defender 5 and send the race request instead, or the entry would wait for a reply that
    // no longer fits.
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(3, {standing(0, 5)}), 1});
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_REQUEST::code), 1) << "the sign-up reply came late: ask the race";
    EXPECT_TRUE(race->getSignUpInfo(1).empty()) << "a reply of another stage stores nothing";
    s2c::ESCORT_AGENCY_RESPONSE info;
    info.targetId = 9;
    s2c::EscortCartRankInfo ranks;
    ranks.myRanking = 2, ranks.lastScore = 150.5f;
    info.cardRankInfo = std::vector<s2c::EscortCartRankInfo>{ranks};
    deliver(info);
    EXPECT_FALSE(race->entryPending());
    EXPECT_EQ(race->getConvergeGuildId(), 9);
    EXPECT_EQ(race->getMyRankInfo(BiaoCheManager::RankType_1).rank, 2);
    // The list is present but empty, which is not the same as a list with new values: rank 2 from
    // the reply before must survive it.
    info.cardRankInfo = std::vector<s2c::EscortCartRankInfo>{};
    info.targetId = 0;
    deliver(info);
    EXPECT_EQ(race->getMyRankInfo(BiaoCheManager::RankType_1).rank, 2) << "an empty ranking keeps the last";
    stage(0);
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_RANK_HISTORY_REQUEST::code), 1)
        << "the race screen's stage ended: the entry asks for the results";
}

TEST_F(BiaoCheManagerTest, ARefusedOrForgottenEntryLeavesNoScreenToOpenLater) {
    stage(2);
    race->openMainLayer();
    EXPECT_TRUE(race->entryPending());
    // The result false leaves the error code to other handlers, yet the entry must still be
    // dropped, as the next line checks.
    EXPECT_FALSE(errors->dispatchWith(c2s::ESCORT_AGENCY_REQUEST::code, 1)) << "observed, not claimed";
    EXPECT_FALSE(race->entryPending());
    // The count is taken after the refusal, so a request sent by the race reply, the stage change
    // or the results would show up as a difference.
    const auto before = sent.size();
    deliver(s2c::ESCORT_AGENCY_RESPONSE{});
    stage(0);
    deliver(s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE{});
    EXPECT_EQ(sent.size(), before) << "no entry asked again";

    race->openMainLayer();
    race->restart();
    EXPECT_FALSE(race->entryPending()) << "the next account inherits no entry";

    // The race screen follows the race's end, but a re-login closes it before the results come: nothing opens.
    stage(2);
    // Here the entry is completed first: the race reply opens the race screen, and only then does
    // the stage end. The pending entry at stage 0 therefore comes from the open screen, not from
    // this call.
    race->openMainLayer();
    deliver(s2c::ESCORT_AGENCY_RESPONSE{});
    ASSERT_NE(alerts->getLayerByName(BiaoCheManager::kRacePath), nullptr);
    stage(0);
    EXPECT_TRUE(race->entryPending());
    // Closing the screens does not answer the request already sent. The late results must settle
    // the entry, so that it is no longer pending, without opening the results screen.
    alerts->closeAll();
    step(1);
    deliver(s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE{});
    EXPECT_FALSE(race->entryPending());
    EXPECT_EQ(alerts->getLayerByName(BiaoCheManager::kHistoryPath), nullptr);
    // While the screen stays, the results take its place.
    race->openMainLayer();
    deliver(s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE{});
    ASSERT_NE(alerts->getLayerByName(BiaoCheManager::kHistoryPath), nullptr);
    // There is no openMainLayer() call before this: the open results screen follows the stage by
    // itself, and the sign-up reply swaps it for the sign-up screen.
    stage(1);
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(1, {}), 1});
    EXPECT_EQ(alerts->getLayerByName(BiaoCheManager::kHistoryPath), nullptr);
    EXPECT_NE(alerts->getLayerByName(BiaoCheManager::kSignUpPath), nullptr);
}

TEST_F(BiaoCheManagerTest, TheSignUpAndTheOwnAttackComeFromTheirCarts) {
    stage(1);
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(3, {standing(0, 5), standing(1, 6), standing(0, 8)}), 2});
    ASSERT_EQ(race->getSignUpInfo(1).size(), 2u) << "the defenders only";
    EXPECT_EQ(race->getMyCarQuality(), 3);
    // A reply without a cart must reset the quality to 1, not leave the 3 of the reply before.
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{std::nullopt, 2});
    EXPECT_EQ(race->getMyCarQuality(), 1) << "no cart: quality 1";

    stage(2);
    int told = 0;
    director->listen(scope, BiaoCheManager::RECEIVE_MY_ATTACK_STATE, [&] { ++told; });
    const std::int64_t me = player->playerId();
    // The last number, 5, marks the reply about the own attack, where 2 above was the own sign-up.
    // The player is found by id among the type 1 entries, and his "1_1_3" becomes 34 percent by
    // the same rounding up.
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(2, {standing(1, me, "1_1_3")}), 5});
    ASSERT_TRUE(race->getMyPlayerData());
    EXPECT_EQ(race->getMyPlayerData()->isInBreak, 1);
    EXPECT_EQ(race->getMyPlayerData()->hpPer, 34);
    EXPECT_EQ(told, 1);
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(2, {standing(1, me + 1)}), 5});
    EXPECT_FALSE(race->getMyPlayerData());
    EXPECT_EQ(told, 1) << "not among the attackers: cleared, no event";
}

TEST_F(BiaoCheManagerTest, AnAttackAsksForTheOwnRecordAtOnceAndARestClearsIt) {
    stage(2);
    std::optional<std::int64_t> attacked;
    director->listen(scope, BiaoCheManager::RECEIVE_ATTACK_INFO,
                     [&](const escort::CartRecord& c) { attacked = c.guildId; });
    int told = 0, rested = 0;
    director->listen(scope, BiaoCheManager::RECEIVE_MY_ATTACK_STATE, [&] { ++told; });
    director->listen(scope, BiaoCheManager::RECEIVE_REST_SUCCESS, [&] { ++rested; });
    race->requestMyAttackDetail();
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST::code), 0) << "no attacked cart: nothing to ask";
    // The count is a baseline. When the attack reply is in, the request for the own record is
    // still unanswered, so a veil raised for it would leave the count higher.
    const int veils = the<LoadingService>().loadingCount();
    race->requestAttack(7, 1);
    deliver(s2c::ESCORT_AGENCY_ATTACK_RESPONSE{cart(2, {standing(0, 5), standing(1, player->playerId())})});
    EXPECT_EQ(attacked, 7);
    EXPECT_EQ(race->getAttackGuildId(), 7);
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST::code), 1);
    EXPECT_EQ(the<LoadingService>().loadingCount(), veils) << "the own record is asked without the veil";
    // A record is put in by hand because no reply for the own record is delivered here; without it
    // the clearing by the rest could not be seen. Both steps together raise
    // RECEIVE_MY_ATTACK_STATE once.
    race->setMyPlayerData(BiaoCheManager::MyAttack{});
    deliver(s2c::ESCORT_AGENCY_REST_RESPONSE{1798848000});
    EXPECT_EQ(race->getRestTime(), 1798848000);
    EXPECT_FALSE(race->getMyPlayerData());
    EXPECT_EQ(rested, 1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(toast(), data::text("Biaochemainlayer_reset_success"));
}

TEST_F(BiaoCheManagerTest, TheQualityTheRallyTargetAndTheSignUpRepliesAreKept) {
    std::optional<int> told;
    director->listen(scope, BiaoCheManager::RECEIVE_UPDATE_QUALITY_INFO, [&](int q) { told = q; });
    deliver(s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE{3});
    EXPECT_EQ(race->getMyCarQuality(), 3);
    EXPECT_EQ(told, 3);
    deliver(s2c::ESCORT_AGENCY_TARGET_RESPONSE{12});
    EXPECT_EQ(race->getConvergeGuildId(), 12);
    EXPECT_FALSE(race->getIsSign());
    // The player's own id among the defenders is what turns getIsSign() true. The deploy reply
    // below then replaces the line-up as a whole, so its empty part empties the list.
    deliver(s2c::ESCORT_AGENCY_ENROLL_RESPONSE{cart(2, {standing(0, player->playerId())})});
    EXPECT_TRUE(race->getIsSign());
    EXPECT_EQ(race->getSignUpInfo(1).size(), 1u);
    deliver(s2c::ESCORT_AGENCY_DEPLOY_RESPONSE{cart(2, {})});
    EXPECT_TRUE(race->getSignUpInfo(1).empty());
}

TEST_F(BiaoCheManagerTest, TheRaceInfoFeedsTheModelAndKeepsCartsItLeavesOut) {
    stage(2);
    s2c::ESCORT_AGENCY_RESPONSE info;
    s2c::EscortCart own = cart(2, {}), rival = cart(4, {});
    own.score = 100, rival.guildId = 9, rival.score = 40;
    info.cardInfo = std::vector<s2c::EscortCart>{own, rival};
    info.updateTime = 1798848000;
    deliver(info);
    EXPECT_EQ(race->getInfoNodeList().size(), 2u);
    EXPECT_EQ(*race->getMyInfoNode().guildId, 7) << "the own guild's cart";
    EXPECT_EQ(race->model().getLastUpdateTime(), 1798848000);
    // Only the rival is sent this time. Nodes are merged, not rebuilt, so the own cart from the
    // first reply stays and the size is still 2. Only restart() below empties the list.
    info.cardInfo = std::vector<s2c::EscortCart>{rival};
    deliver(info);
    EXPECT_EQ(race->getInfoNodeList().size(), 2u) << "a cart left out keeps its node";
    stage(0);
    deliver(info);
    race->restart();
    EXPECT_TRUE(race->getInfoNodeList().empty());
}

}  // namespace
}  // namespace nf::test
