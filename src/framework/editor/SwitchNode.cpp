#include "framework/editor/SwitchNode.h"

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Tween.h"

namespace nf {
namespace {

constexpr Color3 kOnTrack{58, 140, 96}, kOffTrack{70, 62, 56}, kBlock{243, 233, 210};
constexpr std::uint8_t kTrackOpacity = 255;

}  // namespace

std::shared_ptr<SwitchNode> SwitchNode::create(Size size, Callback callback, bool initial) {
    auto node = std::make_shared<SwitchNode>(size, std::move(callback), initial);
    // The callback hears the state the switch starts in.
    if (node->callback_) node->callback_(node->curState);
    return node;
}

SwitchNode::SwitchNode(Size size, Callback callback, bool initial)
    : isOn(initial), curState(initial), callback_(std::move(callback)) {
    setClassName("SwitchNode");
    setSize(size);
    setBackGroundColorType(BackGroundColorType::Solid);
    setBackGroundColorOpacity(kTrackOpacity);
    auto block = QKPanel::create();
    block->setSize({size.width / 2, size.height});
    block->setBackGroundColorType(BackGroundColorType::Solid);
    block->setBackGroundColor(kBlock);
    block->setBackGroundColorOpacity(kTrackOpacity);
    // On: the block covers the left half; off: the right half.
    block->setPosition({initial ? 0 : size.width / 2, 0});
    block_ = block.get();
    addChild(block);
    paint();
    setTouchEnabled(true);
    addZQListener(QKWIDGET_CLICK, [this](QKWidget&) {
        if (canTouch) changeState();
    });
}

void SwitchNode::paint() { setBackGroundColor(curState ? kOnTrack : kOffTrack); }

void SwitchNode::changeState() {
    isOn = !isOn;
    work();
}

void SwitchNode::on() {
    if (isOn) return;
    isOn = true;
    work();
}

void SwitchNode::off() {
    if (!isOn) return;
    isOn = false;
    work();
}

void SwitchNode::work() {
    if (curState == isOn) return;
    curState = isOn;
    canTouch = false;
    paint();
    auto tween = std::make_shared<Tween>();
    tween->target = engine::NodeRef(block_->shared_from_this());
    TweenStep slide;
    slide.duration = kSlideSeconds;
    slide.xBy = (curState ? -1.0 : 1.0) * getSize().width / 2;
    tween->steps.push_back(slide);
    tween->onComplete = [this](engine::Node&) { canTouch = true; };
    if (auto* director = Game::current().find<Director>())
        director->toTween(tween);
    else
        block_->setPositionX(block_->getPositionX() + static_cast<float>(*slide.xBy)), canTouch = true;
    if (callback_) callback_(curState);
}

}  // namespace nf
