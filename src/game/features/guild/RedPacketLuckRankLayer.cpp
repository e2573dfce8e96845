/*
 * Shows the grabs of one packet as a ranked list. The packet id comes in as the layer's data,
 * onShow passes it to setInfo, and setInfo has the manager sort the grabs, fills the labels and
 * sizes the list, whose rows fillRow writes. Only the id is kept here, since the manager owns the
 * packets and replaces them as replies arrive.
 */
#include "game/features/guild/RedPacketLuckRankLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/RedPacketManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<RedPacketLuckRankLayer> redPacketLuckRankLayerRegistration{
    std::string(RedPacketLuckRankLayer::kPath)};

}  // namespace

RedPacketLuckRankLayer::RedPacketLuckRankLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("RedPacketLuckRankLayer");
}

void RedPacketLuckRankLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void RedPacketLuckRankLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    // An updated packet comes in unsorted, so the whole of setInfo runs again; the event names no
    // packet, so it does so whichever one changed.
    listen(RedPacketManager::RECEIVE_ONE_RED_PACKET, [this] { setInfo(id_); });
}

void RedPacketLuckRankLayer::onShow() {
    BaseLayer::onShow();
    // The pointer form gives null instead of throwing when the data holds another type.
    if (const auto* id = std::any_cast<std::int64_t>(&data())) setInfo(*id);
}

void RedPacketLuckRankLayer::setInfo(std::int64_t id) {
    id_ = id;
    auto& packets = the<RedPacketManager>();
    // Must come before the rows are filled: fillRow reads the grabs by position and takes index 0
    // for the largest.
    packets.sortRedPacketLucky(id);
    const auto* packet = packets.getRedPacketByGmId(id);
    if (!packet) return rows_.setCount(0);
    find<QKLabel>("txt_sender")->setText(packet->sendPlayer.name);
    find<QKLabel>("txt_blessing")->setText(packet->desc);
    const int grabs = packet->receiver ? int(packet->receiver->size()) : 0;
    find<QKLabel>("txt_taken")
        ->setText(data::stringUtils::format(data::text("redPacket_taken"), grabs, packet->personNum).value_or(""));
    const int mine = packet->myNum.value_or(0);
    find<QKLabel>("txt_mine")
        ->setText(mine > 0 ? data::stringUtils::format(data::text("redPacket_mine"), mine).value_or("")
                           : data::text("redPacket_mine_none"));
    rows_.setCount(grabs);
}

void RedPacketLuckRankLayer::fillRow(QKWidget& row, int index) {
    const auto* packet = the<RedPacketManager>().getRedPacketByGmId(id_);
    if (!packet || !packet->receiver || index < 0 || index >= int(packet->receiver->size())) return;
    const auto& grab = (*packet->receiver)[std::size_t(index)];
    kit::part<QKLabel>(row, "txt_name")->setText(grab.name);
    kit::part<QKLabel>(row, "txt_sycee")->setText(std::to_string(grab.sycee));
    // The best mark waits until every share is taken: with 4 of 5 taken a later grab could still
    // beat the first row.
    kit::part(row, "img_best")->setVisible(index == 0 && int(packet->receiver->size()) == packet->personNum);
    auto* head = kit::part<QKImage>(row, "img_head");
    if (const auto* hero = data::RoleData().objectByID(grab.icon)) head->setTexture(hero->getIconPath());
    kit::addFrameImg(*head, grab.frame);
}

}  // namespace nf::guild
