// What the player sees of a guide step: the guide panel over the screen, the dark mask with its hole and corner
// frames, the tip bubble, the pointing hand and the skip button; the button-unlock flight and the picture panel.
#include <algorithm>
#include <cstdint>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/FeatureCalls.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/features/guide/GuideLayout.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/tasks/TaskManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::guide {

namespace {

constexpr int kPanelZ = 10000, kTipZ = 10, kTipTag = 100, kHandZ = 11, kSkipZ = 100;
constexpr float kTipFont = 20;
constexpr std::string_view kPanelKey = "guidePanel_bg";
constexpr std::string_view kFrame = "ui_new/common/guide_kuang.png";
constexpr std::uint8_t kMaskOpacity = 80;  // of 255
constexpr std::string_view kSkip = "ui_new/common/tiaoguo.png";
constexpr std::string_view kHand = "guide";
/// The screen hook of the line-up's put step.
constexpr int kPutHeroCall = 2;
constexpr data::GuidePair kDefaultBgSize{890, 564}, kDefaultBgPos{0, -30};
constexpr double kFlyDelay = 0.375, kFlySeconds = 1, kPopUp = 0.125, kPopDown = 0.25, kPop = 1.26;
constexpr double kBottomDelay = 0.25, kBottomFade = 2.125;
constexpr float kConfirmGap = 3;
constexpr int kLongTimeZ = 200;
constexpr std::string_view kLongTimeName = "longTimeGuideLayer";
constexpr float kTailHalf = 17;  // half the bubble's tail: the text stands in the body above it
/// How far a bubble's tail reaches: a tip standing farther from its widget has no tail, and the hand alone points.
constexpr float kTailReach = 160;

Size windowSize() { return the<SceneManager>().stack().getWinSize(); }

/// A widget's anchor point in another node's space.
Vec2 anchorIn(const QKWidget& widget, const engine::Node& space) {
    const engine::Node* parent = widget.getParent();
    const Vec2 world = parent ? parent->convertToWorldSpace(widget.getPosition()) : widget.getPosition();
    return space.convertToNodeSpace(world);
}

/// Where a picture placed at a point stands wholly inside the window: a tip placed beside a button near the
/// window's edge, by a table written for another width, is moved back in rather than cut off by the edge.
Vec2 insideWindow(const QKImage& picture, Vec2 at, Size window) {
    const Size size = picture.getSize();
    const Vec2 anchor = picture.getAnchorPoint();
    const auto within = [](float v, float below, float above, float room) {
        // A picture larger than the window keeps its place.
        return below > room - above ? v : std::clamp(v, below, room - above);
    };
    return {within(at.x, anchor.x * size.width, (1 - anchor.x) * size.width, window.width),
            within(at.y, anchor.y * size.height, (1 - anchor.y) * size.height, window.height)};
}

/// Solid black at the mask's opacity over the area, drawn as a colour and not as a stretched picture, so that the
/// pieces meet without a lighter seam; it takes the touches that land on it.
std::shared_ptr<QKPanel> dimPanel(Size size) {
    PanelOptions dark;
    dark.backColor = Color3{0, 0, 0};
    dark.size = size;
    auto piece = QKPanel::create(dark);
    piece->setBackGroundColorOpacity(kMaskOpacity);
    piece->setTouchEnabled(true);
    return piece;
}

}  // namespace

std::shared_ptr<QKPanel> PlayerGuideManager::guidePanel() const {
    const auto it = node_.find(kPanelKey);
    return it == node_.end() ? nullptr : it->second.lock<QKPanel>();
}

void PlayerGuideManager::setGuideVisible(bool visible) {
    if (auto panel = guidePanel()) panel->setVisible(visible);
}

std::shared_ptr<QKPanel> PlayerGuideManager::getGuidePanelBg(BaseLayer& top) {
    auto panel = QKPanel::create();
    panel->setName(std::string(kPanelKey));
    panel->setSize(windowSize());
    panel->setAnchorPoint({0, 0});
    panel->setPosition(top.convertToNodeSpace({0, 0}));
    panel->setTouchEnabled(false);
    top.addChild(panel, kPanelZ);
    node_[std::string(kPanelKey)] = panel;
    return panel;
}

void PlayerGuideManager::shieldWhileWaiting(BaseLayer& top) {
    auto shield = QKPanel::create();
    shield->setName("guideWaitShield");
    shield->setSize(windowSize());
    shield->setAnchorPoint({0, 0});
    shield->setPosition(top.convertToNodeSpace({0, 0}));
    shield->setTouchEnabled(true);
    top.addChild(shield, kPanelZ);
    waitShield_ = engine::NodeRef(shield);
}

void PlayerGuideManager::removePanelBg() {
    stopSkipTimer();
    stepWatchScope_.clear();
    for (auto& [key, ref] : node_)
        if (auto node = ref.lock()) node->removeFromParent();
    node_.clear();
}

void PlayerGuideManager::showForceLayer(QKPanel& panel, const StepRow& step, BaseLayer& top) {
    if (!step.isForce()) return;
    const Size win = windowSize();
    std::optional<Box> hole;
    if (step.rect) {
        const auto& r = *step.rect;
        hole = Box{float(r[0]), float(r[1]), float(r[2]), float(r[3])};
    } else if (QKWidget* widget = getWidgetByName(top, widgetPathOf(step))) {
        const Vec2 at = anchorIn(*widget, panel);
        const Size size = widget->getSize();
        const Vec2 anchor = widget->getAnchorPoint();
        hole = Box{at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width, size.height};
    }
    if (!hole) {
        auto all = dimPanel(win);
        all->setAnchorPoint({0, 0});
        all->setPosition(0, 0);
        panel.addChild(all);
        return;
    }
    hole->x += float(step.shift[0]);
    hole->y += float(step.shift[1]);
    hole->w += float(step.shift[2]);
    hole->h += float(step.shift[3]);
    for (const MaskPiece& p : maskPieces(*hole, win.width, win.height)) {
        // Placed by its lower-left corner: the same area as the piece's anchor at its position.
        auto piece = dimPanel({p.w, p.h});
        piece->setAnchorPoint({0, 0});
        piece->setPosition(p.x - p.ax * p.w, p.y - p.ay * p.h);
        panel.addChild(piece);
    }
    for (const CornerFrame& f : cornerFrames(*hole, win.width, win.height)) {
        auto frame = QKImage::create(kFrame);
        frame->setAnchorPoint({0, 1});
        frame->setPosition(f.x, f.y);
        // Mirrored about its anchor, each frame hugs its corner of the hole.
        frame->setScaleX(f.flipX ? -1.0f : 1.0f);
        frame->setScaleY(f.flipY ? -1.0f : 1.0f);
        panel.addChild(frame);
    }
}

void PlayerGuideManager::showEffect(QKPanel& panel, const StepRow& step, BaseLayer& top) {
    Vec2 anchor{0, 0};
    if (QKWidget* widget = getWidgetByName(top, widgetPathOf(step))) anchor = anchorIn(*widget, panel);
    if (step.rect) anchor = {float((*step.rect)[0]), float((*step.rect)[1])};
    if (!step.tip.empty()) {
        const TipLook look = tipLook(characterCount(step.tip));
        const std::string kind = std::string("ui_new/guide/") + (look.big ? "big" : "small") + "guidebg";
        auto image = QKImage::create(kind + "_" + (step.right != 0 ? "r" : "l") + ".png");
        const data::GuidePair at = step.tipPos.value_or(data::GuidePair{});
        const Vec2 placed{anchor.x + float(at.x), anchor.y + float(at.y)};
        const Vec2 centre = insideWindow(*image, placed, panel.getSize());
        // A tip placed below its widget (a button at the top of the window, with no room above it) hangs from it:
        // the bubble stands upside down, its tail pointing up, and its text upright.
        const bool below = at.y < 0;
        // One placed beyond its tail's reach, where the widget leaves no room near it (a popup's list row with
        // another row's button under it), stands apart without a tail.
        bool tailed = true;
        if (QKWidget* widget = getWidgetByName(top, widgetPathOf(step))) {
            const Rect box = widget->getWorldBoundingBox();
            const Vec2 low = panel.convertToNodeSpace({box.minX(), box.minY()}),
                       high = panel.convertToNodeSpace({box.maxX(), box.maxY()});
            const float half = image->getSize().height / 2;
            tailed = (below ? low.y - (centre.y + half) : centre.y - half - high.y) <= kTailReach;
        }
        if (!tailed) image = QKImage::create(kind + ".png");
        image->setPosition(tailed ? centre : insideWindow(*image, placed, panel.getSize()));
        if (below && tailed) image->setScaleY(-1);
        image->setTag(kTipTag);
        panel.addChild(image, kTipZ);
        auto text = QKLabel::create();
        text->setFontSize(kTipFont);
        text->setFontFillColor(Color3{255, 255, 255});
        text->setTextAreaSize({look.textW, look.textH});
        text->setTextHorizontalAlignment(TextHAlign::Center);
        text->setTextVerticalAlignment(TextVAlign::Center);
        text->setText(step.tip);
        text->setAnchorPoint({0.5f, 0.5f});
        // The bubble's art leaves its tail below the text, which stands in the middle of the body; in the big
        // bubble the rows sit a little higher the fewer they are.
        const Size size = image->getSize();
        const float lift = look.big ? -(look.textY + 80) : 0;
        text->setPosition(size.width / 2, size.height / 2 + (tailed ? kTailHalf + lift : 0));
        if (below && tailed) text->setScaleY(-1);
        image->addChild(text);
    }
    // The line-up's put step lets the new hero go onto one free cell only: the hand stands on that cell, so the
    // drag it shows is one the editor takes.
    Vec2 hand = anchor;
    if (step.specialCall == kPutHeroCall)
        if (QKWidget* cell = getWidgetByName(top, "panel_item" + std::to_string(putHeroCell(world)))) {
            const Rect box = cell->getWorldBoundingBox();
            hand = panel.convertToNodeSpace({box.minX() + box.size.width / 2, box.minY() + box.size.height / 2});
        }
    showhandEffect(panel, step, hand.x, hand.y);
}

void PlayerGuideManager::showhandEffect(engine::Node& parent, const StepRow& step, float x, float y) {
    if (step.hand_eff == "no") return;
    auto* widget = dynamic_cast<QKWidget*>(&parent);
    if (!widget) return;
    const std::string name = "effect/" + (step.hand_eff.empty() ? std::string(kHand) : step.hand_eff);
    const data::GuidePair at = step.handPos.value_or(data::GuidePair{});
    auto* hand = kit::EffectPlayer::play(
        *widget, name, {.at = {x + float(at.x), y + float(at.y)}, .z = kHandZ, .index = step.hand_index});
    if (hand && step.rotation != 0) hand->setRotation(float(step.rotation));
}

void PlayerGuideManager::addLongTimeGuide(engine::Node& parent, QKWidget* widget, int number, bool show) {
    const std::string name = std::string(kLongTimeName) + std::to_string(number);
    if (engine::Node* old = Director::getChildByName(&parent, name)) old->removeFromParent();
    if (!show || !widget) return;
    auto marker = QKPanel::create();
    marker->setName(name);
    marker->setAnchorPoint({0, 0});
    marker->setTouchEnabled(false);
    parent.addChild(marker, kLongTimeZ);
    const engine::Node* space = widget->getParent() ? widget->getParent() : &parent;
    const Vec2 at = parent.convertToNodeSpace(space->convertToWorldSpace(widget->getPosition()));
    const Size size = widget->getSize();
    const Vec2 anchor = widget->getAnchorPoint();
    const Box box{at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width, size.height};
    for (const CornerFrame& f : cornerFrames(box)) {
        auto frame = QKImage::create(kFrame);
        frame->setAnchorPoint({0, 1});
        frame->setPosition(f.x, f.y);
        frame->setScaleX(f.flipX ? -1.0f : 1.0f);
        frame->setScaleY(f.flipY ? -1.0f : 1.0f);
        marker->addChild(frame);
    }
    marker->setScaleX(parent.getScaleX());
    kit::EffectPlayer::play(*marker, "effect/" + std::string(kHand), {.at = at, .z = kHandZ});
}

void PlayerGuideManager::addSkipButton(QKPanel& panel) {
    auto button = QKButton::create(std::string(kSkip));
    button->setAnchorPoint({1, 1});
    const Size win = windowSize();
    button->setPosition(panel.convertToNodeSpace({win.width, win.height}));
    button->addZQListener(QKWIDGET_CLICK, [this] { onSkip(); });
    button->setName("btn_guide_skip");
    panel.addChild(button, kSkipZ);
}

// ---- button unlock -----------------------------------------------------------------------------------------------

void PlayerGuideManager::showAnimation(const StepRow& step, bool saveAtStart) {
    BaseLayer* top = getTopLayer();
    QKWidget* widget = top && step.hasWidget() ? getWidgetByName(*top, step.widget_name) : nullptr;
    if (!widget || step.picture.empty()) return;
    removePanelBg();
    beginCallBack(step);
    // A function-open guide counts as done from its first step, whatever kind of step that is.
    saveGuideStep(step.isSave() || saveAtStart);
    auto panel = getGuidePanelBg(*top);
    panel->setTouchEnabled(true);
    const Size win = windowSize();
    const data::GuidePair from = step.effectPos.value_or(data::GuidePair{});
    auto holder = QKPanel::create();
    holder->setSize({1, 1});
    holder->setAnchorPoint({0, 0});
    holder->setPosition(win.width / 2 + float(from.x), win.height / 2 + float(from.y));
    panel->addChild(holder);
    auto* bottom = kit::EffectPlayer::play(*holder, "function_open_bottom", {.loop = false});
    if (bottom) bottom->stopAllActions(), bottom->setVisible(false);
    auto picture = QKImage::create(step.picture);
    picture->setAnchorPoint({0.5f, 0.5f});
    holder->addChild(picture);
    kit::EffectPlayer::play(*holder, "function_open_top", {.loop = false});
    if (top->className() == "MenuLayer") dispatch(BUTTON_OPEN, widget);
    const Vec2 target = anchorIn(*widget, *panel);
    const engine::NodeRef revealed = widget->shared_from_this();
    holder->runAction(engine::Sequence::create(std::make_shared<engine::DelayTime>(kFlyDelay),
                                               std::make_shared<engine::MoveTo>(kFlySeconds, target),
                                               std::make_shared<engine::CallFunc>([this, revealed] {
                                                   if (auto w = revealed.lock()) w->setVisible(true);
                                                   showNextGuideStep();
                                               })));
    picture->runAction(engine::Sequence::create(std::make_shared<engine::ScaleTo>(kPopUp, float(kPop)),
                                                std::make_shared<engine::ScaleTo>(kPopDown, 1.0f)));
    if (bottom) {
        const engine::NodeRef ref = bottom->shared_from_this();
        bottom->runAction(engine::Sequence::create(std::make_shared<engine::DelayTime>(kBottomDelay),
                                                   std::make_shared<engine::CallFunc>([ref] {
                                                       if (auto b = ref.lock<QKArmature>()) {
                                                           b->setVisible(true);
                                                           b->playByIndex(0, -1, 0, 0);
                                                       }
                                                   }),
                                                   std::make_shared<engine::FadeTo>(kBottomFade, 0)));
    }
}

// ---- the picture panel -------------------------------------------------------------------------------------------

void PlayerGuideManager::showDrawing(const StepRow& step, bool saveAtStart) {
    BaseLayer* top = getTopLayer();
    if (!top || step.picture.empty()) return;
    removePanelBg();
    beginCallBack(step);
    // A function-open guide counts as done from its first step, whatever kind of step that is.
    saveGuideStep(step.isSave() || saveAtStart);
    auto panel = getGuidePanelBg(*top);
    panel->setTouchEnabled(true);
    const Size win = windowSize();
    if (step.isgray != 0) {
        auto veil = dimPanel(win);
        veil->setAnchorPoint({0, 0});
        panel->addChild(veil);
    }
    const data::GuidePair size = step.bgSize.value_or(kDefaultBgSize), bgAt = step.bgPos.value_or(kDefaultBgPos),
                          picAt = step.picPos.value_or(data::GuidePair{});
    auto frame = QKImage::create("ui_new/guide/bg_haibao.png");
    frame->setSize({float(size.x), float(size.y)});
    frame->setPosition(win.width / 2 + float(bgAt.x), win.height / 2 + float(bgAt.y));
    panel->addChild(frame);
    auto picture = QKImage::create(step.picture);
    picture->setPosition(win.width / 2 + float(picAt.x), win.height / 2 + float(picAt.y));
    panel->addChild(picture);
    const Size pic = picture->getSize();
    if (step.close_btn != 0) {
        auto close = QKButton::create("ui_new/common/common_close_icon.png");
        close->setName("btn_guide_close");
        close->setAnchorPoint({1, 1});
        close->setPosition(pic.width, pic.height);
        close->addZQListener(QKWIDGET_CLICK, [this] { showNextGuideStep(); });
        picture->addChild(close);
    }
    auto confirm = QKButton::create(step.goto_name.empty() ? "ui_new/guide/btn_zhidaole.png" : step.goto_name);
    confirm->setName("btn_guide_ok");
    confirm->setAnchorPoint({0.5f, 1});
    confirm->setPosition(pic.width / 2, -kConfirmGap);
    const tasks::TaskJump jump{step.taskType, step.target_value};
    confirm->addZQListener(QKWIDGET_CLICK, [this, jump] {
        if (jump.type != 0)
            openFeature<tasks::TaskManager>("tasks",
                                            [jump](tasks::TaskManager& tasks) { tasks.CanGoToLayer(jump, true); });
        showNextGuideStep();
    });
    picture->addChild(confirm);
}

}  // namespace nf::guide
