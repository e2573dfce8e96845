#pragma once
// The main town on its real layout, with the static data and the connection manager, on a stepped clock.
#include <memory>
#include <string>

#include "../common/LayoutScreenFixture.h"
#include "framework/net/Protocol.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/features/town/HomeScene.h"
#include "game/features/town/MenuLayer.h"

namespace nf::test {

struct TownFixture : LayoutScreenFixture {
    TownFixture() {
        game.emplace<data::BaseDataManager>(data::BaseDataManager::searchPaths(contentDir()));
        game.emplace<net::Protocol>();
        connection = &game.emplace<connection::CommonManager>();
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
    std::shared_ptr<town::HomeScene> home;
};

}  // namespace nf::test
