#pragma once
// What the scene of a fight the client computes (FightScene) and the scene of a battle the server computed
// (BattleScene) share. Each is the fight controller's display from its entry until it goes, reads the controller's
// description and speed, preloads the fighters behind the fight's loading screen before it builds the battlefield,
// and zooms and darkens the battlefield's map for the controller.
#include <any>
#include <functional>

#include "engine/Node.h"
#include "framework/core/Scope.h"
#include "framework/core/Timers.h"
#include "game/common/BaseScene.h"
#include "game/fight/rules/FightSceneView.h"

namespace nf::fight {

class FightLoadingLayer;
class FightManager;
class FightPauseLayer;
class FighterView;
class MapLayer;
struct FightBeginInfo;

class BaseFightScene : public BaseScene, public FightSceneView {
public:
    /// The zoom of an attacker's close-up.
    static constexpr double kZoomScale = 1.3;

    /// Stops being the controller's display, if it still is.
    ~BaseFightScene() override;

    /// Builds the battlefield, once: after the preload, or at once where nothing is preloaded.
    virtual void createFightLayer() = 0;

    /// The animations' frame rate of the game's configuration (24 without one).
    static float animFps();

    /// The fight speed of the controller (1.2 when there is none).
    double speed() const;
    /// Above the battlefield and the controls: floating texts, text effects and name images.
    engine::Node* floatLayer() const { return floatLayer_.get(); }

    void ZoomIn(const FighterView& figure);
    // FightSceneView.
    void ZoomOut() override;
    void ChangeDark(bool dark) override;

    MapLayer* mapLayer = nullptr;
    FightLoadingLayer* loadingLayer = nullptr;
    FightPauseLayer* fightPauseLayer = nullptr;

protected:
    explicit BaseFightScene(std::any data);

    FightManager* fights() const;
    const FightBeginInfo* description() const;
    /// The start of an entry: false when the battlefield stands or is being loaded already; otherwise the scene
    /// becomes the controller's display, the pictures no scene uses go, and true.
    bool enterAsDisplay();
    /// Shows the fight's loading screen (loadingLayer).
    void showLoading();
    /// Runs the loading screen's steps, one every interval ms, each calling step with its number from 1; after the
    /// last the loading screen goes, the battlefield is built and a guide step may point into it.
    void preload(double interval, int steps, std::function<void(int step)> step);
    void clearOpeningTimer();

    engine::NodePtr floatLayer_;
    Scope timers_;
    TimerId timerID_ = 0;
    bool built_ = false;
    bool started_ = false;
};

}  // namespace nf::fight
