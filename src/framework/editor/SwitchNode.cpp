#include "framework/editor/SwitchNode.h"

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Tween.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

constexpr Color3 kTrack{0, 0, 0}, kBlock{0, 255, 255}, kText{255, 255, 255};
constexpr std::uint8_t kTrackOpacity = 50, kBlockOpacity = 160;
constexpr float kTextSize = 14;
constexpr int kLabelZ = 1;

std::shared_ptr<QKLabel> stateLabel(const char* text, Vec2 centre) {
    auto label = QKLabel::create();
    label->setText(text);
    label->setFontSize(kTextSize);
    label->setColor(kText);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(centre);
    return label;
}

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
    setBackGroundColor(kTrack);
    setBackGroundColorOpacity(kTrackOpacity);
    auto block = QKPanel::create();
    block->setSize({size.width / 2, size.height});
    block->setBackGroundColorType(BackGroundColorType::Solid);
    block->setBackGroundColor(kBlock);
    block->setBackGroundColorOpacity(kBlockOpacity);
    // On: the block covers the left half, under "ON"; off: the right half, under "OFF".
    block->setPosition({initial ? 0 : size.width / 2, 0});
    block_ = block.get();
    addChild(block);
    auto on = stateLabel("ON", {size.width / 4, size.height / 2});
    auto off = stateLabel("OFF", {size.width * 3 / 4, size.height / 2});
    onLabel_ = on.get(), offLabel_ = off.get();
    addChild(on, kLabelZ);
    addChild(off, kLabelZ);
    setTouchEnabled(true);
    addZQListener(QKWIDGET_CLICK, [this](QKWidget&) {
        if (canTouch) changeState();
    });
}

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
    auto tween = std::make_shared<Tween>();
    tween->target = engine::NodeRef(block_->shared_from_this());
    TweenStep slide;
    slide.duration = kSlideSeconds;
    slide.xBy = (curState ? -1.0 : 1.0) * getSize().width / 2;
    tween->steps.push_back(slide);
    // The slide may outlive the switch: it then finds nothing to give the touch back to.
    tween->onComplete = [self = std::weak_ptr<engine::Node>(shared())](engine::Node&) {
        if (auto node = self.lock()) static_cast<SwitchNode&>(*node).canTouch = true;
    };
    if (auto* director = Game::current().find<Director>())
        director->toTween(tween);
    else
        block_->setPositionX(block_->getPositionX() + static_cast<float>(*slide.xBy)), canTouch = true;
    if (callback_) callback_(curState);
}

}  // namespace nf
