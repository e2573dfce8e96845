/*
 * Builds short-lived toasts, sizes their background to the text and animates them until they
 * remove themselves. toastMessage clears a replaceable older toast from the current scene, makes
 * the new one, lays it out and calls beginToast, which attaches it to the scene and runs one
 * action sequence. The node name links these steps: beginToast sets it, and the next toastMessage
 * finds the old toast by it. A toast leaves at the end of its sequence, when a newer one replaces
 * it, or when its scene exits.
 */
#include "game/common/ToastMessage.h"

#include <algorithm>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/SceneManager.h"
#include "framework/core/StringUtils.h"
#include "game/common/BaseScene.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
constexpr float kRise = 80;       // the toast settles this far above where it starts
constexpr float kTopMargin = 50;  // and never closer to the window's top
constexpr float kTextSize = 28;
constexpr float kMinWidth = 400;
constexpr int kFullWidthCharacters = 20;
constexpr const char* kNodeName = "ToastMessage";
constexpr const char* kOldNodeName = "ToastMessage_old";

// Expects a fraction from 0 to 1; the added half rounds to the nearest step, so 0.2 gives 51.
std::uint8_t alpha(double fraction) { return static_cast<std::uint8_t>(fraction * 255 + 0.5); }

// Falls back to 960 x 640 while no game or no SceneManager exists, so positions can still be
// computed.
Size windowSize() {
    auto* scenes = Game::exists() ? Game::current().find<SceneManager>() : nullptr;
    return scenes ? scenes->stack().getWinSize() : Size{960, 640};
}
}  // namespace

// Over a layout 800 wide, 15 characters give 800 * 15 / 20 = 600, 30 are capped at 800 and 5 are
// raised from 200 to 400. The minimum is applied last, so it wins even over a layout narrower than
// 400.
float toastWidth(float layoutWidth, int characters) {
    return std::max(std::min(layoutWidth * static_cast<float>(characters) / kFullWidthCharacters, layoutWidth),
                    kMinWidth);
}

ToastMessage::ToastMessage(std::string layout, int showType) : BaseLayer(std::move(layout)), showType_(showType) {
    setClassName("ToastMessage");
}

ToastMessage::ToastMessage(LayerPtr content, int showType) : showType_(showType), content_(std::move(content)) {
    setClassName("ToastMessage");
}

void ToastMessage::initLayer() {
    // A wrapped screen becomes a child and the toast itself gets no layout; otherwise the toast
    // loads its own.
    if (content_) {
        addLayer(content_);
        init(std::string_view{});
    } else {
        init(layoutPath());
    }
    // The sequence fades only the toast node; without cascading, its text and background would
    // keep their opacity.
    setCascadeOpacityEnabled(true);
}

// Starts kRise low so that the rise ends at the centre: in a window 640 high, 240 + 80 = 320.
Vec2 ToastMessage::defaultPosition() {
    const Size win = windowSize();
    return {win.width / 2, win.height / 2 - kRise};
}

// The position must be set before this call, because the whole path is computed from it here.
void ToastMessage::beginToast() {
    setLocalZOrder(kZOrder);
    setName(toastName_);
    if (!getParent()) {
        if (auto* scene = currentScene()) scene->addLayer(std::static_pointer_cast<BaseLayer>(shared()));
    }
    const float x = getPositionX();
    // In a window 640 high the limit is 590: a start at 240 settles at 320, one at 560 at 590
    // instead of 640.
    const float target = std::min(getPositionY() + kRise, windowSize().height - kTopMargin);
    setOpacity(150);

    using namespace engine;
    // The sequence runs on the toast itself, so its last step holds only a weak reference and does
    // nothing if the toast is already gone.
    const NodeRef self = shared();
    auto remove = std::make_shared<CallFunc>([self] {
        auto toast = self.lock<ToastMessage>();
        if (!toast) return;
        if (auto* parent = dynamic_cast<BaseLayer*>(toast->getParent()))
            parent->removeLayer(*toast);
        else
            toast->removeFromParent();
    });
    std::shared_ptr<Sequence> tween;
    if (showType_ == TYPE_SHOW_TO_HIDE) {
        // Stays where it was placed for 2 seconds, dims to alpha 51 within one more and is then
        // removed without fading out fully.
        tween = Sequence::create(FiniteActionPtr(std::make_shared<DelayTime>(2.0)),
                                 FiniteActionPtr(std::make_shared<FadeTo>(1.0, alpha(0.2))), FiniteActionPtr(remove));
    } else {
        // Takes 1.6 seconds in all, 1 of them the hold. Each Spawn moves and fades together; the
        // small steps around target make the bounce before the last 100 upwards.
        tween = Sequence::create(
            FiniteActionPtr(Spawn::create(FiniteActionPtr(std::make_shared<MoveTo>(0.1, Vec2{x, target})),
                                          FiniteActionPtr(std::make_shared<FadeTo>(0.1, alpha(0.9))))),
            FiniteActionPtr(std::make_shared<MoveTo>(0.05, Vec2{x, target + 2})),
            FiniteActionPtr(std::make_shared<MoveTo>(0.05, Vec2{x, target - 1})),
            FiniteActionPtr(std::make_shared<FadeTo>(0.1, alpha(1))), FiniteActionPtr(std::make_shared<DelayTime>(1.0)),
            FiniteActionPtr(Spawn::create(FiniteActionPtr(std::make_shared<MoveTo>(0.1, Vec2{x, target - 4})),
                                          FiniteActionPtr(std::make_shared<FadeTo>(0.1, alpha(0.7))))),
            FiniteActionPtr(std::make_shared<MoveTo>(0.1, Vec2{x, target + 2})),
            FiniteActionPtr(Spawn::create(FiniteActionPtr(std::make_shared<MoveTo>(0.1, Vec2{x, target + 100})),
                                          FiniteActionPtr(std::make_shared<FadeTo>(0.1, alpha(0))))),
            FiniteActionPtr(remove));
    }
    runAction(tween);
}

void ToastMessage::onSceneExit() {
    BaseLayer::onSceneExit();
    // Comes last, as leaving the parent may release the last reference to this toast.
    if (auto* parent = dynamic_cast<BaseLayer*>(getParent())) parent->removeLayer(*this);
}

void ToastMessage::removeUI() {
    BaseLayer::removeUI();
    stopAllActions();
}

ToastMessage* toastMessage(std::string_view text, std::optional<Vec2> position, std::optional<Size> bgSize,
                           std::optional<int> showType, bool forceNew) {
    BaseScene* scene = currentScene();
    // Callers get null when no scene can take the toast.
    if (!scene || scene->isLeft()) return nullptr;
    if (auto* old = dynamic_cast<ToastMessage*>(scene->findDescendant(kNodeName))) {
        // Without a show type an older toast of either type gives way; with one, a toast of the
        // other type stays beside the new one.
        if ((!showType || *showType == old->showType()) && !forceNew) {
            // Pushed aside: it goes at once rather than lying hidden in the scene until the scene ends.
            old->setName(kOldNodeName);
            old->setVisible(false);
            old->stopAllActions();
            if (auto* parent = dynamic_cast<BaseLayer*>(old->getParent()))
                parent->removeLayer(*old);
            else
                old->removeFromParent();
        }
    }
    auto toast =
        makeLayer<ToastMessage>(std::string(ToastMessage::kLayout), showType.value_or(ToastMessage::TYPE_MOVE_TO_UP));
    toast->setPosition(position.value_or(ToastMessage::defaultPosition()));
    auto* label = toast->find<QKLabel>("text");
    label->setText(std::string(text));
    label->setFontSize(kTextSize);
    auto* bg = toast->find<QKWidget>("bg");
    Size size = bg->getSize();
    size.width = toastWidth(size.width, text::utf8len(text));
    // A given size replaces both width and height, and the 400 minimum no longer applies.
    if (bgSize) size = *bgSize;
    bg->setSize(size);
    // Puts the bottom edge at the root's zero whatever the anchor: height 60 with anchor 0.5 gives
    // y 30.
    bg->setPositionY(size.height * bg->getAnchorPoint().y);
    label->setPosition({size.width / 2, size.height / 2});
    // Centred on the toast's position.
    auto* root = toast->ui();
    root->setSize(size);
    root->setPosition({-size.width / 2, -size.height / 2});
    toast->beginToast();
    // The pointer does not own the toast, which goes when its animation ends, so it should not be
    // kept.
    return toast.get();
}

}  // namespace nf
