#pragma once
// The fight's screens over a fight of the fight fixture: the controller on a stepped clock with the screen stack,
// scene changes and the built layouts and texts, so that the controls and result screens load as the game loads
// them. No fight scene is shown: the controls stand on a scene of their own and act as the fight's display.
#include <memory>

#include "engine/FileUtils.h"
#include "engine/SkeletonData.h"
#include "framework/core/SceneManager.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/features/fight/FightUiLayer.h"
#include "game/fight/rules/FightOutAction.h"
#include "game/fight/rules/FightSceneView.h"
#include "support/FightControllerFixture.h"

namespace nf::test {

/// The fight's display as the fight scene is to it: the controls' calls go to the controls, and each action is
/// applied at once but ends a moment later, as an animated action does, so that taps land between actions.
class PacedFightView final : public fight::FightSceneView, public fight::FightPlaybackHost {
public:
    static constexpr double kActionMs = 500;
    PacedFightView(fight::FightManager& fights, fight::FightUiLayer& hud) : fights_(fights), hud_(hud) {}

    std::unique_ptr<fight::FightActionPlayer> newAnimatedPlayer(const fight::FightActionPtr& record,
                                                                fight::FightPlaybackHost&) override {
        return std::make_unique<fight::FightOutAction>(record, *this);
    }
    // The playback's host: the controller's, with the action's end put off.
    fight::FightRoleManager& roleManager() override { return fights_.roleManager(); }
    fight::FightRoundManager& roundManager() override { return fights_.roundManager(); }
    fight::FightSceneView* sceneView() override { return this; }
    bool isReplay() const override { return fights_.isReplay(); }
    double speed() const override { return fights_.speed(); }
    const fight::FightBeginInfo* description() const override { return fights_.description(); }
    void OnActionEnd() override {
        the<Director>().addTimer(
            scope_, kActionMs, 1, [this](double) { fights_.OnActionEnd(); }, nullptr);
    }
    fight::FightRole* addNewRole(int roleId, int slot, fight::FightRole* copyFrom,
                                 std::optional<double> percent) override {
        return fights_.addNewRole(roleId, slot, copyFrom, percent);
    }
    // The controls.
    void SetCurrRoundNum(int round) override { hud_.SetCurrRoundNum(round); }
    void PlayOverTimeEffect(std::function<void()> done) override { hud_.PlayOverTimeEffect(std::move(done)); }
    void OnSkillShowEnd() override { hud_.OnSkillShowEnd(); }
    void PlayFightEndEffect() override { hud_.PlayFightEndEffect(); }
    void RefreshAngerBar() override { hud_.RefreshAngerBar(); }
    void AddAngerEffect(int kind) override { hud_.AddAngerEffect(kind); }
    void OnFightRoleReLive(fight::FightRole& role) override { hud_.OnFightRoleReLive(role); }

private:
    fight::FightManager& fights_;
    fight::FightUiLayer& hud_;
    Scope scope_;
};

struct FightScreensFixture : FightControllerFixture {
    ~FightScreensFixture() override {
        if (fights) fights->setView(nullptr);
        if (scenes) scenes->stack().end();
        engine::Graveyard::flush();
    }
    /// The controller and what screens stand on; call after the fixture's rows and fighters are set.
    void bootScreens() {
        boot();
        files.setSearchPaths({contentDir().string() + "/"});
        scenes = &game->emplace<SceneManager>(*director);
        game->emplace<LayerCounter>();
        game->emplace<QKUIBase>();
        game->emplace<ScreenLayouts>().load = [](std::string_view path) { return createUIByLayoutNew(path); };
        alerts = &game->emplace<AlertManager>();
        game->emplace<LoadingService, LoadingView>();
        scene = std::make_shared<BaseScene>();
        scenes->changeScene(engine::ScenePtr(scene));
        step();
    }
    /// Takes the description, builds the grid and the controls (the fight's display) and starts the fight.
    fight::FightUiLayer& startFight() {
        fights->takeFightBegin(fx.info);
        fights->CreateAllRole();
        hud = makeLayer<fight::FightUiLayer>();
        scene->addLayer(hud);
        view = std::make_unique<PacedFightView>(*fights, *hud);
        fights->setView(view.get());
        fights->OnEnterFightScene();
        return *hud;
    }
    /// Frames of 1/30 s at the fight's time scale, the scenes stepped too.
    void step(double seconds = 1.0 / 30) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) {
            clock->advance(1.0 / 30);
            director->update(1.0 / 30);
            scenes->stack().step(1.0f / 30);
            engine::Graveyard::flush();
        }
    }

    engine::FileUtils files;
    engine::ArmatureDataCache armatures;
    SceneManager* scenes = nullptr;
    AlertManager* alerts = nullptr;
    std::shared_ptr<BaseScene> scene;
    std::shared_ptr<fight::FightUiLayer> hud;
    std::unique_ptr<PacedFightView> view;
};

}  // namespace nf::test
