/*
 * Builds a hidden panel inside a touch-sensitive corner pane on the notification node and fills
 * its labels with engine, texture, memory and traffic figures. Opening it starts the refresh
 * timer, the per-frame counter and the debug model, and closing it stops all three. The frame
 * handler works out the rate on its own and refresh() just prints the latest result, so the two
 * run at different paces. Labels and the close button are looked up by name once, in the
 * constructor, and one the layout lacks is skipped.
 */
#include "framework/editor/DebugPanel.h"

#include <cstdio>
#include <functional>

#include "engine/Application.h"
#include "engine/Armature.h"
#include "engine/Assets.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "framework/core/SmallUtils.h"
#include "framework/editor/DebugTools.h"
#include "framework/editor/SwitchNode.h"
#include "framework/platform/QKDeviceInfo.h"
#include "framework/ui/NotificationNode.h"
#include "framework/ui/UIManager.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

constexpr float kTitleHeight = 8, kTitleStart = 5, kTitleGap = 5, kSwitchRight = 2, kSwitchDrop = 4;
constexpr float kTitleFont = 20;
constexpr int kTitleZ = 2;
constexpr std::uint8_t kPaneOpacity = 120;
constexpr Color3 kPaneColour{20, 16, 14}, kTitleColour{243, 233, 210};
constexpr double kRateWindow = 0.2;

/// Adds the visible nodes of a subtree to the figures: 1 images, 2 labels, 4 armatures, 5 bones, 9 particle
/// systems, 10 particles.
void countNodes(const engine::Node& node, std::array<double, 10>& figures) {
    // A hidden node ends the walk here, so its whole subtree stays out of the figures even where a
    // child's own flag says visible.
    if (!node.isVisible()) return;
    if (dynamic_cast<const engine::Sprite*>(&node)) figures[0] += 1;
    if (dynamic_cast<const engine::Label*>(&node)) figures[1] += 1;
    if (const auto* armature = dynamic_cast<const engine::Armature*>(&node)) {
        figures[3] += 1;
        figures[4] += static_cast<double>(armature->getBoneCount());
    }
    if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(&node)) {
        figures[8] += 1;
        figures[9] += static_cast<double>(particles->particleCount());
    }
    for (const auto& child : node.getChildren())
        if (child) countNodes(*child, figures);
}

/// A device memory figure in kilobytes, a trailing "K" or "k" dropped.
double kilobytes(const std::optional<std::string>& text) {
    // Absent text gives 0, and so does text without a leading number, through the exception
    // std::stod throws. "2048K" gives 2048; "2048 kB" does too, because std::stod stops at the
    // first character that is not part of the number.
    if (!text) return 0;
    std::string digits = *text;
    if (!digits.empty() && (digits.back() == 'K' || digits.back() == 'k')) digits.pop_back();
    try {
        return std::stod(digits);
    } catch (const std::exception&) {
        return 0;
    }
}

// The values pass through C variable arguments, so each must have the type its specifier names: a
// double for %d would be undefined behaviour, which is why callers convert with whole(). Output
// beyond 159 characters is cut, and the line stays terminated.
std::string format(const char* pattern, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

}  // namespace

DebugPanel::DebugPanel(Director& director, DebugPanelHooks hooks, engine::Size design)
    : director_(director), hooks_(std::move(hooks)) {
    print({"Debug Panel inited..."});
    debugPanel_ = Game::current().get<UIManager>().createZQModule(kLayout);
    debugPanel_->setVisible(false);
    // The inner pane carries the figures over a dimmed ground.
    if (auto* pane = dynamic_cast<QKPanel*>(debugPanel_->getChildByName("Panel"))) {
        pane->setBackGroundImage("");
        pane->setBackGroundColorType(BackGroundColorType::Solid);
        pane->setBackGroundColor(kPaneColour);
        pane->setBackGroundColorOpacity(kPaneOpacity);
    }
    addSwitches();

    exitBtn_ = dynamic_cast<QKWidget*>(Director::getChildByPath(debugPanel_.get(), "Panel.exitBtn"));
    // A label missing from the layout, or of another class, gets no entry; label() then returns
    // null for it and refresh() passes over that figure.
    for (const std::string_view name : kLabels)
        if (auto* l = dynamic_cast<QKLabel*>(Director::getChildByPath(debugPanel_.get(), "Panel." + std::string(name))))
            labels_.emplace(std::string(name), l);
    if (exitBtn_) exitBtn_->addZQListener(QKWIDGET_CLICK, [this](QKWidget&) { close(); });

    // The opener: the corner at the origin, above every scene; a double tap there opens the panel, and the tap
    // still reaches the screen below.
    touchPanel_ = QKPanel::create();
    touchPanel_->setName("touchPanel");
    touchPanel_->setSize({kOpenerSide, kOpenerSide});
    touchPanel_->setPosition({0, 0});
    touchPanel_->setTouchEnabled(true);
    touchPanel_->setSwallowTouch(false);
    touchPanel_->setDoubleClickEnabled(true);
    touchPanel_->setDoubleClickGap(kDoubleTapGap);
    touchPanel_->addZQListener(QKWIDGET_DOUBLECLICK, [this](QKWidget&) { open(); });
    touchPanel_->addZQListener(QKWIDGET_ENTER, [](QKWidget&) { print({"debug enter"}); });
    touchPanel_->addZQListener(QKWIDGET_CLEANUP, [](QKWidget&) { print({"debug clean"}); });
    touchPanel_->addZQListener(QKWIDGET_EXIT, [](QKWidget&) { print({"debug exit"}); });
    // The panel is a child of the opener, so the two enter and leave the notification node
    // together.
    touchPanel_->addChild(debugPanel_);
    auto* notification = Game::current().find<NotificationNode>();
    if (!notification) notification = &Game::current().emplace<NotificationNode>(design);
    notification->node().addChild(touchPanel_);

    nDebugUpdateTID_ = director_.addTimer(scope_, kRefreshMs, Timers::kForever, nullptr, [this](double) {
        if (isOpen()) refresh();
    });
    // The debug model is still 0 here, so engineFigures() returns nothing and this pass fills just
    // the traffic and texture labels. The close() after it stops the timer added above and needs
    // its id, so it has to follow addTimer.
    refresh();
    close();
}

// The frame handler and the widget listeners capture this. The handler is therefore removed, and
// the opener is taken off the notification node, which holds it as a child and is not owned by
// this panel.
DebugPanel::~DebugPanel() {
    director_.enterFrame().remove(scope_);
    if (touchPanel_) touchPanel_->removeFromParent();
}

void DebugPanel::addSwitches() {
    struct Line {
        std::string_view title;
        bool initial;
        std::function<void(bool)> apply;
    };
    // The outputs are bits, so 3 starts both log switches on and 2 just the second; without the
    // hook the value is 0 and both start off. No hook reports the state of the network log, so its
    // switch starts off.
    const int sinks = hooks_.querySinks ? hooks_.querySinks() : 0;
    // Builds the action for one log switch. The inner lambda copies the output number and the two
    // message pointers, because it is called after addSwitches() has returned; the messages are
    // string literals, so the pointers stay valid.
    const auto sink = [this](int output, const char* on, const char* off) {
        return [this, output, on, off](bool state) {
            if (hooks_.enableSink) hooks_.enableSink(output, state);
            print({state ? on : off});
        };
    };
    const Line lines[] = {
        {"文件写入:", sinks == 1 || sinks == 3, sink(1, "Open write log in file.", "Close write log in file.")},
        {"NSLog:", sinks == 2 || sinks == 3, sink(2, "Open write log in NSLog.", "Close write log in NSLog.")},
        {"NetLog:", false,
         [this](bool state) {
             if (hooks_.setNetLog) hooks_.setNetLog(state);
             print({state ? "Open log for Network." : "Close log for Network."});
         }},
    };
    float x = kTitleStart;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        auto title = QKLabel::create();
        title->setText(std::string(lines[i].title));
        title->setFontSize(kTitleFont);
        title->setColor(kTitleColour);
        title->setAnchorPoint({0, 0});
        title->setPosition({x, kTitleHeight});
        debugPanel_->addChild(title, kTitleZ);
        // The width is read after text and font size are set, since it depends on both. With a
        // title 80 wide at x = 5, the switch sits at 5 + 80 + 2 = 87 and the next title starts at
        // 5 + 80 + 70 + 5 = 160.
        const float titleWidth = title->getContentSize().width;
        auto toggle = SwitchNode::create({kSwitchWidth, kSwitchHeight}, lines[i].apply, lines[i].initial);
        toggle->setName("switch" + std::to_string(i + 1));
        toggle->setPosition({x + titleWidth + kSwitchRight, kTitleHeight - kSwitchDrop});
        // A plain pointer is enough here: the panel takes the switch as a child just below and
        // keeps it alive.
        switches_[i] = toggle.get();
        debugPanel_->addChild(toggle, kTitleZ);
        x += titleWidth + kSwitchWidth + kTitleGap;
    }
}

bool DebugPanel::isOpen() const { return debugPanel_ && debugPanel_->isVisible(); }

// The labels are not refreshed here, so they show their earlier text until the timer fires.
// framing_ keeps a second open() from adding a second frame handler, which would count each frame
// twice; the counters restart at 0 so that a window cut short by close() does not leak into the
// new rate.
void DebugPanel::open() {
    debugPanel_->setVisible(true);
    setDebugModel(1);
    director_.timers().start(nDebugUpdateTID_);
    if (!framing_) {
        framing_ = true;
        frames_ = seconds_ = 0;
        director_.enterFrame().add(scope_, [this](double dt) { frameTick(dt); });
    }
}

void DebugPanel::close() {
    debugPanel_->setVisible(false);
    setDebugModel(0);
    director_.timers().stop(nDebugUpdateTID_);
    if (framing_) {
        framing_ = false;
        director_.enterFrame().remove(scope_);
    }
}

// Averages the rate over windows just longer than 0.2 seconds. At 0.03 seconds a frame, six frames
// make 0.18 and the seventh makes 0.21, so fps_ becomes 7 / 0.21, about 33.3, and a new window
// begins. Until a window ends fps_ keeps its previous value.
void DebugPanel::frameTick(double dt) {
    frames_ += 1;
    seconds_ += dt;
    lastFrameSeconds_ = dt;
    if (seconds_ > kRateWindow) {
        fps_ = frames_ / seconds_;
        frames_ = seconds_ = 0;
    }
}

QKLabel* DebugPanel::label(std::string_view name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

// Each figure sits one below its documented number, so draw calls, figure 6, are at index 5. A
// missing service leaves its figures at 0 instead of making the whole result empty.
std::optional<std::array<double, 10>> DebugPanel::engineFigures() const {
    if (!debugModel_) return std::nullopt;
    std::array<double, 10> figures{};
    if (auto* scenes = Game::current().find<SceneManager>())
        if (const auto scene = scenes->currentScene()) countNodes(*scene, figures);
    // This subtree holds the panel itself while it is open, so the raw image and label counts
    // include the panel's own nodes.
    if (auto* notification = Game::current().find<NotificationNode>()) countNodes(notification->node(), figures);
    // The renderer batches consecutive triangles itself: each of its draw calls is one batch.
    if (const auto* app = engine::Application::current()) {
        figures[2] = figures[5] = static_cast<double>(app->lastDrawCalls());
        figures[6] = static_cast<double>(app->lastVertices());
    }
    figures[7] = lastFrameSeconds_;
    return figures;
}

void DebugPanel::refresh() {
    const auto set = [this](std::string_view name, const std::string& text) {
        if (QKLabel* l = label(name)) l->setText(text);
    };
    const auto [received, sent] = hooks_.flows ? hooks_.flows() : std::pair<std::uint64_t, std::uint64_t>{0, 0};
    set("netRecvLabel", "RecvFlow: " + std::to_string(received) + " bytes");
    set("netSendLabel", "SendFlow: " + std::to_string(sent) + " bytes");

    // Skipped while the debug model is 0, which leaves the engine and memory labels with their
    // last text; the traffic and texture labels are filled either way.
    if (const auto figures = engineFigures()) {
        const auto& f = *figures;
        const auto whole = [](double v) { return static_cast<int>(v); };
        set("batchCountLabel", "Batch Count: " + std::to_string(whole(f[2])));
        // The panel's own pictures and texts are left out: the counts are the screen's below it.
        std::array<double, 10> own{};
        // Counted afresh at each refresh. If the walk found 340 images and 12 belong to the panel,
        // the label says 328; armature, bone and particle counts are printed without such a
        // deduction.
        countNodes(*debugPanel_, own);
        set("imgCountLabel", "Image Count: " + std::to_string(whole(f[0] - own[0])));
        set("labelCountLabel", "Label Count: " + std::to_string(whole(f[1] - own[1])));
        set("ArmatureCountLabel", "Armature Count: " + std::to_string(whole(f[3])));
        set("BoneCountLabel", "Bone Count: " + std::to_string(whole(f[4])));
        set("fpsLabel", format("FPS: %.1f/%.3f | DRW: %d | VERT: %d", fps_, f[7], whole(f[5]), whole(f[6])));
        set("particleCountLabel", format("Particle Count: %d", whole(f[8])));
        set("particleNumLabel", format("Particle Num: %d", whole(f[9])));
        const QKDeviceInfo* device = Game::current().find<QKDeviceInfo>();
        // Without the device service both figures are 0. The division by 1024 at printing turns
        // kilobytes into megabytes and whole() drops the fraction: 2097152 becomes 2048M.
        const double total = device ? kilobytes(device->getTotalMem()) : 0;
        const double free = device ? kilobytes(device->getFreeMem()) : 0;
        set("memLabel", format("Device Mem: %dM/%dM (free/tot)", whole(free / 1024), whole(total / 1024)));
        set("scriptMemLabel", format("Script Mem: %.2fM", DebugTools::heapKilobytes() / 1024));
    }

    // The use rate below is a whole percentage, 30 of 40 textures giving 75, and the test for zero
    // textures avoids a division by zero.
    engine::Assets::TextureCount textures;
    if (const auto* assets = engine::Assets::current()) textures = assets->countTextures();
    set("textureCacheLabel", format("TextureCache: %.2fM / %.2fM", textures.inUseKb / 1024, textures.allKb / 1024));
    set("textureCountLabel", format("TextureCount: %d/%d   Use Rate: %d%%", textures.inUse, textures.all,
                                    textures.all ? textures.inUse * 100 / textures.all : 0));
}

}  // namespace nf
