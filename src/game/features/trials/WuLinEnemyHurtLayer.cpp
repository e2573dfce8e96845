/*
 * Fills a small floating layer with one hit, then lets a single engine action lift it, fade it and
 * take it off the screen, so the caller need not remove it.
 */
#include "game/features/trials/WuLinEnemyHurtLayer.h"

#include <memory>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "widgets/QKLabel.h"

namespace nf::trials {
namespace {

constexpr float kRise = 60;
constexpr float kHeavyScale = 1.3f;
constexpr double kHoldSeconds = 0.4;

}  // namespace

WuLinEnemyHurtLayer::WuLinEnemyHurtLayer() : BaseLayer(std::string(kLayout)) { setClassName("WuLinEnemyHurtLayer"); }

void WuLinEnemyHurtLayer::setInfo(const WuLinEnemyHit& hit, bool heavy) {
    find<QKLabel>("txt_name")->setText(hit.name);
    auto* hurt = find<QKLabel>("txt_hurt");
    hurt->setText("-" + std::to_string(hit.hurt));
    if (heavy) hurt->setScale(kHeavyScale);
    using namespace engine;
    // Rise and fade run side by side over the same 1.0 s: the fade waits 0.4 s, then takes the
    // remaining 0.6 s. RemoveSelf has to follow the Spawn, or the layer would go before it was
    // seen.
    runAction(Sequence::create(Spawn::create(std::make_shared<MoveBy>(kRiseSeconds, Vec2{0, kRise}),
                                             Sequence::create(std::make_shared<DelayTime>(kHoldSeconds),
                                                              std::make_shared<FadeOut>(kRiseSeconds - kHoldSeconds))),
                               std::make_shared<RemoveSelf>()));
}

}  // namespace nf::trials
