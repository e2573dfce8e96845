#pragma once
// The player model and its managers on the shipped tables, a stepped game clock and a device clock that a test sets;
// server messages are handed straight to their handlers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/LocalStore.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "game/model/MainPlayer.h"
#include "game/model/ManagerRegistry.h"
#include "messages/login.h"
#include "support/Content.h"
#include "support/StandIn.h"

namespace nf::test {

struct PlayerFixture : ::testing::Test {
    /// Compiled tables (name -> bytes, see TableBytes) may stand in for the shipped ones.
    explicit PlayerFixture(std::map<std::string, std::string> tables = {}) {
        auto owned = std::make_unique<SteppedClock>();
        clock = owned.get();
        director = &game.emplace<Director>(std::move(owned));
        director->start();
        game.emplace<data::Texts>(data::Texts::load(contentDir()));
        auto shipped = data::BaseDataManager::searchPaths(contentDir());
        game.emplace<data::BaseDataManager>(
            [shipped, tables = std::move(tables)](std::string_view name) -> std::optional<std::string> {
                if (const auto it = tables.find(std::string(name)); it != tables.end()) return it->second;
                return shipped(name);
            });
        protocol = &game.emplace<net::Protocol>();
        game.emplace<net::NetClient>(net::MessageTables::load((contentDir() / "messages.json").string()), *protocol,
                                     [this] { return clock->now(); });
        game.emplace<LocalStore>((dir.path() / "store.json").string());
        registry = &game.emplace<model::ManagerRegistry>();
    }

    /// Builds the player model last, as the game does.
    model::MainPlayer& makePlayer() {
        model::MainPlayerOptions options;
        options.deviceClock = [this] { return device; };
        options.userDir = dir.path();
        player = &game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>(std::move(options));
        return *player;
    }

    /// The login's record of player 7, whose main hero is 77, at a level and the device's time.
    s2c::PLAYER_INFO playerRecord(int level) const {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.profession = 77;
        info.level = level;
        info.serverTime = static_cast<std::int64_t>(device) * 1000;
        return info;
    }

    template <class M>
    void deliver(const M& message) {
        protocol->dispatch(message);
    }
    /// Moves the device clock and the game clock together, running the timers once.
    void step(double seconds) {
        device += seconds;
        clock->advance(seconds);
        director->update(seconds);
    }

    TempDir dir;
    Game game;
    SteppedClock* clock = nullptr;
    Director* director = nullptr;
    net::Protocol* protocol = nullptr;
    model::ManagerRegistry* registry = nullptr;
    model::MainPlayer* player = nullptr;
    double device = 1798848000;  // 2027-01-01 08:00 UTC+8
    Scope scope;
};

}  // namespace nf::test
