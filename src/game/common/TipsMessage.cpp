/*
 * Fills a tip popup and runs its optional countdown. open adds the layer by its registered path,
 * fills it through setText and only then shows it, so the texts are in place from the start. The
 * countdown is bound to the time label in initUI and writes each value through leftTime.
 */
#include "game/common/TipsMessage.h"

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
ScreenRegistration<TipsMessage> tipsMessageRegistration{std::string(TipsMessage::kPath)};
}  // namespace

TipsMessage::TipsMessage() : BaseLayer(std::string(kLayout)) {
    setName("TipsMessage");
    setClassName("TipsMessage");
}

void TipsMessage::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    countdown_ = kit::Countdown(*this, find<QKLabel>("txt_time"), leftTime);
}

void TipsMessage::removeUI() {
    // Let go before the base class takes the widgets down, since the countdown was built over this
    // layer and its label.
    countdown_.stop();
    countdown_ = {};
    BaseLayer::removeUI();
}

void TipsMessage::setText(const std::string& title, const std::string& text, std::optional<long long> seconds) {
    find<QKLabel>("txt_title")->setText(title);
    find<QKLabel>("Text")->setText(text);
    // Stopped even when no seconds follow, so an earlier countdown does not run on behind the
    // hidden label.
    countdown_.stop();
    find("txt_time")->setVisible(seconds.has_value());
    if (seconds) countdown_.start(*seconds);
}

std::string TipsMessage::leftTime(long long seconds) {
    using data::stringUtils::format;
    // Each remainder feeds the next unit: 90061 seconds give 1 day and rest 3661, hence 1 hour, 1
    // minute and 1 second.
    const long long days = seconds / data::kSecondsPerDay, rest = seconds % data::kSecondsPerDay;
    const long long hours = rest / data::kSecondsPerHour,
                    minutes = rest % data::kSecondsPerHour / data::kSecondsPerMinute,
                    secs = rest % data::kSecondsPerMinute;
    const auto text = days == 0 ? format(data::text("tipsMessage_lefttime1"), hours, minutes, secs)
                                : format(data::text("tipsMessage_lefttime2"), days, hours, minutes, secs);
    return text.value_or("");
}

TipsMessage& TipsMessage::open(const std::string& title, const std::string& text, std::optional<long long> seconds) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<TipsMessage>(kPath, LayerMode::BlockAndGrayClose);
    if (auto* scene = currentScene()) layer.toScene = engine::NodeRef(scene->shared());
    layer.setText(title, text, seconds);
    alerts.show();
    return layer;
}

}  // namespace nf
