/*
 * Fills the sale popup's texts and wires its two buttons. OK turns the selection into ids, parks
 * the success handler in a service held by the game, closes the popup and sends the request; the
 * server's reply later reaches that service, not the popup. Cancel closes first and then tells the
 * opener.
 */
#include "game/common/EquipSellPop.h"

#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "messages/common.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {

ScreenRegistration<EquipSellPop> equipSellPopRegistration{std::string(EquipSellPop::kPath)};

/// The sale under way: its handler outlives the popup, which closed when the request went out.
struct PendingSale final : Service {
    PendingSale() {
        the<net::Protocol>().add<s2c::EQUIPMENT_SELL_RESULT>(scope, [this](const s2c::EQUIPMENT_SELL_RESULT& reply) {
            if (auto* view = loadingView()) view->hideLoading();
            // The slot is emptied before the handler runs, so a further reply cannot run it twice
            // and a sale started inside the handler keeps its own entry.
            auto sold = std::exchange(onSold, nullptr);
            // Only result 0 counts as sold; a reply without a result reads as -1 and drops the
            // handler unrun.
            if (sold && reply.result.value_or(-1) == 0) sold();
        });
    }
    Scope scope;
    std::function<void()> onSold;
};

PendingSale& pendingSale() {
    auto& game = Game::current();
    // Created on first use, which also registers the reply handler, so OK calls this before it
    // sends.
    return game.find<PendingSale>() ? game.get<PendingSale>() : game.emplace<PendingSale>();
}

}  // namespace

EquipSellPop::EquipSellPop() {
    setName("EquipSellPop");
    setClassName("EquipSellPop");
}

std::vector<std::int64_t> EquipSellPop::selectedIds(const Selection& selection) {
    std::vector<std::int64_t> ids;
    // The map is ordered by id, hence the ascending result: {7: true, 3: true, 5: false} gives 3,
    // 7.
    for (const auto& [id, sell] : selection)
        if (sell) ids.push_back(id);
    return ids;
}

void EquipSellPop::setMsg(const std::optional<std::string>& text) {
    if (auto* label = findOptional<QKLabel>("txt_message"); label && text) label->setText(*text);
}

void EquipSellPop::setMsgRed(const std::optional<std::string>& text) {
    auto* label = findOptional<QKLabel>("txt_message1");
    if (!label) return;
    label->setVisible(text.has_value());
    if (text) label->setText(*text);
}

void EquipSellPop::setBtnOkText(const std::optional<std::string>& text) {
    if (auto* button = findOptional<QKButton>("btn_ok"); button && text) button->setText(*text);
}

void EquipSellPop::setBtnCancelText(const std::optional<std::string>& text) {
    if (auto* button = findOptional<QKButton>("btn_cancel"); button && text) button->setText(*text);
}

void EquipSellPop::setBtnHandle(std::function<void()> onSold, std::function<void()> onCancel) {
    onClick("btn_ok", [this, onSold] {
        // Ids are copied out while the popup still exists; after the close below, only locals are
        // used.
        const auto ids = selectedIds(selection_);
        auto& sale = pendingSale();  // kept until the answer: closing the popup ends its own handlers
        sale.onSold = onSold;
        the<AlertManager>().closeGivenOrTop(this);
        if (auto* view = loadingView()) view->showLoading();
        the<net::NetClient>().send(c2s::EQUIPMENT_SELL{ids});
    });
    onClick("btn_cancel", [this, onCancel] {
        // A local copy, because closing may destroy this lambda together with what it captured.
        const auto keep = onCancel;
        the<AlertManager>().closeGivenOrTop(this);
        if (keep) keep();
    });
}

}  // namespace nf
