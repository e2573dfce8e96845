/*
 * Shows a reward strip and a condition text handed over by loadData. The data is stored first and
 * drawn by onShow, which needs the strip that initUI builds.
 */
#include "game/features/tournaments/ZhengbasaiBox.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/PlayerMarks.h"

namespace nf::tournaments {
namespace {
ScreenRegistration<ZhengbasaiBox> zhengbasaiBoxRegistration{std::string(ZhengbasaiBox::kPath)};
}

ZhengbasaiBox::ZhengbasaiBox() : BaseLayer(std::string(kLayout)) { setClassName("ZhengbasaiBox"); }

void ZhengbasaiBox::loadData(QKArray<data::RewardDisplay> rewards, std::string condition) {
    rewards_ = std::move(rewards);
    condition_ = std::move(condition);
    // Before the UI exists the data only waits for onShow; once it exists, new data is drawn at
    // once.
    if (ui()) onShow();
}

void ZhengbasaiBox::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    strip_ = kit::RewardStrip(*find("panel_reward"), {.cell = {kCellWidth, 150}, .scale = 0.85f});
}

void ZhengbasaiBox::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void ZhengbasaiBox::onShow() {
    BaseLayer::onShow();
    kit::setLabelText(find("txt_condition"), condition_);
    // The strip takes a std::vector, so the QKArray is copied.
    strip_.show(std::vector<data::RewardDisplay>(rewards_.begin(), rewards_.end()));
}

}  // namespace nf::tournaments
