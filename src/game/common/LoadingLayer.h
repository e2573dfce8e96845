#pragma once
// The loading veil: while the player waits for the server, an overlay over the current scene swallows every touch
// and shows a looping animation. It is counted: each wait adds one, each answer takes one away, and the overlay goes
// when the count is back at zero. The count lives in the service, so a restart starts from nothing.
#include <memory>

#include "framework/core/Game.h"
#include "game/common/BaseLayer.h"
#include "game/common/LoadingView.h"

namespace nf {

class BaseScene;

/// The overlay: a touch catcher over the whole window and the animation above it.
class LoadingLayer final : public BaseLayer {
public:
    /// look 1: the small animation, no veil; look 2: the large one over a dark veil.
    explicit LoadingLayer(int look = 1);
    void initLayer() override;
    /// The overlay's scene stops running: every wait is dropped with it.
    void onSceneExit() override;
    int look() const { return look_; }

private:
    int look_;
};

class LoadingService final : public Service, public LoadingView {
public:
    static constexpr int kZOrder = 500;
    /// What showLongLoading adds: enough to outlast the unmatched answers of a login.
    static constexpr int kLongWaits = 100;
    /// The look of the long waits: the running fighter over a dark veil.
    static constexpr int kLongLook = 2;

    LoadingService();
    ~LoadingService() override;

    /// Adds one wait; the first after zero attaches a new overlay in that look to the current scene.
    void show(int look = 1);
    /// Takes one wait away; true when none is left (the overlay is gone).
    bool hide();
    /// Drops every wait and the overlay.
    void clearForCuurentScene();
    /// The same when the overlay lies on that scene (a scene being left names itself).
    void clearForScene(const BaseScene& scene);
    void onEnter() {}
    void onExit() { clearForCuurentScene(); }

    int loadingCount() const { return count_; }
    LoadingLayer* loading() const { return loading_.get(); }

    void showLoading() override { show(); }
    void hideLoading() override { hide(); }
    void showLongLoading() override;
    void hideAllLoading() override { clearForCuurentScene(); }

private:
    int count_ = 0;
    std::shared_ptr<LoadingLayer> loading_;
};

}  // namespace nf
