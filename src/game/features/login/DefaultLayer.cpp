/*
 * Plays a list of pictures over the whole window, then hands control to a callback or to the scene
 * that nextScene picks. After start() has shown the first picture, a one-shot timer begins
 * runSequence. Its last action advances the index, shows the next picture and calls runSequence
 * again until the list is used up. The picture index and the current image carry the state between
 * these steps, and the way out is through leave().
 */
#include "game/features/login/DefaultLayer.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/Director.h"
#include "framework/core/ErrorTrap.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/platform/QKClientResourceUpdate.h"
#include "game/Startup.h"
#include "game/common/BaseScene.h"
#include "game/data/BaseDataManager.h"
#include "game/data/LoginTables.h"
#include "widgets/QKImage.h"

namespace nf::login {

DefaultLayer::DefaultLayer(std::vector<std::string> pictures, std::function<void()> onLeave)
    : pictures_(std::move(pictures)), onLeave_(std::move(onLeave)) {
    setClassName("DefaultLayer");
}

std::vector<std::string> DefaultLayer::displayList() {
    std::vector<std::string> names;
    // A failed read is logged and costs only pictures: with an empty list, start() goes straight
    // to its short exit delay.
    try {
        for (const auto& row : data::db().table<data::DefultDisplayTable>()) names.push_back(row.name);
    } catch (const std::exception& e) {
        logError(std::string("DefaultLayer: no display list: ") + e.what());
    }
    return names;
}

std::string DefaultLayer::nextScene() {
    // The package updater's screen where the build has that updater, else the classic one; where the client has no
    // update screen at all, the road goes on at the login screen.
    const StartupScenes scenes;
    const bool packages = Game::current().find<QKClientResourceUpdate>() != nullptr;
    const std::string& update = packages ? scenes.updateWithResources : scenes.update;
    if (SceneManager::hasScene(update)) return update;
    return scenes.login;
}

void DefaultLayer::start() {
    auto& director = the<Director>();
    picIndex_ = 1;
    // Even with no pictures the exit waits for a timer, so the scene is not changed while the
    // caller is still inside start().
    if (pictures_.empty()) {
        timer_ = director.addTimer(
            scope_, kEmptyDelayMs, 1, [this](double) { leave(); }, nullptr);
        return;
    }
    showPicture();
    timer_ = director.addTimer(
        scope_, kFirstHoldMs, 1,
        [this](double) {
            timer_.reset();
            runSequence();
        },
        nullptr);
}

void DefaultLayer::showPicture() {
    if (showImage_) showImage_->removeFromParent();
    const Size win = the<SceneManager>().stack().getWinSize();
    showImage_ = QKImage::create();
    // picIndex_ counts from 1 and the vector from 0, so picture 1 is element 0.
    showImage_->setTexture(pictures_[static_cast<std::size_t>(picIndex_ - 1)]);
    showImage_->setPosition({win.width / 2, win.height / 2});
    // Stretched to the window in both directions, whatever the picture's own shape.
    const Size own = showImage_->getContentSize();
    // Guards the division: a picture without a size keeps its scale, while one 500 wide in a
    // window 1000 wide gets 2.
    if (own.width > 0 && own.height > 0) {
        showImage_->setScaleX(win.width / own.width);
        showImage_->setScaleY(win.height / own.height);
    }
    addChild(showImage_);
}

void DefaultLayer::runSequence() {
    using namespace engine;
    auto image = showImage_;
    const NodeRef self = shared();
    // The action holds a reference it must lock first, so a callback that finds the layer gone
    // does nothing.
    auto next = std::make_shared<CallFunc>([self] {
        auto layer = self.lock<DefaultLayer>();
        if (!layer) return;
        if (layer->showImage_) layer->showImage_->stopAllActions();
        ++layer->picIndex_;
        // With three pictures the index reaches 4 after the last fade, and the splash ends.
        if (layer->picIndex_ > layer->picNum()) return layer->leave();
        layer->showPicture();
        layer->runSequence();
    });
    auto fadeOut = std::make_shared<FadeTo>(kFadeSeconds, 0);
    // The first picture has already stood visible during the hold, so it only fades out; later
    // ones start transparent.
    if (picIndex_ == 1) {
        image->runAction(Sequence::create(FiniteActionPtr(fadeOut), FiniteActionPtr(next)));
        return;
    }
    image->setOpacity(0);
    auto fadeIn =
        std::make_shared<EaseAction>(std::make_shared<FadeTo>(kFadeSeconds, 255), Ease{EaseType::In, kEaseRate});
    image->runAction(Sequence::create(FiniteActionPtr(fadeIn), FiniteActionPtr(fadeOut), FiniteActionPtr(next)));
}

void DefaultLayer::leave() {
    // The flag is set before handing over, so a second call cannot hand over twice.
    if (left_) return;
    left_ = true;
    timer_.reset();
    if (onLeave_)
        onLeave_();
    else
        the<SceneManager>().changeScene(nextScene());
}

void DefaultLayer::onExit() {
    scope_.clear();  // the pending start timer
    timer_.reset();
    QKPanel::onExit();
}

}  // namespace nf::login
