/*
 * Lets the player choose shares and a blessing for a packet whose kind and activity flag arrive as
 * the layer's data. onShow unpacks that pair, fills the labels and limits the share picker; send
 * then passes kind, shares and cleaned blessing to RedPacketManager. The activity flag picks both
 * the request to send and the success event that closes the screen. An ordinary packet leads on to
 * the success layer, while an activity packet just closes this one.
 */
#include "game/features/guild/RedPacketSendLayer.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/kit/ChatText.h"
#include "game/common/kit/TypedText.h"
#include "game/data/BonusTables.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/RedPacketManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"
#include "widgets/QKTextField.h"

namespace nf::guild {
namespace {

const ScreenRegistration<RedPacketSendLayer> redPacketSendLayerRegistration{std::string(RedPacketSendLayer::kPath)};

// Yields 0 when the kind has no table row or its price carries no number, so callers need no null
// check of their own.
long long amountOf(int kind) {
    const auto* row = data::RedPacketData().objectByID(kind);
    return row ? row->getPrice().number.value_or(0) : 0;
}

}  // namespace

RedPacketSendLayer::RedPacketSendLayer() : BaseLayer(std::string(kLayout)) { setClassName("RedPacketSendLayer"); }

void RedPacketSendLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    shares_ = kit::QuantityPicker(*this,
                                  {.plus = find<QKButton>("btn_add"),
                                   .minus = find<QKButton>("btn_reduce"),
                                   .slider = find<QKSlider>("slider_shares"),
                                   .count = find<QKLabel>("txt_shares")},
                                  kMaxShares);
    auto* field = find<QKTextField>("txt_blessing");
    field->setMaxLengthEnabled(true);
    // The field's own limit is half the byte budget, 30. blessingOf applies the full 60 itself, so
    // the length of what is sent does not rest on this setting.
    field->setMaxLength(kBlessingBytes / 2);
}

void RedPacketSendLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    onClick("btn_send", [this] { send(); });
    // The packet the player sent comes back to the guild: this screen gives way to the one that shows it.
    listen(RedPacketManager::RECEIVE_SEND_RED_PACKET_SUCCESS, [this](std::int64_t id) {
        // Both success events are listened to whatever the mode, so each handler checks the flag
        // and ignores the other mode's event.
        if (activity_) return;
        // The id is the handler's own parameter, so it is still at hand for the success layer once
        // this layer has been closed.
        the<AlertManager>().closeLayer(*this);
        the<RedPacketManager>().openSendSuccessLayer(id);
    });
    listen(RedPacketManager::SEND_GUILD_ACTIVE_RED_PACKET, [this] {
        if (activity_) the<AlertManager>().closeLayer(*this);
    });
}

void RedPacketSendLayer::onShow() {
    BaseLayer::onShow();
    // The pointer form of any_cast gives null when the data is absent or of another type; kind_
    // and activity_ then keep the values they had, at first 1 and false.
    if (const auto* given = std::any_cast<std::pair<int, bool>>(&data())) std::tie(kind_, activity_) = *given;
    const auto* item = data::ItemData().objectByID(RedPacketManager::getItemIdByType(kind_));
    find<QKLabel>("txt_name")->setText(item ? item->name : std::string());
    find<QKImage>("img_kind")->setTexture("ui_new/redpacket/img_kind" + std::to_string(kind_) + ".png");
    find<QKLabel>("txt_amount")
        ->setText(data::stringUtils::format(data::text("redPacket_amount"), amountOf(kind_)).value_or(""));
    find("txt_activity")->setVisible(activity_);
    // No more shares than units in the packet, and at least one: an amount of 8 allows 8 shares,
    // 500 allows kMaxShares (20), and a missing amount of 0 still allows 1. Clamping happens in
    // long long, before the cast, so a large amount cannot overflow int.
    shares_.setLimit(int(std::clamp<long long>(amountOf(kind_), 1, kMaxShares)));
}

std::string RedPacketSendLayer::blessingOf(const std::string& typed) {
    // Emptiness is tested after the cleaning, not before, so a text that the cleaning strips down
    // to nothing also falls back to the default blessing.
    const std::string cleaned = kit::printByte(kit::stripEmoji(kit::cutText(typed, kBlessingBytes)));
    return cleaned.empty() ? data::text("redPacket_default_blessing") : cleaned;
}

// Only sends the request. The layer stays up until the matching success event reaches the
// listeners set in registerEvents.
void RedPacketSendLayer::send() {
    const std::string blessing = blessingOf(find<QKTextField>("txt_blessing")->getText());
    auto& packets = the<RedPacketManager>();
    if (activity_)
        packets.requestActivitySendRedPacket(kind_, shares_.count(), blessing);
    else
        packets.requestSendRedPacket(kind_, shares_.count(), blessing);
}

}  // namespace nf::guild
