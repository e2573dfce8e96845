/*
 * Draws the kinds of packet with price, held count and buttons, and hands purchases and sends to
 * RedPacketManager. No state is kept here: refreshUI reads the manager, the tables and the bag,
 * first in onShow and again whenever the manager has stored a new score reply. A kind from 1 to
 * kKinds serves at once as panel selector, table id and item selector.
 */
#include "game/features/guild/RedPacketMainLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/BonusTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/GuildShared.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<RedPacketMainLayer> redPacketMainLayerRegistration{std::string(RedPacketMainLayer::kPath)};

}  // namespace

RedPacketMainLayer::RedPacketMainLayer() : BaseLayer(std::string(kLayout)) { setClassName("RedPacketMainLayer"); }

void RedPacketMainLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    // The true makes the manager open the ranking once the reply is in; the click itself opens no
    // screen.
    onClick("btn_rank", [] { the<RedPacketManager>().requestGetRankInfo(RedPacketManager::kMemberRanking, true); });
    onClick("btn_achieve", [] { the<RedPacketManager>().openAchievementLayer(); });
    for (int kind = 1; kind <= kKinds; ++kind) {
        // The kind is captured by value, because the loop variable is gone when the click comes.
        onClick(panelOf(kind) + ".btn_buy", [this, kind] { buy(kind); });
        onClick(panelOf(kind) + ".btn_send", [kind] { the<RedPacketManager>().openSendLayer(kind, false); });
    }
    listen(RedPacketManager::RECEIVE_MY_RED_PACKET_INFO, [this] { refreshUI(); });
}

void RedPacketMainLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void RedPacketMainLayer::refreshUI() {
    auto& packets = the<RedPacketManager>();
    find<QKLabel>("txt_integral")->setText(std::to_string(packets.getMyIntegral()));
    find<QKLabel>("txt_currency")->setText(std::to_string(packets.getCurrenCy()));
    for (int kind = 1; kind <= kKinds; ++kind) {
        const std::string panel = panelOf(kind);
        const auto* row = data::RedPacketData().objectByID(kind);
        const auto* item = data::ItemData().objectByID(RedPacketManager::getItemIdByType(kind));
        find<QKLabel>(panel + ".txt_name")->setText(item ? item->name : std::string());
        // A missing row or price shows as 0, and the same number fills both the price and the
        // amount label.
        const long long price = row ? row->getPrice().number.value_or(0) : 0;
        find<QKLabel>(panel + ".txt_price")->setText(std::to_string(price));
        find<QKLabel>(panel + ".txt_amount")
            ->setText(data::stringUtils::format(data::text("redPacket_amount"), price).value_or(""));
        const int held = RedPacketManager::getRedPacketNumByType(kind);
        find<QKLabel>(panel + ".txt_have")
            ->setText(data::stringUtils::format(data::text("activity_discount_holdnum"), held).value_or(""));
        auto* send = find<QKButton>(panel + ".btn_send");
        // Both switches are set on every refresh, so a button greyed at 0 held comes back at 1.
        send->setGrayEnabled(held <= 0);
        send->setTouchEnabled(held > 0);
    }
}

void RedPacketMainLayer::buy(int kind) {
    const auto* row = data::RedPacketData().objectByID(kind);
    if (!row) return;
    const auto& price = row->getPrice();
    // Only a price in sycee is checked here: with a price of 100, 99 sycee gives the toast and 100
    // goes through.
    if (price.type == int(data::HeadResType::SYCEE) && the<model::MainPlayer>().getSycee() < price.number.value_or(0))
        return (void)toastMessage(data::text("common_no_yuanbao"));
    the<RedPacketManager>().requestBuyRedPacket(kind);
}

}  // namespace nf::guild
