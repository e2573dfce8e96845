#pragma once
// The scene every computed fight and its replay ends on: the battlefield picture of the fight under one screen, the
// boss fight result for fight types 10, 17 and 28 and the fight result for every other type. It shakes once per
// star as the result counts them.
#include <any>
#include <string_view>

#include "game/common/BaseScene.h"

namespace nf::fight {

class FightResultScene final : public BaseScene {
public:
    static constexpr std::string_view kClassName = "FightResultScene";
    static constexpr float kShakeScale = 1.05f;

    explicit FightResultScene(std::any data = {});

    void onSceneEnter() override;

    /// A star's shake: scale 1.05 and a short jolt. With restore the scale comes back to 1 at its end (a shake that
    /// no last shake follows).
    void StarShake(float dx, float dy, bool restore = false);
    /// The last star's shake: a longer jolt back to the origin, then scale 1.
    void LastStarShake(float dx, float dy);
    /// After the first fight of a travel double fight.
    bool isYouliFirst() const;
    /// The result screen shown, once it exists.
    BaseLayer* desLayer = nullptr;

private:
    void showResultLayer();
    bool shown_ = false;
};

/// The running result scene, or null.
FightResultScene* runningResultScene();

/// The battlefield of a map, filling the design screen, as a result scene's first layer.
LayerPtr battlefieldLayer(int mapId);

}  // namespace nf::fight
