/*
 * Lists the achievement table with the player's score, marking rows as reached by score and as new
 * from the manager's map. Showing the screen and the manager's info event both run refreshUI,
 * which has the manager work out the marks, notes that the player has looked and then sets the
 * rows. removeEvents acts on that note to clear the marks at closing.
 */
#include "game/features/guild/RedPacketAcheivLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/BonusTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/RedPacketManager.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<RedPacketAcheivLayer> redPacketAcheivLayerRegistration{
    std::string(RedPacketAcheivLayer::kPath)};

// Works by position, not by id: index 0 gives the table's first row through objectAt(1). An index
// outside the table gives null, and fillRow then leaves the row as it is.
const data::RedPacketAchievementRow* rowAt(int index) {
    const auto& table = data::RedPacketAchievementData();
    return index >= 0 && index < int(table.length()) ? table.objectAt(index + 1) : nullptr;
}

}  // namespace

RedPacketAcheivLayer::RedPacketAcheivLayer() : BaseLayer(std::string(kLayout)) { setClassName("RedPacketAcheivLayer"); }

void RedPacketAcheivLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void RedPacketAcheivLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    listen(RedPacketManager::RECEIVE_MY_RED_PACKET_INFO, [this] { refreshUI(); });
}

void RedPacketAcheivLayer::removeEvents() {
    // Closing after a look: the achievements shown are no longer new.
    if (looked_ && Game::exists())
        if (auto* packets = Game::current().find<RedPacketManager>()) packets->clearRed();
    // Reset so that a second removal without a refresh in between does not clear the marks again.
    looked_ = false;
    BaseLayer::removeEvents();
}

void RedPacketAcheivLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void RedPacketAcheivLayer::refreshUI() {
    auto& packets = the<RedPacketManager>();
    // Must come before setCount, because fillRow reads the marks this call works out.
    packets.getAcheivAttri();  // the reached achievements and their new marks
    looked_ = true;
    find<QKLabel>("txt_integral")->setText(std::to_string(packets.getMyIntegral()));
    rows_.setCount(int(data::RedPacketAchievementData().length()));
}

void RedPacketAcheivLayer::fillRow(QKWidget& row, int index) {
    const auto* achievement = rowAt(index);
    if (!achievement) return;
    const auto& packets = the<RedPacketManager>();
    kit::part<QKLabel>(row, "txt_title")
        ->setText(data::stringUtils::format(data::text("redPacket_achieve_need"), achievement->integral).value_or(""));
    kit::part<QKLabel>(row, "txt_power")
        ->setText(data::stringUtils::format(data::text("redPacket_achieve_power"), achievement->power).value_or(""));
    // A score equal to the need counts as reached: 100 points meet a need of 100, 99 do not.
    const bool reached = packets.getMyIntegral() >= achievement->integral;
    kit::part(row, "img_jihuo")->setVisible(reached);
    const auto& marks = packets.getAchievementList();
    // Marks are keyed by achievement id, not by row. An id absent from the map counts as not new.
    const auto mark = marks.find(achievement->id);
    kit::part(row, "img_hongdian")->setVisible(reached && mark != marks.end() && mark->second);
}

}  // namespace nf::guild
