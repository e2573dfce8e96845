// The game played by two, in the mercenaries: the second dispatches a hero, the first finds him in the hall under
// all, friends and guild, hires him into a campaign stage's line-up and fights with him, and the second's hall shows
// the hire and what it earned.
#include <gtest/gtest.h>

#include <cmath>

#include "Database.h"
#include "engine/Node.h"
#include "framework/core/Director.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mercenaries/EmployBaseLayer.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mercenaries/EmployRoleArmyLayer.h"
#include "game/features/mercenaries/ShowEmployRoleLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRoleManager.h"
#include "heroes/Heroes.h"
#include "journeys/TwoPlayersJourney.h"
#include "messages/heroes.h"
#include "messages/mercenaries.h"
#include "widgets/QKLabel.h"

namespace nf::test::two_players_mercenaries_journey {
namespace {

TEST_F(TwoPlayersJourney, TheSecondDispatchesAHeroTheFirstHiresAndFightsWithHimAndTheSecondSeesTheHire) {
    auto& employ = player.game().get<mercenaries::EmployManager>();
    auto& heroes = player.game().get<model::CardRoleManager>();
    // The second's hero is one the first does not have, so that he may stand beside the first's own.
    auto& server = player.server();
    int hero = 0;
    std::int64_t gmid = 0;
    {
        const auto session = server::Session::detached(server, second.playerId());
        server::Call call(server, *session, 0);
        server::Database::Transaction tx(server.db());
        for (int t = 20; t < 77 && gmid == 0; ++t)
            if (!heroes.getRoleById(t))
                if (const auto record = server::heroes::addHero(call, t)) hero = t, gmid = record->userid.value_or(0);
        tx.commit();
    }
    ASSERT_NE(gmid, 0);
    server.db().exec("UPDATE heroes SET level = ? WHERE gmid = ?", {std::int64_t{kLevel}, gmid});
    ASSERT_TRUE(second.ask<s2c::EMPLOY_ROLE_OPERATION_RESULT>(c2s::EMPLOY_ROLE_OPERATION{gmid, 1, 1}));
    server::world::befriend(server, me, second.playerId());
    guildOfBoth(1);

    // The hall's offered heroes show him under all, friends and guild.
    secondPage();
    ASSERT_TRUE(player.tap("btn_friends"));
    ASSERT_TRUE(settleOn(player, "FriendLayer"));
    ASSERT_TRUE(player.tap("btn_yongbing"));
    ASSERT_TRUE(settleOn(player, "EmployBaseLayer"));
    auto* hall = dynamic_cast<mercenaries::EmployBaseLayer*>(player.top());
    ASSERT_TRUE(hall);
    ASSERT_TRUE(player.tap("btn_3"));
    ASSERT_TRUE(player.waitFor([&] { return employ.getMercenaryInAllEmployRole(gmid) != nullptr; }, "his offer", kNet));
    ASSERT_NO_FATAL_FAILURE(answered());
    auto* pane = dynamic_cast<mercenaries::ShowEmployRoleLayer*>(hall->pane(3));
    ASSERT_TRUE(pane);
    for (const char* tab : {"btn_haoyou", "btn_bangpai", "btn_quanbu"}) {
        ASSERT_TRUE(player.tap(tab));
        player.settle();
        bool shown = false;
        for (const auto& o : pane->shown()) shown |= o.instanceId == gmid && o.playerId == second.playerId();
        EXPECT_TRUE(shown) << tab;
    }
    const auto offer = *employ.getMercenaryInAllEmployRole(gmid);
    EXPECT_EQ(offer.name, "苏晚");
    backToTown();

    // The first hires him into the first stage's hire line-up and fights with him.
    player.game().get<campaign::MissionManager>().showDetailLayer(1);
    ASSERT_TRUE(settleOn(player, "MissionDetailLayer"));
    ASSERT_TRUE(player.tap("btn_yongbing"));
    ASSERT_TRUE(settleOn(player, "EmployRoleArmyLayer"));
    auto* lineup = dynamic_cast<mercenaries::EmployRoleArmyLayer*>(player.top());
    ASSERT_TRUE(lineup);
    ASSERT_TRUE(player.waitFor(
        [&] {
            for (const auto& o : lineup->getMercenaryList())
                if (o.instanceId == gmid) return true;
            return false;
        },
        "his card", kNet));
    player.settle();
    // His card, the list scrolled up until it is in sight.
    QKWidget* card = nullptr;
    auto* list = player.find("panel_cardregional");
    for (int scroll = 0; scroll < 6 && !card; ++scroll) {
        std::vector<QKWidget*> targets;
        visibleNamed(*list, "img_huangdi", targets);
        for (auto* target : targets) {
            auto* root = target->getParent()->getParent();
            auto* owner = dynamic_cast<QKLabel*>(Director::getChildByName(root, "txt_name"));
            if (owner && owner->getText() == offer.name && !player.whyNotTappable(*target)) card = target;
        }
        if (!card) {
            const auto middle = centreOf(*list);
            player.drag({middle.x, middle.y - 100}, {middle.x, middle.y + 60}, 12);
            player.settle();
        }
    }
    ASSERT_TRUE(card) << "his card among the mercenaries";
    auto& store = player.game().get<lineup::ZhengbaManager>();
    int station = 0;
    for (int p = 1; p <= 9 && station == 0; ++p)
        if (store.getFightList(9).at(p) != 0) station = p;
    ASSERT_NE(station, 0);
    player.drag(centreOf(*card), centreOf(*player.find("panel_item" + std::to_string(station))), 12);
    player.settle();
    ASSERT_EQ(store.getFightList(9).at(station), gmid);
    ASSERT_TRUE(player.tap("btn_challenge"));
    auto& fights = player.game().get<fight::FightManager>();
    ASSERT_TRUE(player.waitFor([&] { return fights.isFighting; }, "the stage fight", kNet));
    ASSERT_TRUE(fights.fightBeginInfo);
    bool fighting = false;
    for (const auto& role : fights.fightBeginInfo->rolelist)
        fighting |= role->posindex == station - 1 && role->roleId == hero;
    EXPECT_TRUE(fighting) << "the hired hero on his station";
    // Skipped to its end, past the first win's story lines.
    ASSERT_TRUE(player.waitFor("FightUiLayer", kNet));
    fights.setTiaoGuo();
    ASSERT_TRUE(player.waitFor(
        [&] {
            if (player.topName() == "MissionTipLayer") player.tap("panel_bg");
            return player.topName() == "FightResultLayer";
        },
        "the result", 30 * 240));

    // The second's hall: hired once, and the fee the hire screen would ask for the power his card showed.
    const auto mine = second.ask<s2c::MY_EMPLOY_INFO>(c2s::REQUEST_MY_EMPLOY_INFO{});
    ASSERT_TRUE(mine && mine->roleList && mine->roleList->size() == 1u);
    EXPECT_EQ(mine->roleList->front().count, 1);
    EXPECT_GE(mine->roleList->front().coin.value_or(0), std::int64_t(std::floor(double(offer.power) * 0.1 + 1000)));
}

}  // namespace
}  // namespace nf::test::two_players_mercenaries_journey
