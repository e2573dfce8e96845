#pragma once
// The small widget that every line-up screen carries for its line-up type: the assist button, which opens the
// assist screen of that line-up, and the formation-card and pet buttons, which stay hidden while the widget keeps
// their pictures current and runs their actions when they are invoked.
#include <functional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/lineup/LineupTypes.h"

namespace nf::assist {

class AssistFightEntranceLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "assist/ZhuzhanRukou";
    static constexpr std::string_view kName = "AssistFightEntranceLayer";
    static constexpr int kPetFunction = 2222;

    AssistFightEntranceLayer();

    /// Finds the widget a host holds in its "panel_assist", or makes one there; null without that panel.
    static AssistFightEntranceLayer* attach(BaseLayer& host, int lineUpType, std::function<void()> callback = {});

    /// The host's registerEvents and removeEvents reach the widget it holds through these.
    static void forwardRegister(BaseLayer& host);
    static void forwardRemove(BaseLayer& host);

    void setLineUpType(int type, std::function<void()> callback = {});
    int lineUpType() const { return lineUpType_; }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void iconTableBtnClick();
    void eudemonBtnClick();
    void onStrategyClickHandle();

private:
    void refreshStrategy();
    void refreshEudemonInfo(bool newly = false);
    void trainerCheck();
    void showEquipEffect(QKWidget& target);

    int lineUpType_ = lineup::LineUp_Main;
    std::function<void()> callback_;
    std::optional<lineup::LineupRecord> lastLineup_;
    bool registered_ = false;
};

}  // namespace nf::assist
