#pragma once
// The guild wars' managers on the shipped tables and a player in a guild, with a scene for their toasts and a week
// clock that a test moves to any second of the fixture's week.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "framework/core/SceneManager.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/guild.h"
#include "widgets/QKLabel.h"

namespace nf::test {

// The fixture's device clock: Saturday 08:00 UTC+8, week second 460800.
constexpr std::int64_t kSaturday8 = 460800;
constexpr std::int64_t kDay = 86400;

struct GuildWarsFixture : PlayerFixture {
    GuildWarsFixture() {
        files.setSearchPaths({contentDir().string() + "/"});
        game.emplace<QKUIBase>();
        scenes = &game.emplace<SceneManager>(*director);
        game.emplace<LayerCounter>();
        game.emplace<ScreenLayouts>().load = [](std::string_view path) -> WidgetPtr {
            return createUIByLayoutNew(path);
        };
        alerts = &game.emplace<AlertManager>();
        game.emplace<LoadingService, LoadingView>();
        makePlayer();
        faction = &game.emplace<guild::FactionManager>();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        scene = std::make_shared<BaseScene>();
        scenes->changeScene(engine::ScenePtr(scene));
        step(0.1);
    }
    ~GuildWarsFixture() override {
        scenes->stack().end();
        engine::Graveyard::flush();
    }
    /// Moves the clock to a week second of the fixture's week (Monday 00:00 is 460800 s before its Saturday 08:00).
    void at(std::int64_t weekSecond) { device = 1798848000.0 - kSaturday8 + double(weekSecond); }
    void join(int post = 3) {
        s2c::MY_GUILD_MEMBER_INFO m;
        m.guildId = 7, m.competence = post;
        deliver(m);
    }
    std::string toast() const {
        auto* t = dynamic_cast<ToastMessage*>(scene->findDescendant("ToastMessage"));
        return t ? t->find<QKLabel>("text")->getText() : std::string();
    }
    int sentCount(std::uint16_t code) const { return int(std::count(sent.begin(), sent.end(), code)); }

    engine::FileUtils files;
    SceneManager* scenes = nullptr;
    AlertManager* alerts = nullptr;
    std::shared_ptr<BaseScene> scene;
    guild::FactionManager* faction = nullptr;
    std::vector<std::uint16_t> sent;
};

}  // namespace nf::test
