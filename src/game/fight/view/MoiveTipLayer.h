#pragma once
// The dialogue box of a story movie, on the stages' dialogue layout: one line at a time over the movie, which it
// leaves visible (its background is clear). A tap, or during one-key play a short wait, tells the movie that the
// line has been read.
#include <functional>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/StoryLine.h"

namespace nf::data {
struct MoiveCommand;
}

namespace nf::fight {

class MoiveTipLayer final : public BaseLayer {
public:
    /// The wait of one-key play before a line reads on, when the constant is missing.
    static constexpr double kDefaultAutoTalkMs = 2000;

    /// read: the movie's dialTouchEnd; autoPlay: whether one-key play runs.
    MoiveTipLayer(std::function<void()> read, std::function<bool()> autoPlay);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Shows a dialogue command's line (and, in one-key play, reads on by itself after a wait).
    void showTip(const data::MoiveCommand& command);
    /// The line has been read: the pending wait ends and the movie goes on.
    void onNextClickHandle();

private:
    std::function<void()> read_;
    std::function<bool()> autoPlay_;
    kit::StoryLine line_;
    TimerId movieDelayTimer_ = 0;
};

}  // namespace nf::fight
