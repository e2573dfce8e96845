/*
 * Shows one line of dialogue and calls read_ when it is tapped or its automatic wait runs out.
 * Both ways meet in onNextClickHandle, and a new line drops the wait of the one before.
 */
#include "game/fight/view/MoiveTipLayer.h"

#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/MoiveScript.h"
#include "widgets/QKPanel.h"

namespace nf::fight {

MoiveTipLayer::MoiveTipLayer(std::function<void()> read, std::function<bool()> autoPlay)
    : BaseLayer(std::string(kit::StoryLine::kLayout)), read_(std::move(read)), autoPlay_(std::move(autoPlay)) {
    setClassName("MoiveTipLayer");
}

void MoiveTipLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Over the whole window, clear: the movie plays on behind the words.
    auto* background = find<QKPanel>("panel_bg");
    background->setSize(the<SceneManager>().stack().getWinSize());
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    background->setBackGroundColorOpacity(0);
}

void MoiveTipLayer::registerEvents() {
    onClick("panel_bg", [this] { onNextClickHandle(); });
}

void MoiveTipLayer::showTip(const data::MoiveCommand& command) {
    line_.show(*this, {command.position, command.image, command.name, command.content, command.sound});
    // A wait left from the earlier line would read this one on too early.
    if (movieDelayTimer_ != 0) the<Director>().removeTimer(movieDelayTimer_);
    movieDelayTimer_ = 0;
    if (!autoPlay_ || !autoPlay_()) return;
    const double constant = data::ConstantData().getValue("OneKeyAutoTalkWait");
    const double waitMs = constant > 0 ? constant : kDefaultAutoTalkMs;
    movieDelayTimer_ = addTimer(waitMs, 1, [this](double) {
        // Cleared first, so the handler does not try to remove the timer that is just firing.
        movieDelayTimer_ = 0;
        onNextClickHandle();
    });
}

void MoiveTipLayer::onNextClickHandle() {
    // Done before read_(), which may show the next line within the same call and start a new wait
    // that must survive.
    if (movieDelayTimer_ != 0) the<Director>().removeTimer(movieDelayTimer_);
    movieDelayTimer_ = 0;
    if (read_) read_();
}

}  // namespace nf::fight
