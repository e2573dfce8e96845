#pragma once
// The debugger panel of a debug build (level 1): the frame rate and the engine's figures (draw calls, vertices,
// images, labels, armatures, bones, particles), the texture cache, the device and heap memory and the active
// socket's traffic, with three log switches along its bottom edge (the log file, the system log, the network log).
// A double tap in the 100 by 100 corner at the origin opens it (the tap still reaches the screen below: the opener
// lives on the notification node), its close button closes it; its figures refresh once a second while it shows.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Math.h"
#include "framework/core/Game.h"
#include "framework/core/Scope.h"
#include "framework/core/Timers.h"

namespace nf {

class Director;
class QKLabel;
class QKPanel;
class QKWidget;
class SwitchNode;

/// What the panel asks of the game around the framework.
struct DebugPanelHooks {
    /// Which log outputs are on, as bits (1 the log file, 2 the system log); and switching one.
    std::function<int()> querySinks;
    std::function<void(int output, bool on)> enableSink;
    /// The active socket client's network log.
    std::function<void(bool on)> setNetLog;
    /// The active socket's received and sent bytes.
    std::function<std::pair<std::uint64_t, std::uint64_t>()> flows;
};

class DebugPanel final : public Service {
public:
    static constexpr std::string_view kLayout = "DIDezazeruv.res.uiConfig.Debug";
    static constexpr float kOpenerSide = 100, kDoubleTapGap = 0.2f, kSwitchWidth = 70, kSwitchHeight = 25;
    static constexpr double kRefreshMs = 1000;
    /// The labels the panel fills, by name.
    static constexpr std::array<std::string_view, 14> kLabels = {
        "fpsLabel",           "textureCacheLabel",  "textureCountLabel", "batchCountLabel", "imgCountLabel",
        "labelCountLabel",    "ArmatureCountLabel", "BoneCountLabel",    "netRecvLabel",    "netSendLabel",
        "particleCountLabel", "particleNumLabel",   "memLabel",          "scriptMemLabel"};

    /// Builds the panel (hidden) on the notification node, with its opener, switches and timers.
    DebugPanel(Director& director, DebugPanelHooks hooks, engine::Size design);
    ~DebugPanel() override;

    void open();
    void close();
    bool isOpen() const;
    /// The network, engine and texture figures, now.
    void refresh();

    /// The engine's ten figures while its statistics count (the panel is open), else nothing: 1 images, 2 labels,
    /// 3 batches, 4 armatures, 5 bones, 6 draw calls, 7 vertices, 8 seconds per frame, 9 particle systems,
    /// 10 particles.
    std::optional<std::array<double, 10>> engineFigures() const;
    /// The engine's statistics counting (the director's debug model), on while the panel shows.
    void setDebugModel(int on) { debugModel_ = on; }

    QKWidget* debugPanel() const { return debugPanel_.get(); }
    QKWidget* exitBtn() const { return exitBtn_; }
    QKPanel* touchPanel() const { return touchPanel_.get(); }
    QKLabel* label(std::string_view name) const;
    /// The three switches, left to right: the log file, the system log, the network log.
    const std::array<SwitchNode*, 3>& switches() const { return switches_; }
    double fps() const { return fps_; }

private:
    void addSwitches();
    void frameTick(double dt);

    Director& director_;
    DebugPanelHooks hooks_;
    Scope scope_;
    std::shared_ptr<QKWidget> debugPanel_;
    std::shared_ptr<QKPanel> touchPanel_;
    QKWidget* exitBtn_ = nullptr;
    std::map<std::string, QKLabel*, std::less<>> labels_;
    std::array<SwitchNode*, 3> switches_{};
    TimerId nDebugUpdateTID_ = 0;
    bool framing_ = false;
    int debugModel_ = 0;
    double fps_ = 0, frames_ = 0, seconds_ = 0, lastFrameSeconds_ = 0;
};

}  // namespace nf
