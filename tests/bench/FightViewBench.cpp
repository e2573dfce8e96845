// fight_draw_calls: the draw calls of one frame of an animated fight at 1136 wide, nine heroes a side, each with a
// looping body effect, the controls over them, in the middle of the fight.
// fight_cpu_share: the slowest of a hundred such frames, its update and the building of its draw list (this
// thread's processor time), over one frame of 1/30 s; the least of three fights. The software rasteriser is set
// aside: it shades and fills on threads of its own, but takes each batch, sets up its triangles and bins them on this
// one, inside the GL calls; that time is the renderer's driver time, and fight_driver_share gives the slowest frame's
// share of it.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "Figures.h"
#include "engine/Assets.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/SkeletonData.h"
#include "fight/FightCast.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "framework/core/SceneManager.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/data/BaseDataManager.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightPublic.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/FighterView.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/fight/view/RoleLayer.h"
#include "host/Window.h"

namespace nf::bench {
namespace {

constexpr int kWidth = 1136, kHeight = 640, kLevel = 60, kFrames = 100, kWarmup = 10;
constexpr double kFrame = 1.0 / 30;
/// The buff pulse every fighter carries, so that each one has an effect running.
const std::string kBodyEffect = "8";

/// Nine heroes a side at level 60, the same templates on both, as the stand-in describes them.
fight::FightBeginInfo fullLineUps(const std::filesystem::path& content) {
    s2c::FIGHT_BEGIN begin;
    begin.fighttype = 2;
    begin.rolelist.emplace();
    int placed = 0;
    for (const data::RoleRow& row : data::RoleData()) {
        if (placed == 9) break;
        if (row.summoned != 0) continue;
        const auto own = server::fight::hero(content, row.id, placed, kLevel);
        const auto enemy = server::fight::hero(content, row.id, placed + 9, kLevel);
        if (!own || !enemy) continue;
        begin.rolelist->push_back(*own);
        begin.rolelist->push_back(*enemy);
        ++placed;
    }
    return fight::toBeginInfo(begin);
}

std::vector<Figure> measure() {
    const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
    BenchDrawing drawing;
    engine::Renderer& renderer = drawing.renderer;
    const std::filesystem::path& content = drawing.content.folder;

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
        auto& protocol = game.emplace<net::Protocol>();
        game.emplace<net::NetClient>(net::MessageTables::load((content / "messages.json").string()), protocol);
        game.emplace<fight::FightPublic>();
        game.emplace<fight::GameResourceManager>();
        Random rules(1);
        auto& fights = game.emplace<fight::FightManager>(&rules);

        scenes.stack().setWinSize({kWidth, kHeight});
        scenes.changeScene(engine::ScenePtr(std::make_shared<BaseScene>()));
        const auto step = [&] {
            clock->advance(kFrame);
            director.update(kFrame);
            scenes.stack().step(float(kFrame));
            engine::Graveyard::flush();
        };
        step();
        fights.takeFightBegin(fullLineUps(content));
        // The loading screen, the walk-on and the opening; then a few actions into the fight.
        fight::FightScene* scene = nullptr;
        for (int i = 0; i < 30 * 20; ++i) {
            step();
            scene = fight::FightScene::running();
            const auto* rounds = fights.getFightRoundMgr();
            if (scene && scene->fightStarted() && rounds && rounds->actionCount >= 4) break;
        }
        if (scene && scene->roleLayer)
            for (fight::FightRole* role : fights.getFightRoleMgr()->allRoles())
                if (fight::FighterView* figure = scene->roleLayer->viewOf(role))
                    figure->AddBodyEffect(kBodyEffect, true, false);
        auto target = engine::RenderTexture::create(kWidth, kHeight);
        const auto draw = [&] {
            if (engine::ScenePtr running = scenes.stack().running()) target->render(renderer, *running);
        };
        // The first frames load the atlas pages and the glyphs: they are no frame of a running fight.
        for (int i = 0; i < kWarmup && scene; ++i) step(), draw();
        double slowest = 0, slowestDriver = 0;
        std::size_t calls = 0;
        renderer.setDriverTiming(true);
        for (int i = 0; i < kFrames && scene; ++i) {
            const double start = threadSeconds(), driverBefore = renderer.driverSeconds();
            step();
            const std::size_t before = renderer.drawCalls();
            draw();
            const double driver = renderer.driverSeconds() - driverBefore;
            slowest = std::max(slowest, threadSeconds() - start - driver);
            slowestDriver = std::max(slowestDriver, driver);
            calls = std::max(calls, renderer.drawCalls() - before);
        }
        renderer.setDriverTiming(false);
        figures = {{"fight_draw_calls", double(calls), "calls", 60},
                   {"fight_cpu_share", slowest / kFrame, "frames", 0.1},
                   {"fight_driver_share", slowestDriver / kFrame, "frames"}};
        fights.LeaveFight();
        step();
        scenes.stack().end();
        engine::Graveyard::flush();
    }
    setLogSink(previous);
    return figures;
}

// The least of three fights, figure by figure: the machine's other work only ever adds time, and one fight's slowest
// frame alone is as long as the machine lets it be.
std::vector<Figure> leastOfThree() {
    constexpr int kFights = 3;
    std::vector<Figure> least = measure();
    for (int run = 1; run < kFights; ++run) {
        const std::vector<Figure> next = measure();
        for (std::size_t i = 0; i < least.size() && i < next.size(); ++i)
            least[i].value = std::min(least[i].value, next[i].value);
    }
    return least;
}

[[maybe_unused]] const bool registered =
    registerFigures({"fight_draw_calls", "fight_cpu_share", "fight_driver_share"}, leastOfThree);

}  // namespace
}  // namespace nf::bench
