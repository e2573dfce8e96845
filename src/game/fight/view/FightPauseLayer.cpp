/*
 * Lays a black veil with a return and a quit button over a fight scene. The layer does not pause
 * anything itself: return hands control to the callback given at creation, while quit leaves the
 * fight and resumes the director.
 */
#include "game/fight/view/FightPauseLayer.h"

#include "framework/core/Director.h"
#include "game/fight/FightManager.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/MapLayer.h"

namespace nf::fight {

FightPauseLayer::FightPauseLayer(std::function<void()> resume)
    : BaseLayer(std::string(kLayout)), resume_(std::move(resume)) {
    setClassName("fightPauseLayer");
}

// The layer starts hidden, so the caller shows it through the returned pointer. That pointer owns
// nothing: the layer belongs to its holder, which is added to the scene.
FightPauseLayer* FightPauseLayer::addTo(BaseScene& scene, std::function<void()> resume) {
    auto holder = FightScene::plainLayer("FightPause");
    auto pause = makeLayer<FightPauseLayer>(std::move(resume));
    pause->setAnchorPoint({0, 0});
    pause->setPosition({0, 0});
    pause->setVisible(false);
    holder->addLayer(pause);
    scene.addLayer(holder);
    return pause.get();
}

void FightPauseLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    setSizeType(SizeType::Absolute);
    setContentSize(MapLayer::screenSize());
    setBackGroundColorType(BackGroundColorType::Solid);
    setBackGroundColor(Color3{0, 0, 0});
    setBackGroundColorOpacity(kVeilOpacity);
    setTouchEnabled(true);
}

void FightPauseLayer::registerEvents() {
    onClick("Btn_return", [this] { returnClickHandle(); });
    onClick("Btn_quit", [this] { quitClickHandle(); });
}

void FightPauseLayer::returnClickHandle() {
    if (resume_) resume_();
}

// The callback is not run on this path, so the director has to be resumed here.
void FightPauseLayer::quitClickHandle() {
    the<FightManager>().LeaveFight();
    the<Director>().resume();
}

}  // namespace nf::fight
