// town_draw_calls: the draw calls of one frame of the main town at 1136 wide, with a logged-in player's buttons and
// the four heroes of a line-up standing on its square, as a player of the first hours sees it.
// The same town, left alone in the game's frame loop on the real clock once its opening is over, is the idle town of
// the process figures: as it is (its effects loop), and still (its effects held), when only the loop's own work and
// no drawing is left.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BenchContent.h"
#include "Figures.h"
#include "engine/Application.h"
#include "engine/Armature.h"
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
#include "game/common/GameConfig.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/town/HomeScene.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "host/Window.h"
#include "messages/heroes.h"
#include "messages/login.h"

namespace nf::bench {
namespace {

constexpr int kWidth = 1136, kHeight = 640, kFrames = 60;
// Seconds of the idle town's opening, on the real clock, before its processor share is measured.
constexpr double kOpening = 2;

/// The main town of a logged-in player, its clock stepped by the frames.
struct Town {
    Game game;
    SteppedClock* clock = nullptr;
    Director* director = nullptr;
    SceneManager* scenes = nullptr;
    std::shared_ptr<town::HomeScene> home;

    explicit Town(const std::filesystem::path& content) {
        auto owned = std::make_unique<SteppedClock>();
        clock = owned.get();
        director = &game.emplace<Director>(std::move(owned));
        director->start();
        scenes = &game.emplace<SceneManager>(*director);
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
        // The frame rate as the client's game initialisation sets it on the desktop.
        GameConfig::load(game, true, {kWidth, kHeight});
        s2c::PLAYER_INFO info;
        info.playerName = "沈无涯";
        info.level = 30;
        info.coin = 128400;
        info.sycee = 2350;
        the<net::Protocol>().dispatch(info);
        // The line-up's heroes, which the town stands on its square (each on a rig of its own, with its footing),
        // and the marker of the square's one free place.
        game.emplace<fight::GameResourceManager>();
        auto& heroes = game.emplace<model::CardRoleManager>();
        auto& lineUp = game.emplace<lineup::StrategyManager>();
        for (const int id : {1, 2, 3, 4}) {
            s2c::HeroRecord record;
            record.id = id, record.userid = 100 + id, record.level = 30;
            heroes.addCardRole(record)->setPos(id);
            lineUp.getList().set(id, *record.userid);
        }
        heroes.updateUsedCardList = true;
        scenes->stack().setWinSize({kWidth, kHeight});
        home = std::make_shared<town::HomeScene>();
        scenes->changeScene(engine::ScenePtr(home));
    }
    ~Town() {
        scenes->stack().end();
        engine::Graveyard::flush();
    }
    void step(double dt) {
        clock->advance(dt);
        director->update(dt);
        scenes->stack().step(static_cast<float>(dt));
        engine::Graveyard::flush();
    }
};

std::vector<Figure> measure() {
    // The game's log lines would stand between the figures.
    const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
    BenchDrawing drawing;
    engine::Renderer& renderer = drawing.renderer;
    const BenchContent& content = drawing.content;

    std::vector<Figure> figures;
    {
        Town town(content.folder);
        for (int i = 0; i < kFrames; ++i) town.step(1.0 / 60);
        auto target = engine::RenderTexture::create(kWidth, kHeight);
        const std::size_t before = renderer.drawCalls();
        target->render(renderer, *town.home);
        figures = {{"town_draw_calls", static_cast<double>(renderer.drawCalls() - before), "calls", 40}};
    }
    setLogSink(previous);
    return figures;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

const bool registered = registerFigures({"town_draw_calls"}, measure);

}  // namespace

int idleTown(double seconds, bool window) {
    const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
    engine::ApplicationOptions options;
    options.offscreen = !window;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.design = {kWidth, kHeight};
    engine::Application host(options);
    BenchContent content(host.assets());
    {
        Town town(content.folder);
        host.onUpdate = [&](double dt) { town.step(dt); };
        host.scene = [&] { return town.home.get(); };
        double drawnPerSecond = 0, steppedPerSecond = 0;
        const auto share = [&] {
            const double start = wallSeconds(), cpu = processSeconds();
            const std::uint64_t drawn = host.drawnFrameCount(), stepped = host.frameCount();
            while (wallSeconds() - start < seconds) host.step();
            const double passed = wallSeconds() - start;
            drawnPerSecond = double(host.drawnFrameCount() - drawn) / passed;
            steppedPerSecond = double(host.frameCount() - stepped) / passed;
            return (processSeconds() - cpu) / passed;
        };
        // The town's opening first, as a player sees it before leaving the town alone: the stages that build it,
        // its pictures decoded and its glyphs drawn, its effects begun.
        for (const double start = wallSeconds(); wallSeconds() - start < kOpening;) host.step();
        std::printf("idle %.4f\n", share());
        std::printf("idle_drawn %.4f\n", drawnPerSecond);
        std::printf("idle_frames %.4f\n", steppedPerSecond);
        // The same town with its looping effects held where they are: nothing on screen changes.
        const std::function<void(engine::Node&)> hold = [&](engine::Node& node) {
            if (auto* effect = dynamic_cast<engine::Armature*>(&node)) effect->stop();
            for (const auto& child : node.getChildren()) hold(*child);
        };
        hold(*town.home);
        host.run(host.frameCount() + 30);  // the rasteriser's threads done with the last pictures
        std::printf("still %.4f\n", share());
        std::printf("still_drawn %.4f\n", drawnPerSecond);
        SDL_Event minimise{};
        minimise.type = SDL_WINDOWEVENT;
        minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
        minimise.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&minimise);
        std::printf("minimised %.4f\n", share());
    }
    setLogSink(previous);
    return 0;
}
}  // namespace nf::bench
