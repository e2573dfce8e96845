/*
 * Builds the town's scene around a single menu layer and runs what an entry needs. The constructor
 * creates the layer, sets its flag and shows it, which starts its staged loads. Entering refits
 * the layer to the window, then settles what was left pending, a forced callback and a remembered
 * jump, before choosing the music. Leaving stops the music and hands over to the base class.
 */
#include "game/features/town/HomeScene.h"

#include "engine/AudioPlayer.h"
#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/CardRoleManager.h"

namespace nf::town {

namespace {

constexpr std::string_view kTownMusic = "sound/bgmusic/home.mp3";
constexpr std::string_view kTravelMusic = "sound/bgmusic/youli_bgm.mp3";
constexpr std::string_view kTravelHome = "logic.youli.AdventureHomeLayer";

const bool registered = [] {
    SceneManager::registerScene(std::string(SceneType::HOME), [](const SceneData& data) {
        return engine::ScenePtr(std::make_shared<HomeScene>(data));
    });
    return true;
}();

// The town fills the window, whatever size the scene's own layers have: its layout follows the window's width.
void fitToWindow(MenuLayer& menu) {
    auto* scenes = Game::current().find<SceneManager>();
    if (!scenes) return;
    menu.setSizeType(SizeType::Absolute);
    menu.setContentSize(scenes->stack().getWinSize());
}

}  // namespace

HomeScene::HomeScene(std::any data) : BaseScene(std::move(data)) {
    setClassName("HomeScene");
    auto menu = makeLayer<MenuLayer>();
    menu_ = menu.get();
    addLayer(menu);
    fitToWindow(*menu_);
    // MenuLayer::onShow stops right after its base call while isShow is false, so the flag has to
    // be set first or the show stages would not start here.
    menu_->isShow = true;
    menu_->onShow();
}

void HomeScene::onSceneEnter() {
    // The fights' armatures are let go whenever the town is entered.
    if (auto* armatures = Game::current().find<fight::GameResourceManager>()) armatures->clearAll();
    fitToWindow(*menu_);
    BaseScene::onSceneEnter();
    if (auto* heroes = Game::current().find<model::CardRoleManager>()) heroes->unlockRefresh();
    auto& alerts = the<AlertManager>();
    // The callback is emptied before it runs, so it serves one entry only, and a new one that it
    // sets is kept for the next.
    if (auto callback = std::exchange(alerts.Force_Scene_Callback, nullptr)) callback();
    the<Director>().dispatch(onEnterHomeScene);
    if (const auto jump = std::exchange(jump_, std::nullopt)) menu_->gotoLayerByType(*jump);
    if (auto* audio = engine::AudioPlayer::current()) {
        audio->stopMusic();
        // Chosen after the jump, because the jump closes the open screens and may take the travel
        // home screen with them.
        audio->playMusic(alerts.getLayerByName(kTravelHome) ? kTravelMusic : kTownMusic, true);
    }
}

void HomeScene::onSceneExit() {
    if (auto* audio = engine::AudioPlayer::current()) audio->stopMusic();
    BaseScene::onSceneExit();
}

}  // namespace nf::town
