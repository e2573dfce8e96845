#pragma once
// A short scripted conversation over the running scene: one line at a time, the speaker's portrait and name on the
// left or the right with the line, and the voice when the line has one. A tap goes on; after the last line the
// player removes itself and announces the end, on which the waiting caller continues.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/StoryLine.h"

namespace nf::data {
struct StageDialRow;
}

namespace nf::campaign {

/// What a conversation plays: its lines in order, their phase, and the event that ends it instead of the default.
struct TipRecord {
    std::vector<const data::StageDialRow*> tiplist;
    int stageType = 1;
    std::optional<std::string> dispatchGlobalMessage;
};

class MissionTipLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = kit::StoryLine::kLayout;
    static constexpr Event<> EVENT_SHOW_BEGINTIP_COM{"MissionTipLayer.EVENT_SHOW_BEGINTIP_COM"};
    static constexpr Event<> EVENT_SHOW_ENDTIP_COM{"MissionTipLayer.EVENT_SHOW_ENDTIP_COM"};
    static constexpr int kLeft = 1, kRight = 2;
    static constexpr std::uint8_t kBackgroundOpacity = 200;

    explicit MissionTipLayer(TipRecord record);

    /// Opens the player over everything on the running scene; its first line shows at once.
    static std::shared_ptr<MissionTipLayer> open(TipRecord record);
    /// The event that ends a conversation of this phase: the begin event for phases 1 and 11, else the end event.
    static std::string_view endEventOf(int stageType);

    /// The line shown, from 1.
    int index() const { return index_; }
    /// The next line, or the end after the last.
    void advance();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void dispose() override;

private:
    void showLine(int i);

    TipRecord record_;
    int index_ = 1;
    kit::StoryLine line_;
    bool ended_ = false;
    TimerId autoTimer_ = 0;
};

}  // namespace nf::campaign
