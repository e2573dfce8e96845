/*
 * Shows the day's progress, a send panel for each kind of activity packet and a list of the
 * activity packets known to RedPacketManager. Four manager events and the showing of the screen
 * all run refreshUI, which sets the panels again and gathers the packet ids anew. shown_ holds
 * just those ids; fillRow looks the packet up by id and takes its state from the manager. Sending
 * and grabbing are requests to the manager, and the handlers here change nothing on screen
 * themselves.
 */
#include "game/features/guild/RedPacketHuoyueMainLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/GuildShared.h"
#include "game/features/guild/RedPacketManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<RedPacketHuoyueMainLayer> redPacketHuoyueMainLayerRegistration{
    std::string(RedPacketHuoyueMainLayer::kPath)};

}  // namespace

RedPacketHuoyueMainLayer::RedPacketHuoyueMainLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("RedPacketHuoyueMainLayer");
}

// The key is built from the kind, so kind 2 reads "ActivityRedpacket.Progress2". The value is cut
// to a whole number.
int RedPacketHuoyueMainLayer::progressOf(int kind) {
    return int(data::ConstantData().getValue("ActivityRedpacket.Progress" + std::to_string(kind)));
}

void RedPacketHuoyueMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void RedPacketHuoyueMainLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    for (int kind = 1; kind <= kKinds; ++kind)
        onClick(panelOf(kind) + ".btn_send", [kind] { the<RedPacketManager>().requestOpenSendActiveRedPacket(kind); });
    listen(RedPacketManager::RECEIVE_MY_ACTIVITY_RED_PACKET_INFO, [this] { refreshUI(); });
    listen(RedPacketManager::SEND_GUILD_ACTIVE_RED_PACKET, [this] { refreshUI(); });
    listen(RedPacketManager::RECEIVE_ACTIVE_RED_PACKET_OVER, [this] { refreshUI(); });
    listen(RedPacketManager::RECEIVE_ONE_RED_PACKET, [this] { refreshUI(); });
}

void RedPacketHuoyueMainLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void RedPacketHuoyueMainLayer::refreshUI() {
    auto& packets = the<RedPacketManager>();
    const int progress = packets.getCurrenZy();
    find<QKLabel>("txt_progress")->setText(std::to_string(progress));
    for (int kind = 1; kind <= kKinds; ++kind) {
        const std::string panel = panelOf(kind);
        // An item the table lacks leaves the name empty.
        const auto* item = data::ItemData().objectByID(RedPacketManager::getItemIdByType(kind));
        find<QKLabel>(panel + ".txt_name")->setText(item ? item->name : std::string());
        find<QKLabel>(panel + ".txt_need")
            ->setText(data::stringUtils::format(data::text("redPacket_activity_need"), progressOf(kind)).value_or(""));
        // Grey until the day's progress asks for it, and again once today's packet of the kind has gone out.
        auto* send = find<QKButton>(panel + ".btn_send");
        // Progress equal to the need is enough: at a need of 50 the button is grey at 49 and lit
        // at 50, unless the kind was already sent today.
        send->setGrayEnabled(progress < progressOf(kind) || packets.activitySentToday(kind));
    }
    // Gathered before setCount, because fillRow uses its index in this list. Packets of other
    // types are skipped, so a row's index is not the packet's position in the manager's list.
    shown_.clear();
    for (const auto& p : packets.getRedPacketList())
        if (p.type == kActivityType) shown_.push_back(p.id);
    find("txt_none")->setVisible(shown_.empty());
    rows_.setCount(int(shown_.size()));
}

void RedPacketHuoyueMainLayer::fillRow(QKWidget& row, int index) {
    if (index < 0 || index >= int(shown_.size())) return;
    auto& packets = the<RedPacketManager>();
    // The packet may have left the manager since its id was gathered; the row is then left as it
    // is.
    const auto* packet = packets.getRedPacketByGmId(shown_[std::size_t(index)]);
    if (!packet) return;
    const auto* item = data::ItemData().objectByID(RedPacketManager::getItemIdByType(packet->redPacketId));
    kit::part<QKLabel>(row, "txt_name")->setText(item ? item->name : std::string());
    kit::part<QKLabel>(row, "txt_blessing")->setText(packet->desc);
    // State 4 shows the grab button and the others a text instead: 1 the amount the player got, 2
    // that the packet is gone, any other that it has expired. In state 4 the label is given that
    // last text too, but stays hidden.
    const int state = packets.stateOf(*packet);
    auto* grab = kit::part<QKButton>(row, "btn_grab");
    grab->setVisible(state == 4);
    auto* status = kit::part<QKLabel>(row, "txt_state");
    status->setVisible(state != 4);
    status->setText(
        state == 1   ? data::stringUtils::format(data::text("redPacket_mine"), packet->myNum.value_or(0)).value_or("")
        : state == 2 ? data::text("redPacket_state_gone")
                     : data::text("redPacket_state_expired"));
    // The handler keeps the id and not the packet pointer, since the manager's list may change
    // before the tap.
    const std::int64_t id = packet->id;
    onClick(*grab, [id] { the<RedPacketManager>().requestGetRedPacket(id); });
}

}  // namespace nf::guild
