#pragma once
// A fight controller on a stepped clock, over the fight fixture's tables: requests are recorded by code (there is no
// connection), server messages are dispatched by hand, and frames step the timers at the fight's time scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Random.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/Content.h"
#include "support/FightFixture.h"

namespace nf::test {

struct FightControllerFixture : ::testing::Test {
    /// Adds the services; call after the fixture's rows and fighters are set.
    void boot() {
        game = &fx.loadTables();
        auto owned = std::make_unique<SteppedClock>();
        clock = owned.get();
        director = &game->emplace<Director>(std::move(owned));
        director->start();
        auto& protocol = game->emplace<net::Protocol>();
        auto& client = game->emplace<net::NetClient>(
            net::MessageTables::load((contentDir() / "messages.json").string()), protocol);
        client.setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        fights = &game->emplace<fight::FightManager>(&rules);
    }
    /// Steps frames of 1/30 s for the given seconds of the clock.
    void frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) {
            clock->advance(1.0 / 30);
            director->update(1.0 / 30);
        }
    }
    /// Takes the fixture's description and skips through the fight.
    void skipFight() {
        fights->takeFightBegin(fx.info);
        fights->setTiaoGuo();
        fights->OnEnterFightScene();
    }
    template <class M>
    void receive(const M& message) {
        game->get<net::Protocol>().dispatch(message);
    }
    std::size_t count(std::uint16_t code) const { return std::size_t(std::count(sent.begin(), sent.end(), code)); }

    FightFixture fx;
    Random rules{7};
    Game* game = nullptr;
    SteppedClock* clock = nullptr;
    Director* director = nullptr;
    fight::FightManager* fights = nullptr;
    std::vector<std::uint16_t> sent;
};

}  // namespace nf::test
