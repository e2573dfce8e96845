// A won stage earns its stars by what the fight cost the player, as its end report tells it: three when no own hero
// fell, two when one did, one when more did; the stage keeps its best. Fallen enemies and a pet cost nothing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "messages/campaign.h"
#include "messages/fight.h"
#include "support/StandInClient.h"

namespace nf::test {
namespace {

struct CampaignStarsTest : StandInClient {
    CampaignStarsTest() : StandInClient("starry", Later) {
        makeCharacter(1, {});
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto&) { ++begun; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const s2c::FIGHT_RESULT& r) { result = r; });
        protocol.add<s2c::UPDATE_MISSION>(scope, [&](const s2c::UPDATE_MISSION& m) { update = m; });
        logIn();
    }

    /// Stage 1 attacked and won with these fighters' hit points left (slot, hit points).
    void win(const std::vector<std::pair<int, float>>& left) {
        const int before = begun;
        result.reset();
        update.reset();
        // Each attack with the day's challenges whole: the stage allows a few a day.
        server.db().exec("UPDATE campaign_stages SET challenges = 0 WHERE account = ?", {account});
        client.send(c2s::CHALLENGE_MISSION{1, std::nullopt});
        ASSERT_TRUE(until([&] { return begun > before; }));
        c2s::FIGHT_END_REQUEST end;
        end.fighttype = 1;
        end.win = true;
        std::vector<c2s::FightFinalStateRecord> states;
        for (const auto& [slot, hp] : left) {
            c2s::FightFinalStateRecord s;
            s.posindex = slot;
            s.currHp = hp;
            states.push_back(s);
        }
        end.finalState = states;
        client.send(end);
        ASSERT_TRUE(until([&] { return result.has_value() && update.has_value(); }));
    }

    int begun = 0;
    std::optional<s2c::FIGHT_RESULT> result;
    std::optional<s2c::UPDATE_MISSION> update;
};

TEST_F(CampaignStarsTest, AWinsStarsFollowTheHeroesItCostAndTheStageKeepsItsBest) {
    struct Case {
        std::vector<std::pair<int, float>> left;
        int stars, kept;
        const char* what;
    };
    const Case cases[] = {
        {{{4, 0.f}, {1, 0.f}, {10, 0.f}}, 1, 1, "two heroes fell"},
        {{{4, 310.f}, {1, 0.f}, {10, 0.f}, {13, 0.f}}, 2, 2, "one hero fell"},
        {{{4, 310.f}, {1, 5.f}, {10, 0.f}, {18, 0.f}}, 3, 3, "nobody fell: fallen enemies and the pet cost nothing"},
        {{{4, 0.f}, {1, 0.f}, {3, 0.f}}, 1, 3, "a costly win later keeps the three stars"},
    };
    for (const Case& c : cases) {
        win(c.left);
        EXPECT_EQ(result->result.value_or(-1), c.stars) << c.what;
        EXPECT_EQ(update->starLevel.value_or(-1), c.kept) << c.what;
    }
}

}  // namespace
}  // namespace nf::test
