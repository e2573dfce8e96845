// town_draw_calls: the draw calls of one frame of the main town at 1136 wide, with a logged-in player's buttons.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Figures.h"
#include "engine/Assets.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/SkeletonData.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/net/Protocol.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "game/features/town/HomeScene.h"
#include "game/model/MainPlayer.h"
#include "host/Window.h"
#include "messages/login.h"

namespace nf::bench {
namespace {

constexpr int kWidth = 1136, kHeight = 640, kFrames = 60;

std::vector<Figure> measure() {
    const std::filesystem::path content = NF_CONTENT_DIR;
    // The game's log lines would stand between the figures.
    const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
    host::WindowOptions options;
    options.offscreen = true;
    options.width = 64;
    options.height = 64;
    host::Window window(options);
    window.makeCurrent();
    engine::Renderer renderer;
    engine::Assets assets;
    assets.setResolver([content](std::string_view name) -> std::optional<std::string> {
        const auto path = content / std::string(name);
        return std::filesystem::exists(path) ? std::optional<std::string>(path.string()) : std::nullopt;
    });
    assets.loadAtlasIndex("art/index.json");
    engine::FileUtils files;
    files.setSearchPaths({content.string() + "/"});
    engine::ArmatureDataCache armatures;

    std::vector<Figure> figures;
    {
        Game game;
        auto owned = std::make_unique<SteppedClock>();
        SteppedClock* clock = owned.get();
        auto& director = game.emplace<Director>(std::move(owned));
        director.start();
        auto& scenes = game.emplace<SceneManager>(director);
        game.emplace<LayerCounter>();
        game.emplace<ScreenLayouts>().load = [](std::string_view path) { return createUIByLayoutNew(path); };
        game.emplace<AlertManager>();
        game.emplace<LoadingService, LoadingView>();
        game.emplace<QKUIBase>();
        game.emplace<data::Texts>(data::Texts::load(content));
        game.emplace<data::BaseDataManager>(data::BaseDataManager::searchPaths(content));
        game.emplace<net::Protocol>();
        game.emplace<connection::CommonManager>();
        game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>();
        s2c::PLAYER_INFO info;
        info.playerName = "沈无涯";
        info.level = 30;
        info.coin = 128400;
        info.sycee = 2350;
        the<net::Protocol>().dispatch(info);

        scenes.stack().setWinSize({kWidth, kHeight});
        auto home = std::make_shared<town::HomeScene>();
        scenes.changeScene(engine::ScenePtr(home));
        for (int i = 0; i < kFrames; ++i) {
            clock->advance(1.0 / 60);
            director.update(1.0 / 60);
            scenes.stack().step(1.0f / 60);
            engine::Graveyard::flush();
        }
        auto target = engine::RenderTexture::create(kWidth, kHeight);
        const std::size_t before = renderer.drawCalls();
        target->render(renderer, *home);
        figures = {{"town_draw_calls", static_cast<double>(renderer.drawCalls() - before), "calls"}};
        scenes.stack().end();
        engine::Graveyard::flush();
    }
    setLogSink(previous);
    return figures;
}

const bool registered = registerFigures({"town_draw_calls"}, measure);

}  // namespace
}  // namespace nf::bench
