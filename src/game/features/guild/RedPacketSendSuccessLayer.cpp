/*
 * Shows one sent packet, looked up in RedPacketManager by the id passed as the layer's data.
 * onShow unpacks the id and hands it to setInfo, which fills the four labels from the packet and
 * the item table.
 */
#include "game/features/guild/RedPacketSendSuccessLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/RedPacketManager.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<RedPacketSendSuccessLayer> redPacketSendSuccessLayerRegistration{
    std::string(RedPacketSendSuccessLayer::kPath)};

}  // namespace

RedPacketSendSuccessLayer::RedPacketSendSuccessLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("RedPacketSendSuccessLayer");
}

void RedPacketSendSuccessLayer::registerEvents() {
    onClick("btn_ok", [this] { the<AlertManager>().closeGivenOrTop(this); });
}

void RedPacketSendSuccessLayer::onShow() {
    BaseLayer::onShow();
    // The type must match exactly: an id stored as a plain int rather than std::int64_t gives null
    // here, and the labels are not filled.
    if (const auto* id = std::any_cast<std::int64_t>(&data())) setInfo(*id);
}

void RedPacketSendSuccessLayer::setInfo(std::int64_t id) {
    const auto* packet = the<RedPacketManager>().getRedPacketByGmId(id);
    // The manager may hold no packet under this id; the labels then keep their present text.
    if (!packet) return;
    // The packet's redPacketId serves as the kind that maps to an item, whose name becomes the
    // title; without an item row the title is empty.
    const auto* item = data::ItemData().objectByID(RedPacketManager::getItemIdByType(packet->redPacketId));
    find<QKLabel>("txt_name")->setText(item ? item->name : std::string());
    find<QKLabel>("txt_amount")
        ->setText(data::stringUtils::format(data::text("redPacket_amount"), packet->totalSycee).value_or(""));
    find<QKLabel>("txt_shares")
        ->setText(data::stringUtils::format(data::text("redPacket_shares"), packet->personNum).value_or(""));
    find<QKLabel>("txt_blessing")->setText(packet->desc);
}

}  // namespace nf::guild
