#pragma once
// The main town on its real layout, with the static data and the connection manager, on a stepped clock.
#include <memory>
#include <string>

#include "../common/LayoutScreenFixture.h"
#include "framework/net/Protocol.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/town/HomeScene.h"
#include "game/features/town/MenuLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"

namespace nf::test {

struct TownFixture : LayoutScreenFixture {
    TownFixture() {
        game.emplace<data::BaseDataManager>(data::BaseDataManager::searchPaths(contentDir()));
        game.emplace<net::Protocol>();
        connection = &game.emplace<connection::CommonManager>();
        model::MainPlayerOptions options;
        options.deviceClock = [this] { return kEpoch + clock->now(); };
        mainPlayer = &game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>(std::move(options));
        settings = &game.emplace<settings::SettingManager>();
    }
    /// The player record as the server sends it at login.
    void playerInfo(int level, std::string name = "沈无涯", int vip = 0, std::int64_t coin = 128400) {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.playerName = std::move(name);
        info.level = level;
        info.vipLevel = vip;
        info.coin = coin;
        info.sycee = 2350;
        the<net::Protocol>().dispatch(info);
    }
    void setSwitch(data::ServerSwitchType type, bool open) {
        s2c::SERVER_SWITCH_INFO change;
        change.record = s2c::SwitchRecord{};
        change.record->switchType = static_cast<int>(type);
        change.record->open = open;
        the<net::Protocol>().dispatch(change);
    }
    /// Enters the town at a window width and lets its staged loads run.
    town::MenuLayer& enter(float width = 1136) {
        scenes->stack().setWinSize({width, 640});
        home = std::make_shared<town::HomeScene>();
        run(home);
        for (int i = 0; i < 30; ++i) frame();
        return home->menu();
    }
    QKWidget& widget(std::string_view name) { return *home->menu().widget(name); }

    connection::CommonManager* connection = nullptr;
    model::MainPlayer* mainPlayer = nullptr;
    settings::SettingManager* settings = nullptr;
    /// The device clock's start: 2027-01-01 00:00 UTC, 08:00 in the server's zone.
    static constexpr double kEpoch = 1798761600;
    std::shared_ptr<town::HomeScene> home;
};

}  // namespace nf::test
