#include "game/features/campaign/MissionTipLayer.h"

#include "framework/core/SceneManager.h"
#include "game/common/BaseScene.h"
#include "game/data/StageTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/TrusteeshipLayer.h"

namespace nf::campaign {

MissionTipLayer::MissionTipLayer(TipRecord record) : BaseLayer(std::string(kLayout)), record_(std::move(record)) {
    setClassName("MissionTipLayer");
}

std::shared_ptr<MissionTipLayer> MissionTipLayer::open(TipRecord record) {
    auto layer = makeLayer<MissionTipLayer>(std::move(record));
    if (auto* scene = currentScene()) scene->addLayer(layer);
    return layer;
}

std::string_view MissionTipLayer::endEventOf(int stageType) {
    constexpr int kBegin = 1, kZoneBegin = 11;
    return stageType == kBegin || stageType == kZoneBegin ? EVENT_SHOW_BEGINTIP_COM.name : EVENT_SHOW_ENDTIP_COM.name;
}

void MissionTipLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* background = find<QKPanel>("panel_bg");
    const Size window = the<SceneManager>().stack().getWinSize();
    background->setSize(window);
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    background->setBackGroundColorType(BackGroundColorType::Solid);
    background->setBackGroundColor({0, 0, 0});
    background->setBackGroundColorOpacity(kBackgroundOpacity);
    showLine(1);
}

void MissionTipLayer::registerEvents() {
    onClick("panel_bg", [this] { advance(); });
}

void MissionTipLayer::showLine(int i) {
    // An empty list draws nothing and starts no timer; the first tap then takes index_ to 2, past
    // the size of 0, and ends.
    if (i < 1 || i > int(record_.tiplist.size())) return;
    const data::StageDialRow& row = *record_.tiplist[std::size_t(i - 1)];
    // One-key play reads on by itself.
    if (auto* missions = Game::current().find<MissionManager>(); missions && missions->isInTrustOnekey())
        autoTimer_ = addTimer(TrusteeshipLayer::talkWaitMs(), 1, [this](double) {
            // The timer has fired, so its id is cleared before advance() could try to remove it.
            autoTimer_ = 0;
            advance();
        });
    line_.show(*this, {row.position, row.image, row.name, row.content, row.sound});
}

void MissionTipLayer::advance() {
    // Later calls stop here, so the end event goes out once.
    if (ended_) return;
    ++index_;
    // After an early tap, the old line's timer would otherwise cut the new line short.
    if (autoTimer_ != 0) the<Director>().removeTimer(autoTimer_);
    autoTimer_ = 0;
    // With three lines, the third advance makes index_ 4 and falls through to the end.
    if (index_ <= int(record_.tiplist.size())) return showLine(index_);
    ended_ = true;
    // The end event is announced after the player has left the scene; the voice may play on.
    const std::string name = record_.dispatchGlobalMessage.value_or(std::string(endEventOf(record_.stageType)));
    // Holds the layer alive until this method returns, even if the scene drops its last reference.
    auto keep = std::static_pointer_cast<MissionTipLayer>(shared());
    if (auto* scene = currentScene()) scene->removeLayer(*this);
    the<Director>().dispatch(Event<>{name});
}

void MissionTipLayer::dispose() { BaseLayer::dispose(); }

}  // namespace nf::campaign
