// Raising a hero by taps from the town: the hero button opens the details, the meridian screen previews the power a
// point gives, the stand-in takes the genuine qi, and the point and the power are still there after a re-login.
#include <gtest/gtest.h>

#include <string>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/features/heroes/MeridianLayer.h"
#include "game/features/heroes/RoleInfoLayer.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/heroes.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

constexpr int kNetBudget = 3000;
constexpr int kGenuineQi = 5;

heroes::CardRoleManager& heroList(JourneyPlayer& player) { return player.game().get<heroes::CardRoleManager>(); }

bool reLogin(JourneyPlayer& player) {
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    const bool done = player.waitFor([&] { return completions == 1; }, "the silent re-login", kNetBudget);
    player.settle();
    return done;
}

constexpr int kTeamLevel = 20;  // the meridians open at 18

/// An account whose character has reached a level that opens the meridians, with the starting resources.
void prepareCharacter(server::Server& server, const std::string& account) {
    auto& db = server.db();
    server::players::ensureSchema(db);
    db.exec("INSERT INTO accounts (user_id, logins) VALUES (?, 1)", {account});
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {account});
    db.exec(
        "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, '林清风', 1, 77, ?, 0)",
        {id, std::int64_t{kTeamLevel}});
    db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, 3, 20000), (?, 4, 300), (?, 5, 100)",
            {id, id, id});
}

JourneyOptions grown(std::string account) {
    return {.start = JourneyOptions::Start::Game,
            .prepare = [account](server::Server& server) { prepareCharacter(server, account); }};
}

bool enterTown(JourneyPlayer& player, std::string_view account) {
    if (!player.loginAs(account) || !player.waitFor("MenuLayer", kNetBudget)) return false;
    auto& connection = player.game().get<connection::CommonManager>();
    if (!player.waitFor([&] { return connection.checkLoginCompleteState(); }, "the login complete")) return false;
    player.settle();
    return player.game().get<model::MainPlayer>().getLevel() == kTeamLevel;
}

TEST(HeroGrowthJourney, AMeridianPointRaisesPowerByWhatWasPreviewedAndOutlastsAReLogin) {
    JourneyPlayer player(grown("meridians"));
    ASSERT_TRUE(enterTown(player, "meridians"));
    ASSERT_TRUE(player.tap("roleBtn"));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    player.settle();
    auto* info = dynamic_cast<heroes::RoleInfoLayer*>(player.top());
    ASSERT_TRUE(info);
    const heroes::HeroGmId shown = info->gmId();
    auto hero = heroList(player).getRoleByGmid(shown);
    ASSERT_TRUE(hero);

    ASSERT_TRUE(player.tap("btn_action2"));  // the meridians
    ASSERT_TRUE(player.waitFor("MeridianLayer"));
    player.settle();
    auto* meridians = dynamic_cast<heroes::MeridianLayer*>(player.top());
    ASSERT_TRUE(meridians);
    const int point = hero->getCurrentAcupointIndex();
    const long long before = hero->getpower();
    const long long previewed = heroes::powerAfterPoint(*hero, point);
    ASSERT_GT(previewed, before);
    ASSERT_GE(meridians->shown().steps.size(), 2u);
    EXPECT_NE(meridians->shown().steps[1].find(std::to_string(previewed)), std::string::npos)
        << meridians->shown().steps[1];
    const auto qi = [&] { return player.game().get<model::MainPlayer>().getZhenqi(); };
    const std::int64_t qiBefore = qi();

    ASSERT_TRUE(player.tap("btn_action4"));  // raise the point
    ASSERT_TRUE(
        player.waitFor([&] { return hero->GetAcupointInfo(point) != nullptr; }, "the raised point", kNetBudget));
    player.settle();
    EXPECT_EQ(hero->GetAcupointInfo(point)->level, 1);
    EXPECT_EQ(hero->getpower(), previewed);
    EXPECT_LT(qi(), qiBefore);
    EXPECT_EQ(player.account("meridians")->resource(kGenuineQi), qi());

    ASSERT_TRUE(reLogin(player));
    const auto again = heroList(player).getRoleByGmid(shown);
    ASSERT_TRUE(again);
    EXPECT_NE(again, hero);
    ASSERT_TRUE(again->GetAcupointInfo(point));
    EXPECT_EQ(again->GetAcupointInfo(point)->level, 1);
    EXPECT_EQ(again->getpower(), previewed);
}

TEST(HeroGrowthJourney, ARefusedRaiseChangesNothingAndLiftsTheVeil) {
    JourneyPlayer player(grown("refused"));
    ASSERT_TRUE(enterTown(player, "refused"));
    ASSERT_TRUE(player.tap("roleBtn"));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor("MeridianLayer"));
    player.settle();
    auto* meridians = dynamic_cast<heroes::MeridianLayer*>(player.top());
    ASSERT_TRUE(meridians);
    const auto hero = heroList(player).getRoleByGmid(meridians->gmId());
    const long long before = hero->getpower();
    player.refuseNext<c2s::REQUEST_ACUPOINT_LEVEL_UP>(5);
    ASSERT_TRUE(player.tap("btn_action4"));
    player.wait(2);
    player.settle();
    EXPECT_EQ(hero->getpower(), before);
    EXPECT_TRUE(hero->acupointList.empty());
    EXPECT_EQ(player.topName(), "MeridianLayer");
}

}  // namespace
}  // namespace nf::test
